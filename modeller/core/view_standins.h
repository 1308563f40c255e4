// Viewport calls the shell makes, declared here until the viewport code
// lands with its own header; view_standins.cpp answers them meanwhile (the
// highlight frame as it will be; a redraw that only clears the views). Both
// files go when the viewports land.
#pragma once
#include <cstdint>

// 0 makes the viewport under the mouse current and moves the highlight
// frame to it; 1 draws the frame of the current viewport; 2 removes it.
// Returns CurrentViewport.
uint8_t SelectViewportUnderMouse(uint8_t mode);
// Viewport 0..3, or 5 for all four.
void RedrawViewports(int viewport, int withFrame);
