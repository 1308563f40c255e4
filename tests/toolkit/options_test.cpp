// Option buttons and check boxes.
#include "modeller/ui/options.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "toolkit/toolkit_fixture.h"

namespace {

class OptionTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
    }
    static void ClickOption(int id, int32_t dx = 6) {
        TestMouseMove(OptionButtons[id].x + dx, OptionButtons[id].y + 6);
        TestMouseClick(1);
    }
    static void Group(uint8_t a, uint8_t b, uint8_t c) {
        DefineOptionButton(0, 100, 100, "First", a, "");
        DefineOptionButton(1, 100, 120, "Second", b, "");
        DefineOptionButton(2, 100, 140, "Third", c, "");
        for (int id = 0; id < 3; ++id) DrawOptionButton(id);
    }
};

TEST_F(OptionTest, RadioBehaviourWithDisabledAndHiddenButtons) {
    // The third is clicked in a group whose second is disabled and set: the
    // third alone is set, the disabled state is lost.
    Group(1, 2, 0);
    ClickOption(2);
    EXPECT_EQ(PollOptionButtons(0, 2), 2);
    EXPECT_EQ(OptionButtons[0].state, 0);
    EXPECT_EQ(OptionButtons[1].state, 0);
    EXPECT_EQ(OptionButtons[2].state, 1);
    EXPECT_EQ(FindSelectedOption(0, 2), 2);

    // A disabled or hidden button does not react; a hidden one stays hidden
    // when another is chosen and never counts as the selection.
    Group(0, 2, 3);
    ClickOption(1);
    EXPECT_EQ(PollOptionButtons(0, 2), -1);
    ClickOption(2);
    EXPECT_EQ(PollOptionButtons(0, 2), -1);
    EXPECT_EQ(FindSelectedOption(0, 2), 1);   // only the disabled one is set
    ClickOption(0);
    EXPECT_EQ(PollOptionButtons(0, 2), 0);
    EXPECT_EQ(OptionButtons[2].state, 3);
    EXPECT_EQ(FindSelectedOption(1, 2), -1);
}

TEST_F(OptionTest, TheLabelIsPartOfTheButton) {
    Group(1, 0, 0);
    const int32_t labelEnd = 13 + GetTextWidth(OptionButtons[1].label) + 4;
    ClickOption(1, labelEnd - 2);
    EXPECT_EQ(PollOptionButtons(0, 2), 1);
    ClickOption(0, labelEnd + 3);   // past the label
    EXPECT_EQ(PollOptionButtons(0, 2), -1);
    EXPECT_EQ(FindSelectedOption(0, 2), 1);
}

TEST_F(OptionTest, DisabledLooksSetIn256ColoursAndPaleIn16) {
    struct Case {
        int colours;
        bool same;
    } cases[] = {{256, true}, {16, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours);
        Open("640", c.colours);
        DefineOptionButton(0, 100, 100, "", 1, "");
        DefineOptionButton(1, 200, 100, "", 2, "");
        DrawOptionButton(0);
        DrawOptionButton(1);
        bool same = true;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 13; ++x) same = same && Pixel(100 + x, 100 + y) == Pixel(200 + x, 100 + y);
        EXPECT_EQ(same, c.same);
        if (c.colours == 16) {
            EXPECT_EQ(Pixel(106, 106), InterfaceColors.optionMark);
            EXPECT_EQ(Pixel(206, 106), InterfaceColors.ColorInterface);
        }
        // Clearing takes the mark away again.
        const std::vector<uint8_t> set = Screen();
        SetOptionButtonState(0, 0);
        EXPECT_NE(Screen(), set);
        SetOptionButtonState(0, 1);
        EXPECT_EQ(Screen(), set);
    }
}

TEST_F(OptionTest, CheckBoxesFlipAndKeepTheirStates) {
    DefineToggleBox(3, 100, 100, "Shadows", 0, "Cast shadows");
    DefineToggleBox(4, 100, 120, "Locked", 2, "");
    DefineToggleBox(5, 100, 140, "Hidden", 3, "");
    const std::vector<uint8_t> before = Screen();
    DrawToggleBox(5);
    EXPECT_EQ(Screen(), before);   // a hidden box draws nothing
    DrawToggleBox(3);
    DrawToggleBox(4);
    struct Case {
        int id;
        int expected;
        uint8_t state;
    } cases[] = {{3, 3, 1}, {3, 3, 0}, {4, -1, 2}, {5, -1, 3}};
    for (const Case& c : cases) {
        TestMouseMove(ToggleBoxes[c.id].x + 5, ToggleBoxes[c.id].y + 5);
        TestMouseClick(1);
        EXPECT_EQ(PollToggleBoxes(3, 5), c.expected);
        EXPECT_EQ(ToggleBoxes[c.id].state, c.state);
        ClockDelay(50);   // the click is over before the next one
    }
    SetToggleState(5, 3);
    SetToggleState(3, 3);
    EXPECT_EQ(ToggleBoxes[3].state, 0);
    // Hovering shows the help text.
    TestMouseMove(105, 105);
    PollToggleBoxes(3, 5);
    EXPECT_STREQ(HelpTextShown, "Cast shadows");
}

TEST_F(OptionTest, CheckMarkIn16ColoursIsACross) {
    Open("640", 16);
    DefineToggleBox(0, 100, 100, "", 1, "");
    DrawToggleBox(0);
    EXPECT_EQ(Pixel(103, 103), InterfaceColors.gauge);
    EXPECT_EQ(Pixel(106, 106), InterfaceColors.gauge);
    EXPECT_EQ(Pixel(109, 103), InterfaceColors.gauge);
    SetToggleState(0, 0);
    EXPECT_EQ(Pixel(106, 106), InterfaceColors.ColorInterface);
}

}  // namespace
