// The colour dialogs: the palette picker, the RGB / HSL editor with a live
// preview through one palette entry, and the interface colour scheme.
#pragma once
#include <cstdint>

// A click on one of the 256 swatches (or anywhere: the colour under the
// mouse) gives its palette index; Esc or the right button give -1.
int PickPaletteColour();
// Modal: on Ok the three bytes receive the new colour, on Cancel, Esc or
// the right button they keep theirs. The preview entry (255, or 13 in 16
// colours) gets its own colour back in both cases.
void EditRgbColour(uint8_t& red, uint8_t& green, uint8_t& blue, const char* title);
// The scene's background colour, titled "Background color for image".
void EditImageBackground();
// The scheme dialog of the menu bar: 1 when the last palette pick chose a
// colour (the interface was then redrawn), 0 otherwise.
uint8_t ChooseInterfaceColours();

// Components 0..1. RgbToHsl leaves h (and s) as they are for black and
// greys, where they are not defined.
void RgbToHsl(float r, float g, float b, float& h, float& s, float& l);
void HslToRgb(float h, float s, float l, float& r, float& g, float& b);

// The palette entry the RGB editor previews through.
uint8_t RgbPreviewEntry();
