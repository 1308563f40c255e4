// Arguments, "/Ok", the last scene and SCENE\MIRDAN.SCN: which scene the
// modeller opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/startup.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "support/test_drive.h"

namespace {

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        TestResetPlatform();
        TestSetTextEcho(false);
        ResetConfigDefaults();
        LaunchedByLauncher = 0;
        DosSetCurrentDrive(3);
        DosChangeDirectory("D:\\");
        StartDrive = "D:";
        StartDirectory.clear();
    }
    void TearDown() override {
        DosSetCurrentDrive(2);
        StartDrive = "C:";
        LaunchedByLauncher = 0;
    }
    void Parse(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "/home/me/mirdan/SYSTEM/MODELLER.OVL");
        CopyModellerArguments(static_cast<int>(arguments.size()), arguments.data());
        ParseCommandLine();
    }
    TestDrive drive{'D'};
};

TEST_F(CommandLine, SceneArguments) {
    const struct {
        const char* argument;
        const char* directory;
        const char* file;
    } cases[] = {
        {"c:\\work\\house.pov", "C:\\WORK\\", "HOUSE.SCN"},
        {"verylongname.scn", "D:\\", "VERYLONGN.SCN"},   // no directory: the current one
        {"d:\\scene\\two.dots.scn", "D:\\SCENE\\", "TWO.SCN"},
        {"plain", "D:\\", "PLAIN.SCN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        Parse({c.argument});
        EXPECT_EQ(SceneDirectory, c.directory);
        EXPECT_EQ(SceneFileName, c.file);
        EXPECT_EQ(ScenePath, std::string(c.directory) + c.file);
        EXPECT_EQ(LaunchedByLauncher, 0);
    }
}

TEST_F(CommandLine, LastSceneIsReopenedUnlessTheLauncherJustStarted) {
    drive.folder.Write("SCENE/LAST.SCN", "x");
    Config.PathToLastScene = "D:\\SCENE\\LAST.SCN";
    Parse({});
    EXPECT_EQ(SceneDirectory, "D:\\SCENE\\");
    EXPECT_EQ(SceneFileName, "LAST.SCN");

    // A restart replaces the scene argument too.
    Parse({"other.scn"});
    EXPECT_EQ(SceneFileName, "LAST.SCN");

    // The launcher's first start passes "/Ok": the last scene is not taken.
    Config.LoadMirdanScn = 0;
    Parse({"/Ok"});
    EXPECT_EQ(LaunchedByLauncher, 1);
    EXPECT_EQ(SceneFileName, "NONAME.SCN");
    EXPECT_EQ(SceneDirectory, "");

    // A missing last scene is no scene at all.
    LaunchedByLauncher = 0;
    Config.PathToLastScene = "D:\\SCENE\\GONE.SCN";
    Parse({});
    EXPECT_EQ(SceneFileName, "NONAME.SCN");
}

// A scene the file selector opened under a long host name, in a folder
// deeper than an argument slot: the restart after a render or a tool must
// reopen that file, not an empty "A VERY LO.SCN".
TEST_F(CommandLine, ALastSceneUnderALongHostNameIsReopenedWhole) {
    const std::string folder = "SCENES OF MY HOUSE/LIVING ROOM AND KITCHEN/FIRST FLOOR";
    drive.folder.Write(folder + "/A very long scene name.v2.scn", "x");
    const struct {
        const char* argument;   // null: the last scene of the settings
        const char* file;
    } cases[] = {
        {nullptr, "A VERY LONG SCENE NAME.V2.SCN"},
        {"d:\\scenes of my house\\living room and kitchen\\first floor\\a very long scene name.v2.scn",
         "A VERY LONG SCENE NAME.V2.SCN"},
        {"d:\\a new long scene name.scn", "A NEW LON.SCN"},   // no such file: the 8.3 form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument ? c.argument : "last scene");
        Config.PathToLastScene = c.argument ? "" : "D:\\SCENES OF MY HOUSE\\LIVING ROOM AND KITCHEN\\FIRST FLOOR\\A VERY LONG SCENE NAME.V2.SCN";
        if (c.argument)
            Parse({c.argument});
        else
            Parse({});
        EXPECT_EQ(SceneFileName, c.file);
        if (std::string(c.file) != "A NEW LON.SCN") {
            EXPECT_EQ(SceneDirectory, "D:\\SCENES OF MY HOUSE\\LIVING ROOM AND KITCHEN\\FIRST FLOOR\\");
            EXPECT_TRUE(FileExists(ScenePath.c_str())) << ScenePath;
        }
    }
}

TEST_F(CommandLine, FirstStartOpensTheStartingSceneWhenAsked) {
    drive.folder.Write("SCENE/MIRDAN.SCN", "x");
    Parse({"/Ok"});
    EXPECT_EQ(ModellerArgumentCount, 1);
    EXPECT_EQ(SceneDirectory, "SCENE\\");
    EXPECT_EQ(SceneFileName, "MIRDAN.SCN");
    EXPECT_NE(TestTextOutput().find("  - Loaded scene : SCENE\\MIRDAN.SCN\n"), std::string::npos);

    LaunchedByLauncher = 0;
    Config.LoadMirdanScn = 0;
    Parse({"/Ok"});
    EXPECT_EQ(SceneFileName, "NONAME.SCN");

    // Without "/Ok" the starting scene is not opened.
    LaunchedByLauncher = 0;
    Config.LoadMirdanScn = 1;
    Parse({});
    EXPECT_EQ(SceneFileName, "NONAME.SCN");
}

TEST_F(CommandLine, TheLaunchersMarkIsNeverTakenForAScene) {
    Parse({"HOUSE.SCN", "/Ok"});
    EXPECT_EQ(LaunchedByLauncher, 1);
    EXPECT_EQ(SceneFileName, "HOUSE.SCN");
    LaunchedByLauncher = 0;
    Parse({"/Ok", "HOUSE.SCN"});
    EXPECT_EQ(LaunchedByLauncher, 1);
    EXPECT_EQ(SceneFileName, "HOUSE.SCN");
    // "/ok" in lower case is the user's, not the launcher's.
    LaunchedByLauncher = 0;
    Parse({"/ok"});
    EXPECT_EQ(LaunchedByLauncher, 0);
}

TEST_F(CommandLine, ArgumentSlotsKeepFourOf63Characters) {
    std::string longest(100, 'A');
    const char* arguments[] = {"prog", longest.c_str(), "b", "c", "d", "e"};
    CopyModellerArguments(6, arguments);
    EXPECT_EQ(ModellerArgumentCount, 4);
    EXPECT_EQ(std::string(ModellerArgumentSlots[1]), std::string(63, 'A'));
    EXPECT_STREQ(ModellerArgumentSlots[3], "c");
}

TEST_F(CommandLine, StartDirectoryIsTheCurrentOne) {
    drive.folder.Write("MIRDAN/SYSTEM/X", "");
    DosChangeDirectory("D:\\MIRDAN");
    const char* arguments[] = {"/opt/mirdan/system/modeller.ovl"};
    CopyModellerArguments(1, arguments);
    RecordStartDirectory();
    EXPECT_EQ(StartDrive, "D:");
    EXPECT_EQ(StartDirectory, "\\MIRDAN");
    EXPECT_STREQ(ModellerArgumentSlots[0], "/OPT/MIRDAN/SYSTEM/MODELLER.OVL");
    DosChangeDirectory("D:\\");
    RecordStartDirectory();
    EXPECT_EQ(StartDirectory, "");
}

}  // namespace
