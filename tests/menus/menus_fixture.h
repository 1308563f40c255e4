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

    // Where things are: the record of a menu is filled as the bar fills it.
    static void Positions(int menu, int item, int& x, int& y);
    static bool Recorded(const char* part);

    std::string script;
};
