// The viewport mouse tools.
#include "modeller/views/mouse_tools.h"

#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/projection.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"
#include "modeller/views/wireframes.h"
#include "platform/clock.h"

// On an aborted pick only X carries the marker while Y still gets the last position, so callers
// have to test X.
float PickedPointX = 0.0f, PickedPointY = 0.0f;

namespace {

const InterfaceColorTable& C() { return InterfaceColors; }

const Viewport& Current() { return Viewports[CurrentViewport < ViewportCount ? CurrentViewport : 0]; }

// Pan is added before the zoom, so it is a world distance, while the centre is in pixels: x 10,
// pan 5, zoom 2 and centre 320 give 350.
void ToPixels(float& x, float& y) {
    const Viewport& V = Current();
    x = (x + V.panX) * V.zoom + V.centreX;
    y = (y + V.panY) * V.zoom + V.centreY;
}

}  // namespace

// raw gathers movement too small for a step, so slow drags still add up. With step 10 and zoom 2,
// 12 pixels bring raw to 6 and change nothing; 12 more make it 12, so snapped becomes 10 and raw
// restarts there. With a positive step, one call moves snapped by one step at most, however far
// the mouse went.
void SnapMouseDelta(int viewport, int32_t newPos, int32_t oldPos, float& snapped, float& raw, float step) {
    if (viewport < 0 || viewport >= ViewportCount) return;
    const Viewport& V = Viewports[viewport];
    if (!V.snap) return;
    raw += static_cast<float>(newPos - oldPos) / V.zoom;
    if (!(step > 0.0f)) {
        snapped = raw;
    } else if (raw >= snapped + step) {
        snapped += step;
        raw = snapped;
    } else if (raw <= snapped - step) {
        snapped -= step;
        raw = snapped;
    }
}

void DrawCrosshair(float x, float y, uint8_t world) {
    SetXorMode(1);
    SetClipToViewport(CurrentViewport);
    if (world == 1) ToPixels(x, y);
    const Viewport& V = Current();
    const int32_t px = ViewPixel(x), py = ViewPixel(y);
    ViewDrawLine(px, 0, px, V.height, static_cast<uint8_t>(C().ColorViewport | C().text));
    ViewDrawLine(0, py, V.width, py, static_cast<uint8_t>(C().ColorViewport | C().helpText));
    SetXorMode(0);
}

void PickPointWithCrosshair() {
    const Viewport& V = Current();
    float x, y;
    ScreenToWorld(CurrentViewport, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), x, y);
    // The start is not rounded to a grid: from 3.2 with step 5 the crosshair goes to 8.2 and then
    // 13.2.
    float rawX = x, rawY = y;
    DrawCrosshair(x, y, 1);
    MouseDrag drag{};
    RecentreMouse(drag);
    ClockDelay(100);
    for (;;) {
        SetClipToViewport(CurrentViewport);
        int32_t dx, dy;
        const DragEvent step = PollMouseDrag(drag, dx, dy);
        if (step == DragAbort) {
            DrawCrosshair(x, y, 1);
            PickedPointX = AbortedPick;
            PickedPointY = y;
            return;
        }
        if (step == DragDone) break;
        if (step != DragMoved) continue;
        // The crosshair has to be erased before x and y change, since exclusive-or removes it only
        // at the place where it was drawn.
        DrawCrosshair(x, y, 1);
        if (V.snap) {
            SnapMouseDelta(CurrentViewport, dx, 0, x, rawX, V.snapStepX);
            SnapMouseDelta(CurrentViewport, dy, 0, y, rawY, V.snapStepY);
        } else {
            x += static_cast<float>(dx) / V.zoom;
            y += static_cast<float>(dy) / V.zoom;
        }
        DrawCrosshair(x, y, 1);
        RecentreMouse(drag);
        PrintStatusLine("X:%.2lf Y:%.2lf ", static_cast<double>(x), static_cast<double>(-y));
    }
    DrawCrosshair(x, y, 1);
    PickedPointX = x;
    PickedPointY = y;
}

void DrawRubberRectangle(float x1, float y1, float x2, float y2, uint8_t withCrosshair, uint8_t lineStyle,
                         uint8_t screenUnits) {
    if (!screenUnits) {
        ToPixels(x1, y1);
        ToPixels(x2, y2);
    }
    SetLineStyle(lineStyle);
    SetXorMode(1);
    SetClipToViewport(CurrentViewport);
    const uint8_t colour = static_cast<uint8_t>(C().ColorViewport | C().text);
    const int32_t ax = ViewPixel(x1), ay = ViewPixel(y1), bx = ViewPixel(x2), by = ViewPixel(y2);
    ViewMovePen(ax, ay);
    ViewLineTo(bx, ay, colour);
    ViewLineTo(bx, by, colour);
    ViewLineTo(ax, by, colour);
    ViewLineTo(ax, ay, colour);
    SetLineStyle(0);
    SetXorMode(0);
    // The corners are already pixels here, whichever units came in, hence world 0. The crosshair
    // switches exclusive-or on again by itself.
    if (withCrosshair) DrawCrosshair(x2, y2, 0);
}

void DrawCircleGhost(float x, float y, float radius, uint8_t xorMode) {
    SetXorMode(xorMode ? 1 : 0);
    // The outline goes through the shared WireBuffer, so whatever wireframe was there is lost.
    const int32_t last = BuildWireframe(ObjCircleXY, CurrentObject, CurrentViewport);
    const Viewport& V = Current();
    SetClipToViewport(CurrentViewport);
    const uint8_t colour =
        C().dark == C().ColorViewport ? 7 : static_cast<uint8_t>(C().ColorViewport | C().text);
    for (int32_t i = 0; i <= last; ++i) {
        const WirePoint& p = WireBuffer[i];
        // The outline point is scaled by the radius around the centre: with zoom 2 and radius 3,
        // p.x 1 lands 6 pixels to the right of it. A negative radius, which DragRadius can reach,
        // only mirrors the circle.
        const int32_t px = ViewPixel((x + V.panX) * V.zoom + V.zoom * radius * p.x + V.centreX);
        const int32_t py = ViewPixel((y + V.panY) * V.zoom + V.zoom * radius * p.y + V.centreY);
        if (p.penUp)
            ViewMovePen(px, py);
        else
            ViewLineTo(px, py, colour);
    }
    SetXorMode(0);
}

float DragRadius(float centreX, float centreY, float limit, float start, uint8_t erase) {
    const float L = std::fabs(limit);
    WaitMouseRelease();
    // running keeps the unlimited value and shown the limited one. With limit 10 and running 14, a
    // move of -2 leaves 12, and the circle stays at 10 until the excess has been undone.
    float shown = start, running = start;
    DrawCircleGhost(centreX, centreY, shown, 1);
    MouseDrag drag{};
    RecentreMouse(drag);
    for (;;) {
        int32_t dx, dy;
        const DragEvent step = PollMouseDrag(drag, dx, dy);
        if (step == DragAbort) {
            if (erase == 1) DrawCircleGhost(centreX, centreY, shown, 1);
            return AbortedPick;
        }
        if (step == DragDone) break;
        if (step != DragMoved) continue;
        DrawCircleGhost(centreX, centreY, shown, 1);
        // Both axes count by half: dx 10 and dy 10 at zoom 2 add 5, while dx 10 and dy -10 cancel
        // out.
        running += static_cast<float>((dx) + (dy)) * 0.5f / Current().zoom;
        shown = L > std::fabs(running) ? running : L;
        DrawCircleGhost(centreX, centreY, shown, 1);
        RecentreMouse(drag);
        PrintStatusLine("Radius=%.2lf", static_cast<double>(shown));
    }
    if (erase == 1) DrawCircleGhost(centreX, centreY, shown, 1);
    return shown;
}
