// The screen layout: values and viewport rectangles at every mode, both
// column sides, the frames-only rule, and the pieces of the status bar.
#include <gtest/gtest.h>

#include <cstring>

#include "modeller/core/config.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "ui/ui_fixture.h"

namespace {

// Checks the layout arithmetic without opening a graphics mode: a test stores the screen limits
// and column side in globals, calls ComputeLayoutValues and reads back the globals it fills. Those
// globals outlive a test, so each one sets its screen before computing. The texture label test
// needs no layout and only formats strings.
class Layout : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Set for every test, since some switch to one view and leave the global at 0.
        FourViewports = 1;
    }
    // The limits are the last pixel, not the size: 639 and 479 mean a 640 by 480 screen.
    static void Screen(int maxX, int maxY, int right) {
        ScreenMaxX = maxX;
        ScreenMaxY = maxY;
        Config.RightButtons = static_cast<uint8_t>(right);
    }
    // The centre is relative to the viewport, not the screen, and halves round down: a width of
    // 271 gives 135.
    static void ExpectView(int v, int left, int top, int w, int h) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Viewports[v].screenLeft, left);
        EXPECT_EQ(Viewports[v].screenTop, top);
        EXPECT_EQ(Viewports[v].width, w);
        EXPECT_EQ(Viewports[v].height, h);
        EXPECT_EQ(Viewports[v].centreX, w / 2);
        EXPECT_EQ(Viewports[v].centreY, h / 2);
    }
};

TEST_F(Layout, FourViewsAt640WithTheColumnOnTheLeft) {
    Screen(639, 479, 0);
    ComputeLayoutValues(0);
    EXPECT_EQ(CommandColumnX, 4);
    EXPECT_EQ(ViewAreaLeft, 79);
    EXPECT_EQ(MessageRowY, 409);
    EXPECT_EQ(ScreenCentreX, 359);
    EXPECT_EQ(ScreenCentreY, 204);
    EXPECT_EQ(HelpAreaWidth, 240);
    // The widths fill the row with 6 pixel gaps: 85 + 271 + 6 = 362, and 362 + 271 + 6 = 639.
    ExpectView(0, 85, 6, 271, 196);
    ExpectView(1, 362, 6, 271, 196);
    ExpectView(2, 85, 208, 271, 196);
    ExpectView(3, 362, 208, 271, 196);
    EXPECT_EQ(MenuBarLeft, 85);
    EXPECT_EQ(MenuBarRight, 639);
}

TEST_F(Layout, ColumnOnTheRight) {
    Screen(639, 479, 1);
    ComputeLayoutValues(0);
    EXPECT_EQ(CommandColumnX, 559);
    EXPECT_EQ(ScreenCentreX, 279);
    EXPECT_EQ(ScreenCentreY, 204);
    ExpectView(0, 6, 6, 271, 196);
    ExpectView(1, 283, 6, 271, 196);
    ExpectView(2, 6, 208, 271, 196);
    ExpectView(3, 283, 208, 271, 196);
    EXPECT_EQ(MenuBarLeft, 0);
    EXPECT_EQ(MenuBarRight, 559);
}

TEST_F(Layout, OneViewportFillsTheViewArea) {
    Screen(639, 479, 0);
    FourViewports = 0;
    ComputeLayoutValues(0);
    // All the views get the same rectangle, which covers two views and the gap between them: 271 +
    // 6 + 271 = 548 and 196 + 6 + 196 = 398.
    for (int v = 0; v < ViewportCount; ++v) ExpectView(v, 85, 6, 548, 398);
}

TEST_F(Layout, LargerModesKeepTheViewsInsideTheScreen) {
    const int sizes[][2] = {{319, 199}, {799, 599}, {1023, 767}};
    for (const auto& size : sizes)
        for (int right = 0; right <= 1; ++right) {
            SCOPED_TRACE(size[0]);
            Screen(size[0], size[1], right);
            ComputeLayoutValues(0);
            // View 3 is the bottom right one and view 0 the top left, so their outer edges bound
            // all four.
            const Viewport& last = Viewports[3];
            EXPECT_LE(last.screenLeft + last.width, right ? CommandColumnX : ScreenMaxX);
            EXPECT_LT(last.screenTop + last.height, MessageRowY);
            EXPECT_GT(Viewports[0].screenLeft, right ? 0 : ViewAreaLeft);
        }
}

TEST_F(Layout, FramesOnlyKeepsADraggedSplitButRecomputesOneView) {
    Screen(639, 479, 0);
    ComputeLayoutValues(0);
    Viewports[0].width = 300;   // the split moved
    // Keeps the 6 pixel gap after the wider view: 85 + 300 + 6 = 391. A full recomputation would
    // put back 271 and 362.
    Viewports[1].screenLeft = 391;
    ComputeLayoutValues(1);
    EXPECT_EQ(Viewports[0].width, 300);
    EXPECT_EQ(Viewports[1].screenLeft, 391);

    FourViewports = 0;
    ComputeLayoutValues(1);
    ExpectView(0, 85, 6, 548, 398);
}

// The leading # and any directory are dropped, and the rest is put in brackets.
TEST_F(Layout, TextureLabel) {
    const struct {
        const char* identifier;
        const char* shown;
    } cases[] = {
        {"#C:\\TEX\\WOOD.TEX", "[WOOD.TEX]"},
        {"Default", "[Default]"},
        {"#WOOD.GIF", "[WOOD.GIF]"},
    };
    for (const auto& c : cases) {
        char label[80];
        FormatTextureLabel(label, sizeof label, c.identifier);
        EXPECT_STREQ(label, c.shown);
    }
}

}  // namespace
