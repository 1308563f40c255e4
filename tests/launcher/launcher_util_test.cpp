/*
 * Tests the launcher's helpers: finding the home directory, logging, the VESA report, swap file
 * clean-up and argument copying. Tests that touch files run on a temporary folder mounted as drive
 * D:, so what the launcher writes to its home can be read back through the folder. The settings,
 * the console capture, the clock and the argument slots are globals, and the fixture resets the
 * first three around each test that uses it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "launcher/launcher_util.h"
#include "launcher/settings.h"
#include "launcher/swap.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "drive_folder.h"

namespace {

// A home folder mounted as drive D: and made current.
class LauncherHome : public DriveFolderTest {
protected:
    // The base class has to mount D: before the home directory can be entered. MIRDAN is taken as
    // the program's name, which leaves the bare drive as home.
    void SetUp() override {
        DriveFolderTest::SetUp();
        LauncherSettings = LauncherSettingsRecord();
        ASSERT_TRUE(EnterHomeDirectory("D:\\MIRDAN"));
        ASSERT_EQ(LauncherHomeDirectory, "D:");   // the log lands in the folder's root
    }
    void TearDown() override {
        // The capture points at a string local to the test body, already destroyed by now.
        LauncherConsoleCapture = nullptr;
        ClockClearFixed();
        DriveFolderTest::TearDown();
    }
};

// The last path component is dropped, letters become upper case and forward slashes become
// backslashes.
TEST(LauncherHomePath, DriveAndDirectoryOfTheProgram) {
    struct Case { const char* program; const char* home; } cases[] = {
        {"C:\\MODEL\\MIRDAN.EXE", "C:\\MODEL"},
        {"c:\\model\\sub\\mirdan", "C:\\MODEL\\SUB"},
        {"D:\\MIRDAN.EXE", "D:"},                 // a root: the drive alone
        {"C:/HOME/ME/MIRDAN/MIRDAN", "C:\\HOME\\ME\\MIRDAN"},
    };
    for (const Case& c : cases) EXPECT_EQ(HomeDirectoryFromProgramPath(c.program), c.home) << c.program;
}

TEST_F(LauncherHome, LoaderLinesOnlyWithDebugMode) {
    // The fourth value, 2, is the weekday, printed as Tuesday; the time follows it.
    ClockSetFixed(DosDateTime{1998, 12, 22, 2, 14, 5, 9, 0});
    WriteLauncherLogHeader();
    WriteLoaderLogLine(1, "Run POV %s", "C:\\POVRAY3\\POVRAY.EXE");   // dropped
    LauncherSettings.DebugMode = 1;
    WriteLoaderLogLine(1, "Run POV %s", "C:\\POVRAY3\\POVRAY.EXE");
    // Four digits is a minimum width, so a longer code is written whole.
    WriteLoaderLogLine(12345, "big");
    EXPECT_EQ(folder.Read("MIRDAN.LOG"),
              "MIRDAN 1.0.1 - Log & debug file system\r\n"
              "Generated Tuesday 12-22-1998 at 14:05:09\r\n\r\n"
              "14:05:09: [0001] LOAD:Run POV C:\\POVRAY3\\POVRAY.EXE\r\n"
              "14:05:09: [12345] LOAD:big\r\n");
    // The header starts a new log.
    WriteLauncherLogHeader();
    EXPECT_EQ(folder.Read("MIRDAN.LOG").find("LOAD:"), std::string::npos);
}

TEST_F(LauncherHome, VesaProbeReportsTheControllerBlock) {
    LauncherSettings.DebugMode = 1;
    ClockSetFixed(DosDateTime{1998, 12, 22, 2, 1, 2, 3, 0});
    std::string console;
    LauncherConsoleCapture = &console;

    uint8_t block[512] = {};
    std::memcpy(block, "VESA", 4);
    block[4] = 2;  block[5] = 1;                 // version 1.2
    // The far pointer 2000:0020 is linear 0x2000 * 16 + 0x20 = 0x20020. With the block at 0x20000,
    // the text lies at offset 0x20 inside it.
    block[6] = 0x20; block[7] = 0; block[8] = 0x00; block[9] = 0x20;   // OEM text at 2000:0020
    block[18] = 0; block[19] = 1;                // 256 blocks of 64 KB
    std::memcpy(block + 0x20, "ACME VGA", 9);
    ProbeVesaBlock(0x004F, block, 0x20000);
    EXPECT_EQ(console,
              "  - VESA Signature : ACME VGA\n"
              "  - Video ram : 16384 Kb\n"
              "  - VESA version : 1.2\n");

    // An OEM pointer outside the block (in ROM) gives an empty text; an
    // OEM text running to the block's end stops there.
    console.clear();
    // The segment is now C000, giving 0xC0020, far beyond the block's 512 bytes.
    block[8] = 0x00; block[9] = 0xC0;
    ProbeVesaBlock(0x004F, block, 0x20000);
    EXPECT_EQ(console.substr(0, console.find('\n')), "  - VESA Signature : ");
    console.clear();
    // 0x1F0 + 16 = 512, so the text fills the block to its last byte with no terminator.
    std::memset(block + 0x1F0, 'X', 16);
    block[6] = 0xF0; block[7] = 0x01; block[8] = 0x00; block[9] = 0x20;
    ProbeVesaBlock(0x004F, block, 0x20000);
    EXPECT_EQ(console.substr(0, console.find('\n')), "  - VESA Signature : " + std::string(16, 'X'));

    // A failed call prints nothing and only logs.
    console.clear();
    // VESA success is 0x004F: 0x014F has a failure code in the high byte, and 0x0000 lacks the 4F
    // that marks support.
    ProbeVesaBlock(0x014F, block, 0x20000);
    ProbeVesaBlock(0x0000, block, 0x20000);
    EXPECT_EQ(console, "");
    const std::string log = folder.Read("MIRDAN.LOG");
    EXPECT_NE(log.find("01:02:03: [0000] LOAD:Video ram : 16384 Kb\r\n"), std::string::npos);
    EXPECT_NE(log.find("01:02:03: [0001] LOAD:VESA version : 1.2\r\n"), std::string::npos);
    EXPECT_NE(log.find("01:02:03: [0002] LOAD:VESA signature ACME VGA\r\n"), std::string::npos);
    EXPECT_NE(log.find("01:02:03: [0000] LOAD:VESA extension not detected\r\n"), std::string::npos);
}

// Deletion needs both the extension, in either case, and the signature at the start: NOTES.TXT has
// only the signature, EDITOR.SWP only the extension.
TEST_F(LauncherHome, LeftoversAreOnlyTheLaunchersOwnSwapFiles) {
    folder.Write("MD123456.SWP", SwapFileSignature);
    folder.Write("mdabcdef.swp", std::string(SwapFileSignature) + "more");
    folder.Write("EDITOR.SWP", "a user's editor swap file");
    folder.Write("MODELLER.TMP", "");
    folder.Write("NOTES.TXT", SwapFileSignature);
    folder.Write("SHORT.SWP", "MIR");
    DeleteSwapLeftovers();
    EXPECT_FALSE(folder.Exists("MD123456.SWP"));
    EXPECT_FALSE(folder.Exists("mdabcdef.swp"));
    for (const char* kept : {"EDITOR.SWP", "MODELLER.TMP", "NOTES.TXT", "SHORT.SWP"})
        EXPECT_TRUE(folder.Exists(kept)) << kept;
}

TEST(LauncherArguments, SlotsHoldTheProgramAndNineArguments) {
    const char* argv[] = {"MIRDAN", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
    CopyArguments(12, argv);
    EXPECT_EQ(ArgumentCount, 10);
    EXPECT_EQ(ArgumentSlots[0], "MIRDAN");
    EXPECT_EQ(ArgumentSlots[9], "9");
    // The shorter second call must also clear slot 2, which still held "2" from the first.
    CopyArguments(2, argv);
    EXPECT_EQ(ArgumentCount, 2);
    EXPECT_EQ(ArgumentSlots[2], "");
}

}  // namespace
