// The viewport calls the editing commands make: projection in bound and
// mouse-test mode, picking, object drawing, the edit ghost and the small
// mouse tools. Declared here until the viewport code lands with its own
// headers; edit_view_standins.cpp answers them meanwhile, with every object
// seen as its unit box (the box wireframe of the cubic display mode). Both
// files go when the viewports land.
#pragma once
#include <cstdint>

#include "modeller/core/view_standins.h"

// Projection of one object for viewport 0, 1 or 2. Mode 0: 1 when a drawn
// segment passes under the mouse. Modes 1 and 2: grow the viewport's bound
// box by the object (world units); return 0. A hidden object does nothing.
uint8_t ProjectObjectFront(int32_t object, uint8_t mode);
uint8_t ProjectObjectLeft(int32_t object, uint8_t mode);
uint8_t ProjectObjectTop(int32_t object, uint8_t mode);
// 1 when the segment (x1, y1)-(x2, y2), in pixels relative to the current
// viewport's corner, passes through the 5 x 5 window (mx - 1, my - 1) to
// (mx + 3, my + 3) around the mouse in screen pixels.
uint8_t HitTestSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mx, int32_t my);
// Empties the bound boxes of the four viewports (max -FLT_MAX, min +FLT_MAX).
void ResetViewportBounds();

// Hides the mouse cursor and clips drawing to viewport 0..3 (5: the screen).
void SetClipToViewport(int viewport);

// Waits for a click: 1 with CurrentViewport on the viewport clicked; 0 for
// a click in the menu area or an abort (Esc, right button).
uint8_t WaitForViewportClick();
// Waits for a click on an object in viewports first..last; the object's
// number (also CurrentObject), or 0 when the user gave up.
int32_t PickObject(int first, int last, int skipFrozen);

// Draws objects first..last in every viewport (selected ones in the
// selection colour, frozen ones in the grid colour).
void DrawObjects(int32_t first, int32_t last);
// Mode 0 erases the object (drawn in the viewport colour), 1 draws it.
void EraseOrDrawObject(int32_t object, int mode);
// XOR outline of CurrentObject in viewports first..last; the same call
// again erases it.
void DrawEditGhost(int first, int last);

// Point pick with the crosshair in CurrentViewport: PickedPointX and
// PickedPointY on the view's horizontal and vertical axes (stored values);
// PickedPointX is -29999.0 when aborted.
extern float PickedPointX, PickedPointY;
void PickPointWithCrosshair();
// XOR rectangle in CurrentViewport, corners in world units unless
// screenUnits (pixels relative to the viewport's corner).
void DrawRubberRectangle(float x1, float y1, float x2, float y2, uint8_t withCrosshair, uint8_t lineStyle,
                         uint8_t screenUnits);
// Circle of a world radius around a world point of CurrentViewport.
void DrawCircleGhost(float x, float y, float radius, uint8_t xorMode);
// Rubber circle around (centreX, centreY) following the mouse: the radius
// (at most |limit|), or -29999.0 when aborted.
float DragRadius(float centreX, float centreY, float limit, float start, uint8_t erase);
// Snapping of a mouse move (nothing unless the viewport's snap is on): raw
// follows the move, snapped moves in whole steps behind it.
void SnapMouseDelta(int viewport, int32_t newCoordinate, int32_t oldCoordinate, float& snapped, float& raw,
                    float step);

constexpr float AbortedPick = -29999.0f;
