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
};
// A field holds at most 63 characters; a field for a path or a command
// holds one whole, up to the longest path the host opens.
enum { EditFieldCount = 20, EditValueMax = 63, EditPathMax = 4095 };
extern EditField EditFields[EditFieldCount];

// The range last polled and the field TAB moves to next.
extern int32_t EditFocusFirst, EditFocusLast, EditFocus;

// Copies label and value (Latin-1, cut to maxLength); help as for buttons.
void DefineEditField(int id, int32_t x, int32_t y, const char* label, const char* value, uint8_t width,
                     const char* help, uint16_t maxLength = EditValueMax);
void DrawEditField(int id);
// One step: a click on a field, or TAB, runs EditLine on it (TAB cycles
// through the range); returns the id when editing ended with Enter, else -1.
int PollEditFields(int first, int last);
// Edits the field until Enter (13, value stored), TAB (0, value stored, TAB
// pushed back for the next poll) or Esc (27, value unchanged). Keys: left,
// right, Home, End, Backspace, Delete, characters (inserted; one beyond
// maxLength is refused). Keys that arrive while a key is being drawn are dropped.
int EditLine(int id);
