// "MIRDAN.INI": the 3.0 switches of each render mode pinned by golden files
// (MIRDAN_UPDATE_GOLDENS=1 rewrites them), the 3.7 form's differences, and
// POV-Ray 3.7 run on the written file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/option_file.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "platform/dos.h"
#include "scene_fixture.h"
#include "support/png_image.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class OptionFileTest : public ::testing::Test {
protected:
    // gtest builds the fixture, and with it the PovScene member, before SetUp runs, so these
    // values stand over whatever that constructor left. The dialect is set each time because some
    // tests switch the global to 3.7.
    void SetUp() override {
        PovOutputDialect = PovDialect30;
        Config.PaletteTrace = 2;
        Config.GraphicCard = 'G';
        Config.Library[2] = "D:\\MAPS3";
        Config.Library[5] = "D:\\MAPS6";
    }
    // Returns the file as read back from disk, not the built text, so the goldens also cover the
    // writing. The write is checked with EXPECT because ASSERT can't be used in a function that
    // returns a value.
    std::string Text(uint8_t mode) {
        std::string text = BuildRenderOptionText(mode, zone);
        EXPECT_EQ(WriteRenderOptionFile(text), 1);
        return ReadHostFile(scene.Host("POVRAY/MIRDAN.INI"));
    }
    void FinalFlags() {
        for (int flag : {FlagBufferImage, FlagPauseAfterTrace, FlagBoundingBoxes, FlagLightBuffer, FlagVistaBuffer,
                         FlagAntialiasing, FlagQualityOptimum, FlagResolution640x480})
            SetRenderOptionFlag(flag, 1);
        // Radiosity is a setting of the scene and not one of the flags, so it is switched on
        // separately.
        Radiosity.on = 1;
    }
    PovScene scene;
    RenderZone zone;
};

// The settings build up from step to step: the palette value and card letter change between modes,
// and the final flags stay on for the region text too. Moving a step changes the goldens that come
// after it.
TEST_F(OptionFileTest, GoldenTextOfEveryMode) {
    ExpectGolden("mirdan_preview_30.ini", Text(RenderPreview));
    Config.PaletteTrace = 3;
    ExpectGolden("mirdan_quick_30.ini", Text(RenderQuick));
    Config.PaletteTrace = 4;
    Config.GraphicCard = 'H';
    ExpectGolden("mirdan_optimum_30.ini", Text(RenderOptimum));
    FinalFlags();
    ExpectGolden("mirdan_final_30.ini", Text(RenderFinal));
    zone = {0.0f, 0.25f, 0.5f, 0.999f};
    ExpectGolden("mirdan_region_30.ini", Text(RenderRegion));
    EXPECT_EQ(Config.LastImage, "D:\\IMAGES\\FIXTURE.TGA");
}

TEST_F(OptionFileTest, PartsOfTheText) {
    std::string preview = Text(RenderPreview);
    // rfind with position 0 can only match at the very start, so comparing with 0 means "begins
    // with".
    EXPECT_EQ(preview.rfind("+w128 +h96 -c +p +uv +ul +ft +x +b50 -v +mb10 +sp8\r\n +dG3\r\n -iD:\\POV\\FIXTURE.POV\r\n", 0), 0u)
        << preview;
    // Quick renders leave radiosity out of the switches without changing the setting.
    Radiosity.on = 1;
    EXPECT_FALSE(Has(Text(RenderQuick), "+QR"));
    EXPECT_EQ(Radiosity.on, 1);

    Radiosity.on = 0;
    SetRenderOptionFlag(FlagResolution640x480, 1);
    EXPECT_EQ(Text(RenderFinal).rfind("-w640 -h480\r\n", 0), 0u);

    // The zone runs start column, start row, end column, end row, while the switches name the rows
    // first: 0.2 and 0.4 come out as +sr and +er, 0.1 and 0.3 as +sc and +ec.
    zone = {0.1f, 0.2f, 0.3f, 0.4f};
    std::string region = Text(RenderRegion);
    EXPECT_TRUE(Has(region, " +sr0.200 +er0.400 +sc0.100 +ec0.300 -iD:\\POV\\FIXTURE.POV\r\n")) << region;
    // Every map library is passed, in library order.
    size_t first = region.find("-lD:\\MAPS\r\n"), third = region.find("-lD:\\MAPS3\r\n"), sixth = region.find("-lD:\\MAPS6\r\n");
    // The line end in each search text keeps D:\MAPS from matching inside D:\MAPS3. A folder that
    // isn't found gives npos, the largest size_t, so the two order checks together with the last
    // one also prove that the third folder is there.
    EXPECT_NE(first, std::string::npos);
    EXPECT_LT(first, third);
    EXPECT_LT(third, sixth);
    EXPECT_NE(sixth, std::string::npos);
}

TEST_F(OptionFileTest, PovRay37Form) {
    PovOutputDialect = PovDialect37;
    FinalFlags();
    std::string text = Text(RenderFinal);
    EXPECT_EQ(text.rfind("Version=3.0\r\n", 0), 0u);
    // Matches any switch starting with +b, so the buffer switch must be gone although FinalFlags
    // turned its flag on. The same holds for +QR and radiosity.
    EXPECT_FALSE(Has(text, "+b"));
    EXPECT_FALSE(Has(text, "+QR"));
    EXPECT_TRUE(Has(text, "+ft\r\n"));
    EXPECT_TRUE(Has(text, " -i" + scene.Host("POV/FIXTURE.POV") + "\r\n"));
    EXPECT_TRUE(Has(text, "-o" + scene.Host("IMAGES/FIXTURE.tga") + "\r\n"));
    EXPECT_TRUE(Has(text, "+gaFIXTURE.LOG\r\n"));
    EXPECT_TRUE(Has(text, "-l" + scene.Host("MAPS") + "\r\n"));
    EXPECT_FALSE(Has(Text(RenderPreview), "+b50"));
}

TEST_F(OptionFileTest, PovRay37RunsTheOptionFileAndWritesTheLastImage) {
    // The image folder lies below a host folder whose name holds a blank.
    TempFolder other;
    std::filesystem::create_directories(other / "with blank/IMAGES");
    // Drive E: stands for this folder until the unsetenv at the end. Each change of the variable
    // is followed by a reset, so that the drive mapping is taken from the new value.
    setenv("MIRDAN_DRIVE_E", (other / "with blank").c_str(), 1);
    DosResetForTests();
    PovOutputDialect = PovDialect37;
    Config.PathToRenderImage = "E:\\IMAGES";
    scene.AddDefaultView();
    scene.Add(ObjSphere, 0, 0, 0, 1);
    // The option file names the scene file as its input, so the scene has to be written before
    // POV-Ray is started.
    ASSERT_FALSE(scene.Write().empty());

    SetRenderOptionFlag(FlagResolutionOther, 1);
    Config.ResolutionX = 32;
    Config.ResolutionY = 24;
    std::string text = BuildRenderOptionText(RenderFinal, zone);
    // A path with a blank has to be quoted, unlike the plain one in PovRay37Form. The built text
    // ends its lines with a bare LF; the CR seen by the other tests is in the file that
    // WriteRenderOptionFile leaves.
    EXPECT_TRUE(Has(text, "-o\"" + other.path() + "/with blank/IMAGES/FIXTURE.tga\"\n")) << text;
    ASSERT_EQ(WriteRenderOptionFile(text), 1);
    PovRayRun run = RunPovRay(scene.Host("POVRAY"), {"MIRDAN.INI"});
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    std::string image;
    // LastImage keeps a DOS path; it must lead back to the same host file that -o named.
    EXPECT_TRUE(DosToHostPath(Config.LastImage.c_str(), image, true)) << Config.LastImage;
    EXPECT_EQ(image, other.path() + "/with blank/IMAGES/FIXTURE.tga");
    unsetenv("MIRDAN_DRIVE_E");
    DosResetForTests();
}

// Antialiasing values and display card letters as the dialog or the
// settings file may hold them: POV-Ray 3.7 takes every option file written
// for them.
TEST_F(OptionFileTest, PovRay37TakesEveryAntialiasingValueAndCardLetter) {
    PovOutputDialect = PovDialect37;
    scene.AddDefaultView();
    scene.Add(ObjSphere, 0, 0, 0, 1);
    ASSERT_FALSE(scene.Write().empty());
    SetRenderOptionFlag(FlagResolutionOther, 1);
    SetRenderOptionFlag(FlagAntialiasing, 1);
    Config.ResolutionX = 4;
    Config.ResolutionY = 3;
    // Signed zeros, negative values, numbers near the float limit and the largest int. Only the
    // option file is rewritten for each case; the scene file stays the one written above.
    const struct {
        double threshold, jitter;
        int depth;
    } cases[] = {{0.3, 1, 3},  {-0.0, -0.0, 0}, {0.96, 1, 9},    {1, 1, 3},
                 {-1, 100, -5}, {1e30, 1e30, 2}, {-3.4e38, 0.5, 2147483647}};
    for (const auto& c : cases) {
        SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", jitter " + std::to_string(c.jitter));
        Config.AntiAliasValue = c.threshold;
        Config.JitterValue = c.jitter;
        Config.AntiAliasDepth = c.depth;
        ASSERT_EQ(WriteRenderOptionFile(BuildRenderOptionText(RenderFinal, zone)), 1);
        PovRayRun run = RunPovRay(scene.Host("POVRAY"), {"MIRDAN.INI"});
        EXPECT_EQ(run.exitCode, 0) << Describe(run);
    }
    // A quick render with a settings file's blank or control card letter.
    for (char card : {' ', '\t', '\x01'}) {
        Config.GraphicCard = card;
        ASSERT_EQ(WriteRenderOptionFile(BuildRenderOptionText(RenderPreview, zone)), 1);
        // Switches after the option file override it, so the preview is traced at 4x3 instead of
        // its own 128x96.
        PovRayRun run = RunPovRay(scene.Host("POVRAY"), {"MIRDAN.INI", "+w4", "+h3"});
        EXPECT_EQ(run.exitCode, 0) << int(card) << Describe(run);
    }
    // The 3.0 text keeps its switch whatever the value.
    PovOutputDialect = PovDialect30;
    // Only the text is checked here, since POV-Ray isn't run on the 3.0 form.
    Config.AntiAliasValue = 3;
    EXPECT_TRUE(Has(BuildRenderOptionText(RenderFinal, zone), "+a3.0 +j"));
}

TEST_F(OptionFileTest, UnwritableFolderIsReported) {
    // This folder was never made on the drive, so the file can't be opened and the result is 0
    // instead of 1.
    Config.RaytracerPath = "D:\\NOWHERE\\";
    EXPECT_EQ(WriteRenderOptionFile("+w1\n"), 0);
}

}  // namespace
