// Picking with the mouse: the pixel test on drawn segments, the object
// picker and the plain wait for a click in a viewport. Callers print their
// prompt on the status line first.
#pragma once
#include <cstdint>

// 1 when pixel (px, py) lies on the segment (x1, y1)-(x2, y2): closer to
// the line than about one pixel and inside the segment's extent. A
// zero-length segment never matches.
uint8_t PointNearSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py);

// The segment's ends are pixels relative to CurrentViewport's corner, the
// mouse (mx, my) screen pixels. 1 when the segment passes through the 5 x 5
// window (mx - 1, my - 1)..(mx + 3, my + 3).
uint8_t HitTestSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mx, int32_t my);

// Waits for a click: 1 with CurrentViewport set to the viewport under the
// mouse (unchanged outside every viewport); 0 for a click in the menu area
// or an abort (Esc, right button).
uint8_t WaitForViewportClick();

// Waits for a click in a viewport first..last and returns the first object
// (in table order) whose wireframe passes under the mouse there, also in
// CurrentObject; hidden objects, and frozen ones with skipFrozen, are left
// out. A miss waits for the next click; a click in the menu area or an
// abort before the search gives 0.
int32_t PickObject(int first, int last, uint8_t skipFrozen);
