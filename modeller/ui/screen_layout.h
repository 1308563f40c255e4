// The main screen's layout: the command column (left, or right with
// "RightButtons"), one or four viewports beside it, the message row with the
// toolbar under them and the counter bar at the bottom edge. Everything is
// computed from ScreenMaxX, ScreenMaxY and "RightButtons" alone.
#pragma once
#include <cstdint>

// Layout values, valid from the last ComputeScreenLayout until the next.
extern int32_t CommandColumnX;   // left edge of the command column
extern int32_t ViewAreaLeft;     // right edge of the command column
extern int32_t MessageRowY;      // top of the message row and the toolbar
extern int32_t ScreenCentreX;    // centre of the viewport area (dialogs, boxes)
extern int32_t ScreenCentreY;
extern int32_t MenuBarLeft;      // the pull-down menu bar on the top pixel row
extern int32_t MenuBarRight;
extern int32_t HelpAreaWidth;    // 240: help text at the right of the message row

// The layout values and the four viewport rectangles (width, height, centre,
// screen corner) without drawing. With framesOnly 1 in four-viewport mode
// the rectangles and values stay as they are (the split may have moved).
void ComputeLayoutValues(uint8_t framesOnly);

// ComputeLayoutValues, then the separating cross (when the rectangles were
// computed in four-viewport mode) and the viewport frames; in four-viewport
// mode each rectangle goes to the debug log and the current viewport's
// highlight is redrawn.
void ComputeScreenLayout(uint8_t framesOnly);

// The sunken panels of the status text, the help text and the counter bar.
void DrawStatusFrames();
// The counters of the bottom bar and the current texture's name.
void DrawStatusCounters();
// The free-memory counter: the start-up free memory (at most the 99999 kb
// the panel shows) less the tracked allocations, in units of 1024 bytes.
uint32_t FreeMemoryCounterKb();
// The eight main command buttons, with no mark.
void DrawMainMenuButtons();
// A radio mark in the main button whose id is `code` (0: none).
void MarkCurrentMenuButton(uint8_t code);
// The toolbar buttons and their faces.
void DrawToolbar();
// The whole main screen; fadeIn fades the palette in at the end.
void DrawInterface(uint8_t fadeIn);
// Fills a button's rectangle with the interface colour.
void EraseButton(int id);
// The about window; closes by itself after about eight seconds.
void ShowAboutBox();

// The text of the current-texture panel: "[WOOD.TEX]" for an identifier
// "#C:\TEX\WOOD.TEX", "[Default]" for "Default".
void FormatTextureLabel(char* destination, int size, const char* identifier);
