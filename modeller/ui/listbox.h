// The list box: a scrolling list of short texts with a proportional bar.
// Two records (ids 0 and 1): the file selector, the texture and library
// choosers and name selection use them.
#pragma once
#include <cstdint>

enum { ListBoxCapacity = 500, ListEntrySize = 32 };

struct ListBox {
    int32_t x, y;              // reference corner; the list starts at (x + 12, y + 35)
    int32_t rows;              // visible rows; brought down to the entry count
    int32_t count;             // entries
    char entries[ListBoxCapacity][ListEntrySize];  // at most 31 characters each
    uint8_t width;             // list width in characters ("M")
    int32_t top;               // first visible entry
    int32_t current;           // highlighted entry
    int32_t cursorRow;         // row of the highlighted entry, 1-based
    int32_t lastDrawn;         // entry highlighted at the last redraw, -1 before the first
    int32_t definedRows;       // rows asked for at definition: the area a redraw owns
    uint32_t owner;            // the window it was defined in (CurrentWindowSerial)
};
enum { ListBoxCount = 2 };
extern ListBox ListBoxes[ListBoxCount];

// What a poll gives: (0, current) when nothing decisive happened, (13,
// current) when an entry was chosen (Enter, or a click on the highlighted
// entry), (27, 0) for Esc or the right button.
struct ListBoxResult {
    int action;
    int32_t index;
};

// Copies the entries (at most 500, each cut to 31 characters; null entries
// read as ""), top 0, current 0, cursor row 1. Nothing is drawn.
void DefineListBox(uint8_t id, int32_t x, int32_t y, int32_t rows, int32_t count, const char* const* entries,
                   uint8_t width);
void DrawListBox(uint8_t id);
// Handles movement keys and clicks inside the call until one of the
// results; never waits when nothing happens. Key bytes 72 up, 80 down, 73
// page up, 81 page down (the scan codes of extended keys, and the letters of
// the same codes), 13, 27. An empty list chooses nothing.
ListBoxResult PollListBox(uint8_t id);

// One step of a list box over the choice row of its window (drawn before
// with PollChoiceButtons first call, set 1): 0 Ok (Enter or a click on the
// highlighted entry included), 1 Cancel (Esc and the right button
// included), -1 while nothing was chosen.
int PollListBoxChoice(uint8_t id, int32_t left, int32_t right, int32_t bottom);

// Where row r (1-based) of the visible list lies: its top y and the x range
// a click takes.
int32_t ListBoxRowY(uint8_t id, int32_t row);
// The screen area the list box's frames take as last defined.
void ListBoxArea(uint8_t id, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
