// The display card of the quick renders and the soft-tab width of the
// POV-Ray output.
#include <algorithm>

#include "modeller/core/config.h"
#include "modeller/ui/graphics.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"

// Runs a modal list of cards. A card's position in labels is also its option button id and its
// index into DisplayCardLetters, so these orders must stay in step. The configuration changes only
// at the end, after the loop has returned a choice.
void ChooseRenderDisplayCard() {
    static const char* const labels[19] = {
        "Autodetect (S)VGA",        "Standard VGA 320x200",       "Standard VGA 360 x 480",
        "Tseng Labs 3000 SVGA",     "Tseng Labs 4000 SVGA",       "AT&T VDC600 SVGA 640x400",
        "Oak Technologies SVGA",    "Video 7 SVGA",               "Video 7 Vega (Cirrus) VGA 360x480",
        "Paradise SVGA",            "Ahead Systems Ver. A SVGA",  "Ahead Systems Ver. B SVGA",
        "Chips & Technologies SVGA", "ATI SGVA",                  "Everex SVGA",
        "Trident SVGA",             "VESA Standard SVGA Adapter", "ATI XL display card",
        "Diamond Computer Systems SpeedSTAR 24X",
    };
    PrintStatusLine("Choose a graphic card for for rendering");
    const int current = DisplayCardIndex(Config.GraphicCard);
    // 230 pixels wide, or wider where a name as a label shows it needs it.
    int32_t half = 115;
    for (const char* label : labels) {
        // The name is measured after CopyLabel has fitted it to a button's label buffer, so the
        // width follows the text shown, not the full string.
        char shown[sizeof OptionButtons[0].label];
        CopyLabel(shown, sizeof shown, label);
        // Half of margins, button space and text, with 1 added to round up: a 210 pixel name gives
        // 251 / 2 = 125, a window 250 pixels wide.
        half = std::max(half, (12 + 16 + GetTextWidth(shown) + 12 + 1) / 2);
    }
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - half, y1 = cy - 165, x2 = cx + half, y2 = cy + 195;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "Available graphic cards", 1);
    PollChoiceButtons(x1, x2, y2, 1, 1);
    for (int id = 0; id < 19; ++id) {
        // Rows are 15 pixels apart, so the last starts at y1 + 298 in a window 360 high, which
        // leaves 62 pixels below its top for the choice buttons.
        DefineOptionButton(id, x1 + 12, y1 + 28 + 15 * id, labels[id], id == current ? 1 : 0, labels[id]);
        DrawOptionButton(id);
    }
    ShowMouseCursor();
    int8_t choice = -1;
    // -1 means no choice yet. Both polls get their turn before a key is dropped, so keys they use
    // are not lost.
    while (choice == -1) {
        PollOptionButtons(0, 18);
        choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (choice == -1) DropStrayKey();
    }
    // With a letter of no card and no choice made, the letter stays.
    const int chosen = FindSelectedOption(0, 18);
    if (choice == 0 && chosen >= 0) Config.GraphicCard = DisplayCardLetters[chosen];
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    ShowMouseCursor();
}

// Edits the tab width through slider 0. SoftTabWidth is written only for choice 0, so leaving the
// dialog another way keeps the old width.
void EditPovOutputFormat() {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - 120, y1 = cy - 40, x2 = cx + 120, y2 = cy + 50;
    SetMouseCursorShape(1);
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "Format output", 1);
    DefineSlider(0, x1 + 40, y1 + 42, 120, 1.0f, 5.0f, SoftTabWidth, 1.0f, "Soft tabs output format");
    PollChoiceButtons(x1, x2, y2, 1, 1);
    DrawSlider(0);
    ShowMouseCursor();
    int8_t choice = -1;
    while (choice == -1) {
        PollSliders(0, 0);
        choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (choice == -1) DropStrayKey();
    }
    // The slider's value is cast to a byte, which drops a fraction: 3.0 becomes 3.
    if (choice == 0) SoftTabWidth = static_cast<uint8_t>(Sliders[0].value);
    // The button that ended the loop must be up before the window goes, so the same press is not
    // still active afterwards.
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    SetMouseCursorShape(1);
    ShowMouseCursor();
}
