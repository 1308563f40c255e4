// Push buttons: one table of 60 records addressed by id. A caller defines a
// button (nothing is drawn), draws it, then polls a range of ids in its own
// loop; each poll is one step that never waits unless a button is pressed.
//
// Ids: 0-21 the main screen, 30 and above the command columns, 40 the logo,
// 50 Ok, 51 Cancel, 52 Abort (the choice row). Dialogs use other free ids.
#pragma once
#include <cstdint>

struct Button {
    int32_t x, y;          // top-left corner
    int32_t w, h;          // size in pixels
    char label[20];        // Latin-1, lower case; '#' first: never drawn (icon buttons)
    uint8_t alignment;     // caption: 0 left, 1 centred, 2 right
    uint8_t noWait;        // 1: a click reports at once; 0: waits for the release
    char help[50];         // help text; the label when none is given
};
enum { ButtonCount = 60 };
extern Button Buttons[ButtonCount];

enum : int { ButtonOk = 50, ButtonCancel = 51, ButtonAbort = 52 };

// Fills record id from copies of label (Latin-1, lower-cased, at most 19
// characters) and help (at most 49; the label when help is null or empty).
// Ids outside the table are ignored.
void DefineButton(int id, int32_t x, int32_t y, int32_t w, int32_t h, const char* label, uint8_t alignment,
                  uint8_t noWait, const char* help);
// Face and edges without the caption; pressed 1 draws them sunken.
void DrawButtonFrame(int id, uint8_t pressed);
void DrawButton(int id);
// The press animation (waiting for the release unless noWait) and its log line.
void PressButton(int id);
// One step: a click of the left button alone inside a button of the range
// (edges excluded) presses it and returns its id; otherwise the help text
// of the button under the mouse is shown and -1 returned. A range starting
// below 25 (the main screen) also makes the viewport under the mouse current.
int PollButtons(int first, int last);
// firstCall 1 defines and draws the choice row of `set` (0 Ok, 1 Ok + Cancel,
// 2 Ok + Cancel + Abort) along the bottom of a window whose right and bottom
// edges are given, and returns -1. firstCall 0 polls it once: 0 Ok or Enter,
// 1 Cancel, 2 Abort, Esc or the right button, -1 while nothing happened; any
// other key stays for the caller.
int8_t PollChoiceButtons(int32_t left, int32_t right, int32_t bottom, uint8_t firstCall, uint8_t set);

// Takes the waiting keys that no control of a dialog took, up to Enter or
// Esc, which stay for the choice row, or TAB with keepTab (dialogs with edit
// fields): extended keys are dropped, characters held for the next edit
// field that starts (HoldEditKey). A stray key then never stands in front
// of them, nor falls behind a later click.
void DropStrayKey(bool keepTab = false);

// Waits until no mouse button is pressed.
void WaitForNoMouseButton();

// Hit test of the polls: strictly inside the rectangle.
bool InsideButton(int id, int32_t x, int32_t y);
