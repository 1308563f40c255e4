// The message row under a dialog: whatever the dialog, or a file selector or
// palette picker inside it, wrote there (a status text, the help text of a
// control under the mouse), the row shows again the status and help texts
// it had when the dialog opened, however the dialog ends.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editing/dialog_rig.h"
#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/mapping_data.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "support/png_image.h"
#include "support/test_drive.h"

namespace {

std::string Over(const Button& b) { return MoveTo(b.x + b.w / 2, b.y + b.h / 2) + "wait 50\n"; }

const char* const Masks[] = {"1", "*.GIF"};

// Where a dialog's controls were, from a first run left with Esc.
using Controls = DialogControlState;

struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<void()> run;                                       // the dialog, modal
    std::function<std::string(const Controls&)> inside;              // what writes the row
    std::vector<std::pair<const char*, std::function<std::string(const Controls&)>>> ends;
    bool pick = false;                                               // the dialog starts with a pick of object 1
    const char* status = "The row before the dialog";                // the status when the dialog opens
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MessageRow : public DialogRig, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        DialogRig::SetUp();
        ASSERT_TRUE(DosSetCurrentDrive(3));
        FontMaker = FontMakerState();
        DrawStatusFrames();   // the message row
    }
    void TearDown() override {
        FontMaker = FontMakerState();
        DialogRig::TearDown();
    }
    void Run(const Case& c, const std::string& script) {
        std::string into;
        if (c.pick) {
            Script s;
            s.Pick(1, 0);
            into = s.text;
        }
        std::string error;
        ASSERT_TRUE(TestLoadInputScript("wait 50\n" + into + script, error)) << error;
        c.run();
        EXPECT_TRUE(TestInputScriptDone());
        EXPECT_EQ(OpenWindowCount(), 0);
    }
};

// Where the message row and the status bar below it differ in two
// screenshots: "" when alike, else the first pixel that differs.
std::string RowDifference(const PngImage& a, const PngImage& b) {
    for (int y = MessageRowY; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST_P(MessageRow, EveryDialogGivesTheRowBackEachWay) {
    const Case& c = GetParam();
    const std::string folder = TestOutputFolder();
    c.setup();
    Run(c, KeyIn("Esc"));
    const Controls had = LastClosedDialogControls();
    ASSERT_NE(had.windowRight, 0);
    for (const auto& [way, end] : c.ends) {
        SCOPED_TRACE(way);
        c.setup();
        DrawStatusCounters();
        PrintStatusLine("%s", c.status);
        ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, "Help before the dialog", HelpKindButton);
        const std::string before = folder + "/row-before.png", during = folder + "/row-during.png",
                          after = folder + "/row-after.png";
        ASSERT_TRUE(VideoSaveScreenshot(before.c_str()));
        Run(c, c.inside(had) + ShotTo(during) + end(had));
        ASSERT_TRUE(VideoSaveScreenshot(after.c_str()));
        PngImage b, d, a;
        ASSERT_TRUE(ReadPngFile(before, b));
        ASSERT_TRUE(ReadPngFile(during, d));
        ASSERT_TRUE(ReadPngFile(after, a));
        EXPECT_NE(RowDifference(d, b), "") << "the dialog wrote nothing on the row";
        EXPECT_EQ(RowDifference(a, b), "") << "the row is not as the dialog found it";
        EXPECT_STREQ(StatusTextShown, c.status);
        EXPECT_STREQ(HelpTextShown, "Help before the dialog");
        EXPECT_EQ(HelpKindShown, HelpKindButton);
    }
}

void OneBox() {
    EmptyScene();
    CreateSceneObject(ObjBox, 0);
}

// The palette picker's swatches: entry k at (180 + 10 (k mod 16), 154 + 10 (k div 16)).
std::string OverSwatch(int k) { return MoveTo(185 + 10 * (k % 16), 159 + 10 * (k / 16)) + "wait 50\n"; }

std::string OkOf(const Controls& c) { return ClickButton(c.buttons[ButtonOk]); }
std::string CancelOf(const Controls& c) { return ClickButton(c.buttons[ButtonCancel]); }
std::string EscOf(const Controls&) { return KeyIn("Esc"); }
std::string RightOf(const Controls& c) {
    return ClickAt((c.windowLeft + c.windowRight) / 2, c.windowTop + 10, "right");
}

const Case Cases[] = {
    {"file_selector", [] { DosChangeDirectory("D:\\MAPS"); }, [] { SelectFile(100, 50, "Map file", Masks); },
     [](const Controls& c) { return Over(c.buttons[ButtonOk]); },
     {{"a file chosen", [](const Controls& c) { return KeyIn("PgDn") + OkOf(c); }},
      {"Cancel", CancelOf},
      {"Esc", EscOf},
      {"right button", RightOf}}},
    {"palette_picker", [] {}, [] { PickPaletteColour(); }, [](const Controls&) { return OverSwatch(37); },
     {{"a swatch chosen", [](const Controls&) { return ClickAt(185 + 10 * 5, 159 + 10 * 2); }},
      {"Esc", EscOf},
      {"right button", RightOf}}},
    {"colour_scheme_and_its_picker", [] {}, [] { ChooseInterfaceColours(); },
     // The Viewports button opens the picker; over a swatch, then Esc.
     [](const Controls& c) { return ClickButton(c.buttons[51]) + OverSwatch(40) + KeyIn("Esc"); },
     {{"its Ok", [](const Controls& c) { return ClickButton(c.buttons[55]); }},
      {"Esc", EscOf},
      {"right button", RightOf}}},
    {"rgb_editor", [] {}, [] { EditImageBackground(); }, [](const Controls& c) { return Over(c.buttons[ButtonOk]); },
     {{"Ok", OkOf}, {"Cancel", CancelOf}, {"Esc", EscOf}, {"right button", RightOf}}},
    {"object_dialog", OneBox, [] { EditObjectDialog(1); },
     [](const Controls& c) { return Over(c.buttons[ButtonAbort]); },
     {{"Ok", OkOf},
      {"Abort", [](const Controls& c) { return ClickButton(c.buttons[ButtonAbort]); }},
      {"Esc", EscOf},
      {"right button", RightOf}}},
    {"mapping_and_its_file_selector", OneBox, [] { EditObjectMapping(); },
     // The image file button's selector: a file chosen with Enter.
     [](const Controls& c) { return ClickButton(c.buttons[30]) + KeyIn("PgDn") + KeyIn("Enter"); },
     {{"Ok", OkOf}, {"Cancel", CancelOf}, {"Esc", EscOf}, {"right button", RightOf}},
     true, "Object n\xB0" "1 (Cube0000)"},
    {"message_box", [] {}, [] { ShowMessageBoxF(0, 0, 1, 1, "QUESTION|Go on ?"); },
     [](const Controls& c) { return Over(c.buttons[ButtonCancel]); },
     {{"Ok", OkOf}, {"Cancel", CancelOf}, {"Esc", EscOf}, {"right button", RightOf}}},
    {"font_maker_and_its_font_chooser", [] {}, [] { RunFontMaker(); },
     [](const Controls& c) { return ClickButton(c.buttons[55]) + KeyIn("Esc"); },
     {{"Cancel", CancelOf}, {"Esc", EscOf}, {"right button", RightOf}}},
};

INSTANTIATE_TEST_SUITE_P(DialogsThatWriteTheRow, MessageRow, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
