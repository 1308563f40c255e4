// Screen geometry, marker drawing and mouse drags shared by the camera and
// light commands.
//
// Markers are drawn in the orthographic viewports (0 front, 1 left, 2 top)
// at pixel positions relative to the viewport's corner, clipped to its inner
// area. Mouse drags follow the interface's convention: the cursor hidden,
// the mouse at the screen centre, raw movement measured from there.
#pragma once
#include <cstdint>

// ---- Geometry (the view's axes: ViewHorizontalAxis, ViewVerticalAxis) ----------
// Viewport 0..3 is on screen: shown, and the current one when a single view
// fills the view area.
bool ViewportOnScreen(int view);

// The orthographic views a marker call draws in: `view` alone when it is
// 0..2 and on screen; for any other number every orthographic view on
// screen. Fills views in order and returns how many.
int MarkerViews(int view, int views[3]);

// Pixels relative to a viewport's top-left corner.
struct ScreenPoint {
    int32_t x, y;
};

// (coordinate + pan) * zoom + centre on the view's two axes, truncated
// toward zero within the range ViewPixel keeps.
ScreenPoint ViewPoint(int view, const float point[3]);

// Grows the bound box of orthographic viewport `view` by the point's two
// coordinates on that view's axes (world units).
void GrowViewBounds(int view, const float point[3]);

// ---- Drawing ---------------------------------------------------------------------
// The colour of a marker mode, with the plot action set: 0 `normal`,
// 1 `highlight` in exclusive-or, 2 ColorViewport (erasing).
uint8_t BeginMarker(int mode, uint8_t normal, uint8_t highlight);
// Replace mode and whole-screen drawing again.
void EndMarker();

// Drawing relative to the viewport SetClipToViewport chose: a line, an
// outline square of +-half pixels around p, and the light star of
// half-size s (both diagonals, the vertical and the horizontal line).
void ViewLine(ScreenPoint a, ScreenPoint b, uint8_t colour);
void ViewSquare(ScreenPoint p, int32_t half, uint8_t colour);
void ViewStar(ScreenPoint p, int32_t s, uint8_t colour);

// True when the mouse lies on one of the diagonals of the +-5 pixel square
// around p in the current viewport: the pick test of every marker.
bool MarkerUnderMouse(ScreenPoint p);

// ---- Mouse drags -----------------------------------------------------------------
struct MouseDrag {
    int32_t startX, startY;   // the mouse before the drag (raw driver position)
    int32_t refX, refY;       // where movement is measured from
};
enum DragEvent { DragIdle, DragMoved, DragTab, DragDone, DragAbort };

// Waits until no button is down, hides the cursor and centres the mouse.
void BeginMouseDrag(MouseDrag& drag);
// One step: DragAbort for Esc or the right button, DragDone for the left
// button, DragTab after TAB switched the direction constraint (other keys
// are dropped), DragMoved with the raw movement in dx, dy (after the 5
// millisecond pause), DragIdle when nothing happened.
DragEvent PollMouseDrag(MouseDrag& drag, int32_t& dx, int32_t& dy);
// The mouse back at the screen centre, the reference with it.
void RecentreMouse(MouseDrag& drag);
// Takes the present position as the next reference without moving the mouse.
void KeepMousePosition(MouseDrag& drag);
// The direction constraint on a movement: 2 keeps dx only, 3 dy only.
void ConstrainMovement(int32_t& dx, int32_t& dy);
void WaitMouseRelease();

// ---- The scratch object ------------------------------------------------------------
// Object 0 set up as an auxiliary shape: type, scale, rotation (degrees),
// translation and colour; not selected, hidden, ignored or frozen, normal
// display, no CSG role or partner. False when there is no scratch record.
bool PrepareScratchObject(uint8_t type, const float scale[3], const float rotate[3], const float translate[3],
                          uint8_t colour);
