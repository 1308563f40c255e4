// Picking: the pixel test, the off-centre mouse window, and the object
// picker driven by scripted clicks.
#include <gtest/gtest.h>

#include "modeller/core/config.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/picking.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "views_fixture.h"

namespace {

struct PixelCase {
    int32_t x1, y1, x2, y2, px, py;
    uint8_t on;
};

TEST(PointNearSegment, PixelsOnAndOffSegments) {
    const PixelCase cases[] = {
        {0, 0, 10, 0, 5, 0, 1},    {0, 0, 10, 0, 5, 1, 0},   {0, 0, 10, 0, 0, 0, 1},    {0, 0, 10, 0, 10, 0, 1},
        {0, 0, 10, 0, 11, 0, 0},   {0, 0, 10, 0, -1, 0, 0},  {10, 0, 0, 0, 11, 0, 0},   {0, 0, 10, 10, 5, 5, 1},
        {0, 0, 10, 10, 5, 6, 0},   {0, 0, 10, 5, 6, 3, 1},   {0, 0, 10, 5, 6, 2, 0},    {3, 3, 3, 3, 3, 3, 0},
        {0, 0, 0, 10, 0, 4, 1},    {0, 0, 0, 10, 1, 4, 0},   {0, 10, 0, 0, 0, 11, 0},   {-5, -5, 5, 5, 0, 0, 1},
        {0, 0, 2000000, 1000000, 1000000, 500000, 1},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(PointNearSegment(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.on)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " at " << c.px << "," << c.py;
}

using Picking = ViewsTest;

TEST_F(Picking, TheMouseWindowReachesOneUpAndThreeDown) {
    // A horizontal segment at row 100 of viewport 0 (relative 94).
    const Viewport& V = Viewports[0];
    const int32_t row = 100, y = row - V.screenTop, mx = V.screenLeft + 100;
    for (int32_t my = row - 6; my <= row + 6; ++my) {
        const bool expected = my >= row - 3 && my <= row + 1;
        EXPECT_EQ(HitTestSegment(50, y, 150, y, mx, my), expected) << my;
    }
    // Zero-length segments (the dots of the dot grid) are never hit.
    EXPECT_EQ(HitTestSegment(100, y, 100, y, V.screenLeft + 100, row), 0);
}

class Picker : public ViewsTest {
protected:
    // Clicks (in this order) at screen pixels, 30 ms apart.
    void Clicks(std::initializer_list<std::pair<int32_t, int32_t>> points) {
        std::string text;
        for (auto [x, y] : points) text += "wait 30\n" + MoveTo(x, y) + "wait 30\nclick left\n";
        Script(text);
    }
    // The front view's pixel of the middle of the unit box's bottom edge.
    void BottomEdge(int32_t& x, int32_t& y) { WorldPixel(0, 0, 1, x, y); }
};

TEST_F(Picker, TheLowerNumberWinsAndHiddenOrFrozenObjectsAreSkipped) {
    const int32_t first = Add(ObjBox), second = Add(ObjBox);
    RedrawViewports(AllViewports, 1);
    int32_t x, y;
    BottomEdge(x, y);
    struct Case {
        uint8_t hidden, frozen, skipFrozen;
        int32_t expected;
    } cases[] = {{0, 0, 1, first}, {1, 0, 1, second}, {0, 1, 1, second}, {0, 1, 0, first}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hidden) << int(c.frozen) << int(c.skipFrozen));
        ObjectTable[first]->hidden = c.hidden;
        ObjectTable[first]->frozen = c.frozen;
        Clicks({{x, y}});
        EXPECT_EQ(PickObject(0, 3, c.skipFrozen), c.expected);
        EXPECT_EQ(CurrentObject, c.expected);
        EXPECT_EQ(CurrentViewport, 0);
    }
}

TEST_F(Picker, FastDisplayIsPickedOnSegmentsItDoesNotDraw) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 1, 44);
    ObjectTable[box]->displayMode = DisplayFast;
    RedrawViewports(AllViewports, 1);
    int32_t x, y;
    BottomEdge(x, y);
    for (int dy = -2; dy <= 2; ++dy) EXPECT_NE(Pixel(x, y + dy), 44);   // not drawn there
    Clicks({{x, y}});
    EXPECT_EQ(PickObject(0, 3, 1), box);
}

TEST_F(Picker, AMissOrAViewportOutOfRangeWaitsForTheNextClick) {
    const int32_t box = Add(ObjBox);
    Config.FollowSelection = 1;
    RedrawViewports(AllViewports, 1);
    int32_t x, y;
    BottomEdge(x, y);
    const Viewport& cam = Viewports[ViewCamera];
    // The camera view is out of 0..2; then a miss in the front view; then the box.
    Clicks({{cam.screenLeft + cam.centreX, cam.screenTop + cam.centreY}, {x + 20, y - 20}, {x, y}});
    EXPECT_EQ(PickObject(0, 2, 1), box);
    EXPECT_TRUE(TestInputScriptDone());
}

TEST_F(Picker, EscapeOrAClickInTheMenuAreaEndsThePicker) {
    Add(ObjBox);
    RedrawViewports(AllViewports, 1);
    Script("wait 30\nkey Esc\n");
    EXPECT_EQ(PickObject(0, 3, 1), 0);
    EXPECT_EQ(CurrentObject, 0);
    // The command column: the arrow applies there.
    Script("wait 30\n" + MoveTo(CommandColumnX + 20, 100, 0) + "wait 30\nclick left\n");
    EXPECT_EQ(PickObject(0, 3, 1), 0);
    // The right button aborts too.
    Script("wait 30\nclick right\n");
    EXPECT_EQ(PickObject(0, 3, 1), 0);
    Script("wait 30\nclick right\n");
    EXPECT_EQ(WaitForViewportClick(), 0);
}

TEST_F(Picker, TheCameraViewPicksInPixels) {
    const int32_t sphere = Add(ObjSphere, 0, 0, 0, 1, 45);
    RedrawViewports(AllViewports, 1);
    int x1, y1, x2, y2;
    ASSERT_TRUE(ColourBox(ViewCamera, 45, x1, y1, x2, y2));
    // The leftmost point of the outline.
    int32_t px = x1, py = -1;
    for (int y = y1; y <= y2 && py < 0; ++y)
        if (Pixel(x1, y) == 45) py = y;
    Clicks({{(x1 + x2) / 2 + 3, (y1 + y2) / 2 + 3}, {px, py}});
    // The first click lands inside the outline between meridians: a miss.
    const int32_t picked = PickObject(0, 3, 1);
    EXPECT_EQ(picked, sphere);
    EXPECT_EQ(CurrentViewport, ViewCamera);
}

TEST_F(Picker, WaitForViewportClickSelectsTheClickedViewport) {
    const Viewport& V = Viewports[2];
    Script("wait 30\n" + MoveTo(V.screenLeft + 40, V.screenTop + 40) + "wait 30\nclick left\n");
    EXPECT_EQ(WaitForViewportClick(), 1);
    EXPECT_EQ(CurrentViewport, 2);
    // Outside every viewport (the gap between them) the current one stays.
    Script("wait 30\n" + MoveTo(V.screenLeft + V.width + 3, V.screenTop + 40) + "wait 30\nclick left\n");
    EXPECT_EQ(WaitForViewportClick(), 1);
    EXPECT_EQ(CurrentViewport, 2);
    // TAB while waiting cycles the mouse direction.
    MouseDirection = 2;
    Script("wait 10\nkey Tab\nwait 30\n" + MoveTo(V.screenLeft + 40, V.screenTop + 40, 7) + "wait 30\nclick left\n");
    EXPECT_EQ(WaitForViewportClick(), 1);
    EXPECT_EQ(MouseDirection, 3);
    MouseDirection = 4;
}

}  // namespace
