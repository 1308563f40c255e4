/*
 * Draws one full-screen test picture: a title bar and six titled panels in three columns and two
 * rows, each showing one kind of drawing. All positions are worked out from the screen size and
 * the font height, so the picture follows the graphics mode. Panel draws a frame and then narrows
 * the draw area to its inside, which confines the figures that follow until the next Panel call.
 * Draw area, exclusive-or mode, line style and font are shared drawing state: they are set at the
 * start, changed along the way and put back by the end.
 */
#include "modeller/ui/sampler.h"

#include <algorithm>
#include <cstdio>

#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"

namespace {

// 16 x 16 icon: a house on index 7 (transparent when drawn pixel by pixel).
const uint8_t HouseIcon[4 + 16 * 16] = {
    16, 0, 16, 0,
    7, 7, 7, 7, 7, 7, 7, 4, 4, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 4, 4, 4, 4, 4, 4, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 4, 4, 4, 4, 4, 4, 4, 4, 7, 7, 7, 7,
    7, 7, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 7, 7, 7,
    7, 7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 7, 7,
    7, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 7,
    7, 7, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 7, 7,
    7, 7, 14, 1, 1, 14, 14, 14, 14, 14, 1, 1, 14, 14, 7, 7,
    7, 7, 14, 1, 1, 14, 14, 14, 14, 14, 1, 1, 14, 14, 7, 7,
    7, 7, 14, 14, 14, 14, 6, 6, 6, 14, 14, 14, 14, 14, 7, 7,
    7, 7, 14, 14, 14, 14, 6, 6, 6, 14, 14, 14, 14, 14, 7, 7,
    7, 7, 14, 14, 14, 14, 6, 6, 6, 14, 14, 14, 14, 14, 7, 7,
    7, 7, 14, 14, 14, 14, 6, 6, 6, 14, 14, 14, 14, 14, 7, 7,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
};

// A framed panel; what follows is drawn inside it only.
void Panel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* title) {
    const InterfaceColorTable& c = InterfaceColors;
    // The previous panel left the draw area narrowed to its own inside, so it must be widened
    // before this frame can appear.
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawBox(x1, y1, x2, y2, c.ColorTextBackground, -1);
    DrawLine(x1, y1, x2, y1, c.highlight);
    DrawLine(x1, y1, x1, y2, c.highlight);
    DrawLine(x2, y1, x2, y2, c.shadow);
    DrawLine(x1, y2, x2, y2, c.shadow);
    DrawText(x1 + 4, y1 + 3, title, c.text);
    // One pixel in from each side, so the figures cannot overwrite the bevel lines.
    SetDrawArea(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

}  // namespace

void DrawGraphicsSampler() {
    const InterfaceColorTable& c = InterfaceColors;
    const int32_t W = ScreenMaxX + 1, H = ScreenMaxY + 1;
    const bool colours256 = InterfaceColourCount == 256;
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    // Whatever was drawn before may have left another mode, style or font in force.
    SetXorMode(0);
    SetLineStyle(0);
    SetInterfaceFont(0, 0);
    DrawBox(0, 0, ScreenMaxX, ScreenMaxY, c.ColorInterface, -1);

    char title[96];
    std::snprintf(title, sizeof title, "MIRDAN graphics  %dx%d, %d colours", W, H, InterfaceColourCount);
    DrawBox(0, 0, ScreenMaxX, GetFontHeight() + 5, c.dark, 1);
    DrawText(6, 3, title, c.text);

    const int32_t top = GetFontHeight() + 12;
    // The 40 pixels are two outer margins and two gaps of 10. At 640 wide each column gets (640 -
    // 40) / 3 = 200, the panels start at 10, 220 and 430, and the last ends at 630.
    const int32_t colW = (W - 40) / 3, rowH = (H - top - 20) / 2;
    const int32_t px[3] = {10, 20 + colW, 30 + 2 * colW};
    const int32_t py[2] = {top, top + rowH + 10};

    // Boxes: outlines, fills and the palette.
    Panel(px[0], py[0], px[0] + colW, py[0] + rowH, "Boxes and colours");
    for (int i = 0; i < 6; ++i) {
        // Each box starts 8 pixels further right and down and ends 4 further left than the one
        // before, with outline and fill taking turns. In a column of 200 the first spans 10 to 100
        // and the sixth 50 to 80.
        int32_t inset = 24 + i * 8;
        DrawBox(px[0] + inset - 14, py[0] + inset, px[0] + colW / 2 - i * 4, py[0] + inset + 30, static_cast<uint8_t>(1 + i), i % 2);
    }
    const int cells = colours256 ? 16 : 4;
    // In a column of 200 with 16 cells a row this gives (100 - 20) / 16 = 5: four pixels of colour
    // and one of gap. The minimum of 3 keeps two pixels of colour visible in narrow columns.
    const int32_t cell = std::max<int32_t>(3, (colW / 2 - 20) / cells);
    const int32_t gx = px[0] + colW / 2 + 10, gy = py[0] + 24;
    for (int i = 0; i < cells * cells; ++i)
        DrawBox(gx + (i % cells) * cell, gy + (i / cells) * cell, gx + (i % cells) * cell + cell - 2,
                gy + (i / cells) * cell + cell - 2, static_cast<uint8_t>(i), 1);

    // Lines: a fan and the four styles.
    Panel(px[1], py[0], px[1] + colW, py[0] + rowH, "Lines and styles");
    const int32_t fx = px[1] + 12, fy = py[0] + rowH - 12;
    for (int i = 0; i <= 12; ++i)
        DrawLine(fx, fy, fx + (colW - 24) * i / 12, py[0] + 22 + (i > 6 ? 0 : (rowH / 2) * (6 - i) / 6), static_cast<uint8_t>(1 + i));
    for (int s = 0; s < 4; ++s) {
        SetLineStyle(s);
        int32_t y = py[0] + 26 + s * 8;
        DrawLine(px[1] + colW / 2, y, px[1] + colW - 10, y, c.dark);
    }
    // The style stays in force until changed, so it is set back before the next panel.
    SetLineStyle(0);

    // Circles.
    Panel(px[2], py[0], px[2] + colW, py[0] + rowH, "Circles");
    const int32_t cx = px[2] + colW / 2, cy = py[0] + rowH / 2 + 8;
    // The limit keeps the circles inside the smaller panel dimension. The colour stays within 1 to
    // 15: radius 4 gives 5, 11 gives 12, and 18 wraps round to 4.
    for (int r = 4; r < std::min(colW, rowH) / 2 - 12; r += 7) DrawCircle(cx, cy, r, static_cast<uint8_t>(r % 15 + 1));

    // Exclusive-or: overlapping figures, one drawn twice (gone).
    Panel(px[0], py[1], px[0] + colW, py[1] + rowH, "Exclusive-or");
    const int32_t xx = px[0] + 20, xy = py[1] + 26;
    DrawBox(xx, xy, xx + colW / 2, xy + rowH / 2, 12, 1);
    // From here a colour is combined with what lies beneath: where the box of 10 crosses the box
    // of 12 the pixels become 12 ^ 10 = 6. An outline of 9 over 12 gives 5, and drawn again gives
    // 12 back.
    SetXorMode(1);
    DrawBox(xx + colW / 4, xy + rowH / 4, xx + colW - 40, xy + rowH - 40, 10, 1);
    DrawCircle(xx + colW / 2, xy + rowH / 2 - 10, rowH / 3, 15);
    DrawLine(xx, xy + rowH - 34, xx + colW - 40, xy, 15);
    DrawBox(xx + 5, xy + 5, xx + 60, xy + 40, 9, 0);
    DrawBox(xx + 5, xy + 5, xx + 60, xy + 40, 9, 0);
    SetXorMode(0);

    // Icons: put whole, and pixel by pixel with index 7 transparent.
    Panel(px[1], py[1], px[1] + colW, py[1] + rowH, "Icons");
    // A background other than 7 is needed to tell the rows apart: the icon's corners show in the
    // upper row and let this box through in the lower one.
    DrawBox(px[1] + 10, py[1] + 24, px[1] + colW - 10, py[1] + 94, 11, 1);
    for (int i = 0; i < 4; ++i) {
        DrawIcon(px[1] + 16 + i * 24, py[1] + 32, 0, HouseIcon);
        DrawIcon(px[1] + 16 + i * 24, py[1] + 70, 1, HouseIcon);
    }

    // Text in the three interface sizes.
    Panel(px[2], py[1], px[2] + colW, py[1] + rowH, "Text");
    DrawBox(px[2] + 4, py[1] + 20, px[2] + colW - 4, py[1] + rowH - 4, c.ColorTextBackground, 1);   // legible on any pattern
    int32_t ty = py[1] + 24;
    static const char* const samples[3] = {"Size 0: interface text", "Size 1: h12 face", "Size 2: menu bar"};
    for (uint8_t size = 0; size < 3; ++size) {
        // The font must be chosen before GetFontHeight is called, as the spacing of the two lines
        // and the step to the next sample follow the size in force.
        SetInterfaceFont(0, size);
        DrawText(px[2] + 8, ty, samples[size], c.text);
        DrawText(px[2] + 8, ty + GetFontHeight() + 2, "AaBbCc 0123 \xE9\xE8\xE0\xE7\xB0", c.messageText);
        ty += 2 * GetFontHeight() + 10;
    }
    SetInterfaceFont(0, 0);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
}
