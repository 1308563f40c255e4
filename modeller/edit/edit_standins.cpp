// Stand-ins for the calls of edit_standins.h.
#include "modeller/edit/edit_standins.h"

#include <algorithm>
#include <cstdlib>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/view_standins.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

uint8_t PointNearSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t px, int32_t py) {
    const int32_t length = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    const int64_t k = static_cast<int64_t>(y2 - y1) * (px - x1) - static_cast<int64_t>(py - y1) * (x2 - x1);
    if (std::llabs(k) >= length) return 0;
    auto beyond = [](int32_t a, int32_t b, int32_t p) {
        return (b < a && a < p) || (p < a && a < b) || (a < b && b < p) || (p < b && b < a);
    };
    if (beyond(x1, x2, px) || beyond(y1, y2, py)) return 0;
    return 1;
}

bool InMenuArea(int32_t x, int32_t y) {
    return y > MessageRowY || (CommandColumnX < x && x < ViewAreaLeft);
}

}  // namespace

uint8_t HitTestSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mx, int32_t my) {
    const Viewport& v = Viewports[CurrentViewport];
    x1 += v.screenLeft;
    x2 += v.screenLeft;
    y1 += v.screenTop;
    y2 += v.screenTop;
    for (int32_t px = mx - 1; px <= mx + 3; ++px)
        for (int32_t py = my - 1; py <= my + 3; ++py)
            if (PointNearSegment(x1, y1, x2, y2, px, py)) return 1;
    return 0;
}

uint8_t WaitForViewportClick() {
    ShowMouseCursor();
    uint32_t buttons = 0;
    for (;;) {
        buttons = GetMouseButtons();
        if (buttons != 0) break;
        if (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 27) {
                SetMouseCursorShape(1);
                return 0;
            }
            if (key == 9) CycleMouseDirection();
        }
        ClockDelay(1);
    }
    if (buttons == 1 && InMenuArea(GetMouseX(), GetMouseY())) return 0;
    if (CheckUserAbort() || (buttons & 2)) {
        SetMouseCursorShape(1);
        return 0;
    }
    CurrentViewport = SelectViewportUnderMouse(0);
    return 1;
}

int32_t PickObject(int, int, uint8_t) {
    CurrentObject = 0;
    return 0;
}

void DrawObjectFront(int32_t) {}
void DrawObjectLeft(int32_t) {}
void DrawObjectTop(int32_t) {}
uint8_t DrawObjectCamera(int32_t) { return 0; }
void DrawEditGhost(uint8_t, uint8_t) {}

bool RequireSelection() {
    if (UseSelection == 1 && SelectedCount == 0) {
        ShowErrorBox("No object are selected|and the selection case is checked !");
        return false;
    }
    return true;
}
