/*
 * Dialogs are built here from a window, numeric fields and a polling pass that a caller repeats
 * until it gets a choice. A number is defined as text together with its exact value, and is read
 * back through a check that refuses what a float cannot hold. Each pass serves the edit fields,
 * check boxes, sliders and option groups, then the flare button, and the Ok and Cancel row last.
 * The flare functions keep a file name and its button label in step, and recognise a flare by a
 * capital ".FLR" in the name.
 */
#include "modeller/edit/setup_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

DialogBox OpenDialog(int32_t width, int32_t height, const char* title) {
    DialogBox box{ScreenCentreX - width / 2, ScreenCentreY - height / 2, 0, 0};
    // Derived from the left edge, not the centre, so an odd width stays exact: 301 puts the left
    // edge 150 before the centre and the right edge 151 after it.
    box.right = box.left + width;
    box.bottom = box.top + height;
    FlushKeyboard();
    EditFocusFirst = EditFocusLast = -1;   // TAB starts again at the first field
    OpenCloseWindow(box.left, box.top, box.right, box.bottom, title, 1);
    return box;
}

void CloseDialog(const DialogBox& box) { OpenCloseWindow(box.left, box.top, box.right, box.bottom, "", 0); }

void DefineNumberField(int id, int32_t x, int32_t y, const char* label, double value, const char* format,
                       uint8_t width, const char* help) {
    if (id < 0 || id >= EditFieldCount) return;
    char text[64];
    // With "%.2f", -0.001 prints as "-0.00" and is shown as "0.00".
    std::snprintf(text, sizeof text, format, value);
    // A value that shows as zero shows without a sign.
    const char* shown = text[0] == '-' && std::strtod(text, nullptr) == 0 ? text + 1 : text;
    DefineEditField(id, x, y, label, shown, width, help);
    // Stored after the text so that an unedited field returns the full value: 1.23456 shows as
    // 1.235 with "%.4g" but reads back as 1.23456.
    SetEditFieldNumber(id, value);
    DrawEditField(id);
}

bool ReadNumberField(int id, float& value) {
    if (id < 0 || id >= EditFieldCount) return false;
    double number = 0;
    // The limit lies just below the largest float, so the cast further down cannot overflow. On
    // failure the caller's value is left untouched.
    if (!ReadEditFieldNumber(id, number) || std::fabs(number) > 3.4e38) {
        ShowErrorBox("%s: \"%s\" is too large|or is not a number !", EditFields[id].label, EditFields[id].value);
        return false;
    }
    value = static_cast<float>(number);
    return true;
}

void DrawDialogChoices(const DialogBox& box) { PollChoiceButtons(box.left, box.right, box.bottom, 1, 1); }

int8_t PollDialogStep(const DialogBox& box, const SetupControls& c) {
    // A range whose first id exceeds its last is empty, which is how a dialog without such
    // controls skips the poll.
    if (c.editFirst <= c.editLast) PollEditFields(c.editFirst, c.editLast);
    if (c.toggleFirst <= c.toggleLast) PollToggleBoxes(c.toggleFirst, c.toggleLast);
    if (c.sliderFirst <= c.sliderLast) PollSliders(c.sliderFirst, c.sliderLast);
    for (int g = 0; g < 2; ++g)
        if (c.optionFirst[g] <= c.optionLast[g]) PollOptionButtons(c.optionFirst[g], c.optionLast[g]);
    if (c.flareButton >= 0 && c.flare && PollButtons(c.flareButton, c.flareButton) == c.flareButton)
        ChooseLensFlare(*c.flare, c.flareButton);
    const int8_t choice = PollChoiceButtons(box.left, box.right, box.bottom, 0, 1);
    if (choice < 0) {
        DropStrayKey(true);   // a key no control took would block TAB, Enter and Esc
        return -1;
    }
    return choice == 0 ? 0 : 1;
}

// ---- Lens flares -------------------------------------------------------------------------

void UpperCaseFlare(PathText& flare) {
    std::string text = flare.c_str();
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    flare.Set(text);
}

void FlareLabel(char* label, int size, const char* flare) {
    // The search is case-sensitive: "SUN.FLR" is shown, while "sun.flr" gives "[None]". Names have
    // to be in capitals before they get here.
    if (std::strstr(flare, ".FLR")) {
        std::snprintf(label, static_cast<size_t>(size), "%s", flare);
        for (char* p = label; *p; ++p)
            if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    } else {
        std::snprintf(label, static_cast<size_t>(size), "[None]");
    }
}

void DefineFlareButton(int button, int32_t x, int32_t y, int32_t w, const char* flare) {
    char label[sizeof Buttons[button].label];
    FlareLabel(label, sizeof label, flare);
    DefineButton(button, x, y, w, 20, label, 1, 0, "Select a lens flare type");
    // A flare file's name stays in capitals (DefineButton lowers labels).
    if (std::strstr(flare, ".FLR")) CopyLatin1(Buttons[button].label, sizeof Buttons[button].label, label);
}

void ChooseLensFlare(PathText& flare, int button) {
    ReturnToStartDirectory();   // the home's drive current
    DosChangeDirectory(HomePath("OBJECTS\\FLARE").c_str());
    static const char* const masks[] = {"1", "*.FLR"};
    std::string chosen = SelectFile(100, 100, "LENS FLARE", masks);
    // Restored before the cancel test, so the early return cannot leave the program in the flare
    // directory.
    ReturnToStartDirectory();
    // An empty result or one starting with character 27, the Esc code, means cancelled; flare and
    // label stay as they were.
    if (chosen.empty() || chosen[0] == 27) return;
    for (char& ch : chosen)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    std::string name;
    GetPathPart(name, chosen.c_str(), 5);
    const Button& b = Buttons[button];
    if (name == "NONE.FLR") {
        flare.Set("None");
        std::snprintf(Buttons[button].label, sizeof Buttons[button].label, "[none]");
    } else {
        flare.Set(name);
        // Redefines the button at its own position and width, so only the label changes; the
        // drawing follows below.
        DefineFlareButton(button, b.x, b.y, b.w, flare.c_str());
    }
    DrawButton(button);
}
