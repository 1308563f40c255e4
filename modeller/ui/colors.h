// The interface colour scheme: one palette index per role.
#pragma once
#include <cstdint>

struct InterfaceColorTable {
    uint8_t dark = 0;
    uint8_t text = 14;
    uint8_t gauge = 1;
    uint8_t helpText = 13;
    uint8_t optionMark = 6;
    uint8_t ColorViewport = 229;
    uint8_t ColorInterface = 7;
    uint8_t ColorTextBackground = 8;
    uint8_t shadow = 9;
    uint8_t highlight = 14;
    uint8_t messageText = 0;
    uint8_t unused1 = 255;          // no users
    uint8_t unused2 = 13;           // no users
    uint8_t ColorSelection = 6;
    uint8_t objectDefault = 7;
    uint8_t ColorCamera = 4;
    uint8_t ColorAxis = 5;
    uint8_t ColorGrid = 247;
    // "ColorViewport" of 256-colour operation, kept while 16-colour
    // operation draws the viewports in `dark`: a round trip through 16
    // colours gives the user's colour back, and the files keep it.
    uint8_t viewportIn256 = 229;
};

extern InterfaceColorTable InterfaceColors;

// 16 or 256: the "PaletteInterface" setting in force.
extern int InterfaceColourCount;

void ResetInterfaceColors();

// The "ColorViewport" value the configuration and scene files store.
uint8_t StoredViewportColour();
// A "ColorViewport" value read from a file: kept, and in force with 256
// colours: `colours` is the configuration's "PaletteInterface" as read, or
// for a scene the count in force (a palette setting changed in this session
// takes effect at the next start; until then the viewports keep theirs).
void TakeViewportColour(uint8_t value, int colours);
