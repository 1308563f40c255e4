// Calls of the main screen and the viewports that the toolkit makes. They
// belong to the screen layout (status counters, the full interface redraw),
// the graphics restart and the viewport drawing; interface_standins.cpp
// answers each of them until its owner provides it (the stand-ins go then).
#pragma once
#include <cstdint>

// Mode 0: the viewport under the mouse becomes the current one; 1 draws the
// current viewport's highlight frame, 2 removes it. Returns the current
// viewport. Stand-in: 0, nothing drawn.
int32_t SelectViewportUnderMouse(uint8_t mode);
// The counters of the status bar. Stand-in: nothing.
void DrawStatusCounters();
// The whole main screen; fadeIn nonzero fades the palette in. Stand-in:
// the palette is restored, nothing is drawn.
void DrawInterface(uint8_t fadeIn);
// Viewport 0..3, or all with 5. Stand-in: nothing.
void RedrawViewports(int32_t viewport, uint8_t withFrame);
// "GraphicMode" = mode, graphics restarted, the interface redrawn when
// redraw is nonzero. Stand-in: InitGraphics, then DrawInterface.
void ChangeGraphicMode(const char* mode, uint8_t redraw);
