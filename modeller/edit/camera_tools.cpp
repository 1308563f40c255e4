// The camera mouse tools: moving a camera point, orbiting from the camera
// viewport, field of view, roll, focal distance and the distance pick.
#include "modeller/edit/camera_tools.h"

#include <algorithm>
#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/core/maths.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {

bool IsCamera(int i) { return i >= 1 && i <= CameraCount; }

void Copy3(float to[3], const float from[3]) {
    for (int k = 0; k < 3; ++k) to[k] = from[k];
}

// The camera viewport cleared and its objects drawn through the camera
// being dragged; given up as soon as the drawer reports the mouse moved.
void RedrawCameraViewLive() {
    if (!ViewportOnScreen(ViewCamera)) return;
    const Viewport& v = Viewports[ViewCamera];
    SetClipToViewport(AllViewports);
    DrawBox(v.screenLeft, v.screenTop, v.screenLeft + v.width - 1, v.screenTop + v.height - 1,
            InterfaceColors.ColorViewport, 1);
    SetClipToViewport(ViewCamera);
    for (int32_t k = 1; k <= ObjectCount; ++k)
        if (DrawObjectCamera(k)) break;
    SetClipToViewport(AllViewports);
}

// Every camera's marker drawn again after camera n moved away from
// (eye0, at0) while the current camera went from `previous` to the present one.
void RedrawCamerasAfterMove(int n, const float eye0[3], const float at0[3], int previous) {
    Camera& camera = CameraTable[n];
    float eye1[3], at1[3];
    Copy3(eye1, camera.location);
    Copy3(at1, camera.lookAt);
    const int current = CurrentCamera;
    Copy3(camera.location, eye0);
    Copy3(camera.lookAt, at0);
    CurrentCamera = previous;
    ShowHideCameras(1, 1, CameraCount);
    Copy3(camera.location, eye1);
    Copy3(camera.lookAt, at1);
    CurrentCamera = current;
    ShowHideCameras(0, 1, CameraCount);
}

// The end of every camera drag: projection, camera viewport, buttons.
void FinishCameraDrag(int n) {
    LiveCameraDrag = 0;
    ComputeCameraProjection(n);
    RedrawViewports(ViewCamera, 1);
    WaitMouseRelease();
}

// The drag loop of camera n's points: `step`(dx, dy) moves them by one
// mouse movement (direction constraint applied); Esc and TAB put both back.
// The XOR marker follows in the orthographic views and the camera view
// follows live. At the end every camera is drawn again (`previous` the
// current camera before) and the mouse goes back where the drag started,
// shifted by the pixels `shift`(sx, sy) gives.
template <class Step, class Shift>
void DragCameraPoints(int n, int previous, Step step, Shift shift) {
    Camera& camera = CameraTable[n];
    float eye0[3], at0[3];
    Copy3(eye0, camera.location);
    Copy3(at0, camera.lookAt);
    LiveCameraDrag = 1;
    ComputeCameraProjection(n);
    if (FourViewports) RedrawCameraViewLive();
    MouseDrag drag;
    BeginMouseDrag(drag);
    DrawCamera(n, AllViewports, 1);
    for (;;) {
        int32_t dx, dy;
        const DragEvent event = PollMouseDrag(drag, dx, dy);
        if (event == DragDone) break;
        if (event == DragIdle) continue;
        DrawCamera(n, AllViewports, 1);
        if (event == DragAbort || event == DragTab) {
            Copy3(camera.location, eye0);
            Copy3(camera.lookAt, at0);
        } else {
            ConstrainMovement(dx, dy);
            step(dx, dy);
        }
        DrawCamera(n, AllViewports, 1);
        if (event == DragAbort) break;
        RecentreMouse(drag);
        ComputeCameraProjection(n);
        if (FourViewports) RedrawCameraViewLive();
    }
    DrawCamera(n, AllViewports, 1);
    RedrawCamerasAfterMove(n, eye0, at0, previous);
    int32_t sx = 0, sy = 0;
    shift(sx, sy);
    if (sx != 0 || sy != 0) SetMousePosition(drag.startX + sx, drag.startY + sy);
    FinishCameraDrag(n);
}

// One point of a camera dragged in the current (orthographic) viewport.
void DragCameraMarker(int n, float* point, int previous) {
    const int v = CurrentViewport;
    const int h = ViewHorizontalAxis(v), w = ViewVerticalAxis(v);
    const float zoom = Viewports[v].zoom;
    const float startH = point[h], startV = point[w];
    DragCameraPoints(
        n, previous,
        [&](int32_t dx, int32_t dy) {
            point[h] += dx / zoom;
            point[w] += dy / zoom;
        },
        [&](int32_t& sx, int32_t& sy) {
            sx = static_cast<int32_t>((point[h] - startH) * zoom);
            sy = static_cast<int32_t>((point[w] - startV) * zoom);
        });
}

// Field of view or roll of camera i dragged within low..high.
void DragCameraValue(int i, float Camera::*field, float low, float high, const char* name) {
    if (WarnIfNoCamera(1) || !IsCamera(i) || WarnIfNoObjects(1)) return;
    Camera& camera = CameraTable[i];
    const float start = camera.*field;
    LiveCameraDrag = 1;
    ComputeCameraProjection(i);
    MouseDrag drag;
    BeginMouseDrag(drag);
    for (;;) {
        int32_t dx, dy;
        const DragEvent event = PollMouseDrag(drag, dx, dy);
        if (event == DragDone) break;
        if (event == DragAbort) {
            camera.*field = start;
            break;
        }
        if (event != DragMoved) continue;
        camera.*field = StepCameraAngle(camera.*field, static_cast<float>((dx + dy) * 0.5), low, high);
        ComputeCameraProjection(i);
        PrintStatusLine("%s=%+.2lf", name, field == &Camera::fov ? std::fabs(camera.*field) : camera.*field);
        RedrawCameraViewLive();
        KeepMousePosition(drag);
    }
    FinishCameraDrag(i);
}

// The circle ghost of a distance around camera n's eye: scratch object 0
// turned to face the viewing direction, the current object while it shows.
void SetUpDistanceGhost(int n, float size) {
    ComputeCameraProjection(n);
    const float scale[3] = {size, size, size};
    const float rotate[3] = {static_cast<float>(CameraViewPitch * 57.2957795130823),
                             static_cast<float>(-CameraViewYaw * 57.2957795130823), 0};
    PrepareScratchObject(ObjCircleYZ, scale, rotate, CameraTable[n].location, InterfaceColors.helpText);
}

void SetGhostSize(float size) {
    if (!ObjectTable[0]) return;
    for (float& s : ObjectTable[0]->scale) s = size;
}

// Drags the ghost's size: k starts at 1 and grows by (dx + dy) / 2 / zoom
// per movement; `show` gets k after each step. False when cancelled.
template <class Show>
bool DragGhost(Show show) {
    const float zoom = Viewports[CurrentViewport].zoom;
    double k = 1.0;
    MouseDrag drag;
    BeginMouseDrag(drag);
    DrawEditGhost(255, 255);
    bool done = false;
    for (;;) {
        int32_t dx, dy;
        const DragEvent event = PollMouseDrag(drag, dx, dy);
        if (event == DragDone || event == DragAbort) {
            DrawEditGhost(255, 255);
            done = event == DragDone;
            break;
        }
        if (event != DragMoved) continue;
        DrawEditGhost(255, 255);
        k += (dx + dy) * 0.5 / zoom;
        show(k);
        DrawEditGhost(255, 255);
        RecentreMouse(drag);
    }
    WaitMouseRelease();
    return done;
}

}  // namespace

float StepCameraAngle(float value, float step, float low, float high) {
    return std::clamp(value + step, low, high);
}

void MoveCamera() {
    if (WarnIfNoCamera(1)) return;
    for (;;) {
        SetMouseCursorShape(MouseDirection);
        if (!WaitForViewportClick()) break;
        if (CurrentViewport == ViewCamera) {
            MoveCameraPoint(2);
            break;
        }
        const CameraPick pick = PickCamera();
        if (pick.number == 0) {
            WaitMouseRelease();
            continue;
        }
        const int previous = CurrentCamera;
        CurrentCamera = pick.number;
        Camera& camera = CameraTable[pick.number];
        DragCameraMarker(pick.number, pick.kind == PickCameraEye ? camera.location : camera.lookAt, previous);
        SetMouseCursorShape(1);
    }
    SetMouseCursorShape(1);
}

void MoveCameraPoint(int mode) {
    if (WarnIfNoCamera(1) || !IsCamera(CurrentCamera)) return;
    const int n = CurrentCamera;
    Camera& camera = CameraTable[n];
    DragCameraPoints(
        n, n,
        [&](int32_t dx, int32_t dy) {
            if (mode != 1) {
                camera.lookAt[0] += 0.1f * dx;
                camera.lookAt[1] += 0.1f * dy;
                return;
            }
            // The eye turned about the look_at point: dy degrees about X, dx about Y.
            Transform turn;
            ResetTransform(&turn);
            Vector3 offset, angles, origin, turned;
            SetVector(offset, camera.location[0] - camera.lookAt[0], camera.location[1] - camera.lookAt[1],
                      camera.location[2] - camera.lookAt[2]);
            TranslateTransform(&turn, offset, '+');
            SetVector(angles, dy, dx, 0);
            RotateTransform(&turn, angles, '+');
            SetVector(origin, 0, 0, 0);
            TransformPoint(turned, origin, turn.matrix);
            camera.location[0] = camera.lookAt[0] + turned.x;
            camera.location[1] = camera.lookAt[1] + turned.y;
            camera.location[2] = camera.lookAt[2] + turned.z;
        },
        [](int32_t&, int32_t&) {});
}

void DragCameraFov(int i) { DragCameraValue(i, &Camera::fov, 10.0f, 180.0f, "FOV"); }
void DragCameraRoll(int i) { DragCameraValue(i, &Camera::roll, -180.0f, 180.0f, "Roll"); }

void DragCameraFocalDistance() {
    if (WarnIfNoObjects(1)) return;
    if (!WaitForViewportClick()) return;
    const CameraPick pick = PickCamera();
    if (pick.number == 0 || !ObjectTable[0]) return;
    Camera& camera = CameraTable[pick.number];
    if (camera.focalDistance == 0) camera.focalDistance = 1.0f;
    const float d0 = camera.focalDistance;
    const int32_t previousObject = CurrentObject;
    SetUpDistanceGhost(pick.number, d0);
    CurrentObject = 0;
    PrintStatusLine("Choose sharp zone");
    float s = d0;
    const bool done = DragGhost([&](double k) {
        s = static_cast<float>(k * d0);
        SetGhostSize(s);
        camera.focalDistance = std::fabs(s);
        PrintStatusLine("%s=%.2lf ", "Sharp zone", static_cast<double>(camera.focalDistance));
    });
    if (done)
        SetGhostSize(std::fabs(s));
    else
        camera.focalDistance = d0;
    CurrentObject = previousObject;
}

float PickDistanceFromCamera(float distance) {
    if (WarnIfNoCamera(1)) return distance;
    PrintStatusLine("Pick an camera");
    if (!WaitForViewportClick()) return distance;
    const CameraPick pick = PickCamera();
    if (pick.number == 0 || !ObjectTable[0]) return distance;
    const float base = distance == 0 ? 0.1f : distance;
    const int32_t previousObject = CurrentObject;
    SetUpDistanceGhost(pick.number, base);
    CurrentObject = 0;
    PrintStatusLine("Choose the distance");
    float result = base;
    const bool done = DragGhost([&](double k) {
        result = static_cast<float>(base * std::fabs(k));
        SetGhostSize(result);
        PrintStatusLine("Distance: %.2lf ", static_cast<double>(result));
    });
    CurrentObject = previousObject;
    return done ? result : base;
}
