// The viewport mouse tools.
#include "modeller/views/mouse_tools.h"

#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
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

float PickedPointX = 0.0f, PickedPointY = 0.0f;

namespace {

const InterfaceColorTable& C() { return InterfaceColors; }

const Viewport& Current() { return Viewports[CurrentViewport < ViewportCount ? CurrentViewport : 0]; }

void ToPixels(float& x, float& y) {
    const Viewport& V = Current();
    x = (x + V.panX) * V.zoom + V.centreX;
    y = (y + V.panY) * V.zoom + V.centreY;
}

}  // namespace

void RecentreMouse(int32_t& rawX, int32_t& rawY) {
    SetMousePosition(ScreenCentreX, ScreenCentreY);
    GetMouseRawPosition(rawX, rawY);
}

DragStep PollDrag(int32_t fromX, int32_t fromY, int32_t& newX, int32_t& newY) {
    if (CheckUserAbort()) return DragAborted;
    if (GetMouseButtons() & 1) return DragEnded;
    GetMouseRawPosition(newX, newY);
    if (newX != fromX || newY != fromY) return DragMoved;
    ClockDelay(5);
    return DragIdle;
}

void WaitForButtonsReleased() {
    while (GetMouseButtons() != 0) ClockDelay(5);
}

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
    float rawX = x, rawY = y;
    DrawCrosshair(x, y, 1);
    int32_t oldX, oldY;
    RecentreMouse(oldX, oldY);
    ClockDelay(100);
    for (;;) {
        SetClipToViewport(CurrentViewport);
        int32_t newX, newY;
        const DragStep step = PollDrag(oldX, oldY, newX, newY);
        if (step == DragAborted) {
            DrawCrosshair(x, y, 1);
            PickedPointX = AbortedPick;
            PickedPointY = y;
            return;
        }
        if (step == DragEnded) break;
        if (step == DragIdle) continue;
        DrawCrosshair(x, y, 1);
        if (V.snap) {
            SnapMouseDelta(CurrentViewport, newX, oldX, x, rawX, V.snapStepX);
            SnapMouseDelta(CurrentViewport, newY, oldY, y, rawY, V.snapStepY);
        } else {
            x += static_cast<float>(newX - oldX) / V.zoom;
            y += static_cast<float>(newY - oldY) / V.zoom;
        }
        DrawCrosshair(x, y, 1);
        RecentreMouse(oldX, oldY);
        PrintStatusLine("X:%.2lf Y:%.2lf ", static_cast<double>(x), static_cast<double>(-y));
        ClockDelay(5);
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
    if (withCrosshair) DrawCrosshair(x2, y2, 0);
}

void DrawCircleGhost(float x, float y, float radius, uint8_t xorMode) {
    SetXorMode(xorMode ? 1 : 0);
    const int32_t last = BuildWireframe(ObjCircleXY, CurrentObject, CurrentViewport);
    const Viewport& V = Current();
    SetClipToViewport(CurrentViewport);
    const uint8_t colour =
        C().dark == C().ColorViewport ? 7 : static_cast<uint8_t>(C().ColorViewport | C().text);
    for (int32_t i = 0; i <= last; ++i) {
        const WirePoint& p = WireBuffer[i];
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
    WaitForButtonsReleased();
    float shown = start, running = start;
    DrawCircleGhost(centreX, centreY, shown, 1);
    int32_t oldX, oldY;
    RecentreMouse(oldX, oldY);
    for (;;) {
        int32_t newX, newY;
        const DragStep step = PollDrag(oldX, oldY, newX, newY);
        if (step == DragAborted) {
            if (erase == 1) DrawCircleGhost(centreX, centreY, shown, 1);
            return AbortedPick;
        }
        if (step == DragEnded) break;
        if (step == DragIdle) continue;
        DrawCircleGhost(centreX, centreY, shown, 1);
        running += static_cast<float>((newX - oldX) + (newY - oldY)) * 0.5f / Current().zoom;
        shown = L > std::fabs(running) ? running : L;
        DrawCircleGhost(centreX, centreY, shown, 1);
        RecentreMouse(oldX, oldY);
        PrintStatusLine("Radius=%.2lf", static_cast<double>(shown));
        ClockDelay(5);
    }
    if (erase == 1) DrawCircleGhost(centreX, centreY, shown, 1);
    return shown;
}
