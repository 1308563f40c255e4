// The poll loop the editing dialogs share, and reading numbers from their
// edit fields.
#pragma once
#include <cstdint>

// Id ranges of a dialog's controls; an empty range has last < first.
struct DialogControls {
    int fieldFirst = 0, fieldLast = -1;
    int toggleFirst = 0, toggleLast = -1;
    int optionFirst = 0, optionLast = -1;
    int buttonFirst = 0, buttonLast = -1;   // buttons of the dialog's own (not the choice row)
    int sliderFirst = 0, sliderLast = -1;
};

// Draws the choice row of `set` (0 Ok, 1 Ok + Cancel, 2 Ok + Cancel + Abort)
// along the window's bottom edge, then polls the controls until a choice:
// 0 Ok (also Enter in an edit field), 1 Cancel, 2 Abort, Esc or the right
// button, or the id of one of the dialog's own buttons. With the message box
// test hook set (MessageBoxAutoAnswer 0..2) it returns that answer at once.
int RunDialogLoop(int32_t left, int32_t right, int32_t bottom, uint8_t set, const DialogControls& controls);

// Closes the window of a dialog opened over (x1, y1)-(x2, y2) once no mouse
// button is held, with the cursor hidden meanwhile.
void CloseDialogWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The answer of the message box test hook (MessageBoxAutoAnswer 0..2), or -1
// when dialogs are shown for real. Dialogs that get an answer here neither
// open their window nor poll: their fields keep the values they start with.
int DialogAutoAnswer();

// Reads and drops a key no control of the dialog takes (both bytes of an
// extended key), so that it does not block the keys behind it; TAB, Enter
// and Esc stay for the controls.
void DropUnusedKey();

// The field's whole text as a finite number (an untouched number field gives
// the value it was defined with, unrounded); false (value untouched)
// otherwise.
bool ReadFieldNumber(int id, double& value);
// Formats a value into an edit field's text.
void FormatFieldNumber(char* text, int size, const char* format, double value);
// Defines edit field `id` showing the value with the format, the value kept
// behind the text (ReadFieldNumber gives it back while the text is untouched).
void DefineNumberEdit(int id, int32_t x, int32_t y, const char* label, const char* format, double value,
                      uint8_t width, const char* help);
