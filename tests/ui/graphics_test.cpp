/*
 * Checks the drawing layer from the outside: a test opens a mode with Open, calls drawing
 * functions and reads the result back with GetPixelColour or from the raw screen buffer. Settings
 * travel through globals such as Config, PatternTile and InterfaceColors, and opening a mode may
 * rewrite some of them. Line style, pen and XOR mode also carry over from one call to the next, so
 * the order of calls within a test matters.
 */
#include <cstring>
#include <random>
#include <vector>

#include "modeller/core/program.h"
#include "platform/graph.h"
#include "ui/ui_fixture.h"

namespace {

using GraphicsTest = UiTest;

// A width outside the known modes, such as 1280 or 64, falls back to 640 with the colours asked
// for. At 320 the mode is 13h either way, and only the colour count differs.
TEST_F(GraphicsTest, ModeTable) {
    struct Case {
        const char* mode;
        int colours;
        int expectedMode, maxX, maxY, coloursInForce;
    };
    const Case cases[] = {
        {"320", 256, 0x13, 319, 199, 256},  {"320", 16, 0x13, 319, 199, 16},   // 16 asked: still 13h
        {"640", 16, 0x12, 639, 479, 16},    {"640", 256, 0x101, 639, 479, 256},
        {"800", 16, 0x102, 799, 599, 16},   {"800", 256, 0x103, 799, 599, 256},
        {"1024", 16, 0x104, 1023, 767, 16}, {"1024", 256, 0x105, 1023, 767, 256},
        {"1280", 256, 0x101, 639, 479, 256}, {"1280", 16, 0x12, 639, 479, 16},
        {"64", 256, 0x101, 639, 479, 256},  {"1024", 100, 0x104, 1023, 767, 16},  // 100 colours: 16
    };
    for (const Case& c : cases) {
        Open(c.mode, c.colours);
        EXPECT_EQ(GetBiosVideoMode(), c.expectedMode) << c.mode << "/" << c.colours;
        EXPECT_EQ(ScreenMaxX, c.maxX) << c.mode;
        EXPECT_EQ(ScreenMaxY, c.maxY) << c.mode;
        EXPECT_EQ(Config.PaletteInterface, c.coloursInForce);
        EXPECT_EQ(InterfaceColourCount, c.coloursInForce);
        EXPECT_FALSE(VideoBlanked());
    }
}

TEST_F(GraphicsTest, WindowsNtForcesSixteenColoursAt640AndStoresIt) {
    EnvSet("OS", "Windows_NT");
    Open("1024", 256);
    EXPECT_EQ(GetBiosVideoMode(), 0x12);
    EXPECT_EQ(ScreenMaxX, 639);
    EXPECT_EQ(ScreenMaxY, 479);
    EXPECT_EQ(Config.GraphicMode, "640");   // what the next configuration write stores
    EXPECT_EQ(Config.PaletteInterface, 16);
    EXPECT_EQ(InterfaceColors.ColorViewport, InterfaceColors.dark);   // black viewports
    EnvSet("OS", "Windows_NT4");           // only the exact text counts
    // The first Open left 640, 16 colours and dark viewports in the globals, so they go back to
    // their defaults before the second.
    ResetConfigDefaults();
    ResetInterfaceColors();
    Open("1024", 256);
    EXPECT_EQ(GetBiosVideoMode(), 0x105);
    EXPECT_EQ(InterfaceColors.ColorViewport, 229);
}

// Switching to 16 colours and back (the "256c interface" menu item) gives
// the viewports their colour back.
TEST_F(GraphicsTest, TheViewportColourComesBackAfterSixteenColours) {
    // 77 is not the default 229, so getting it back shows that the colour was remembered, not
    // reset.
    InterfaceColors.ColorViewport = 77;
    Open("640", 256);
    Open("640", 16);
    EXPECT_EQ(InterfaceColors.ColorViewport, InterfaceColors.dark);
    Open("640", 256);
    EXPECT_EQ(InterfaceColors.ColorViewport, 77);
    Open("800", 256);   // a new mode alone changes nothing
    EXPECT_EQ(InterfaceColors.ColorViewport, 77);
}

TEST_F(GraphicsTest, PatternBoxesTileFromTheScreenOrigin) {
    Open();
    // A 32 x 32 tile whose every pixel is different from its neighbours'.
    const int w = 32, h = 32;
    PatternTile.width = w;
    PatternTile.height = h;
    // One byte per pixel after a 6-byte header: 32 * 32 + 6 = 1030 bytes. The tile comes from the
    // tracked allocator because the fixture's TearDown frees it through LoadInterfacePattern(0).
    PatternTile.block = static_cast<uint8_t*>(AllocTracked(w * h + 6));
    uint8_t* block = PatternTile.block;
    block[0] = w;
    block[1] = 0;
    block[2] = h;
    block[3] = 0;
    // Values run from 1 to 250, never 0, so a tile pixel can't be mistaken for the empty
    // background. Pixel 36 gives 1 + 252 % 250 = 3.
    for (int i = 0; i < w * h; ++i) block[6 + i] = static_cast<uint8_t>(1 + (i * 7) % 250);
    // Takes absolute screen coordinates, not offsets from the box corner: at (37, 5) the index is
    // 5 * 32 + 5 = 165 and the colour 1 + 1155 % 250 = 156.
    auto tile = [&](int x, int y) { return block[6 + (y % h) * w + (x % w)]; };
    Config.DisplayPattern = 1;

    SetDrawArea(0, 0, 200, 200);   // the caller's clip survives the box
    // The box crosses the tile edges at 32, so the wrap is tested in both directions. Colour 3 is
    // ignored while the tile is in use.
    DrawBox(5, 5, 40, 40, 3, -1);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            bool inside = x >= 5 && x <= 40 && y >= 5 && y <= 40;
            ASSERT_EQ(GetPixelColour(x, y), inside ? tile(x, y) : 0) << x << "," << y;
        }
    int32_t x1, y1, x2, y2;
    GraphGetClip(x1, y1, x2, y2);
    EXPECT_EQ(x2, 200);
    EXPECT_EQ(y2, 200);

    // The same pattern as one box over the whole screen.
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawBox(0, 0, ScreenMaxX, ScreenMaxY, 3, -1);
    for (int y = 0; y < 480; y += 7)
        for (int x = 0; x < 640; x += 5) ASSERT_EQ(GetPixelColour(x, y), tile(x, y));

    // Without the pattern, mode -1 fills like mode 1; mode 0 is the outline.
    Config.DisplayPattern = 0;
    DrawBox(100, 100, 110, 110, 3, -1);
    EXPECT_EQ(GetPixelColour(105, 105), 3);
    DrawBox(120, 120, 130, 130, 4, 0);
    EXPECT_EQ(GetPixelColour(120, 125), 4);
    // The inside keeps the tile drawn before, which at (125, 125) is 1 + 6699 % 250 = 200.
    EXPECT_NE(GetPixelColour(125, 125), 4);
}

TEST_F(GraphicsTest, LineStylesFromTheirBitStrings) {
    Open();
    SetLineStyle(1);
    DrawLine(10, 10, 41, 10, 9);
    // Style 1 is four pixels on and four off. Both end points count, so x from 10 to 41 makes 32
    // pixels, or four periods.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(GetPixelColour(10 + i, 10), (i % 8) < 4 ? 9 : 0) << i;
    SetLineStyle(7);   // unknown: style 1 stays
    DrawLine(10, 20, 41, 20, 9);
    EXPECT_EQ(GetPixelColour(14, 20), 0);
    SetLineStyle(3);
    DrawLine(10, 30, 17, 30, 9);
    EXPECT_EQ(GetPixelColour(11, 30), 9);
    EXPECT_EQ(GetPixelColour(12, 30), 0);
    SetLineStyle(0);
    DrawLine(10, 40, 17, 40, 9);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(GetPixelColour(10 + i, 40), 9);
}

TEST_F(GraphicsTest, PenAndRelativeLines) {
    Open();
    MovePen(50, 50);
    DrawLineTo(60, 50, 2);
    // DrawLineTo left the pen at (60, 50), so this line runs down to (60, 60), end pixel included.
    DrawLineRelative(0, 10, 3);
    EXPECT_EQ(GetPixelColour(55, 50), 2);
    EXPECT_EQ(GetPixelColour(60, 55), 3);
    EXPECT_EQ(GetPixelColour(60, 60), 3);
    EXPECT_EQ(GetDrawColour(), 3);
    DrawCircle(100, 100, 10, 5);
    EXPECT_EQ(GetPixelColour(90, 100), 5);
    EXPECT_EQ(GetPixelColour(110, 100), 5);
    EXPECT_EQ(GetPixelColour(100, 90), 5);
    EXPECT_EQ(GetPixelColour(100, 111), 0);
}

TEST_F(GraphicsTest, IconIndexSevenIsTransparentOnlyPixelByPixel) {
    // 3 x 2 icon: 7 in its middle column.
    static const uint8_t icon[4 + 6] = {3, 0, 2, 0, 1, 7, 2, 3, 7, 4};
    struct Case {
        int colours;
        uint8_t pixelMode;
        bool sevenDrawn;
    };
    // Index 7 is painted only with 256 colours and pixelMode 0; the other three cases leave the
    // background there.
    const Case cases[] = {{256, 0, true}, {256, 1, false}, {16, 0, false}, {16, 1, false}};
    for (const Case& c : cases) {
        Open("640", c.colours);
        DrawBox(0, 0, 20, 20, 9, 1);
        DrawIcon(10, 10, c.pixelMode, icon);
        EXPECT_EQ(GetPixelColour(10, 10), 1);
        EXPECT_EQ(GetPixelColour(12, 11), 4);
        EXPECT_EQ(GetPixelColour(11, 10), c.sevenDrawn ? 7 : 9) << c.colours << "/" << int(c.pixelMode);
        EXPECT_EQ(GetPixelColour(11, 11), c.sevenDrawn ? 7 : 9);
        EXPECT_EQ(GetPixelColour(13, 10), 9);
    }
}

TEST_F(GraphicsTest, ImageSlotsSaveRestoreAndFree) {
    Open();
    std::mt19937 rng(1);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) DrawPixel(x, y, static_cast<uint8_t>(rng()));
    std::vector<uint8_t> before;
    for (int y = 10; y <= 29; ++y)
        for (int x = 10; x <= 49; ++x) before.push_back(GetPixelColour(x, y));

    const uint32_t held = TrackedAllocationTotal;
    // Action 2 saves, 1 restores and 0 frees.
    EXPECT_EQ(SaveRestoreScreenArea(10, 10, 49, 29, 2, 5), 0);
    // Corners are inclusive: 49 - 10 + 1 = 40 columns and 29 - 10 + 1 = 20 rows, plus the 6-byte
    // header, make 806 bytes.
    EXPECT_EQ(ImageSlots[5].size, 40u * 20u + 6u);
    EXPECT_EQ(TrackedAllocationTotal, held + 806);
    // Saving again without freeing does not keep the old buffer.
    SaveRestoreScreenArea(10, 10, 49, 29, 2, 5);
    EXPECT_EQ(TrackedAllocationTotal, held + 806);

    DrawBox(0, 0, 99, 99, 0, 1);
    SaveRestoreScreenArea(10, 10, 0, 0, 1, 5);   // x2, y2 unused
    std::vector<uint8_t> after;
    for (int y = 10; y <= 29; ++y)
        for (int x = 10; x <= 49; ++x) after.push_back(GetPixelColour(x, y));
    EXPECT_EQ(after, before);
    // Restored elsewhere, at its top-left corner.
    SaveRestoreScreenArea(60, 70, 0, 0, 1, 5);
    EXPECT_EQ(GetPixelColour(60, 70), before[0]);

    SaveRestoreScreenArea(0, 0, 0, 0, 0, 5);
    EXPECT_EQ(ImageSlots[5].buffer, nullptr);
    EXPECT_EQ(TrackedAllocationTotal, held);
    // An empty slot, another action, a slot out of range: nothing happens.
    DrawBox(0, 0, 99, 99, 6, 1);
    SaveRestoreScreenArea(10, 10, 0, 0, 1, 5);
    SaveRestoreScreenArea(10, 10, 20, 20, 3, 6);
    SaveRestoreScreenArea(10, 10, 20, 20, 2, 255);
    SaveRestoreScreenArea(10, 10, 20, 20, 2, -1);
    EXPECT_EQ(GetPixelColour(10, 10), 6);
    EXPECT_EQ(TrackedAllocationTotal, held);
}

TEST_F(GraphicsTest, ExclusiveOrDrawnTwiceRestoresTheScreen) {
    Open();
    std::mt19937 rng(2);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) DrawPixel(x, y, static_cast<uint8_t>(rng()));
    // One byte per pixel in the 640 x 480 mode that Open picks by default. The whole screen is
    // kept, so a lasting change outside the noise is noticed as well.
    std::vector<uint8_t> before(VideoPixels(), VideoPixels() + 640 * 480);
    SetXorMode(1);
    // The second pass undoes the first because v ^ c ^ c is v: 0x5A ^ 0x3C = 0x66, and 0x66 ^ 0x3C
    // = 0x5A. Both passes must draw the same shapes, but overlaps between them do no harm.
    for (int pass = 0; pass < 2; ++pass) {
        // Set again in each pass, since the box and the shapes after it are drawn with style 0.
        SetLineStyle(2);
        DrawLine(0, 0, 199, 150, 0x3C);
        SetLineStyle(0);
        DrawBox(20, 20, 120, 90, 0x11, 0);
        DrawBox(30, 100, 60, 130, 0x22, 1);
        DrawCircle(150, 150, 30, 0x44);
        DrawText(10, 180, "XOR text", 0x55);
    }
    SetXorMode(0);
    EXPECT_EQ(std::vector<uint8_t>(VideoPixels(), VideoPixels() + 640 * 480), before);
}

TEST_F(GraphicsTest, AMissingFontFileRetriesOnceThenFallsBackAndSaysSoOnce) {
    Open();
    StartDrive = "C:";
    StartDirectory = "\\no\\such\\mirdan\\home";
    SetInterfaceFont(1, 0);
    EXPECT_GT(GetFontHeight(), 0);
    EXPECT_GT(GetTextWidth("Abc"), 0);
    SetInterfaceFont(0, 2);
    SetInterfaceFont(0, 9);   // not a size: nothing
    int errors = 0;
    for (int i = 0; i < RecordedMessageCount(); ++i)
        if (RecordedMessageAt(i).error) {
            ++errors;
            EXPECT_NE(std::strstr(RecordedMessageAt(i).text, "MODELLER.FON"), nullptr);
        }
    EXPECT_LE(errors, 1);
    DrawText(5, 5, "Fallback", 14);
    bool drawn = false;
    for (int y = 5; y < 5 + GetFontHeight(); ++y)
        for (int x = 5; x < 5 + GetTextWidth("Fallback"); ++x) drawn |= GetPixelColour(x, y) == 14;
    EXPECT_TRUE(drawn);
    // The fixture's own code does not clear this global, so the test does it, lest the bad path
    // reach a later test.
    StartDirectory.clear();
}

TEST_F(GraphicsTest, BlankingBorderAndTextMode) {
    Open();
    BlankScreen(1);
    EXPECT_TRUE(VideoBlanked());
    BlankScreen(0);
    EXPECT_FALSE(VideoBlanked());
    SetBorderColour(9);
    EXPECT_EQ(VideoBorderColour(), 9);
    SetTextMode();
    EXPECT_EQ(GetBiosVideoMode(), 3);
    // Column first, then row, both counted from 0. GetTextCursorRow counts from 1 and so gives 3
    // for row 2.
    SetTextCursor(1, 2);
    int row, column;
    VideoTextGetCursor(row, column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(GetTextCursorRow(), 3);
    SetTextCursorShape(6, 7);
    uint8_t s, e;
    VideoTextGetCursorShape(s, e);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(e, 7);
}

}  // namespace
