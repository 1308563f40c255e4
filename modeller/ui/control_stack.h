// The controls of a dialog kept while a window opened over it runs.
//
// Every window saves the whole control state when it opens (push buttons
// with the choice row's ids 50-52, option buttons, check boxes, edit fields
// with their focus, sliders with their drag, list boxes, the cursor shape)
// and gives it back when it closes, whichever way the dialog inside ended.
// A dialog therefore reads its values before it closes its window, and
// defines its controls after opening it. The main screen's "Selection" box
// (check box 0) is program state, not a dialog's: it is never taken back.
#pragma once

#include <cstdint>

#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"

// Every control table at one moment, and the window it belongs to.
struct DialogControlState {
    int32_t windowLeft, windowTop, windowRight, windowBottom;   // the window opened over them
    Button buttons[ButtonCount];
    OptionButton options[OptionButtonCount];
    ToggleBox toggles[ToggleBoxCount];
    EditField fields[EditFieldCount];
    Slider sliders[SliderCount];
    ListBox lists[ListBoxCount];
    int32_t focusFirst, focusLast, focus;
    char heldKeys[EditValueMax + 1];
    int32_t sliderDragged;
    uint8_t cursorShape;
};

// OpenCloseWindow calls these: the inner window starts with no edit focus
// and no slider drag; the outer one gets back what it had.
void PushDialogControls(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void PopDialogControls();
// Saved states held (open windows that saved one).
int DialogControlDepth();
// Drops every saved state (tests, start).
void ResetDialogControls();
// The controls as they stood when a window closed, before the ones beneath
// came back, with that window's rectangle: 0 the last one closed, 1 the one
// before (at most 7 back); tests look at what a dialog had.
const DialogControlState& LastClosedDialogControls(int back = 0);
