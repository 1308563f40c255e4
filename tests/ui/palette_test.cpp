/*
 * Checks the interface palette and the background tile. InterfacePalette keeps 8 bits per
 * component while the DAC gets 6, and the tests compare the two after blackouts and fades. The
 * pattern tests load a GIF into PatternTile and watch TrackedAllocationTotal to see that the
 * memory is given back on release and after a failed load.
 */
#include <cstring>
#include <string>

#include "platform/clock.h"
#include "platform/dos.h"
#include "support/temp_folder.h"
#include "ui/ui_fixture.h"

namespace {

class PaletteTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Open();
    }
    // Tells whether the 256 DAC registers hold the palette at the given percentage. Each component
    // is first cut to 6 bits and then scaled with the fraction dropped, so 250 at 2 percent is 62
    // * 2 / 100 = 1, while 130 gives 32 * 2 / 100 = 0.
    static bool DacIsPalette(int percent) {
        for (int i = 0; i < 256; ++i) {
            uint8_t c[3];
            VideoGetDacRegister(static_cast<uint8_t>(i), c[0], c[1], c[2]);
            for (int k = 0; k < 3; ++k)
                if (c[k] != (InterfacePalette[i][k] >> 2) * percent / 100) return false;
        }
        return true;
    }
    static std::string DosPathOf(const std::string& host) { return DosFromHostPath(host); }
};

TEST_F(PaletteTest, SetPaletteEntryStoresBytesAndGivesTheDacSixBits) {
    SetPaletteEntry(255, 255, 128, 0);
    EXPECT_EQ(InterfacePalette[255][0], 255);
    EXPECT_EQ(InterfacePalette[255][1], 128);
    EXPECT_EQ(InterfacePalette[255][2], 0);
    uint8_t r, g, b;
    VideoGetDacRegister(255, r, g, b);
    EXPECT_EQ(r, 63);
    EXPECT_EQ(g, 32);
    EXPECT_EQ(b, 0);
}

TEST_F(PaletteTest, BlackOutAndRestore) {
    // Port 0x3C6 is the DAC's pixel mask. Changing it first shows that BlackOutPalette puts 0xFF
    // back.
    VgaPortWrite(0x3C6, 0x0F);
    BlackOutPalette();
    EXPECT_TRUE(DacIsPalette(0));
    EXPECT_EQ(VideoPixelMask(), 0xFF);
    RestorePalette();
    EXPECT_TRUE(DacIsPalette(100));
}

TEST_F(PaletteTest, FadesEndExactlyOnThePaletteOrTwoPercentOfIt) {
    // The 250 still gives 1 at 2 percent, so the end of the fade-out can be told from full black.
    SetPaletteEntry(3, 250, 130, 7);
    BlackOutPalette();
    uint64_t start = ClockMilliseconds();
    FadePalette(0);
    EXPECT_TRUE(DacIsPalette(100));
    EXPECT_GE(ClockMilliseconds() - start, 500u);   // 50 steps of 10 ms
    FadePalette(1);
    EXPECT_TRUE(DacIsPalette(2));
    EXPECT_FALSE(DacIsPalette(0));
}

TEST_F(PaletteTest, WithoutFadingThePaletteComesAtOnce) {
    Config.FadeInterface = 0;
    BlackOutPalette();
    uint64_t start = ClockMilliseconds();
    FadePalette(0);
    EXPECT_TRUE(DacIsPalette(100));
    // Less than a single 10 ms step of a fade.
    EXPECT_LT(ClockMilliseconds() - start, 10u);
    FadePalette(1);
    EXPECT_TRUE(DacIsPalette(0));
}

TEST_F(PaletteTest, PatternTileLoadsFromAGifAndIsFreed) {
    const uint32_t held = TrackedAllocationTotal;
    Config.PatternPath = DosPathOf(MIRDAN_FIXTURES_DIR "/images/noise100.gif");
    Config.DisplayPattern = 1;
    LoadInterfacePattern(2);
    ASSERT_EQ(Config.DisplayPattern, 1);
    ASSERT_NE(PatternTile.block, nullptr);
    EXPECT_EQ(PatternTile.width, 100);
    EXPECT_EQ(PatternTile.height, 100);
    EXPECT_EQ(PatternTile.block[0], 100);   // an image block: header, then pixels
    EXPECT_EQ(PatternTile.block[2], 100);
    EXPECT_EQ(TrackedAllocationTotal, held + 100 * 100 + 6);
    DrawBox(0, 0, 199, 99, 1, -1);
    // Pixel (3, 4) lies at 6 + 4 * 100 + 3 = 409 in the block, and x = 103 wraps to the same one.
    EXPECT_EQ(GetPixelColour(3, 4), PatternTile.block[6 + 4 * 100 + 3]);
    EXPECT_EQ(GetPixelColour(103, 4), PatternTile.block[6 + 4 * 100 + 3]);
    LoadInterfacePattern(0);
    EXPECT_EQ(PatternTile.block, nullptr);
    EXPECT_EQ(TrackedAllocationTotal, held);
    LoadInterfacePattern(1);   // not an action
    EXPECT_EQ(PatternTile.block, nullptr);
}

TEST_F(PaletteTest, AnUnusablePatternSwitchesPatternDisplayOff) {
    TempFolder folder;
    folder.Write("EMPTY.GIF", "");
    // The length is given because the text holds zero bytes, at which a plain conversion would
    // stop.
    folder.Write("TRUNC.GIF", std::string("GIF87a\x10\x00\x10\x00\x00\x00\x00,\x00\x00\x00\x00\x10\x00\x10\x00\x00\x02", 24));
    const std::string cases[] = {
        "",                                                    // no path
        DosPathOf(folder / "MISSING.GIF"),
        DosPathOf(folder / "EMPTY.GIF"),
        DosPathOf(folder / "TRUNC.GIF"),                       // size reads, pixels do not
        DosPathOf(MIRDAN_FIXTURES_DIR "/images/render_89a.gif"),
    };
    const uint32_t held = TrackedAllocationTotal;
    for (const std::string& path : cases) {
        Config.PatternPath = path;
        // Set again for each path, since a failed load switches it off.
        Config.DisplayPattern = 1;
        LoadInterfacePattern(2);
        EXPECT_EQ(Config.DisplayPattern, 0) << path;
        EXPECT_EQ(PatternTile.block, nullptr) << path;
        EXPECT_EQ(TrackedAllocationTotal, held) << path;
    }
    // In 16 colours the pattern is switched off whatever the file.
    Open("640", 16);
    Config.PatternPath = DosPathOf(MIRDAN_FIXTURES_DIR "/images/noise100.gif");
    Config.DisplayPattern = 1;
    LoadInterfacePattern(2);
    EXPECT_EQ(Config.DisplayPattern, 0);
    EXPECT_EQ(PatternTile.block, nullptr);
    // A box in pattern mode then fills plainly.
    DrawBox(0, 0, 9, 9, 5, -1);
    EXPECT_EQ(GetPixelColour(4, 4), 5);
}

}  // namespace
