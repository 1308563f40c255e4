// The environment and virtual-memory dialogs driven by keys and clicks.
#include <gtest/gtest.h>

#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/settings_dialogs.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "platform/testing.h"
#include "shell/shell_fixture.h"
#include "support/test_drive.h"

namespace {

// Runs the dialogs on keys and clicks from a script, with a test drive as the home. The script is
// loaded before the dialog is called, because that call returns only when the dialog closes.
class SettingsDialogs : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Open();
        SetInterfaceFont(1, 0);
        DrawInterface(0);
        drive.folder.Write("SYSTEM/.keep", "");
        // The home moves only after the font is set and the interface drawn, since ShellTest
        // points it at the data folder that holds the font and patterns.
        StartDrive = "D:";   // the memory file goes to this home
        StartDirectory.clear();
        MessageBoxAutoAnswer = -1;
    }
    static void Play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
    }
    // Clicks into the environment field `id` and types the text.
    static std::string TypeInto(int id, const std::string& text) {
        // Fields are 20 pixels apart, and the added 6 and 5 put the click inside the box: field 5
        // is clicked at ScreenCentreY - 100 + 100 + 5.
        const int x = ScreenCentreX - 75 + 6, y = ScreenCentreY - 100 + 20 * id + 5;
        // End moves behind the text already there, so the typing is appended and does not replace
        // it; the last Enter ends the field.
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown left\nwait 30\nup left\nwait 20\nkey End\nwait 15\n" +
               TypeKeys(text) + "key Enter\nwait 20\n";
    }
    TestDrive drive{'D'};
};

// Field 0 shows folder and program as one path, and what is typed there is kept even when Esc
// closes the dialog: POVRAY becomes POVRAY3. The X typed into the user name is dropped.
TEST_F(SettingsDialogs, CancelKeepsTheEditedPovRayPathOnly) {
    Config.RaytracerPath = "C:\\POV\\";
    Config.RaytracerExeName = "POVRAY";
    Config.UserName = "ME";
    Play(TypeInto(0, "3") + TypeInto(5, "X") + "key Esc\n");
    EXPECT_EQ(EditEnvironment(), 0);
    EXPECT_EQ(Config.RaytracerPath, "C:\\POV\\");
    EXPECT_EQ(Config.RaytracerExeName, "POVRAY3");
    EXPECT_EQ(Config.UserName, "ME");
}

TEST_F(SettingsDialogs, OkStoresTheFieldsAndTheCheckBox) {
    // Both parts are emptied because the typed path would otherwise be added to the old one.
    Config.RaytracerPath = "";
    Config.RaytracerExeName = "";
    // A setting longer than its field stays whole when the field is untouched.
    const std::string longPath = "D:\\" + std::string(70, 'P') + "\\OUT";
    Config.PathToPovScene = longPath;
    const std::string box = "move " + std::to_string(ScreenCentreX - 77 + 5) + " " + std::to_string(ScreenCentreY + 82 + 5) +
                            "\nwait 20\ndown left\nwait 30\nup left\nwait 20\n";
    // The Enter after the click on the box belongs to no field and accepts the dialog.
    Play(TypeInto(0, "D:\\POVRAY\\POVRAY") + TypeInto(5, "jean dupont") + TypeInto(3, "D:\\TEXTURE\\MY.TEX") + box +
         "key Enter\n");
    EXPECT_EQ(EditEnvironment(), 1);
    // The path is split after its last backslash: the folder keeps the backslash, the rest is the
    // program name.
    EXPECT_EQ(Config.RaytracerPath, "D:\\POVRAY\\");
    EXPECT_EQ(Config.RaytracerExeName, "POVRAY");
    EXPECT_EQ(Config.UserName, "jean dupont");
    EXPECT_EQ(Config.IncludeTexture, "D:\\TEXTURE\\MY.TEX");
    EXPECT_EQ(Config.PathToPovScene, longPath);
    EXPECT_EQ(Config.POVForWindows, 1);
    EXPECT_FALSE(EnvironmentIncomplete());
    // One missing setting is enough to make the environment incomplete.
    Config.UserName.clear();
    EXPECT_TRUE(EnvironmentIncomplete());
}

TEST_F(SettingsDialogs, MemoryValuesAreCheckedBeforeAnythingIsWritten) {
    // The first four rows test the limits: 512 and 32768 are accepted, 511 and 32769 are just
    // outside, and an empty value is refused. Blanks around a number are allowed.
    const struct {
        const char *minimum, *maximum, *virtualSize;
        int result;
    } cases[] = {
        {"512", "32768", "4096", 1},
        {"511", "32768", "4096", 0},
        {"512", "32769", "4096", 0},
        {"512", "1024", "", 0},
        // Junk after a number, or a number in another notation: no number.
        {"512abc", "32768", "4096", 0},
        {"512", "1e4", "4096", 0},
        {"512", "32768", "4096 x", 0},
        {" 1024 ", "32768", "4096", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.minimum) + " " + c.maximum + " " + c.virtualSize);
        // The file holds no setting, so it works as a marker: after a refusal it must still read
        // "old".
        drive.folder.Write("SYSTEM/MODELLER.MEM", "old");
        MessageBoxAutoAnswer = -1;
        // Each field is entered with Tab and left with Enter; one more Enter accepts the dialog,
        // and a refused row needs another to close the message.
        Play("wait 20\nkey Tab\nwait 20\n" + TypeKeys(c.minimum) + "key Enter\nwait 20\nkey Tab\nwait 20\n" +
             TypeKeys(c.maximum) + "key Enter\nwait 20\nkey Tab\nwait 20\n" + TypeKeys(c.virtualSize) +
             "key Enter\nwait 20\nkey Enter\n" + (c.result ? "" : "wait 1000\nkey Enter\n"));   // the range message, after its beep
        EXPECT_EQ(EditMemoryOptions(), c.result);
        // The number is written without its blanks: std::stoi turns " 1024 " into 1024.
        if (c.result)
            EXPECT_EQ(drive.folder.Read("SYSTEM/MODELLER.MEM"),
                      "minmem = " + std::to_string(std::stoi(c.minimum)) +
                          "\r\nmaxmem = 32768\r\nvirtualsize = 4096\r\nswapname = MODELLER.TMP\r\n\r\n");
        else
            EXPECT_EQ(drive.folder.Read("SYSTEM/MODELLER.MEM"), "old");
    }
}

TEST_F(SettingsDialogs, MemoryFileIsReadAndTheTempFileTickAddsDeleteswap) {
    // The three numbers are not typed in this test, so finding them in the new file proves that
    // they were read, MINMEM in capitals included.
    drive.folder.Write("SYSTEM/MODELLER.MEM", "MINMEM = 1024\r\nmaxmem = 8192\r\nvirtualsize = 16384\r\n");
    const std::string tick = "move " + std::to_string(ScreenCentreX - 11 + 5) + " " + std::to_string(ScreenCentreY + 20 + 5) +
                             "\nwait 20\ndown left\nwait 30\nup left\nwait 20\n";
    Play("wait 20\n" + tick + "key Enter\n");
    EXPECT_EQ(EditMemoryOptions(), 1);
    // deleteswap goes between maxmem and virtualsize, and swapname is written although the file
    // read had none.
    EXPECT_EQ(drive.folder.Read("SYSTEM/MODELLER.MEM"),
              "minmem = 1024\r\nmaxmem = 8192\r\ndeleteswap\r\nvirtualsize = 16384\r\nswapname = MODELLER.TMP\r\n\r\n");
    Play("wait 20\nkey Esc\n");
    EXPECT_EQ(EditMemoryOptions(), 0);
}

}  // namespace
