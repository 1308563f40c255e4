// Stand-ins for the viewport calls of view_calls.h: every object is seen,
// drawn and picked as the twelve edges of its unit box, placed with the
// projection arithmetic of the orthographic views. They go when the
// viewports land.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "modeller/core/dosutil.h"
#include "modeller/core/maths.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/view_calls.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

// Draws, picks and drags with boxes in place of real objects. ProjectBox turns a record into 16
// pixel points; DrawBoxIn strokes them, while Project tests them against the mouse or widens the
// viewport's bounds with them. PickObject uses both answers of Project, the bounds first and the
// edges second. The crosshair and radius drags draw in XOR, measure each move from recentreX and
// recentreY, and draw the same shape again to remove it. CurrentViewport tells most of these
// functions where to work, and the crosshair pick leaves its result in PickedPointX and
// PickedPointY.
float PickedPointX = 0, PickedPointY = 0;

namespace {

// A box corner in pixels from the viewport's corner; once ProjectBox is done, x is horizontal and
// y vertical in each view.
struct Point {
    float x, y, z;
    // The pen moves here without drawing, so no edge joins this point to the one before.
    bool penUp;
};

// The box edges: one polyline of ten points and three segments.
constexpr float BoxEdges[16][4] = {
    {-1, 1, 1, 1},   {1, 1, 1, 0},   {1, 1, -1, 0},  {-1, 1, -1, 0}, {-1, 1, 1, 0},  {-1, -1, 1, 0},
    {-1, -1, -1, 0}, {1, -1, -1, 0}, {1, -1, 1, 0},  {-1, -1, 1, 0}, {-1, 1, -1, 1}, {-1, -1, -1, 0},
    {1, 1, -1, 1},   {1, -1, -1, 0}, {1, 1, 1, 1},   {1, -1, 1, 0},
};

// Rotates the pair in place; a quarter turn takes (1, 0) to (0, -1).
void Turn(float& a, float& b, float angle) {
    if (angle == 0.0f) return;
    const float c = std::cos(angle), s = std::sin(angle);
    // Both results are computed before either is stored, since each needs the old a and b.
    const float na = a * c + b * s, nb = b * c - a * s;
    a = na;
    b = nb;
}

// The object's box in pixels relative to viewport v's corner.
int ProjectBox(int32_t object, int v, Point (&points)[16]) {
    const SceneObject& o = *ObjectTable[object];
    const Viewport& view = Viewports[v];
    const double k = DegreesToRadians;
    for (int i = 0; i < 16; ++i) {
        Point& p = points[i];
        // Half the box size in pixels: corner 1 at zoom 20 and scale 1.5 gives 30.
        p.x = BoxEdges[i][0] * view.zoom * o.scale[0];
        p.y = BoxEdges[i][1] * view.zoom * o.scale[1];
        p.z = -BoxEdges[i][2] * view.zoom * o.scale[2];
        p.penUp = BoxEdges[i][3] != 0;
        // The turns go about X, then Y, then Z, each on the result of the one before. Another
        // order would show objects with several non-zero angles differently.
        Turn(p.y, p.z, static_cast<float>(o.rotate[0] * k));
        Turn(p.x, p.z, static_cast<float>(o.rotate[1] * k));
        Turn(p.x, p.y, static_cast<float>(o.rotate[2] * k));
        // Points at the two coordinates this view shows; only these receive position, pan and
        // centre.
        float* h = v == ViewLeft ? &p.z : &p.x;
        float* w = v == ViewTop ? &p.z : &p.y;
        // For position 2, pan 1, zoom 20, centre 160 and a corner offset of 30 the pixel is (2 +
        // 1) * 20 + 160 + 30 = 250.
        const float th = o.translate[v == ViewLeft ? 2 : 0], tv = o.translate[v == ViewTop ? 2 : 1];
        *h = (th + view.panX) * view.zoom + view.centreX + *h;
        *w = (tv + view.panY) * view.zoom + view.centreY + *w;
        // Has to follow the two sums above, whose pointers refer to the coordinates before the
        // swap.
        if (v == ViewLeft) std::swap(p.x, p.z);   // x holds the horizontal axis from here on
        if (v == ViewTop) std::swap(p.y, p.z);
    }
    return 16;
}

// True when the point lies less than one pixel from the line, measured along the shorter
// direction, and within the ends of the segment. For (0, 0)-(10, 0), the point (5, 0) gives k = 0
// and hits; (5, 1) gives k = -10, which is not below the length 10, and misses.
uint8_t PointNearSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    // A segment of zero length has l = 0, so the test below rejects any point. The 64-bit sums
    // keep the products from overflowing.
    const int64_t l = std::max(std::llabs(int64_t{x2} - x1), std::llabs(int64_t{y2} - y1));
    const int64_t k = (int64_t{y2} - y1) * (px - x1) - (int64_t{py} - y1) * (x2 - x1);
    if (std::llabs(k) >= l) return 0;
    // Tells whether p lies outside a1..a2, whichever end is larger. With equal ends it answers
    // false, which leaves the decision to the other axis and the distance test.
    auto beyond = [](int32_t a1, int32_t a2, int32_t p) {
        return (a2 < a1 && a1 < p) || (p < a1 && a1 < a2) || (a1 < a2 && a2 < p) || (p < a2 && a2 < a1);
    };
    if (beyond(x1, x2, px) || beyond(y1, y2, py)) return 0;
    return 1;
}

// Mode 0 returns 1 if the mouse is on an edge of the box. Any other mode widens the bounds of view
// v and returns 0; the caller resets those bounds beforehand. A hidden object gives 0 and leaves
// the bounds alone.
uint8_t Project(int32_t object, uint8_t mode, int v) {
    const SceneObject& o = *ObjectTable[object];
    if (o.hidden) return 0;
    Point points[16];
    ProjectBox(object, v, points);
    Viewport& view = Viewports[v];
    if (mode == 0) {
        const int32_t mx = GetMouseX(), my = GetMouseY();
        int32_t px = 0, py = 0;
        for (const Point& p : points) {
            const int32_t x = static_cast<int32_t>(p.x), y = static_cast<int32_t>(p.y);
            // HitTestSegment adds the corner of CurrentViewport, so mode 0 is meaningful when v is
            // that viewport. The first point has its pen up, so the initial (0, 0) is not used as
            // an end.
            if (!p.penUp && HitTestSegment(px, py, x, y, mx, my)) return 1;
            px = x, py = y;
        }
        return 0;
    }
    for (const Point& p : points) {
        // Reverses the projection to get scene units: pixel 250 with zoom 20, pan 1 and centre 160
        // gives (250 - 180) / 20 = 3.5.
        const float h = (p.x - (view.zoom * view.panX + view.centreX)) / view.zoom;
        const float w = (p.y - (view.zoom * view.panY + view.centreY)) / view.zoom;
        view.boundMaxX = std::max(view.boundMaxX, h), view.boundMinX = std::min(view.boundMinX, h);
        view.boundMaxY = std::max(view.boundMaxY, w), view.boundMinY = std::min(view.boundMinY, w);
    }
    return 0;
}

// The range is tested before the viewport is looked up. With a single view on the screen, only the
// current one counts.
bool ViewDrawn(int v) {
    if (v < 0 || v > 2 || !Viewports[v].shown) return false;
    return FourViewports || CurrentViewport == v;
}

void DrawBoxIn(int32_t object, int v, uint8_t colour) {
    Point points[16];
    ProjectBox(object, v, points);
    // Narrows the draw area and hides the mouse cursor; DrawObjects and DrawEditGhost restore the
    // full area when they finish.
    SetClipToViewport(v);
    const Viewport& view = Viewports[v];
    for (const Point& p : points) {
        const int32_t x = static_cast<int32_t>(p.x) + view.screenLeft, y = static_cast<int32_t>(p.y) + view.screenTop;
        if (p.penUp)
            MovePen(x, y);
        else
            DrawLineTo(x, y, colour);
    }
}

// Frozen is tested first, so a frozen object shows the grid colour even when selected.
uint8_t ObjectColour(const SceneObject& o) {
    if (o.frozen) return InterfaceColors.ColorGrid;
    return o.selected ? InterfaceColors.ColorSelection : o.color;
}

// Raw mouse position after the last recentring, shared by the crosshair pick and the radius drag.
int32_t recentreX = 0, recentreY = 0;

// The raw position is read after the cursor is placed, so the jump to the centre is not counted as
// movement.
void Recentre() {
    SetMousePosition(ScreenCentreX, ScreenCentreY);
    recentreX = GetMouseRawX();
    recentreY = GetMouseRawY();
}

void WaitForRelease() {
    while (GetMouseButtons() != 0) ClockDelay(5);
}

// Converts in place to pixels from the viewport's corner; callers still add the corner's place on
// the screen.
void WorldToPixel(float& x, float& y) {
    const Viewport& v = Viewports[CurrentViewport];
    x = (x + v.panX) * v.zoom + v.centreX;
    y = (y + v.panY) * v.zoom + v.centreY;
}

// Calling it twice with the same arguments removes the lines again. With `world` 0 the point is
// taken as pixels from the viewport's corner.
void DrawCrosshair(float x, float y, uint8_t world) {
    SetXorMode(1);
    SetClipToViewport(CurrentViewport);
    if (world) WorldToPixel(x, y);
    const Viewport& v = Viewports[CurrentViewport];
    const int32_t sx = static_cast<int32_t>(x) + v.screenLeft, sy = static_cast<int32_t>(y) + v.screenTop;
    DrawLine(sx, v.screenTop, sx, v.screenTop + v.height, InterfaceColors.ColorViewport | InterfaceColors.text);
    DrawLine(v.screenLeft, sy, v.screenLeft + v.width, sy, InterfaceColors.ColorViewport | InterfaceColors.helpText);
    SetXorMode(0);
}

// Waits until a mouse button is down; false for Esc (TAB cycles the direction).
bool WaitForButton() {
    // The cursor may still be hidden, since SetClipToViewport hides it and does not show it again.
    ShowMouseCursor();
    for (;;) {
        if (GetMouseButtons() != 0) return true;
        if (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 9) CycleMouseDirection();
            if (key == 27) return false;
            // Drops the second byte of an extended key, so that it is not read as TAB or Esc on
            // the next round.
            if (key == 0 && KeyWaiting()) KeyRead();
        }
        ClockDelay(1);
    }
}

// A left click here makes WaitForViewportClick and PickObject give up.
bool InMenuArea() {
    const int32_t x = GetMouseX(), y = GetMouseY();
    return x < ViewAreaLeft || y >= MessageRowY || y < 2;
}

}  // namespace

uint8_t HitTestSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mx, int32_t my) {
    const Viewport& v = Viewports[CurrentViewport];
    x1 += v.screenLeft, x2 += v.screenLeft, y1 += v.screenTop, y2 += v.screenTop;
    // Tries a patch of 5 by 5 pixels, which makes thin edges easier to hit: with the mouse at 100,
    // columns 99 to 103 count.
    for (int32_t px = mx - 1; px <= mx + 3; ++px)
        for (int32_t py = my - 1; py <= my + 3; ++py)
            if (PointNearSegment(x1, y1, x2, y2, px, py)) return 1;
    return 0;
}

uint8_t ProjectObjectFront(int32_t object, uint8_t mode) { return Project(object, mode, ViewFront); }
uint8_t ProjectObjectLeft(int32_t object, uint8_t mode) { return Project(object, mode, ViewLeft); }
uint8_t ProjectObjectTop(int32_t object, uint8_t mode) { return Project(object, mode, ViewTop); }

// Starts with the extremes swapped, so that the first projected point becomes both minimum and
// maximum.
void ResetViewportBounds() {
    for (Viewport& v : Viewports) {
        v.boundMaxX = v.boundMaxY = -FLT_MAX;
        v.boundMinX = v.boundMinY = FLT_MAX;
    }
}

// Leaves the mouse cursor hidden, so the caller has to show it again. A number outside 0..3 opens
// the whole screen for drawing.
void SetClipToViewport(int viewport) {
    HideMouseCursor();
    if (viewport < 0 || viewport > 3) {
        SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        return;
    }
    const Viewport& v = Viewports[viewport];
    SetDrawArea(v.screenLeft, v.screenTop, v.screenLeft + v.width - 2, v.screenTop + v.height - 2);
}

// Returns while the button may still be down; a drag that follows must wait for its release.
uint8_t WaitForViewportClick() {
    if (!WaitForButton()) return 0;
    if (GetMouseButtons() == 1 && InMenuArea()) return 0;
    if (CheckUserAbort()) {
        SetMouseCursorShape(1);
        return 0;
    }
    CurrentViewport = SelectViewportUnderMouse(0);
    return 1;
}

int32_t PickObject(int first, int last, int skipFrozen) {
    // Cleared first, so that an abandoned pick leaves 0 here.
    CurrentObject = 0;
    for (;;) {
        if (!WaitForButton()) return 0;
        const uint32_t buttons = MousePeekButtons() & 3;
        if (buttons == 1 && InMenuArea()) return 0;
        CurrentViewport = SelectViewportUnderMouse(0);
        if (CheckUserAbort()) {
            SetMouseCursorShape(1);
            return 0;
        }
        GetMouseButtons();
        // A click in a view outside the allowed range, or in the camera view, is ignored and the
        // wait goes on.
        if (CurrentViewport < first || CurrentViewport > last || CurrentViewport > 2) continue;
        PrintStatusLine("Searching...");
        const int v = CurrentViewport;
        const Viewport& view = Viewports[v];
        // The mouse in scene units, the same units as the bounds: with the viewport's corner at 0,
        // pixel 250 gives (250 - 160) / 20 - 1 = 3.5 for zoom 20, centre 160 and pan 1.
        const float a = (GetMouseX() - view.screenLeft - view.centreX) / view.zoom - view.panX;
        const float b = (GetMouseY() - view.screenTop - view.centreY) / view.zoom - view.panY;
        // Five pixels of tolerance in scene units, 0.25 at zoom 20.
        const float g = 5 / view.zoom;
        SetClipToViewport(v);
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const SceneObject& o = *ObjectTable[i];
            if (o.hidden || (skipFrozen && o.frozen)) continue;
            // Without the reset the bounds would still include the objects tested before.
            ResetViewportBounds();
            Project(i, 2, v);
            // The bounds quickly rule out distant objects before the edges are tried. Where boxes
            // overlap, the lowest index is taken.
            if (a >= view.boundMinX - g && a <= view.boundMaxX + g && b >= view.boundMinY - g &&
                b <= view.boundMaxY + g && Project(i, 0, v)) {
                CurrentObject = i;
                break;
            }
        }
        if (CurrentObject) {
            PrintStatusLine("Object n\xF8%d (%s)", CurrentObject, ObjectTable[CurrentObject]->name);
            break;
        }
        PrintStatusLine("No object found here !");
    }
    SetMouseCursorShape(1);
    HideMouseCursor();
    return CurrentObject;
}

void DrawObjects(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i) {
        // Index 0 is accepted, so the scratch record can be drawn too; indices out of range, empty
        // slots and hidden objects are passed over.
        if (i < 0 || i > ObjectCount || !ObjectTable[i] || ObjectTable[i]->hidden) continue;
        for (int v = 0; v < 3; ++v)
            if (ViewDrawn(v)) DrawBoxIn(i, v, ObjectColour(*ObjectTable[i]));
    }
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
}

// Mode 0 draws over the old lines in the viewport colour, so the record must still have the
// placement it was last drawn with.
void EraseOrDrawObject(int32_t object, int mode) {
    if (object < 0 || object > ObjectCount || !ObjectTable[object]) return;
    SceneObject& o = *ObjectTable[object];
    if (mode == 0) {
        const uint8_t selected = o.selected, colour = o.color, frozen = o.frozen;
        // Selected and frozen are cleared because ObjectColour would prefer their colours to the
        // one set here. All three values are put back after the drawing.
        o.selected = 0, o.frozen = 0, o.color = InterfaceColors.ColorViewport;
        DrawObjects(object, object);
        o.selected = selected, o.color = colour, o.frozen = frozen;
    } else if (mode == 1) {
        DrawObjects(object, object);
    }
}

// Draws CurrentObject in XOR, so a second call with an unchanged record removes the ghost. With a
// single view the given range is replaced by the current viewport.
void DrawEditGhost(int first, int last) {
    if (!FourViewports) first = last = CurrentViewport;
    SetXorMode(1);
    const uint8_t colour = InterfaceColors.ColorViewport | InterfaceColors.helpText;
    for (int v = first; v <= last && v < 3; ++v)
        if (ViewDrawn(v)) DrawBoxIn(CurrentObject, v, colour);
    SetXorMode(0);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
}

// Collects movement in `raw` and shifts `snapped` by at most one step per call. At zoom 10 and
// step 1, 6 pixels give raw 0.6 and no shift; 6 more give 1.2, so snapped becomes 1 and raw is set
// back to 1.
void SnapMouseDelta(int viewport, int32_t newCoordinate, int32_t oldCoordinate, float& snapped, float& raw,
                    float step) {
    const Viewport& v = Viewports[viewport];
    if (!v.snap) return;
    raw += (newCoordinate - oldCoordinate) / v.zoom;
    // Without a usable step the position follows the mouse freely.
    if (step <= 0) {
        snapped = raw;
        return;
    }
    if (raw >= snapped + step) {
        snapped += step;
        raw = snapped;
    } else if (raw <= snapped - step) {
        snapped -= step;
        raw = snapped;
    }
}

void PickPointWithCrosshair() {
    const Viewport& v = Viewports[CurrentViewport];
    float x = (GetMouseX() - v.screenLeft - v.centreX) / v.zoom - v.panX;
    float y = (GetMouseY() - v.screenTop - v.centreY) / v.zoom - v.panY;
    float rawX = x, rawY = y;
    DrawCrosshair(x, y, 1);
    Recentre();
    // Gives the opening click time to be let go, as a left button still down ends the loop below.
    ClockDelay(100);
    for (;;) {
        SetClipToViewport(CurrentViewport);
        if (GetMouseButtons() & 1) break;
        if (CheckUserAbort()) {
            DrawCrosshair(x, y, 1);
            // An abort is marked in PickedPointX alone, so callers have to test that value before
            // using the point.
            PickedPointX = AbortedPick;
            PickedPointY = y;
            return;
        }
        const int32_t nx = GetMouseRawX(), ny = GetMouseRawY();
        if (nx == recentreX && ny == recentreY) {
            ClockDelay(1);
            continue;
        }
        // The old crosshair is removed before x and y change; afterwards its place would be lost.
        DrawCrosshair(x, y, 1);
        if (v.snap) {
            SnapMouseDelta(CurrentViewport, nx, recentreX, x, rawX, v.snapStepX);
            SnapMouseDelta(CurrentViewport, ny, recentreY, y, rawY, v.snapStepY);
        } else {
            x += (nx - recentreX) / v.zoom;
            y += (ny - recentreY) / v.zoom;
        }
        DrawCrosshair(x, y, 1);
        Recentre();
        PrintStatusLine("X:%.2lf Y:%.2lf ", x, -y);
    }
    DrawCrosshair(x, y, 1);
    PickedPointX = x;
    PickedPointY = y;
}

void DrawRubberRectangle(float x1, float y1, float x2, float y2, uint8_t withCrosshair, uint8_t lineStyle,
                         uint8_t screenUnits) {
    if (!screenUnits) {
        // Converts the parameters themselves, which is why the crosshair at the end receives
        // pixels and `world` 0.
        WorldToPixel(x1, y1);
        WorldToPixel(x2, y2);
    }
    const Viewport& v = Viewports[CurrentViewport];
    const int32_t l = v.screenLeft, t = v.screenTop;
    SetLineStyle(lineStyle);
    SetXorMode(1);
    SetClipToViewport(CurrentViewport);
    const uint8_t colour = InterfaceColors.ColorViewport | InterfaceColors.text;
    const int32_t ax = static_cast<int32_t>(x1) + l, ay = static_cast<int32_t>(y1) + t;
    const int32_t bx = static_cast<int32_t>(x2) + l, by = static_cast<int32_t>(y2) + t;
    MovePen(ax, ay);
    DrawLineTo(bx, ay, colour);
    DrawLineTo(bx, by, colour);
    DrawLineTo(ax, by, colour);
    DrawLineTo(ax, ay, colour);
    SetLineStyle(0);
    SetXorMode(0);
    // Comes last because DrawCrosshair switches XOR on and off by itself.
    if (withCrosshair) DrawCrosshair(x2, y2, 0);
}

void DrawCircleGhost(float x, float y, float radius, uint8_t xorMode) {
    SetXorMode(xorMode ? 1 : 0);
    SetClipToViewport(CurrentViewport);
    const Viewport& v = Viewports[CurrentViewport];
    const uint8_t colour = InterfaceColors.dark == InterfaceColors.ColorViewport
                               ? 7
                               : static_cast<uint8_t>(InterfaceColors.ColorViewport | InterfaceColors.text);
    // Draws 24 chords through 25 points; k % 24 brings the last point back to the first at 7.5
    // degrees, which closes the circle exactly.
    for (int k = 0; k <= 24; ++k) {
        const double angle = (7.5 + 15.0 * (k % 24)) * 3.14159265358979 / 180;
        const float px = (x + v.panX) * v.zoom + v.zoom * radius * static_cast<float>(std::cos(angle)) + v.centreX;
        const float py = (y + v.panY) * v.zoom + v.zoom * radius * static_cast<float>(std::sin(angle)) + v.centreY;
        const int32_t sx = static_cast<int32_t>(px) + v.screenLeft, sy = static_cast<int32_t>(py) + v.screenTop;
        if (k == 0)
            MovePen(sx, sy);
        else
            DrawLineTo(sx, sy, colour);
    }
    SetXorMode(0);
}

float DragRadius(float centreX, float centreY, float limit, float start, uint8_t erase) {
    const float l = std::fabs(limit);
    // The click that set the centre could otherwise end the drag at once.
    WaitForRelease();
    float c = start, m = start;
    DrawCircleGhost(centreX, centreY, c, 1);
    Recentre();
    const float zoom = Viewports[CurrentViewport].zoom;
    for (;;) {
        if (GetMouseButtons() & 1) break;
        if (CheckUserAbort()) {
            if (erase) DrawCircleGhost(centreX, centreY, c, 1);
            return AbortedPick;
        }
        const int32_t nx = GetMouseRawX(), ny = GetMouseRawY();
        if (nx == recentreX && ny == recentreY) {
            ClockDelay(1);
            continue;
        }
        DrawCircleGhost(centreX, centreY, c, 1);
        // `m` follows the mouse without limit: 30 right and 10 down at zoom 20 add 40 * 0.5 / 20 =
        // 1.
        m += ((nx - recentreX) + (ny - recentreY)) * 0.5f / zoom;
        // `c` is what is drawn and returned. With limit 5, an m of 6 gives 5, and the mouse must
        // bring m below 5 again before the circle shrinks.
        c = l > std::fabs(m) ? m : l;
        DrawCircleGhost(centreX, centreY, c, 1);
        Recentre();
        PrintStatusLine("Radius=%.2lf", c);
    }
    // With `erase` 0 the circle stays on the screen, and the caller has to draw it once more to
    // remove it.
    if (erase) DrawCircleGhost(centreX, centreY, c, 1);
    return c;
}
