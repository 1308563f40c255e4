// Edit fields and the line editor.
#include "modeller/ui/edit_field.h"

#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/input.h"

EditField EditFields[EditFieldCount];
int32_t EditFocusFirst = -1, EditFocusLast = -1, EditFocus = -1;

namespace {

constexpr uint8_t TextColour = 15;
constexpr uint8_t CaretColour = 1;

bool Valid(int id) { return id >= 0 && id < EditFieldCount; }

int32_t BoxRight(const EditField& f) { return f.x + GetTextWidth("M") * f.width + 2; }

bool InsideField(const EditField& f, int32_t mx, int32_t my) {
    return f.x < mx && mx < f.x + GetTextWidth("M") * f.width && f.y < my && my < f.y + GetFontHeight() + 2;
}

}  // namespace

void DefineEditField(int id, int32_t x, int32_t y, const char* label, const char* value, uint8_t width,
                     const char* help, uint16_t maxLength) {
    if (!Valid(id)) return;
    EditField& f = EditFields[id];
    f.x = x;
    f.y = y;
    f.maxLength = maxLength < EditPathMax ? maxLength : static_cast<uint16_t>(EditPathMax);
    CopyLatin1(f.label, sizeof f.label, label);
    CopyLatin1(f.value, static_cast<size_t>(f.maxLength) + 1, value);
    f.width = width;
    CopyText(f.help, sizeof f.help, help && *help ? help : f.label);
}

void DrawEditField(int id) {
    if (!Valid(id)) return;
    const EditField& f = EditFields[id];
    const int32_t x = f.x, y = f.y, h = GetFontHeight();
    const int32_t xr = x + GetTextWidth("M") * f.width + 3;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawText(x - GetTextWidth(f.label) % 256 - 5, y, f.label, TextColour);
    DrawBox(x, y, BoxRight(f), y + h + 1, InterfaceColors.ColorTextBackground, -1);
    DrawLine(x, y + h + 2, xr, y + h + 2, InterfaceColors.highlight);
    DrawLine(xr, y - 1, xr, y + h + 2, InterfaceColors.highlight);
    DrawLine(x, y - 1, xr - 1, y - 1, InterfaceColors.dark);
    DrawLine(x - 1, y - 1, x - 1, y + h + 1, InterfaceColors.dark);
    DrawLine(x - 1, y - 2, xr, y - 2, InterfaceColors.shadow);
    DrawLine(x - 2, y - 2, x - 2, y + h + 2, InterfaceColors.shadow);
    SetDrawArea(x, y, BoxRight(f), y + h + 2);
    DrawText(x + 2, y, f.value, TextColour);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    if (shown) ShowMouseCursor();
}

int EditLine(int id) {
    if (!Valid(id)) return 27;
    EditField& f = EditFields[id];
    // The value and one blank, so that the cursor can stand after the end.
    char work[EditPathMax + 2];
    CopyText(work, EditPathMax + 1, f.value);
    std::strcat(work, " ");
    int32_t first = 0, col = 1, caretX = 2;
    const int32_t w = GetTextWidth("M"), h = GetFontHeight();
    HideMouseCursor();
    DrawStatusCounters();
    bool redraw = true;
    for (;;) {
        int32_t len = static_cast<int32_t>(std::strlen(work));
        if (redraw) {
            FlushKeyboard();   // one key per redraw
            if (first < 0) first = 0;
            const int32_t ci = first + col - 1;
            SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
            DrawBox(f.x, f.y, BoxRight(f), f.y + h + 1, InterfaceColors.ColorTextBackground, -1);
            SetDrawArea(f.x, f.y, BoxRight(f), f.y + h + 2);
            int32_t offset = 2;
            for (int32_t i = first; i < len && i < first + 80; ++i) {
                if (i == ci) {
                    DrawLine(f.x + offset, f.y, f.x + offset, f.y + h + 1, CaretColour);
                    caretX = offset;
                }
                const char c[2] = {work[i], '\0'};
                DrawText(f.x + offset, f.y, c, TextColour);
                offset += GetTextWidth(c);
            }
            SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        }
        redraw = true;
        const int32_t ci = first + col - 1;
        auto right = [&] {
            if (ci < len - 1) {
                if (f.x + caretX >= f.x + w * f.width - 8)
                    ++first;
                else
                    ++col;
            }
        };
        auto left = [&] {
            if (col == 1)
                --first;
            else
                --col;
        };
        const int key = KeyRead();
        if (key == 0) {
            switch (KeyRead()) {
            case 77:
                right();
                break;
            case 75:
                left();
                break;
            case 71:
                col = 1;
                first = 0;
                break;
            case 79:
                col = len < f.width ? len : f.width;
                first = len > f.width ? len - f.width : 0;
                break;
            case 83:
                if (ci < len - 1) std::memmove(work + ci, work + ci + 1, static_cast<size_t>(len - ci));
                break;
            default:
                redraw = false;
                break;
            }
            continue;
        }
        switch (key) {
        case 8:
            if (ci >= 1) {
                std::memmove(work + ci - 1, work + ci, static_cast<size_t>(len - ci + 1));
                left();
            }
            break;
        case 13:
        case 9: {
            if (len > 0 && work[len - 1] == ' ') work[len - 1] = '\0';
            CopyText(f.value, sizeof f.value, work);
            DrawEditField(id);
            if (key == 9) {
                KeyPushBack(9);
                return 0;
            }
            return 13;
        }
        case 27:
            DrawEditField(id);
            return 27;
        default:
            if (key < 32) {
                redraw = false;
                break;
            }
            if (len - 1 >= f.maxLength) {   // the value is full
                PlayErrorBeep();
                redraw = false;
                break;
            }
            std::memmove(work + ci + 1, work + ci, static_cast<size_t>(len - ci + 1));
            work[ci] = static_cast<char>(key);
            ConvertToLatin1(work);
            ++len;
            right();
            break;
        }
    }
}

int PollEditFields(int first, int last) {
    if (first < 0) first = 0;
    if (last >= EditFieldCount) last = EditFieldCount - 1;
    if (first > last) return -1;
    // Shown first, so that the position read is the mouse's own.
    ShowMouseCursor();
    const int32_t mx = GetMouseX(), my = GetMouseY();
    if (first != EditFocusFirst || last != EditFocusLast) {
        EditFocusFirst = first;
        EditFocusLast = last;
        EditFocus = first - 1;
    }
    bool tab = false;
    if (KeyWaiting()) {
        const int key = KeyRead();
        if (key == 9) {
            tab = true;
            if (++EditFocus > last) EditFocus = first;
        } else {
            KeyPushBack(key);
        }
    }
    int chosen = -1;
    if (GetMouseButtons() == 1) {
        for (int id = first; id <= last && chosen < 0; ++id)
            if (InsideField(EditFields[id], mx, my)) chosen = EditFocus = id;
    }
    if (chosen < 0 && tab && EditFocus >= first && EditFocus <= last) chosen = EditFocus;
    if (chosen >= 0) return EditLine(chosen) == 13 ? chosen : -1;
    for (int id = first; id <= last; ++id)
        if (InsideField(EditFields[id], mx, my)) {
            SetMouseCursorShape(1);
            ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, EditFields[id].help, HelpKindEditField);
            break;
        }
    return -1;
}
