// The indented line writer, the display-card letters, image sizes from
// files ImageMagick made, and the image and bump map blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/pov_line.h"
#include "platform/process.h"
#include "scene_fixture.h"
#include "support/temp_folder.h"

namespace {

// The file is closed before it is read, as until then part of the text may still sit in the stdio
// buffer.
template <typename Write>
std::string Capture(Write write) {
    TempFolder folder;
    std::string path = folder / "out.txt";
    FILE* file = std::fopen(path.c_str(), "wb");
    write(file);
    std::fclose(file);
    return ReadHostFile(path);
}

TEST(PovLine, IndentsBySoftTabsAndWritesCrLf) {
    // The expected blanks are width times level, for example 5 x 3 = 15.
    struct Case {
        uint8_t width, level;
        size_t blanks;
    } cases[] = {{2, 0, 0}, {2, 1, 2}, {2, 3, 6}, {5, 3, 15}, {1, 3, 3}};
    for (const Case& c : cases) {
        SoftTabWidth = c.width;
        std::string text = Capture([&](FILE* f) { WritePovLine(f, c.level, "x %d\n", 7); });
        EXPECT_EQ(text, std::string(c.blanks, ' ') + "x 7\r\n") << int(c.width) << " x " << int(c.level);
    }
    SoftTabWidth = 2;
    // The level times the width is taken in 8 bits.
    SoftTabWidth = 5;
    // 52 x 5 = 260, which leaves 4 in 8 bits. The format has no line end, and none is added.
    EXPECT_EQ(Capture([](FILE* f) { WritePovLine(f, 52, "y"); }), std::string(4, ' ') + "y");
    SoftTabWidth = 2;
}

TEST(PovLine, ConvertsAccentsOfTheFormatOnly) {
    // CP437 e-acute in the format becomes Latin-1; the argument keeps its byte.
    std::string text = Capture([](FILE* f) { WritePovLine(f, 0, "// caf\x82 %s\n", "caf\x82"); });
    EXPECT_EQ(text, "// caf\xE9 caf\x82\r\n");
}

TEST(PovLine, LongLinesAreWrittenWhole) {
    // With two words and the bar the line is 1201 characters long after its indent of 2, so a cut
    // at a fixed buffer size would show.
    std::string word(600, 'a');
    std::string text = Capture([&](FILE* f) { WritePovLine(f, 1, "%s|%s\n", word.c_str(), word.c_str()); });
    EXPECT_EQ(text, "  " + word + "|" + word + "\r\n");
}

// PovLine against WritePovLine with the same format, to a stdio file and to
// the scratch text: every conversion it takes, with values from the usual
// to the extreme (signed zeros, ties, tiny, huge, not finite), texts with
// line ends, at every indentation.
template <typename Write>
std::string CaptureTemporary(Write write) {
    // ftell gives the length while the position is still at the end of what was written. The
    // rewind has to come between writing and reading, as stdio requires on one stream, and fclose
    // deletes the file.
    FILE* file = std::tmpfile();
    write(file);
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
// Writes the same line three ways: through the compile-time format, through WritePovLine with the
// same characters, and through the scratch text. The first is compared with the other two, so
// WritePovLine is the measure for both newer paths.
template <pov_format::Text F, typename... Args>
void ExpectAsWritePovLine(uint8_t level, Args... args) {
    const std::string fixed = CaptureTemporary([&](FILE* f) { PovLine<F>(f, level, args...); });
    EXPECT_EQ(fixed, CaptureTemporary([&](FILE* f) { WritePovLine(f, level, F.chars, args...); })) << F.chars;
    const std::string scratched = CaptureTemporary([&](FILE* f) {
        // The scratch text lives only inside this lambda, so it must be copied to the file before
        // the lambda ends.
        PovScratch scratch;
        PovLine<F>(scratch.File(), level, args...);
        scratch.CopyTo(f);
    });
    EXPECT_EQ(scratched, fixed) << F.chars;
}
#pragma GCC diagnostic pop

TEST(PovLine, FixedFormatsWriteWhatWritePovLineWrites) {
    // There are 27 values, and the first 27 rounds below take them in order as the main number.
    // Adding one means raising that bound too.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, 0.125, 2.5, 0.15, 9.9995, 99.995, 1e-5, -1e-5, 0.00049, 123.456,
                             12345.0, -180.0, 359.0, 1e15, 1e22, -1e300, 5e-324, static_cast<double>(0.4f),
                             static_cast<double>(-2.7f), NAN, -NAN, INFINITY, -INFINITY};
    // A fixed start makes every run draw the same numbers, so a failure can be repeated. The
    // unsigned product wraps at 32 bits by definition.
    uint32_t state = 12345;
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int round = 0; round < 400; ++round) {
        // Widths 1 to 5 and levels 0 to 3 repeat after 20 rounds, so all their pairs occur, with
        // indents from 0 to 15 blanks.
        SoftTabWidth = static_cast<uint8_t>(1 + round % 5);
        const uint8_t level = static_cast<uint8_t>(round % 4);
        // Later rounds take a whole number from -100000 to 100000 over a power of two up to 2048.
        // Such fractions are exact in binary, so decimal ties turn up and the rounding is really
        // tested.
        const double a = round < 27 ? values[round] : static_cast<double>(static_cast<int>(next() % 200001) - 100000) / (1 << (next() % 12));
        const double b = values[next() % std::size(values)];
        const float c = static_cast<float>(a) * 0.01f;
        const int n = static_cast<int>(next() % 200001) - 100000;
        ExpectAsWritePovLine<"scale <%.4g,%.4g,%.4g>\n">(level, a, b, static_cast<double>(c));
        ExpectAsWritePovLine<"%.2g %.7g %.1g %.2f %.3f %4f\n">(level, a, a, b, c, a, b);
        // The last argument is the low byte of the number, so -1 prints as 255 there.
        ExpectAsWritePovLine<"%d %02d %04d %05d|%d\n">(level, n, n % 100, n, n, static_cast<uint8_t>(n));
        // The float goes in unconverted here, while the first format gets it as a double. C widens
        // a float in variable arguments, so WritePovLine sees a double both times and PovLine has
        // to print the same.
        ExpectAsWritePovLine<"<%.4g,%.4g>%c\n">(level, a, c, n % 2 ? ',' : ' ');
        ExpectAsWritePovLine<"%s {\n%s}\n\n">(level, "texture", n % 2 ? "Gold_Bright\n" : "");
        // Being volatile, the pointer is read at run time, so the compiler can't see that a null
        // goes to %s.
        const char* volatile none = nullptr;   // printf's "(null)"
        ExpectAsWritePovLine<"100%% %s\n">(level, static_cast<const char*>(none));
        ExpectAsWritePovLine<"">(level);
    }
    SoftTabWidth = 2;
}

TEST(PovLine, SafeNumbers) {
    EXPECT_EQ(PovFinite(NAN), 0.0);
    // The second argument is what stands in for a number that isn't finite; without it that is 0.
    EXPECT_EQ(PovFinite(INFINITY, 1), 1.0);
    EXPECT_EQ(PovFinite(2.5), 2.5);
    // A divisor of zero or close to it gives 1e6 with the sign kept: 1 / -1e-9 would be -1e9 and
    // comes back as -1e6.
    EXPECT_EQ(PovSafeDivide(1, 0), 1e6);
    EXPECT_EQ(PovSafeDivide(1, -1e-9), -1e6);
    EXPECT_EQ(PovSafeDivide(1, 4), 0.25);
}

TEST(DisplayCard, LettersByButton) {
    EXPECT_EQ(DisplayCardIndex('G'), 16);
    EXPECT_EQ(DisplayCardIndex('H'), 17);
    EXPECT_EQ(DisplayCardIndex('0'), 0);
    EXPECT_EQ(DisplayCardIndex('I'), 18);
    EXPECT_EQ(DisplayCardIndex('Z'), -1);
    // Ties the string to the indexes above: with 19 letters, 'I' at 18 is the last one.
    EXPECT_EQ(std::strlen(DisplayCardLetters), 19u);
}

TEST(ImageSize, FromFilesImageMagickMade) {
    TempFolder folder;
    // Sizes above 255 need both bytes of a 16-bit field: 300 is 012C in hex and would read as
    // 11265 with its bytes swapped. The small letters of d.gif check that the extension is matched
    // in either case.
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {{"A.PNG", 640, 480}, {"B.GIF", 200, 100}, {"C.TGA", 300, 257}, {"d.gif", 33, 1}};
    for (const Case& c : cases) {
        int exitCode = -1;
        ProcRequest request;
        request.program = "/usr/bin/env";
        request.arguments = {"convert", "-size", std::to_string(c.width) + "x" + std::to_string(c.height), "xc:red", folder / c.name};
        request.environment = {"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + folder.path()};
        // ProcOk only says that the program ran; whether convert made the image is told by its
        // exit code.
        ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
        ASSERT_EQ(exitCode, 0) << c.name;
        int w = 0, h = 0;
        EXPECT_TRUE(ReadImageSize((folder / c.name).c_str(), w, h)) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
    }
    // No known extension, a missing file, a file shorter than its header.
    folder.Write("E.BMP", std::string(300, 'x'));
    // Just the 6-byte signature; a GIF holds its width and height in the four bytes after it.
    folder.Write("F.GIF", "GIF89a");
    // Starting from 1 shows that the failing calls themselves set both sizes to 0.
    int w = 1, h = 1;
    EXPECT_FALSE(ReadImageSize((folder / "E.BMP").c_str(), w, h));
    EXPECT_FALSE(ReadImageSize((folder / "MISSING.PNG").c_str(), w, h));
    EXPECT_FALSE(ReadImageSize((folder / "F.GIF").c_str(), w, h));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

class MapBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        PovOutputDialect = PovDialect30;
        k = scene.Add(ObjBox, 0, 0, 0);
    }
    // Level 1 gives the outer blanks of the expected texts, which count on an indent width of 2.
    std::string Image() { return Capture([&](FILE* f) { WriteImageMapPigment(f, 1, k); }); }
    std::string Bump() { return Capture([&](FILE* f) { WriteBumpMapNormal(f, 1, k); }); }
    PovScene scene;
    int k = 0;
};

TEST_F(MapBlockTest, FitLinesByMapType) {
    MapSlot& image = ObjectTable[k]->imageMap;
    // A map that is switched off writes nothing at all, not even an empty block.
    EXPECT_EQ(Image(), "");
    image.on = 1;
    std::strcpy(image.file, "wood.gif");
    image.mapType = MapTorus;
    image.once = 1;
    image.interpolation = InterpolateNormalized;
    image.filter = FilterPaletteEntry;
    image.paletteEntry = 12;
    image.filterAmount = 0.5f;
    // The torus fit moves the unit square by -0.5 and doubles it, so 0 to 1 becomes -1 to 1 in
    // both directions.
    EXPECT_EQ(Image(),
              "  pigment {\r\n    image_map {\r\n      gif\r\n      \"WOOD.GIF\"\r\n      map_type 5\r\n      once\r\n"
              "      interpolate 4\r\n      filter 12 0.5\r\n    }\r\n    translate <-0.5,-.5,0>\r\n    scale <2,2,1>\r\n  }\r\n");
    // Writing the block also turns the name in the object's own slot into capitals.
    EXPECT_STREQ(image.file, "WOOD.GIF");
    image.mapType = MapSpherical;
    EXPECT_EQ(Image().find("translate"), std::string::npos);

    MapSlot& bump = ObjectTable[k]->bumpMap;
    bump.on = 1;
    std::strcpy(bump.file, "BUMPS.TGA");
    bump.mapType = MapCylindrical;
    bump.amount = -1.5f;
    // The image map gets another type, so the fit lines of the normal can only come from the bump
    // map's own type. A cylinder is fitted in height alone, which leaves x as it is.
    image.mapType = MapPlanar;
    EXPECT_EQ(Bump(),
              "  normal {\r\n    bump_map {\r\n      tga\r\n      \"BUMPS.TGA\"\r\n      map_type 2\r\n      bump_size -1.5\r\n"
              "    }\r\n    translate <0,-.5,0>\r\n    scale <1,2,1>\r\n  }\r\n");
}

TEST_F(MapBlockTest, HostPathOfTheLibraryFileIn37) {
    PovOutputDialect = PovDialect37;
    MapSlot& image = ObjectTable[k]->imageMap;
    image.on = 1;
    // Small letters again: the library search has to find CHECKER.TGA all the same. The 3.0 form
    // wrote only the file name, this one the full host path.
    std::strcpy(image.file, "checker.tga");
    EXPECT_NE(Image().find("\"" + scene.Host("MAPS/CHECKER.TGA") + "\""), std::string::npos) << Image();
    std::string found;
    EXPECT_TRUE(FindMapFile("CHECKER.TGA", found));
    EXPECT_EQ(found, "D:\\MAPS\\CHECKER.TGA");
    EXPECT_FALSE(FindMapFile("NONE.TGA", found));
}

}  // namespace
