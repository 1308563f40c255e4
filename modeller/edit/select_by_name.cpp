// The "SELECT BY NAME" dialog: a list of the offered objects with ticks,
// its scroll bar, a "Names" field that ticks the names matching a wildcard
// pattern, and the Ok, All and None buttons.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

struct NameEntry {
    std::string text;    // two-character prefix, then the name
    // Number in ObjectTable. Sorting moves the entries, so it is the link back to the object.
    int32_t object;
    bool ticked;
};

constexpr int VisibleLines = 12;
// The numbers must stay consecutive, because drawing and polling run over the range from Ok to
// None.
constexpr int ButtonOkId = 53, ButtonAllId = 54, ButtonNoneId = 55;

// In a list with entries, `current` is a valid index and lies within the twelve lines from `top`.
// MoveTo keeps both true, so changes of place go through it.
struct NameList {
    std::vector<NameEntry> entries;
    int top = 0;          // first line shown
    int current = 0;      // highlighted entry
    int32_t x = 0, y = 0, width = 0, lineHeight = 0;   // list area
    int32_t barX = 0;     // scroll bar's left edge
};

void DrawList(const NameList& list) {
    HideMouseCursor();
    const InterfaceColorTable& c = InterfaceColors;
    const int32_t height = list.lineHeight * VisibleLines;
    DrawBox(list.x, list.y, list.x + list.width, list.y + height, c.ColorTextBackground, 1);
    for (int row = 0; row < VisibleLines; ++row) {
        const int k = list.top + row;
        if (k >= static_cast<int>(list.entries.size())) break;
        const NameEntry& e = list.entries[static_cast<size_t>(k)];
        const int32_t ty = list.y + row * list.lineHeight;
        const bool highlighted = k == list.current;
        // Drawn in layers: highlight, then tick, then text. The tick sits under the two blanks
        // that begin each entry's text.
        if (highlighted) DrawBox(list.x + 1, ty, list.x + list.width - 1, ty + list.lineHeight - 1, c.helpText, 1);
        if (e.ticked) DrawBox(list.x + 3, ty + 3, list.x + 8, ty + 8, highlighted ? c.dark : c.text, 1);
        DrawText(list.x + 2, ty, e.text.c_str(), highlighted ? c.dark : c.text);
    }
    // The scroll bar: a thumb at the highlighted entry's place.
    DrawBox(list.barX, list.y, list.barX + 10, list.y + height, c.ColorInterface, 1);
    DrawBox(list.barX, list.y, list.barX + 10, list.y + height, c.shadow, 0);
    const int n = static_cast<int>(list.entries.size());
    // The thumb is 8 high, so it travels height - 8. With height 120, 25 entries and current 12,
    // it lies 112 * 12 / 24 = 56 below the top. A single entry would divide by zero and is placed
    // at the top.
    const int32_t thumb = n > 1 ? list.y + (height - 8) * list.current / (n - 1) : list.y;
    DrawBox(list.barX + 1, thumb, list.barX + 9, thumb + 8, c.helpText, 1);
    ShowMouseCursor();
}

// Scrolls no further than needed: with top 0, moving to entry 12 sets top to 1. Moves past either
// end stop at the first or last entry.
void MoveTo(NameList& list, int k) {
    const int n = static_cast<int>(list.entries.size());
    if (n == 0) return;
    list.current = std::clamp(k, 0, n - 1);
    if (list.current < list.top) list.top = list.current;
    if (list.current >= list.top + VisibleLines) list.top = list.current - VisibleLines + 1;
}

void TickAll(NameList& list, bool on) {
    for (NameEntry& e : list.entries) e.ticked = on;
}

void TickMatching(NameList& list, const char* pattern) {
    // An empty pattern ticks nothing. Matching only adds ticks, so several patterns can be entered
    // in turn, and it tests the object's own name without the prefix.
    if (!pattern[0]) return;
    for (NameEntry& e : list.entries)
        if (MatchWildcard(ObjectTable[e.object]->name, pattern)) e.ticked = true;
}

// 1 confirm, 0 cancel, -1 go on.
int HandleKey(NameList& list) {
    if (!KeyWaiting()) return -1;
    const int key = KeyRead();
    if (key == 13) return 1;
    if (key == 27) return 0;
    if (key == ' ') {
        if (!list.entries.empty()) list.entries[static_cast<size_t>(list.current)].ticked ^= true;
    } else if (key == 0 && KeyWaiting()) {
        // Extended keys arrive as 0 followed by a scan code: 80 down, 72 up, 81 page down, 73 page
        // up.
        switch (KeyRead()) {
        case 80: MoveTo(list, list.current + 1); break;
        case 72: MoveTo(list, list.current - 1); break;
        case 81: MoveTo(list, list.current + VisibleLines); break;
        case 73: MoveTo(list, list.current - VisibleLines); break;
        default: return -1;
        }
    } else {
        return -1;
    }
    DrawList(list);
    return -1;
}

// A click in the list or its bar; 0 cancel (right button), -1 go on.
int HandleClick(NameList& list) {
    // The buttons are only peeked at first; a left click outside the list and bar returns without
    // calling GetMouseButtons.
    const uint32_t buttons = MousePeekButtons() & 3;
    if (buttons == 0) return -1;
    const int32_t mx = GetMouseX(), my = GetMouseY();
    const int32_t height = list.lineHeight * VisibleLines;
    // The right button cancels wherever the pointer is. Waiting for its release keeps one press
    // from being seen again afterwards.
    if (buttons & 2) {
        while (GetMouseButtons() != 0) ClockDelay(5);
        return 0;
    }
    const int n = static_cast<int>(list.entries.size());
    if (my >= list.y && my < list.y + height) {
        if (mx >= list.x && mx <= list.x + list.width) {
            GetMouseButtons();
            const int k = list.top + (my - list.y) / list.lineHeight;
            if (k < n) {
                MoveTo(list, k);
                list.entries[static_cast<size_t>(k)].ticked ^= true;
                DrawList(list);
            }
            while (GetMouseButtons() != 0) ClockDelay(5);
        } else if (mx >= list.barX && mx <= list.barX + 10) {
            GetMouseButtons();
            // The reverse of the thumb formula: with height 120 and 25 entries, a click 60 down
            // gives 60 * 24 / 119 = 12.
            MoveTo(list, n > 1 ? (my - list.y) * (n - 1) / std::max(1, height - 1) : 0);
            DrawList(list);
            while (GetMouseButtons() != 0) ClockDelay(5);
        }
    }
    return -1;
}

}  // namespace

int SelectByName(int32_t x, int32_t y) {
    NameList list;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        // Only visible, unselected objects are offered; frozen ones are included.
        if (!o.hidden && !o.selected) list.entries.push_back(NameEntry{std::string("  ") + o.name, i, false});
    }
    // csgLink carries the result to the caller. It is cleared for every object, even those not
    // offered and before the early return, so no old mark survives a cancel.
    for (int32_t i = 1; i <= ObjectCount; ++i) ObjectTable[i]->csgLink = 0;
    if (list.entries.empty()) return 0;
    // The prefix is the same everywhere, so this sorts by name, in byte order with capitals before
    // small letters. Equal names stay in object order.
    std::stable_sort(list.entries.begin(), list.entries.end(), [](const NameEntry& a, const NameEntry& b) {
        return std::strcmp(a.text.c_str(), b.text.c_str()) < 0;
    });

    int result = -1;
    // An automatic confirmation ticks nothing, so it returns 1 with no object marked.
    if (DialogAutoAnswer() >= 0) {
        result = DialogAutoAnswer() == 0 ? 1 : 0;
    } else {
        // At least 10 high, which leaves room for the tick box.
        list.lineHeight = std::max<int32_t>(GetFontHeight() + 2, 10);
        list.x = x + 12, list.y = y + 30, list.width = 150;
        list.barX = list.x + list.width + 3;
        const int32_t x2 = x + 290, y2 = list.y + list.lineHeight * VisibleLines + 50;
        OpenCloseWindow(x, y, x2, y2, "SELECT BY NAME", 1);
        PrintStatusLine("Select with mouse or enter names (wildcards ? and * valid)");
        DefineEditField(0, list.x + 45, y2 - 35, "Names", "", 13, "Manual selection");
        DrawEditField(0);
        DefineButton(ButtonOkId, x2 - 90, list.y, 70, 20, "Ok", 1, 0, "Select");
        DefineButton(ButtonAllId, x2 - 90, list.y + 30, 70, 20, "All", 1, 0, "Select all");
        DefineButton(ButtonNoneId, x2 - 90, list.y + 60, 70, 20, "None", 1, 0, "Select none");
        for (int id = ButtonOkId; id <= ButtonNoneId; ++id) DrawButton(id);
        DrawList(list);
        while (result < 0) {
            // TAB or a click opens the "Names" field; Enter there ticks the matches.
            if (PollEditFields(0, 0) == 0) {
                TickMatching(list, EditFields[0].value);
                DrawList(list);
            }
            result = HandleKey(list);
            // Leaves before the buttons and the mouse are polled, so they cannot override a
            // decision made by key.
            if (result >= 0) break;
            const int button = PollButtons(ButtonOkId, ButtonNoneId);
            if (button == ButtonOkId) result = 1;
            if (button == ButtonAllId || button == ButtonNoneId) {
                TickAll(list, button == ButtonAllId);
                DrawList(list);
            }
            // Skipped once Ok has been pressed, since HandleClick would overwrite the result with
            // -1.
            if (result < 0) result = HandleClick(list);
            ClockDelay(1);
        }
        OpenCloseWindow(x, y, x2, y2, "", 0);
    }
    // Ticks reach the objects only on confirmation; after a cancel all marks stay 0.
    if (result != 1) return 0;
    for (const NameEntry& e : list.entries)
        if (e.ticked) ObjectTable[e.object]->csgLink = 1;
    return 1;
}
