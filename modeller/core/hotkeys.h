// The hotkeys and the right mouse button, polled in every pass of the main
// loop and of the command columns.
#pragma once
#include <cstdint>

// 0 when no key is waiting (a key pushed back by CheckUserAbort counts).
// Otherwise reads one key, runs its command and returns 1, or -2 for the
// quit keys Alt-X and Alt-F4 (the caller asks the question). Letters act in
// either case; a key of no table does nothing and still gives 1. Extended
// keys are told apart by their code alone: each Alt key has a code of its
// own, so the Alt flag need not be held still when the key is read.
int32_t DispatchShortcutKey();

// One key from the console: the character, or for an extended key (0, then
// its scan code) the scan code with `extended` set.
uint8_t ReadKeyFlagExtended(uint8_t& extended);

// The two "Help for shortkeys" boxes, one after the other.
void ShowShortcutHelp();

// Mode 14: the "FUNCTIONS FOR MOUSE" dialog that sets MouseMenu. Any other
// mode: waits until no button is held, then runs the MouseMenu function.
void RunMouseMenu(uint8_t mode);

// The labels of the MouseMenu functions 0..10, as the dialog shows them.
enum { MouseMenuCount = 11 };
extern const char* const MouseMenuLabels[MouseMenuCount];
