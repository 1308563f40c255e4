// Option buttons (radio groups over a range of ids) and check boxes, each in
// a fixed table addressed by id. Define (nothing drawn), draw, poll in the
// dialog's loop, then read the states from the records.
#pragma once
#include <cstdint>

// States: 0 clear, 1 set, 2 disabled and set, 3 hidden (never drawn, never
// reacts).
struct OptionButton {
    int32_t x, y;          // top-left corner of the 13 x 13 button
    char label[40];        // Latin-1, lower case; room for the longest display card's name
    uint8_t state;
    char help[53];         // the label when none is given
};
enum { OptionButtonCount = 40 };
extern OptionButton OptionButtons[OptionButtonCount];

// States: 0 clear, 1 set, 2 set and not clickable, 3 hidden. Box 0 is the
// main screen's "Selection" box.
struct ToggleBox {
    int32_t x, y;          // top-left corner of the box
    char label[50];
    uint8_t state;
    char help[53];
};
enum { ToggleBoxCount = 30 };
extern ToggleBox ToggleBoxes[ToggleBoxCount];

constexpr int32_t OptionButtonSize = 13;
constexpr int32_t ToggleBoxSize = 12;

// ---- Option buttons --------------------------------------------------------------
// Label and help are copied (label Latin-1 and lower-cased); ids outside the
// table are ignored.
void DefineOptionButton(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help);
void DrawOptionButton(int id);
// Stores the state and redraws the mark; state 3 is ignored.
void SetOptionButtonState(int id, uint8_t state);
// A left click on a button of the range in state 0 or 1 (label included)
// sets it, clears every other button of the range (disabled ones too),
// waits for the release and returns its id; otherwise -1 (hovering shows
// the help text).
int PollOptionButtons(int first, int last);
// The first id of the range that is set (state 1 or 2), or -1. A hidden
// button never counts as the choice, as it can never be clicked.
int FindSelectedOption(int first, int last);

// ---- Check boxes -----------------------------------------------------------------
void DefineToggleBox(int id, int32_t x, int32_t y, const char* label, uint8_t state, const char* help);
void DrawToggleBox(int id);
void DrawToggleFrame(int id);
// Stores the state and redraws the mark; state 3 is ignored.
void SetToggleState(int id, uint8_t state);
// A left click on a box of the range in state 0 or 1 flips it, waits for the
// release and returns its id; otherwise -1. A range starting below 10 (the
// main screen) also makes the viewport under the mouse current.
int PollToggleBoxes(int first, int last);

// Hit tests of the polls (label included, edges excluded).
bool InsideOptionButton(int id, int32_t x, int32_t y);
bool InsideToggleBox(int id, int32_t x, int32_t y);
