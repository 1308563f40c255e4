// Graphics start-up, fonts, drawing primitives, image slots and icons.
#include "modeller/ui/graphics.h"

#include <cstring>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/window.h"
#include "platform/font.h"
#include "platform/graph.h"
#include "platform/process.h"
#include "platform/video.h"
#include "shared/interface_palette.h"

// Puts the interface's drawing, font and mode calls on top of the platform's graphics, video and
// font layers. InitGraphics settles the colour count and the mode first, because the icon code
// later chooses its path by that count. Drawing calls share the platform's current colour, pen
// position and clip, so what one call sets is still in force for the next. Saved screen areas stay
// in ImageSlots, which own their buffers until they are freed or saved again.
int32_t ScreenMaxX = 639;
int32_t ScreenMaxY = 479;
ImageSlot ImageSlots[ImageSlotCount];

namespace {

const char* const FontOptions[3] = {
    "h2t'MS Sans Serif'w2bp",
    "h12t'MS Sans Serif'w12bp",
    "h7t'MS Sans Serif'w7bp",
};

const char* const LineStyles[4] = {
    "1111111111111111",
    "1111000011110000",
    "1010101010101010",
    "1100110011001100",
};

const char* const AdapterTexts[13] = {
    "is not a SuperVGA",        "supports the VESA standard", "is made by Video-7",
    "is made by Paradise (WD)", "is made by ATI",             "is made by Tseng (3000)",
    "is made by Tseng (4000)",  "is made by Oak",             "is made by Trident",
    "is made by Chips and Technologies", "is made by Genoa",  "is made by S3",
    "is made by Cirrus Logic",
};

bool FallbackFontReported = false;

// Gives the multiple of b at or below a, not the quotient: Floor(13, 8) is 8 and Floor(-5, 8) is
// -8. Plain division rounds towards zero and would give 0 for -5, leaving the pixels left of 0
// without a tile.
int32_t Floor(int64_t a, int64_t b) {   // b > 0
    int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<int32_t>(q * b);
}

}  // namespace

// ---- Start-up and modes ------------------------------------------------------

int VideoModeFor(const char* graphicMode, int colours) {
    // Any count other than 16 selects the 256-colour mode; "320" ignores the count, since mode
    // 0x13 has 256 colours anyway.
    const bool sixteen = colours == 16;
    if (std::strcmp(graphicMode, "320") == 0) return 0x13;
    if (std::strcmp(graphicMode, "800") == 0) return sixteen ? 0x102 : 0x103;
    if (std::strcmp(graphicMode, "1024") == 0) return sixteen ? 0x104 : 0x105;
    return sixteen ? 0x12 : 0x101;   // "640" and anything else
}

void ChooseVideoMode() {
    int mode = VideoModeFor(Config.GraphicMode.c_str(), Config.PaletteInterface);
    VideoSetMode(mode);
    // Read back after the mode is set, so the limits follow the mode in force: a width of 640
    // gives 639.
    ScreenMaxX = VideoWidth() - 1;
    ScreenMaxY = VideoHeight() - 1;
}

void LogGraphicsAdapter() {
    // The host always offers every mode: the VESA answer of the chip query.
    LogMessage(0, "The graphics adapter %s", AdapterTexts[1]);
}

uint8_t InitGraphics() {
    if (EnvGet("OS") == "Windows_NT") {
        Config.GraphicMode = "640";
        ScreenMaxX = 639;
        ScreenMaxY = 479;
        Config.PaletteInterface = 16;
    }
    if (Config.PaletteInterface != 16 && Config.PaletteInterface != 256) Config.PaletteInterface = 16;
    const int before = InterfaceColourCount;
    InterfaceColourCount = Config.PaletteInterface;
    BlankScreen(1);
    LogGraphicsAdapter();
    VideoSetMode(0x12);
    ChooseVideoMode();
    BlankScreen(0);
    InterfaceColorTable& c = InterfaceColors;
    if (InterfaceColourCount == 16) {
        // With 16 colours the viewport is drawn in dark and the user's colour is kept aside. If
        // that colour is 40, the first start saves 40; a second start finds dark already in place
        // and must not save it over the 40 that a return to 256 colours brings back.
        if (c.ColorViewport != c.dark) c.viewportIn256 = c.ColorViewport;
        c.ColorViewport = c.dark;
    } else if (before == 16) {
        c.ColorViewport = c.viewportIn256;   // back from 16 colours: the user's colour
    }
    return 0;
}

void SetTextMode() { VideoSetMode(3); }

void BlankScreen(uint8_t on) {
    VgaPortRead(0x3DA);   // resets the attribute controller's flip-flop
    VgaPortRead(0x3BA);
    // Bit 5 of the attribute controller's index register connects the palette to the display: 0x00
    // blanks the screen, 0x20 shows it again. The port takes index and data in turn, so without
    // the reads above this byte could land as data.
    VgaPortWrite(0x3C0, on ? 0x00 : 0x20);
}

void SetBorderColour(uint8_t colour) { VideoSetBorderColour(colour); }

void SetInterfaceFont(uint8_t registerFlag, uint8_t size) {
    if (size > 2) return;
    const std::string path = HomePath("SYSTEM\\MODELLER.FON");
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The first attempt counts on an earlier registration unless the caller asks for a new
        // one; the second always registers before selecting.
        if (registerFlag == 1 || attempt == 1) FontRegisterFile(path.c_str());
        if (FontSelect(FontOptions[size]) >= 0) return;
    }
    FontSelectFallback();
    if (!FallbackFontReported) {
        // Set before the box opens, so that a font selection made while it is up cannot open
        // another.
        FallbackFontReported = true;
        LogMessage(0, "The font file %s cannot be used", path.c_str());
        ShowErrorBox("Can't load the font file|%s|The built-in font is used.", path.c_str());
    }
}

void ReleaseFonts() { FontUnregisterAll(); }

// ---- Drawing -----------------------------------------------------------------

void SetDrawColour(uint8_t colour) { GraphSetColour(colour); }
uint8_t GetDrawColour() { return static_cast<uint8_t>(GraphGetColour()); }

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour) {
    GraphSetColour(colour);
    GraphMoveTo(x1, y1);
    GraphLineTo(x2, y2);
}

void MovePen(int32_t x, int32_t y) { GraphMoveTo(x, y); }

void DrawLineTo(int32_t x, int32_t y, uint8_t colour) {
    GraphSetColour(colour);
    GraphLineTo(x, y);
}

void DrawLineRelative(int32_t dx, int32_t dy, uint8_t colour) {
    int32_t x, y;
    GraphGetPosition(x, y);
    GraphSetColour(colour);
    // Added in 64 bits because a signed 32-bit overflow would be undefined.
    GraphLineTo(static_cast<int32_t>(static_cast<int64_t>(x) + dx), static_cast<int32_t>(static_cast<int64_t>(y) + dy));
}

void DrawSegments(const GraphSegment* segments, size_t count) { GraphSegments(segments, count); }

void DrawPixel(int32_t x, int32_t y, uint8_t colour) {
    GraphSetColour(colour);
    GraphSetPixel(x, y);
}

uint8_t GetPixelColour(int32_t x, int32_t y) {
    // A negative answer means no pixel could be read; callers get 0, the same as for a pixel of
    // index 0.
    int c = GraphGetPixel(x, y);
    return c < 0 ? 0 : static_cast<uint8_t>(c);
}

void DrawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, int mode) {
    GraphSetColour(colour);
    if (mode == 0) {
        GraphRectangle(GraphOutline, x1, y1, x2, y2);
        return;
    }
    const PatternTileRecord& tile = PatternTile;
    // The size test also guards the loops below: a tile width or height of 0 would divide by zero
    // in Floor.
    if (mode != -1 || !Config.DisplayPattern || !tile.block || tile.width <= 0 || tile.height <= 0) {
        GraphRectangle(GraphFill, x1, y1, x2, y2);
        return;
    }
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Tiles sit on a grid from the screen origin, so neighbouring boxes join.
    // The caller's clip stays in force and comes back afterwards.
    GraphPushState();
    GraphSetClip(x1, y1, x2, y2);
    // With x1 = 100, x2 = 150 and a tile 64 wide, tiles go to 64 and 128, and the clip cuts off
    // what sticks out. The 64-bit counters cannot overflow when a box reaches the largest
    // coordinate.
    for (int64_t ty = Floor(y1, tile.height); ty <= y2; ty += tile.height)
        for (int64_t tx = Floor(x1, tile.width); tx <= x2; tx += tile.width)
            GraphPutImage(static_cast<int32_t>(tx), static_cast<int32_t>(ty), tile.block, GraphReplace);
    GraphPopState();
}

void DrawCircle(int32_t cx, int32_t cy, int32_t r, uint8_t colour) {
    GraphSetColour(colour);
    // The bounding box is worked out in 64 bits and then clamped, so a huge radius cannot wrap to
    // the other side of the screen.
    int64_t x1 = static_cast<int64_t>(cx) - r, x2 = static_cast<int64_t>(cx) + r;
    int64_t y1 = static_cast<int64_t>(cy) - r, y2 = static_cast<int64_t>(cy) + r;
    auto clamp = [](int64_t v) { return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); };
    GraphEllipse(GraphOutline, clamp(x1), clamp(y1), clamp(x2), clamp(y2));
}

void SetXorMode(int mode) {
    if (mode == 0)
        GraphSetPlotAction(GraphReplace);
    else if (mode == 1)
        GraphSetPlotAction(GraphXor);
    else
        GraphSetPlotAction(mode);
}

void SetLineStyle(int style) {
    if (style < 0 || style > 3) return;
    GraphSetLineStyle(BitStringToWord(LineStyles[style]));
}

void DrawText(int32_t x, int32_t y, const char* text, uint8_t colour) {
    GraphSetColour(colour);
    GraphMoveTo(x, y);
    GraphText(text);
}

int32_t GetFontHeight() { return FontHeight(); }
int32_t GetTextWidth(const char* text) { return FontTextWidth(text); }

void SetDrawArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { GraphSetClip(x1, y1, x2, y2); }

uint8_t SaveRestoreScreenArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t action, int slot) {
    if (slot < 0 || slot >= ImageSlotCount) return 0;
    ImageSlot& s = ImageSlots[slot];
    switch (action) {
    case 2: {
        // A slot saved again without being freed gives its old buffer back
        // first instead of losing it.
        if (s.buffer) FreeTracked(s.buffer, s.size);
        // Emptied before the allocation, so that after a failure the slot holds nothing and a
        // later restore does nothing.
        s = ImageSlot{0, nullptr};
        size_t size = GraphImageSize(x1, y1, x2, y2);
        auto* buffer = static_cast<uint8_t*>(AllocTracked(size));
        if (!buffer) break;
        GraphGetImage(x1, y1, x2, y2, buffer);
        s = ImageSlot{static_cast<uint32_t>(size), buffer};
        break;
    }
    case 1:
        // The buffer stays in the slot, so the image can be put back again until action 0 frees
        // it.
        if (s.buffer) GraphPutImage(x1, y1, s.buffer, GraphReplace);
        break;
    case 0:
        if (s.buffer) FreeTracked(s.buffer, s.size);
        s = ImageSlot{0, nullptr};
        break;
    default:
        break;
    }
    return 0;
}

uint8_t NearestSixteenColour(uint8_t index) {
    if (index < 16) return index;
    const uint8_t* want = InterfacePalette[index];
    int best = 0;
    long bestDistance = -1;
    for (int k = 0; k < 16; ++k) {
        long d = 0;
        for (int i = 0; i < 3; ++i) {
            const long delta = long(InterfacePalette[k][i]) - long(want[i]);
            d += delta * delta;
        }
        // The strict comparison gives a tie to the lower index; -1 marks that no entry has been
        // measured yet.
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = k;
    }
    return static_cast<uint8_t>(best);
}

void DrawIcon(int32_t x, int32_t y, uint8_t pixelMode, const uint8_t* icon) {
    const int32_t width = icon[0] | (icon[1] << 8);
    const int32_t height = icon[2] | (icon[3] << 8);
    const uint8_t* pixels = icon + 4;
    if (InterfaceColourCount == 256 && pixelMode == 0) {
        // An icon's header has 4 bytes but an image block's has 6, so the pixels move back by two:
        // a 32 x 32 icon needs 1030 bytes. The two extra bytes stay zero.
        std::vector<uint8_t> block(static_cast<size_t>(width) * height + 6);
        block[0] = icon[0];
        block[1] = icon[1];
        block[2] = icon[2];
        block[3] = icon[3];
        std::memcpy(block.data() + 6, pixels, static_cast<size_t>(width) * height);
        GraphPutImage(x, y, block.data(), GraphReplace);
        return;
    }
    const int32_t w = icon[0], h = icon[2];   // low bytes only in this path
    const bool sixteen = InterfaceColourCount == 16;
    uint8_t shown[256];
    // Mapped once per icon, so the nearest-colour search is not repeated for each pixel.
    for (int i = 0; i < 256; ++i) shown[i] = sixteen ? NearestSixteenColour(static_cast<uint8_t>(i)) : static_cast<uint8_t>(i);
    for (int32_t row = 0; row < h; ++row)
        for (int32_t col = 0; col < w; ++col) {
            uint8_t c = pixels[row * width + col];
            // Transparency goes by the icon's own index, before mapping: a pixel above 15 whose
            // nearest entry is 7 is still drawn.
            if (c != 7) DrawPixel(x + col, y + row, shown[c]);
        }
}

// ---- Text mode -------------------------------------------------------------------

void SetTextCursor(int32_t column, int32_t row) { VideoTextSetCursor(row, column); }

int32_t GetTextCursorRow() {
    int row, column;
    VideoTextGetCursor(row, column);
    return row + 1;
}

int32_t GetBiosVideoMode() { return VideoGetMode(); }
