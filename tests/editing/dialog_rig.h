// Dialogs driven by the mouse and keys of an input script, with a drive D:
// that holds what their file choosers list (flares, a map, a font), and the
// pieces such scripts are made of.
#pragma once
#include <cstdint>
#include <string>

#include "editing/edit_fixture.h"
#include "modeller/ui/buttons.h"
#include "support/test_drive.h"

class DialogRig : public EditTest {
protected:
    void SetUp() override;
    void TearDown() override;
    TestDrive home{'D'};
};

std::string MoveTo(int32_t x, int32_t y);
std::string ClickAt(int32_t x, int32_t y, const char* button = "left");
std::string ClickButton(const Button& b);
// A key alone, with time before and after it for the drawing around it.
std::string KeyIn(const char* name);
// A screenshot to the file, once what came before is drawn.
std::string ShotTo(const std::string& file);
