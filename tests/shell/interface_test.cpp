// The main screen drawn whole: frames where the layout puts them, buttons
// defined where the table says, the counters, and a picture to look at.
#include <gtest/gtest.h>

#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/startup.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/video.h"
#include "shell/shell_fixture.h"

namespace {

using Interface = ShellTest;

TEST_F(Interface, DrawsFramesButtonsAndToolbarWhereTheLayoutSays) {
    const struct {
        const char* mode;
        int colours;
        int right;
    } cases[] = {{"640", 256, 0}, {"640", 16, 0}, {"800", 256, 1}, {"1024", 256, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + "/" + std::to_string(c.colours) + "/" + std::to_string(c.right));
        Config.RightButtons = static_cast<uint8_t>(c.right);
        FourViewports = 1;
        Open(c.mode, c.colours);
        SetInterfaceFont(1, 0);
        DrawInterface(1);
        // The viewport interiors hold the viewport colour.
        for (int v = 0; v < ViewportCount; ++v) {
            const Viewport& view = Viewports[v];
            EXPECT_EQ(GetPixelColour(view.screenLeft + view.width / 2, view.screenTop + view.height / 2),
                      InterfaceColors.ColorViewport & VideoColourMask());
        }
        // Main buttons in the column, toolbar buttons on the message row.
        EXPECT_EQ(Buttons[2].x, CommandColumnX + 5);
        EXPECT_EQ(Buttons[18].y, 150);
        EXPECT_STREQ(Buttons[13].label, "modify");
        EXPECT_EQ(Buttons[8].x, ScreenMaxX - 353);
        EXPECT_EQ(Buttons[8].y, MessageRowY + 20);
        EXPECT_STREQ(Buttons[16].help, "Save current scene");
        EXPECT_EQ(ToggleBoxes[0].y, MessageRowY - 22);
        EXPECT_FALSE(VideoBlanked());
        // The welcome line is on the help panel at every redraw.
        int ink = 0;
        for (int x = ScreenMaxX - HelpAreaWidth + 3; x < ScreenMaxX - 12; ++x)
            for (int y = MessageRowY + 5; y < MessageRowY + 16; ++y)
                ink += GetPixelColour(x, y) == (InterfaceColors.helpText & VideoColourMask());
        EXPECT_GT(ink, 20);
        Shot(std::string("interface-") + c.mode + "-" + std::to_string(c.colours) + "-" + std::to_string(c.right) + ".png");
    }
    Config.RightButtons = 0;
}

TEST_F(Interface, AModeChangeRedrawsWithThePaletteOn) {
    Open();
    SetInterfaceFont(1, 0);
    DrawInterface(1);
    ChangeGraphicMode("800", 1);
    EXPECT_EQ(Config.GraphicMode, "800");
    EXPECT_EQ(ScreenMaxX, 799);
    EXPECT_EQ(Viewports[1].screenLeft, 85 + (799 - 96) / 2 + 6);
    uint8_t r, g, b;
    VideoGetDacRegister(InterfaceColors.ColorInterface, r, g, b);
    EXPECT_GT(r + g + b, 0);   // not left black
}

// A scene read from a long host file name keeps its name inside the name
// panel of the status bar: the rest of the bar looks as with a short name.
TEST_F(Interface, ALongSceneNameStaysInItsPanel) {
    Open("640", 256);
    SetInterfaceFont(1, 0);
    auto barOutsideTheName = [] {
        DrawStatusCounters();
        std::vector<uint8_t> pixels;
        const int32_t nameRight = 345 + 12 * GetTextWidth("M");
        for (int32_t y = ScreenMaxY - 24; y <= ScreenMaxY - 8; ++y)
            for (int32_t x = nameRight + 1; x <= ScreenMaxX; ++x) pixels.push_back(GetPixelColour(x, y));
        return pixels;
    };
    SceneFileName = "SHORT.SCN";
    const std::vector<uint8_t> expected = barOutsideTheName();
    SceneFileName = "A VERY LONG SCENE FILE NAME WITH BLANKS NUMBER 1.SCN";
    EXPECT_EQ(barOutsideTheName(), expected);
    SceneFileName = "NONAME.SCN";
}

// The current texture's name, however long (32 characters is the most a
// library identifier has), stays in the texture panel at the right of the
// status bar: the counters and the scene name look as with a short name.
TEST_F(Interface, ALongTextureNameStaysInItsPanel) {
    for (const char* mode : {"640", "800", "1024"}) {
        SCOPED_TRACE(mode);
        Open(mode, 256);
        SetInterfaceFont(1, 0);
        const int32_t counterEnd = 455 + 3 * GetTextWidth("M") + 2;
        const int32_t panelLeft = ScreenMaxX - 192 > counterEnd ? ScreenMaxX - 192 : counterEnd;
        auto bar = [] {
            DrawStatusCounters();
            std::vector<uint8_t> pixels;
            for (int32_t y = ScreenMaxY - 26; y <= ScreenMaxY; ++y)
                for (int32_t x = 0; x <= ScreenMaxX; ++x) pixels.push_back(GetPixelColour(x, y));
            return pixels;
        };
        SetText(CurrentTexture.identifier, "Gold");
        const std::vector<uint8_t> shortName = bar();
        SetText(CurrentTexture.identifier, "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww2");
        const std::vector<uint8_t> longName = bar();
        const int32_t width = ScreenMaxX + 1;
        int outside = 0, inside = 0;
        for (size_t i = 0; i < longName.size(); ++i) {
            const int32_t x = static_cast<int32_t>(i) % width, y = ScreenMaxY - 26 + static_cast<int32_t>(i) / width;
            const bool panel = x >= panelLeft && x <= ScreenMaxX - 10 && y >= ScreenMaxY - 22 && y <= ScreenMaxY - 10;
            if (longName[i] == shortName[i]) continue;
            ++(panel ? inside : outside);
        }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 0);
        Shot(std::string("status-long-texture-") + mode + ".png");
    }
    SetText(CurrentTexture.identifier, "Default");
}

}  // namespace
