// Where a control's caption may be drawn: on its own control, clear of the
// other controls of its dialog, inside its window.
//
// The controls of a dialog are those defined while its window was the one
// opened last (their `owner` is CurrentWindowSerial() of that moment). A
// push button's caption stays on its face. A caption that grows right from
// its start (check boxes, option buttons) stops short of the first face of
// another control to its right on its rows; one that ends at its field and
// grows left (edit fields) starts after the last face to its left. None
// leaves its window (on the main screen: the command column, for the
// controls in it). A caption with too little room shows its beginning, cut
// at the room's end, and only what is drawn of it can be clicked.
#pragma once
#include <cstdint>

enum class ControlKind : uint8_t { Button, Option, Toggle, Field, Slider, List };

struct ControlId {
    ControlKind kind;
    int id;
};

// Columns from left to right, both included; none when right < left.
struct Columns {
    int32_t left, right;
    bool Empty() const { return right < left; }
};

// The colour of the captions of check boxes, option buttons and edit fields.
constexpr uint8_t CaptionColour = 15;
// Pixels kept free between a caption and the face of another control.
constexpr int32_t CaptionGap = 4;

// The room of a caption that starts at column x (check box, option button)
// or ends at column x (edit field), on rows top..bottom.
Columns RightCaptionRoom(ControlId self, int32_t x, int32_t top, int32_t bottom);
Columns LeftCaptionRoom(ControlId self, int32_t x, int32_t top, int32_t bottom);
// Draws the caption at (x, y) when it fits in the room, else from the room's
// left edge, cut at its right edge, and never outside rows top..bottom.
// Returns the columns it took (none for an empty caption).
Columns DrawCaption(int32_t x, int32_t y, const char* text, uint8_t colour, Columns room, int32_t top, int32_t bottom);

// Called before the face (x1, y1)-(x2, y2) of `self` is drawn: the captions
// of its dialog drawn before it was defined, which run onto it, are drawn
// again in the room they have now, what they covered wiped with the
// window's face.
void CutCaptionsBefore(ControlId self, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
