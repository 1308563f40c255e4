// Cameras in the scene: creating, deleting, showing and hiding them, their
// markers in the orthographic viewports, picking a marker, zoom-to-fit
// extents and the view parameters of the camera viewport.
//
// Marker modes: 0 draw in ColorCamera, 1 XOR highlight, 2 erase.
#pragma once
#include <cstdint>

#include "modeller/edit/camera_data.h"

enum CameraPickKind : uint8_t {
    PickNoCamera = 0,
    PickCameraEye = 26,
    PickCameraLookAt = 27,
};

struct CameraPick {
    uint8_t kind;     // CameraPickKind
    int32_t number;   // 0 when nothing was hit
};

// Camera column "Create": a new camera 5 units in front of the origin,
// looking at it, becomes current. With ten cameras the error tone and a
// status message; the scene and the screen stay as they were.
void CreateCamera();
// Camera column "Delete": picks a camera in a viewport and, after the
// question, removes it; the last camera becomes current.
void DeleteCamera();
// Clears CamerasHidden; hide 0 draws cameras first..last, 1 erases them;
// then CamerasHidden = hide.
void ShowHideCameras(int hide, int first, int last);
// The palette picker for ColorCamera; camera i drawn again on a choice.
void ChangeCameraColour(int i);

// Camera i's marker: the line from eye to look_at, squares of +-1 and +-4
// pixels around the eye, +-2 around the look_at point and the label
// "[n+]" ('+' for the current camera). view 0..2 draws in that viewport,
// any other number in every orthographic viewport on screen. Nothing while
// CamerasHidden; cameras are never drawn in the camera viewport.
void DrawCamera(int i, int view, int mode);

// The marker under the mouse in the current viewport (0..2), eye before
// look_at, lower numbers first; hidden cameras are found too.
CameraPick PickCamera();

// Grows viewport view's bound box by every camera's eye and look_at point;
// nothing while CamerasHidden.
void AddCamerasToExtents(int view);

// With no camera: the error tone when beep is true, the status text
// "There's no camera in the scene ! Unavailable command..." and true.
bool WarnIfNoCamera(int beep);

// CameraViewPitch, CameraViewYaw and CameraViewPerspective for camera i
// (the perspective from the current camera's field of view and the camera
// viewport's width).
void ComputeCameraProjection(int i);

// Pitch and yaw (radians) of the stored direction dx = to.x - from.x,
// dy = to.y - from.y, dz = from.z - to.z; a zero direction gives 0, 0.
void DirectionAngles(double dx, double dy, double dz, float& pitch, float& yaw);
