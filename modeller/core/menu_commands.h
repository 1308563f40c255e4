// The seven menus of the pull-down menu bar as tables (labels, marks, when
// each item can be chosen, help texts and commands) and the dispatch of a
// chosen item. The bar itself is modeller/ui/menu_bar.h.
#pragma once
#include <cstdint>

// Runs the bar (RunMenuBar) and the command of the item chosen: 0 when
// nothing was chosen, -2 for "Quit", -1 after the commands that ask the
// caller to redraw or re-enter its loop, 1 otherwise (also after Esc or a
// click on a separator).
int32_t DispatchMenuCommand();

// Runs the command of one menu code (menu * 256 + item + 1) as the dispatch
// does after the bar closed; a code of no item runs nothing and gives 1.
int32_t RunMenuCommand(int32_t code);
