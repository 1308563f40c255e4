// The modeller's main screen, fresh for each test of the hotkeys, the right
// button and the menu bar, with the home on the repository's data folder.
// Input is scripted: clicks on the bar's titles and items are placed from
// the menu records, never from fixed pixels.
#pragma once
#include <string>

#include "ui/ui_fixture.h"

class MenusTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Script lines: a move, a press and release of a button long enough for
    // every poll to see it, a key, a pause, a screenshot under the test
    // output folder.
    void Move(int x, int y);
    void Click(int x, int y, const char* button = "left");
    void Key(const std::string& name);
    void Wait(int ms);
    void Shot(const std::string& file);
    // Onto the bar's top row, then a click on menu `menu`'s title.
    void OpenMenu(int menu);
    // A click on row `item` of the open menu `menu`.
    void ClickItem(int menu, int item);
    // Onto the bar and the item chosen: OpenMenu then ClickItem.
    void Choose(int menu, int item) {
        OpenMenu(menu);
        ClickItem(menu, item);
    }
    // Loads the script (the mouse then leaves the bar) and runs the bar and
    // the command chosen, as the main loop does.
    int Dispatch();
    // Loads the script and runs the hotkey dispatcher once per key typed.
    void LoadScript();

    // The installation on drive D: (the test's own TestDrive): the start
    // and current folder, POV-Ray's folder D:\POVRAY, the .POV and the
    // picture in D:\SCENE, the texture library D:\TEXTURE\MIRDAN.TEX.
    static void UseInstallationOnD();

    // Where things are: the record of a menu is filled as the bar fills it.
    static void Positions(int menu, int item, int& x, int& y);
    static bool Recorded(const char* part);

    std::string script;
};

// The checks after a command (tool_endings_test, the main-loop monkey): the
// arrow drawn at (x, y) in `with`, a screenshot, and not in `without`, the
// same place without the cursor, and no move cross there.
struct PngImage;
void ExpectArrowCursor(const PngImage& with, const PngImage& without, int x, int y);
// Objects neither hidden nor frozen, which Selection / "All" selects, and
// how many of them are selected.
void CountSelectable(int& selectable, int& selected);
