// Option buttons and check boxes.
#include "modeller/ui/options.h"

#include <functional>

#include "modeller/ui/caption_room.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/listbox.h"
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

// A caption drawn before the control beside it was defined stops short of
// it once that control is drawn: what ran onto it is wiped, and only the
// part drawn can be clicked. For each kind of neighbour, on either side.
TEST_F(OptionTest, ACaptionStopsShortOfTheControlDrawnAfterItBesideIt) {
    const char* const longLabel = "a caption far too long for the room it has";
    struct Case {
        const char* name;
        bool fieldFirst;                    // the long caption is an edit field's (it grows left)
        std::function<void()> neighbour;    // defines and draws the control beside it
        int32_t faceLeft, faceRight;        // the neighbour's face
    };
    const Case cases[] = {
        {"check box", false, [] { DefineToggleBox(2, 200, 100, "next", 0, ""); DrawToggleBox(2); }, 200, 212},
        {"option button", false, [] { DefineOptionButton(2, 200, 100, "next", 0, ""); DrawOptionButton(2); }, 200, 212},
        {"edit field", false, [] { DefineEditField(2, 240, 100, "", "text", 6, ""); DrawEditField(2); }, 238, 400},
        {"push button", false, [] { DefineButton(20, 200, 96, 60, 20, "next", 1, 0, ""); DrawButton(20); }, 200, 260},
        {"push button left of a field", true,
         [] { DefineButton(20, 60, 96, 60, 20, "next", 1, 0, ""); DrawButton(20); }, 60, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        OpenCloseWindow(20, 60, 500, 200, "Test", 1);
        const int32_t h = GetFontHeight();
        int32_t from, to;   // where the long caption ran before the neighbour came
        if (c.fieldFirst) {
            DefineEditField(1, 190, 100, longLabel, "", 6, "");   // its caption holds 19 characters
            DrawEditField(1);
            from = EditFields[1].captionLeft, to = EditFields[1].captionRight;
        } else {
            DefineToggleBox(1, 40, 100, longLabel, 0, "");
            DrawToggleBox(1);
            from = ToggleBoxes[1].captionLeft, to = ToggleBoxes[1].captionRight;
        }
        ASSERT_TRUE(c.fieldFirst ? from < c.faceRight : to > c.faceLeft) << "the caption reaches where the neighbour goes";
        c.neighbour();
        const int32_t left = c.fieldFirst ? EditFields[1].captionLeft : ToggleBoxes[1].captionLeft;
        const int32_t right = c.fieldFirst ? EditFields[1].captionRight : ToggleBoxes[1].captionRight;
        // Between the caption's end and the neighbour, nothing of it.
        const int32_t gapFrom = c.fieldFirst ? c.faceRight + 1 : right + 1;
        const int32_t gapTo = c.fieldFirst ? left - 1 : c.faceLeft - 1;
        if (c.fieldFirst) {
            EXPECT_GE(left, c.faceRight + CaptionGap);
        } else {
            EXPECT_LE(right, c.faceLeft - CaptionGap);
        }
        int stray = 0;
        for (int32_t y = 100; y < 100 + h; ++y)
            for (int32_t x = gapFrom; x <= gapTo; ++x) stray += Pixel(x, y) == CaptionColour;
        EXPECT_EQ(stray, 0);
        if (!c.fieldFirst) {
            // A click on the neighbour's face is not the long one's; on its
            // caption it is.
            TestMouseMove(c.faceLeft + 5, 106);
            TestMouseClick(1);
            EXPECT_NE(PollToggleBoxes(1, 1), 1);
            ClockDelay(50);
            TestMouseMove(right - 2, 106);
            TestMouseClick(1);
            EXPECT_EQ(PollToggleBoxes(1, 1), 1);
            ClockDelay(50);
        }
        OpenCloseWindow(20, 60, 500, 200, "", 0);
    }
}

}  // namespace
