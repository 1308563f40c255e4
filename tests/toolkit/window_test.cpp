// Windows, message boxes, the message row and the progress gauge.
#include <cstring>

#include "modeller/core/program.h"
#include "modeller/core/text_file.h"
#include "support/png_image.h"
#include "modeller/ui/control_stack.h"
#include "toolkit/toolkit_fixture.h"

namespace {

using WindowTest = ToolkitTest;

TEST_F(WindowTest, NestedWindowsClosedInReverseLeaveScreenAndMemoryAsBefore) {
    Open();
    DrawBackground();
    const std::vector<uint8_t> before = Screen();
    const uint32_t memory = TrackedAllocationTotal;

    OpenCloseWindow(100, 100, 400, 300, "outer", 1);
    EXPECT_EQ(WindowDepth, 5);
    EXPECT_NE(Screen(), before);
    OpenCloseWindow(200, 150, 500, 400, "inner", 1);
    EXPECT_EQ(WindowDepth, 6);
    EXPECT_EQ(OpenWindowCount(), 2);
    OpenCloseWindow(200, 150, 500, 400, "", 0);
    OpenCloseWindow(100, 100, 400, 300, "", 0);

    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(TrackedAllocationTotal, memory);
    EXPECT_EQ(WindowDepth, 4);

    // Closing with no window open, or an unknown action, changes nothing.
    OpenCloseWindow(100, 100, 400, 300, "", 0);
    OpenCloseWindow(100, 100, 400, 300, "x", 7);
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(WindowDepth, 4);
}

TEST_F(WindowTest, AWindowHasItsFrameTitleBarAndShadow) {
    Open();
    char title[] = "my dialog";
    OpenCloseWindow(100, 100, 300, 200, title, 1);
    EXPECT_STREQ(title, "my dialog");   // the title is upper-cased in a copy
    EXPECT_EQ(Pixel(100, 150), InterfaceColors.highlight);   // raised left edge
    EXPECT_EQ(Pixel(300, 150), InterfaceColors.shadow);      // right edge
    EXPECT_EQ(Pixel(150, 110), 222);                         // title bar
    EXPECT_EQ(Pixel(303, 150), InterfaceColors.dark);        // shadow to the right
    EXPECT_EQ(Pixel(150, 203), InterfaceColors.dark);        // and below
    EXPECT_EQ(Pixel(103, 203), InterfaceColors.ColorInterface);  // shadow starts 6 pixels in
    OpenCloseWindow(100, 100, 300, 200, "", 0);
}

TEST_F(WindowTest, MoreWindowsThanImageSlotsOpenAndCloseSafely) {
    Open();
    DrawBackground();
    const std::vector<uint8_t> before = Screen();
    const uint32_t memory = TrackedAllocationTotal;
    for (int i = 0; i < 300; ++i) OpenCloseWindow(100, 100, 300, 250, "w", 1);
    EXPECT_EQ(OpenWindowCount(), 300);
    for (int i = 0; i < 300; ++i) OpenCloseWindow(100, 100, 300, 250, "", 0);
    // The windows past the last slot give nothing back; the first ones put
    // the screen back as it was.
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(TrackedAllocationTotal, memory);
    EXPECT_EQ(WindowDepth, 4);
}

TEST_F(WindowTest, MessageBoxOfTwoLinesAtTheCentre) {
    Open();
    const std::string shot = TestOutputFolder() + "/box.png";
    std::strcpy(MessageLines.title, "Question");
    std::strcpy(MessageLines.lines[1], "First line");
    std::strcpy(MessageLines.lines[2], "Second line");
    Play("wait 20\nshot " + shot + "\n" + Key("Enter"));
    EXPECT_EQ(ShowMessageBox(320, 240, 2, 1, 1), 0);
    // Window (175, 196)-(465, 294), buttons on y = 265 (as the box had them).
    EXPECT_EQ(LastClosedDialogControls().buttons[ButtonOk].y, 265);
    EXPECT_EQ(LastClosedDialogControls().buttons[ButtonOk].x, 465 - 125);
    EXPECT_EQ(LastClosedDialogControls().buttons[ButtonCancel].x, 465 - 60);
    PngImage image;
    ASSERT_TRUE(ReadPngFile(shot, image));
    auto rgb = [](uint8_t index) {
        return static_cast<uint32_t>(InterfacePalette[index][0] >> 2 << 2 | InterfacePalette[index][0] >> 6) << 16 |
               static_cast<uint32_t>(InterfacePalette[index][1] >> 2 << 2 | InterfacePalette[index][1] >> 6) << 8 |
               static_cast<uint32_t>(InterfacePalette[index][2] >> 2 << 2 | InterfacePalette[index][2] >> 6);
    };
    EXPECT_EQ(image.At(175, 240), rgb(InterfaceColors.highlight));
    EXPECT_EQ(image.At(465, 240), rgb(InterfaceColors.shadow));
    EXPECT_EQ(image.At(300, 294), rgb(InterfaceColors.shadow));
    EXPECT_EQ(image.At(300, 297), rgb(InterfaceColors.dark));
    EXPECT_EQ(RecordedMessageAt(0).text, std::string("Question|First line|Second line"));
}

TEST_F(WindowTest, AMessageBoxGrowsForALineWiderThanItself) {
    // A long host path in a prepared line: the box widens around it, so that
    // closing it leaves nothing behind; a short text keeps the 290 pixels.
    Open();
    DrawBackground();
    const std::vector<uint8_t> before = Screen();
    std::strcpy(MessageLines.title, "Invalid path");
    std::strcpy(MessageLines.lines[1], "Pattern files missing");
    std::strcpy(MessageLines.lines[2], "in the directory");
    std::strcpy(MessageLines.lines[3], "C:\\HOME\\SOMEBODY\\WORK\\PROJECTS\\MODELLING\\MIRDAN\\PATTERN\\*.GIF.");
    ASSERT_GT(GetTextWidth(MessageLines.lines[3]), 290);
    Play("wait 10\n" + Key("Enter"));
    EXPECT_EQ(ShowMessageBox(ScreenCentreX, ScreenCentreY, 3, 1, 0), 0);
    EXPECT_GT(LastClosedDialogControls().buttons[ButtonOk].x + 60, ScreenCentreX + 145);   // the row moved out with the edge
    EXPECT_EQ(Screen(), before);

    Play("wait 10\n" + Key("Enter"));
    ShowMessageBox(320, 240, 2, 1, 0);
    EXPECT_EQ(LastClosedDialogControls().buttons[ButtonOk].x, 465 - 60);
}

TEST_F(WindowTest, ChoiceRowAnswers) {
    struct Case {
        const char* name;
        uint8_t buttons;
        std::string script;
        uint8_t expected;
    } cases[] = {
        {"Enter", 1, Key("Enter"), 0},
        {"Esc", 1, Key("Esc"), 2},
        {"Esc with Ok only", 0, Key("Esc"), 2},
        {"right button", 1, ClickAt(10, 10, "right"), 2},
        {"stray key then Enter", 1, Key("x") + Key("Enter"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Play("wait 10\n" + c.script);
        EXPECT_EQ(ShowMessageBoxF(0, 0, 1, c.buttons, "Error|There no camera. Continue anyway ?"), c.expected);
    }
}

TEST_F(WindowTest, ClickingTheButtonsOfTheRow) {
    // The row of a box at the screen centre of 640 x 480 (359, 204): its
    // right edge and bottom follow from the text, so the positions are taken
    // from a first showing.
    Open();
    Play("wait 10\n" + Key("Enter"));
    ShowMessageBoxF(0, 0, 1, 2, "Title|Some line of text");
    const Button ok = LastClosedDialogControls().buttons[ButtonOk], cancel = LastClosedDialogControls().buttons[ButtonCancel], abort = LastClosedDialogControls().buttons[ButtonAbort];
    struct Case {
        const Button& button;
        uint8_t expected;
    } cases[] = {{ok, 0}, {cancel, 1}, {abort, 2}};
    for (const Case& c : cases) {
        Play("wait 10\n" + ClickAt(c.button.x + c.button.w / 2, c.button.y + c.button.h / 2));
        EXPECT_EQ(ShowMessageBoxF(0, 0, 1, 2, "Title|Some line of text"), c.expected);
    }
}

TEST_F(WindowTest, AShortBoxStillHoldsItsButtonsAndLeavesNothingBehind) {
    Open();
    DrawBackground();
    const std::vector<uint8_t> before = Screen();
    Play("wait 10\n" + Key("Enter"));
    ShowMessageBoxF(0, 0, 1, 2, "A|b");
    EXPECT_EQ(Screen(), before);
    EXPECT_EQ(WindowDepth, 4);
}

TEST_F(WindowTest, AutoAnswerDrawsNothingAndRecords) {
    Open();
    const std::vector<uint8_t> before = Screen();
    MessageBoxAutoAnswer = 1;
    EXPECT_EQ(ShowMessageBoxF(0, 0, 1, 1, "Save|Save %s ?", "A.SCN"), 1);
    EXPECT_EQ(Screen(), before);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "Save|Save A.SCN ?");
    EXPECT_EQ(RecordedMessageAt(0).buttons, 1);
    EXPECT_FALSE(RecordedMessageAt(0).error);
}

TEST_F(WindowTest, ErrorBoxBeepsAndShowsTheProgramName) {
    Open();
    TestClearTones();
    // The beep takes its time; keys pressed before the box shows are dropped.
    Play("wait 400\n" + Key("Enter"));
    ShowErrorBox("Can't find the file %s", "C:\\SCENE\\A.SCN");
    EXPECT_GT(TestToneCount(), 0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_EQ(std::string(RecordedMessageAt(0).text), std::string("ERROR ") + ProgramName + "|Can't find the file C:\\SCENE\\A.SCN");
    EXPECT_TRUE(RecordedMessageAt(0).error);
    // A text with a conversion in it is shown as it is, not as a format.
    Play("wait 400\n" + Key("Enter"));
    ShowErrorBox("%s", "100%s done");
    EXPECT_STREQ(RecordedMessageAt(1).text, "ERROR MIRDAN|100%s done");
}

TEST_F(WindowTest, ABoxKeepsTheReadersTokens) {
    Open();
    SplitLineIntoTokens("Cylinder 1.5 2.5", ' ');
    Play("wait 10\n" + Key("Enter"));
    ShowMessageBoxF(0, 0, 1, 0, "Warning|a|b|c|d");
    EXPECT_EQ(LineTokens.count, 3);
    EXPECT_STREQ(LineTokens.token[0], "Cylinder");
    EXPECT_STREQ(LineTokens.token[2], "2.5");
}

TEST_F(WindowTest, HelpTextDrawsOnlyWhatChanged) {
    Open();
    const int32_t y = MessageRowY + 7, x = ScreenMaxX - HelpAreaWidth + 3;
    ShowHelpText(y, InterfaceColors.helpText, "Zoom", 0);
    EXPECT_STREQ(HelpTextShown, "Zoom");
    struct Case {
        const char* text;
        uint8_t kind;
        bool drawn;
    } cases[] = {{"Zoom in", 0, false}, {"Pan", 0, true}, {"Zoom", 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ShowHelpText(y, InterfaceColors.helpText, "Zoom", 0);
        // Paint the area so that a redraw shows.
        DrawBox(x, y - 3, x + 227, y + 9, 99, 1);
        ShowHelpText(y, InterfaceColors.helpText, c.text, c.kind);
        EXPECT_EQ(Pixel(x + 226, y + 8) != 99, c.drawn);
    }
    // Off: nothing at all.
    InLineHelp = 0;
    DrawBox(x, y - 3, x + 227, y + 9, 99, 1);
    ShowHelpText(y, InterfaceColors.helpText, "Something else", 1);
    EXPECT_EQ(Pixel(x + 226, y + 8), 99);
}

TEST_F(WindowTest, StatusLineNeverRunsIntoTheHelpArea) {
    Open();
    const int32_t y = MessageRowY + 7, helpLeft = ScreenMaxX - HelpAreaWidth - 5;
    DrawBox(helpLeft, y - 3, ScreenMaxX, y + 9, 99, 1);
    std::string longText(120, 'W');
    PrintStatusLine("%s", longText.c_str());
    PrintStatusLine("short");
    EXPECT_STREQ(StatusTextShown, "short");
    for (int32_t x = helpLeft; x <= ScreenMaxX; ++x) ASSERT_EQ(Pixel(x, y), 99) << x;
    EXPECT_LE(StatusTextEnd, helpLeft);
}

TEST_F(WindowTest, GaugeFillsOnlyTheNewStrip) {
    Open();
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY, y = cy + 6;
    ShowProgressWindow(3, 1, 0, 0, "Working");
    EXPECT_EQ(Pixel(cx - 104, y), InterfaceColors.ColorInterface);
    ShowProgressWindow(3, 14, 50, 100, "");
    EXPECT_EQ(Pixel(cx - 105, y), InterfaceColors.gauge);
    EXPECT_EQ(Pixel(cx, y), InterfaceColors.gauge);
    EXPECT_EQ(Pixel(cx + 1, y), InterfaceColors.ColorInterface);
    EXPECT_EQ(GaugePositions[3], 106);
    ShowProgressWindow(3, 14, 100, 100, "");
    EXPECT_EQ(Pixel(cx + 106, y), InterfaceColors.gauge);
    EXPECT_EQ(Pixel(cx + 107, y), InterfaceColors.ColorInterface);
    ShowProgressWindow(3, 14, 150, 100, "");   // past the total: nothing more
    EXPECT_EQ(Pixel(cx + 107, y), InterfaceColors.ColorInterface);
    ShowProgressWindow(3, 0, 0, 0, "");
    EXPECT_EQ(WindowDepth, 4);
    // A close or an update with no progress window open does nothing.
    OpenCloseWindow(10, 10, 100, 100, "other", 1);
    ShowProgressWindow(3, 14, 10, 100, "");
    ShowProgressWindow(3, 0, 0, 0, "");
    EXPECT_EQ(WindowDepth, 5);
    OpenCloseWindow(10, 10, 100, 100, "", 0);
}

TEST_F(WindowTest, ProgressWindowsNest) {
    // The 3D text generator opens a hole's gauge inside the string's one.
    Open();
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY, y = cy + 6;
    const int32_t depth = WindowDepth;
    ShowProgressWindow(0, 1, 0, 0, "Scanning string");
    ShowProgressWindow(0, 14, 1, 4, "");
    ShowProgressWindow(1, 1, 0, 0, "Computing geometry");
    EXPECT_EQ(WindowDepth, depth + 2);
    EXPECT_EQ(Pixel(cx - 104, y), InterfaceColors.ColorInterface);   // the inner gauge starts empty
    ShowProgressWindow(1, 14, 1, 1, "");
    ShowProgressWindow(1, 0, 0, 0, "");
    // The outer window is back as it was and goes on.
    EXPECT_EQ(WindowDepth, depth + 1);
    EXPECT_EQ(Pixel(cx - 104, y), InterfaceColors.gauge);
    EXPECT_EQ(Pixel(cx, y), InterfaceColors.ColorInterface);
    ShowProgressWindow(0, 14, 4, 4, "");
    EXPECT_EQ(Pixel(cx + 106, y), InterfaceColors.gauge);
    ShowProgressWindow(0, 0, 0, 0, "");
    EXPECT_EQ(WindowDepth, depth);
    ShowProgressWindow(0, 0, 0, 0, "");   // one close too many does nothing
    EXPECT_EQ(WindowDepth, depth);
}

TEST_F(WindowTest, GaugeOfZeroTotal) {
    Open();
    const int32_t y = 100;
    DrawGauge(0, 100, y, 200, 10, 0, 0, 0);
    DrawGauge(0, 100, y, 200, 10, 0, 0, 1);   // 0 of 0: still empty
    EXPECT_EQ(Pixel(150, y), InterfaceColors.ColorInterface);
    DrawGauge(0, 100, y, 200, 10, 5, 0, 1);   // something of 0: done
    EXPECT_EQ(Pixel(298, y), InterfaceColors.gauge);
    DrawGauge(12, 100, y, 200, 10, 5, 10, 1);   // no gauge 12: nothing
}

}  // namespace
