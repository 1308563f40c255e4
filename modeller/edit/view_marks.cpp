/*
 * Markers are placed, drawn and dragged in the viewports with these helpers. A 3D point is reduced
 * to the two axes of a view and turned into pixels, which the line, square and star drawing and
 * the mouse test then use. Drawing goes between BeginMarker, which picks the XOR state and colour,
 * and EndMarker, which restores plain drawing and the full-screen clip. A drag starts with
 * BeginMouseDrag and is then polled, with the caller renewing the reference position after each
 * move.
 */
#include "modeller/edit/view_marks.h"

#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

// ---- Geometry ------------------------------------------------------------------

bool ViewportOnScreen(int view) {
    if (view < 0 || view >= ViewportCount) return false;
    if (!Viewports[view].shown) return false;
    // With a single viewport displayed, only the current one is on screen, even if others are
    // flagged as shown.
    return FourViewports != 0 || view == CurrentViewport;
}

// Returns how many entries of views were filled, from 0 to 3. A view outside front to top asks for
// all three; a named view that is off screen gives 0.
int MarkerViews(int view, int views[3]) {
    int n = 0;
    if (view >= ViewFront && view <= ViewTop) {
        if (ViewportOnScreen(view)) views[n++] = view;
        return n;
    }
    for (int v = ViewFront; v <= ViewTop; ++v)
        if (ViewportOnScreen(v)) views[n++] = v;
    return n;
}

ScreenPoint ViewPoint(int view, const float point[3]) {
    const Viewport& v = Viewports[view];
    // The pan is in world units, so it is added before the zoom: point 1.5, pan 1, zoom 20 and
    // centre 200 give pixel 250. Doubles limit rounding until the final conversion.
    const double h = (static_cast<double>(point[ViewHorizontalAxis(view)]) + v.panX) * v.zoom + v.centreX;
    const double w = (static_cast<double>(point[ViewVerticalAxis(view)]) + v.panY) * v.zoom + v.centreY;
    return {ViewPixel(static_cast<float>(h)), ViewPixel(static_cast<float>(w))};
}

void GrowViewBounds(int view, const float point[3]) {
    GrowViewportBounds(view, point[ViewHorizontalAxis(view)], point[ViewVerticalAxis(view)]);
}

// ---- Drawing ---------------------------------------------------------------------

uint8_t BeginMarker(int mode, uint8_t normal, uint8_t highlight) {
    // Mode 1 draws in XOR, so repeating the same marker erases it. Mode 2 erases by painting in
    // the viewport colour.
    if (mode == 1) {
        SetXorMode(1);
        return highlight;
    }
    SetXorMode(0);
    return mode == 2 ? InterfaceColors.ColorViewport : normal;
}

void EndMarker() {
    SetXorMode(0);
    SetClipToViewport(AllViewports);
}

void ViewLine(ScreenPoint a, ScreenPoint b, uint8_t colour) { ViewDrawLine(a.x, a.y, b.x, b.y, colour); }

void ViewSquare(ScreenPoint p, int32_t half, uint8_t colour) {
    ViewDrawBox(p.x - half, p.y - half, p.x + half, p.y + half, colour, 0);
}

void ViewStar(ScreenPoint p, int32_t s, uint8_t colour) {
    ViewLine({p.x - s, p.y - s}, {p.x + s, p.y + s}, colour);
    ViewLine({p.x + s, p.y - s}, {p.x - s, p.y + s}, colour);
    ViewLine({p.x, p.y - s}, {p.x, p.y + s}, colour);
    ViewLine({p.x - s, p.y}, {p.x + s, p.y}, colour);
}

// Tests the two diagonals of a square reaching 5 pixels each way from p, not its whole area, so a
// mouse near an edge's middle can miss.
bool MarkerUnderMouse(ScreenPoint p) {
    const int32_t mx = GetMouseX(), my = GetMouseY();
    return HitTestSegment(p.x - 5, p.y - 5, p.x + 5, p.y + 5, mx, my) ||
           HitTestSegment(p.x + 5, p.y - 5, p.x - 5, p.y + 5, mx, my);
}

// ---- Mouse drags -----------------------------------------------------------------

void WaitMouseRelease() {
    while (GetMouseButtons() != 0) ClockDelay(1);
}

void RecentreMouse(MouseDrag& drag) {
    SetMousePosition(ScreenCentreX, ScreenCentreY);
    // The position is read back instead of assumed, so the reference is what the driver really
    // reports after the move.
    KeepMousePosition(drag);
}

void KeepMousePosition(MouseDrag& drag) { MouseReadPosition(drag.refX, drag.refY); }

void BeginMouseDrag(MouseDrag& drag) {
    WaitMouseRelease();
    // The start is saved before recentring overwrites the pointer position.
    MouseReadPosition(drag.startX, drag.startY);
    HideMouseCursor();
    RecentreMouse(drag);
}

// The offsets are nonzero only with DragMoved. The reference is not advanced here: with refX 320
// and the mouse at 325, dx is 5 on each poll until the caller calls RecentreMouse or
// KeepMousePosition.
DragEvent PollMouseDrag(MouseDrag& drag, int32_t& dx, int32_t& dy) {
    dx = dy = 0;
    if (CheckUserAbort()) return DragAbort;
    if (GetMouseButtons() & 1) {
        IgnoreHeldButtons();   // the validating click is no click for what follows
        return DragDone;
    }
    if (KeyWaiting()) {
        // An Esc that came after the abort test above still aborts.
        const int key = KeyRead();
        if (key == 27) return DragAbort;
        if (key == 9) {
            CycleMouseDirection();
            return DragTab;
        }
        return DragIdle;
    }
    // One driver read for both coordinates: a move between two reads would
    // be seen half.
    int32_t x, y;
    MouseReadPosition(x, y);
    if (x == drag.refX && y == drag.refY) return DragIdle;
    ClockDelay(5);
    dx = x - drag.refX;
    dy = y - drag.refY;
    return DragMoved;
}

void ConstrainMovement(int32_t& dx, int32_t& dy) {
    // Direction 2 keeps only the horizontal move and 3 only the vertical; other values leave both.
    if (MouseDirection == 2) dy = 0;
    if (MouseDirection == 3) dx = 0;
}

// ---- The scratch object ------------------------------------------------------------

bool PrepareScratchObject(uint8_t type, const float scale[3], const float rotate[3], const float translate[3],
                          uint8_t colour) {
    // Record 0 is also the selection pivot, so filling it here replaces a pivot built earlier. Its
    // name and shape values are not reset.
    SceneObject* o = ObjectTable[0];
    if (!o) return false;
    o->type = type;
    for (int k = 0; k < 3; ++k) {
        o->scale[k] = scale[k];
        o->rotate[k] = rotate[k];
        o->translate[k] = translate[k];
    }
    o->color = colour;
    o->selected = o->hidden = o->ignored = o->frozen = 0;
    o->displayMode = DisplayNormal;
    o->csgRole = CsgNone;
    o->csgPartner = 0;
    return true;
}
