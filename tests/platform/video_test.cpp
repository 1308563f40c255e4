/*
 * Drives the emulated VGA through mode calls, port writes and drawing calls, and reads the outcome
 * back from registers, converted pixels, PNG files and text cells. Drawing stores colour indexes;
 * the DAC registers turn them into RGB when a frame is converted or saved, so a palette change
 * alters the picture without a redraw. The state is shared by the whole process, which is why the
 * fixture resets it before each test.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/graph.h"
#include "platform/testing.h"
#include "support/png_image.h"

namespace {

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResetPlatform();
        // TestTextOutput still collects what is written while the echo is off; the text mode test
        // depends on that.
        TestSetTextEcho(false);
    }
};

TEST_F(VideoTest, ModeTable) {
    struct Mode {
        int mode, width, height, colours;
    };
    const Mode modes[] = {{0x12, 640, 480, 16},  {0x13, 320, 200, 256},  {0x101, 640, 480, 256},
                          {0x102, 800, 600, 16}, {0x103, 800, 600, 256}, {0x104, 1024, 768, 16},
                          {0x105, 1024, 768, 256}};
    for (const Mode& m : modes) {
        ASSERT_TRUE(VideoSetMode(m.mode));
        EXPECT_EQ(VideoGetMode(), m.mode);
        EXPECT_FALSE(VideoIsTextMode());
        EXPECT_EQ(VideoWidth(), m.width);
        EXPECT_EQ(VideoHeight(), m.height);
        EXPECT_EQ(VideoColours(), m.colours);
        int32_t x1, y1, x2, y2;
        // A mode set has to widen the clip to the new screen. Going from 320x200 to 640x480, a
        // clip left over from before would still end at 319, 199.
        GraphGetClip(x1, y1, x2, y2);
        EXPECT_EQ(x2, m.width - 1);
        EXPECT_EQ(y2, m.height - 1);
    }
    EXPECT_FALSE(VideoSetMode(0x106));
    EXPECT_EQ(VideoGetMode(), 0x105);   // unchanged
    ASSERT_TRUE(VideoSetMode(3));
    EXPECT_TRUE(VideoIsTextMode());
    // Text mode has no pixel memory, so callers must expect null here.
    EXPECT_EQ(VideoPixels(), nullptr);
}

TEST_F(VideoTest, ModeSetClearsTheScreenAndShowsIt) {
    ASSERT_TRUE(VideoSetMode(0x101));
    GraphSetColour(9);
    GraphRectangle(GraphFill, 0, 0, 639, 479);
    VideoBlank(true);
    // Setting the mode that is already active must do the full work again: clear the pixels and
    // end the blanking.
    ASSERT_TRUE(VideoSetMode(0x101));
    EXPECT_EQ(GraphGetPixel(320, 240), 0);
    EXPECT_FALSE(VideoBlanked());
}

TEST_F(VideoTest, DacPortsAutoIncrementAndKeepSixBits) {
    // This port picks the register; three data writes then fill its red, green and blue, and the
    // third moves on to the next register.
    VgaPortWrite(0x3C8, 254);
    // Just the low six bits count: 0xFF is kept as 63 and 0x40 as 0.
    const uint8_t values[] = {1, 2, 3, 4, 5, 6, 0xFF, 0x40, 63};
    for (uint8_t v : values) VgaPortWrite(0x3C9, v);   // 254, 255, then wraps to 0
    uint8_t r, g, b;
    VideoGetDacRegister(254, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{1, 2, 3}));
    VideoGetDacRegister(255, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{4, 5, 6}));
    VideoGetDacRegister(0, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{63, 0, 63}));
    // Three full registers were written from 254, and 254 + 3 = 257 wraps to 1.
    EXPECT_EQ(VgaPortRead(0x3C8), 1);

    VgaPortWrite(0x3C7, 255);
    std::vector<int> read;
    for (int i = 0; i < 6; ++i) read.push_back(VgaPortRead(0x3C9));
    EXPECT_EQ(read, (std::vector<int>{4, 5, 6, 63, 0, 63}));

    VideoSetDacRegister(7, 70, 33, 64);   // BIOS 1010h keeps six bits too
    VideoGetDacRegister(7, r, g, b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{6, 33, 0}));
}

TEST_F(VideoTest, PixelMaskBlankingAndRetrace) {
    ASSERT_TRUE(VideoSetMode(0x13));
    VideoSetDacRegister(0x21, 63, 0, 0);
    VideoSetDacRegister(0x01, 0, 0, 63);
    GraphSetColour(0x21);
    GraphSetPixel(0, 0);
    std::vector<uint32_t> rgb(size_t(VideoFrameWidth()) * VideoFrameHeight());
    VideoConvertToRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0xFF0000u);   // 63 widens to 255
    // The mask is ANDed with the pixel's index during conversion: 0x21 & 0x0F = 0x01, the blue
    // entry. The framebuffer keeps 0x21.
    VgaPortWrite(0x3C6, 0x0F);      // index 21h shows DAC entry 01h
    VideoConvertToRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0x0000FFu);
    // With the full mask back, the black pixel expected below can come from the blanking alone.
    VgaPortWrite(0x3C6, 0xFF);

    // Retrace alternates so that wait loops end; the read resets the flip-flop.
    uint8_t a = VgaPortRead(0x3DA), b = VgaPortRead(0x3DA);
    EXPECT_NE(a & 8, b & 8);
    // This port takes address and data writes in turn, and the status reads above left it waiting
    // for an address. Bit 5 (0x20) of an address write turns the picture on.
    VgaPortWrite(0x3C0, 0x00);   // address write, palette source off: blank
    EXPECT_TRUE(VideoBlanked());
    VideoConvertToRgb(rgb.data());
    EXPECT_EQ(rgb[0], 0u);
    // The address write above left the port waiting for data. This read turns it back, so 0x20
    // counts as an address and ends the blanking.
    VgaPortRead(0x3DA);
    VgaPortWrite(0x3C0, 0x20);
    EXPECT_FALSE(VideoBlanked());
    // Without the reset the next write is a data write and blanks nothing.
    VgaPortWrite(0x3C0, 0x00);
    EXPECT_FALSE(VideoBlanked());
}

TEST_F(VideoTest, ScreenshotShowsTheDacColoursAndTheOverlay) {
    ASSERT_TRUE(VideoSetMode(0x101));
    VideoSetDacRegister(5, 63, 32, 0);
    VideoSetDacRegister(6, 0, 63, 0);
    GraphSetColour(5);
    GraphRectangle(GraphFill, 10, 10, 19, 19);
    // Two rows of two pixels, with -1 transparent: 6 covers (10, 10), while (11, 10) shows the
    // colour 5 beneath.
    const int16_t cursor[4] = {6, -1, -1, 6};
    VideoShowOverlay(10, 10, 2, 2, cursor);
    std::string dir = TestOutputFolder();
    ASSERT_TRUE(VideoSaveScreenshot((dir + "/a.png").c_str()));
    // The false leaves the overlay out, so b.png has the rectangle's own colour at (10, 10).
    ASSERT_TRUE(VideoSaveScreenshot((dir + "/b.png").c_str(), false));
    PngImage a, b;
    ASSERT_TRUE(ReadPngFile(dir + "/a.png", a));
    ASSERT_TRUE(ReadPngFile(dir + "/b.png", b));
    EXPECT_EQ(a.width, 640);
    EXPECT_EQ(a.height, 480);
    EXPECT_EQ(a.At(10, 10), 0x00FF00u);
    // Full scale 63 maps to 255, so 32 gives 129.5, rounded to 130 (0x82). A plain shift by two
    // bits would give 128.
    EXPECT_EQ(a.At(11, 10), 0xFF8200u);   // 32 widens to 130
    EXPECT_EQ(b.At(10, 10), 0xFF8200u);
    EXPECT_EQ(a.At(0, 0), 0u);
    // The overlay never reaches the framebuffer.
    EXPECT_EQ(GraphGetPixel(10, 10), 5);
    EXPECT_FALSE(VideoSaveScreenshot((dir + "/no/such/folder.png").c_str()));
}

TEST_F(VideoTest, TextModeWritesScrollsAndEchoes) {
    ASSERT_TRUE(VideoSetMode(3));
    VideoTextSetCursor(2, 1);
    int row, column;
    VideoTextGetCursor(row, column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, 1);
    VideoTextSetColours(14, 1);
    VideoTextWrite("Hi\n");
    EXPECT_EQ(VideoTextChar(2, 1), 'H');
    EXPECT_EQ(VideoTextChar(2, 2), 'i');
    // Background in the high four bits, text colour in the low four: 1 * 16 + 14 = 0x1E.
    EXPECT_EQ(VideoTextAttribute(2, 1), 0x1E);
    VideoTextGetCursor(row, column);
    EXPECT_EQ(row, 3);
    EXPECT_EQ(column, 0);
    // The cursor starts on row 3, so 21 lines bring it to row 24, the last. The other 9 each
    // scroll the screen by one, leaving the final "line" on row 23 and row 24 blank.
    for (int i = 0; i < 30; ++i) VideoTextWrite("line\n");
    EXPECT_EQ(VideoTextChar(24, 0), ' ');
    EXPECT_EQ(VideoTextChar(23, 0), 'l');
    // "Hi" has scrolled off the screen by now, but the collected output keeps it.
    EXPECT_NE(TestTextOutput().find("Hi\nline\n"), std::string::npos);
    VideoTextWrite("\x82t\xE9");   // code page 437 "ét" and theta
    // The collected output is UTF-8, so each of the two code page bytes becomes two bytes.
    EXPECT_NE(TestTextOutput().find("\xC3\xA9t\xCE\x98"), std::string::npos);
    VideoTextSetCursorShape(6, 7);
    uint8_t s, e;
    VideoTextGetCursorShape(s, e);
    EXPECT_EQ(s, 6);
    EXPECT_EQ(e, 7);
}

}  // namespace

namespace {

TEST_F(VideoTest, TheTextScreenIsRenderedWithTheBuiltInFace) {
    ASSERT_TRUE(VideoSetMode(3));
    VideoTextSetColours(15, 1);
    VideoTextWrite("H");
    // Text mode is converted to pixels as well: 80 columns of 8 by 25 rows of 16 give 640 x 400.
    std::vector<uint32_t> rgb(size_t(VideoFrameWidth()) * VideoFrameHeight());
    ASSERT_EQ(VideoFrameWidth(), 640);
    ASSERT_EQ(VideoFrameHeight(), 400);
    VideoConvertToRgb(rgb.data());
    int ink = 0, paper = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            ink += rgb[size_t(y) * 640 + x] == 0xFFFFFFu;
            paper += rgb[size_t(y) * 640 + x] == 0x0000AAu;
        }
    // The first cell has 8 * 16 = 128 pixels. The loose limits ask for a visible letter on its
    // background without fixing the exact shape.
    EXPECT_GT(ink, 10);
    EXPECT_GT(paper, 40);
    // Pixel (100, 20) lies in row 20 / 16 = 1, column 100 / 8 = 12, which nothing has written to.
    EXPECT_EQ(rgb[size_t(20) * 640 + 100], 0u);   // an empty cell: black on black
}

}  // namespace
