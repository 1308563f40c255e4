// Drawing inside the viewports: the per-view object drawers, the full
// redraw, grid and axes, erase-or-draw of single objects, the XOR edit
// ghost, the highlight frame of the current viewport, the type colours and
// the omni lights' camera-view glyph.
//
// Erasing is drawing again in "ColorViewport". Auxiliary shapes are drawn
// through the scratch object (ObjectTable slot 0): set it up with
// PrepareScratchObject (modeller/edit/view_marks.h), then draw object 0
// like any object.
#pragma once
#include <cstdint>

// Draw one object in viewport 0, 1 or 2 (nothing when the view is disabled,
// not on screen, or the object is hidden).
void DrawObjectFront(int32_t object);
void DrawObjectLeft(int32_t object);
void DrawObjectTop(int32_t object);
// Viewport 3. Returns 1 only during a live camera drag when the mouse moved
// or a button is down (the caller then abandons its redraw).
uint8_t DrawObjectCamera(int32_t object);
// The drawer of viewport 0..3.
void DrawObjectInViewport(int32_t object, int viewport);

// Objects first..last in the four views; an abort (Esc, right button) stops.
void DrawObjects(int32_t first, int32_t last);
// Mode 0 erases (drawn unselected in "ColorViewport", then flag and colour
// restored), 1 draws; other modes do nothing.
void EraseOrDrawObject(int32_t object, int mode);

// Viewport 0..3 or all four (5); with withFrame the background, grid,
// axes, rulers and labels first. With one viewport on screen only the
// current one is drawn. A scene of many objects has the objects of the
// left, top and camera views drawn on helper threads while the front view is
// drawn here: the same pixels, polls, pen and colour as one after the other.
void RedrawViewports(int viewport, int withFrame);
// Helper threads when the three views hold this many wireframe points
// (-1: the default, none on one core; INT32_MAX: never).
constexpr int32_t DefaultRedrawThreadMinimum = 100000;
void SetRedrawThreadMinimum(int32_t points);
// How many redraws have used helper threads so far.
uint64_t RedrawsWithHelpers();
// With helper threads, each of the three views can be placed on one thread
// and drawn on another: -1 while 8 cores or more are idle (by the load
// average), 0 never, 1 always.
void SetRedrawPipelines(int mode);
void DrawViewportGrid(int viewport);
void DrawViewportAxes(int viewport);

// The XOR outline of CurrentObject in viewports first..last (frame or
// pivot box); an identical second call erases it. first = last = 255 is
// the circle form; last = 14 draws in the object's colour without XOR in
// viewport `first` only.
void DrawEditGhost(uint8_t first, uint8_t last);

// 0 makes the viewport under the mouse current and moves the highlight
// frame to it; 1 draws the frame of the current viewport; 2 removes it.
// Returns CurrentViewport.
uint8_t SelectViewportUnderMouse(uint8_t mode);

// helpText for the light codes 14, 24, 25, 29, 46; "ColorCamera" for 23;
// objectDefault otherwise.
uint8_t GetObjectTypeColour(uint8_t type);

// The camera-view glyph of omni light `light` in `colour`.
void DrawOmniLightInCamera(int light, uint8_t colour);
