// Pictures of every drawing primitive with the installation's font, written
// under the test output folder for a person to look at.
#include <string>

#include "modeller/core/program.h"
#include "modeller/ui/sampler.h"
#include "platform/dos.h"
#include "support/png_image.h"
#include "ui/ui_fixture.h"

namespace {

// Points the program at the data folder of the source tree, so that the installed font and pattern
// files are used. The DOS path is split after the drive: two characters go to StartDrive, the rest
// to StartDirectory.
class ScreenshotTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::string home = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
        // substr(2) would throw on a shorter string, so the test stops here instead.
        ASSERT_GE(home.size(), 2u);
        StartDrive = home.substr(0, 2);
        StartDirectory = home.substr(2);
    }
    void TearDown() override {
        // Cleared so that later tests do not inherit the data folder; StartDrive keeps its value.
        StartDirectory.clear();
        UiTest::TearDown();
    }
};

TEST_F(ScreenshotTest, SamplerInEveryResolutionTheInterfaceUses) {
    struct Case {
        const char* mode;
        int colours, width, height;
    };
    const Case cases[] = {{"640", 256, 640, 480}, {"1024", 256, 1024, 768}, {"640", 16, 640, 480}, {"320", 256, 320, 200}};
    const std::string dir = TestOutputFolder();
    for (const Case& c : cases) {
        Open(c.mode, c.colours);
        SetInterfaceFont(1, 0);
        RestorePalette();
        DrawGraphicsSampler();
        // Size and colour count are both in the name, or the two 640 x 480 pictures would
        // overwrite each other.
        const std::string path = dir + "/sampler-" + std::to_string(c.width) + "x" + std::to_string(c.height) + "-" +
                                 std::to_string(c.colours) + ".png";
        ASSERT_TRUE(VideoSaveScreenshot(path.c_str()));
        PngImage shot;
        ASSERT_TRUE(ReadPngFile(path, shot));
        EXPECT_EQ(shot.width, c.width);
        EXPECT_EQ(shot.height, c.height);
        // The title bar is dark with the title in the text colour.
        auto rgb = [](int i) {
            // Repeats the DAC's rounding: the low two bits are dropped and replaced by the top
            // two, so 128 becomes 128 | 2 = 130 and 255 stays 255.
            auto w = [](uint8_t v) { return uint32_t((v >> 2 << 2) | (v >> 6)); };
            return (w(InterfacePalette[i][0]) << 16) | (w(InterfacePalette[i][1]) << 8) | w(InterfacePalette[i][2]);
        };
        EXPECT_EQ(shot.At(c.width - 2, 1), rgb(InterfaceColors.dark));
        int textPixels = 0;
        for (int y = 0; y < GetFontHeight() + 4; ++y)
            for (int x = 0; x < 200; ++x) textPixels += shot.At(x, y) == rgb(InterfaceColors.text);
        EXPECT_GT(textPixels, 50) << path;
        EXPECT_EQ(RecordedMessageCount(), 0) << "the installation's font file is read";
    }
}

TEST_F(ScreenshotTest, PanelsTiledWithAnInstalledPattern) {
    Open("640", 256);
    SetInterfaceFont(1, 0);
    Config.PatternPath = HomePath("PATTERN\\STONE.GIF");
    Config.DisplayPattern = 1;
    LoadInterfacePattern(2);
    // The pixel check below reads through this pointer, so the test stops here if the load failed.
    ASSERT_NE(PatternTile.block, nullptr);
    RestorePalette();
    DrawGraphicsSampler();
    const std::string path = TestOutputFolder() + "/sampler-pattern.png";
    ASSERT_TRUE(VideoSaveScreenshot(path.c_str()));
    // A panel's empty corner shows the tile, aligned to the screen origin.
    const int x = 200, y = 200;
    EXPECT_EQ(GetPixelColour(x, y),
              PatternTile.block[6 + (y % PatternTile.height) * PatternTile.width + (x % PatternTile.width)]);
}

}  // namespace
