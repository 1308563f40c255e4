/*
 * Checks how configuration text ends up in the global LauncherSettings record, then three rules
 * that need no settings: when the syntax screen appears, which path the scene viewer gets and
 * which status follows a loader error. ParseLauncherConfig returns nothing to the tests, so they
 * read its results from the record. The configuration tests therefore share a fixture that resets
 * the record, while the rules run as a plain test.
 */
#include <gtest/gtest.h>

#include "launcher/launcher.h"
#include "launcher/settings.h"

namespace {

class LauncherConfig : public ::testing::Test {
protected:
    // A key that is absent leaves its setting as it was, so without this reset values from one
    // test would show up in the next.
    void SetUp() override { LauncherSettings = LauncherSettingsRecord(); }
};

TEST_F(LauncherConfig, ReadsTheTenKeysUpperCased) {
    ParseLauncherConfig(
        "MIRDAN version 1.0 - Configuration file.\r\n"
        "UserName=someone\r\n"
        "RaytracerPath=c:\\model\\povray\\\r\n"
        "RaytracerExeName=povray\r\n"
        "PathToLastScene=C:\\MODEL\\SCENE\\CAR.SCN\r\n"
        "PathToPovScene=c:\\model\\scene\r\n"
        "SceneName=car.scn\r\n"
        "PathToViewerImage=c:\\bin\\view\r\n"
        "PathToViewerScene=c:\\bin\\less\r\n"
        "PathToEditor=c:\\bin\\edit\n"          // LF alone is a line end too
        "IncludeTexture=c:\\model\\texture\\mirdan.tex\r\n"
        "POVForWindows=1\r\n"
        "DebugMode=12\r\n");
    // The trailing backslash is part of the value and survives. The title, UserName and
    // PathToLastScene lines are in the text too, but nothing is expected of them.
    EXPECT_EQ(LauncherSettings.RaytracerPath, "C:\\MODEL\\POVRAY\\");
    EXPECT_EQ(LauncherSettings.RaytracerExeName, "POVRAY");
    EXPECT_EQ(LauncherSettings.PathToPovScene, "C:\\MODEL\\SCENE");
    EXPECT_EQ(LauncherSettings.SceneName, "CAR.SCN");
    EXPECT_EQ(LauncherSettings.PathToViewerImage, "C:\\BIN\\VIEW");
    EXPECT_EQ(LauncherSettings.PathToViewerScene, "C:\\BIN\\LESS");
    EXPECT_EQ(LauncherSettings.PathToEditor, "C:\\BIN\\EDIT");
    EXPECT_EQ(LauncherSettings.IncludeTexture, "C:\\MODEL\\TEXTURE\\MIRDAN.TEX");
    EXPECT_EQ(LauncherSettings.POVForWindows, 1);
    EXPECT_EQ(LauncherSettings.DebugMode, 12);
}

TEST_F(LauncherConfig, KeysCountOnlyAtColumnZeroInExactCase) {
    // These starting values tell an ignored key from one read as empty or zero: SceneName must
    // survive all three lines that name it, while DebugMode must drop from 3 to 0.
    LauncherSettings.SceneName = "OLD.SCN";
    LauncherSettings.DebugMode = 3;
    ParseLauncherConfig(
        " SceneName=A.SCN\r\n"          // not at column 0
        "scenename=B.SCN\r\n"           // wrong case
        "RaytracerPath\r\n"             // the key alone: an empty value
        "PathToEditor=C:\\" + std::string(200, 'E') + "\r\n"   // long values stay whole
        "DebugMode=x\r\n"               // not a number: 0
        "POVForWindows=99999999\r\n"    // clamped to 16 bits
        "\x1A" "SceneName=AFTER.SCN\r\n");   // nothing after Ctrl-Z
    EXPECT_EQ(LauncherSettings.SceneName, "OLD.SCN");
    EXPECT_EQ(LauncherSettings.RaytracerPath, "");
    EXPECT_EQ(LauncherSettings.PathToEditor, "C:\\" + std::string(200, 'E'));
    EXPECT_EQ(LauncherSettings.DebugMode, 0);
    EXPECT_EQ(LauncherSettings.POVForWindows, 32767);
}

TEST(LauncherRules, SyntaxScreenSceneViewerArgumentAndErrorStatus) {
    // A capital H counts after the first character, even inside a file name such as CHAIR.SCN, but
    // not alone or in lower case.
    struct Syntax { const char* argument; bool shown; } syntax[] = {
        {"?", true}, {"/H", true}, {"/h", false}, {"CHAIR.SCN", true}, {"chair.scn", false},
        {"A?B", true}, {"SCENE.SCN", false}, {"H", false}, {"", false},
    };
    for (const Syntax& s : syntax) EXPECT_EQ(WantsSyntaxScreen(s.argument), s.shown) << s.argument;

    // The backslash is added only if missing, and everything from the first dot gives way to .POV,
    // so A.SCN.SCN becomes A.POV.
    EXPECT_EQ(SceneViewerArgument("C:\\MODEL\\SCENE", "CAR.SCN"), "C:\\MODEL\\SCENE\\CAR.POV");
    EXPECT_EQ(SceneViewerArgument("C:\\MODEL\\SCENE", "CAR"), "C:\\MODEL\\SCENE\\CAR.POV");
    EXPECT_EQ(SceneViewerArgument("C:\\MODEL\\SCENE\\", "A.SCN.SCN"), "C:\\MODEL\\SCENE\\A.POV");

    // Only the low byte counts, and 0 becomes 1 so that an error never looks like success: 0x302
    // gives 2, 0x200 gives 1.
    struct Status { int code; int status; } statuses[] = {
        {0, 1}, {1, 1}, {99, 99}, {151, 151}, {255, 255}, {0x200, 1}, {0x302, 2}, {0x10A, 10},
    };
    for (const Status& s : statuses) EXPECT_EQ(LoaderErrorStatus(s.code), s.status) << s.code;
}

}  // namespace
