// The main loop and its columns driven by clicks and keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <functional>
#include "modeller/core/settings_dialogs.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/edit/lights.h"
#include "modeller/views/view_commands.h"
#include "platform/input.h"
#include "modeller/core/main_menu.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "shell/shell_fixture.h"
#include "support/test_drive.h"

namespace {

class MainMenu : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        EmptyScene();
        Open();
        SetInterfaceFont(1, 0);
        DrawInterface(0);
        TestClearTones();
        script.clear();
    }
    void TearDown() override {
        EmptyScene();
        ShellTest::TearDown();
    }
    // A press long enough for every control polled in a pass to see it.
    void Click(int x, int y) {
        script += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\ndown left\nwait 40\nup left\nwait 40\n";
    }
    void MainButton(int id) { Click(Buttons[id].x + 10, Buttons[id].y + 10); }
    void ColumnButton(int row) { Click(Buttons[2].x + 10, CommandColumnTop + 15 * row + 7); }
    void Shot(const std::string& file) { script += "shot " + std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + file + "\nwait 20\n"; }
    int Run() {
        script += "wait 50\nkey Alt-X\n";
        std::string error;
        EXPECT_TRUE(TestLoadInputScript(script, error)) << error;
        return RunMainMenu();
    }
    static bool Recorded(const char* part) {
        for (int i = 0; i < RecordedMessageCount(); ++i)
            if (std::strstr(RecordedMessageAt(i).text, part)) return true;
        return false;
    }
    std::string script;
};

TEST_F(MainMenu, OwnMainButtonBeepsAnotherOpensItsColumn) {
    MainButton(2);
    MainButton(2);   // Camera again: a beep, nothing else
    MainButton(11);  // Render straight from the Camera column
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(TestToneCount(), 1);
    EXPECT_TRUE(Recorded("Do you really want to quit"));
    // The quit left the column: its buttons are gone from the screen, and
    // the last one drawn was the Render column's.
    EXPECT_STREQ(Buttons[30].label, "preview");
    EXPECT_STREQ(Buttons[41].help, "Setup for rendering options");
    EXPECT_EQ(GetPixelColour(Buttons[30].x + 2, Buttons[30].y + 2), InterfaceColors.ColorInterface);
}

TEST_F(MainMenu, MaterialAcquireWaitsForAPickThatEscAbandons) {
    CreateSceneObject(ObjSphere, 0);
    SetText(ObjectTable[1]->texture, "Gold_Bright");
    SetText(CurrentTexture.identifier, "Default");
    MainButton(10);
    ColumnButton(1);   // Material / Acquire
    script += "wait 50\nkey Esc\nwait 50\n";
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_EQ(RecordedMessageCount(), 0);   // with content no quit question
    EXPECT_STREQ(CurrentTexture.identifier, "Default");
    EXPECT_STREQ(HelpTextShown, "Acquire texture from object");
}

TEST_F(MainMenu, CameraAndLightColumnsCreate) {
    MainButton(2);
    ColumnButton(0);   // Camera / Create
    MainButton(3);
    ColumnButton(1);   // Light / Spot...
    ColumnButton(4);   // Spot / Create
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(CameraCount, 1);
    EXPECT_EQ(SpotLightCount, 1);
}

TEST_F(MainMenu, DisplayNoneHidesEveryObjectAndAllShowsThem) {
    for (int i = 0; i < 3; ++i) CreateSceneObject(ObjSphere, 0);
    MainButton(15);
    ColumnButton(1);   // None
    script += "wait 50\nkey Alt-X\n";
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
    EXPECT_EQ(RunMainMenu(), -2);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ObjectTable[i]->hidden, 1) << i;
    script.clear();
    MainButton(15);
    ColumnButton(2);   // All
    EXPECT_EQ(Run(), -2);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ObjectTable[i]->hidden, 0) << i;
}

TEST_F(MainMenu, RenderBackgroundOpensTheColourDialog) {
    MainButton(11);
    ColumnButton(7);   // Background
    script += "wait 200\nkey Esc\nwait 200\n";
    EXPECT_EQ(Run(), -2);
    EXPECT_STRNE(StatusTextShown, "Background: not available yet");
    EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(MainMenu, LightKindsOpenBelowTheKindButtons) {
    MainButton(3);
    ColumnButton(0);   // Omni...
    Shot("shell-light-omni.png");
    ColumnButton(1);   // Spot...
    ColumnButton(1);   // Spot again: a beep
    MainButton(3);     // Light itself: a beep
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(TestToneCount(), 2);
    EXPECT_STREQ(Buttons[33].label, "cylindrical...");
    EXPECT_STREQ(Buttons[39].label, "fall off");
    EXPECT_STREQ(Buttons[41].help, "Setup for spotlights");
    EXPECT_EQ(Buttons[34].y, CommandColumnTop + 60);
}

TEST_F(MainMenu, ToolbarWorksInsideAColumn) {
    TestDrive drive{'D'};
    drive.folder.Write("SCENE/.keep", "");
    CreateSceneObject(ObjSphere, 0);
    SceneFileName = "TOOLBAR.SCN";
    SceneDirectory = "D:\\SCENE\\";
    MainButton(13);
    MainButton(16);   // save
    Shot("shell-modify-column.png");
    EXPECT_EQ(Run(), -2);
    EXPECT_TRUE(drive.folder.Exists("SCENE/TOOLBAR.SCN"));
    EXPECT_STREQ(Buttons[41].label, "mirror");
    SceneFileName = "NONAME.SCN";
    SceneDirectory.clear();
}

TEST_F(MainMenu, EveryColumnOpensWithItsButtons) {
    const struct {
        int code;
        const CommandColumn* column;
    } columns[] = {{2, &CameraColumn}, {9, &SelectionColumn}, {10, &MaterialColumn}, {11, &RenderColumn},
                   {13, &ModifyColumn}, {15, &DisplayColumn}, {18, &CsgColumn}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.code);
        script.clear();
        MainButton(c.code);
        EXPECT_EQ(Run(), -2);
        const ColumnCommand& last = c.column->commands[c.column->count - 1];
        EXPECT_EQ(Buttons[last.id].y, CommandColumnTop + 15 * (c.column->count - 1));
        EXPECT_STREQ(Buttons[last.id].help, last.help);
        EXPECT_LT(Buttons[last.id].y + 15, MessageRowY - 22);   // above the "Selection" box
    }
}

// The toolbar's view tools, from the main loop: zoom in, zoom out, one view
// and back.
TEST_F(MainMenu, ToolbarViewToolsChangeTheViews) {
    CreateSceneObject(ObjSphere, 0);
    const float zoom = Viewports[0].zoom;
    MainButton(5);   // zoom in
    EXPECT_EQ(Run(), -2);
    EXPECT_GT(Viewports[0].zoom, zoom);
    script.clear();
    MainButton(4);   // zoom out
    MainButton(4);
    EXPECT_EQ(Run(), -2);
    EXPECT_LT(Viewports[0].zoom, zoom);
    script.clear();
    ASSERT_EQ(FourViewports, 1);
    MainButton(14);   // one view
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(FourViewports, 0);
    script.clear();
    MainButton(14);   // four views again
    EXPECT_EQ(Run(), -2);
    EXPECT_EQ(FourViewports, 1);
}

}  // namespace

// A click as short as a touchpad tap (press and release between two polls)
// reaches the control under the mouse whichever read of the loop's pass
// comes first after it: the other controls' reads used to take it.
TEST_F(MainMenu, AShortClickReachesTheControlUnderTheMouse) {
    for (int delay = 1; delay <= 24; ++delay) {
        SCOPED_TRACE(delay);
        script.clear();
        MainButton(2);   // the Camera column open
        script += "move " + std::to_string(Buttons[3].x + 10) + " " + std::to_string(Buttons[3].y + 10) +
                  "\nwait " + std::to_string(delay) + "\nclick left\nwait 100\n";
        EXPECT_EQ(Run(), -2);
        EXPECT_STREQ(Buttons[30].label, "omni...");   // the Light column's first button
        Buttons[30].label[0] = 0;
    }
    // The "Selection" check box from the main loop.
    for (int delay = 1; delay <= 24; ++delay) {
        SCOPED_TRACE(delay);
        script = "move " + std::to_string(ToggleBoxes[0].x + 5) + " " + std::to_string(ToggleBoxes[0].y + 5) +
                 "\nwait " + std::to_string(delay) + "\nclick left\nwait 100\n";
        const uint8_t before = ToggleBoxes[0].state;
        EXPECT_EQ(Run(), -2);
        EXPECT_NE(ToggleBoxes[0].state, before);
    }
}

// Keys that no control of a dialog takes (a letter typed before clicking
// into a field, a function key) must not block the Enter and Esc behind them.
TEST_F(MainMenu, StrayKeysInADialogDoNotBlockEnterOrEsc) {
    MessageBoxAutoAnswer = -1;
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"scene name", [] { AskSceneName("RENAME SCENE"); }},
        {"object name", [] { RenameObject(0, 1); }},
        {"drawing aids", [] { EditDrawingAids(0); }},
        {"environment", [] { EditEnvironment(); }},
        {"omni light setup", [] { EditLightSetup(LightOmni, 1); }},
    };
    for (const char* last : {"Esc", "Enter"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", then " + last);
            EmptyScene();
            AllocateScratchObject();
            CreateSceneObject(ObjSphere, 0);
            CreateLight(LightOmni);
            std::string error;
            ASSERT_TRUE(TestLoadInputScript(
                "wait 50\ntype x\nwait 40\nkey F5\nwait 40\nkey Backspace\nwait 40\nkey " + std::string(last) + "\nwait 40\n",
                error))
                << error;
            TestSetPollBudget(20000);   // a blocked dialog ends the test program here
            c.run();
            EXPECT_TRUE(TestInputScriptDone());
            EXPECT_FALSE(KeyWaiting());
        }
    }
}
