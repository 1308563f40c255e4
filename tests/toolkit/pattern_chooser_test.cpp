// The pattern selector over a PATTERN folder of the shipped tiles.
#include <filesystem>
#include <string>

#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/pattern_chooser.h"
#include "platform/dos.h"
#include "support/test_drive.h"
#include "modeller/ui/control_stack.h"
#include "toolkit/toolkit_fixture.h"

namespace {

// Each test gets its own C: drive with MIRDAN as the start directory. A script is loaded first,
// ChoosePattern then plays it, and the outcome is read from Config, PatternTile and the controls
// of the dialog just closed.
class PatternChooserTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        AllocateScratchObject();   // from start-up: the viewports' redraw draws through it
        StartDrive = "C:";
        StartDirectory = "\\MIRDAN";
        std::filesystem::create_directories(c.root + "/MIRDAN");
        // Drives count from zero at A:, so 2 is C:.
        ASSERT_TRUE(DosSetCurrentDrive(2));
        Open();
        // Set after the base SetUp, which puts -1 there. With 0 a message box is recorded and
        // answered at once without being drawn, so the error tests need no script.
        MessageBoxAutoAnswer = 0;
    }
    void TearDown() override {
        ToolkitTest::TearDown();
        StartDirectory.clear();
    }
    // copy_file throws when the target exists, so a test calls this once. In the list the names
    // stand in alphabetical order: BLUEPRNT is entry 0, BRUSHED 1, GRAIN 2 and STONE 3.
    void InstallPatterns() {
        std::filesystem::create_directories(c.root + "/MIRDAN/PATTERN");
        for (const char* name : {"BLUEPRNT.GIF", "BRUSHED.GIF", "GRAIN.GIF", "STONE.GIF"})
            std::filesystem::copy_file(std::string(MIRDAN_SOURCE_DIR) + "/data/PATTERN/" + name,
                                       c.root + "/MIRDAN/PATTERN/" + name);
    }
    // The list cursor starts at entry 0, so Choose(1) sends one Down, then Enter, and lands on
    // BRUSHED.GIF.
    static std::string Choose(int downs) {
        std::string script = "wait 10\n";
        for (int i = 0; i < downs; ++i) script += Key("Down");
        return script + Key("Enter");
    }
    TestDrive c{'C'};
};

// The PATTERN folder is absent here too, yet only the colour message is expected: the number of
// colours has to be tested before the files are looked for.
TEST_F(PatternChooserTest, SixteenColoursOnlyTellTheUser) {
    Open("640", 16);
    EXPECT_FALSE(ChoosePattern());
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text,
                 "ERROR MIRDAN|16 colors interface, unavailable function.|Switch to 256 colors interface.");
}

// SetUp creates MIRDAN without PATTERN, so a missing folder counts as one without files. The path
// in the message joins StartDrive, StartDirectory and the mask.
TEST_F(PatternChooserTest, NoPatternFiles) {
    EXPECT_FALSE(ChoosePattern());
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text,
                 "Invalid path|Pattern files missing|in the directory|C:\\MIRDAN\\PATTERN\\*.GIF.");
}

TEST_F(PatternChooserTest, ChoosingATileAppliesItOnce) {
    InstallPatterns();
    const uint32_t memory = TrackedAllocationTotal;
    // Clicks are given from the edges of the dialog, which is centred on the screen: the tick box
    // at left + 205, bottom - 14, and Ok at right - 40, bottom - 40.
    const int32_t left = ScreenCentreX - 146, right = ScreenCentreX + 146, bottom = ScreenCentreY + 120;
    // With no pattern shown "No pattern" is ticked: Enter alone applies nothing.
    Play(Choose(1));
    ChoosePattern();
    EXPECT_EQ(Config.DisplayPattern, 0);
    EXPECT_EQ(PatternTile.block, nullptr);
    // The tick removed, the second tile chosen.
    Play("wait 10\n" + ClickAt(left + 205, bottom - 14) + Choose(1));
    EXPECT_TRUE(ChoosePattern());
    EXPECT_EQ(LastClosedDialogControls().lists[0].count, 4);
    EXPECT_STREQ(LastClosedDialogControls().lists[0].entries[1], "BRUSHED.GIF");
    EXPECT_STREQ(StatusTextShown, "4 patterns loaded");
    EXPECT_EQ(Config.DisplayPattern, 1);
    EXPECT_EQ(Config.PatternPath, "C:\\MIRDAN\\PATTERN\\BRUSHED.GIF");
    ASSERT_NE(PatternTile.block, nullptr);
    EXPECT_GT(TrackedAllocationTotal, memory);   // the tile

    // The tile already in use: nothing changes.
    const uint8_t* tile = PatternTile.block;
    // The cursor starts from the top again, so one Down reaches the tile in use. The unchanged
    // block pointer shows that it was not replaced.
    Play(Choose(1));
    EXPECT_FALSE(ChoosePattern());
    EXPECT_EQ(PatternTile.block, tile);

    // Esc with the tick left alone: nothing changes.
    Play("wait 10\n" + Key("Esc"));
    EXPECT_FALSE(ChoosePattern());
    EXPECT_EQ(Config.PatternPath, "C:\\MIRDAN\\PATTERN\\BRUSHED.GIF");

    // "No pattern" ticked, then Ok: the pattern goes.
    Play("wait 10\n" + ClickAt(left + 205, bottom - 14) + ClickAt(right - 40, bottom - 40));
    // False although the configuration changes: true means that a tile was newly applied, not that
    // something differs.
    EXPECT_FALSE(ChoosePattern());
    EXPECT_EQ(LastClosedDialogControls().toggles[11].state, 1);
    EXPECT_EQ(Config.DisplayPattern, 0);
    EXPECT_EQ(Config.PatternPath, "");
    EXPECT_EQ(PatternTile.block, nullptr);
    EXPECT_EQ(TrackedAllocationTotal, memory);
    // 4 is the depth with no window open, so all five runs of the chooser closed what they opened.
    EXPECT_EQ(WindowDepth, 4);
}

TEST_F(PatternChooserTest, RemovingTheTickAppliesTheHighlightedTile) {
    InstallPatterns();
    const int32_t left = ScreenCentreX - 146, bottom = ScreenCentreY + 120;
    // The tick is on while no pattern is shown; removing it and leaving with
    // Esc still applies the tile under the cursor.
    Play("wait 10\n" + Key("Down") + Key("Down") + ClickAt(left + 205, bottom - 14) + Key("Esc"));
    EXPECT_TRUE(ChoosePattern());
    EXPECT_EQ(Config.PatternPath, "C:\\MIRDAN\\PATTERN\\GRAIN.GIF");
    EXPECT_EQ(Config.DisplayPattern, 1);
}

TEST_F(PatternChooserTest, TheListHoldsFiftyFiles) {
    std::filesystem::create_directories(c.root + "/MIRDAN/PATTERN");
    // One file more than the list holds. Counting from 100 keeps the names, P100 to P150, equally
    // long.
    for (int i = 0; i < 51; ++i)
        std::filesystem::copy_file(std::string(MIRDAN_SOURCE_DIR) + "/data/PATTERN/GRAIN.GIF",
                                   c.root + "/MIRDAN/PATTERN/P" + std::to_string(100 + i) + ".GIF");
    const uint32_t memory = TrackedAllocationTotal;
    Play("wait 10\n" + Key("Esc"));
    EXPECT_FALSE(ChoosePattern());
    EXPECT_EQ(LastClosedDialogControls().lists[0].count, PatternListCapacity);
    EXPECT_EQ(TrackedAllocationTotal, memory);   // the names are given back
}

}  // namespace
