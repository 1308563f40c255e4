// Calls of the main loop into the hotkeys, the right mouse button, the
// pull-down menu bar and the selection-only mode. Until those land,
// menu_hooks.cpp answers them: the keys of the modeller's exits (Alt-X,
// Alt-F4, F1..F5, Alt-S) and of the image viewer (Alt-R, Alt-I) work and
// every other key is read and dropped; the menu bar and the right button do
// nothing. The stand-ins go with them.
#pragma once
#include <cstdint>

// 0 when no key is waiting; else reads one key, acts and returns 1, or -2
// for the quit keys.
int32_t DispatchShortcutKey();
// Nonzero while the mouse is on the top pixel row between MenuBarLeft and
// MenuBarRight.
int32_t IsMouseOnMenuBar(uint8_t cursorShape, uint8_t openFlag);
// Runs the bar and the chosen command: 0 nothing, -2 quit, -1 redraw, 1 done.
int32_t DispatchMenuCommand();
// The right button's function (mode 0) or its configuration dialog (14).
void RunMouseMenu(uint8_t mode);
// The selection-only mode follows the "Selection" check box (the editing
// code, modeller/edit/selection.h).
void SyncSelectionOnlyFlag();
