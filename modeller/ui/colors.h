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
};

extern InterfaceColorTable InterfaceColors;

// 16 or 256: the "PaletteInterface" setting in force.
extern int InterfaceColourCount;

void ResetInterfaceColors();
