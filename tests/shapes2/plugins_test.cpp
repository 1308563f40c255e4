// Plugin programs: the dialog script, the value text, the two runs with the
// project's sample plugins and with small shell plugins that misbehave.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/plugins.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "platform/dos.h"
#include "shapes2/render_check.h"
#include "shapes2/shapes_fixture.h"
#include "support/png_image.h"
#include "support/temp_folder.h"

namespace {

// Feeds dialog scripts and whole plugin programs to the modeller and checks what comes back.
// Parsing tests go through Read, which writes and parses a script, and then look at the dialog
// records or at BuildPluginValueText. Run tests put a program in PLUGINS with Install and pass its
// DOS path without extension to RunPlugin. That starts the program with /ASK to get a .PLG script,
// then again with the dialog's values as arguments to get the objects in a .INC file. The dialog,
// window and scene records are globals, so checks belong right after the read or run that filled
// them.
class Plugins : public ShapesTest {
protected:
    // Reads a script written into the home directory.
    bool Read(const std::string& script, std::string& problem) {
        // The D: root is the home directory, so D:\T.PLG is the file just written. The reset comes
        // before every read because several tests parse one script after another into the same
        // global records.
        TempWrite("T.PLG", script);
        ResetPluginDialog();
        return ReadPluginScript("D:\\T.PLG", problem);
    }
    // A failed ASSERT leaves only this helper, not the calling test. Binary mode keeps "\r\n" and
    // a missing last line end exactly as the script gives them.
    void TempWrite(const std::string& name, const std::string& text) {
        FILE* f = std::fopen(Home(name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    // A plugin program in PLUGINS: a copy of a built one, or a shell script.
    void Install(const std::string& name, const std::string& programOrScript, bool script) {
        ::mkdir(Home("PLUGINS").c_str(), 0755);
        // The result of mkdir is not looked at, so a test can install several plugins into a
        // folder that already exists.
        const std::string path = Home("PLUGINS/" + name);
        // With script set, the second argument is the shell text itself and gets its #! line here;
        // otherwise it is the host path of a built program, whose bytes are copied whole.
        const std::string text = script ? "#!/bin/sh\n" + programOrScript : ReadHostFile(programOrScript);
        ASSERT_FALSE(text.empty());
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        ::chmod(path.c_str(), 0755);
    }
    // The boxes and labels of the script's controls lie inside the window.
    static void ExpectControlsInsideTheWindow() {
        const PluginWindowRect& w = PluginWindow;
        // Controls are numbered from 1 across all kinds, and a control's number also finds its
        // record: edit fields and option buttons at k, toggle boxes at k + 10. Control 2 as a CASE
        // is therefore ToggleBoxes[12].
        for (int32_t k = 1; k <= PluginDialog.controlCount; ++k) {
            SCOPED_TRACE(k);
            int32_t x1, x2, y;
            switch (PluginDialog.controls[k].kind) {
            case 'T': {
                const EditField& f = EditFields[k];
                // A text zone's label stands to the left of its box, so the label sets the left
                // edge, and the box, sized in widths of "M", sets the right one.
                x1 = f.x - GetTextWidth(f.label) - 5, x2 = f.x + GetTextWidth("M") * f.width + 3, y = f.y + GetFontHeight();
                break;
            }
            case 'C': {
                // Here the label stands to the right, 16 pixels from the box's left edge, so a
                // long label pushes out x2 and never x1.
                const ToggleBox& b = ToggleBoxes[k + 10];
                x1 = b.x, x2 = b.x + 16 + GetTextWidth(b.label), y = b.y + ToggleBoxSize;
                break;
            }
            default: {
                const OptionButton& b = OptionButtons[k];
                x1 = b.x, x2 = b.x + 16 + GetTextWidth(b.label), y = b.y + OptionButtonSize;
                break;
            }
            }
            // The comparisons are strict: a control that touches the frame line counts as outside.
            EXPECT_GT(x1, w.left);
            EXPECT_LT(x2, w.right);
            EXPECT_LT(y, w.bottom);
        }
    }
    static std::vector<std::string> Messages() {
        // The texts are copied in the order they were shown, so back() is the latest message.
        std::vector<std::string> texts;
        for (int i = 0; i < RecordedMessageCount(); ++i) texts.push_back(RecordedMessageAt(i).text);
        return texts;
    }
};

const char* const kWindow = "WINDOW: 300 200\n";

TEST_F(Plugins, AScriptWithAWindowAndNoControlsPassesNothing) {
    std::string problem;
    ASSERT_TRUE(Read("TITLE: Hello_World\nCOPYRIGHT: (c)_me\n; a comment\nWINDOW: 301 201\n", problem)) << problem;
    EXPECT_STREQ(PluginDialog.title, "Hello World");
    EXPECT_STREQ(PluginDialog.copyright, "(c) me");
    // The size is kept as halves in whole numbers: 301 / 2 gives 150 and 201 / 2 gives 100. The
    // window is then 2 * 150 = 300 wide, one pixel less than the script asks for.
    EXPECT_EQ(PluginDialog.halfWidth, 150);
    EXPECT_EQ(PluginDialog.halfHeight, 100);
    EXPECT_EQ(PluginWindow.right - PluginWindow.left, 300);
    EXPECT_EQ(PluginDialog.controlCount, 0);
    EXPECT_EQ(BuildPluginValueText(), "");
    // A value joined to its colon is no value.
    ASSERT_TRUE(Read("TITLE:x\nWINDOW: 300 200", problem));
    EXPECT_STREQ(PluginDialog.title, "");
}

// Every value is followed by one space, the last one too. Numbers carry five significant digits,
// so 3.14159265 becomes 3.1416 and 123456 becomes 1.2346e+05. Text that does not start with a
// number gives 0, and "-2.5e3xyz" counts up to the x, giving -2500. A radio group gives a single
// value, the position of its set button counted from 0: states 0, 1, 0 give 1.
TEST_F(Plugins, TheValueTextFollowsTheControls) {
    const struct {
        const char* script;
        const char* values;
    } cases[] = {
        {"TEXTZONE: 90 30 Pi 3.14159265 help\nCASE: 20 60 Box 1 help\n"
         "RADIO: 20 90 A 0 help 2\nRADIO: 20 110 B 1 help 2\nRADIO: 20 130 C 0 help 2\n",
         "3.1416 1 1 "},
        {"TEXTZONE: 90 30 T abc x\nTEXTZONE: 90 50 T 123456 x\nTEXTZONE: 90 70 T -2.5e3xyz x\n", "0 1.2346e+05 -2500 "},
        // Ids 4, 5 and 6, the third set: 2 once, at the place of id 4.
        {"TEXTZONE: 90 30 A 1 x\nTEXTZONE: 90 50 B 2 x\nTEXTZONE: 90 70 C 3 x\n"
         "RADIO: 20 90 P 0 x 1\nRADIO: 20 110 Q 0 x 1\nRADIO: 20 130 R 1 x 1\nCASE: 20 150 S 0 x\n",
         "1 2 3 2 0 "},
        // A group with no button set starts on its first.
        {"RADIO: 20 90 P 0 x 3\nRADIO: 20 110 Q 0 x 3\n", "0 "},
        // Two groups, and a state beyond the low byte.
        {"RADIO: 20 90 P 1 x 1\nRADIO: 20 110 Q 0 x 1\nRADIO: 120 90 P 0 x 2\nRADIO: 120 110 Q 257 x 2\n", "0 1 "},
        // A last control line with its line end, and one without.
        {"CASE: 20 60 Box 1 help\r\n", "1 "},
        {"CASE: 20 60 Box 0 help", "0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string problem;
        ASSERT_TRUE(Read(std::string(kWindow) + c.script, problem)) << problem;
        EXPECT_EQ(BuildPluginValueText(), c.values);
    }
}

TEST_F(Plugins, ScriptTextsAreCutToTheirFieldsAndMessagesShownAsTheyStand) {
    const std::string longText(100, 'W');
    std::string problem;
    // The percent sign in the message would show up as garbage if the text were used as a printf
    // format. The underscore is the script's way to write a space inside one word.
    ASSERT_TRUE(Read(std::string(kWindow) + "MESSAGE: 100%_done\nTEXTZONE: 90 30 " + longText + " 1 " + longText +
                         "\nCASE: 20 60 " + longText + " 1 " + longText + "\nRADIO: 20 90 " + longText + " 1 " +
                         longText + " 1\nTITLE: " + longText + "\n",
                     problem))
        << problem;
    EXPECT_STREQ(StatusTextShown, "100% done");
    // Labels: their record's size, and no wider than the window leaves room for.
    EXPECT_EQ(std::string(EditFields[1].label), std::string(19, 'W'));
    // The CASE is control 2 and the RADIO control 3, hence indices 12 and 3. Both labels come back
    // in small letters. Their length depends on the room left in the window, so the checks below
    // ask for more than 10 letters and for nothing but w, not for an exact size.
    const std::string box = ToggleBoxes[12].label, option = OptionButtons[3].label;
    EXPECT_GT(box.size(), 10u);
    EXPECT_EQ(box, std::string(box.size(), 'w'));
    EXPECT_EQ(option, std::string(option.size(), 'w'));
    ExpectControlsInsideTheWindow();
    EXPECT_LE(std::string(PluginDialog.title).size(), 59u);
    EXPECT_EQ(PluginDialog.controlCount, 3);
}

// Places beyond the window, however large, are kept inside it, with the
// control's box and its label.
TEST_F(Plugins, ControlsStayInsideTheWindow) {
    const std::string label(60, 'W');
    // The first set goes past the 32-bit range and to both of its ends, where adding a box width
    // to the place would overflow if it were not limited first. The other two put long labels at
    // the left and right edges.
    const char* const places[] = {
        "TEXTZONE: 99999999999 -5 A 1 h\nCASE: -2147483648 2147483647 B 1 h\nRADIO: 300 200 C 1 h 1\n",
        "TEXTZONE: 2 30 LABEL 1 h\nCASE: 290 60 LABEL 1 h\nRADIO: 150 90 LABEL 1 h 1\n",
        "TEXTZONE: 299 30 LABEL 1 h\nCASE: 0 60 LABEL 1 h\nRADIO: 0 90 LABEL 1 h 1\n",
    };
    for (std::string text : places) {
        SCOPED_TRACE(text);
        // The loop ends because the replacement is all W and never brings in a new LABEL. The text
        // is a copy of the table's entry, so it may be changed.
        for (size_t at; (at = text.find("LABEL")) != std::string::npos;) text.replace(at, 5, label);
        std::string problem;
        ASSERT_TRUE(Read(std::string(kWindow) + text, problem)) << problem;
        ExpectControlsInsideTheWindow();
    }
}

// The dialog of a script whose labels are far too long for their places
// draws nothing outside its window, and leaves nothing behind it.
TEST_F(Plugins, ADialogWithLongLabelsDrawsNothingOutsideItsWindow) {
    const std::string label(60, 'W');
    // In the shell text, ${0%.*} is the program's own path without its extension, which puts
    // LONG.PLG beside LONG.EXE. Only the /ASK run writes anything; the dialog is cancelled, so no
    // result file is needed.
    Install("LONG.EXE",
            "base=\"${0%.*}\"\n"
            "if [ \"$1\" = /ASK ]; then\n"
            "  printf 'WINDOW: 300 200\\nTEXTZONE: 2 30 " + label + " 1 x\\nCASE: 290 60 " + label +
                " 1 x\\nRADIO: 150 90 " + label + " 1 x 1\\n' > \"$base.PLG\"\n"
            "fi\n",
            true);
    // The whole screen is drawn before the picture is taken, so that any later difference comes
    // from the dialog.
    DrawInterface(0);
    RedrawViewports(AllViewports, 1);
    std::vector<uint32_t> before(static_cast<size_t>(VideoFrameWidth()) * VideoFrameHeight());
    VideoConvertToRgb(before.data(), false);
    // With -1 the dialog waits for the scripted input; 0 answers it with Ok and 1 with Cancel.
    MessageBoxAutoAnswer = -1;
    const std::string shot = Output() + "/long-labels.png";
    std::string error;
    // The shot has to fall between the opening of the dialog and the Esc that closes it, and the
    // waits give each step time to reach the screen.
    ASSERT_TRUE(TestLoadInputScript("wait 300\nshot " + shot + "\nwait 20\nkey Esc\nwait 100\n", error)) << error;
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\LONG"), 1);
    PngImage dialog;
    ASSERT_TRUE(ReadPngFile(shot, dialog));
    // The window and its shadow; the message row shows the dialog's help.
    const PluginWindowRect& w = PluginWindow;
    int outside = 0;
    for (int y = 0; y < MessageRowY; ++y)
        for (int x = 0; x < dialog.width; ++x) {
            // The margin is 2 pixels at the left and top for the frame, and 8 at the right and
            // bottom, where the shadow falls.
            const bool window = x >= w.left - 2 && x <= w.right + 8 && y >= w.top - 2 && y <= w.bottom + 8;
            if (!window && dialog.At(x, y) != before[static_cast<size_t>(y) * dialog.width + x]) ++outside;
        }
    EXPECT_EQ(outside, 0) << "pixels drawn outside the dialog: " << shot;
    std::vector<uint32_t> after(before.size());
    VideoConvertToRgb(after.data(), false);
    // Rows are stored from the top down, so the first MessageRowY * width pixels are everything
    // above the message row.
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + static_cast<long>(MessageRowY) * dialog.width, before.begin()))
        << "the closed dialog left pixels behind";
}

TEST_F(Plugins, BrokenScriptsAreRefusedWithTheirLine) {
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "CASE: 10 " + std::to_string(10 * i) + " C 0 h\n";
    const struct {
        std::string script;
        const char* problem;
    } cases[] = {
        {"TITLE: x\nCASE: 10 10 C 0 h\nWINDOW: 300 200\n", "line 2: a control before the WINDOW: line"},
        {"TITLE: x\n", "line 1: no WINDOW: line"},
        {std::string(kWindow) + twenty, "line 21: more than 19 controls"},
        {std::string(kWindow) + "RADIO: 10 10 A 1 h 4\n", "line 2: a RADIO: group outside 1 to 3"},
        {std::string(kWindow) + "RADIO: 10 10 A 1 h 0\n", "line 2: a RADIO: group outside 1 to 3"},
        {std::string(kWindow) + "RADIO: 10 10 A 1 h 1\nRADIO: 10 30 B 1 h 2\nRADIO: 10 50 C 0 h 1\n",
         "the RADIO: lines of group 1 do not stand together"},
        {std::string(kWindow) + "RADIO: 10 10 A 1 h 1\nCASE: 10 30 B 1 h\nRADIO: 10 50 C 0 h 1\n",
         "the RADIO: lines of group 1 do not stand together"},
    };
    // The whole problem text is compared. A split radio group is reported by its group number
    // instead of a line, and it counts as split whether another group or another kind of control
    // stands between.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string problem;
        EXPECT_FALSE(Read(c.script, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

// ---- Runs -----------------------------------------------------------------------------

TEST_F(Plugins, TheStairsPluginAddsItsStepsAndCleansUp) {
    // RunPlugin gets the path without .EXE, as it derives the names of the program, the script and
    // the result from one base.
    Install("STAIRS.EXE", MIRDAN_PLUGIN_STAIRS, false);
    CreateSceneObject(ObjSphere, 0);
    // Set beforehand so that the check for 0 below shows the run clearing it.
    UseSelection = 1;
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\STAIRS"), 1);
    // Ten steps, the handrail and its two posts after the sphere.
    ASSERT_EQ(ObjectCount, 14) << ::testing::PrintToString(Messages());
    EXPECT_EQ(Obj(1).type, ObjSphere);
    int boxes = 0, rods = 0;
    for (int32_t i = 2; i <= ObjectCount; ++i) {
        boxes += Obj(i).type == ObjBox;
        rods += Obj(i).type == ObjCylinder;
    }
    // Ten steps and three rods, with the sphere, make up the 14 objects.
    EXPECT_EQ(boxes, 10);
    EXPECT_EQ(rods, 3);
    EXPECT_STREQ(Obj(2).name, "Step1");
    EXPECT_FALSE(DosFileExists("D:\\PLUGINS\\STAIRS.PLG"));
    EXPECT_FALSE(DosFileExists("D:\\PLUGINS\\STAIRS.INC"));
    EXPECT_EQ(DosGetCurrentDirectory(), "\\");
    EXPECT_EQ(UseSelection, 0);
    EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
}

TEST_F(Plugins, DebugModeKeepsTheExchangeFilesAndCancelSkipsTheSecondRun) {
    Install("STAIRS.EXE", MIRDAN_PLUGIN_STAIRS, false);
    Config.DebugMode = 1;
    // Cancel in the dialog still counts as a completed call, so RunPlugin returns 1. The script
    // exists because the /ASK run wrote it, while the result file would come from the second run,
    // which does not happen.
    MessageBoxAutoAnswer = 1;
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\STAIRS"), 1);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_TRUE(DosFileExists("D:\\PLUGINS\\STAIRS.PLG"));
    EXPECT_FALSE(DosFileExists("D:\\PLUGINS\\STAIRS.INC"));

    MessageBoxAutoAnswer = 0;
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\STAIRS"), 1);
    // 13 and not 14, as this scene has no sphere to start with.
    EXPECT_EQ(ObjectCount, 13);
    EXPECT_TRUE(DosFileExists("D:\\PLUGINS\\STAIRS.PLG"));
    EXPECT_TRUE(DosFileExists("D:\\PLUGINS\\STAIRS.INC"));
    Config.DebugMode = 0;

    Config.DebugMode = 0;
    // Both files are still there from the debug run before. Cancelling outside debug mode must
    // remove the old .INC as well, although this run writes none.
    MessageBoxAutoAnswer = 1;
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\STAIRS"), 1);
    EXPECT_FALSE(DosFileExists("D:\\PLUGINS\\STAIRS.PLG"));
    EXPECT_FALSE(DosFileExists("D:\\PLUGINS\\STAIRS.INC"));
}

TEST_F(Plugins, TheValuesArriveAsOneArgumentEach) {
    // The second run puts brackets around each argument, so a value split in two or an extra empty
    // one would show. The trailing space of the value text must not become a fourth argument.
    Install("ARGS.EXE",
            "base=\"${0%.*}\"\n"
            "if [ \"$1\" = /ASK ]; then\n"
            "  printf 'WINDOW: 300 200\\nTEXTZONE: 90 30 Pi 3.14159265 x\\nCASE: 20 60 Box 1 x\\n"
            "RADIO: 20 90 A 0 x 2\\nRADIO: 20 110 B 1 x 2\\nRADIO: 20 130 C 0 x 2\\n' > \"$base.PLG\"\n"
            "  exit 0\n"
            "fi\n"
            "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$base.TXT\"\n",
            true);
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\ARGS"), 1);
    EXPECT_EQ(ReadHostFile(Home("PLUGINS/ARGS.TXT")), "[3.1416][1][1]");
}

// A plugin file that is no program to run is refused in a box, never handed
// to a command interpreter.
TEST_F(Plugins, APluginThatIsNoProgramIsRefused) {
    // The script leaves a .RAN file if it is ever started. Its mode is then set to 0644, so it has
    // valid shell text but no permission to run.
    Install("TEXT.EXE", "touch \"${0%.*}.RAN\"\n", true);
    ::chmod(Home("PLUGINS/TEXT.EXE").c_str(), 0644);
    ::mkdir(Home("PLUGINS/FOLDER.EXE").c_str(), 0755);
    // DOS error 5 is access denied and 2 is file not found: a file without run permission and a
    // folder give the first, a missing file the second.
    const struct {
        const char* base;
        const char* message;
    } cases[] = {
        {"D:\\PLUGINS\\TEXT", "Can't run the plugin D:\\PLUGINS\\TEXT.EXE|(DOS error 5)"},
        {"D:\\PLUGINS\\FOLDER", "Can't run the plugin D:\\PLUGINS\\FOLDER.EXE|(DOS error 5)"},
        {"D:\\PLUGINS\\GONE", "Can't run the plugin D:\\PLUGINS\\GONE.EXE|(DOS error 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        ClearRecordedMessages();
        EXPECT_EQ(RunPlugin(c.base), 0);
        EXPECT_EQ(ObjectCount, 0);
        const std::vector<std::string> texts = Messages();
        // The count is asserted before texts[0] is read, and the messages are cleared for each
        // case, so exactly one box belongs to this run.
        ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
        EXPECT_NE(texts[0].find(c.message), std::string::npos) << texts[0];
    }
    EXPECT_FALSE(DosFileExists("D:\\PLUGINS\\TEXT.RAN"));
}

TEST_F(Plugins, FailingPluginsSayWhyAndLeaveTheSceneAsItWas) {
    // Used inside the /ASK branch. Its exit 0 keeps the first run from reaching the commands after
    // the branch, which belong to the second run.
    const std::string goodScript =
        "  printf 'WINDOW: 300 200\\nCASE: 20 60 Box 1 x\\n' > \"$base.PLG\"; exit 0\n";
    // One complete object in three lines. The doubled backslashes leave \n for the shell's printf
    // to turn into line ends.
    const std::string valid = "Object 00001: 1\\nObject 00001: 0 0 0\\nObject 00001: 1 1 1\\n";
    // Unlike goodScript this does not exit, so the program goes on to fail with a usable script
    // already on disk.
    const std::string askScript = "printf 'WINDOW: 300 200\\nCASE: 20 60 Box 1 x\\n' > \"$base.PLG\"\n";
    const struct {
        const char* name;
        std::string body;
        // 0 when the plugin fails before its dialog could be shown, 1 once the dialog was reached,
        // even if the second run then fails and adds nothing.
        int result;
        const char* message;
    } cases[] = {
        {"NOSCRIPT.EXE", "exit 0\n", 0, "Can't open plugins script D:\\PLUGINS\\NOSCRIPT.PLG"},
        // A run that fails is not taken, whatever it wrote.
        {"ASKFAILS.EXE", "base=\"${0%.*}\"\n" + askScript + "exit 3\n", 0,
         "The plugin D:\\PLUGINS\\ASKFAILS.EXE failed|Plugin error=3"},
        {"ASKKILLED.EXE", "base=\"${0%.*}\"\n" + askScript + "kill -KILL $$\n", 0,
         "Plugin killed by signal 9 (Killed)"},
        {"FAILS.EXE",
         "base=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n" + goodScript + "fi\nprintf '" + valid +
             "' > \"$base.INC\"\nexit 1\n",
         1, "Plugin error=1"},
        {"KILLED.EXE",
         "base=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n" + goodScript + "fi\nprintf '" + valid +
             "' > \"$base.INC\"\nkill -SEGV $$\n",
         1, "Plugin killed by signal 11 (Segmentation fault)"},
        {"BROKEN.EXE",
         "base=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n"
         "  printf 'CASE: 20 60 Box 1 x\\nWINDOW: 300 200\\n' > \"$base.PLG\"; exit 0\nfi\ntouch \"$base.RAN\"\n",
         0, "line 1: a control before the WINDOW: line"},
        {"NORESULT.EXE", "base=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n" + goodScript + "fi\nexit 0\n", 1,
         "wrote no result"},
        {"EMPTY.EXE",
         "base=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n" + goodScript + "fi\nprintf 'nothing here\\n' > \"$base.INC\"\n",
         1, "gave no object"},
        // A good object, then a group of a type the modeller does not have.
        {"GARBAGE.EXE",
         "base=\"${0%.*}\"\nif [ \"$1\" = /ASK ]; then\n" + goodScript + "fi\nprintf '" + valid +
             "Object 00002: 77\\nObject 00002: x y z\\n' > \"$base.INC\"\n",
         1, "nothing was added to the scene"},
    };
    // The sphere and its place are the mark that the scene was left alone: an object added,
    // removed or overwritten would change the count, the type or the 2.
    CreateSceneObject(ObjSphere, 0);
    Obj(1).translate[0] = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Install(c.name, c.body, true);
        ClearRecordedMessages();
        // Drops the four characters of ".EXE", so FAILS.EXE is run as D:\PLUGINS\FAILS.
        const std::string base = std::string("D:\\PLUGINS\\") + std::string(c.name).substr(0, std::string(c.name).size() - 4);
        EXPECT_EQ(RunPlugin(base.c_str()), c.result);
        ASSERT_EQ(ObjectCount, 1);
        EXPECT_EQ(Obj(1).type, ObjSphere);
        EXPECT_EQ(Obj(1).translate[0], 2);
        const std::vector<std::string> texts = Messages();
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts.back().find(c.message), std::string::npos) << ::testing::PrintToString(texts);
        // Only BROKEN.EXE would make this file, in its second run, so its absence shows that a
        // refused script stops the plugin after /ASK.
        EXPECT_FALSE(DosFileExists((base + ".RAN").c_str()));
        EXPECT_FALSE(DosFileExists((base + ".PLG").c_str()));
        EXPECT_FALSE(DosFileExists((base + ".INC").c_str()));
        EXPECT_EQ(DosGetCurrentDirectory(), "\\");
    }
}

TEST_F(Plugins, AProgramThatCannotRunIsReported) {
    ::mkdir(Home("PLUGINS").c_str(), 0755);
    // The file begins with MZ as a DOS program does, and TempWrite, unlike Install, neither makes
    // the folder nor gives permission to run.
    TempWrite("PLUGINS/DOSPROG.EXE", "MZ\x90");
    EXPECT_EQ(RunPlugin("D:\\PLUGINS\\DOSPROG"), 0);
    const std::vector<std::string> texts = Messages();
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts[0].find("Can't run the plugin D:\\PLUGINS\\DOSPROG.EXE"), std::string::npos) << texts[0];
    EXPECT_EQ(ObjectCount, 0);
}

TEST_F(Plugins, ChoosingWithoutAPluginsDirectoryOrCancellingRunsNothing) {
    // This has to come before Install, which creates the PLUGINS directory whose absence is tested
    // here.
    EXPECT_EQ(ChoosePlugin(), 0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::string(RecordedMessageAt(0).text).find("Can't find the directory D:\\PLUGINS"), std::string::npos);

    Install("STAIRS.EXE", MIRDAN_PLUGIN_STAIRS, false);
    Input in;
    in.Key("Esc");
    in.Play();
    EXPECT_EQ(ChoosePlugin(), 0);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(DosGetCurrentDirectory(), "\\");
}

// The sample plugins' objects as POV-Ray 3.7 renders them: a spring, and
// a spiral staircase chosen in the plugin's dialog.
TEST_F(Plugins, TheSamplePluginsObjectsRender) {
    const std::string folder = Output();
    Install("STAIRS.EXE", MIRDAN_PLUGIN_STAIRS, false);
    Install("SPRING.EXE", MIRDAN_PLUGIN_SPRING, false);
    ASSERT_EQ(RunPlugin("D:\\PLUGINS\\SPRING"), 1) << ::testing::PrintToString(Messages());
    ASSERT_EQ(ObjectCount, 1);
    // The type is asserted first because dataIndex is used below as an index into BSplinePaths.
    ASSERT_EQ(Obj(1).type, ObjBSplinePath);
    EXPECT_EQ(BSplinePaths[Obj(1).dataIndex]->lastVertex, 32);
    EXPECT_EQ(BSplinePaths[Obj(1).dataIndex]->order, 4);
    // Moves the spring to the right so that it does not stand in the staircase, which is added to
    // the same scene.
    Obj(1).translate[0] = 3.5f;

    MessageBoxAutoAnswer = -1;
    // The dialog is 320 by 210 pixels and centred, so its edges lie 160 and 105 from the middle of
    // the screen.
    const int32_t left = ScreenCentreX - 160, top = ScreenCentreY - 105;
    const int32_t right = ScreenCentreX + 160, bottom = ScreenCentreY + 105;
    Input in;
    // Six pixels into the option's box, so that the click lands inside it and not on its edge.
    in.Press({left + 210 + 6, top + 68 + 6});
    // Appended between the two clicks, so the picture shows the dialog with the new choice made
    // and still open.
    in.text += "shot " + folder + "/dialog.png\n";
    in.Press({right - 100, bottom - 19});
    in.Play();
    ASSERT_EQ(RunPlugin("D:\\PLUGINS\\STAIRS"), 1);
    // The pole, ten steps and their balusters.
    ASSERT_EQ(ObjectCount, 22);
    // The spring is object 1, so the staircase begins at 2: 1 spring, 1 pole, 10 steps and 10
    // balusters make 22.
    EXPECT_STREQ(Obj(2).name, "Pole1");

    const double eye[3] = {1, 4, -10}, target[3] = {1.2, 1.4, 0};
    const ShapeRender r = RenderSceneObjects(folder, eye, target);
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_GT(r.lit, 500);
    PngImage dialog;
    EXPECT_TRUE(ReadPngFile(folder + "/dialog.png", dialog));
    EXPECT_NE(r.pov.find("cone {"), std::string::npos);
}

}  // namespace
