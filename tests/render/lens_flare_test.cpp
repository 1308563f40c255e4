// Lens flares: which names ask for one, the declaration lines in both
// dialects, and every shipped flare file rendered by POV-Ray 3.7.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "modeller/core/program.h"
#include "modeller/render/lens_flare.h"
#include "modeller/render/pov_line.h"
#include "platform/dos.h"
#include "support/povray_run.h"
#include "support/png_image.h"
#include "support/temp_folder.h"
#include "support/test_drive.h"

namespace {

// Each test gets a drive of its own with the shipped flare files on it. The start drive and
// directory are globals, so the old values are kept in members until TearDown puts them back.
class LensFlareTest : public ::testing::Test {
protected:
    void SetUp() override {
        saveDrive = StartDrive;
        saveDirectory = StartDirectory;
        StartDrive = "D:";
        StartDirectory = "\\MIRDAN";
        std::filesystem::create_directories(drive.root + "/MIRDAN/OBJECTS/FLARE");
        // copy_file throws when the target exists or its folder is missing, so this needs the
        // folder made above and a new drive for each test.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(MIRDAN_SOURCE_DIR) + "/data/OBJECTS/FLARE"))
            std::filesystem::copy_file(entry.path(), drive.root + "/MIRDAN/OBJECTS/FLARE/" + entry.path().filename().string());
    }
    void TearDown() override {
        StartDrive = saveDrive;
        StartDirectory = saveDirectory;
        // Set to a fixed value, not a saved one: the rendering tests never choose a dialect and
        // count on 3.7 being in force.
        PovOutputDialect = PovDialect37;
    }

    // Catches what WriteLensFlare puts into a FILE. Each call overwrites the same scratch file,
    // opened in binary mode so that CR LF pairs arrive byte for byte.
    std::string FlareText(double x, double y, double z, const char* name) {
        std::string path = drive.folder / "flare.txt";
        FILE* file = std::fopen(path.c_str(), "wb");
        WriteLensFlare(file, x, y, z, name);
        std::fclose(file);
        return ReadHostFile(path);
    }

    TestDrive drive;
    std::string saveDrive, saveDirectory;
};

TEST_F(LensFlareTest, OnlyFlareFileNamesAskForAFlare) {
    struct Case {
        const char* name;
        bool flare;
    } cases[] = {{"SUN.FLR", true}, {"None", false}, {"", false}, {".FLR", false}, {"X.FLR", true}, {"SUN.TXT", false}};
    for (const Case& c : cases) EXPECT_EQ(LightHasLensFlare(c.name), c.flare) << c.name;
    EXPECT_FALSE(LightHasLensFlare(nullptr));
}

TEST_F(LensFlareTest, DeclarationsInBothDialects) {
    PovOutputDialect = PovDialect30;
    std::string text = FlareText(1, 2.5, -3, "SUN.FLR");
    // rfind with start 0 can match only at the very beginning, so 0 means the text opens with
    // these lines; the same lines further down would give npos.
    EXPECT_EQ(text.rfind("#declare light_loc = <1,2.5,-3>\r\n"
                         "#include \"D:\\MIRDAN\\OBJECTS\\FLARE\\SUN.FLR\"\r\n"
                         "#declare CoordSys = \"pov\"\r\n"
                         "#declare no_lens_flare = 0\r\n"
                         "\r\n",
                         0),
              0u)
        << text.substr(0, 300);
    // The fixed text follows unchanged, every line end as CR LF.
    std::string fixed = LensFlareText();
    size_t lines = 0;
    for (char c : fixed) lines += c == '\n';
    size_t crlf = 0;
    for (size_t i = 1; i < text.size(); ++i) crlf += text[i] == '\n' && text[i - 1] == '\r';
    // Four declaration lines come before the fixed text; the blank line that ends the prefix above
    // is already among the fixed text's own lines, hence 4 and not 5. A bare LF is not counted and
    // would make the total too small.
    EXPECT_EQ(crlf, lines + 4);

    PovOutputDialect = PovDialect37;
    text = FlareText(1, 2.5, -3, "SUN.FLR");
    std::string host = drive.root + "/MIRDAN/OBJECTS/FLARE/SUN.FLR";
    EXPECT_NE(text.find("#include \"" + host + "\"\r\n"), std::string::npos) << text.substr(0, 300);
}

// A small scene with the camera names the flare text reads, one light and
// optionally its flare.
std::string FlareScene(const std::string& flare) {
    // POV-Ray parses from top to bottom, so the camera names must stand before the flare text. An
    // empty flare leaves the rest of the scene the same, which makes it the baseline for
    // comparison.
    return "global_settings { assumed_gamma 2.2 }\n"
           "#declare location_vector = <0,1,-6>\n"
           "#declare look_at_vector  = <0,0,0>\n"
           "#declare cam_loc = location_vector\n"
           "#declare lookat = look_at_vector\n"
           "#declare sky_vect = <0,1,0>\n"
           "camera { location location_vector direction <0,0,1.7> right <1.333333,0,0> look_at look_at_vector }\n"
           "background { color rgb <0,0,0> }\n"
           "light_source { <2,1.5,4> color rgb <1,1,1> }\n" +
           flare + "sphere { <0,-1,0>,0.5 pigment { color rgb <1,0.5,0.2> } }\n";
}

// Averages the three 8-bit channels over the picture, giving 0 for black and 255 for white; a
// single pixel 0xFF0000 gives 255 / 3 = 85.
double MeanBrightness(const PngImage& image) {
    double sum = 0;
    for (uint32_t p : image.rgb) sum += ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255);
    return sum / (3.0 * image.rgb.size());
}

TEST_F(LensFlareTest, EveryFlareFileRendersAndBrightensTheImage) {
    TempFolder run;
    run.Write("plain.pov", FlareScene(""));
    run.Write("plain.ini", "Version=3.0\n+Iplain.pov\n+Oplain.png\n+FN +W64 +H48\n");
    PovRayRun plain = RunPovRay(run.path(), {"plain.ini"});
    ASSERT_EQ(plain.exitCode, 0) << Describe(plain);
    PngImage base;
    ASSERT_TRUE(ReadPngFile(run / "plain.png", base));

    for (const auto& entry : std::filesystem::directory_iterator(std::string(MIRDAN_SOURCE_DIR) + "/data/OBJECTS/FLARE")) {
        std::string name = entry.path().filename().string();
        if (name == "NONE.FLR") continue;
        SCOPED_TRACE(name);
        // The same position as the light_source in FlareScene, so the flare sits on the light.
        std::string flare = FlareText(2, 1.5, 4, name.c_str());
        run.Write("flare.pov", FlareScene(flare));
        run.Write("flare.ini", "Version=3.0\n+Iflare.pov\n+Oflare.png\n+FN +W64 +H48\n");
        PovRayRun result = RunPovRay(run.path(), {"flare.ini"});
        EXPECT_EQ(result.exitCode, 0) << Describe(result);
        EXPECT_FALSE(result.parseError) << Describe(result);
        EXPECT_TRUE(UnexpectedWarnings(result).empty()) << Describe(result);
        PngImage image;
        ASSERT_TRUE(ReadPngFile(run / "flare.png", image));
        // A margin of one level in the mean: over 64 x 48 pixels and three channels, the flare
        // must add more than 9216 to the sum.
        EXPECT_GT(MeanBrightness(image), MeanBrightness(base) + 1.0);
    }
}

TEST_F(LensFlareTest, TwoFlaresEachStartFromTheirOwnFile) {
    // The second flare names no star: the defaults apply again, not the
    // first file's values; both parse in one scene.
    std::string two = FlareText(2, 1.5, 4, "STAR.FLR") + FlareText(-2, 1, 5, "CANDLE.FLR");
    EXPECT_NE(two.find("#declare light_loc = <2,1.5,4>"), std::string::npos);
    EXPECT_NE(two.find("#declare light_loc = <-2,1,5>"), std::string::npos);
    TempFolder run;
    run.Write("two.pov", FlareScene(two));
    run.Write("two.ini", "Version=3.0\n+Itwo.pov\n+Otwo.png\n+FN +W64 +H48\n");
    PovRayRun result = RunPovRay(run.path(), {"two.ini"});
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    EXPECT_TRUE(UnexpectedWarnings(result).empty()) << Describe(result);
}

}  // namespace
