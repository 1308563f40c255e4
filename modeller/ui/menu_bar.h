// The pull-down menu bar: seven menu records, the bar that drops over the
// top of the screen while the mouse is on its top pixel row, and the menus
// that open under its titles.
//
// The records are refilled each time the bar opens (BuildPullDownMenus, with
// the menu tables of modeller/core/menu_commands.cpp), so that marks and
// greyed items show the settings as they are. Nothing here runs a command:
// the bar gives back a menu code, menu * 256 + item + 1.
//
// Screen-image slot 1 holds what the bar covers, slot 2 what an open menu
// covers; both are put back and freed before the calls return.
#pragma once
#include <cstdint>

enum { PullDownMenuCount = 7, PullDownItemCapacity = 25 };

enum : uint8_t {
    MenuItemPlain = 0,
    MenuItemCheck = 1,   // drawn with check box 1
    MenuItemRadio = 2,   // drawn with option button 1
};

struct PullDownMenu {
    char title[16];
    int32_t xLeft;                                 // left end of the title on the bar
    int32_t xRight;                                // xLeft + the title's width
    int32_t count;                                 // items, at most 25
    char itemText[PullDownItemCapacity][20];       // code page 437; "#" is a separator
    uint8_t kindState[PullDownItemCapacity][2];    // MenuItem kind, state (1 = on)
    char helpText[PullDownItemCapacity][50];
    uint8_t enabled[PullDownItemCapacity];         // 0 = greyed
};

extern PullDownMenu PullDownMenus[PullDownMenuCount];
// Height of the bar ("Gq" in the interface font + 7), the menus' top edge.
// Set each time the bar opens.
extern int32_t MenuBarHeight;

inline int32_t MenuCode(int menu, int item) { return menu * 256 + item + 1; }

// Fills one item (ignored outside the tables); count grows to cover it.
// Texts are cut to their fields; any nonzero enabled is stored as 1; an
// empty or null help is the label.
void AddMenuItem(uint8_t menu, uint8_t item, const char* label, uint8_t kind, uint8_t state, uint8_t enabled,
                 const char* help);
// Empties the seven records.
void ClearPullDownMenus();

// Fills all seven records from the menu tables, with the titles placed from
// MenuBarLeft + 10, 10 pixels apart, in the font selected at the call.
// Defined beside the tables (modeller/core/menu_commands.cpp).
void BuildPullDownMenus();

// The bar, the icon, the current-texture panel (256 colours only) and the
// titles. The caller saved the screen beneath.
void DrawMenuBar();
// Opens menu `menu` under its title: the code of the item chosen, 0 after a
// click outside the menu, -1 for Esc or the right button. Left and Right
// give -2 and -3 (the previous or next menu is wanted); Up, Down and Enter
// move the highlight and choose.
int32_t OpenPullDownMenu(uint8_t menu);
// The bar while the mouse stays on it: a menu code, -1, or 0 when the mouse
// left the bar.
int32_t RunMenuBar();
// 0 unless the mouse is on pixel row 0 strictly between MenuBarLeft and
// MenuBarRight. There: the arrow cursor, then RunMenuBar's result with
// openFlag set, else 1; the cursor shape given is put back when it differs.
int32_t IsMouseOnMenuBar(uint8_t cursorShape, uint8_t openFlag);

// What is open now (tests): whether the bar is down, and the menu open under
// it (-1 for none).
bool MenuBarShown();
int32_t MenuShown();
