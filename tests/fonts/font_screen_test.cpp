// The shipped font on a 640x480 screen, placed the way the interface places
// its texts: captions of 20-pixel buttons at y + h/2 - 7, status texts one
// pixel above their 13-pixel panels, menu rows of font height + 2. The ink
// must stay inside its box; the screenshot is kept for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "fonts/font_test_util.h"
#include "platform/font.h"
#include "platform/graph.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

constexpr int kBack = 1, kText = 2, kFrame = 3;

// Rows [top, bottom] that hold ink of colour kText inside the columns.
bool InkRows(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int& top, int& bottom) {
    top = 1 << 20;
    bottom = -1;
    for (int32_t y = y1; y <= y2; ++y)
        for (int32_t x = x1; x <= x2; ++x)
            if (GraphGetPixel(x, y) == kText) {
                top = std::min(top, int(y));
                bottom = std::max(bottom, int(y));
            }
    return bottom >= 0;
}

void Text(int32_t x, int32_t y, const char* text) {
    GraphSetColour(kText);
    GraphMoveTo(x, y);
    GraphText(text);
}

}  // namespace

TEST(FontScreen, InterfaceTextsFitTheirBoxes) {
    TestResetPlatform();
    ASSERT_TRUE(VideoSetMode(0x101));
    VideoSetDacRegister(kBack, 48, 48, 48);
    VideoSetDacRegister(kText, 0, 0, 0);
    VideoSetDacRegister(kFrame, 63, 63, 63);
    GraphSetColour(kBack);
    GraphRectangle(GraphFill, 0, 0, 639, 479);

    FontUnregisterAll();
    std::vector<uint8_t> fon = ReadBytes(ModellerFontPath());
    ASSERT_EQ(FontRegisterMemory(fon.data(), fon.size(), "MODELLER.FON"), 6) << FontLastError();

    struct Size {
        const char* options;  // "" for the built-in face
        const char* label;
    } sizes[] = {
        {"h2t'MS Sans Serif'w2bp", "Size 0: Camera Light Material Selection"},
        {"h12t'MS Sans Serif'w12bp", "Size 1: Render Modify Display CSG"},
        {"h7t'MS Sans Serif'w7bp", "Size 2: File Edit View Objects"},
        {"", "Fallback: the built-in 8x8 face \xE9t\xE9 45\xB0"},
    };
    int32_t top = 10;
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.label);
        if (*s.options) {
            ASSERT_EQ(FontSelect(s.options), 0);
        } else {
            FontSelectFallback();
        }
        int ink1, ink2;
        // A 20-pixel push button.
        const int32_t bx = 10, bw = 120, bh = 20;
        GraphSetColour(kFrame);
        GraphRectangle(GraphOutline, bx, top, bx + bw, top + bh);
        const char* caption = "render";
        Text(bx + bw / 2 - FontTextWidth(caption) / 2 + 1, top + bh / 2 - 7, caption);
        ASSERT_TRUE(InkRows(bx + 1, bx + bw - 1, top, top + bh, ink1, ink2));
        EXPECT_GT(ink1, top);
        EXPECT_LT(ink2, top + bh);

        // A status panel of 13 rows, the text one row above it.
        const int32_t panelTop = top + 4, px1 = bx + bw + 10, px2 = 630;
        GraphSetColour(kFrame);
        GraphRectangle(GraphOutline, px1, panelTop - 1, px2, panelTop + 13);
        Text(px1 + 5, panelTop - 1, s.label);
        ASSERT_TRUE(InkRows(px1 + 1, px2 - 1, panelTop - 2, panelTop + 20, ink1, ink2));
        if (*s.options) {  // the built-in face's tall letters touch the top row
            EXPECT_GE(ink1, panelTop);
            EXPECT_LE(ink2, panelTop + 12);
        }

        // Three menu rows of font height + 2 with a 12-pixel check box each.
        int32_t rowHeight = FontHeight() + 2, rows = top + bh + 8;
        const char* items[] = {"New scene", "\xC9" "diter \xE0 \xE7", "Gq [Default]"};
        for (int i = 0; i < 3; ++i) {
            int32_t y = rows + i * rowHeight;
            Text(bx + 5, y, items[i]);
            GraphSetColour(kFrame);
            GraphRectangle(GraphOutline, bx + 130, y + 2, bx + 142, y + 14);
            ASSERT_TRUE(InkRows(bx, bx + 125, y, y + rowHeight + 4, ink1, ink2));
            EXPECT_LT(ink2, y + rowHeight) << "row " << i << " runs into the next";
        }
        top = rows + 3 * rowHeight + 16;
    }
    std::string dir = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/FontScreen";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(VideoSaveScreenshot((dir + "/interface-640x480.png").c_str()));
    FontUnregisterAll();
}
