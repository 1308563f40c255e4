/*
 * Keeps the camera markers on screen in step with CameraTable, whose entries in use run from 1 to
 * CameraCount. Creating and deleting follow one order: markers are erased while the count and
 * CurrentCamera still match what was drawn, the table changes, then the markers are drawn again.
 * DrawCamera does the work for both and obeys CamerasHidden. ComputeCameraProjection turns one
 * camera's eye and look_at into the angles and perspective factor of the camera viewport.
 */
#include "modeller/edit/cameras.h"

#include <cmath>
#include <cstdio>

#include "modeller/core/dosutil.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {
bool IsCamera(int i) { return i >= 1 && i <= CameraCount; }
}  // namespace

void CreateCamera() {
    if (CameraCount >= CameraCapacity) {
        PlayErrorBeep();
        PrintStatusLine("Too many cameras in the scene (%d maximum) ! Unavailable command...", CameraCapacity);
        return;
    }
    // The label depends on CurrentCamera, so the old markers go first: with camera 2 current,
    // "[2+]" must be erased before camera 3 takes over and the label becomes "[2-]".
    ShowHideCameras(1, 1, CameraCount);
    ++CameraCount;
    const float location[3] = {0.00001f, 0.00001f, 5.00001f};
    const float lookAt[3] = {0.00001f, 0.00001f, 0.00001f};
    InitCamera(CameraCount, location, lookAt);
    DrawStatusCounters();
    PrintStatusLine("New camera n\xF8%d has been created", CameraCount);
    CurrentCamera = CameraCount;
    // This also leaves CamerasHidden at 0, so creating a camera brings hidden ones back.
    ShowHideCameras(0, 1, CameraCount);
    RedrawViewports(ViewCamera, 1);
}

void DeleteCamera() {
    if (WarnIfNoCamera(true)) return;
    if (!WaitForViewportClick()) return;
    const CameraPick pick = PickCamera();
    // Number 0 covers both a click that hit no marker and a click in the camera viewport.
    if (pick.number == 0) return;
    if (ShowMessageBoxF(0, 0, 1, 1, "Delete a camera|Do you really want to|delete the camera n\xF8%d ?", pick.number) != 0)
        return;
    ShowHideCameras(1, 1, CameraCount);
    RemoveCameraRecord(pick.number);
    DrawStatusCounters();
    RedrawViewports(ViewCamera, 1);
    ShowHideCameras(0, 1, CameraCount);
}

void ShowHideCameras(int hide, int first, int last) {
    // DrawCamera returns at once while the flag is set, so without this reset hidden cameras could
    // not be shown again. With no cameras the loop is empty and just the flag changes.
    CamerasHidden = 0;
    for (int i = first; i <= last; ++i) DrawCamera(i, AllViewports, hide ? 2 : 0);
    CamerasHidden = hide ? 1 : 0;
}

void DrawCamera(int i, int view, int mode) {
    if (!IsCamera(i) || CamerasHidden) return;
    int views[3];
    const int count = MarkerViews(view, views);
    if (count == 0) return;
    const Camera& camera = CameraTable[i];
    const uint8_t colour = BeginMarker(mode, InterfaceColors.ColorCamera,
                                       static_cast<uint8_t>(InterfaceColors.helpText | InterfaceColors.ColorViewport));
    char label[16];
    std::snprintf(label, sizeof label, "[%0d%c]", i, i == CurrentCamera ? '+' : '-');
    for (int k = 0; k < count; ++k) {
        const int v = views[k];
        SetClipToViewport(v);
        const ScreenPoint eye = ViewPoint(v, camera.location);
        const ScreenPoint at = ViewPoint(v, camera.lookAt);
        ViewLine(eye, at, colour);
        ViewSquare(at, 2, colour);
        ViewSquare(eye, 1, colour);
        ViewSquare(eye, 4, colour);
        ViewDrawText(eye.x + 10, eye.y - 10, label, colour);
    }
    EndMarker();
}

CameraPick PickCamera() {
    const int v = CurrentViewport;
    if (v > ViewTop) return {PickNoCamera, 0};
    for (int i = 1; i <= CameraCount; ++i) {
        // The first hit ends the search, so the look_at point of camera 1 wins over the eye of
        // camera 2 when both lie under the mouse.
        if (MarkerUnderMouse(ViewPoint(v, CameraTable[i].location))) return {PickCameraEye, i};
        if (MarkerUnderMouse(ViewPoint(v, CameraTable[i].lookAt))) return {PickCameraLookAt, i};
    }
    return {PickNoCamera, 0};
}

void AddCamerasToExtents(int view) {
    if (CamerasHidden || view < ViewFront || view > ViewTop) return;
    for (int i = 1; i <= CameraCount; ++i) {
        GrowViewBounds(view, CameraTable[i].location);
        GrowViewBounds(view, CameraTable[i].lookAt);
    }
}

bool WarnIfNoCamera(int beep) {
    if (CameraCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no camera in the scene ! Unavailable command...");
    return true;
}

void DirectionAngles(double dx, double dy, double dz, float& pitch, float& yaw) {
    const double r = std::sqrt(dx * dx + dz * dz);
    // Straight up or down has no heading and would divide by zero below, so yaw is fixed at 0.
    if (r == 0) {
        pitch = dy > 0 ? 1.5707964f : dy < 0 ? -1.5707964f : 0.0f;
        yaw = 0;
        return;
    }
    pitch = static_cast<float>(std::atan(dy / r));
    constexpr double Pi = 3.14159265358979323846;
    // atan covers only half a turn, so directions with negative dz are moved by Pi. Yaw can pass
    // -Pi..Pi: dx 5, dz -5 gives -0.785 - 3.142 = -3.927, a whole turn from 2.356.
    if (dz == 0)
        yaw = dx > 0 ? 1.5707964f : -1.5707964f;
    else if (dz > 0)
        yaw = static_cast<float>(std::atan(dx / dz));
    else if (dx == 0)
        yaw = 3.1415927f;
    else if (dx > 0)
        yaw = static_cast<float>(std::atan(dx / dz) - Pi);
    else
        yaw = static_cast<float>(std::atan(dx / dz) + Pi);
}

void ComputeCameraProjection(int i) {
    if (!IsCamera(i)) return;
    const int lens = IsCamera(CurrentCamera) ? CurrentCamera : i;
    double length = GetCameraDirectionLength(lens);
    if (!std::isfinite(length)) {
        // A field of view of 0 (only a scene file can hold one) takes the default.
        length = 1.0 / std::tan(75.0 * 0.0174532925199433 * 0.5);
    }
    // Scaling by the width keeps the same field of view at any viewport size. At 75 degrees length
    // is about 1.303, so a width of 320 gives about -300.7.
    CameraViewPerspective = static_cast<float>(-(0.721 * Viewports[ViewCamera].width) * length);
    const Camera& camera = CameraTable[i];
    // The z difference is taken the other way round, so a new camera at z 5 looking at the origin
    // gets pitch 0 and yaw 0.
    DirectionAngles(static_cast<double>(camera.lookAt[0]) - camera.location[0],
                    static_cast<double>(camera.lookAt[1]) - camera.location[1],
                    static_cast<double>(camera.location[2]) - camera.lookAt[2], CameraViewPitch, CameraViewYaw);
}
