// Selection by the graph library's option strings, and the fallback face.
#include <gtest/gtest.h>

#include <cstring>

#include "fonts/font_test_util.h"
#include "platform/font.h"
#include "tools/fontmaker/fon_writer.h"

namespace {

class FontSelection : public testing::Test {
protected:
    void SetUp() override {
        FontUnregisterAll();
        // Registered out of size order on purpose.
        std::vector<FontFace> faces = {SyntheticFace("MS Sans Serif", 17, true), SyntheticFace("MS Sans Serif", 13, true),
                                       SyntheticFace("MS Sans Serif", 15, true), SyntheticFace("MS Sans Serif", 20, true),
                                       SyntheticFace("Terminal", 10, false), SyntheticFace("Terminal", 13, false)};
        fon_ = FonWrite(faces, "TEST", "test");
        ASSERT_EQ(FontRegisterMemory(fon_.data(), fon_.size(), "TEST.FON"), 6) << FontLastError();
    }
    void TearDown() override { FontUnregisterAll(); }

    static std::string Current() {
        FontInfo info;
        FontGetInfo(info);
        return std::string(info.faceName) + " " + std::to_string(info.height);
    }

    std::vector<uint8_t> fon_;
};

}  // namespace

TEST_F(FontSelection, OptionStringsPickTheExpectedFace) {
    struct Case {
        const char* options;
        const char* face;  // "" when the selection must fail
    } cases[] = {
        // The modeller's three sizes: the smallest, the nearest to 12, the nearest to 7.
        {"h2t'MS Sans Serif'w2bp", "MS Sans Serif 13"},
        {"h12t'MS Sans Serif'w12bp", "MS Sans Serif 13"},
        {"h7t'MS Sans Serif'w7bp", "MS Sans Serif 13"},
        // Exact sizes, with and without best fit; a tie goes to the smaller.
        {"h15t'MS Sans Serif'p", "MS Sans Serif 15"},
        {"h20t'MS Sans Serif'bp", "MS Sans Serif 20"},
        {"h16t'MS Sans Serif'bp", "MS Sans Serif 15"},
        {"h99t'MS Sans Serif'b", "MS Sans Serif 20"},
        // Face names ignore case; an unknown face gets the nearest of all faces.
        {"t'terminal'h13", "Terminal 13"},
        {"h12t'Arial'w12bp", "MS Sans Serif 13"},
        {"h9t'Arial'b", "Terminal 10"},
        {"h2t'Arial'bp", "Terminal 10"},
        // Pitch: f fixed, p proportional; best fit prefers the asked pitch at equal height.
        {"h13f", "Terminal 13"},
        {"h13fb", "Terminal 13"},
        {"h10pb", "Terminal 10"},
        {"h13fbt'MS Sans Serif'", "MS Sans Serif 13"},
        // Without best fit, an absent size or face fails.
        {"h14t'MS Sans Serif'p", ""},
        {"h12t'Arial'w12p", ""},
        {"h10t'MS Sans Serif'f", ""},
        {"v", ""},
        // Malformed option strings fail.
        {"h", ""},
        {"t'MS Sans Serif", ""},
        {"h12q", ""},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(FontSelect("h20t'MS Sans Serif'"), 0);
        int result = FontSelect(c.options);
        if (*c.face) {
            EXPECT_EQ(result, 0) << c.options;
            EXPECT_EQ(Current(), c.face) << c.options;
        } else {
            EXPECT_LT(result, 0) << c.options;
            EXPECT_EQ(Current(), "MS Sans Serif 20") << c.options << ": a failed selection changes nothing";
        }
    }
}

TEST_F(FontSelection, ReRegisteringAFileReplacesItsFaces) {
    // The same file under another spelling of its name (as the retry after a
    // failed selection registers it again).
    ASSERT_EQ(FontRegisterMemory(fon_.data(), fon_.size(), "test.fon"), 6);
    std::vector<FontFace> other = {SyntheticFace("Other", 9, true)};
    std::vector<uint8_t> otherFon = FonWrite(other, "OTHER", "other");
    ASSERT_EQ(FontRegisterMemory(otherFon.data(), otherFon.size(), "OTHER.FON"), 1);
    ASSERT_EQ(FontSelect("h2b"), 0);
    EXPECT_EQ(Current(), "Other 9");
    ASSERT_EQ(FontRegisterMemory(fon_.data(), fon_.size(), "OTHER.FON"), 6);
    ASSERT_EQ(FontSelect("h2b"), 0);
    EXPECT_EQ(Current(), "Terminal 10") << "the Other face went with its file's new content";
}

TEST_F(FontSelection, UnregisteringFallsBackToTheBuiltInFace) {
    ASSERT_EQ(FontSelect("h15t'MS Sans Serif'"), 0);
    FontUnregisterAll();
    FontInfo info;
    FontGetInfo(info);
    EXPECT_TRUE(info.fallback);
    EXPECT_EQ(FontHeight(), 8);
    EXPECT_LT(FontSelect("h2t'MS Sans Serif'w2bp"), 0) << "nothing registered";
    EXPECT_LT(FontSelect(nullptr), 0);
}

TEST(FontFallback, EightByEightFaceCoversLatin1) {
    FontUnregisterAll();
    FontSelectFallback();
    FontInfo info;
    FontGetInfo(info);
    EXPECT_STREQ(info.faceName, "Fallback 8x8");
    EXPECT_TRUE(info.fallback);
    EXPECT_FALSE(info.proportional);
    EXPECT_EQ(FontHeight(), 8);
    EXPECT_EQ(FontTextWidth("Camera"), 48);
    EXPECT_EQ(FontTextWidth("\x01\xFF"), 16) << "a byte outside the face is one default cell";

    struct Grid {
        uint8_t rows[8] = {};
    };
    auto draw = [](const char* text) {
        Grid g;
        FontRenderText(text, [](int32_t x, int32_t y, void* c) {
            ASSERT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8) << x << "," << y;
            static_cast<Grid*>(c)->rows[y] |= uint8_t(0x80 >> x);
        }, &g);
        return g;
    };
    Grid h = draw("H"), e = draw("e"), eAcute = draw("\xE9"), space = draw(" ");
    EXPECT_EQ(h.rows[0], h.rows[6]) << "the two stems of H";
    EXPECT_EQ(std::memcmp(space.rows, Grid().rows, 8), 0);
    EXPECT_EQ(std::memcmp(e.rows + 2, eAcute.rows + 2, 6), 0) << "the same letter under the accent";
    EXPECT_EQ(e.rows[0] | e.rows[1], 0);
    EXPECT_NE(eAcute.rows[0] | eAcute.rows[1], 0) << "the accent";
    Grid degree = draw("\xB0"), unknown = draw("\x81"), question = draw("?");
    EXPECT_NE(std::memcmp(degree.rows, question.rows, 8), 0);
    EXPECT_EQ(std::memcmp(unknown.rows, question.rows, 8), 0);
}
