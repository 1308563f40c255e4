// The list box.
#include "modeller/ui/listbox.h"

#include <algorithm>

#include "modeller/core/dosutil.h"
#include "modeller/ui/caption_room.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "modeller/ui/window.h"
#include "platform/input.h"

// The records behind the ids. DefineListBox fills one, DrawListBox paints its frames and entries,
// and repeated PollListBox calls then move the highlight. lastDrawn is what ties them together:
// while it equals current, Redraw leaves the screen alone.
ListBox ListBoxes[ListBoxCount];

namespace {

// Pixel sizes worked out from a record and the current font. They are measured afresh for each
// draw or poll step and not stored.
struct Geometry {
    int32_t rowH, listTop, listHeight, visible, right, bottom;
    bool fits;
};

// The sizes of one step; the visible row count is stored back into rows.
Geometry Measure(ListBox& lb) {
    Geometry g{};
    const int32_t w = GetTextWidth("M"), h = GetFontHeight();
    g.rowH = h + 2;
    g.listTop = lb.y + 35;
    if (lb.rows < 1) lb.rows = 1;
    // With 10 rows asked for and 4 entries, visible and rows both become 4, while definedRows
    // keeps the 10. An empty list has visible 0 but keeps its rows, so the frame still has a
    // height.
    g.visible = std::min(lb.count, lb.rows);
    if (lb.count > 0) lb.rows = g.visible;   // an empty list keeps its frame
    g.listHeight = g.rowH * lb.rows;
    g.fits = lb.count <= g.visible;
    g.right = lb.x + 5 + w * lb.width;
    g.bottom = g.listTop + g.listHeight;
    return g;
}

// i is an index into the whole list, not a row; it must lie within the visible part, or the panel
// lands outside the frame.
void DrawEntry(const ListBox& lb, const Geometry& g, int32_t i, bool highlighted) {
    const uint8_t box = highlighted ? InterfaceColors.dark : InterfaceColors.ColorTextBackground;
    DrawTextPanel(lb.x + 12, g.listTop + (i - lb.top) * g.rowH, InterfaceColors.text, box, highlighted ? 0 : 1,
                  lb.entries[i], lb.width);
}

void Redraw(ListBox& lb, const Geometry& g) {
    // The key handling may leave top and cursorRow out of range and relies on these limits. With
    // 20 entries, 8 visible and top set to 20, top becomes 12, and row 8 then gives current 19.
    // The lower limit comes second so that an empty list ends at 0.
    if (lb.top > lb.count - g.visible) lb.top = lb.count - g.visible;
    if (lb.top < 0) lb.top = 0;
    if (lb.cursorRow > g.visible) lb.cursorRow = g.visible;
    if (lb.cursorRow < 1) lb.cursorRow = 1;
    // current follows from top and cursorRow, so code that moves the highlight has to set those
    // two.
    lb.current = g.visible > 0 ? lb.top + lb.cursorRow - 1 : 0;
    if (lb.current == lb.lastDrawn || g.visible == 0) return;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    // The bar grows from the top to the current entry's place in the list.
    int32_t t = lb.count > 1 ? static_cast<int32_t>(static_cast<int64_t>(g.listHeight) * lb.current / (lb.count - 1)) : 1;
    // At the first entry the quotient is 0; a t of 1 means no bar, just the empty box. At the last
    // entry t equals the list height and the box is left out instead.
    if (t < 1) t = 1;
    if (t > 1) Draw3DFrame(g.right + 13, g.listTop, g.right + 26, g.listTop + t - 1, 3, InterfaceColors.ColorInterface);
    if (t < g.listHeight)
        DrawBox(g.right + 13, g.listTop + t, g.right + 26, g.listTop + g.listHeight - 1, InterfaceColors.ColorInterface, -1);
    for (int32_t i = lb.top; i < lb.top + g.visible; ++i) DrawEntry(lb, g, i, i == lb.current);
    if (shown) ShowMouseCursor();
}


}  // namespace

void DefineListBox(uint8_t id, int32_t x, int32_t y, int32_t rows, int32_t count, const char* const* entries,
                   uint8_t width) {
    if (id >= ListBoxCount) return;
    ListBox& lb = ListBoxes[id];
    lb.x = x;
    lb.y = y;
    lb.rows = rows;
    lb.definedRows = rows;
    // Limited before the copy loop, since entries has a fixed capacity; a null array also makes
    // the list empty.
    lb.count = std::clamp<int32_t>(count, 0, ListBoxCapacity);
    if (!entries) lb.count = 0;
    for (int32_t i = 0; i < lb.count; ++i) CopyText(lb.entries[i], ListEntrySize, entries[i]);
    lb.width = width;
    lb.top = 0;
    lb.current = 0;
    lb.cursorRow = 1;
    // No entry has index -1, so the first Redraw of a list with entries always paints.
    lb.lastDrawn = -1;
    lb.owner = CurrentWindowSerial();
}

void ListBoxArea(uint8_t id, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    // An unknown id leaves an empty rectangle, with its right and bottom edges before its left and
    // top.
    x1 = y1 = 0;
    x2 = y2 = -1;
    if (id >= ListBoxCount) return;
    // A copy on purpose: Measure writes rows back, and asking for the area must not alter the
    // record.
    ListBox lb = ListBoxes[id];
    const Geometry g = Measure(lb);
    x1 = lb.x + 11;
    y1 = g.listTop - 1;
    x2 = g.right + 27;
    // Covers the rows asked for as well as those in use, so the area does not shrink when the list
    // gets shorter.
    y2 = std::max(g.bottom, g.listTop + g.rowH * lb.definedRows + 1);
}

void DrawListBox(uint8_t id) {
    if (id >= ListBoxCount) return;
    ListBox& lb = ListBoxes[id];
    const Geometry g = Measure(lb);
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    int32_t x1, y1, x2, y2;
    ListBoxArea(id, x1, y1, x2, y2);
    CutCaptionsBefore({ControlKind::List, id}, x1, y1, x2, y2);
    // A list defined again in place with fewer entries (the file selector
    // in another folder) leaves no rows of the longer one below its frame.
    if (lb.definedRows > lb.rows)
        DrawBox(lb.x + 11, g.bottom + 1, g.right + 27, g.listTop + g.rowH * lb.definedRows + 1, InterfaceColors.ColorInterface,
                -1);
    Draw3DFrame(lb.x + 12, g.listTop, g.right + 8, g.bottom, 0, InterfaceColors.ColorTextBackground);
    Draw3DFrame(g.right + 13, g.listTop, g.right + 27, g.bottom, 0, InterfaceColors.ColorInterface);
    lb.lastDrawn = -1;   // the frames covered the entries: draw them all
    Redraw(lb, g);
    if (shown) ShowMouseCursor();
}

int32_t ListBoxRowY(uint8_t id, int32_t row) {
    if (id >= ListBoxCount) return 0;
    // Row 1 starts 35 pixels below the reference corner. The row height comes from the current
    // font, so the font must be the one the list was drawn with.
    return ListBoxes[id].y + 35 + (row - 1) * (GetFontHeight() + 2);
}

// Loops as long as something moves the highlight, redrawing at the top of each pass, and returns
// as soon as no key is waiting or a result is reached.
ListBoxResult PollListBox(uint8_t id) {
    if (id >= ListBoxCount) return {0, 0};
    ListBox& lb = ListBoxes[id];
    int32_t barPosition = -1;   // bar position taken earlier in this call
    for (;;) {
        const Geometry g = Measure(lb);
        Redraw(lb, g);
        lb.lastDrawn = lb.current;
        // Shown first, so that the position read is the mouse's own.
        ShowMouseCursor();
        const int32_t mx = GetMouseX(), my = GetMouseY();
        const uint32_t buttons = GetMouseButtons();
        if (buttons == 1 && g.visible > 0) {
            if (g.right + 14 < mx && mx < g.right + 26 && g.listTop < my && my < g.listTop + g.listHeight) {
                // Maps the mouse height to an entry, in 64 bits so the product cannot overflow:
                // with 101 entries and a height of 200, 50 pixels down gives entry 25.
                const int32_t pos = static_cast<int32_t>(static_cast<int64_t>(lb.count - 1) * (my - g.listTop) / g.listHeight);
                // With the button held still the position repeats, and the call goes on to the key
                // test and returns instead of looping until release.
                if (pos != barPosition) {
                    barPosition = pos;
                    lb.cursorRow = 1;
                    lb.top = pos;
                    lb.current = pos;
                    continue;
                }
            } else if (lb.x + 12 < mx && mx < g.right + 6 && g.listTop < my && my < g.listTop + g.rowH * g.visible) {
                HideMouseCursor();
                // Takes the old highlight off at once; the new one appears in the next pass, after
                // the button is released.
                DrawEntry(lb, g, lb.current, false);
                const int32_t before = lb.current;
                int32_t r = 0;
                while (r < g.visible - 1 && !(g.listTop + r * g.rowH <= my && my <= g.listTop + (r + 1) * g.rowH)) ++r;
                lb.cursorRow = r + 1;
                lb.current = lb.top + r;
                WaitForNoMouseButton();
                lb.lastDrawn = -1;   // the next step draws the highlight again
                // A click on the entry already highlighted counts as Enter; a click on another one
                // only moves the highlight.
                if (lb.current == before) return {13, lb.current};
                continue;
            }
        }
        // The right button read above (a short click) or held, or Esc.
        if (buttons == 2) {
            // The right button and a detected abort are both turned into a waiting Esc, so that
            // the key switch below is the single place that reports it.
            WaitForNoMouseButton();
            KeyPushBack(27);
        } else if (CheckUserAbort()) {
            KeyPushBack(27);
        }
        if (!KeyWaiting()) return {0, lb.current};
        const int key = KeyRead();
        switch (key) {
        case 80:   // down
            // The highlight moves down first and the list scrolls only from the last row. A list
            // that fits wraps to its first entry; a longer one stops at its end through the limits
            // in Redraw.
            if (lb.cursorRow < g.visible)
                ++lb.cursorRow;
            else if (g.fits) {
                lb.top = 0;
                lb.cursorRow = 1;
            } else
                ++lb.top;
            break;
        case 72:   // up
            if (lb.cursorRow > 1)
                --lb.cursorRow;
            else if (g.fits) {
                lb.cursorRow = g.visible;
                // Deliberately past the end: Redraw brings top back to the last full page, which
                // is 0 for a list that fits.
                lb.top = lb.count;
            } else
                --lb.top;
            break;
        case 73:   // page up
            // Pages by the visible count and keeps the row. With 8 visible, current 12 moves top
            // up by 8, while current 5 goes straight to the first entry.
            if (lb.current - g.visible > 0)
                lb.top -= g.visible;
            else {
                lb.top = 0;
                lb.cursorRow = 1;
            }
            break;
        case 81:   // page down
            if (lb.current + g.visible < lb.count)
                lb.top += g.visible;
            else {
                lb.cursorRow = g.visible;
                lb.top = lb.count;
            }
            break;
        case 13:
            if (g.visible == 0) return {0, 0};
            return {13, lb.current};
        case 27:
            return {27, 0};
        default:
            // Other keys are dropped. The 0 that leads an extended key also ends the call here;
            // its scan code is then read by the next poll.
            return {0, lb.current};
        }
    }
}

// The list is asked first, and the buttons only when it decided nothing. Button result 2 is
// reported as 1, so callers see just Ok, Cancel or -1.
int PollListBoxChoice(uint8_t id, int32_t left, int32_t right, int32_t bottom) {
    const ListBoxResult r = PollListBox(id);
    if (r.action == 13) return 0;
    if (r.action == 27) return 1;
    const int8_t choice = PollChoiceButtons(left, right, bottom, 0, 1);
    return choice == 2 ? 1 : choice;
}
