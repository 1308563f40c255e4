// New scene, the questions before leaving, the scene name dialog, the
// statistics and a missing tool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "shell/shell_fixture.h"
#include "support/test_drive.h"

namespace {

// Each test starts from an empty scene named HOUSE.SCN in D:\SCENE\, with the interface open and
// drawn, and the helpers answer questions or replay keys for it. The commands under test work on
// global state, so SetUp and TearDown both clear it.
class SceneCommands : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        EmptyScene();
        ResetSceneSettings();
        AllocateScratchObject();
        Open();
        SetInterfaceFont(1, 0);
        DrawInterface(0);
        SceneFileName = "HOUSE.SCN";
        SceneDirectory = "D:\\SCENE\\";
        drive.folder.Write("SCENE/.keep", "");
    }
    // The scene and its name are globals that outlive the fixture object, so they are put back
    // before the base class closes down.
    void TearDown() override {
        EmptyScene();
        SceneFileName = "NONAME.SCN";
        SceneDirectory.clear();
        ShellTest::TearDown();
    }
    // Finds the text anywhere in any message recorded since the last clear. The lines of one
    // message are joined with '|', so a part may span several lines.
    static bool Recorded(const char* part) {
        for (int i = 0; i < RecordedMessageCount(); ++i)
            if (std::strstr(RecordedMessageAt(i).text, part)) return true;
        return false;
    }
    // A failed ASSERT leaves only this helper, not the test that called it; the load error is then
    // in the test's output.
    static void Play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
    }
    // What the modeller calls D:\SCENE\X is SCENE/X in drive.folder. GoogleTest builds a new
    // fixture object for each test, so no saved file passes from one test to the next.
    TestDrive drive{'D'};
};

TEST_F(SceneCommands, NewSceneOnAnEmptySceneAsksNothing) {
    // NewScene gives -1 here and also after Cancel and after Ok in the next test, so the result
    // tells nothing; the messages and the globals have to be checked.
    EXPECT_EQ(NewScene(1), -1);
    EXPECT_EQ(RecordedMessageCount(), 0);
    EXPECT_EQ(SceneFileName, "HOUSE.SCN");
}

TEST_F(SceneCommands, NewSceneAsksThenEmptiesEverything) {
    CreateSceneObject(ObjSphere, 0);
    CreateSceneObject(ObjBox, 0);
    // Lights, camera, fog, atmosphere and views are set by hand to values a new scene does not
    // have, so that each reset shows.
    OmniLightCount = 2;
    CameraCount = CurrentCamera = 1;
    FogLayers[2].on = 1;
    Atmosphere.on = 1;
    NbRendu = 4;
    Viewports[1].zoom = 12.0f;
    Viewports[2].panX = 3.0f;

    MessageBoxAutoAnswer = 1;   // Cancel: nothing changes
    EXPECT_EQ(NewScene(1), -1);
    EXPECT_TRUE(Recorded("NEW SCENE|Do you really want to delete all|objects in the current scene ?"));
    EXPECT_EQ(ObjectCount, 2);
    EXPECT_EQ(OmniLightCount, 2);

    // The answer 0 is Ok; the same call now goes through and empties the scene that Cancel left
    // whole.
    MessageBoxAutoAnswer = 0;
    EXPECT_EQ(NewScene(1), -1);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(OmniLightCount, 0);
    EXPECT_EQ(CameraCount, 0);
    EXPECT_EQ(CurrentCamera, 0);
    EXPECT_EQ(FogLayers[2].on, 0);
    EXPECT_EQ(Atmosphere.on, 0);
    EXPECT_EQ(NbRendu, 0);
    EXPECT_EQ(Viewports[1].zoom, 45.0f);
    EXPECT_EQ(Viewports[2].panX, 0.0f);
    EXPECT_EQ(SceneFileName, "NONAME.SCN");
    EXPECT_EQ(SceneDirectory, StartDrive + StartDirectory + "\\SCENE\\");
    EXPECT_FALSE(SceneHasContent());

    // Without the question the scene keeps its name.
    SceneFileName = "KEEP.SCN";
    // An empty scene would not be asked about in any case, so one camera is needed to show that
    // the argument 0 is what drops the question.
    CameraCount = 1;
    ClearRecordedMessages();
    EXPECT_EQ(NewScene(0), -1);
    EXPECT_EQ(RecordedMessageCount(), 0);
    EXPECT_EQ(CameraCount, 0);
    EXPECT_EQ(SceneFileName, "KEEP.SCN");
}

// A scene saved with one enlarged view and the "Selection" box ticked comes
// back so: the views laid out as one, the box showing the mode in force.
TEST_F(SceneCommands, LoadingTakesTheViewLayoutAndTheSelectionBoxFromTheFile) {
    CreateSceneObject(ObjSphere, 0);
    // Measured while four views are shown; both layouts loaded below are compared with this width.
    const int32_t fourWidth = Viewports[2].width;
    CurrentViewport = 2;
    FourViewports = 0;
    UseSelection = 1;
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\ONE.SCN", 0, nullptr), 1);

    // Everything the file should bring back is first set to the opposite, so the values checked
    // after loading can only come from the file.
    EmptyScene();
    CurrentViewport = 0;
    FourViewports = 1;
    UseSelection = 0;
    DrawInterface(0);
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\ONE.SCN"), 1);
    EXPECT_EQ(FourViewports, 0);
    EXPECT_EQ(CurrentViewport, 2);
    // A single view is about twice as wide as one of four, so one and a half times is a limit that
    // leaves room for borders: a quarter of 300 would have to grow past 450.
    EXPECT_GT(Viewports[2].width, fourWidth * 3 / 2);   // the view area, not a quarter
    EXPECT_EQ(ToggleBoxes[0].state, 1);
    EXPECT_EQ(UseSelection, 1);

    // Back to four views and no selection mode.
    FourViewports = 1;
    UseSelection = 0;
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\FOUR.SCN", 0, nullptr), 1);
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\FOUR.SCN"), 1);
    EXPECT_EQ(FourViewports, 1);
    EXPECT_EQ(Viewports[2].width, fourWidth);
    EXPECT_EQ(ToggleBoxes[0].state, 0);
    EXPECT_EQ(UseSelection, 0);
}

TEST_F(SceneCommands, QuittingAnEmptySceneAsksOnlyTheQuitQuestion) {
    MessageBoxAutoAnswer = 1;
    // AskQuit gives 0 to stay and -2 to leave.
    EXPECT_EQ(AskQuit(), 0);
    MessageBoxAutoAnswer = 0;
    EXPECT_EQ(AskQuit(), -2);
    EXPECT_TRUE(Recorded("Message|Do you really want to quit|MIRDAN 1.0 now and exit to dos ?"));
    ClearRecordedMessages();
    // With nothing to save, 1 comes back without a question; 1 means that leaving may go on.
    EXPECT_EQ(AskSaveBeforeExit(), 1);
    EXPECT_EQ(RecordedMessageCount(), 0);
}

// With content in the scene AskQuit lets the save question decide alone, so the user is asked once
// at most. Each row gives the setting, the ready answer and what must follow.
TEST_F(SceneCommands, QuittingASceneWithContentAsksOnlyTheSaveQuestion) {
    const struct {
        int saveWhenExit, answer;
        int result;
        bool saved, asked;
    } cases[] = {
        {1, -1, 1, true, false},   // saved without a question
        {0, 0, 1, true, true},     // Ok saves
        {0, 1, 1, false, true},    // Cancel leaves unsaved
        {0, 2, 0, false, true},    // Abort stays
    };
    for (const auto& c : cases) {
        // The trace number joins both inputs: the first row shows 1 * 10 - 1 = 9, the others show
        // 0, 1 and 2.
        SCOPED_TRACE(c.saveWhenExit * 10 + c.answer);
        EmptyScene();
        // The rows that save leave HOUSE.SCN behind; without removing it, the rows that expect no
        // file would find the earlier one.
        std::remove((drive.root + "/SCENE/HOUSE.SCN").c_str());
        CameraCount = 1;   // a camera alone counts
        ClearRecordedMessages();
        Config.SaveWhenExit = static_cast<uint8_t>(c.saveWhenExit);
        MessageBoxAutoAnswer = c.answer;
        // In the row with answer 1 a quit question would have given 0, as the test above shows, so
        // -2 also proves that it was not asked.
        EXPECT_EQ(AskQuit(), -2);
        EXPECT_EQ(AskSaveBeforeExit(), c.result);
        EXPECT_EQ(drive.folder.Exists("SCENE/HOUSE.SCN"), c.saved);
        EXPECT_EQ(Recorded("SAVE THE CURRENT SCENE|Do you want to save the scene HOUSE.SCN|before exiting MIRDAN.1.0 ?"),
                  c.asked);
        EXPECT_FALSE(Recorded("Do you really want to quit"));
    }
    // Config is global and is not reset by TearDown, so later tests would otherwise inherit the 0
    // of the last row.
    Config.SaveWhenExit = 1;
}

// A save that does not happen must give 0, the same result as Abort, so that the caller stays and
// the scene is not lost.
TEST_F(SceneCommands, AFailedSaveKeepsTheModellerRunning) {
    CreateSceneObject(ObjSphere, 0);
    SceneFileName = "NONAME.SCN";   // the name question is cancelled
    EXPECT_EQ(AskSaveBeforeExit(), 0);
    SceneFileName = "HOUSE.SCN";
    // This folder was never made on the test drive, so the name is good but the file cannot be
    // written.
    SceneDirectory = "D:\\NO\\SUCH\\";
    EXPECT_EQ(AskSaveBeforeExit(), 0);
}

TEST_F(SceneCommands, SceneNameRules) {
    // With -1 the dialog gets no ready answer and takes its keys from the script.
    MessageBoxAutoAnswer = -1;
    // The name ends at the first dot, loses '/', ':' and spaces, is cut to nine characters and put
    // in capitals before .SCN is added. So "my.house" gives MY, the ten letters lose their j, and
    // "a/b:c d" closes up to ABCD.
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"my.house", "MY.SCN"},
        {"abcdefghij", "ABCDEFGHI.SCN"},
        {"a/b:c d", "ABCD.SCN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A name that is accepted clears the folder, so it is filled again each round for the
        // check below to mean something.
        SceneDirectory = "D:\\SCENE\\";
        // Tab enters the field, the old name is erased, the first Enter ends the typing and the
        // second accepts the dialog. Sixteen erasures are more than the nine characters of
        // HOUSE.SCN.
        Play("key Tab\nwait 20\n" + EraseField(16) + TypeKeys(c.typed) + "key Enter\nwait 20\nkey Enter\n");
        EXPECT_EQ(AskSceneName("RENAME SCENE"), 1);
        EXPECT_EQ(SceneFileName, c.file);
        EXPECT_EQ(SceneDirectory, "");
    }
    // An empty name asks again; Esc then cancels and keeps the name.
    Play("key Tab\nwait 20\n" + EraseField(16) + "key Enter\nwait 20\nkey Enter\nwait 50\nkey Esc\n");
    EXPECT_EQ(AskSceneName("RENAME SCENE"), 0);
    EXPECT_EQ(SceneFileName, "ABCD.SCN");
    // Had the empty name been accepted, the final Esc would still be waiting in the script.
    EXPECT_TRUE(TestInputScriptDone());

    // Unnamed scenes are asked until named or cancelled.
    SceneFileName = "NONAME.SCN";
    Play("key Esc\n");
    EXPECT_EQ(EnsureSceneNamed(), 0);
    // A scene that has a name passes at once, with no keys left to answer a dialog.
    SceneFileName = "NAMED.SCN";
    EXPECT_EQ(EnsureSceneNamed(), 1);
}

// "Save selection" writes the selected objects under the name typed in
// "SAVE AS ..." and leaves the scene's own name as it was.
TEST_F(SceneCommands, SelectionSaveTakesANewNameAndKeepsTheScenes) {
    for (int k = 0; k < 3; ++k) CreateSceneObject(ObjBox, 0);
    // Objects are numbered from 1. The flags are set directly, so SelectedCount has to be set to
    // match them.
    ObjectTable[1]->selected = ObjectTable[3]->selected = 1;
    SelectedCount = 2;
    StartDrive = "D:";   // the new name goes to the home's SCENE folder
    StartDirectory.clear();
    // The scene's name on the status bar, as it shows before and after.
    auto bar = [] {
        std::vector<uint8_t> pixels;
        // Reads 17 full rows of the screen, from ScreenMaxY - 24 to ScreenMaxY - 8.
        for (int32_t y = ScreenMaxY - 24; y <= ScreenMaxY - 8; ++y)
            for (int32_t x = 0; x <= ScreenMaxX; ++x) pixels.push_back(GetPixelColour(x, y));
        return pixels;
    };
    const std::string path = ScenePath;
    // The bar is drawn before the first reading, so that the pixels kept hold the scene's own
    // name.
    DrawStatusCounters();
    const std::vector<uint8_t> before = bar();
    MessageBoxAutoAnswer = -1;
    Play("key Tab\nwait 20\n" + EraseField(16) + TypeKeys("part") + "key Enter\nwait 20\nkey Enter\n");
    EXPECT_EQ(SaveSceneFile(0, 1), 1);
    EXPECT_EQ(SceneFileName, "HOUSE.SCN");
    EXPECT_EQ(SceneDirectory, "D:\\SCENE\\");
    EXPECT_EQ(ScenePath, path);
    EXPECT_TRUE(bar() == before) << "the status bar shows the selection file's name";
    const std::string text = ReadHostFile(drive.root + "/SCENE/PART.SCN");
    EXPECT_NE(text.find("Nb-Object: 2\r\n"), std::string::npos);
    // Object 3 keeps its number in the file although it is the second one written; the unselected
    // object 2 leaves a gap.
    EXPECT_NE(text.find("Object 00003: 2\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Object 00002:"), std::string::npos);
    EXPECT_NE(text.find("End of file: PART.SCN\r\n"), std::string::npos);
    // The save must not also write the scene under its own name.
    EXPECT_FALSE(drive.folder.Exists("SCENE/HOUSE.SCN"));
}

TEST_F(SceneCommands, StatisticsCountKindsAndEstimateVerticesAndFaces) {
    CreateSceneObject(ObjSphere, 0);
    CreateSceneObject(ObjSphere, 0);
    CreateSceneObject(ObjTorus, 0);
    unsigned long vertices = 0, faces = 0;
    CountSceneVerticesAndFaces(vertices, faces);
    EXPECT_EQ(vertices, 444u);
    EXPECT_EQ(faces, 680u);
    ShowSceneStatistics();
    ASSERT_EQ(RecordedMessageCount(), 1);
    const std::string text = RecordedMessageAt(0).text;
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins. Kinds with no object are still listed, with 0000.
    EXPECT_EQ(text.rfind("Scene's statistics|     0000 : CYLINDER      |     0002 : SPHERE        |", 0), 0u) << text;
    EXPECT_NE(text.find("|     0001 : TORUS         |"), std::string::npos);
    EXPECT_NE(text.find("|     0000 : SPLINE        "), std::string::npos);
    size_t lines = 0;
    for (char c : text) lines += c == '|';
    EXPECT_EQ(lines, 23u);

    // Triangles count 2n vertices and n faces of their store.
    ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
    ASSERT_TRUE(ReserveTriangleStore());
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, d[3] = {0, 1, 0};
    // The same triangle is stored five times and each copy counts: 444 + 2 * 5 = 454 vertices and
    // 680 + 5 = 685 faces.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(StoreRawTriangle(a, b, d, i));
    CountSceneVerticesAndFaces(vertices, faces);
    EXPECT_EQ(vertices, 454u);
    EXPECT_EQ(faces, 685u);
}

// Every tool setting that names no program it could run is refused before
// the modeller leaves: empty, blank, missing, a folder, a file without
// permission to run it.
TEST_F(SceneCommands, AToolThatCannotRunKeepsTheModellerAsItWas) {
    // One object stands for the whole scene; it must still be there after all the refusals.
    CreateSceneObject(ObjSphere, 0);
    drive.folder.Write("TOOLS/KEEP", "");
    drive.folder.Write("TOOLS/TEXT", "#!/bin/sh\n");
    // The setting is quoted in the message as it stands: the blank one gives four spaces, one from
    // the message and three of its own.
    const struct {
        const char* name;
        const char* setting;
        const char* message;
    } kinds[] = {
        {"empty", "", "Can't find the file "},
        {"blank", "   ", "Can't find the file    "},
        {"missing", "D:\\NO\\VIEWER", "Can't find the file D:\\NO\\VIEWER"},
        {"folder", "D:\\TOOLS", "Can't find the file D:\\TOOLS"},
        {"not executable", "D:\\TOOLS\\TEXT", "Can't run the file D:\\TOOLS\\TEXT|It is not an executable program"},
    };
    for (const auto& kind : kinds) {
        for (uint8_t tool : {1, 2, 3, 4}) {
            SCOPED_TRACE(std::string(kind.name) + " tool " + std::to_string(tool));
            // All the paths get the same bad setting, so whichever one a tool reads is the one
            // under test.
            Config.PathToViewerImage = Config.PathToViewerScene = Config.PathToEditor = kind.setting;
            ClearRecordedMessages();
            RunExternalTool(tool);
            // Stops here when nothing was recorded, because the next lines read message 0.
            ASSERT_EQ(RecordedMessageCount(), 1);
            EXPECT_TRUE(RecordedMessageAt(0).error);
            EXPECT_NE(std::strstr(RecordedMessageAt(0).text, kind.message), nullptr) << RecordedMessageAt(0).text;
        }
    }
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_FALSE(VideoIsTextMode());
    RunExternalTool(9);   // no such tool
    EXPECT_EQ(ObjectCount, 1);
}

TEST_F(SceneCommands, ArrowCursorOverTheColumnAndTheMessageRow) {
    const struct {
        int x, y;
        uint8_t result, shape;
    } cases[] = {{40, 250, 1, 1}, {300, 100, 0, 5}, {300, MessageRowY + 20, 1, 1}};
    for (const auto& c : cases) {
        // A row that switches to the arrow leaves shape 1 behind, so shape 5 is set again; the
        // middle row must find it unchanged.
        SetMouseCursorShape(5);
        TestMouseMove(c.x, c.y);
        GetMouseX();
        EXPECT_EQ(UpdateMouseCursorForArea(5), c.result);
        EXPECT_EQ(MouseCursorShape, c.shape);
    }
}

}  // namespace
