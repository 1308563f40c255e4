// The texture selector: the list, the thumbnails as the converter makes
// them, the built-in picture of a texture without thumbnail, and what Ok
// makes current.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/screen_layout.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "support/png_image.h"
#include "textures/texture_fixture.h"

namespace {

class Selector : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        MakeThumbnail("TEX0000", 100, 100);
        WriteList(
            "Gold_Bright D:\\TEXTURE\\TEX0000.GIF Bright#gold\r\n"
            "Wood_Oak D:\\TEXTURE\\TEX0009.GIF Oak#wood\r\n"
            "Glass_Clear none Clear#glass\r\n"
            "#D:\\MAPS\\WIDE.TGA D:\\TEXTURE\\WIDE.GIF A#picture\r\n");
        MessageBoxAutoAnswer = -1;
        DrawInterface(0);
        SetText(CurrentTexture.identifier, "Default");
    }
    // The thumbnail panel's top left corner.
    static int PanelX() { return ScreenCentreX + 155 - 110; }
    static int PanelY() { return ScreenCentreY - 125 + 35; }
    // The panel in a screenshot, as colours.
    static std::vector<uint32_t> Panel(const std::string& path) {
        PngImage image;
        EXPECT_TRUE(ReadPngFile(path, image)) << path;
        std::vector<uint32_t> panel;
        for (int y = 0; y < 100 && image.height > 0; ++y)
            for (int x = 0; x < 100; ++x) panel.push_back(image.At(PanelX() + x, PanelY() + y));
        return panel;
    }
    // The list starts from wherever it was left: PageUp brings a short
    // list to its first entry.
    static Script Top() {
        Script s;
        s.Key("PgUp");
        return s;
    }
    static std::string ShotLine(const std::string& name) {
        return "shot " + std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name + "\n";
    }
};

TEST_F(Selector, ThumbnailsShowTheirPaletteIndexesAndMissingOnesTheBuiltInPicture) {
    std::vector<uint32_t> dacBefore;
    for (int i = 0; i < 256; ++i) dacBefore.push_back(Shown(static_cast<uint8_t>(i)));
    Shot("unused.png");   // the output folder exists
    Script s = Top();
    // Entry 0, Gold_Bright (its thumbnail), Wood_Oak (no such file), then
    // Glass_Clear, whose thumbnail name holds no '.': shown as entry 0.
    s.Move(4, 470).Wait(50).Text(ShotLine("selector-0.png").c_str()).Key("Down").Wait(50);
    s.Text(ShotLine("selector-1.png").c_str()).Key("Down").Wait(50).Text(ShotLine("selector-2.png").c_str());
    s.Key("Down").Wait(50).Key("Esc");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 0);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_STREQ(LastStatusText(), "Use object color if no mapping/texture");
    EXPECT_EQ(Status(), "Reading texture description file");   // the row as the selector found it
    EXPECT_STREQ(CurrentTexture.identifier, "Default");

    // The thumbnail pixel for pixel through the screen palette, which
    // stayed as it was.
    int32_t w = 0, h = 0;
    std::vector<uint8_t> gif(100 * 100 + 6);
    ASSERT_TRUE(ReadGifFile(w, h, "D:\\TEXTURE\\TEX0000.GIF", gif.data(), gif.size(), false));
    ASSERT_EQ(w, 100);
    const std::vector<uint32_t> thumbnail = Panel(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/selector-1.png");
    ASSERT_EQ(thumbnail.size(), 10000u);
    int same = 0;
    for (int i = 0; i < 10000; ++i) same += thumbnail[static_cast<size_t>(i)] == Shown(gif[static_cast<size_t>(i)]);
    EXPECT_EQ(same, 10000);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(Shown(static_cast<uint8_t>(i)), dacBefore[static_cast<size_t>(i)]) << i;

    // Entry 0 and the missing file both show the built-in picture: greys
    // from dark to white.
    const std::vector<uint32_t> builtIn = Panel(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/selector-0.png");
    EXPECT_EQ(Panel(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/selector-2.png"), builtIn);
    EXPECT_NE(builtIn, thumbnail);
    int white = 0, dark = 0;
    for (uint32_t c : builtIn) white += c == Shown(14), dark += c == Shown(16);
    EXPECT_GT(white, 20);
    EXPECT_GT(dark, 20);
}

TEST_F(Selector, LargerOrBrokenThumbnailsStayInsideThePanel) {
    MakeThumbnail("BIG", 300, 40);
    scene->drive.folder.Write("TEXTURE/BROKEN.GIF", "GIF87a not really");
    WriteList("Big D:\\TEXTURE\\BIG.GIF Wide\r\nBroken D:\\TEXTURE\\BROKEN.GIF Broken\r\n");
    Shot("unused.png");
    Script s = Top();
    s.Move(4, 470).Wait(50).Key("Down").Wait(50).Text(ShotLine("selector-big.png").c_str()).Key("Down").Wait(50);
    s.Text(ShotLine("selector-broken.png").c_str()).Key("Esc");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 0);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(RecordedMessageCount(), 0) << "a broken thumbnail is no error";
    PngImage big;
    ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/selector-big.png", big));
    // Cut to 100 x 40 at the panel's corner; the rest of the panel cleared,
    // the window's edge beyond it untouched.
    EXPECT_EQ(big.At(PanelX() + 10, PanelY() + 60), Shown(InterfaceColors.ColorTextBackground));
    EXPECT_EQ(big.At(PanelX() + 106, PanelY() + 20), Shown(InterfaceColors.ColorInterface));
    const std::vector<uint32_t> broken = Panel(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/selector-broken.png");
    int white = 0;
    for (uint32_t c : broken) white += c == Shown(14);
    EXPECT_GT(white, 20) << "the built-in picture";
}

TEST_F(Selector, SixteenColoursDrawNoPicture) {
    Open("640", 16);
    DrawInterface(0);
    Shot("unused.png");
    Script s = Top();
    s.Move(4, 470).Wait(50).Key("Down").Wait(50).Text(ShotLine("selector-16.png").c_str()).Key("Esc");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 0);
    EXPECT_STREQ(LastStatusText(), "Thumbnail: D:\\TEXTURE\\TEX0000.GIF");
    EXPECT_EQ(Status(), "Reading texture description file");
    const std::vector<uint32_t> panel = Panel(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/selector-16.png");
    int background = 0;
    for (uint32_t c : panel) background += c == Shown(InterfaceColors.ColorTextBackground & 15);
    EXPECT_EQ(background, 10000);
}

TEST_F(Selector, OkMakesTheChosenTextureCurrentAndTheListKeepsItsPlace) {
    const int32_t ball = Add(ObjSphere);
    Script s = Top();
    // Gold_Bright, Ok by Enter; the pick of the ball, Ok in the box, then
    // Esc ends the assignment.
    s.Key("Down").Key("Enter").Wait(100).Pick(ball, 0).Key("Enter").Wait(100).Key("Esc");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_STREQ(CurrentTexture.identifier, "Gold_Bright");
    EXPECT_EQ(CurrentTexture.thumbnail, "D:\\TEXTURE\\TEX0000.GIF");
    EXPECT_STREQ(Obj(ball).texture, "Gold_Bright");

    // Opened again on Gold_Bright: one step up is entry 0, "Default".
    Script t;
    t.Key("Up").Key("Enter").Wait(100).Key("Esc");
    t.Load();
    EXPECT_EQ(ChooseTexture(), 1);
    EXPECT_STREQ(CurrentTexture.identifier, "Default");
    EXPECT_EQ(CurrentTexture.thumbnail, "");
    EXPECT_STREQ(Obj(ball).texture, "Gold_Bright") << "the pick was abandoned";

    // Cancel changes nothing.
    Script u;
    u.Key("Down").Key("Esc");
    u.Load();
    EXPECT_EQ(ChooseTexture(), 0);
    EXPECT_STREQ(CurrentTexture.identifier, "Default");
}

TEST_F(Selector, AnImageTextureKeepsItsHashAndTakesThePicturesProportions) {
    WriteTarga("MAPS/WIDE.TGA", 200, 100);
    const int32_t ball = Add(ObjSphere);
    Script s = Top();
    s.Key("Down").Key("Down").Key("Down").Key("Down").Key("Enter").Wait(100).Pick(ball, 0).Key("Enter").Wait(100).Key("Esc");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 1);
    EXPECT_STREQ(Obj(ball).texture, "#D:\\MAPS\\WIDE.TGA");
    EXPECT_EQ(TextureDisplayName(Obj(ball).texture), "WIDE.TGA");
    EXPECT_FLOAT_EQ(Obj(ball).textureScale[0], 1);
    EXPECT_FLOAT_EQ(Obj(ball).textureScale[1], 0.5f);
    EXPECT_FLOAT_EQ(Obj(ball).textureScale[2], 1);
}

TEST_F(Selector, AMissingListOrAnOverlongNameChangesNothing) {
    MessageBoxAutoAnswer = 0;
    Config.IncludeTexture = "D:\\TEXTURE\\NONE.TEX";
    EXPECT_EQ(ChooseTexture(), 0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text,
                 "Invalid path|Texture description file is missing|Please check your config file|in the SYSTEM path.");

    MessageBoxAutoAnswer = -1;
    ClearRecordedMessages();
    WriteList("Forty_Characters_Are_Too_Many_For_Objects x.gif Long\r\n");
    Script s = Top();
    s.Key("Down").Key("Enter").Wait(400).Key("Enter");
    s.Load();
    EXPECT_EQ(ChooseTexture(), 0);
    EXPECT_TRUE(TestInputScriptDone());
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "is longer than 32 characters"), nullptr);
    EXPECT_STREQ(CurrentTexture.identifier, "Default");
}

}  // namespace
