// Edit fields and the line editor.
#include "modeller/ui/edit_field.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/ui/caption_room.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/input.h"

EditField EditFields[EditFieldCount];
int32_t EditFocusFirst = -1, EditFocusLast = -1, EditFocus = -1;
char EditHeldKeys[EditValueMax + 1];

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
    f.hasNumber = 0;
    f.numberText[0] = '\0';
    f.number = 0;
    f.owner = CurrentWindowSerial();
    f.captionDrawn = 0;
}

void DropHeldEditKeys() { EditHeldKeys[0] = '\0'; }

bool HoldEditKey(int key) {
    const size_t held = std::strlen(EditHeldKeys);
    if (key <= 32 || key == 127 || key > 255 || held >= EditValueMax) return false;
    EditHeldKeys[held] = static_cast<char>(key);
    EditHeldKeys[held + 1] = '\0';
    return true;
}

void SetEditFieldNumber(int id, double value) {
    if (!Valid(id)) return;
    EditField& f = EditFields[id];
    f.hasNumber = 1;
    CopyText(f.numberText, sizeof f.numberText, f.value);
    f.number = value;
}

bool ParseWholeNumber(const char* text, double& value) {
    if (!text) return false;
    // Decimal only: [blanks] [sign] digits [. digits] [e [sign] digits] [blanks].
    const char* p = text;
    while (*p == ' ') ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (*p >= '0' && *p <= '9') ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (*p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-') ++e;
        if (*e < '0' || *e > '9') return false;
        while (*e >= '0' && *e <= '9') ++e;
        p = e;
    }
    const char* end = p;
    while (*p == ' ') ++p;
    if (*p != '\0') return false;
    char number[64];
    const size_t n = static_cast<size_t>(end - start);
    if (n >= sizeof number) return false;
    std::memcpy(number, start, n);
    number[n] = '\0';
    const double v = std::strtod(number, nullptr);
    if (!(std::fabs(v) <= FLT_MAX)) return false;   // "1e39" would be stored as inf
    value = v;
    return true;
}

bool ReadEditFieldNumber(int id, double& value) {
    if (!Valid(id)) return false;
    const EditField& f = EditFields[id];
    if (f.hasNumber && std::strcmp(f.value, f.numberText) == 0 && std::isfinite(f.number)) {
        value = f.number;
        return true;
    }
    return ParseWholeNumber(f.value, value);
}

void DrawEditField(int id) {
    if (!Valid(id)) return;
    EditField& f = EditFields[id];
    const int32_t x = f.x, y = f.y, h = GetFontHeight();
    const int32_t xr = x + GetTextWidth("M") * f.width + 3;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    CutCaptionsBefore({ControlKind::Field, id}, x - 2, y - 2, xr, y + h + 2);
    const Columns room = LeftCaptionRoom({ControlKind::Field, id}, x - 6, y, y + h - 1);
    const Columns drawn = DrawCaption(x - GetTextWidth(f.label) % 256 - 5, y, f.label, CaptionColour, room, y, y + h - 1);
    f.captionDrawn = 1;
    f.captionLeft = drawn.left;
    f.captionRight = drawn.right;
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

namespace {

int32_t CharWidth(char c) {
    const char text[2] = {c, '\0'};
    return GetTextWidth(text);
}

// Pixels from the first visible character to the text cursor.
int32_t CaretOffset(const char* work, int32_t first, int32_t ci) {
    int32_t offset = 0;
    for (int32_t i = first; i < ci; ++i) offset += CharWidth(work[i]);
    return offset;
}

// The first visible character for the cursor at ci: the cursor stays inside
// the box however wide the letters before it are.
int32_t FirstVisible(const EditField& f, const char* work, int32_t first, int32_t ci) {
    const int32_t room = GetTextWidth("M") * f.width - 1;   // right of x + 2, inside the box
    if (first > ci) first = ci;
    if (first < 0) first = 0;
    while (first < ci && 2 + CaretOffset(work, first, ci) > room) ++first;
    return first;
}

// The text index nearest to screen column mx.
int32_t IndexAt(const EditField& f, const char* work, int32_t len, int32_t first, int32_t mx) {
    int32_t x = f.x + 2;
    for (int32_t i = first; i < len - 1; ++i) {
        const int32_t w = CharWidth(work[i]);
        if (mx < x + w / 2) return i;
        x += w;
    }
    return len - 1;
}

}  // namespace

int EditLine(int id) {
    if (!Valid(id)) return 27;
    EditField& f = EditFields[id];
    // The value and one blank, so that the cursor can stand after the end.
    char work[EditPathMax + 2];
    CopyText(work, EditPathMax + 1, f.value);
    std::strcat(work, " ");
    int32_t first = 0, ci = 0;   // first visible character, cursor index
    const int32_t h = GetFontHeight();
    HideMouseCursor();
    DrawStatusCounters();
    auto store = [&] {
        const size_t len = std::strlen(work);
        if (len > 0 && work[len - 1] == ' ') work[len - 1] = '\0';
        CopyText(f.value, sizeof f.value, work);
        DrawEditField(id);
    };
    bool redraw = true;
    // The press that started the editing (a click on the field) counts only
    // once it is over.
    bool armed = false;
    for (;;) {
        int32_t len = static_cast<int32_t>(std::strlen(work));
        if (ci > len - 1) ci = len - 1;
        if (ci < 0) ci = 0;
        if (redraw) {
            first = FirstVisible(f, work, first, ci);
            HideMouseCursor();
            SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
            DrawBox(f.x, f.y, BoxRight(f), f.y + h + 1, InterfaceColors.ColorTextBackground, -1);
            SetDrawArea(f.x, f.y, BoxRight(f), f.y + h + 2);
            int32_t offset = 2;
            for (int32_t i = first; i < len && i < first + 80; ++i) {
                if (i == ci) DrawLine(f.x + offset, f.y, f.x + offset, f.y + h + 1, CaretColour);
                const char c[2] = {work[i], '\0'};
                DrawText(f.x + offset, f.y, c, TextColour);
                offset += GetTextWidth(c);
            }
            SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
        }
        redraw = true;
        // A key (those held for the field first), or a press of a mouse
        // button: the cursor shows meanwhile, so that the user sees where a
        // click goes.
        ShowMouseCursor();
        int key = -1;
        if (EditHeldKeys[0]) {
            key = static_cast<unsigned char>(EditHeldKeys[0]);
            std::memmove(EditHeldKeys, EditHeldKeys + 1, std::strlen(EditHeldKeys));
        }
        while (key < 0) {
            if (KeyWaiting()) {
                key = KeyRead();
                break;
            }
            const int32_t mx = GetMouseX(), my = GetMouseY();
            const uint32_t buttons = GetMouseButtons();
            if (buttons == 0) armed = true;
            if (buttons == 0 || !armed) continue;
            if (buttons == 1 && InsideField(f, mx, my)) {
                ci = IndexAt(f, work, len, first, mx);
                WaitForNoMouseButton();
                break;
            }
            // Elsewhere: the editing ends as TAB ends it, and the press
            // stays down for the control it was made on.
            HideMouseCursor();
            store();
            return EditEndedByClick;
        }
        HideMouseCursor();
        if (key < 0) continue;   // the cursor moved by a click
        if (key == 0) {
            switch (KeyRead()) {
            case 77:
                if (ci < len - 1) ++ci;
                break;
            case 75:
                if (ci > 0) --ci;
                break;
            case 71:
                ci = 0;
                first = 0;
                break;
            case 79:
                ci = len - 1;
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
                --ci;
                if (first > 0 && first >= ci) --first;
            }
            break;
        case 13:
        case 9:
            store();
            if (key == 9) {
                KeyPushBack(9);
                return 0;
            }
            return 13;
        case 27:
            DrawEditField(id);
            return 27;
        default:
            if (key < 32) {
                redraw = false;
                break;
            }
            if (len - 1 >= f.maxLength) {
                // The value is full: one beep for the keys that came together,
                // so that a burst or a held key leaves no queue of beeps behind
                // which Esc or Enter waits.
                if (!KeyWaiting()) PlayErrorBeep();
                redraw = false;
                break;
            }
            std::memmove(work + ci + 1, work + ci, static_cast<size_t>(len - ci + 1));
            work[ci] = static_cast<char>(key);
            ConvertToLatin1(work);
            ++ci;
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
    if (first != EditFocusFirst || last != EditFocusLast) {
        EditFocusFirst = first;
        EditFocusLast = last;
        EditFocus = first - 1;
    }
    // Characters typed before a field was chosen are held for it (a blank
    // stays for the dialog: it ticks a list's entry); TAB moves the focus.
    bool tab = false;
    while (KeyWaiting()) {
        const int key = KeyRead();
        if (key == 9) {
            tab = true;
            if (++EditFocus > last) EditFocus = first;
            break;
        }
        if (!HoldEditKey(key)) {
            KeyPushBack(key);
            break;
        }
    }
    int chosen = -1;
    int32_t mx = GetMouseX(), my = GetMouseY();
    if (GetMouseButtons() == 1) {
        for (int id = first; id <= last && chosen < 0; ++id)
            if (InsideField(EditFields[id], mx, my)) chosen = EditFocus = id;
    }
    if (chosen < 0 && tab && EditFocus >= first && EditFocus <= last) chosen = EditFocus;
    while (chosen >= 0) {
        const int result = EditLine(chosen);
        if (result == 13) return chosen;
        if (result != EditEndedByClick) return -1;
        // The click that ended it may start another field of the range.
        ShowMouseCursor();
        mx = GetMouseX(), my = GetMouseY();
        chosen = -1;
        if (GetMouseButtons() == 1)
            for (int id = first; id <= last && chosen < 0; ++id)
                if (InsideField(EditFields[id], mx, my)) chosen = EditFocus = id;
    }
    for (int id = first; id <= last; ++id)
        if (InsideField(EditFields[id], mx, my)) {
            SetMouseCursorShape(1);
            ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, EditFields[id].help, HelpKindEditField);
            break;
        }
    return -1;
}
