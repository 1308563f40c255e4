// Push buttons and the choice row, polled one step at a time.
#include <cstring>

#include "platform/clock.h"
#include "platform/input.h"
#include "toolkit/toolkit_fixture.h"

namespace {

// Each test starts with the toolkit open and button 31 drawn with its corner at 100,100, 60 wide
// and 20 high. The base set-up and Open come first because the button is drawn on the screen they
// prepare. Tests then queue mouse or key input and make a single poll, which returns the number of
// the pressed button or -1.
class ButtonTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
        DefineButton(31, 100, 100, 60, 20, "Render", 1, 0, "");
        DrawButton(31);
    }
};

TEST_F(ButtonTest, LabelIsLowerCasedInACopy) {
    // A writable array, so that lower-casing in place would show up in the check below.
    char label[] = "Render";
    DefineButton(32, 10, 10, 60, 20, label, 1, 0, nullptr);
    EXPECT_STREQ(label, "Render");
    EXPECT_STREQ(Buttons[32].label, "render");
    EXPECT_STREQ(Buttons[32].help, "render");   // no help: the label
    DefineButton(33, 10, 10, 60, 20, "A label far longer than nineteen", 1, 0, "Help");
    EXPECT_EQ(std::strlen(Buttons[33].label), 19u);
    EXPECT_STREQ(Buttons[33].help, "Help");
    // Nothing can be read back for these numbers; the calls only have to return without harm.
    DefineButton(60, 0, 0, 1, 1, "out of the table", 0, 0, "");   // ignored
    DefineButton(-1, 0, 0, 1, 1, "out of the table", 0, 0, "");
}

TEST_F(ButtonTest, OnlyAClickStrictlyInsideCounts) {
    // The edges are x 100 and 160 and y 100 and 120, and a click on one of them misses. One pixel
    // further in, at 101,101 or 159,119, it hits.
    struct Case {
        int32_t x, y;
        int expected;
    } cases[] = {{100, 110, -1}, {160, 110, -1}, {130, 100, -1}, {130, 120, -1}, {101, 101, 31}, {159, 119, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        TestMouseMove(c.x, c.y);
        TestMouseClick(1);
        EXPECT_EQ(PollButtons(30, 35), c.expected);
        ClockDelay(50);   // the click is over
    }
}

TEST_F(ButtonTest, BothButtonsOrTheRightOneDoNotPress) {
    TestMouseMove(130, 110);
    // Button 1 is the left and 2 the right. The left goes up first, so the second poll sees the
    // right one alone.
    TestMouseButton(1, true);
    TestMouseButton(2, true);
    EXPECT_EQ(PollButtons(30, 35), -1);
    TestMouseButton(1, false);
    EXPECT_EQ(PollButtons(30, 35), -1);
    TestMouseButton(2, false);
}

TEST_F(ButtonTest, HoverShowsTheHelpText) {
    TestMouseMove(130, 110);
    // Nothing is pressed, so the poll returns -1, but it still updates the help text and the
    // cursor.
    EXPECT_EQ(PollButtons(30, 35), -1);
    EXPECT_STREQ(HelpTextShown, "render");
    EXPECT_EQ(MouseCursorShape, 1);
}

TEST_F(ButtonTest, PressLeavesAnOwnerDrawnFaceWhereItWas) {
    DefineButton(34, 200, 200, 24, 25, "#", 2, 0, "Icon");
    DrawButton(34);
    DrawBox(208, 208, 215, 215, 40, 1);   // the owner's face
    // Taken after the owner has drawn over the button, so a press that redrew the plain face on
    // release would differ.
    const std::vector<uint8_t> before = Screen();
    TestMouseMove(212, 212);
    TestMouseClick(1);
    EXPECT_EQ(PollButtons(34, 34), 34);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(ImageSlots[0].buffer, nullptr);   // the press slot is freed
}

TEST_F(ButtonTest, ChoiceRowKeys) {
    const int32_t right = 400, bottom = 300;
    struct Case {
        const char* key;
        int8_t expected;
        int left;   // the byte left for the caller, -1 none
    } cases[] = {{"Enter", 0, -1}, {"Esc", 2, -1}, {"x", -1, 'x'}, {"Up", -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The fourth argument 1 places the row and 0 polls it. The last one picks the set: 0 is Ok
        // alone, 1 adds Cancel and 2 adds Abort. The results are 0, 1 and 2 in that order, and Esc
        // gives 2 even when no Abort is shown.
        PollChoiceButtons(0, right, bottom, 1, 0);
        EXPECT_EQ(Buttons[ButtonOk].x, right - 60);
        EXPECT_EQ(Buttons[ButtonOk].y, bottom - 29);
        KeyFlush();
        ASSERT_TRUE(TestPushKeyName(c.key));
        EXPECT_EQ(PollChoiceButtons(0, right, bottom, 0, 0), c.expected);
        // A key the row has no use for must still be there for the caller. Up is an extended key,
        // which DOS delivers as a 0 followed by a scan code, hence the 0 in the table.
        if (c.left >= 0) {
            ASSERT_TRUE(KeyWaiting());
            EXPECT_EQ(KeyRead(), c.left);
        } else {
            EXPECT_FALSE(KeyWaiting());
        }
    }
    // A held right button is Abort too, and a short right click as well.
    TestMouseButton(2, true);
    // The release is queued beforehand, as the test can't let go of the button while the poll is
    // running.
    Play("wait 20\nup right\n");
    EXPECT_EQ(PollChoiceButtons(0, right, bottom, 0, 0), 2);
    TestMouseClick(2);
    EXPECT_EQ(PollChoiceButtons(0, right, bottom, 0, 0), 2);
}

TEST_F(ButtonTest, ChoiceRowPlacesEachSet) {
    const int32_t right = 500, bottom = 300;
    // The row is aligned to the right and its buttons are 65 apart: with right at 500 they stand
    // at 310, 375 and 440. The smaller set moves along, putting Ok at 375 and Cancel at 440.
    PollChoiceButtons(0, right, bottom, 1, 2);
    EXPECT_EQ(Buttons[ButtonOk].x, right - 190);
    EXPECT_EQ(Buttons[ButtonCancel].x, right - 125);
    EXPECT_EQ(Buttons[ButtonAbort].x, right - 60);
    EXPECT_STREQ(Buttons[ButtonAbort].label, "abort");
    EXPECT_STREQ(Buttons[ButtonAbort].help, "Another day...");
    PollChoiceButtons(0, right, bottom, 1, 1);
    EXPECT_EQ(Buttons[ButtonOk].x, right - 125);
    EXPECT_EQ(Buttons[ButtonCancel].x, right - 60);
    // Clicking Cancel of the row.
    TestMouseMove(right - 35, bottom - 19);
    // The pointer is at 465,281, well inside Cancel, whose corner is at 440,271.
    TestMouseClick(1);
    EXPECT_EQ(PollChoiceButtons(0, right, bottom, 0, 1), 1);
}

}  // namespace
