// Projections from an object's unit wireframe to viewport pixels, the
// bound-box measure, pixel/world conversions, the viewport clip with its
// drawing origin, and the rulers.
//
// All coordinates are stored ones (Y and Z negated from what users see).
// Viewport pixels are relative to the viewport's top-left corner; the
// View* drawing calls below add the origin SetClipToViewport set.
#pragma once
#include <cmath>
#include <cstdint>

#include "modeller/edit/camera_data.h"

// The two world axes shown by orthographic viewport 0, 1 or 2 (0 x, 1 y,
// 2 z): front x/y, left z/y, top x/z.
int ViewHorizontalAxis(int viewport);
int ViewVerticalAxis(int viewport);

// Build the object's wireframe (its unit box when `cubic`, else its type)
// and place every point in orthographic viewport 0..2: scaled by zoom and
// the object's scale, rotated, then (T + pan) * zoom + centre on the view's
// two axes; the depth keeps its rotated, zoomed value. Returns the last
// index, -1 when nothing was built.
int32_t PlaceObjectOrthographic(int32_t object, int viewport, bool cubic);
// The same with any shape (ghosts, auxiliary shapes) and the object's
// transformation.
int32_t PlaceShapeOrthographic(int32_t object, int viewport, uint8_t shape);
// The same for the camera viewport: scaled, rotated, moved into camera
// space, turned by the view's yaw and pitch (and the camera's roll when
// withRoll), projected with the perspective factor; z keeps the depth
// (visible points have a negative depth).
int32_t PlaceObjectCamera(int32_t object, bool cubic, bool withRoll);
int32_t PlaceShapeCamera(int32_t object, uint8_t shape, bool withRoll);
// Same as PlaceObjectCamera over points already in the buffer (0..last).
void PlacePointsCamera(int32_t object, int32_t last, bool withRoll);

// Mode 0: 1 when a drawn segment passes under the mouse. Mode 1: grow the
// viewport's bound box by the wireframe (world units; pixels in the camera
// view); mode 2: the same with the unit box. Hidden objects do nothing.
uint8_t ProjectObjectFront(int32_t object, int mode);
uint8_t ProjectObjectLeft(int32_t object, int mode);
uint8_t ProjectObjectTop(int32_t object, int mode);
uint8_t ProjectObjectCamera(int32_t object, int mode);
uint8_t ProjectObject(int32_t object, int viewport, int mode);

// Every bound box emptied: max = -FLT_MAX, min = +FLT_MAX.
void ResetViewportBounds();
// Grows viewport v's bound box by one point (non-finite values ignored).
void GrowViewportBounds(int viewport, float h, float v);

// Absolute screen pixels to the world values of the view's two axes, and
// world values back to pixels relative to the viewport's corner.
void ScreenToWorld(int viewport, float sx, float sy, float& a, float& b);
void WorldToScreen(int viewport, float a, float b, float& sx, float& sy);

// Hides the mouse cursor and clips drawing to the inner area of viewport
// 0..3, with the origin at its top-left corner; 5 = the whole screen.
void SetClipToViewport(int viewport, int unused = 0);
// Each drawing thread has its own.
extern constinit thread_local int32_t ViewOriginX, ViewOriginY;

// A float pixel truncated towards zero after clamping to a safe range
// (NaN gives 0). PixelIsFinite tells whether a value can be drawn at all.
inline int32_t ViewPixel(float value) {
    if (!(value == value)) return 0;
    constexpr float limit = 1.0e8f;
    if (value > limit) return static_cast<int32_t>(limit);
    if (value < -limit) return static_cast<int32_t>(-limit);
    return static_cast<int32_t>(value);
}
inline bool PixelIsFinite(float value) { return std::isfinite(value); }

// Drawing relative to the current viewport's origin.
void ViewMovePen(int32_t x, int32_t y);
void ViewLineTo(int32_t x, int32_t y, uint8_t colour);
void ViewDrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
void ViewDrawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, int mode);
void ViewDrawText(int32_t x, int32_t y, const char* text, uint8_t colour);

// The rulers along the top and left edges (when shown and enabled).
void DrawViewportRulers(int viewport);

// The camera the camera viewport looks through: the current camera, or
// while there is none the default a new camera gets (eye 5 units in front
// of the origin, looking at it, field of view 75).
const Camera& CameraViewCamera();
// The camera view's yaw, pitch and perspective for CameraViewCamera.
void PrepareCameraView();
