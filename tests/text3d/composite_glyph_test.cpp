// Composite glyphs: decomposed as fontTools decomposes them, in Debian's
// fonts and in a font of every kind of component (tests/fixtures/truetype,
// made by scripts/make-truetype-fixtures.sh); what fontTools leaves out
// (USE_MY_METRICS, ROUND_XY_TO_GRID); and broken composites, refused with the
// reader's status.
#include <gtest/gtest.h>
#include <dirent.h>

#include <algorithm>
#include <sstream>

#include "modeller/shapes/truetype.h"
#include "text3d_helpers.h"
#include "tiny_font.h"

namespace {

// ---- Against fontTools --------------------------------------------------------------

struct OracleCase {
    const char* font;  // as TestFontPath takes it
    bool every;        // every composite of the font, else those the dialog can type
    int atLeast;       // composites the case must meet
};

void PrintTo(const OracleCase& c, std::ostream* out) { *out << c.font << (c.every ? ", every composite" : ""); }

class CompositeOracleTest : public ::testing::TestWithParam<OracleCase> {};

TEST_P(CompositeOracleTest, PointsAreFontToolsDecomposedGlyph) {
    const OracleCase& c = GetParam();
    const bool fixture = std::string(c.font).rfind("fixture/", 0) == 0;
    const std::string path = TestFontPath(c.font);
    ASSERT_FALSE(path.empty()) << c.font << " is not installed (scripts/setup-deps.sh)";
    TrueTypeFont font;
    OpenTrueTypeFont(font, path.c_str(), 3, 1, 1033);
    ASSERT_EQ(font.status, TrueTypeReady);
    std::vector<std::string> parts;
    if (c.every) {
        parts = {"allcomposites"};
    } else {
        std::string codes = "composites=";
        for (int code : DialogLatin1Codes()) codes += std::to_string(code) + ",";
        parts = {"composites", codes};
    }
    // fontTools does not round a scaled offset (ROUND_XY_TO_GRID): that
    // glyph of the fixture is checked by hand below.
    const int unrounded = fixture ? MapCharToGlyph(font, 'N') : -1;
    std::istringstream oracle(RunFontOracle(path, parts));
    std::string kind;
    const FontGlyph* glyph = nullptr;
    size_t contour = 0;
    int seen = 0, index = -1;
    auto endGlyph = [&] {
        if (glyph) {
            EXPECT_EQ(contour, glyph->contours.size()) << "glyph " << index;
        }
    };
    while (oracle >> kind) {
        if (kind == "composite") {
            endGlyph();
            int code;
            oracle >> index >> code;
            ASSERT_LT(index, static_cast<int>(font.glyphs.size()));
            if (code != 0) {
                EXPECT_EQ(MapCharToGlyph(font, code), index) << "code " << code;
            }
            glyph = index == unrounded ? nullptr : &font.glyphs[index];
            if (glyph) {
                EXPECT_EQ(glyph->contourCount, static_cast<int>(glyph->contours.size()));
            }
            contour = 0;
            ++seen;
        } else if (kind == "contour") {
            std::string line;
            std::getline(oracle, line);
            if (!glyph) continue;
            ASSERT_LT(contour, glyph->contours.size()) << "glyph " << index;
            EXPECT_EQ(ContourMismatch(glyph->contours[contour].points, line), "")
                << "glyph " << index << " contour " << contour;
            ++contour;
        } else {
            std::string rest;
            std::getline(oracle, rest);
        }
    }
    endGlyph();
    EXPECT_GE(seen, c.atLeast);
}

std::vector<OracleCase> OracleCases() {
    // The faces of the glyph sweep (and NotoSerifDisplay, whose '"' is one),
    // by the characters the dialog can type; every composite of the faces
    // that scale, mirror, turn and nest them deepest; and the fixture.
    std::vector<OracleCase> cases;
    for (const char* font : SweepFaces()) cases.push_back({font, false, 10});
    cases.push_back({"NotoSerifDisplay-Regular.ttf", false, 10});
    for (const char* font : {"FreeSerif.ttf", "FreeMono.ttf", "NotoSans-Regular.ttf", "DejaVuSansMono-Bold.ttf"})
        cases.push_back({font, true, 900});
    cases.push_back({"fixture/composites.ttf", true, 30});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fonts, CompositeOracleTest, ::testing::ValuesIn(OracleCases()), [](const auto& info) {
    std::string out;
    for (char ch : std::string(info.param.font).substr(0, std::string(info.param.font).find('.')))
        if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
    return out + (info.param.every ? "Every" : "Typed");
});

// FreeSerif's composites among the printable characters: each gets its
// outline (they came out empty before).
TEST(CompositeGlyphs, FreeSerifPunctuationHasOutlines) {
    TrueTypeFont font;
    ASSERT_TRUE(OpenDebianFont("FreeSerif.ttf", font));
    for (char c : std::string("\"):;>]}")) {
        const FontGlyph* glyph = GetGlyphForChar(font, static_cast<unsigned char>(c));
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_FALSE(glyph->contours.empty()) << c;
        EXPECT_GT(GlyphOutlineArea(font, MapCharToGlyph(font, static_cast<unsigned char>(c)), 5), 0.001) << c;
    }
    // ')' is '(' turned half round: the same area.
    EXPECT_NEAR(GlyphOutlineArea(font, MapCharToGlyph(font, ')'), 5), GlyphOutlineArea(font, MapCharToGlyph(font, '('), 5),
                1e-12);
}

// ---- What fontTools leaves out ------------------------------------------------------------

TEST(CompositeGlyphs, UseMyMetricsAndRoundedScaledOffset) {
    TrueTypeFont font;
    OpenTrueTypeFont(font, TestFontPath("fixture/composites.ttf").c_str(), 3, 1, 1033);
    ASSERT_EQ(font.status, TrueTypeReady);
    EXPECT_EQ(font.fullName, "Mirdan Composites");

    // 'L': a wedge and the square flagged USE_MY_METRICS; its own advance in
    // "hmtx" is 900, the square's 450.
    const FontGlyph& metrics = font.glyphs[MapCharToGlyph(font, 'L')];
    EXPECT_EQ(metrics.advanceWidth, font.glyphs[MapCharToGlyph(font, 'a')].advanceWidth);
    EXPECT_EQ(metrics.advanceWidth, 450);
    EXPECT_EQ(metrics.rightSideBearing, 450 - metrics.leftSideBearing - (metrics.xMax - metrics.xMin));
    EXPECT_EQ(font.glyphs[MapCharToGlyph(font, 'K')].advanceWidth, 500);  // no flag: its own advance

    // 'M' and 'N': the wedge (0,0) (150,500) (300,0) scaled by 0.75 with its
    // offset (101, 33) scaled too; 'N' rounds the scaled offset (75.75,
    // 24.75) to (76, 25) before the points are moved, so 112.5 + 76 rounds
    // up where 0.75 * (150 + 101) = 188.25 rounds down.
    struct Case {
        char code;
        int points[3][2];
    } cases[] = {{'M', {{76, 25}, {188, 400}, {301, 25}}}, {'N', {{76, 25}, {189, 400}, {301, 25}}}};
    for (const Case& c : cases) {
        const FontGlyph& glyph = font.glyphs[MapCharToGlyph(font, c.code)];
        ASSERT_EQ(glyph.contours.size(), 1u) << c.code;
        ASSERT_EQ(glyph.contours[0].points.size(), 3u) << c.code;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(glyph.contours[0].points[i].x, c.points[i][0]) << c.code << " point " << i;
            EXPECT_EQ(glyph.contours[0].points[i].y, c.points[i][1]) << c.code << " point " << i;
        }
    }
}

// ---- Broken composites ---------------------------------------------------------------------

// Every file of the folder, each named after its fault, is refused as a bad
// font, quickly and without fault.
TEST(CompositeGlyphs, MalformedFixturesGiveTheBadFontStatus) {
    const std::string folder = std::string(MIRDAN_FIXTURES_DIR) + "/truetype/malformed";
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr) << folder;
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir))
        if (std::string(entry->d_name).find(".ttf") != std::string::npos) names.push_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    EXPECT_GE(names.size(), 10u);
    for (const std::string& name : names) {
        TrueTypeFont font;
        OpenTrueTypeFont(font, (folder + "/" + name).c_str(), 3, 1, 1033);
        EXPECT_EQ(font.status, TrueTypeBadTable) << name;
        EXPECT_TRUE(font.glyphs.empty()) << name;
    }
}

void OpenBytes(TrueTypeFont& font, const std::vector<uint8_t>& bytes) {
    OpenTrueTypeFontFromMemory(font, bytes.data(), bytes.size(), 3, 1, 1033);
}

// A composite of every record shape (word offsets with a 2x2 matrix, byte
// point numbers with a scale, byte offsets with an x and y scale), as the
// last glyph: cut at every length, it is refused, except cut to nothing
// (an empty glyph).
TEST(CompositeGlyphs, EveryCutOfACompositeIsRefused) {
    TinyFontPlan s;
    s.glyphs = {TinySquare(500), TinySquare(300)};
    s.charMap = {{'A', 1}, {'B', 2}};
    TinyGlyph composite;
    composite.components = {TinyComponent{0x0003 | 0x0080, 0, -600, 1200, {0, 16384, -16384, 0}},
                            TinyComponent{0x0008, 0, 1, 0, {8192}},
                            TinyComponent{0x0002 | 0x0040, 1, 7, -9, {-16384, 16384}}};
    s.glyphs.push_back(composite);
    std::vector<uint8_t> file = BuildTinyFont(s);
    TrueTypeFont whole;
    OpenBytes(whole, file);
    ASSERT_EQ(whole.status, TrueTypeReady);
    const FontGlyph& g = whole.glyphs[2];
    ASSERT_EQ(g.contours.size(), 3u);
    // Turned a quarter (x' = -y, y' = x) then moved; halved and matched at
    // its point 0 onto point 1 (the first copy's (-1100, 1200)); mirrored in x.
    EXPECT_EQ(g.contours[0].points[2].x, -500 - 600);
    EXPECT_EQ(g.contours[0].points[2].y, 500 + 1200);
    EXPECT_EQ(g.contours[1].points[0].x, -1100);
    EXPECT_EQ(g.contours[1].points[0].y, 1200);
    EXPECT_EQ(g.contours[1].points[2].x, -1100 + 250);
    EXPECT_EQ(g.contours[1].points[2].y, 1200 + 250);
    EXPECT_EQ(g.contours[2].points[2].x, -300 + 7);
    EXPECT_EQ(g.contours[2].points[2].y, 300 - 9);

    TinyTable loca, glyf;
    ASSERT_TRUE(FindTinyTable(file, "loca", loca));
    ASSERT_TRUE(FindTinyTable(file, "glyf", glyf));
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(file[at]) << 24 | file[at + 1] << 16 | file[at + 2] << 8 | file[at + 3];
    };
    const uint32_t start = u32(loca.offset + 4 * 2);
    const uint32_t length = 10 + (4 + 4 + 8) + (4 + 2 + 2) + (4 + 2 + 4);
    for (uint32_t cut = 0; cut < length; ++cut) {
        std::vector<uint8_t> bad = file;
        PutU32(bad, loca.offset + 4 * 3, start + cut);
        TrueTypeFont font;
        OpenBytes(font, bad);
        EXPECT_EQ(font.status, cut == 0 ? TrueTypeReady : TrueTypeBadTable) << "cut at " << cut;
    }
}

// Composites each within the limits, whose decomposing together would
// copy more than the reader's budget: refused, not built.
TEST(CompositeGlyphs, CompositesThatMultiplyTogetherAreRefused) {
    TinyFontPlan s;
    s.glyphs = {TinySquare(500), TinyGlyph{}};
    s.charMap = {{'A', 0}};
    auto times = [](uint16_t glyph, int count) {
        TinyGlyph g;
        g.components.assign(static_cast<size_t>(count), TinyComponent{0x0002, glyph, 0, 0, {}});
        return g;
    };
    s.glyphs.push_back(times(1, 64));   // 2: 64 empty glyphs
    s.glyphs.push_back(times(2, 64));   // 3: 64 of those
    for (int copies : {4, 20}) {
        TinyFontPlan plan = s;
        for (int k = 0; k < copies; ++k) plan.glyphs.push_back(times(3, 64));  // 266304 visits each
        TrueTypeFont font;
        OpenBytes(font, BuildTinyFont(plan));
        EXPECT_EQ(font.status, copies == 4 ? TrueTypeReady : TrueTypeBadTable) << copies << " copies";
    }
}

}  // namespace
