/*
 * Writes the files on D: that dialogs list, points the start drive and paths there, and builds
 * script text in whole lines with their own waits, so pieces join by plain concatenation.
 */
#include "editing/dialog_rig.h"

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/render/mapping_data.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "platform/testing.h"

void DialogRig::SetUp() {
    // Must come first: the base sets a poll budget of 20000, which would overwrite the larger one
    // below.
    EditTest::SetUp();
    MessageBoxAutoAnswer = -1;
    TestSetPollBudget(100000);
    home.folder.Write("OBJECTS/FLARE/none.flr", "");
    home.folder.Write("OBJECTS/FLARE/sun.flr", "#declare x = 1;");
    home.folder.Write("MAPS/wood.gif", "GIF87a");
    home.folder.Write("FONTS/sans.ttf", "");
    StartDrive = "D:";
    StartDirectory = "";
    MappingLibraryPath(1) = "D:\\MAPS";
    Config.TrueTypePath = "D:\\FONTS";
}

void DialogRig::TearDown() {
    StartDrive = "C:";
    // Drives count from 0 for A:, so 2 is C:, matching StartDrive.
    DosSetCurrentDrive(2);
    EditTest::TearDown();
}

std::string MoveTo(int32_t x, int32_t y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 10\n"; }
std::string ClickAt(int32_t x, int32_t y, const char* button) {
    return MoveTo(x, y) + "down " + button + "\nwait 40\nup " + button + "\nwait 150\n";
}
// Aims at the middle in whole pixels: x 10 with w 25 gives 22.
std::string ClickButton(const Button& b) { return ClickAt(b.x + b.w / 2, b.y + b.h / 2); }
std::string KeyIn(const char* name) { return std::string("wait 300\nkey ") + name + "\nwait 300\n"; }
std::string ShotTo(const std::string& file) { return "wait 100\nshot " + file + "\nwait 50\n"; }
