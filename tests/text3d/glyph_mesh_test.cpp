// Every printable ASCII glyph of real fonts, read back from the result file
// the generator writes: a closed solid (every edge shared by two triangles
// running it opposite ways, no zero-area or zero-width triangle, normals out)
// at every bevel length the dialog accepts, with each bevel option, and
// without bevels a front face of the outline's area.
//
// The table holds the faces that ear clipping and the old inset broke; the
// whole sweep (every face of the four families, more bevel lengths) runs
// with MIRDAN_GLYPH_SWEEP=all (see the README).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modeller/core/program.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/shapes/text3d_run.h"
#include "modeller/ui/window.h"
#include "support/test_drive.h"
#include "text3d_helpers.h"
#include "tiny_font.h"

namespace {

// The bevel options of a run. The dialog sets all four sizes to its bevel
// edge length with both bevel flags; the option file can bevel one side.
struct BevelOption {
    const char* name;
    double length;
    bool front = true, back = true;
};

const BevelOption kDialogBevels[] = {
    {"None", 0}, {"Thin", 0.004}, {"Default", 0.012}, {"Wide", 0.03}, {"Maximum", FontMakerBevelMax},
};
const BevelOption kOneSided[] = {{"FrontOnly", 0.012, true, false}, {"BackOnly", 0.03, false, true}};

// Options as the dialog's option file gives them, for one text.
FontOptions RunOptions(const std::string& text, const BevelOption& bevel) {
    FontOptions o;
    o.outputFormat = FontOutputRaw;
    o.depth = 1.0;
    o.precision = 4;
    o.curveSteps = 5;
    for (char c : text) o.text.push_back(static_cast<unsigned char>(c));
    o.textLength = static_cast<uint16_t>(o.text.size());
    o.frontBevel = bevel.front;
    o.backBevel = bevel.back;
    if (bevel.length > 0) {
        if (bevel.front) o.frontBevelInset = o.frontBevelDepth = bevel.length;
        if (bevel.back) o.backBevelInset = o.backBevelDepth = bevel.length;
    }
    return o;
}

// The result file's triangles for a text; the failures count faces cut short.
bool Written(TrueTypeFont& font, const FontOptions& o, TriangleList& triangles, int& failures) {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (!out) return false;
    std::fputs("TRUETYPE\r\n", out);
    int result = BuildTextShape(out, font, o, &failures);
    std::fclose(out);
    std::string written(text, size);
    std::free(text);
    return result == 0 && ReadResultTriangles(written, triangles);
}

// The characters swept: the printable ones and the accented letters the
// dialog can type (composite glyphs in most fonts).
std::vector<int> SweptCodes() {
    std::vector<int> codes;
    for (int code = 33; code < 127; ++code) codes.push_back(code);
    for (int code : DialogLatin1Codes()) codes.push_back(code);
    return codes;
}

// Checks every swept glyph of a font with one bevel option.
void SweepFont(const std::string& path, const BevelOption& bevel) {
    TrueTypeFont font;
    OpenTrueTypeFont(font, path.c_str(), 3, 1, 1033);
    ASSERT_EQ(font.status, TrueTypeReady) << path;
    const std::string name = path.substr(path.rfind('/') + 1);
    for (int code : SweptCodes()) {
        const std::string what = "code " + std::to_string(code) + " of " + name + ", bevel " + bevel.name;
        const int glyph = MapCharToGlyph(font, code);
        if (glyph == 0 || glyph >= font.numGlyphs || font.glyphs[glyph].contours.empty()) continue;  // not in the font
        FontOptions o = RunOptions(std::string(1, static_cast<char>(code)), bevel);
        TriangleList triangles;
        int failures = 0;
        ASSERT_TRUE(Written(font, o, triangles, failures)) << what;
        EXPECT_EQ(failures, 0) << what;
        const MeshCheck check = CheckMesh({&triangles});
        EXPECT_TRUE(check.Closed()) << what << ": " << check;
        if (bevel.length == 0) {
            // Corners lie on a grid of 1e-4 (four digits below 1): each moves
            // by 7.1e-5 at most.
            double perimeter = 0;
            const double outline = GlyphOutlineArea(font, glyph, o.curveSteps, &perimeter);
            const double slack = perimeter * 7.1e-5;
            EXPECT_NEAR(AreaAtLevel(triangles, 0.5), outline, slack) << what;
            EXPECT_NEAR(AreaAtLevel(triangles, -0.5), outline, slack) << what;
            EXPECT_NEAR(check.volume, outline * o.depth, slack) << what;
        }
    }
}

struct SweepCase {
    const char* font;  // as TestFontPath takes it
    BevelOption bevel;
};

void PrintTo(const SweepCase& c, std::ostream* out) { *out << c.font << ", bevel " << c.bevel.name; }

class GlyphSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(GlyphSweepTest, EveryPrintableGlyphIsAClosedSolid) {
    std::string path = TestFontPath(GetParam().font);
    ASSERT_FALSE(path.empty()) << GetParam().font << " is not installed (scripts/setup-deps.sh)";
    SweepFont(path, GetParam().bevel);
}

std::vector<SweepCase> SweepCases() {
    // The sweep's faces and the font of every kind of composite glyph.
    std::vector<const char*> fonts = SweepFaces();
    fonts.push_back("fixture/composites.ttf");
    std::vector<SweepCase> cases;
    for (const char* font : fonts)
        for (const BevelOption& bevel : kDialogBevels) cases.push_back({font, bevel});
    for (const BevelOption& bevel : kOneSided) cases.push_back({"FreeSerif.ttf", bevel});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphSweepTest, ::testing::ValuesIn(SweepCases()), [](const auto& info) {
    std::string name = info.param.font;
    name = name.substr(0, name.find('.'));
    std::string out;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out + info.param.bevel.name;
});

// Components that overlap, as they often do in composite glyphs, are joined
// by their non-zero fill: two squares of 0.4 em, the second moved by 0.2 em
// both ways, make one solid whose front face is their union, 0.28 em²; and
// the fixture's 'K' (two squares and a ring over each other) is its fill.
TEST(CompositeMesh, OverlappingComponentsAreJoinedByTheirFill) {
    TinyFontPlan plan;
    TinyGlyph both;
    both.components = {TinyComponent{0x0002, 1, 0, 0, {}}, TinyComponent{0x0003, 1, 200, 200, {}}};
    plan.glyphs = {TinySquare(300), TinySquare(400), both};
    plan.charMap = {{'X', 2}};
    std::vector<uint8_t> bytes = BuildTinyFont(plan);
    TrueTypeFont tiny;
    OpenTrueTypeFontFromMemory(tiny, bytes.data(), bytes.size(), 3, 1, 1033);
    ASSERT_EQ(tiny.status, TrueTypeReady);
    TriangleList triangles;
    int failures = 0;
    ASSERT_TRUE(Written(tiny, RunOptions("X", kDialogBevels[0]), triangles, failures));
    EXPECT_EQ(failures, 0);
    MeshCheck check = CheckMesh({&triangles});
    EXPECT_TRUE(check.Closed()) << check;
    EXPECT_NEAR(AreaAtLevel(triangles, 0.5), 0.28, 1e-12);
    EXPECT_NEAR(check.volume, 0.28, 1e-12);

    TrueTypeFont font;
    OpenTrueTypeFont(font, TestFontPath("fixture/composites.ttf").c_str(), 3, 1, 1033);
    ASSERT_EQ(font.status, TrueTypeReady);
    const int glyph = MapCharToGlyph(font, 'K');
    double added = 0, perimeter = 0;
    TextPolygon p;
    for (size_t c = 0; c < font.glyphs[glyph].contours.size(); ++c) {
        FlattenGlyphContour(font, glyph, static_cast<int>(c), 5, 0, p);
        added += NonZeroFillArea({p.points}) * (p.orientation ? -1 : 1);  // holes turn counter-clockwise
    }
    const double fill = GlyphOutlineArea(font, glyph, 5, &perimeter);
    EXPECT_GT(added - fill, 0.04) << "the components overlap";
    for (const BevelOption& bevel : kDialogBevels) {
        TriangleList k;
        ASSERT_TRUE(Written(font, RunOptions("K", bevel), k, failures)) << bevel.name;
        EXPECT_EQ(failures, 0) << bevel.name;
        check = CheckMesh({&k});
        EXPECT_TRUE(check.Closed()) << bevel.name << ": " << check;
        if (bevel.length == 0) {
            EXPECT_NEAR(AreaAtLevel(k, 0.5), fill, perimeter * 7.1e-5);
        }
    }
}

// Texts of random printable characters (glyphs kerned into each other,
// touching and overlapping included), made as the dialog makes them: its
// option file, the generator, the result file. Each is one closed solid and
// no box comes.
TEST(GlyphSweepWords, RandomTextsThroughTheDialogOptionsAreClosed) {
    const char* fonts[] = {"DejaVuSans.ttf", "DejaVuSansMono.ttf", "LiberationSerif-Italic.ttf",
                           "LiberationMono-Regular.ttf", "FreeSerifItalic.ttf", "FreeMonoBold.ttf",
                           "NotoSans-BoldItalic.ttf", "NotoSerifDisplay-Regular.ttf"};
    const float lengths[] = {0, 0.004f, 0.012f, FontMakerBevelMax};
    FontRun run;
    uint32_t seed = 19;
    for (const char* font : fonts) {
        std::string path = DebianFont(font);
        ASSERT_FALSE(path.empty()) << font << " is not installed (scripts/setup-deps.sh)";
        const std::string bytes = ReadHostFile(path);
        for (float length : lengths) {
            std::string text;
            while (text.size() < static_cast<size_t>(FontMakerTextMax)) {
                seed = seed * 1103515245u + 12345u;
                text += static_cast<char>(33 + (seed >> 16) % 94);
            }
            if (length == 0) text.replace(3, 4, "____");  // glyphs that join
            const std::string what = std::string(font) + " \"" + text + "\" bevel " + std::to_string(length);
            const FontRunOutcome o = run.Run(bytes, text, length);
            ASSERT_EQ(o.result, FontShapeDone) << what;
            EXPECT_TRUE(o.boxes.empty()) << what;
            TriangleList written;
            ASSERT_TRUE(ReadResultTriangles(o.written, written)) << what;
            MeshCheck check = CheckMesh({&written});
            EXPECT_TRUE(check.Closed()) << what << ": " << check;
        }
    }
}

// MIRDAN_GLYPH_SWEEP=all: every face of the families, bevel lengths from 0
// to the dialog's maximum in ten steps, beyond it, and one-sided bevels.
TEST(GlyphSweepAll, EveryFaceEveryBevel) {
    const char* sweep = std::getenv("MIRDAN_GLYPH_SWEEP");
    if (!sweep || std::string(sweep) != "all") GTEST_SKIP() << "set MIRDAN_GLYPH_SWEEP=all for the whole sweep";
    std::vector<std::string> fonts = FamilyFonts();
    ASSERT_GT(fonts.size(), 40u);
    std::vector<BevelOption> bevels;
    static std::string names[16];
    for (int k = 0; k <= 10; ++k) {
        names[k] = "L" + std::to_string(k);
        bevels.push_back({names[k].c_str(), FontMakerBevelMax * k / 10});
    }
    bevels.push_back({"Beyond", 0.25});
    bevels.insert(bevels.end(), std::begin(kOneSided), std::end(kOneSided));
    for (const std::string& font : fonts)
        for (const BevelOption& bevel : bevels) SweepFont(font, bevel);
}

}  // namespace
