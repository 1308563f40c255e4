// Keyboard (DOS console input and the BIOS flag byte) and the mouse driver.
//
// Every call here pumps the display's host events first and presents the
// framebuffer when it changed (at most about 60 times a second). A press
// stays down for every button read during at least 25 milliseconds after the
// first read that saw it, however soon the host released it, so a short
// click is seen by each control the program polls, as a person's click is.
#pragma once
#include <cstdint>

// ---- Keyboard --------------------------------------------------------------
// Keys arrive as DOS console bytes: text in code page 437; other keys as 0
// followed by the scan code (the next read returns it). Ctrl+C and
// Ctrl+Break never reach the program.

bool KeyWaiting();                 // a byte can be read without waiting
int KeyRead();                     // waits for a byte and returns it (0..255)
void KeyPushBack(int byte);        // the next KeyRead returns it (one byte)
void KeyFlush();                   // discards every pending byte

enum : uint8_t {
    ShiftRight = 0x01,
    ShiftLeft = 0x02,
    ShiftCtrl = 0x04,
    ShiftAlt = 0x08,
};
uint8_t KeyShiftFlags();           // the BIOS keyboard flag byte

// ---- The window's close request ---------------------------------------------
// Closing the window (or an input script's "close") raises a request that
// stands until the program takes it. While it stands every key read gives
// Esc (27), so whatever menu, dialog or mouse tool is open ends as on Esc;
// the program's main loop takes the request and asks its quit question.
// Keys typed before the close are dropped.

bool WindowCloseRequested();
bool WindowTakeCloseRequest();     // true once per request, which it ends

// ---- Mouse driver ------------------------------------------------------------

bool MousePresent();
// Position in driver coordinates (clamped to the ranges) and the button
// mask (1 left, 2 right, 4 middle).
void MouseRead(int32_t& x, int32_t& y, uint32_t& buttons);
// The position alone (the cursor code reads x and y apart from the buttons).
void MouseReadPosition(int32_t& x, int32_t& y);
// The button mask MouseRead would give.
uint32_t MousePeekButtons();
// The buttons down whose press a button read has already seen (a click that
// the program has taken) read as up from now until they are released; a
// press not yet seen by a read is a new click and stays.
void MouseIgnoreHeldButtons();
void MouseSetPosition(int32_t x, int32_t y);      // warps the host pointer too
void MouseSetRange(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
void MouseGetRange(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY);
// Mickeys per 8 pixels horizontally and vertically and the double-speed
// threshold, as driver function 1Ah takes them.
// The host pointer moves one driver unit per framebuffer pixel whatever the
// sensitivity (the desktop's own pointer speed applies); the values are kept.
void MouseSetSensitivity(int32_t horizontal, int32_t vertical, int32_t threshold);
void MouseGetSensitivity(int32_t& horizontal, int32_t& vertical, int32_t& threshold);
// Motion since the last call, in mickeys (driver function 0Bh).
void MouseReadMotion(int32_t& dx, int32_t& dy);
