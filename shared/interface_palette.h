// The interface palette shared by the modeller and the Targa-to-GIF converter.
// Texture thumbnails are GIF pictures whose pixels index this table.
#pragma once
#include <cstdint>

struct PaletteTable {
    uint8_t rgb[256][3];
};

// Live table (8-bit components). Changed only through SetPaletteEntry and the
// colour editors; the DAC receives each component shifted right by 2.
extern PaletteTable InterfacePaletteTable;
extern uint8_t (&InterfacePalette)[256][3];

// The values the table starts with.
extern const uint8_t (&InitialInterfacePalette)[256][3];

// Puts the initial values back into InterfacePalette (tests, new sessions).
void ResetInterfacePalette();
