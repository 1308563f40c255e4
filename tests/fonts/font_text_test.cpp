// Measuring and drawing text in the shipped font.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "fonts/font_test_util.h"
#include "platform/font.h"
#include "tools/fontmaker/modeller_font.h"
#include "tools/fontmaker/pcf.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Collects the lit pixels as a set, so two drawings compare equal whatever order the renderer
// plots in or however often it repeats a pixel.
Pixels Draw(const char* text) {
    Pixels p;
    // The lambda captures nothing so that it can pass as a plain function pointer; the set travels
    // through the context argument instead.
    FontRenderText(text, [](int32_t x, int32_t y, void* c) {
        static_cast<Pixels*>(c)->insert({x, y});
    }, &p);
    return p;
}

class ShippedFont : public testing::Test {
protected:
    void SetUp() override {
        // Registered fonts and the selection are global state, so each test starts from an empty
        // registry and leaves one behind.
        FontUnregisterAll();
        // These bytes are freed when SetUp returns, while the tests go on using the font.
        std::vector<uint8_t> fon = ReadBytes(ModellerFontPath());
        ASSERT_EQ(FontRegisterMemory(fon.data(), fon.size(), "MODELLER.FON"), 6) << FontLastError();
        ASSERT_EQ(FontSelect("h2t'MS Sans Serif'w2bp"), 0);
    }
    void TearDown() override { FontUnregisterAll(); }
};

}  // namespace

TEST_F(ShippedFont, WidthsAreTheSourceAdvances) {
    // The expected widths come from the X11 source font, so without it there is nothing to compare
    // against.
    if (!std::filesystem::exists(X11FontRoot() + "/75dpi/helvR10.pcf.gz")) GTEST_SKIP() << "xfonts-75dpi missing";
    BitmapFont source;
    std::string error;
    ASSERT_TRUE(ReadPcfFile(X11FontRoot() + "/" + ModellerFontSources()[0].file, source, error)) << error;
    auto advances = [&](const std::string& text) {
        int sum = 0;
        // Unsigned, so that a byte such as 0xE9 looks up glyph 233 and not a negative index.
        for (unsigned char c : text) sum += source.glyphs.at(c).advance;
        return sum;
    };
    for (const char* text : {"Camera", "Welcome to MIRDAN !", "X=+1.25 Y=-3.50", "[Default]", "\xE9t\xE9 \xE0 45\xB0"}) {
        EXPECT_EQ(FontTextWidth(text), advances(text)) << text;
    }
}

TEST_F(ShippedFont, MeasuresAndDrawsConsistently) {
    EXPECT_EQ(FontHeight(), 13);
    EXPECT_EQ(FontTextWidth(""), 0);
    EXPECT_EQ(FontTextWidth(nullptr), 0);
    EXPECT_TRUE(Draw("").empty());
    EXPECT_TRUE(Draw(" ").empty());

    int32_t widthA = FontTextWidth("A"), widthB = FontTextWidth("B");
    EXPECT_EQ(FontTextWidth("AB"), widthA + widthB);
    // "AB" is "A" followed by "B" shifted by A's width; every pixel lies in
    // the cells the widths give.
    Pixels a = Draw("A"), b = Draw("B"), ab = Draw("AB");
    Pixels expected = a;
    // Were A 8 wide, B's pixel (0, 3) would be expected at (8, 3).
    for (auto [x, y] : b) expected.insert({x + widthA, y});
    EXPECT_EQ(ab, expected);
    for (auto [x, y] : ab) {
        EXPECT_TRUE(x >= 0 && x < widthA + widthB && y >= 0 && y < FontHeight()) << x << "," << y;
    }
    // Capitals stand on the baseline: nothing of "A" below the ascent.
    FontInfo info;
    FontGetInfo(info);
    int lowest = 0;
    for (auto [x, y] : a) lowest = std::max(lowest, y);
    // y grows downwards from the top of the cell, so the largest y is the lowest row: an ascent of
    // 11 would end at row 10.
    EXPECT_EQ(lowest, info.ascent - 1);

    // Bytes without a glyph draw the default character, an open box.
    EXPECT_EQ(Draw("\x7F"), Draw("\x81"));
    EXPECT_EQ(Draw("\x01"), Draw("\x7F")) << "below the first character";
    EXPECT_FALSE(Draw("\x7F").empty());
    // Measuring must substitute the default character just as drawing does, or text would drift
    // from its measured width.
    EXPECT_EQ(FontTextWidth("\x01"), FontTextWidth("\x7F"));
}

// Requests settle on a height the font holds instead of scaling: 7 and 12 both give 13, and 40
// gives 29.
TEST_F(ShippedFont, LargerSizesAreSelectable) {
    struct Case {
        const char* options;
        int height;
    } cases[] = {
        {"h12t'MS Sans Serif'w12bp", 13}, {"h7t'MS Sans Serif'w7bp", 13}, {"h16t'MS Sans Serif'bp", 15},
        {"h17t'MS Sans Serif'p", 17},     {"h24t'MS Sans Serif'bp", 23},   {"h40t'MS Sans Serif'bp", 29},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FontSelect(c.options), 0) << c.options;
        EXPECT_EQ(FontHeight(), c.height) << c.options;
    }
    // Wider faces measure wider.
    ASSERT_EQ(FontSelect("h13t'MS Sans Serif'"), 0);
    // Measured before the next FontSelect, which changes the face that FontTextWidth uses.
    int32_t small = FontTextWidth("Selection");
    ASSERT_EQ(FontSelect("h29t'MS Sans Serif'"), 0);
    // The heights suggest the factor: 29 / 13 is about 2.2.
    EXPECT_GT(FontTextWidth("Selection"), 2 * small);
}
