// Calls the viewports make into the cameras and lights code, declared here
// until that lands with its own headers; marker_standins.cpp answers them
// meanwhile (markers are not drawn yet; extents, warnings and the camera
// view's parameters work as they will). Both files go when it lands.
#pragma once
#include <cstdint>

// ---- Cameras ---------------------------------------------------------------------
// Mode 0 draw, 1 XOR highlight, 2 erase; view 0..2.
void DrawCamera(int i, int view, int mode);
// Sets CameraViewYaw, CameraViewPitch and CameraViewPerspective from camera
// i (the camera view's default camera when i is no camera).
void ComputeCameraProjection(int i);
// Grows orthographic viewport `view`'s bound box by every camera's eye and
// look_at; nothing while cameras are hidden.
void AddCamerasToExtents(int view);
// No camera: the error tone when beep, the status text, true.
bool WarnIfNoCamera(int beep);
// Moving the current camera from the camera viewport (1 orbit, 2 look_at).
void MoveCameraPoint(int mode);

// ---- Lights --------------------------------------------------------------------
void DrawOmniLight(int i, int view, int mode);
void DrawSpotLight(int i, int view, int mode, uint8_t showCone);
void DrawAreaLight(int i, int view, int mode);
void DrawCylindricalLight(int i, int view, int mode, uint8_t showCone);
void DrawSpotLightInCamera(int i, uint8_t colour);
void DrawAreaLightInCamera(int i, uint8_t colour);
void DrawCylindricalLightSymbol(int i, uint8_t colour);
// Bound boxes grown by the lights' locations (and targets), per kind;
// nothing while the kind is hidden.
void AddOmniLightsToExtents(int view);
void AddSpotLightsToExtents(int view);
void AddAreaLightsToExtents(int view);
void AddCylindricalLightsToExtents(int view);
// No light of any kind: the error tone when beep, the status text, true.
bool WarnIfNoLights(int beep);
