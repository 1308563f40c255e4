/*
 * Shared plumbing for modal dialogs: callers define their controls, let RunDialogLoop poll them
 * until a choice is made, then read the fields and close the window. A preset answer in
 * MessageBoxAutoAnswer bypasses the loop.
 */
#include "modeller/edit/edit_dialog.h"

#include <cstdio>

#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/input.h"

void DropUnusedKey() { DropStrayKey(true); }

int DialogAutoAnswer() { return MessageBoxAutoAnswer >= 0 && MessageBoxAutoAnswer <= 2 ? MessageBoxAutoAnswer : -1; }

int RunDialogLoop(int32_t left, int32_t right, int32_t bottom, uint8_t set, const DialogControls& c) {
    if (DialogAutoAnswer() >= 0) return DialogAutoAnswer();
    PollChoiceButtons(left, right, bottom, 1, set);
    // Controls are polled before the choice buttons, and a group whose last id is below its first
    // is skipped. A field that finishes the dialog counts as choice 0. Button ids share the return
    // value with the choices, so callers must keep them distinct.
    for (;;) {
        if (c.fieldLast >= c.fieldFirst && PollEditFields(c.fieldFirst, c.fieldLast) >= 0) return 0;
        if (c.toggleLast >= c.toggleFirst) PollToggleBoxes(c.toggleFirst, c.toggleLast);
        if (c.optionLast >= c.optionFirst) PollOptionButtons(c.optionFirst, c.optionLast);
        if (c.sliderLast >= c.sliderFirst) PollSliders(c.sliderFirst, c.sliderLast);
        if (c.buttonLast >= c.buttonFirst) {
            const int id = PollButtons(c.buttonFirst, c.buttonLast);
            if (id >= 0) return id;
        }
        const int8_t choice = PollChoiceButtons(left, right, bottom, 0, set);
        if (choice >= 0) return choice;
        // Dropped only after every control has had its chance at the key.
        DropUnusedKey();
        ClockDelay(1);
    }
}

void CloseDialogWindow(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    ShowMouseCursor();
}

bool ReadFieldNumber(int id, double& value) { return ReadEditFieldNumber(id, value); }

void FormatFieldNumber(char* text, int size, const char* format, double value) {
    std::snprintf(text, static_cast<size_t>(size), format, value);
}

void DefineNumberEdit(int id, int32_t x, int32_t y, const char* label, const char* format, double value,
                      uint8_t width, const char* help) {
    char text[64];
    FormatFieldNumber(text, sizeof text, format, value);
    DefineEditField(id, x, y, label, text, width, help);
    // The number is passed on beside its text because the format may round it: "%.4g" shows
    // 123.456 as 123.5.
    SetEditFieldNumber(id, value);
}
