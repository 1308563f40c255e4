// Plain stand-ins for the window toolkit (see toolkit_standins.h): frames,
// windows without shadows, buttons, marks, check boxes and a small line
// editor, enough to draw the main screen and drive its dialogs by mouse and
// keys. They go when the toolkit lands.
#include "modeller/ui/toolkit_standins.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "platform/clock.h"
#include "platform/input.h"

Button Buttons[ButtonCount];
OptionButton OptionButtons[OptionButtonCount];
ToggleBox ToggleBoxes[ToggleBoxCount];
EditField EditFields[EditFieldCount];

namespace {

const InterfaceColorTable& C() { return InterfaceColors; }

// Bounded copy that ends in a zero byte: text is cut to size - 1 characters, a null source gives
// an empty string, and size 0 writes nothing.
void Copy(char* destination, size_t size, const char* text) {
    if (size == 0) return;
    size_t length = text ? std::strlen(text) : 0;
    if (length >= size) length = size - 1;
    if (length) std::memcpy(destination, text, length);
    destination[length] = '\0';
}

// Lowers only A to Z, after the conversion, so accented letters keep their case. The work is done
// in a local buffer, which leaves the caller's label unchanged.
void LowerLabel(char* destination, size_t size, const char* label) {
    char buffer[128];
    Copy(buffer, sizeof buffer, label);
    ConvertToLatin1(buffer);
    for (char* c = buffer; *c; ++c)
        if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
    Copy(destination, size, buffer);
}

void WholeScreen() { SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY); }

void WaitForRelease() {
    while (GetMouseButtons() != 0) ClockDelay(5);
}

// The borders themselves do not count: x 10 with width 50 accepts mouse positions 11 to 59.
bool Inside(int32_t mx, int32_t my, int32_t x, int32_t y, int32_t w, int32_t h) {
    return x < mx && mx < x + w && y < my && my < y + h;
}

struct OpenWindow {
    int32_t x1, y1, x2, y2;
};
// Open windows, innermost last. The window at index n keeps the screen under it in save slot 4 +
// n, so windows must close in the reverse order of opening.
OpenWindow windowStack[64];
int windowDepth = 0;

// The help text and kind drawn last, which let ShowHelpText skip repeated drawing while the mouse
// rests on one control.
char shownHelp[128];
int shownHelpKind = -1;

}  // namespace

// Styles 1 and 3 look raised, the others sunken. Styles 1 to 3 stay within the given corners,
// while style 0 puts its dark edges one pixel above and to the left of them, so the caller must
// leave room there. The clip is the whole screen afterwards, which drops a narrower one set by the
// caller.
void Draw3DFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style, uint8_t fill) {
    WholeScreen();
    uint8_t light = C().highlight, darkEdge = C().shadow;
    if (style == 1 || style == 3) {
        DrawBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill, -1);
        DrawLine(x1, y1, x2, y1, light);
        DrawLine(x1, y1, x1, y2, light);
        DrawLine(x1, y2, x2, y2, darkEdge);
        DrawLine(x2, y1, x2, y2, darkEdge);
    } else if (style == 2) {
        DrawBox(x1, y1, x2 - 1, y2 - 1, fill, -1);
        DrawLine(x1, y1, x2, y1, darkEdge);
        DrawLine(x1, y1, x1, y2, darkEdge);
        DrawLine(x1 + 1, y2, x2, y2, light);
        DrawLine(x2, y1 + 1, x2, y2, light);
    } else {
        DrawBox(x1, y1, x2 - 1, y2 - 1, fill, -1);
        DrawLine(x1, y2, x2, y2, light);
        DrawLine(x2, y1 - 1, x2, y2, light);
        DrawLine(x1, y1 - 1, x2, y1 - 1, darkEdge);
        DrawLine(x1 - 1, y1 - 1, x1 - 1, y2, darkEdge);
    }
}

// The corners are put in order first, otherwise the light edge would land on the wrong side. The
// bottom and right lines come last and so own the corners they share with the other two.
void DrawBevelRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t sunken) {
    if (x1 > x2) SwapInts(&x1, &x2);
    if (y1 > y2) SwapInts(&y1, &y2);
    uint8_t topLeft = sunken ? C().shadow : C().highlight;
    uint8_t bottomRight = sunken ? C().highlight : C().shadow;
    DrawLine(x1, y1, x2, y1, topLeft);
    DrawLine(x1, y1, x1, y2, topLeft);
    DrawLine(x1, y2, x2, y2, bottomRight);
    DrawLine(x2, y1, x2, y2, bottomRight);
}

// Two boxes offset by one pixel make the double edge; groove swaps their colours, which turns a
// ridge into a groove.
void DrawBevelBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t, uint8_t groove) {
    uint8_t p = groove ? C().shadow : C().highlight;
    uint8_t q = groove ? C().highlight : C().shadow;
    DrawBox(x1, y1, x2 - 1, y2 - 1, p, 0);
    DrawBox(x1 + 1, y1 + 1, x2, y2, q, 0);
    DrawPixel(x2 - 1, y1 + 1, q);
    DrawPixel(x1 + 1, y2 - 1, q);
}

// The box is width times the width of "M", so 10 characters of 8 pixels make it 80 pixels wide,
// however long the text is. Conversion follows formatting so that inserted arguments are converted
// too; the text is cut at 127 characters.
void DrawTextPanelF(int32_t x, int32_t y, uint8_t textColour, uint8_t boxColour, uint8_t pattern, int32_t width,
                    const char* format, ...) {
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ConvertToLatin1(text);
    int32_t w = GetTextWidth("M");
    DrawBox(x, y - 1, x + width * w, y + GetFontHeight() - 2, boxColour, pattern ? -1 : 1);
    DrawText(x, y - 1, text, textColour);
}

// Action 1 opens and 0 closes; other values do nothing. Closing takes its rectangle from the top
// of the stack and ignores the coordinates and title passed in. The cursor is hidden while the
// screen is saved or restored, and comes back only if it was visible before.
void OpenCloseWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* title, uint8_t action) {
    uint8_t wasShown = MouseCursorState == 1;
    if (action == 1) {
        if (windowDepth >= 64) return;
        HideMouseCursor();
        WholeScreen();
        // Saved before anything is drawn, with five more pixels to the right and below for the
        // dark strips painted outside the frame.
        SaveRestoreScreenArea(x1, y1, x2 + 5, y2 + 5, 2, 4 + windowDepth);
        windowStack[windowDepth++] = {x1, y1, x2, y2};
        Draw3DFrame(x1, y1, x2, y2, 1, C().ColorInterface);
        // A 16-colour table has no entry 222, so the title bar falls back to the dark colour
        // there.
        Draw3DFrame(x1 + 5, y1 + 4, x2 - 5, y1 + 18, 0, InterfaceColourCount == 16 ? C().dark : 222);
        DrawBox(x2 + 1, y1 + 7, x2 + 5, y2, C().dark, 1);
        DrawBox(x1 + 6, y2 + 1, x2 + 5, y2 + 5, C().dark, 1);
        char upper[128];
        Copy(upper, sizeof upper, title);
        for (char* c = upper; *c; ++c)
            if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
        ConvertToLatin1(upper);
        DrawText(x1 + 9, y1 + 4, upper, C().text);
        // windowDepth has already grown, hence the - 1: the first window logs 4, the slot it was
        // saved in.
        LogMessage(0, "Open window [%d]:%s", 4 + windowDepth - 1, upper);
    } else if (action == 0) {
        if (windowDepth == 0) return;
        HideMouseCursor();
        // The click that closes the window must end here, or the controls uncovered below could
        // take it as theirs.
        WaitForRelease();
        // Lowered first so that the index and the slot match those used at opening: with two
        // windows open, depth becomes 1 and slot 5 is restored.
        --windowDepth;
        OpenWindow w = windowStack[windowDepth];
        SaveRestoreScreenArea(w.x1, w.y1, 0, 0, 1, 4 + windowDepth);
        SaveRestoreScreenArea(0, 0, 0, 0, 0, 4 + windowDepth);
        LogMessage(0, "Close window [%d]", 4 + windowDepth);
    } else {
        return;
    }
    if (wasShown) ShowMouseCursor();
}

void ShowHelpText(int32_t y, uint8_t colour, const char* text, uint8_t kind) {
    char converted[128];
    Copy(converted, sizeof converted, text);
    ConvertToLatin1(converted);
    // Polling asks for the same help again and again, so text already on show is not redrawn. The
    // check for a non-empty shownHelp is needed because a comparison over zero characters would
    // match any text.
    if (kind == shownHelpKind && std::strncmp(converted, shownHelp, std::strlen(shownHelp)) == 0 && shownHelp[0]) return;
    Copy(shownHelp, sizeof shownHelp, converted);
    shownHelpKind = kind;
    // With ScreenMaxX 639 and HelpAreaWidth 240 the text starts at 402 and, being 227 pixels wide,
    // ends at 629. The clip set below cuts longer text there.
    int32_t x = ScreenMaxX - HelpAreaWidth + 3;
    int32_t width = (HelpAreaWidth - 13) % 256;
    WholeScreen();
    DrawBox(x, y - 3, x + width, y + 9, C().ColorTextBackground, -1);
    SetDrawArea(x, y - 3, x + width, y + 9);
    // A leading '#' is not shown.
    DrawText(x, y - 4, converted[0] == '#' ? converted + 1 : converted, colour);
    WholeScreen();
}

// ---- Push buttons --------------------------------------------------------------

void DefineButton(int id, int32_t x, int32_t y, int32_t w, int32_t h, const char* label, uint8_t alignment,
                  uint8_t noWait, const char* help) {
    if (id < 0 || id >= ButtonCount) return;
    Button& b = Buttons[id];
    b.x = x;
    b.y = y;
    b.w = w;
    b.h = h;
    LowerLabel(b.label, sizeof b.label, label);
    b.alignment = alignment;
    b.noWait = noWait;
    // Null or empty help falls back to the label, which must therefore be stored first.
    Copy(b.help, sizeof b.help, help && *help ? help : b.label);
}

namespace {
void DrawButtonFrame(const Button& b, bool pressed) {
    WholeScreen();
    DrawBox(b.x, b.y, b.x + b.w, b.y + b.h - 2, C().ColorInterface, -1);
    DrawBevelRect(b.x, b.y, b.x + b.w, b.y + b.h - 1, pressed);
    DrawBevelRect(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 2, pressed);
}
}  // namespace

// Leaves the mouse cursor hidden; the caller shows it again. A label that is empty or starts with
// '#' gets the frame alone, so its face has to be drawn separately.
void DrawButton(int id) {
    if (id < 0 || id >= ButtonCount) return;
    const Button& b = Buttons[id];
    HideMouseCursor();
    DrawButtonFrame(b, false);
    if (b.label[0] == '#' || b.label[0] == 0) return;
    int32_t tw = GetTextWidth(b.label);
    // Alignment 0 is left, 1 centred, anything else right. Centred at x 100 with width 50 and a
    // 16-pixel label, cx is 100 + 25 - 8 = 117.
    int32_t cx = b.alignment == 0 ? b.x + 4 : b.alignment == 1 ? b.x + b.w / 2 - tw / 2 : b.x + b.w - tw - 5;
    DrawText(cx + 1, b.y + b.h / 2 - 7, b.label, C().messageText);
}

// The first button in the range that contains the mouse wins. A press counts as soon as it is
// seen: the button is drawn pressed, and moving off before the release does not cancel it. Resting
// the mouse on a button shows its help and returns -1.
int PollButtons(int first, int last) {
    int32_t mx = GetMouseX(), my = GetMouseY();
    ShowMouseCursor();
    int found = -1;
    for (int id = first; id <= last && id < ButtonCount; ++id) {
        const Button& b = Buttons[id];
        // Table entries that were never defined have width 0 and are passed over.
        if (b.w > 0 && Inside(mx, my, b.x, b.y, b.w, b.h)) {
            found = id;
            break;
        }
    }
    if (GetMouseButtons() == 1) {
        if (found < 0) return -1;
        const Button& b = Buttons[found];
        HideMouseCursor();
        DrawButtonFrame(b, true);
        // With noWait the id is returned while the mouse button is still down, so a caller that
        // keeps polling gets it repeatedly.
        if (!b.noWait) WaitForRelease();
        DrawButton(found);
        ShowMouseCursor();
        LogMessage(0, "Button [%02d]: %s", found, b.label);
        return found;
    }
    if (found >= 0) {
        SetMouseCursorShape(1);
        ShowHelpText(MessageRowY + 7, C().helpText, Buttons[found].help, 0);
    }
    return -1;
}

// The first call defines and draws the buttons and returns -1; later calls poll them. Results are
// 0 Ok, 1 Cancel and 2 Abort, and set is the highest one offered as a button. A user abort gives 2
// even when there is no Abort button. Ids 50 to 52 are taken over, so a dialog must not use them
// for buttons of its own.
int8_t PollChoiceButtons(int32_t, int32_t right, int32_t bottom, uint8_t firstCall, uint8_t set) {
    if (set > 2) set = 2;
    if (firstCall) {
        int32_t y = bottom - 29;
        // Places Ok so that the last button ends 10 pixels from the right edge: with right 400 and
        // set 2 the buttons start at 210, 275 and 340.
        int32_t okX = right - 60 - 65 * set;
        DefineButton(50, okX, y, 50, 20, "Ok", 1, 0, "Do command...");
        DrawButton(50);
        if (set >= 1) {
            DefineButton(51, right - 60 - 65 * (set - 1), y, 50, 20, "Cancel", 1, 0, "Don't make command...");
            DrawButton(51);
        }
        if (set == 2) {
            DefineButton(52, right - 60, y, 50, 20, "Abort", 1, 0, "Another day...");
            DrawButton(52);
        }
        return -1;
    }
    ShowMouseCursor();
    int r = PollButtons(50, 50 + set);
    if (r >= 50) return static_cast<int8_t>(r - 50);
    if (CheckUserAbort()) return 2;
    if (KeyWaiting()) {
        int key = KeyRead();
        if (key == 13) return 0;
        // Keys other than Enter go back, so that the edit fields of the same dialog can still read
        // them.
        KeyPushBack(key);
    }
    return -1;
}

// ---- Option buttons and check boxes ------------------------------------------------

void DefineOptionButton(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help) {
    if (id < 0 || id >= OptionButtonCount) return;
    OptionButton& o = OptionButtons[id];
    o.x = x;
    o.y = y;
    LowerLabel(o.label, sizeof o.label, label);
    o.state = state;
    Copy(o.help, sizeof o.help, help && *help ? help : o.label);
}

// State 3 hides the button altogether. The centre is painted in the other states too, which wipes
// the mark of a button that has been switched off.
void DrawOptionButton(int id) {
    if (id < 0 || id >= OptionButtonCount) return;
    const OptionButton& o = OptionButtons[id];
    if (o.state == 3) return;
    HideMouseCursor();
    DrawCircle(o.x + 6, o.y + 6, 6, C().shadow);
    uint8_t mark = o.state == 1 ? C().optionMark : C().ColorInterface;
    DrawBox(o.x + 4, o.y + 4, o.x + 8, o.y + 8, o.state == 0 ? C().ColorInterface : mark, 1);
    if (o.label[0]) DrawText(o.x + 16, o.y, o.label, 15);
}

void DefineToggleBox(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help) {
    if (id < 0 || id >= ToggleBoxCount) return;
    ToggleBox& t = ToggleBoxes[id];
    t.x = x;
    t.y = y;
    LowerLabel(t.label, sizeof t.label, label);
    t.state = state;
    Copy(t.help, sizeof t.help, help && *help ? help : t.label);
}

namespace {
// The ground is filled before the cross, so a box changing to state 0 loses its old cross without
// a separate erase.
void DrawToggleMark(const ToggleBox& t) {
    const int s = 12;
    DrawBox(t.x, t.y, t.x + s, t.y + s, C().ColorInterface, -1);
    DrawLine(t.x, t.y, t.x + s, t.y, C().shadow);
    DrawLine(t.x, t.y, t.x, t.y + s, C().shadow);
    DrawLine(t.x + s, t.y + 1, t.x + s, t.y + s, C().highlight);
    DrawLine(t.x + 1, t.y + s, t.x + s, t.y + s, C().highlight);
    if (t.state == 1 || t.state == 2) {
        uint8_t mark = t.state == 1 ? C().gauge : C().ColorInterface;
        DrawLine(t.x + 3, t.y + 3, t.x + s - 3, t.y + s - 3, mark);
        DrawLine(t.x + 3, t.y + s - 3, t.x + s - 3, t.y + 3, mark);
    }
}
}  // namespace

void DrawToggleBox(int id) {
    if (id < 0 || id >= ToggleBoxCount) return;
    const ToggleBox& t = ToggleBoxes[id];
    if (t.state == 3) return;
    HideMouseCursor();
    DrawToggleMark(t);
    if (t.label[0]) DrawText(t.x + 16, t.y, t.label, 15);
}

// Redraws the box without its label and leaves the mouse cursor hidden. State 3 is refused, so a
// box cannot be hidden this way.
void SetToggleState(int id, uint8_t state) {
    if (id < 0 || id >= ToggleBoxCount || state == 3) return;
    ToggleBoxes[id].state = state;
    HideMouseCursor();
    DrawToggleMark(ToggleBoxes[id]);
}

// The label belongs to the clickable area: a 40-pixel label makes it 56 pixels wide. A click flips
// states 0 and 1; a box in state 2 shows its help but does not react. The result is the id of the
// flipped box, otherwise -1.
int PollToggleBoxes(int first, int last) {
    int32_t mx = GetMouseX(), my = GetMouseY();
    ShowMouseCursor();
    for (int id = first; id <= last && id < ToggleBoxCount; ++id) {
        ToggleBox& t = ToggleBoxes[id];
        if (t.state == 3) continue;
        if (!Inside(mx, my, t.x, t.y, GetTextWidth(t.label) + 12 + 4, 12)) continue;
        if (GetMouseButtons() == 1 && t.state <= 1) {
            SetToggleState(id, t.state ? 0 : 1);
            // Without this wait the next poll would see the same press and flip the box back.
            WaitForRelease();
            ShowMouseCursor();
            return id;
        }
        ShowHelpText(MessageRowY + 7, C().helpText, t.help, 1);
        return -1;
    }
    return -1;
}

// ---- Edit fields --------------------------------------------------------------------

void DefineEditField(int id, int32_t x, int32_t y, const char* label, const char* value, uint8_t width,
                     const char* help) {
    if (id < 0 || id >= EditFieldCount) return;
    EditField& e = EditFields[id];
    e.x = x;
    e.y = y;
    Copy(e.label, sizeof e.label, label);
    ConvertToLatin1(e.label);
    Copy(e.value, sizeof e.value, value);
    ConvertToLatin1(e.value);
    e.width = width;
    Copy(e.help, sizeof e.help, help && *help ? help : e.label);
}

namespace {
// Right edge of the field: x 100 and 10 characters of 8 pixels give 182, the last 2 being margin.
int32_t FieldRight(const EditField& e) { return e.x + GetTextWidth("M") * e.width + 2; }

void DrawFieldText(const EditField& e, bool editing) {
    int32_t h = GetFontHeight();
    WholeScreen();
    DrawBox(e.x, e.y, FieldRight(e), e.y + h + 1, C().ColorTextBackground, -1);
    SetDrawArea(e.x, e.y, FieldRight(e), e.y + h + 2);
    // Keep the end of a long value in sight while it is edited.
    const char* shown = e.value;
    if (editing)
        while (*shown && GetTextWidth(shown) > FieldRight(e) - e.x - 6) ++shown;
    DrawText(e.x + 2, e.y, shown, 15);
    if (editing) DrawLine(e.x + 2 + GetTextWidth(shown), e.y, e.x + 2 + GetTextWidth(shown), e.y + h + 1, 1);
    WholeScreen();
}

// The field reached last by Tab or mouse, and the id range it belongs to.
int editFocus = -1, focusFirst = -1, focusLast = -1;

// Enter 13 (kept), Tab 0 (kept, Tab pushed back), Esc 27 (restored).
int EditLine(int id) {
    EditField& e = EditFields[id];
    // Kept so that Esc can undo the whole edit.
    char before[64];
    Copy(before, sizeof before, e.value);
    HideMouseCursor();
    for (;;) {
        DrawFieldText(e, true);
        int key = KeyRead();
        size_t length = std::strlen(e.value);
        if (key == 13 || key == 9 || key == 27) {
            if (key == 27) Copy(e.value, sizeof e.value, before);
            // Pushed back for the next PollEditFields call, which reads it and moves on to the
            // following field.
            if (key == 9) KeyPushBack(9);
            DrawFieldText(e, false);
            ShowMouseCursor();
            return key == 13 ? 13 : key == 9 ? 0 : 27;
        }
        if (key == 8) {
            if (length) e.value[length - 1] = 0;
        } else if (key == 0) {
            // An extended key arrives as 0 followed by a second code; that code is read away here,
            // or it would be typed as a character.
            KeyRead();   // extended keys move nothing here
        } else if (key >= 32 && length < sizeof e.value - 1) {
            // The length test above leaves room for the new terminator; further characters are
            // ignored once the value is full.
            e.value[length] = static_cast<char>(key);
            e.value[length + 1] = 0;
        }
    }
}
}  // namespace

// The label ends 5 pixels left of the field. The frame lines lie one pixel outside the area
// DrawFieldText fills, so editing can repaint the text without damaging them.
void DrawEditField(int id) {
    if (id < 0 || id >= EditFieldCount) return;
    const EditField& e = EditFields[id];
    HideMouseCursor();
    WholeScreen();
    DrawText(e.x - (GetTextWidth(e.label) % 256) - 5, e.y, e.label, 15);
    int32_t xr = FieldRight(e) + 1, h = GetFontHeight();
    DrawLine(e.x, e.y + h + 2, xr, e.y + h + 2, C().highlight);
    DrawLine(xr, e.y - 1, xr, e.y + h + 2, C().highlight);
    DrawLine(e.x, e.y - 1, xr - 1, e.y - 1, C().dark);
    DrawLine(e.x - 1, e.y - 1, e.x - 1, e.y + h + 1, C().dark);
    DrawFieldText(e, false);
}

// Editing happens inside this call, which does not return until Enter, Tab or Esc. Only Enter
// returns the id: after Tab the new value is stored as well, but the result is -1, so callers
// can't take -1 to mean unchanged.
int PollEditFields(int first, int last) {
    int32_t mx = GetMouseX(), my = GetMouseY();
    ShowMouseCursor();
    if (first != focusFirst || last != focusLast) {
        focusFirst = first;
        focusLast = last;
        // A different id range means another set of fields; starting one below first makes the
        // first Tab choose first.
        editFocus = first - 1;
    }
    bool tab = false;
    if (KeyWaiting()) {
        int key = KeyRead();
        if (key == 9) {
            tab = true;
            // Wraps at the end: in the range 3 to 5 successive Tabs choose 3, 4, 5 and 3 again.
            editFocus = editFocus + 1 > last ? first : editFocus + 1;
        } else {
            KeyPushBack(key);
        }
    }
    int chosen = -1;
    if (tab) {
        chosen = editFocus;
    } else {
        for (int id = first; id <= last && id < EditFieldCount; ++id) {
            const EditField& e = EditFields[id];
            if (Inside(mx, my, e.x, e.y, FieldRight(e) - 2 - e.x, GetFontHeight() + 2)) {
                if (GetMouseButtons() == 1) {
                    WaitForRelease();
                    // A click moves the focus too, so a later Tab goes on from the clicked field.
                    chosen = editFocus = id;
                } else {
                    ShowHelpText(MessageRowY + 7, C().helpText, e.help, 2);
                }
                break;
            }
        }
    }
    if (chosen < first || chosen > last) return -1;
    return EditLine(chosen) == 13 ? chosen : -1;
}
