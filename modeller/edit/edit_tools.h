// The mouse tools of the Modify menu: move, rotate, 2D and 3D scale, copy
// and mirror. Each picks an object (or, in selection mode, clicks once and
// works on the selection through its pivot), follows the mouse with an XOR
// ghost until a left click validates or Esc / the right button cancels
// (every field of the record put back as it was), then redraws what changed
// and picks again until the pick is abandoned.
//
// With fixedObject set, `object` is edited once without pick and without the
// final redraw (the texture tools on their gizmo in the scratch record).
#pragma once
#include <cstdint>

void TranslateObjectByMouse(int fixedObject, int32_t object);
void RotateObjectByMouse(int fixedObject, int32_t object);
void ScaleObject2DByMouse(int fixedObject, int32_t object);
void ScaleObject3DByMouse(int fixedObject, int32_t object);
void CopyObjectByMouse();
void MirrorObjectByMouse(int fixedObject);

// The index (0 X, 1 Y, 2 Z) of the axis that a horizontal or a vertical
// mouse move changes in viewport 0, 1 or 2 (the camera view counts as the
// front view).
int HorizontalAxis(int viewport);
int VerticalAxis(int viewport);

// Rotation tool arithmetic: the angle after a horizontal move of dx pixels
// (1 degree a pixel; with Alt 5 degrees, with Shift 45 degrees a step in
// the move's sense), kept within -180..180.
double StepRotationAngle(double angle, int32_t dx, uint8_t shiftFlags);
// The first rotation axis of the rotation tool in a viewport: Z front,
// X left, Y top.
int FirstRotationAxis(int viewport);

// Drag state of the move-like tools (move, copy, mirror) and of
// DuplicateObjectLinear: the dragged record's position follows the mouse
// along the allowed axes of the view, with the view's snap.
struct DragState {
    int viewport;           // 0..2
    float start[3];         // position at the start (TAB goes back to it)
    float raw[2];           // unsnapped positions on the view's two axes
};
void BeginDrag(DragState& drag, const float position[3], int viewport);
// One mouse move of (newX - oldX, newY - oldY) raw units in direction 2, 3
// or 4, applied to `position`.
void StepDrag(DragState& drag, float position[3], int direction, int32_t newX, int32_t oldX, int32_t newY,
              int32_t oldY);
// Drags CurrentObject's record (the picked object or the pivot) as the copy
// tool does: true when validated, false when cancelled (the record then as
// at the start). The prompt is shown by the caller.
bool DragObjectPosition(int32_t object, int viewport);
