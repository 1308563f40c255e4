// Sliders: thumb position, drags, arrow steps and their ends.
#include "modeller/ui/slider.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "toolkit/toolkit_fixture.h"

namespace {

// Slider 2 starts at x = 100, is 200 pixels long and covers -1 to 1 in steps of 0.25. Its arrows
// are clicked 12 pixels beyond either end, at x = 88 and 312.
class SliderTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
        DefineSlider(2, 100, 200, 200, -1.0f, 1.0f, 0.0f, 0.25f, "Bend");
        DrawSlider(2);
    }
};

TEST_F(SliderTest, DragFollowsTheMouseWithinTheRange) {
    EXPECT_FLOAT_EQ(SliderThumbX(2), 200.0f);   // x + 100
    EXPECT_EQ(Pixel(150, 200), InterfaceColors.gauge);   // filled left of the thumb
    // The cases build on each other, each drag starting where the last one left the thumb. 250
    // gives (250 - 100) / 200 * 2 - 1 = 0.5, while 350 and 0 lie outside the track and stop at its
    // ends.
    struct Case {
        int32_t to;
        float value;
    } cases[] = {{350, 1.0f}, {250, 0.5f}, {0, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const int32_t from = static_cast<int32_t>(SliderThumbX(2));
        Play(MoveTo(from, 200) + "down left\nwait 5\n" + MoveTo(c.to, 200) + "up left\nwait 5\n");
        int changed = -1;
        // The script advances as the sliders are polled, so several passes may return -1 before
        // the drag is seen.
        for (int i = 0; i < 50 && changed < 0; ++i) changed = PollSliders(0, 5);
        EXPECT_EQ(changed, 2);
        EXPECT_FLOAT_EQ(Sliders[2].value, c.value);
        EXPECT_EQ(SliderDragged, 2);
        while (!TestInputScriptDone()) PollSliders(0, 5);
        EXPECT_EQ(PollSliders(0, 5), -1);   // released
        EXPECT_EQ(SliderDragged, -1);
    }
}

TEST_F(SliderTest, ArrowsStepAndStopAtTheEnds) {
    SetSliderValue(2, -1.0f);
    TestMouseMove(100 - 12, 200);
    TestMouseClick(1);
    EXPECT_EQ(PollSliders(0, 5), -1);   // at the minimum: nothing
    ClockDelay(50);   // each click is over before the next one
    EXPECT_FLOAT_EQ(Sliders[2].value, -1.0f);
    TestMouseMove(300 + 12, 200);
    TestMouseClick(1);
    EXPECT_EQ(PollSliders(0, 5), 2);
    EXPECT_FLOAT_EQ(Sliders[2].value, -0.75f);
    // One step would give 1.15, so the value stops at 1. That still counts as a change; the next
    // click does not.
    SetSliderValue(2, 0.9f);
    TestMouseClick(1);
    EXPECT_EQ(PollSliders(0, 5), 2);
    EXPECT_FLOAT_EQ(Sliders[2].value, 1.0f);   // limited to the maximum
    TestMouseClick(1);
    EXPECT_EQ(PollSliders(0, 5), -1);
    ClockDelay(50);
    // Hovering over the slider shows its label as help.
    TestMouseMove(150, 200);
    PollSliders(0, 5);
    EXPECT_STREQ(HelpTextShown, "Bend");
}

// The thumb goes from x = 200 to 250 and back. Comparing the whole screen catches a pixel left
// behind anywhere.
TEST_F(SliderTest, MovingTheThumbGivesTheScreenBack) {
    const std::vector<uint8_t> at0 = Screen();
    SetSliderValue(2, 0.5f);
    EXPECT_NE(Screen(), at0);
    SetSliderValue(2, 0.0f);
    EXPECT_EQ(Screen(), at0);
}

TEST_F(SliderTest, AnEmptyRangeKeepsItsMinimum) {
    // Minimum and maximum are equal, so a position worked out from the range would divide by zero.
    // The starting value 3.0 is brought to 0.5, and neither a drag nor an arrow may move it.
    DefineSlider(3, 100, 300, 200, 0.5f, 0.5f, 3.0f, 0.1f, "Fixed");
    DrawSlider(3);
    EXPECT_FLOAT_EQ(Sliders[3].value, 0.5f);
    EXPECT_FLOAT_EQ(SliderThumbX(3), 100.0f);
    Play(MoveTo(100, 300) + "down left\nwait 5\n" + MoveTo(250, 300) + "up left\nwait 5\n");
    while (!TestInputScriptDone()) PollSliders(3, 3);
    EXPECT_FLOAT_EQ(Sliders[3].value, 0.5f);
    TestMouseMove(300 + 12, 300);
    TestMouseClick(1);
    PollSliders(3, 3);
    EXPECT_FLOAT_EQ(Sliders[3].value, 0.5f);
}

}  // namespace
