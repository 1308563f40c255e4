// The DOS console keyboard of the text-mode tools (what kbhit and getch
// gave), read from the host's standard input. The graphics programs read
// their keys through platform/input.h instead.
//
// A terminal is read key by key without echo (its mode is restored after
// every call); a pipe or a file is read byte by byte. Enter reads as 13
// (CR), as under DOS. A key the terminal sends as an escape sequence (cursor
// and function keys) reads as 0 followed by 0 (an extended key of unknown
// scan code); Esc alone reads as 27.
#pragma once

bool ConsoleKeyWaiting();  // a key can be read now; false at the end of the input
int ConsoleKeyRead();      // waits for a key (0..255); -1 at the end of the input
// Drops the keys typed ahead at a terminal (what emptying the BIOS keyboard
// buffer did). A pipe or a file keeps its bytes: they are the keys to come.
void ConsoleDiscardKeys();
