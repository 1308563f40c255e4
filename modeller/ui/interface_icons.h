// The pictures of the main screen: toolbar icons, the logo and the about
// box's picture, as icon blocks for DrawIcon (16-bit width and height, then
// palette indexes row by row; index 7 is transparent in pixel mode 1).
// Built once, on first use, from drawing code of their own.
#pragma once
#include <cstdint>

enum ToolbarIconId {
    IconRedraw,       // 16 x 16, a circular arrow
    IconSave,         // 19 x 19, a diskette
    IconRender,       // 22 x 21, a small rendered picture
    IconTranslate,    // 18 x 18, a square with two arrows
    IconRotate,       // 19 x 19, a turned square with arrows
    IconScale,        // 19 x 19, a small and a large square with an arrow
    IconCoordinates,  // 19 x 19, a question mark over a grid with axes
    ToolbarIconCount
};

const uint8_t* ToolbarIcon(ToolbarIconId id);
const uint8_t* LogoIcon();       // 120 x 23
const uint8_t* AboutPicture();   // 200 x 177
const uint8_t* MenuBarIcon();    // 40 x 11, the menu bar's mark
const uint8_t* EmptyTextureIcon();   // 100 x 100, a texture without a thumbnail
