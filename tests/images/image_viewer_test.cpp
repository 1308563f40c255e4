/*
 * Follows a picture from RGB bytes to the screen: shrinking in place, matching to interface
 * palette indexes with or without dithering, loading into an image block, and drawing that block
 * into video memory. Expected values come from small helpers, one building pixels whose origin can
 * be recognised, one finding the palette index for a colour, and one running the ditherer and
 * dropping its block header. The tests share global state in Config.DitherControl,
 * InterfacePalette, the platform and the recorded messages. They therefore reset what they depend
 * on before the call under test, and a changed dither mode or palette entry is put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "images/image_oracles.h"
#include "modeller/core/config.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/image_viewer.h"
#include "platform/graph.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "shared/colour_search.h"
#include "shared/interface_palette.h"
#include "support/temp_folder.h"

namespace {

// Each pixel holds its own coordinates: red = x, green = y, blue = x ^ y.
std::vector<uint8_t> CoordinatePicture(int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            // The casts keep the low 8 bits, so coordinates wrap at 256: column 300 stores red 44.
            p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = static_cast<uint8_t>(x ^ y);
        }
    }
    return rgb;
}

// The expected index for a colour. Palette and colour are both cut to 6 bits a channel before the
// search, so a dither offset has to be added to the 8-bit values before calling this: 93, 143, 193
// is searched as 23, 35, 48.
uint8_t Nearest(int r, int g, int b) {
    uint8_t palette6[256][3];
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) palette6[i][c] = static_cast<uint8_t>(InterfacePalette[i][c] >> 2);
    }
    return FindNearestPaletteColour(palette6, r >> 2, g >> 2, b >> 2);
}

// Runs DitherImage in the given mode and returns the indexes alone, so element y * width + x is
// pixel (x, y). The output buffer needs kImageBlockHeader extra bytes in front of the pixels. The
// mode is a global setting and goes back to 0 for whatever runs next.
std::vector<uint8_t> Dither(const std::vector<uint8_t>& rgb, int width, int height, int mode) {
    Config.DitherControl = static_cast<uint8_t>(mode);
    std::vector<uint8_t> result(static_cast<size_t>(width) * height + kImageBlockHeader);
    EXPECT_EQ(DitherImage(rgb.data(), result.data(), width, height), 1);
    Config.DitherControl = 0;
    return std::vector<uint8_t>(result.begin() + kImageBlockHeader, result.end());
}

}  // namespace

TEST(ImageViewer, ShrinkSizes) {
    struct Case {
        int w, h, newW, newH;
    } cases[] = {
        {640, 480, 396, 297}, {800, 300, 371, 137}, {300, 200, 300, 200}, {400, 300, 400, 300},
        {401, 300, 364, 272}, {1024, 768, 391, 292}, {2000, 1, 391, 1},
    };
    TestResetPlatform();
    for (const Case& c : cases) {
        std::vector<uint8_t> rgb = CoordinatePicture(c.w, c.h);
        int32_t w = -1, h = -1;
        ShrinkImageToFit(rgb.data(), c.w, c.h, w, h);
        EXPECT_EQ(w, c.newW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.newH) << c.w << "x" << c.h;
    }
}

// Every destination pixel is the source pixel that the nearest-pixel walk
// chose: column floor(x * old / new), row floor(y * old / new).
TEST(ImageViewer, ShrinkTakesNearestPixels) {
    TestResetPlatform();
    const int w = 640, h = 480;
    std::vector<uint8_t> source = CoordinatePicture(w, h);
    // The shrink overwrites its input, packing rows at the new width, so the comparison needs an
    // untouched copy.
    std::vector<uint8_t> rgb = source;
    int32_t nw = 0, nh = 0;
    ShrinkImageToFit(rgb.data(), w, h, nw, nh);
    ASSERT_EQ(nw, 396);
    for (int y = 0; y < nh; ++y) {
        for (int x = 0; x < nw; ++x) {
            // Both divisions round down: column 1 comes from source column 1 and column 2 from
            // 1280 / 396 = 3, skipping source column 2. Samples come straight from the original
            // picture, not from a picture already shrunk.
            const int sx = x * w / nw, sy = y * h / nh;
            ASSERT_EQ(0, std::memcmp(&rgb[(static_cast<size_t>(y) * nw + x) * 3],
                                     &source[(static_cast<size_t>(sy) * w + sx) * 3], 3))
                << x << "," << y;
        }
    }
}

TEST(ImageViewer, KeyDuringShrinkAborts) {
    TestResetPlatform();
    std::vector<uint8_t> rgb = CoordinatePicture(640, 480);
    // The key is already waiting when the shrink starts; the abort is reported as a 0x0 size.
    TestPushKeyByte(' ');
    int32_t w = -1, h = -1;
    ShrinkImageToFit(rgb.data(), 640, 480, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

// Without dithering a pure palette colour maps to its own (first) index; the
// ordered matrix shifts pixel (0, 0) by -7; noise repeats with its seed.
TEST(ImageViewer, DitherModes) {
    ResetInterfacePalette();
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 256; ++i) rgb.insert(rgb.end(), InterfacePalette[i], InterfacePalette[i] + 3);
    std::vector<uint8_t> plain = Dither(rgb, 16, 16, 0);
    for (int i = 0; i < 256; ++i) {
        // The palette may hold the same colour twice, and the lookup is expected to give the
        // lowest such index. The search ends at i at the latest.
        int first = 0;
        while (std::memcmp(InterfacePalette[first], InterfacePalette[i], 3) != 0) ++first;
        ASSERT_EQ(plain[i], first) << i;
    }

    std::vector<uint8_t> grey(40 * 30 * 3);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(120 + i % 7);
    grey[0] = 100, grey[1] = 150, grey[2] = 200;
    std::vector<uint8_t> ordered = Dither(grey, 40, 30, 1);
    EXPECT_EQ(ordered[0], Nearest(93, 143, 193));
    // Pixel 5 starts at byte 15 and holds 121, 122, 123. Adding 5 gives 126, 127, 128, which the
    // lookup sees as 31, 31, 32.
    EXPECT_EQ(ordered[5], Nearest(grey[15] + 5, grey[16] + 5, grey[17] + 5));  // M[5 mod 4][0] = 5

    std::vector<uint8_t> noisy = Dither(grey, 40, 30, 2);
    // A second run must give the same noise, so the sequence can't carry on from the previous
    // call. The comparison with mode 0 shows that the noise changes the picture at all.
    EXPECT_EQ(noisy, Dither(grey, 40, 30, 2));
    EXPECT_NE(noisy, Dither(grey, 40, 30, 0));
}

// Changing the interface palette empties the cache: lookups follow the palette.
TEST(ImageViewer, CacheFollowsPaletteChanges) {
    ResetInterfacePalette();
    std::vector<uint8_t> rgb = {200, 10, 240};
    const uint8_t before = Dither(rgb, 1, 1, 0)[0];
    // The entry is written straight into the table, with no call that tells the cache about it.
    InterfacePalette[250][0] = 200, InterfacePalette[250][1] = 10, InterfacePalette[250][2] = 240;
    const uint8_t after = Dither(rgb, 1, 1, 0)[0];
    ResetInterfacePalette();
    EXPECT_NE(before, 250);
    EXPECT_EQ(after, 250);
    // Restoring the palette is a second change, so the answer cached for index 250 must be dropped
    // as well.
    EXPECT_EQ(Dither(rgb, 1, 1, 0)[0], before);
}

// A render and a GIF become image blocks of interface indexes; bad inputs say
// why.
TEST(ImageViewer, LoadsRendersAndGifs) {
    ResetInterfacePalette();
    TestResetPlatform();
    Config.DitherControl = 0;
    const PpmImage ppm = ReadPpm(FixturePath("pov.ppm"));
    for (const char* name : {"pov_rle.tga", "render.gif"}) {
        SCOPED_TRACE(name);
        ViewImage image;
        ASSERT_TRUE(LoadViewImage(FixturePath(name).c_str(), image)) << LastErrorText();
        ASSERT_EQ(image.width, 16);
        ASSERT_EQ(image.height, 12);
        EXPECT_EQ(image.block[0], 16);
        EXPECT_EQ(image.block[2], 12);
        // Only the Targa is compared pixel by pixel with the PPM; for the GIF the size and block
        // header are checked.
        if (std::strstr(name, ".tga")) {
            for (int i = 0; i < 16 * 12; ++i) {
                ASSERT_EQ(image.block[kImageBlockHeader + i], Nearest(ppm.rgb[i * 3], ppm.rgb[i * 3 + 1], ppm.rgb[i * 3 + 2]));
            }
        }
    }
    TempFolder folder;
    folder.Write("a.bmp", "BM");
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {FixturePath("im_mapped.tga"), "Can't read 8 bits TGA file"},
        {folder / "a.bmp", "Need GIF ou TGA file format !"},
        {folder / "none.gif", "Can't read GIF file " + (folder / "none.gif") + "."},
        {FixturePath("render_89a.gif"), "Can't read GIF file " + FixturePath("render_89a.gif") + "."},
        {folder / "none.tga", "Cannot open Targa image file " + (folder / "none.tga") + "."},
    };
    for (const Case& c : cases) {
        ClearRecordedMessages();
        ViewImage image;
        EXPECT_FALSE(LoadViewImage(c.path.c_str(), image));
        EXPECT_EQ(LastErrorText(), c.message);
    }
    // A GIF declaring far more pixels than its data can hold is refused
    // before anything is allocated for it.
    folder.Write("huge.gif", MakeGif(65535, 65535, 0, 2, PackCodes({{4, 3}, {5, 3}})));
    ClearRecordedMessages();
    int32_t w = 0, h = 0;
    // With no buffer this is the call that only asks for the size, so the refusal comes before a
    // caller would allocate from w and h.
    EXPECT_FALSE(ReadGifFile(w, h, (folder / "huge.gif").c_str(), nullptr, 0, true));
    EXPECT_EQ(LastErrorText(), "Image too large (65535x65535) in gif file.");
}

// A 640 x 480 POV-Ray render shown as the viewer shows it: shrunk to
// 396 x 297, dithered with noise, drawn 10 pixels from the left and 30 below
// the top of a window; the screenshot is kept in the test output.
TEST(ImageViewer, DrawsRenderOnScreen) {
    TempFolder folder;
    folder.Write("s.pov",
                 "camera { location <0,1,-4> look_at <0,0.5,0> }\n"
                 "light_source { <3,5,-4> rgb 1 }\n"
                 "background { rgb <0.2,0.3,0.5> }\n"
                 "sphere { <0,0.7,0>, 0.7 pigment { rgb <1,0.4,0.1> } }\n"
                 "plane { y, 0 pigment { checker rgb 1 rgb <0,0.5,0> } }\n");
    const std::string command = "cd '" + folder.path() +
                                "' && povray -d -p +W640 +H480 -A +ft +Orender.tga s.pov > povray.log 2>&1";
    if (std::system(command.c_str()) != 0 || !folder.Exists("render.tga")) GTEST_SKIP() << "povray did not run";
    ResetInterfacePalette();
    TestResetPlatform();
    // Dithering happens while loading, so the mode matters only until the block is filled; drawing
    // copies finished indexes.
    Config.DitherControl = 2;
    ViewImage image;
    ASSERT_TRUE(LoadViewImage((folder / "render.tga").c_str(), image)) << LastErrorText();
    Config.DitherControl = 0;
    ASSERT_EQ(image.width, 396);
    ASSERT_EQ(image.height, 297);

    ASSERT_TRUE(VideoSetMode(0x101));
    for (int i = 0; i < 256; ++i) {
        // The DAC takes 6 bits a channel. The row comparisons below look at indexes, so these
        // colours matter for the screenshot.
        VideoSetDacRegister(static_cast<uint8_t>(i), InterfacePalette[i][0] >> 2, InterfacePalette[i][1] >> 2,
                            InterfacePalette[i][2] >> 2);
    }
    // Centres a 416x367 window on the 640x480 screen: left is 112 and top is 57, which puts the
    // picture's first pixel at (122, 87).
    const int left = 320 - (396 + 20) / 2, top = 240 - (297 + 70) / 2;
    GraphSetColour(7);
    GraphRectangle(GraphFill, left, top, left + 396 + 20, top + 297 + 70);
    DrawImageBuffer(left + 10, top + 30, image.width, image.height, image.block.data(), 0, true, 1);
    const uint8_t* screen = VideoPixels();
    for (int y = 0; y < image.height; ++y) {
        ASSERT_EQ(0, std::memcmp(screen + (top + 30 + y) * 640 + left + 10,
                                 image.block.data() + kImageBlockHeader + y * image.width, image.width))
            << "row " << y;
    }
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    EXPECT_TRUE(VideoSaveScreenshot((std::string(MIRDAN_TEST_OUTPUT_DIR) + "/viewer_render.png").c_str()));

    // Row by row in bands of 4 draws the same picture.
    GraphRectangle(GraphFill, left, top, left + 396 + 20, top + 297 + 70);
    DrawImageBuffer(left + 10, top + 30, image.width, image.height, image.block.data(), 0, false, 4);
    for (int y = 0; y < image.height; ++y) {
        ASSERT_EQ(0, std::memcmp(screen + (top + 30 + y) * 640 + left + 10,
                                 image.block.data() + kImageBlockHeader + y * image.width, image.width))
            << "row " << y;
    }
    // 297 rows make 74 bands of 4 and one row over, so a last band drawn at full height would
    // spill into row 384, checked here for the fill colour.
    EXPECT_EQ(screen[(top + 30 + image.height) * 640 + left + 10], 7);  // nothing below the picture
}
