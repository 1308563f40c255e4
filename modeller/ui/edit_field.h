// Edit fields: one-line text editors with a visible window onto a longer
// text (table of 20, ids 0-19), and the line editor EditLine.
#pragma once
#include <cstdint>

struct EditField {
    int32_t x, y;              // top-left corner of the text box
    char label[20];            // caption left of the box, Latin-1
    char value[4096];          // the text, Latin-1, at most maxLength characters
    uint16_t maxLength;        // EditValueMax; EditPathMax for a path
    uint8_t width;             // visible width in characters ("M")
    char help[51];             // help text (kind 2); the label when none is given
    // A field that shows a number: the text it showed and the exact value
    // behind it, so that an untouched field reads back bit for bit.
    uint8_t hasNumber;
    char numberText[64];
    double number;
};
// A field holds at most 63 characters; a field for a path or a command
// holds one whole, up to the longest path the host opens.
enum { EditFieldCount = 20, EditValueMax = 63, EditPathMax = 4095 };
extern EditField EditFields[EditFieldCount];

// The range last polled and the field TAB moves to next.
extern int32_t EditFocusFirst, EditFocusLast, EditFocus;
// Characters typed while no field of the dialog was being edited: the next
// field that starts editing takes them first, as if typed there.
extern char EditHeldKeys[EditValueMax + 1];
// A click taken by another control (a button, a box, an option, a slider)
// shows the keys were typed for no field: they go.
void DropHeldEditKeys();
// Holds a character typed while no field is being edited (not a blank, nor
// a control key); false when it is no such character or the hold is full.
bool HoldEditKey(int key);

// Copies label and value (Latin-1, cut to maxLength); help as for buttons.
void DefineEditField(int id, int32_t x, int32_t y, const char* label, const char* value, uint8_t width,
                     const char* help, uint16_t maxLength = EditValueMax);
void DrawEditField(int id);
// One step: a click on a field, or TAB, runs EditLine on it (TAB cycles
// through the range); returns the id when editing ended with Enter, else -1.
// A character (not a blank) typed while no field is being edited is held for
// the field that starts next. A click that ended the editing of one field
// starts the field it was made in, or stays for the dialog's other controls.
int PollEditFields(int first, int last);
// Edits the field until Enter (13, value stored), TAB (0, value stored, TAB
// pushed back for the next poll), Esc (27, value unchanged) or a press of a
// mouse button outside the field (EditEndedByClick, value stored, the press
// left for the dialog's controls). Keys: left, right, Home, End, Backspace,
// Delete, characters (inserted; one beyond maxLength is refused); every key
// is taken, in the order typed. A click inside the field moves the text
// cursor there.
int EditLine(int id);
enum { EditEndedByClick = 1 };

// Numbers in edit fields. SetEditFieldNumber records that the field's text
// now stands for `value`. ReadEditFieldNumber: false unless the whole text
// (blanks around it allowed) is a number a float holds (every number the
// program keeps is one); a field whose text is still the recorded one gives
// the recorded value unrounded.
void SetEditFieldNumber(int id, double value);
bool ReadEditFieldNumber(int id, double& value);
// The same for a text: the whole of it a decimal number within the float range.
bool ParseWholeNumber(const char* text, double& value);
