// Picking objects with the mouse.
#include "modeller/views/picking.h"

#include <cstdlib>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

// Between a strict pair of bounds on one axis, in either order.
bool Beyond(int32_t a, int32_t b, int32_t p) { return (b < a && a < p) || (p < a && a < b); }

// The wait of a click: TAB cycles the mouse direction, Esc aborts, other
// keys are dropped; the cursor follows the screen area. Returns the button
// mask once one is down, 0 on Esc.
uint32_t WaitForButton(bool& escaped) {
    escaped = false;
    ShowMouseCursor();
    for (;;) {
        if (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 9) CycleMouseDirection();
            if (key == 27) {
                escaped = true;
                return 0;
            }
            // Left unread, a scan code of 27 or 9 would pass for Esc or TAB on the next turn.
            if (key == 0 && KeyWaiting()) KeyRead();   // the scan code of an extended key
        }
        UpdateMouseCursorForArea(MouseDirection);
        const uint32_t buttons = GetMouseButtons();
        if (buttons) return buttons;
        ClockDelay(1);
    }
}

// Over the menu area (where the arrow applies).
bool OverMenuArea() { return UpdateMouseCursorForArea(MouseDirection) == 1; }

}  // namespace

// K is the cross product of the segment and the way to the point, and L the longer extent, so |K|
// < L means less than one pixel off along the shorter axis. For (0,0) to (10,5), point (5,3) gives
// 5 against 10 and hits, while (4,3) gives 10 and misses. The products are 64-bit, as they can
// outgrow 32 bits. A segment of zero length never hits.
uint8_t PointNearSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    const int64_t dx = static_cast<int64_t>(x2) - x1, dy = static_cast<int64_t>(y2) - y1;
    const int64_t L = std::llabs(dx) > std::llabs(dy) ? std::llabs(dx) : std::llabs(dy);
    const int64_t K = dy * (static_cast<int64_t>(px) - x1) - (static_cast<int64_t>(py) - y1) * dx;
    if (std::llabs(K) >= L) return 0;
    // A segment with equal x values passes this test for any px; there K has already demanded px
    // == x1.
    if (Beyond(x1, x2, px) || Beyond(x2, x1, px)) return 0;
    if (Beyond(y1, y2, py) || Beyond(y2, y1, py)) return 0;
    return 1;
}

// Takes the segment in viewport pixels and the mouse in screen pixels. The probe is a 5 by 5 block
// reaching one pixel left and up but three right and down.
uint8_t HitTestSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mx, int32_t my) {
    const Viewport& V = Viewports[CurrentViewport < ViewportCount ? CurrentViewport : 0];
    x1 += V.screenLeft;
    x2 += V.screenLeft;
    y1 += V.screenTop;
    y2 += V.screenTop;
    for (int32_t px = mx - 1; px <= mx + 3; ++px)
        for (int32_t py = my - 1; py <= my + 3; ++py)
            if (PointNearSegment(x1, y1, x2, y2, px, py)) return 1;
    return 0;
}

uint8_t WaitForViewportClick() {
    bool escaped;
    const uint32_t buttons = WaitForButton(escaped);
    // This way out comes before the held button is dismissed, unlike the others, and
    // CurrentViewport keeps its value.
    if (!escaped && buttons == 1 && OverMenuArea()) return 0;
    IgnoreHeldButtons();   // what waits for a click next waits for a new one
    if (escaped || (buttons & 2) || CheckUserAbort()) {
        SetMouseCursorShape(1);
        return 0;
    }
    CurrentViewport = SelectViewportUnderMouse(0);
    return 1;
}

// Each click is tested against the objects in table order, and the first hit wins, not the
// nearest. A miss waits for the release and then for another click. CurrentObject carries the
// result, with 0 for none.
int32_t PickObject(int first, int last, uint8_t skipFrozen) {
    CurrentObject = 0;
    for (;;) {
        bool escaped;
        const uint32_t buttons = WaitForButton(escaped);
        if (escaped || (!escaped && buttons == 1 && OverMenuArea())) {
            CurrentObject = 0;
            break;
        }
        const int v = SelectViewportUnderMouse(0);
        CurrentViewport = static_cast<uint8_t>(v);
        // A right click skips this range check, so it aborts over whichever viewport it falls on.
        if (!(buttons & 2) && (v < first || v > last)) {
            while (GetMouseButtons() != 0) ClockDelay(5);
            continue;
        }
        if ((buttons & 2) || CheckUserAbort()) {
            CurrentObject = 0;
            break;
        }
        PrintStatusLine("Searching...");
        const Viewport& V = Viewports[v];
        const int32_t mx = GetMouseX(), my = GetMouseY();
        float a, b, g;
        if (v == ViewCamera) {
            a = static_cast<float>(mx - V.screenLeft);
            b = static_cast<float>(my - V.screenTop);
            // Whole-number division: with ScreenMaxX 639, a width of 320 gives ratio 1 and margin
            // 10, and a width of 160 gives ratio 3 and margin 3.
            const int32_t ratio = V.width > 0 ? ScreenMaxX / V.width : 0;
            g = ratio > 0 ? static_cast<float>(10 / ratio) : 10.0f;
        } else {
            // Turns the mouse position back into world units, the reverse of the drawing
            // transform. The margin of 5 pixels goes with it: 2.5 units at zoom 2.
            a = (mx - V.screenLeft - V.centreX) / V.zoom - V.panX;
            b = (my - V.screenTop - V.centreY) / V.zoom - V.panY;
            g = 5.0f / V.zoom;
        }
        SetClipToViewport(v);
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const SceneObject* o = ObjectTable[i];
            if (!o || o->hidden || (skipFrozen == 1 && o->frozen)) continue;
            if (CheckUserAbort()) {
                CurrentObject = 0;
                break;
            }
            // The bounds are cleared for each object before the projection gathers them. V refers
            // to the table entry, so it shows the values just stored.
            ResetViewportBounds();
            ProjectObject(i, v, 2);
            const float minX = V.boundMinX - g, maxX = V.boundMaxX + g;
            const float minY = V.boundMinY - g, maxY = V.boundMaxY + g;
            if (Config.FollowSelection) {
                const uint8_t world = v != ViewCamera;
                DrawRubberRectangle(minX, minY, maxX, maxY, 0, 2, !world);
                ClockDelay(10);
                DrawRubberRectangle(minX, minY, maxX, maxY, 0, 2, !world);
            }
            // The box with its margin is the cheap test; the second projection, whose result
            // decides the hit, runs only when the mouse is inside it.
            if (a >= minX && a <= maxX && b >= minY && b <= maxY && ProjectObject(i, v, 0)) {
                CurrentObject = i;
                break;
            }
        }
        if (CurrentObject > 0) {
            PrintStatusLine("Object n\xf8%d (%s)", CurrentObject, ObjectTable[CurrentObject]->name);
            break;
        }
        PrintStatusLine("No object found here !");
        while (GetMouseButtons() != 0) ClockDelay(5);
    }
    SetMouseCursorShape(1);
    HideMouseCursor();
    IgnoreHeldButtons();   // the click is taken: a tool's next pick waits for a new one
    return CurrentObject;
}
