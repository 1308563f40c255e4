// Sliders.
#include "modeller/ui/slider.h"

#include <algorithm>
#include <cstdio>

#include "modeller/core/dosutil.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/graph.h"

Slider Sliders[SliderCount];
int32_t SliderDragged = -1;

namespace {

// Mouse x of the last drag movement handled. It outlives the call, so a movement made between two
// polls still shows as a difference.
int32_t DragLastX = 0;

bool Valid(int id) { return id >= 0 && id < SliderCount; }

// Pixels per unit; 0 when the range is empty (max not above min).
float Scale(const Slider& s) { return s.max > s.min ? static_cast<float>(s.length) / (s.max - s.min) : 0.0f; }

// Offset of value 0 from the track's left end, cut to whole pixels: -10..10 on 100 pixels has
// scale 5 and offset 50. A range starting above 0 can give a negative offset.
int32_t Zero(const Slider& s) { return static_cast<int32_t>(-s.min * Scale(s)); }

float Limit(const Slider& s, float v) {
    if (!(s.max > s.min)) return s.min;
    return std::clamp(v, s.min, s.max);
}


}  // namespace

// Adds the zero offset and the scaled value: x 100, length 100, range -10..10 and value 4 give 100
// + 50 + 20 = 170. PollSliders inverts this with the same Zero, so both directions share its
// rounding.
float SliderThumbX(int id) {
    if (!Valid(id)) return 0;
    const Slider& s = Sliders[id];
    return static_cast<float>(s.x + Zero(s)) + s.value * Scale(s);
}

void DefineSlider(int id, int32_t x, int32_t y, int32_t length, float min, float max, float value, float step,
                  const char* label) {
    if (!Valid(id)) return;
    Slider& s = Sliders[id];
    s.x = x;
    s.y = y;
    s.length = length;
    s.min = min;
    s.max = max;
    s.step = step;
    // Limit reads min and max from the slider, so both are stored before this.
    s.value = Limit(s, value);
    CopyText(s.label, sizeof s.label, label);
    s.savedX = -1;
}

// Removal works at savedX, not at the current thumb position, and drawing takes the new background
// before it paints there. With savedX -1 there is nothing to put back.
void DrawSliderThumb(int id, uint8_t mode) {
    if (!Valid(id)) return;
    Slider& s = Sliders[id];
    const int32_t y = s.y, xe = s.x + s.length;
    const float tc = SliderThumbX(id);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    if (mode == 1) {
        if (s.savedX != -1) GraphPutImage(s.savedX, y - 8, s.thumbBackground, GraphReplace);
        return;
    }
    if (mode != 2) return;
    const int32_t left = static_cast<int32_t>(tc - 6);
    if (GraphImageSize(left, y - 8, left + 12, y + 8) <= sizeof s.thumbBackground) {
        GraphGetImage(left, y - 8, left + 12, y + 8, s.thumbBackground);
        s.savedX = left;
    }
    const int32_t t = static_cast<int32_t>(tc);
    // Both sides of the track are painted again, so the gauge colour ends at the new value
    // whatever the restored background showed.
    DrawBox(s.x + 1, y - 1, t, y + 1, InterfaceColors.gauge, 1);
    DrawBox(t, y - 1, xe - 1, y + 1, InterfaceColors.ColorInterface, -1);
    Draw3DFrame(static_cast<int32_t>(tc - 5), y - 7, static_cast<int32_t>(tc + 5), y + 7, 3, InterfaceColors.ColorInterface);
    Draw3DFrame(static_cast<int32_t>(tc - 4), y - 6, static_cast<int32_t>(tc + 4), y + 6, 3, InterfaceColors.ColorInterface);
    DrawLine(static_cast<int32_t>(tc - 1), y - 5, static_cast<int32_t>(tc - 1), y + 5, InterfaceColors.shadow);
    DrawLine(t, y - 5, t, y + 5, InterfaceColors.highlight);
    DrawBox(xe + 27, y - 6, xe + 78, y + 6, InterfaceColors.ColorInterface, 1);
    char text[32];
    std::snprintf(text, sizeof text, "%+.2lf", static_cast<double>(s.value));
    // Keeps a long number inside the read-out box.
    SetDrawArea(xe + 27, y - 6, xe + 78, y + 6);
    DrawText(xe + 29, y - 6, text, InterfaceColors.dark);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
}

// The cursor is hidden first so that it does not end up in the saved thumb background, and it
// returns only if it was visible on entry.
void SetSliderValue(int id, float value) {
    if (!Valid(id)) return;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    DrawSliderThumb(id, 1);
    Sliders[id].value = Limit(Sliders[id], value);
    DrawSliderThumb(id, 2);
    if (shown) ShowMouseCursor();
}

void DrawSlider(int id) {
    if (!Valid(id)) return;
    Slider& s = Sliders[id];
    const int32_t x = s.x, y = s.y, xe = s.x + s.length;
    HideMouseCursor();
    Draw3DFrame(xe + 25, y - 8, xe + 80, y + 8, 3, InterfaceColors.ColorInterface);
    DrawBox(x - 5, y - 7, xe + 3, y + 7, InterfaceColors.ColorInterface, -1);
    DrawBevelRect(x - 3, y - 7, xe + 3, y + 7, 0);
    Draw3DFrame(x + 1, y - 1, xe, y + 2, 0, InterfaceColors.ColorInterface);
    DrawBevelRect(x - 21, y - 7, x - 6, y + 7, 0);
    DrawBevelRect(xe + 6, y - 7, xe + 21, y + 7, 0);
    // Arrows of four lines of 1, 3, 5 and 7 pixels from the tip.
    for (int i = 0; i < 4; ++i) {
        DrawLine(xe + 11 - i, y - i, xe + 11 - i, y + i, InterfaceColors.dark);
        DrawLine(x - 11 + i, y - i, x - 11 + i, y + i, InterfaceColors.dark);
    }
    // The track has just been repainted, so an earlier saved background is stale and must not be
    // put back.
    s.savedX = -1;
    DrawSliderThumb(id, 2);
}

int PollSliders(int first, int last) {
    if (first < 0) first = 0;
    if (last >= SliderCount) last = SliderCount - 1;
    ShowMouseCursor();
    if (SliderDragged >= 0) first = last = SliderDragged;
    for (int id = first; id <= last; ++id) {
        Slider& s = Sliders[id];
        const int32_t x = s.x, y = s.y, xe = s.x + s.length;
        const float tc = SliderThumbX(id);
        int32_t mx = GetMouseX();
        const int32_t my = GetMouseY();
        const bool onThumb = tc - 6 < static_cast<float>(mx) && static_cast<float>(mx) < tc + 6 && y - 8 < my && my < y + 8;
        if (onThumb || SliderDragged == id) {
            // A new drag starts from the present position, so pressing the thumb without moving it
            // changes nothing.
            if (SliderDragged != id) DragLastX = mx;
            // Waits here while the left button alone is down and the mouse rests. The first
            // movement is applied and returned; SliderDragged then leads the next call back here
            // even if the mouse has left the thumb.
            while (GetMouseButtons() == 1) {
                mx = GetMouseX();
                if (mx == DragLastX) continue;
                DragLastX = mx;
                const float scale = Scale(s);
                // Inverse of SliderThumbX: mouse x 170 with zero at 150 and scale 5 gives 4.
                // SetSliderValue limits positions beyond the track.
                const float v = scale > 0 ? static_cast<float>(mx - (x + Zero(s))) / scale : s.min;
                SetSliderValue(id, v);
                SliderDragged = id;
                DropHeldEditKeys();
                return id;
            }
            SliderDragged = -1;
        }
        SliderDragged = -1;
        const bool band = y - 7 < my && my < y + 7;
        const uint32_t buttons = band ? GetMouseButtons() : 0;
        // The value test keeps the arrow idle at the end of the range, and SetSliderValue cuts a
        // step that would overshoot. Waiting for the release gives one step per click.
        if (band && buttons == 1 && x - 20 < mx && mx < x - 5 && s.value > s.min) {
            SetSliderValue(id, s.value - s.step);
            DropHeldEditKeys();
            WaitForNoMouseButton();
            return id;
        }
        if (band && buttons == 1 && xe + 5 < mx && mx < xe + 20 && s.value < s.max) {
            SetSliderValue(id, s.value + s.step);
            DropHeldEditKeys();
            WaitForNoMouseButton();
            return id;
        }
        if (band && buttons == 0 && x - 20 < mx && mx < xe + 20) {
            SetMouseCursorShape(1);
            ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, s.label, HelpKindSlider);
            break;
        }
    }
    return -1;
}
