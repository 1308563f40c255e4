// Pieces the camera and light dialogs share: a window centred on the
// screen, number fields, the poll loop with its Ok check, and the lens-flare
// chooser of the light setup dialogs.
#pragma once
#include <cstdint>

#include "modeller/core/path_text.h"

struct DialogBox {
    int32_t left, top, right, bottom;
};

// Opens a window of width x height pixels centred on the screen centre.
DialogBox OpenDialog(int32_t width, int32_t height, const char* title);
void CloseDialog(const DialogBox& box);

// An edit field showing `value` printed with `format` ("%.4g").
void DefineNumberField(int id, int32_t x, int32_t y, const char* label, double value, const char* format,
                       uint8_t width, const char* help);
// The field's whole text as a decimal number; a field whose text is still
// the one it showed gives the value it was defined with, unrounded. False,
// with an error box naming the field, for a text that is no number or a
// value no float holds (1e39): POV-Ray could not read it back.
bool ReadNumberField(int id, float& value);

// What the poll loop of a dialog polls besides its choice row (Ok + Cancel):
// edit fields, check boxes, sliders and up to two groups of option buttons
// (ranges of ids; first > last for none), and a lens-flare button.
struct SetupControls {
    int editFirst = 0, editLast = -1;
    int toggleFirst = 0, toggleLast = -1;
    int sliderFirst = 0, sliderLast = -1;
    int optionFirst[2] = {0, 0}, optionLast[2] = {-1, -1};
    int flareButton = -1;
    PathText* flare = nullptr;  // the light's flare name the button changes
};

// Polls until Ok or Cancel: 0 when Ok was chosen and `accept` agreed (it
// gives its message itself when it does not, and the dialog goes on), 1 for
// Cancel, Esc or the right button.
template <class Accept>
int8_t RunDialog(const DialogBox& box, const SetupControls& controls, Accept accept);
// The choice row drawn along the bottom of the window.
void DrawDialogChoices(const DialogBox& box);
// One pass over the controls: 0 Ok, 1 Cancel (Esc, right button), -1 none.
int8_t PollDialogStep(const DialogBox& box, const SetupControls& controls);

// The "LENS FLARE" file selector on the home's OBJECTS\FLARE directory: the
// chosen name (upper case, name and extension, whole) into `flare`, "None"
// for NONE.FLR; the label of push button `button` follows. Cancel changes
// nothing.
void ChooseLensFlare(PathText& flare, int button);
// The flare button's label: the name in capitals when it holds ".FLR", else "[None]".
void FlareLabel(char* label, int size, const char* flare);
// Push button `button` (w x 20) labelled for `flare`, the name in capitals.
void DefineFlareButton(int button, int32_t x, int32_t y, int32_t w, const char* flare);
// Letters a to z of the flare name to capitals.
void UpperCaseFlare(PathText& flare);

// ---- template definition -------------------------------------------------------------
template <class Accept>
int8_t RunDialog(const DialogBox& box, const SetupControls& controls, Accept accept) {
    DrawDialogChoices(box);
    for (;;) {
        const int8_t choice = PollDialogStep(box, controls);
        if (choice == 0 && !accept()) continue;
        if (choice >= 0) return choice == 0 ? 0 : 1;
    }
}
