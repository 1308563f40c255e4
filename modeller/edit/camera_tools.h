// The Camera column's mouse tools and dialogs, and the camera-based
// distance pick of the fog and atmosphere dialogs.
//
// Drags: the left button ends, Esc or the right button cancels and gives
// back the starting values, TAB switches the direction constraint and puts
// the dragged point back where it started.
#pragma once
#include <cstdint>

// "Translate": click a camera's eye or look_at marker in an orthographic
// view and drag it (that camera becomes current); a click in the camera
// viewport shifts the current camera's look_at instead. Repeats until a
// click outside the viewports or a cancel.
void MoveCamera();
// The current camera moved from the camera viewport: mode 1 turns the eye
// about the look_at point, 2 shifts the look_at point.
void MoveCameraPoint(int mode);
// Field of view (10..180) and roll (-180..180) of camera i by 0.5 degree
// per pixel of movement, the camera view following.
void DragCameraFov(int i);
void DragCameraRoll(int i);
// "Focal blur": picks a camera and drags its focal distance, shown as a
// circle around the eye.
void DragCameraFocalDistance();
// "Setup" and "Place": the dialogs of a picked camera.
void EditCameraSetup();
void PlaceCamera();

// A camera picked and a distance dragged from it; `distance` when nothing
// was picked, the base distance (`distance`, 0.1 for 0) when cancelled.
float PickDistanceFromCamera(float distance);

// One drag step of a camera angle: value + step kept within low..high.
float StepCameraAngle(float value, float step, float low, float high);
