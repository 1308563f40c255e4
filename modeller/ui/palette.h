// The interface palette in the DAC: setting entries, black-out, restore,
// fades, and the background pattern tile of boxes drawn in pattern mode.
#pragma once
#include <cstdint>

// Stores the colour in InterfacePalette and gives the DAC each component >> 2.
void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
// All 256 DAC entries black.
void BlackOutPalette();
// Black-out, then the whole InterfacePalette >> 2 into the DAC.
void RestorePalette();
// 1 fades the screen out (the DAC left at 2 % of the palette), 0 fades it in
// (ending on the exact palette); 50 steps of 10 ms. With "FadeInterface" 0:
// black-out or restore at once.
void FadePalette(uint8_t direction);
// True from a black-out or a fade out until the palette is restored or
// faded in: nothing drawn meanwhile can be seen.
extern bool PaletteDark;

// The tile of "PatternPath": width x height pixels used as palette indexes
// as they stand, in an image block (6-byte header, then the pixels) of
// width x height + 6 bytes from AllocTracked. Loaded while "DisplayPattern"
// is 1 in 256-colour operation; block is null otherwise.
struct PatternTileRecord {
    int32_t width;
    int32_t height;
    uint8_t* block;
};
extern PatternTileRecord PatternTile;

// 2 loads the tile of "PatternPath", 0 frees it; other actions do nothing.
// A tile that cannot be read switches "DisplayPattern" off.
void LoadInterfacePattern(uint8_t action);
