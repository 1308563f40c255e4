// The camera dialogs: setup, placement and the cameras' colour.
#include <cmath>
#include <cstdio>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/setup_dialog.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {

// Closer than this, an eye stands on its look_at point (the default
// camera's look_at is 0.00001 off the origin on every axis).
constexpr double SamePlace = 0.0001;

// The limit itself counts as apart. The origin against a point 0.00001 off on every axis is about
// 0.000017 away, so the two count as the same place.
bool SamePoint(const float a[3], const float b[3]) {
    double squared = 0;
    for (int k = 0; k < 3; ++k) {
        const double d = static_cast<double>(a[k]) - b[k];
        squared += d * d;
    }
    return std::sqrt(squared) < SamePlace;
}

// POV-Ray has no viewing direction for an eye on its look_at point.
bool RefuseEyeOnLookAt(const float eye[3], const float lookAt[3]) {
    // Callers test the new point before storing it, so a refusal leaves the camera as it was.
    if (!SamePoint(eye, lookAt)) return false;
    ShowErrorBox("The camera's eye and look at|would be at the same place !");
    return true;
}

// Clicks until a camera marker is hit; 0 when the user gives up or there
// is no camera.
int PickCameraForDialog() {
    // Camera numbers start at 1, which leaves 0 free to mean that nothing was picked.
    if (WarnIfNoCamera(1)) return 0;
    PrintStatusLine("Pick a camera");
    for (;;) {
        if (!WaitForViewportClick()) return 0;
        const CameraPick pick = PickCamera();
        if (pick.number != 0) return pick.number;
        // A click that hit no marker must end before the next wait, or the button still held could
        // count as another click.
        WaitMouseRelease();
    }
}

// The window "Camera #n <what>" of width x height pixels.
DialogBox OpenCameraDialog(int n, const char* what, int32_t width, int32_t height) {
    char title[48];
    std::snprintf(title, sizeof title, "Camera #%d %s", n, what);
    return OpenDialog(width, height, title);
}

// The cameras and the camera viewport drawn again after camera n changed.
void RedrawChangedCamera(int n, const Camera& before) {
    // ShowHideCameras works from the table, so the old record goes back for the first call, which
    // has to find the markers where they were drawn. The second call then sees the new record.
    const Camera after = CameraTable[n];
    CameraTable[n] = before;
    ShowHideCameras(1, 1, CameraCount);
    CameraTable[n] = after;
    ShowHideCameras(0, 1, CameraCount);
    // The projection is computed for the current camera, which need not be camera n, and before
    // the camera viewport is redrawn.
    ComputeCameraProjection(CurrentCamera);
    RedrawViewports(ViewCamera, 1);
}

// Holds what was typed until the dialog is accepted, so a cancelled or refused entry never reaches
// CameraTable.
struct CameraValues {
    float blurSamples, aperture, variance, confidence, location[3], lookAt[3], roll;
};

// Reads the fields by id, so the order of the pointers must match the ids EditCameraSetup defines:
// 0 to 3 for the blur values, 4 to 6 for the location, 7 to 9 for the look_at point and 10 for the
// roll. It stops at the first field that cannot be read.
bool ReadCameraSetup(CameraValues& v) {
    float* fields[11] = {&v.blurSamples, &v.aperture, &v.variance, &v.confidence, &v.location[0], &v.location[1],
                         &v.location[2], &v.lookAt[0], &v.lookAt[1], &v.lookAt[2], &v.roll};
    for (int id = 0; id <= 10; ++id)
        if (!ReadNumberField(id, *fields[id])) return false;
    // Undoes the negation made for display: a stored Y of -3 is shown as 3, and a typed 3 becomes
    // -3 again.
    v.location[1] = -v.location[1];
    v.location[2] = -v.location[2];
    v.lookAt[1] = -v.lookAt[1];
    v.lookAt[2] = -v.lookAt[2];
    // The sample count matters only with focal blur on, so a value below 1 is accepted while the
    // box is off.
    if (ToggleBoxes[11].state == 1 && v.blurSamples < 1) {
        ShowErrorBox("Focal blur needs at least|one blur sample !");
        return false;
    }
    return !RefuseEyeOnLookAt(v.location, v.lookAt);
}

}  // namespace

// The colour is one interface setting, not a part of the Camera record. A negative result from the
// palette leaves it unchanged.
void ChangeCameraColour(int i) {
    const int colour = PickPaletteColour();
    if (colour < 0) return;
    InterfaceColors.ColorCamera = static_cast<uint8_t>(colour);
    DrawCamera(i, AllViewports, 0);
}

// Defines the controls from the camera's record, lets ReadCameraSetup check the entries while the
// dialog runs, and stores them together once it is accepted. The fov and focalDistance are not
// offered here and keep their values.
void EditCameraSetup() {
    const int n = PickCameraForDialog();
    if (n == 0) return;
    Camera& camera = CameraTable[n];
    const DialogBox box = OpenCameraDialog(n, "setup", 180, 375);
    const int32_t x = box.left + 108, top = box.top;
    DrawBevelBox(box.left + 5, top + 22, box.right - 5, top + 128, 0, 1);
    DrawBevelBox(box.left + 5, top + 134, box.right - 5, top + 222, 0, 1);
    DrawBevelBox(box.left + 5, top + 228, box.right - 5, top + 292, 0, 1);
    // Id 11 follows the number fields 0 to 10; ReadCameraSetup looks up the same toggle by that
    // number.
    DefineToggleBox(11, box.left + 10, top + 28, "Use focal blur", camera.focalBlur ? 1 : 0, "Use focal blur or not");
    DrawToggleBox(11);
    DefineNumberField(0, x, top + 48, "Blur samples", camera.blurSamples, "%.4f", 7, "Set blur samples");
    DefineNumberField(1, x, top + 66, "Aperture", camera.aperture, "%.4f", 7, "Set the aperture for camera");
    DefineNumberField(2, x, top + 84, "Variance", camera.variance, "%.4f", 7, "Set variance");
    DefineNumberField(3, x, top + 102, "Confidence", camera.confidence, "%.4f", 7, "Set confidence");
    static const char* const Axes[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        char label[20], help[40];
        const double sign = k == 0 ? 1 : -1;   // shown negated; a 0 shows without a sign
        std::snprintf(label, sizeof label, "Location %s", Axes[k]);
        std::snprintf(help, sizeof help, "Set %s location", Axes[k]);
        DefineNumberField(4 + k, x, top + 140 + 18 * k, label, sign * camera.location[k], "%.4f", 7, help);
        std::snprintf(label, sizeof label, "Look at %s", Axes[k]);
        std::snprintf(help, sizeof help, "Set look at on %s", Axes[k]);
        DefineNumberField(7 + k, x, top + 234 + 18 * k, label, sign * camera.lookAt[k], "%.4f", 7, help);
    }
    DefineNumberField(10, x, top + 196, "Degres Roll", camera.roll, "%.4f", 7, "Set camera rolling");

    SetupControls controls;
    controls.editLast = 10;
    controls.toggleFirst = controls.toggleLast = 11;
    CameraValues values{};
    // The callback fills `values`, which outlives the dialog and is used only when the choice is
    // 0.
    const int8_t choice = RunDialog(box, controls, [&] { return ReadCameraSetup(values); });
    const bool focalBlur = ToggleBoxes[11].state == 1;
    CloseDialog(box);
    if (choice != 0) return;
    // Copied before the first field is written, because RedrawChangedCamera needs the record the
    // markers on screen were drawn from.
    const Camera before = camera;
    camera.focalBlur = focalBlur;
    camera.blurSamples = values.blurSamples;
    camera.aperture = values.aperture;
    camera.variance = values.variance;
    camera.confidence = values.confidence;
    for (int k = 0; k < 3; ++k) {
        camera.location[k] = values.location[k];
        camera.lookAt[k] = values.lookAt[k];
    }
    camera.roll = values.roll;
    RedrawChangedCamera(n, before);
}

// Two option groups decide the change: 11 and 12 choose the point to work on, 13 to 15 what
// happens to it. The camera is written only after the dialog has closed, and each refusal returns
// before the redraw with the record untouched.
void PlaceCamera() {
    const int n = PickCameraForDialog();
    if (n == 0) return;
    Camera& camera = CameraTable[n];
    const DialogBox box = OpenCameraDialog(n, "placement", 215, 200);
    const int32_t x = box.left + 12, top = box.top;
    DrawBevelBox(box.left + 5, top + 24, box.right - 5, top + 68, 0, 1);
    DrawBevelBox(box.left + 5, top + 74, box.right - 5, top + 136, 0, 1);
    DefineOptionButton(11, x, top + 30, "Use eye position", 1, "Work on camera eye");
    DefineOptionButton(12, x, top + 48, "Use look at position", 0, "Work on camera look at");
    DefineOptionButton(13, x, top + 80, "Center on object", 1, "Center position on object");
    DefineOptionButton(14, x, top + 98, "Invert camera position", 0, "Flip look at and eye");
    DefineOptionButton(15, x, top + 116, "Place to <0,0,0>", 0, "Place on universe center");
    for (int id = 11; id <= 15; ++id) DrawOptionButton(id);
    SetupControls controls;
    controls.optionFirst[0] = 11;
    controls.optionLast[0] = 12;
    controls.optionFirst[1] = 13;
    controls.optionLast[1] = 15;
    // There are no typed values to check, so the callback accepts at once.
    const int8_t choice = RunDialog(box, controls, [] { return true; });
    // Whatever is not option 12 counts as the eye. Both groups are read before the dialog closes.
    const bool eye = FindSelectedOption(11, 12) != 12;
    const int action = FindSelectedOption(13, 15);
    CloseDialog(box);
    if (choice != 0) return;

    const Camera before = camera;
    // `point` is the end that will move and `other` the one that stays, against which the new
    // place is tested.
    float* point = eye ? camera.location : camera.lookAt;
    const float* other = eye ? camera.lookAt : camera.location;
    if (action == 13) {
        if (WarnIfNoObjects(1)) return;
        PrintStatusLine("Select an object as reference point");
        const int32_t object = PickObject(ViewFront, ViewCamera, 1);
        // The object's position is tested before it is copied. It goes in with its signs as they
        // are, since the record, unlike the setup dialog's fields, holds Y and Z in stored form.
        if (object == 0 || RefuseEyeOnLookAt(ObjectTable[object]->translate, other)) return;
        for (int k = 0; k < 3; ++k) point[k] = ObjectTable[object]->translate[k];
    } else if (action == 14) {
        // Swaps both points whatever the first group says. The distance between them stays the
        // same, so no test for a shared place is needed.
        for (int k = 0; k < 3; ++k) {
            const float swap = camera.location[k];
            camera.location[k] = camera.lookAt[k];
            camera.lookAt[k] = swap;
        }
    } else if (action == 15) {
        // Any answer but 0 leaves the point where it is.
        if (ShowMessageBoxF(0, 0, 1, 1, "Reset %s position to <0,0,0>|Do you really want to change it ?|",
                            eye ? "eye" : "look at") != 0)
            return;
        const float origin[3] = {0, 0, 0};
        // Moving the eye to the origin is refused when the look_at point is already there, and the
        // other way round.
        if (RefuseEyeOnLookAt(origin, other)) return;
        for (int k = 0; k < 3; ++k) point[k] = 0;
    }
    RedrawChangedCamera(n, before);
}
