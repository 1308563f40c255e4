/*
 * Tests the two settings files in the SYSTEM directory: MODELLER.CFG, with Config, the interface
 * colours and the render option flags, and MODELLER.MEM, with the memory options. A test fills the
 * global tables or puts a file in the fixture's drive folder, runs the writer or reader, then
 * checks the tables, the file text or the recorded messages. Because the tables are global, a
 * round trip has to reset them between writing and reading, or old values would pass for ones read
 * from the file.
 */
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/config_file.h"
#include "modeller/core/memory_file.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/render_options.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "scene_fixture.h"

namespace {

using ConfigFileTest = SceneTest;

std::string Path140(char letter) {
    std::string path = "D:\\";
    while (path.size() < 140) path += letter;
    return path;
}

TEST_F(ConfigFileTest, EveryKeyRoundTrips) {
    Config.UserName = "JEAN DUPONT";
    Config.RaytracerPath = Path140('R');
    Config.RaytracerExeName = "POVRAY";
    Config.PathToPovScene = Path140('P');
    Config.PathToRenderImage = "D:\\IMAGES\\";
    Config.PathToViewerImage = "D:\\VIEW.EXE";
    Config.PathToViewerScene = "D:\\SHOW.EXE";
    Config.PathToEditor = "D:\\EDIT.COM";
    Config.PathToSpecificInc = "D:\\MY.INC";
    Config.LastImage = "D:\\IMAGES\\LAST.TGA";
    Config.PatternPath = "D:\\PATTERN\\WOOD.GIF";
    Config.TrueTypePath = "D:\\FONTS\\";
    Config.GraphicMode = "1024";
    Config.IncludeTexture = "D:\\TEXTURE\\OWN.TEX";
    Config.BeepInterface = 0, Config.DisplayPattern = 1, Config.MouseSpeed = 9, Config.RightButtons = 1;
    Config.SaveWhenExit = 0, Config.FadeInterface = 0, Config.MicrosoftMouse = 0, Config.MouseMenu = 10;
    Config.ModeLastTrace = 3, Config.FollowSelection = 0, Config.PaletteTrace = 1, Config.TorusSegment = 40;
    Config.HFPrecision = 64, Config.DitherControl = 2, Config.GraphicCard = 'V', Config.AntiAliasValue = 0.25;
    Config.JitterValue = 0.5, Config.AntiAliasDepth = 4, Config.ResolutionX = 800, Config.ResolutionY = 600;
    Config.POVForWindows = 1, Config.DebugMode = 0, Config.GenerateHidden = 1, Config.AnalyseTexture = 0;
    Config.DisplayAxis = 0, Config.GrilleType = 0, Config.DisplayGrid = 0, Config.ShowControlPoint = 0;
    Config.LoadMirdanScn = 0;
    for (int k = 0; k < 10; ++k) Config.Library[k] = "D:\\MAPS" + std::to_string(k) + "\\";
    Config.Library[9] = Path140('L');
    InterfaceColors.ColorCamera = 1, InterfaceColors.ColorViewport = 2, InterfaceColors.ColorTextBackground = 3;
    InterfaceColors.ColorSelection = 4, InterfaceColors.ColorInterface = 5, InterfaceColors.ColorAxis = 6;
    InterfaceColors.ColorGrid = 250;
    for (int flag : {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 16, 21, 22, 25}) SetRenderOptionFlag(flag, 1);
    // Directory and file name are set apart here; the reader gives them back joined as
    // Config.PathToLastScene.
    SceneDirectory = "D:\\SCENE\\";
    SceneFileName = "HOUSE.SCN";
    const ModellerConfig written = Config;
    const InterfaceColorTable colours = InterfaceColors;
    uint8_t flags[RenderOptionFlagCount];
    for (int k = 0; k < RenderOptionFlagCount; ++k) flags[k] = RenderOptionFlags[k];

    ASSERT_EQ(WriteConfigFile(0), 1);
    std::string text = drive.folder.Read("SYSTEM/MODELLER.CFG");
    // The line break on both sides makes this match a whole line, so the scene is stored by file
    // name alone, without its directory.
    EXPECT_NE(text.find("\r\nSceneName=HOUSE.SCN\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nGraphicCard=V\r\nAntiAliasValue=0.2500\r\n"), std::string::npos);
    // Each set resolution flag gets a line of its own under the same key, so the reader must
    // accept a repeated key.
    EXPECT_NE(text.find("\r\nResolution=1\r\nResolution=6\r\n"), std::string::npos);
    // Without these three resets a reader that did nothing would still pass.
    ResetConfigDefaults();
    ResetInterfaceColors();
    ClearRenderOptionFlags();
    ReadConfigFile();

    EXPECT_EQ(Config.UserName, written.UserName);
    EXPECT_EQ(Config.RaytracerPath, written.RaytracerPath);
    EXPECT_EQ(Config.RaytracerExeName, written.RaytracerExeName);
    EXPECT_EQ(Config.PathToLastScene, "D:\\SCENE\\HOUSE.SCN");
    EXPECT_EQ(Config.PathToPovScene, written.PathToPovScene);
    EXPECT_EQ(Config.PathToRenderImage, written.PathToRenderImage);
    EXPECT_EQ(Config.PathToViewerImage, written.PathToViewerImage);
    EXPECT_EQ(Config.PathToViewerScene, written.PathToViewerScene);
    EXPECT_EQ(Config.PathToEditor, written.PathToEditor);
    EXPECT_EQ(Config.PathToSpecificInc, written.PathToSpecificInc);
    EXPECT_EQ(Config.LastImage, written.LastImage);
    EXPECT_EQ(Config.PatternPath, written.PatternPath);
    EXPECT_EQ(Config.TrueTypePath, written.TrueTypePath);
    EXPECT_EQ(Config.GraphicMode, written.GraphicMode);
    EXPECT_EQ(Config.PaletteInterface, written.PaletteInterface);
    EXPECT_EQ(Config.IncludeTexture, written.IncludeTexture);
    // Pointers to members let one loop compare the uint8_t fields. A new byte field is checked
    // only once it is added to this list.
    const uint8_t ModellerConfig::*bytes[] = {
        &ModellerConfig::BeepInterface,   &ModellerConfig::DisplayPattern,  &ModellerConfig::MouseSpeed,
        &ModellerConfig::RightButtons,    &ModellerConfig::SaveWhenExit,    &ModellerConfig::FadeInterface,
        &ModellerConfig::MicrosoftMouse,  &ModellerConfig::MouseMenu,       &ModellerConfig::ModeLastTrace,
        &ModellerConfig::FollowSelection, &ModellerConfig::PaletteTrace,    &ModellerConfig::DitherControl,
        &ModellerConfig::POVForWindows,   &ModellerConfig::DebugMode,       &ModellerConfig::GenerateHidden,
        &ModellerConfig::AnalyseTexture,  &ModellerConfig::DisplayAxis,     &ModellerConfig::GrilleType,
        &ModellerConfig::DisplayGrid,     &ModellerConfig::ShowControlPoint, &ModellerConfig::LoadMirdanScn};
    for (auto field : bytes) EXPECT_EQ(Config.*field, written.*field);
    const int ModellerConfig::*ints[] = {&ModellerConfig::TorusSegment, &ModellerConfig::HFPrecision,
                                         &ModellerConfig::AntiAliasDepth, &ModellerConfig::ResolutionX,
                                         &ModellerConfig::ResolutionY};
    for (auto field : ints) EXPECT_EQ(Config.*field, written.*field);
    EXPECT_EQ(Config.GraphicCard, 'V');
    EXPECT_DOUBLE_EQ(Config.AntiAliasValue, 0.25);
    EXPECT_DOUBLE_EQ(Config.JitterValue, 0.5);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Config.Library[k], written.Library[k]) << k;
    EXPECT_EQ(InterfaceColors.ColorCamera, colours.ColorCamera);
    EXPECT_EQ(InterfaceColors.ColorViewport, colours.ColorViewport);
    EXPECT_EQ(InterfaceColors.ColorTextBackground, colours.ColorTextBackground);
    EXPECT_EQ(InterfaceColors.ColorSelection, colours.ColorSelection);
    EXPECT_EQ(InterfaceColors.ColorInterface, colours.ColorInterface);
    EXPECT_EQ(InterfaceColors.ColorAxis, colours.ColorAxis);
    EXPECT_EQ(InterfaceColors.ColorGrid, colours.ColorGrid);
    // Compares the whole table, so a flag that was clear and comes back set fails too.
    for (int k = 0; k < RenderOptionFlagCount; ++k) EXPECT_EQ(RenderOptionFlags[k], flags[k]) << k;
}

// Feeds the reader a hand-written file with plain line feeds, free text and the unknown key
// FooBar; none of these may stop the keys after them from being read.
TEST_F(ConfigFileTest, ReadingRules) {
    drive.folder.Write("MIRDAN/SYSTEM/MODELLER.CFG",
                       "MIRDAN version 1.0 - Configuration file.\nfree text\n"
                       "UserName=jean dupont\nIncludeTexture=TEXTURE\\MY.TEX\nPaletteInterface=16\n"
                       "ColorViewport=229\nGraphicCard=V\nMouseSpeed=261\nTorusSegment=abc\n"
                       "ResolutionX=800\nAsciiReport=1\nBufferImage=7\nFooBar=1\nQuickQuality=1\n");
    StartDirectory = "\\MIRDAN";
    SetRenderOptionFlag(FlagContinueTrace, 1);   // cleared by the read
    ReadConfigFile();
    EXPECT_EQ(Config.UserName, "JEAN DUPONT");
    // The path without a drive is not kept as given: the result lies under the start directory and
    // ends in MIRDAN.TEX.
    EXPECT_EQ(Config.IncludeTexture, "D:\\MIRDAN\\TEXTURE\\MIRDAN.TEX");
    // PaletteInterface=16 in the file overrides its own viewport colour of 229 with 0.
    EXPECT_EQ(InterfaceColors.ColorViewport, 0);
    EXPECT_EQ(Config.GraphicCard, 'V');
    EXPECT_EQ(Config.MouseSpeed, 5);   // the low byte of 261
    EXPECT_EQ(Config.TorusSegment, 0);
    EXPECT_EQ(Config.ResolutionX, 800);
    EXPECT_EQ(RenderOptionFlags[FlagResolutionOther], 0);   // "ResolutionX" is no flag line
    EXPECT_EQ(RenderOptionFlags[FlagAsciiReport], 1);
    EXPECT_EQ(RenderOptionFlags[FlagBufferImage], 0);       // only 1 sets a flag
    EXPECT_EQ(RenderOptionFlags[FlagQualityQuick], 1);
    EXPECT_EQ(RenderOptionFlags[FlagContinueTrace], 0);
    EXPECT_EQ(Config.GraphicMode, "640");                   // missing key: default
}

// No configuration file exists here. A successful read clears flags that the file does not name,
// as with FlagContinueTrace above, but a read that finds no file must leave Config and the flags
// as they were.
TEST_F(ConfigFileTest, MissingFileKeepsDefaults) {
    SetRenderOptionFlag(FlagLightBuffer, 1);
    ReadConfigFile();
    EXPECT_EQ(Config.PaletteInterface, 256);
    EXPECT_EQ(RenderOptionFlags[FlagLightBuffer], 1);
}

// Each line sets the flag for its own number and clears no other: 2 gives 320x200 and 4 gives
// 640x480. The number 9 and the line without a value must leave both standing.
TEST_F(ConfigFileTest, TwoResolutionLinesSetBothFlags) {
    ReadRenderOptionFlagLine("Resolution=2");
    ReadRenderOptionFlagLine("Resolution=4");
    ReadRenderOptionFlagLine("Resolution=9");
    ReadRenderOptionFlagLine("Resolution");
    EXPECT_EQ(RenderOptionFlags[FlagResolution320x200], 1);
    EXPECT_EQ(RenderOptionFlags[FlagResolution640x480], 1);
    SetRenderOptionFlag(40, 1);   // outside the table: ignored
    SetRenderOptionFlag(FlagPauseAfterTrace, 2);
    EXPECT_EQ(RenderOptionFlags[FlagPauseAfterTrace], 0);
}

// The reader takes keywords in either case, and deleteswap is a bare word whose presence alone
// turns the option on.
TEST_F(ConfigFileTest, MemoryFileRoundTripAndRange) {
    drive.folder.Write("SYSTEM/MODELLER.MEM", "MINMEM = 1024\nmaxmem = 8192\nDeleteSwap\nvirtualsize = 32768\n");
    MemoryOptions options;
    ReadMemoryFile(options);
    EXPECT_STREQ(options.minMemory, "1024");
    EXPECT_STREQ(options.maxMemory, "8192");
    EXPECT_STREQ(options.virtualSize, "32768");
    EXPECT_EQ(options.deleteSwap, 1);

    SetText(options.minMemory, "512");
    // The writer uses its own order and lower case whatever the file held before, and adds a
    // swapname line that the input did not have. The minimum of 512 and the virtual size of 32768
    // are the two ends of the allowed range, and both pass.
    ASSERT_EQ(WriteMemoryFile(options), 1);
    EXPECT_EQ(drive.folder.Read("SYSTEM/MODELLER.MEM"),
              "minmem = 512\r\nmaxmem = 8192\r\ndeleteswap\r\nvirtualsize = 32768\r\nswapname = MODELLER.TMP\r\n\r\n");

    // One below and one above the limits, no number at all, and a value too large for 32 bits.
    const char* refused[] = {"511", "32769", "", "99999999999"};
    for (const char* value : refused) {
        ClearRecordedMessages();
        MemoryOptions bad = options;
        SetText(bad.maxMemory, value);
        EXPECT_EQ(WriteMemoryFile(bad), 0) << value;
        EXPECT_NE(FindMessage("invalid !|Number between 512 and 32768"), "") << value;
    }
    // The refused writes must leave the last good file in place, not an empty one.
    EXPECT_NE(drive.folder.Read("SYSTEM/MODELLER.MEM").find("minmem = 512"), std::string::npos);

    // options still holds 512 and a set deleteSwap from before, so the reader has to clear the
    // fields that the file does not name.
    drive.folder.Write("SYSTEM/MODELLER.MEM", "");
    ReadMemoryFile(options);
    EXPECT_STREQ(options.minMemory, "");
    EXPECT_EQ(options.deleteSwap, 0);
}

// With 16 colours the viewports are drawn in the dark colour, but the files
// keep the user's 256-colour viewport colour: coming back to 256 colours
// must not leave black viewports for good.
TEST_F(ConfigFileTest, SixteenColoursKeepTheViewportColourInTheFiles) {
    drive.folder.Write("MIRDAN/SYSTEM/MODELLER.CFG",
                       "MIRDAN version 1.0 - Configuration file.\nPaletteInterface=16\nColorViewport=229\n");
    StartDirectory = "\\MIRDAN";
    ReadConfigFile();
    EXPECT_EQ(InterfaceColors.ColorViewport, 0);
    InterfaceColourCount = 16;   // as the graphics start-up sets it
    // The table holds 0 at this point, yet 229 is expected in the text, so the writer must get the
    // user's colour from somewhere other than InterfaceColors.
    ASSERT_EQ(WriteConfigFile(0), 1);
    EXPECT_NE(drive.folder.Read("MIRDAN/SYSTEM/MODELLER.CFG").find("\r\nColorViewport=229\r\n"), std::string::npos);
    ASSERT_EQ(WriteSceneFile("D:\\MIRDAN\\SIXTEEN.SCN", 0, nullptr), 1);
    EXPECT_NE(drive.folder.Read("MIRDAN/SIXTEEN.SCN").find("\r\nColorViewport=229\r\n"), std::string::npos);
    InterfaceColourCount = 256;
}

}  // namespace
