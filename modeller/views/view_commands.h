// The viewport commands: zoom by steps with the rectangle animation, zoom to
// fit, zone zoom, pan with its quick redraw, redraw, one or four views, the
// split drag, the right-button "FUNCTIONS" popup, display modes, mesh
// precision and the per-viewport drawing aids.
//
// The range of a command is viewports 0..2 while Alt is held, else
// CurrentViewport (always CurrentViewport alone with one view on screen).
// Esc or the right button during a drag restores what the command changed.
#pragma once
#include <cstdint>

// Zoom of viewport v: a zoom of 0 becomes 0.00001 and one above 10000
// becomes 10000 first; then '+' adds amount, '-' subtracts it, '=' sets it
// (other operators change nothing); the result is made positive. Redraws v
// when `redraw`.
void ChangeViewportZoom(int viewport, float amount, uint8_t op, uint8_t redraw);
// One 15 % step in or out over the range (refused in an empty scene and,
// silently, in the camera viewport).
void ZoomViewports(uint8_t op, uint8_t redraw);
void AnimateViewportZoom(int viewport, uint8_t op);
void RedrawAllViewports();
// Zoom to fit: the objects (not ignored), cameras and lights measured in
// viewports 0..2, each viewport of the range centred on their extent
// (max - min) with a 5-pixel margin. A viewport with nothing to measure is
// left alone; a single point only centres it.
void CenterViewports();
// Drag a zone in the clicked viewport; it then fills the viewport.
void ZoomToWindow(uint8_t redraw);
// Pan view after view until a click without a move.
void PanViewport();
// The current viewport cleared, grid, axes, rulers and each object's
// outline; 1 when it stopped early because the mouse moved or a button
// went down. CurrentObject is left as it was.
uint8_t QuickRedrawViewport();
// 0 toggles one and four views; '1'..'3' choose the viewport shown in
// one-view mode (in four-view mode they toggle like 0).
void ToggleFullScreenViewport(uint8_t key);
void ShowViewportFunctions();
// Where the 100 x 188 popup opens for a mouse position.
void FunctionsPopupCorner(int32_t mx, int32_t my, int32_t& left, int32_t& top);
// Four-view mode: drag the cross between the viewports.
void DragViewportSplit();
// first != last: every visible object first..last takes the mode (no
// redraw). first == last: the interactive command (pick, or click with the
// selection), repeated until a miss or an abort.
void SetObjectDisplayMode(uint8_t mode, int32_t first, int32_t last);
// The "Mesh precision" dialog; ApplyMeshPrecision is its Ok: every torus
// and quarter torus redrawn when the segment count changes.
void EditMeshPrecision();
void ApplyMeshPrecision(int torusSegments, int heightFieldGrid);
// The "DRAWING AIDS" dialog of a viewport: its two snap steps.
void EditDrawingAids(int viewport);
