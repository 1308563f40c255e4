// Dialogs driven by the mouse and keys of an input script, with a drive D:
// that holds the installation's interface font and what the file choosers
// list (flares, a map, a font), and the pieces such scripts are made of.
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

// Scenes of nothing but one light of each kind, or one camera; the tables
// are cleared first, so that the bytes after a name's end compare too.
void OneLightOfEachKind();
void OneCamera();

std::string MoveTo(int32_t x, int32_t y);
std::string ClickAt(int32_t x, int32_t y, const char* button = "left");
std::string ClickButton(const Button& b);
// A key alone, with time before and after it for the drawing around it.
std::string KeyIn(const char* name);
// A screenshot to the file, once what came before is drawn.
std::string ShotTo(const std::string& file);
