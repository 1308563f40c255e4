// Keys that no control of a dialog takes (a letter typed before clicking
// into a field, a function key) must not block the Enter and Esc behind them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/settings_dialogs.h"
#include "modeller/edit/lights.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/viewport_data.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "shell/shell_fixture.h"

namespace {

// Runs five dialogs from a scripted keyboard and checks that each one still closes after keys it
// has no use for. Every pass rebuilds a small scene, loads a script of stray keys ending in Esc or
// Enter, then calls the dialog, which takes its keys from that script until it returns. The screen
// must be open and the interface drawn before a dialog runs, so the setup does both.
class DialogKeys : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        EmptyScene();
        Open();
        SetInterfaceFont(1, 0);
        DrawInterface(0);
        MessageBoxAutoAnswer = -1;
    }
    void TearDown() override {
        EmptyScene();
        ShellTest::TearDown();
    }
};

TEST_F(DialogKeys, StrayKeysDoNotBlockEnterOrEsc) {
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
            // Rebuilt for each of the ten passes, so the rename and light dialogs have something
            // to edit and no change made by one dialog reaches the next.
            EmptyScene();
            AllocateScratchObject();
            CreateSceneObject(ObjSphere, 0);
            CreateLight(LightOmni);
            std::string error;
            // The script must be loaded before the dialog starts, because run() returns only once
            // the dialog has closed.
            ASSERT_TRUE(TestLoadInputScript(
                "wait 50\ntype x\nwait 40\nkey F5\nwait 40\nkey Backspace\nwait 40\nkey " + std::string(last) + "\nwait 40\n",
                error))
                << error;
            TestSetPollBudget(20000);   // a blocked dialog ends the test program here
            c.run();
            EXPECT_TRUE(TestInputScriptDone());
            // A key still queued here would mean the dialog closed before reading everything
            // typed.
            EXPECT_FALSE(KeyWaiting());
        }
    }
}

}  // namespace
