// The hotkeys, their help boxes and the right mouse button's functions and
// dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menus/menus_fixture.h"
#include "modeller/core/hotkeys.h"
#include "modeller/core/main_menu.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/selection.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/input.h"
#include "support/test_drive.h"

namespace {

// Feeds single keys to the shortcut dispatcher and runs the right button's functions, then checks
// the settings, viewports, objects, status line and recorded boxes. The dispatcher returns 0
// without a key, 1 for a key it has read, even an unknown one, and -2 to quit. RunMouseMenu(0)
// runs the function chosen in Config.MouseMenu, and RunMouseMenu(14) opens the dialog that chooses
// it. Whatever a tool waits for must be queued before the call, as a further key or as a loaded
// script.
class Hotkeys : public MenusTest {
protected:
    // One key through the dispatcher.
    static int Press(const char* name) {
        // The key joins the end of the queue and the dispatcher reads from the front. With a key
        // already waiting, that one is dispatched and the new one is left for the tool it starts.
        // A misspelt name fails here.
        EXPECT_TRUE(TestPushKeyName(name)) << name;
        return DispatchShortcutKey();
    }
};

TEST_F(Hotkeys, NoKeyNoActionAndUnknownKeysDoNothing) {
    EXPECT_EQ(DispatchShortcutKey(), 0);
    CreateSceneObject(ObjSphere, 0);
    // A copy of the whole structure, compared byte by byte below, so a change to pan, zoom, snap
    // or any other field of the first view is caught.
    const Viewport before = Viewports[0];
    for (const char* key : {"z", "Tab", "F6", "Alt-Z", "Ctrl-A", "Home", "Alt-Up", "Enter"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Press(key), 1);
        EXPECT_FALSE(KeyWaiting());   // both bytes of an extended key read
    }
    EXPECT_EQ(std::memcmp(&before, &Viewports[0], sizeof before), 0);
    EXPECT_EQ(RecordedMessageCount(), 0);
    EXPECT_EQ(ObjectCount, 1);
}

TEST_F(Hotkeys, QuitKeysAskNothing) {
    CreateSceneObject(ObjSphere, 0);
    // The scene holds an object that was not saved, yet quitting records no box.
    EXPECT_EQ(Press("Alt-X"), -2);
    EXPECT_EQ(Press("Alt-F4"), -2);
    // Alt may already be released when the key is read.
    TestPushKeyByte(0);
    TestPushKeyByte(0x2D);
    // The flags are cleared after the two bytes of the extended key were pushed by hand, the zero
    // first. The dispatcher must therefore recognise the key by its bytes and not by the state of
    // Alt.
    TestSetShiftFlags(0);
    EXPECT_EQ(DispatchShortcutKey(), -2);
    EXPECT_EQ(RecordedMessageCount(), 0);
}

TEST_F(Hotkeys, SnapFlipsOnEitherCase) {
    CurrentViewport = 2;
    ASSERT_EQ(Viewports[2].snap, 0);
    EXPECT_EQ(Press("s"), 1);
    EXPECT_EQ(Viewports[2].snap, 1);
    EXPECT_STREQ(StatusTextShown, "Snap enable");
    // The capital flips as well: it does not mean "off", it merely arrives while snap is on.
    EXPECT_EQ(Press("S"), 1);
    EXPECT_EQ(Viewports[2].snap, 0);
    EXPECT_STREQ(StatusTextShown, "Snap disable");
    // Snap belongs to the current viewport, here number 2; the first one must not follow.
    EXPECT_EQ(Viewports[0].snap, 0);
}

TEST_F(Hotkeys, SpaceFlipsTheSelectionBoxAndMode) {
    Press("Space");
    // The box on screen and the mode behind it are separate variables, and both have to change
    // with each press.
    EXPECT_EQ(ToggleBoxes[0].state, 1);
    EXPECT_EQ(UseSelection, 1);
    Press("Space");
    EXPECT_EQ(ToggleBoxes[0].state, 0);
    EXPECT_EQ(UseSelection, 0);
}

TEST_F(Hotkeys, ArrowsPanTheCurrentViewportByOne) {
    CreateSceneObject(ObjSphere, 0);
    CurrentViewport = 1;
    const struct {
        const char* key;
        float dx, dy;
    } arrows[] = {{"Up", 0, -1}, {"Down", 0, 1}, {"Left", -1, 0}, {"Right", 1, 0}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.key);
        // Read again for each key because the moves add up: after Up and Down panY is back where
        // it started, and each check concerns one step of 1.
        const float x = Viewports[1].panX, y = Viewports[1].panY;
        EXPECT_EQ(Press(a.key), 1);
        EXPECT_FLOAT_EQ(Viewports[1].panX, x + a.dx);
        EXPECT_FLOAT_EQ(Viewports[1].panY, y + a.dy);
    }
    EXPECT_FLOAT_EQ(Viewports[0].panX, 0.0f);
}

TEST_F(Hotkeys, AltLFlipsEachLightKindOnItsOwn) {
    CreateLight(LightOmni);
    CreateLight(LightSpot);
    CreateLight(LightSpot);
    // Puts the kinds in different states, so that a key which set all of them to one common value
    // would fail.
    ShowHideOmniLights(1, 1, OmniLightCount);
    ASSERT_EQ(OmniLightsHidden, 1);
    ASSERT_EQ(SpotLightsHidden, 0);
    EXPECT_EQ(Press("Alt-L"), 1);
    EXPECT_EQ(OmniLightsHidden, 0);
    EXPECT_EQ(SpotLightsHidden, 1);
    // Area and cylindrical lights flip too, although the scene has none of them.
    EXPECT_EQ(AreaLightsHidden, 1);
    EXPECT_EQ(CylindricalLightsHidden, 1);
    Press("Alt-L");
    EXPECT_EQ(OmniLightsHidden, 1);
    EXPECT_EQ(SpotLightsHidden, 0);
    // Alt-C does the same for the cameras.
    CreateCamera();
    Press("Alt-C");
    EXPECT_EQ(CamerasHidden, 1);
    Press("Alt-C");
    EXPECT_EQ(CamerasHidden, 0);
}

TEST_F(Hotkeys, UUnfreezesEveryObject) {
    EXPECT_EQ(Press("u"), 1);   // an empty scene: nothing to do
    for (int i = 0; i < 3; ++i) CreateSceneObject(ObjBox, 0);
    // Objects 1 and 3 are frozen and 2 is not: all three must end at 0, so the key clears the mark
    // and does not flip it.
    ObjectTable[1]->frozen = 1;
    ObjectTable[3]->frozen = 1;
    EXPECT_EQ(Press("U"), 1);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ObjectTable[i]->frozen, 0) << i;
}

TEST_F(Hotkeys, DisplayModesAndSelectionOfEveryObject) {
    for (int i = 0; i < 3; ++i) CreateSceneObject(ObjCone, 0);
    // The two marks count differently. A hidden object is passed over by both the display modes
    // and Alt-A; a frozen one still takes the display mode but is not selected.
    ObjectTable[2]->hidden = 1;
    ObjectTable[3]->frozen = 1;
    // Normal comes last on purpose: in the first two rounds the hidden object's normal mode
    // differs from the mode being set, so a change to it would be seen.
    const struct {
        const char* key;
        uint8_t mode;
    } modes[] = {{"Alt-B", DisplayCubic}, {"Alt-F", DisplayFast}, {"Alt-N", DisplayNormal}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.key);
        Press(m.key);
        EXPECT_EQ(ObjectTable[1]->displayMode, m.mode);
        EXPECT_EQ(ObjectTable[2]->displayMode, DisplayNormal);   // hidden: left alone
        EXPECT_EQ(ObjectTable[3]->displayMode, m.mode);
    }
    Press("Alt-A");   // visible, unfrozen objects
    // Of three objects one is left: 2 is hidden and 3 is frozen.
    EXPECT_EQ(SelectedCount, 1);
    EXPECT_EQ(ObjectTable[1]->selected, 1);
    Press("Alt-U");
    EXPECT_EQ(SelectedCount, 0);
}

TEST_F(Hotkeys, ViewKeys) {
    CreateSceneObject(ObjSphere, 0);
    const float zoom = Viewports[0].zoom;
    Press("+");
    EXPECT_GT(Viewports[0].zoom, zoom);
    Press("-");
    // Two steps out against one step in: a single one would merely undo the "+" and could not
    // prove a zoom below the start.
    Press("-");
    EXPECT_LT(Viewports[0].zoom, zoom);
    ASSERT_EQ(FourViewports, 1);
    Press("f");
    EXPECT_EQ(FourViewports, 0);
    Press("3");   // one view: the top view shown
    // The digits count from 1 and the viewports from 0, so key 3 gives viewport 2. The layout
    // stays on one view.
    EXPECT_EQ(CurrentViewport, 2);
    EXPECT_EQ(FourViewports, 0);
    Press("F");
    EXPECT_EQ(FourViewports, 1);
}

TEST_F(Hotkeys, AltHShowsBothHelpBoxes) {
    MessageBoxAutoAnswer = 1;   // Cancel in the first box does not stop the second
    EXPECT_EQ(Press("Alt-H"), 1);
    ASSERT_EQ(RecordedMessageCount(), 2);
    const std::string first = RecordedMessageAt(0).text, second = RecordedMessageAt(1).text;
    // rfind with start position 0 can match just at the beginning, so this tests what the text
    // starts with.
    EXPECT_EQ(first.rfind("Help for shortkeys|A : Redraw all viewports|", 0), 0u);
    EXPECT_NE(first.find("|Left/right : Move scene to left/right| |Alt-A : Select all objects|"), std::string::npos);
    EXPECT_EQ(second.rfind("Help for shortkeys|Alt-D : Rotation object|", 0), 0u);
    EXPECT_NE(second.find("|Tab : Switch between cursor direction|Del : Delete an object / selection"),
              std::string::npos);
    EXPECT_EQ(second.find("Alt-I"), std::string::npos);
    EXPECT_EQ(RecordedMessageAt(0).buttons, 1);
}

TEST_F(Hotkeys, KeysOfCommandsAndTools) {
    CreateSceneObject(ObjSphere, 0);
    // P: the finish overrides of a picked object; Esc abandons the pick.
    TestPushKeyName("p");
    // The "p" queued above is the key dispatched here. Esc stays behind it in the queue and is
    // read by the pick that P starts.
    Press("Esc");
    EXPECT_STREQ(StatusTextShown, "Modify some texture finish properties");
    // T: the texture selector, here without a library list.
    Press("t");
    // The missing list ends the command with a box, so no second key is needed to get out.
    EXPECT_TRUE(Recorded("Texture description file is missing"));
    // A tool whose program is not set: an error box, and the modeller stays.
    Press("F2");
    EXPECT_TRUE(Recorded("Can't find the file"));
}

TEST_F(Hotkeys, AltSSavesTheScene) {
    TestDrive drive{'D'};
    // Writing a file makes the SCENE folder that SceneDirectory names further down, so the save
    // has somewhere to go.
    drive.folder.Write("SCENE/.keep", "");
    CreateSceneObject(ObjTorus, 0);
    SceneFileName = "KEYS.SCN";
    SceneDirectory = "D:\\SCENE\\";
    EXPECT_EQ(Press("Alt-S"), 1);
    EXPECT_TRUE(drive.folder.Exists("SCENE/KEYS.SCN"));
}

// ---- The right mouse button ---------------------------------------------------------

using RightButton = MenusTest;

TEST_F(RightButton, NoFunctionOnlyWaitsForTheRelease) {
    Config.MouseMenu = 0;
    CreateSceneObject(ObjSphere, 0);
    const Viewport before = Viewports[0];
    script += "wait 100\nup right\nwait 20\n";
    LoadScript();
    // Pressed after the script is loaded and before the call: RunMouseMenu finds the button down
    // and must wait until the script lets it go.
    TestMouseButton(2, true);
    RunMouseMenu(0);
    // A finished script shows that the call outlasted the release; returning at once would leave
    // it unplayed.
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(std::memcmp(&before, &Viewports[0], sizeof before), 0);
    EXPECT_EQ(RecordedMessageCount(), 0);
    Config.MouseMenu = 11;   // out of the table: nothing
    RunMouseMenu(0);
    EXPECT_EQ(RecordedMessageCount(), 0);
}

TEST_F(RightButton, EveryFunction) {
    TestDrive drive{'D'};
    drive.folder.Write("SCENE/.keep", "");
    SceneFileName = "RIGHT.SCN";
    SceneDirectory = "D:\\SCENE\\";
    CreateSceneObject(ObjSphere, 0);
    // Away from the origin, so that zoom to fit has to pan the view to reach the object.
    SetObjectVector(1, 30.0f, 0.0f, 0.0f, 2);
    const struct {
        uint8_t function;
        const char* keys;   // what the function waits for
        const char* status;
    } functions[] = {
        {1, "Esc", "Choose a function to apply"},
        {5, nullptr, nullptr},   // the texture selector: here the box of the missing list
        {10, "Esc", "Select a viewport (TAB=choose direction)"},
    };
    for (const auto& f : functions) {
        SCOPED_TRACE(f.function);
        Config.MouseMenu = f.function;
        // The script text is gathered in a member, so without clearing it the input of the
        // previous function would be played again.
        script.clear();
        Move(200, 200);
        if (f.keys) {
            Wait(100);
            Key(f.keys);
        }
        LoadScript();
        RunMouseMenu(0);
        if (f.status)
            EXPECT_STREQ(StatusTextShown, f.status);
        else
            EXPECT_TRUE(Recorded("Texture description file is missing"));
        // Each function must close whatever it opened, whether it was left by Esc or ended by its
        // box.
        EXPECT_EQ(OpenWindowCount(), 0);
    }
    // 2: zoom to fit moves the views onto the object.
    Config.MouseMenu = 2;
    RunMouseMenu(0);
    EXPECT_NE(Viewports[0].panX, 0.0f);
    // 8 and 9: zoom in and out.
    const float zoom = Viewports[0].zoom;
    Config.MouseMenu = 8;
    RunMouseMenu(0);
    EXPECT_GT(Viewports[0].zoom, zoom);
    Config.MouseMenu = 9;
    RunMouseMenu(0);
    RunMouseMenu(0);
    EXPECT_LT(Viewports[0].zoom, zoom);
    // 3: the scene saved.
    Config.MouseMenu = 3;
    RunMouseMenu(0);
    EXPECT_TRUE(drive.folder.Exists("SCENE/RIGHT.SCN"));
    // 4: nothing selected.
    ChangeSelection(1);
    // Makes sure something is selected, as the count of 0 below would otherwise prove nothing.
    ASSERT_EQ(SelectedCount, 1);
    Config.MouseMenu = 4;
    RunMouseMenu(0);
    EXPECT_EQ(SelectedCount, 0);
    // 6 and 7: a render, stopped at the first question (no light).
    MessageBoxAutoAnswer = 1;
    for (uint8_t function : {6, 7}) {
        // Both functions put the same question; without clearing, the record left by 6 would
        // satisfy the check for 7.
        ClearRecordedMessages();
        Config.MouseMenu = function;
        RunMouseMenu(0);
        // The cast prints the number; a uint8_t would be written out as a character.
        EXPECT_TRUE(Recorded("There no light(s). Continue anyway ?")) << int(function);
    }
}

TEST_F(RightButton, TheDialogSetsTheFunctionOnOkOnly) {
    MessageBoxAutoAnswer = -1;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    // The options stand 15 pixels apart and the click goes 6 pixels into one. Option 7 is thus
    // clicked at cx - 54 and, with -90 + 105 + 6, at cy + 21.
    auto option = [&](int v) { Click(cx - 60 + 6, cy - 90 + 15 * v + 6); };
    Config.MouseMenu = 2;
    // Another option clicked, then Cancel (Esc): the function stays.
    option(7);
    Key("Esc");
    LoadScript();
    RunMouseMenu(14);
    // The clicked option lives in the dialog until Ok. Here 7 was chosen and then cancelled, so
    // the 2 set beforehand must still stand.
    EXPECT_EQ(Config.MouseMenu, 2);
    EXPECT_STREQ(StatusTextShown, "Assign one of this functions to the right mouse button");
    EXPECT_EQ(OpenWindowCount(), 0);
    // Option 7, then Ok (Enter).
    script.clear();
    option(7);
    Shot("menus-mouse-dialog.png");
    Key("Enter");
    LoadScript();
    RunMouseMenu(14);
    // The same click as before, now closed with Enter, reaches the configuration.
    EXPECT_EQ(Config.MouseMenu, 7);
    EXPECT_STREQ(LastClosedDialogControls().options[17].label, "fast preview in 320x240");
    EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(RightButton, TheMainLoopRunsTheFunction) {
    CreateSceneObject(ObjSphere, 0);
    ChangeSelection(1);
    Config.MouseMenu = 4;
    Click(300, 200, "right");
    script += "wait 50\nkey Alt-X\n";
    // Loaded before the loop starts, because RunMainMenu returns when told to quit: the right
    // click runs function 4, then Alt-X ends the loop with -2.
    LoadScript();
    EXPECT_EQ(RunMainMenu(), -2);
    // The selection made above is gone, so the loop passed the right click on to the configured
    // function before it read the quit key.
    EXPECT_EQ(SelectedCount, 0);
}

}  // namespace
