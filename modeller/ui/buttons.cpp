// Push buttons and the Ok / Cancel / Abort choice row.
#include "modeller/ui/buttons.h"

#include <algorithm>

#include "modeller/core/dosutil.h"
#include "modeller/ui/caption_room.h"
#include "modeller/views/view_draw.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/input.h"

// Draws push buttons from one table of records and turns mouse clicks into button ids. A button is
// defined, then drawn, then polled as part of an id range; a left click inside it goes through
// PressButton, which shows it sunken and redraws it before the id is returned. Drawing also stores
// the columns the caption took. The choice row runs through the same calls and adds Enter and the
// abort test.
Button Buttons[ButtonCount];

namespace {

bool ValidId(int id) { return id >= 0 && id < ButtonCount; }

}  // namespace

void DefineButton(int id, int32_t x, int32_t y, int32_t w, int32_t h, const char* label, uint8_t alignment,
                  uint8_t noWait, const char* help) {
    if (!ValidId(id)) return;
    Button& b = Buttons[id];
    b.x = x;
    b.y = y;
    b.w = w;
    b.h = h;
    CopyLabel(b.label, sizeof b.label, label);
    b.alignment = alignment;
    b.noWait = noWait;
    // The fallback is the stored label, so the label has to be copied first.
    CopyText(b.help, sizeof b.help, help && *help ? help : b.label);
    // Ties the button to the window that is current now, so a dialog has to open its window before
    // defining its buttons. The caption room code skips buttons with another serial.
    b.owner = CurrentWindowSerial();
    b.captionInset = 0;
    b.captionDrawn = 0;
}

// Call it between DefineButton, which sets the inset back to 0, and DrawButton, which uses it.
void SetButtonCaptionInset(int id, int32_t pixels) {
    if (ValidId(id)) Buttons[id].captionInset = pixels;
}

void DrawButtonFrame(int id, uint8_t pressed) {
    if (!ValidId(id)) return;
    const Button& b = Buttons[id];
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawBox(b.x, b.y, b.x + b.w, b.y + b.h - 2, InterfaceColors.ColorInterface, -1);
    DrawBevelRect(b.x, b.y, b.x + b.w, b.y + b.h - 1, pressed);
    DrawBevelRect(b.x + 1, b.y + 1, b.x + b.w - 1, b.y + b.h - 2, pressed);
}

void DrawButton(int id) {
    if (!ValidId(id)) return;
    // The cursor stays hidden after this function; the next poll shows it again.
    HideMouseCursor();
    Button& b = Buttons[id];
    // Must come before the frame: it may wipe an old caption lying under this button, and the face
    // is then painted over that spot.
    CutCaptionsBefore({ControlKind::Button, id}, b.x, b.y, b.x + b.w, b.y + b.h - 1);
    DrawButtonFrame(id, 0);
    if (b.label[0] == '#') return;
    const int32_t tw = GetTextWidth(b.label);
    int32_t cx;
    // Example for a centred caption: x 100, width 50 and a text 16 pixels wide give cx = 100 + 25
    // - 8 = 117.
    if (b.alignment == 0)
        cx = b.x + 4;
    else if (b.alignment == 2)
        cx = b.x + b.w - tw - 5;
    else
        cx = b.x + b.w / 2 - tw / 2;
    // On the face, inside the window.
    Columns room{b.x + 3 + b.captionInset, b.x + b.w - 3};
    int32_t x1, y1, x2, y2;
    if (InnermostWindow(x1, y1, x2, y2)) room = {std::max(room.left, x1 + 1), std::min(room.right, x2 - 1)};
    const Columns drawn = DrawCaption(cx + 1, b.y + b.h / 2 - 7, b.label, InterfaceColors.messageText, room, b.y, b.y + b.h);
    b.captionDrawn = 1;
    b.captionLeft = drawn.left;
    b.captionRight = drawn.right;
}

void PressButton(int id) {
    if (!ValidId(id)) return;
    const Button& b = Buttons[id];
    DropHeldEditKeys();
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    // The face is saved from 3 pixels inside the corner and put back 2 pixels inside, so the
    // caption shifts by one pixel while the button is down.
    SaveRestoreScreenArea(b.x + 3, b.y + 3, b.x + b.w - 2, b.y + b.h - 3, 2, 0);
    DrawButtonFrame(id, 1);
    SaveRestoreScreenArea(b.x + 2, b.y + 2, 0, 0, 1, 0);
    // Waiting for the release keeps one click from being reported by several polls; with noWait
    // set, a button held down can report again.
    if (b.noWait == 0) WaitForNoMouseButton();
    DrawButton(id);
    SaveRestoreScreenArea(b.x + 3, b.y + 3, 0, 0, 1, 0);
    SaveRestoreScreenArea(0, 0, 0, 0, 0, 0);
    ShowMouseCursor();
    LogMessage(0, "Button [%02d]: %s", id, b.label);
}

void DropStrayKey(bool keepTab) {
    // Every waiting key at once, so that keys never fall behind the clicks
    // made after them; a character is held for the next edit field.
    while (KeyWaiting()) {
        const int key = KeyRead();
        if (key == 13 || key == 27 || (keepTab && key == 9)) {
            KeyPushBack(key);
            return;
        }
        // An extended key arrives as 0 followed by a second code. Both are read, or the second
        // would be held as a typed character.
        if (key == 0) {
            if (KeyWaiting()) KeyRead();
            continue;
        }
        HoldEditKey(key);
    }
}

void WaitForNoMouseButton() {
    while (GetMouseButtons() != 0) {
    }
}

bool InsideButton(int id, int32_t x, int32_t y) {
    if (!ValidId(id)) return false;
    const Button& b = Buttons[id];
    return b.x < x && x < b.x + b.w && b.y < y && y < b.y + b.h;
}

int PollButtons(int first, int last) {
    if (first < 0) first = 0;
    if (last >= ButtonCount) last = ButtonCount - 1;
    // Shown first, so that the position read is the mouse's own.
    ShowMouseCursor();
    const int32_t mx = GetMouseX(), my = GetMouseY();
    const uint32_t buttons = GetMouseButtons();
    int found = -1;
    // Stops at the first hit, so the lowest id wins where buttons overlap.
    for (int id = first; id <= last && found < 0; ++id)
        if (InsideButton(id, mx, my)) found = id;
    if (buttons == 1) {
        if (first < 25) SelectViewportUnderMouse(0);
        if (found < 0) return -1;
        PressButton(found);
        return found;
    }
    if (found >= 0) {
        SetMouseCursorShape(1);
        ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, Buttons[found].help, HelpKindButton);
    }
    return -1;
}

int8_t PollChoiceButtons(int32_t, int32_t right, int32_t bottom, uint8_t firstCall, uint8_t set) {
    if (set > 2) set = 2;
    if (firstCall) {
        const int32_t y = bottom - 29;
        // The row is aligned to the right in steps of 65 pixels. With right = 400 and set 2, Ok
        // stands at 210, Cancel at 275 and Abort at 340.
        const int32_t okX = set == 0 ? right - 60 : set == 1 ? right - 125 : right - 190;
        DefineButton(ButtonOk, okX, y, 50, 20, "Ok", 1, 0, "Do command...");
        DrawButton(ButtonOk);
        if (set >= 1) {
            DefineButton(ButtonCancel, set == 1 ? right - 60 : right - 125, y, 50, 20, "Cancel", 1, 0,
                         "Don't make command...");
            DrawButton(ButtonCancel);
        }
        if (set == 2) {
            DefineButton(ButtonAbort, right - 60, y, 50, 20, "Abort", 1, 0, "Another day...");
            DrawButton(ButtonAbort);
        }
        return -1;
    }
    ShowMouseCursor();
    // The abort test first: it only peeks at the buttons, so a short right
    // click is not taken by the button poll's read.
    if (CheckUserAbort()) return 2;
    // The range ends at the last button of the set, so set 1 polls 50 and 51 and ignores an Abort
    // record left by another dialog.
    const int r = PollButtons(ButtonOk, ButtonOk + set);
    if (r == ButtonOk) return 0;
    if (r == ButtonCancel) return 1;
    if (r == ButtonAbort) return 2;
    if (KeyWaiting()) {
        const int key = KeyRead();
        if (key == 13) return 0;
        KeyPushBack(key);
    }
    return -1;
}
