// Layout of a text (advances, kerning, alignment), the raw output and the
// generator run driven by its option file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "modeller/core/program.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/shapes/text3d_run.h"
#include "modeller/ui/window.h"
#include "support/temp_folder.h"
#include "support/test_drive.h"
#include "text3d_helpers.h"
#include "tiny_font.h"

namespace {

// The limits start inside out so that the first corner sets all four. With no triangles they stay
// so, with the minimum above the maximum.
struct Bounds {
    double minX = 1e30, maxX = -1e30, minY = 1e30, maxY = -1e30;
};

// `from` skips that many triangles in each list given, so a caller that wants one glyph's walls
// passes a single list.
Bounds BoundsOf(const std::vector<const TriangleList*>& lists, size_t from = 0) {
    Bounds b;
    for (const TriangleList* l : lists)
        for (size_t k = from; k < l->triangles.size(); ++k)
            for (const Point3d& v : l->triangles[k].v) {
                b.minX = std::min(b.minX, v.x);
                b.maxX = std::max(b.maxX, v.x);
                b.minY = std::min(b.minY, v.y);
                b.maxY = std::max(b.maxY, v.y);
            }
    return b;
}

// The cast to unsigned char keeps codes above 127 from turning into large 16-bit values through
// the sign. The text and its length are separate fields and have to be set together.
FontOptions TextOptions(const char* text) {
    FontOptions o;
    for (const char* c = text; *c; ++c) o.text.push_back(static_cast<unsigned char>(*c));
    o.textLength = static_cast<uint16_t>(o.text.size());
    return o;
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A font that is missing ends the test here: after a fatal failure in SetUp the test body does
    // not run.
    void SetUp() override { ASSERT_TRUE(OpenDebianFont("DejaVuSans.ttf", font)); }
    // The bounds leave out the bevel lists, so they describe the shape only as far as faces and
    // walls reach. A failed layout is reported, but the bounds are still computed.
    Bounds Lay(const FontOptions& o, TextShapeLists& lists) {
        EXPECT_EQ(LayOutTextShape(font, o, lists), 0);
        return BoundsOf({&lists.frontFaces, &lists.backFaces, &lists.sideWalls});
    }
    // Font units to the em units of the laid-out shape: with 2048 units to the em, 1024 gives 0.5.
    double Em(int units) const { return units / static_cast<double>(font.unitsPerEm); }
    TrueTypeFont font;
};

TEST_F(TextLayoutTest, SecondGlyphStartsAtTheAdvancePlusTheKerning) {
    uint16_t a = MapCharToGlyph(font, 'A'), v = MapCharToGlyph(font, 'V');
    int kern = GetKerningValue(font, a, v);
    // Without a real kerning pair the position below would come out right even if kerning were
    // ignored.
    ASSERT_LT(kern, 0);
    FontOptions o = TextOptions("AV");
    o.alignX = FontAlignLeft;
    TextShapeLists alone, pair;
    // This "A" is centred while the pair is aligned left. That does no harm, since only its number
    // of wall triangles is used, to find where V's walls begin.
    Lay(TextOptions("A"), alone);
    Lay(o, pair);
    // The walls come glyph by glyph: those after A's are V's.
    Bounds vWalls = BoundsOf({&pair.sideWalls}, alone.sideWalls.triangles.size());
    // The pen position is worked back from the leftmost wall point. Left alignment puts A's
    // outline at 0, so the pen starts at minus A's bearing, then moves by the advance and the
    // kerning. With a bearing of 10, an advance of 1400 and a kerning of -130, V's pen would stand
    // at 1260 units.
    double penV = vWalls.minX - Em(font.glyphs[v].xMin);
    EXPECT_NEAR(penV, Em(-font.glyphs[a].leftSideBearing) + Em(font.glyphs[a].advanceWidth) + Em(kern), 1e-5);  // the output grid: 6 digits
}

TEST_F(TextLayoutTest, AlignmentOptions) {
    // The text of the cases holds a "g" because its descender is the lowest point: with the
    // baseline at 0, the bottom of the whole text is then this glyph's yMin.
    const FontGlyph& g = font.glyphs[MapCharToGlyph(font, 'g')];
    struct Case {
        uint16_t alignX, alignY;
        double Bounds::*field;
        double expected;
    } cases[] = {
        {FontAlignLeft, FontAlignCentre, &Bounds::minX, 0},       // left edge of the first outline at 0
        {FontAlignRight, FontAlignCentre, &Bounds::maxX, 0},
        {FontAlignCentre, FontAlignBottom, &Bounds::minY, 0},     // lowest point at 0
        {FontAlignCentre, FontAlignTop, &Bounds::maxY, 0},
        {FontAlignCentre, FontAlignBaseline, &Bounds::minY, Em(g.yMin)},  // the baseline at 0
    };
    // Each case names the bound it fixes by member pointer, and the other axis stays centred so
    // that one alignment is tested at a time.
    for (const Case& c : cases) {
        FontOptions o = TextOptions("AVgh");
        o.alignX = c.alignX;
        o.alignY = c.alignY;
        TextShapeLists lists;
        Bounds b = Lay(o, lists);
        EXPECT_NEAR(b.*c.field, c.expected, 1e-5) << c.alignX << " " << c.alignY;  // the output grid
    }
    // Centring gives symmetric ranges, kerning included.
    TextShapeLists lists;
    Bounds b = Lay(TextOptions("AVgh"), lists);
    EXPECT_NEAR(b.minX, -b.maxX, 1e-5);  // the output grid: 6 digits
    EXPECT_NEAR(b.minY, -b.maxY, 1e-5);  // the output grid: 6 digits
    // Also guards the two checks above: bounds of an empty shape are 1e30 and -1e30, which would
    // pass as symmetric.
    EXPECT_GT(b.maxX, 1.0);
}

// The record without text has length 0 and the default character 'A'. Both layouts should go
// through the same arithmetic, so the bounds are compared as equal doubles and not to the output
// grid.
TEST_F(TextLayoutTest, NoTextGivesOneA) {
    FontOptions none;
    TextShapeLists a, defaulted;
    Bounds withText = Lay(TextOptions("A"), a);
    Bounds withoutText = Lay(none, defaulted);
    EXPECT_EQ(defaulted.sideWalls.triangles.size(), a.sideWalls.triangles.size());
    EXPECT_DOUBLE_EQ(withoutText.minX, withText.minX);
    EXPECT_DOUBLE_EQ(withoutText.maxY, withText.maxY);
}

TEST_F(TextLayoutTest, SpacesAndUnmappedCodesStillAdvance) {
    FontOptions spaced = TextOptions("A V");
    spaced.alignX = FontAlignLeft;
    TextShapeLists alone, lists;
    Lay(TextOptions("A"), alone);
    Lay(spaced, lists);
    // The space adds no walls, so A's wall count still marks where V's begin.
    uint16_t a = MapCharToGlyph(font, 'A'), space = MapCharToGlyph(font, ' '), v = MapCharToGlyph(font, 'V');
    Bounds vWalls = BoundsOf({&lists.sideWalls}, alone.sideWalls.triangles.size());
    // The pen's path in order: start at minus A's bearing, A's advance, kerning of A with the
    // space, the space's advance, kerning of the space with V. V's xMin then leads from the pen to
    // its outline.
    double expected = Em(-font.glyphs[a].leftSideBearing) + Em(font.glyphs[a].advanceWidth) +
                      Em(GetKerningValue(font, a, space)) + Em(font.glyphs[space].advanceWidth) +
                      Em(GetKerningValue(font, space, v)) + Em(font.glyphs[v].xMin);
    EXPECT_NEAR(vWalls.minX, expected, 1e-5);  // the output grid: 6 digits
}

// ---- Raw output ---------------------------------------------------------------

TEST(RawOutput, NumbersInGeneralNotation) {
    // Precision counts significant digits, as in printf's %g. The exponent form starts when the
    // decimal exponent reaches the precision or falls below -4: at precision 4, 1000 (exponent 3)
    // stays plain and 10000 (exponent 4) becomes 1e+04, while 0.0001 is the last small value
    // written plainly. Precision 0 acts as 1, and minus zero loses its sign.
    struct Case {
        double value;
        int precision;
        const char* text;
    } cases[] = {
        {0.123456, 4, "0.1235"}, {2.5, 4, "2.5"},         {1000, 4, "1000"},
        {10000, 4, "1e+04"},     {0.0001, 4, "0.0001"},    {0.00001234, 4, "1.234e-05"},
        {1e-05, 6, "1e-05"},     {-0.0, 4, "0"},           {-1.5, 6, "-1.5"},
        {0.1, 0, "0.1"},         {1.0 / 3, 6, "0.333333"},
    };
    for (const Case& c : cases) {
        char text[128];
        FormatRawNumber(c.value, c.precision, text);
        EXPECT_STREQ(text, c.text) << c.value << " at " << c.precision;
    }
}

std::string WriteList(const TriangleList& list, int precision, int& written) {
    TempFolder folder;
    // Binary mode keeps the line ends as the writer made them, so the tests can compare "\r\n"
    // exactly. The file is closed before it is read back, since buffered output may not be on disk
    // until then.
    FILE* f = std::fopen((folder / "out.raw").c_str(), "wb");
    written = WriteRawTriangleList(f, list, precision);
    std::fclose(f);
    return folder.Read("out.raw");
}

TEST(RawOutput, DegenerateTrianglesAreLeftOut) {
    TriangleList list;
    list.triangles.push_back({{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}});      // collinear
    list.triangles.push_back({{{0, 0, 0}, {1, 0, 0}, {0, 0.123456, -2}}});
    list.triangles.push_back({{{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}});      // one point
    int written = 0;
    // Only the middle triangle has an area. Its 0.123456 is rounded to four significant digits,
    // and the count returned covers the lines written, not the triangles given.
    EXPECT_EQ(WriteList(list, 4, written), "0 0 0 1 0 0 0 0.1235 -2\r\n");
    EXPECT_EQ(written, 1);
}

TEST(RawOutput, BlocksAndTheSidesFlag) {
    TrueTypeFont font;
    ASSERT_TRUE(OpenDebianFont("DejaVuSans.ttf", font));
    FontOptions o = TextOptions("Ho");
    o.outputFormat = FontOutputRaw;
    // Both the insets and the depths are set, on both sides, so that the layout makes bevel bands.
    o.frontBevelInset = o.backBevelInset = o.frontBevelDepth = o.backBevelDepth = 0.01;
    TextShapeLists lists;
    // This layout only supplies the expected sizes of the blocks; BuildTextShape makes its own
    // from the same options.
    ASSERT_EQ(LayOutTextShape(font, o, lists), 0);
    size_t faces = lists.frontFaces.triangles.size() + lists.backFaces.triangles.size();
    size_t bands = lists.frontBevels.triangles.size() + lists.backBevels.triangles.size();
    size_t walls = lists.sideWalls.triangles.size();
    // With no bands, the totals below would agree even if the bevels were never written.
    ASSERT_GT(bands, 0u);

    // The flag is tried both ways on the same options: the walls drop out of the file at 0, while
    // faces and bevels stay.
    for (uint16_t sides : {1, 0}) {
        o.sides = sides;
        TempFolder folder;
        FILE* f = std::fopen((folder / "out.raw").c_str(), "wb");
        EXPECT_EQ(BuildTextShape(f, font, o), 0);
        std::fclose(f);
        std::istringstream in(folder.Read("out.raw"));
        std::string line;
        size_t count = 0;
        while (std::getline(in, line)) {
            std::istringstream numbers(line);
            double x;
            int n = 0;
            while (numbers >> x) ++n;
            // The carriage return left by getline is white space to the stream, so it does not
            // disturb the count of numbers.
            EXPECT_EQ(n, 9) << line;
            ++count;
        }
        EXPECT_EQ(count, faces + bands + (sides ? walls : 0));
    }
    // Any other output format writes no triangles.
    o.outputFormat = 1;
    // Format 1, the record's default, is not an error: the call still returns 0 and the file stays
    // empty.
    TempFolder folder;
    FILE* f = std::fopen((folder / "out.raw").c_str(), "wb");
    EXPECT_EQ(BuildTextShape(f, font, o), 0);
    std::fclose(f);
    EXPECT_EQ(folder.Read("out.raw"), "");
}

// ---- The generator run ----------------------------------------------------------

// The option file as the 3D text dialog writes it, for a font in the start
// directory.
std::string DialogOptions(const char* font, const char* text, bool bevels) {
    // The result suits a drive D: whose root holds the font. Precision is 4 here, so values read
    // back from the output are rounded to four significant digits.
    std::string s = "Sortie=TRUETYPE.$$$\r\nTypeChanfrein=PLAT\r\nProfondeur=1.0\r\nFormatSortie=RAW\r\n"
                    "Pr\x82" "cision=4\r\nR\x82solution=5\r\nTypeTriangle=FACETTE\r\n";
    s += std::string("Police=D:\\") + font + "\r\n";
    s += std::string("Texte=") + text + "\r\n";
    s += "C\x93t\x82s=1\r\nDevant=1\r\nFaceAvant=1\r\nFaceArri\x8Are=1\r\n";
    const char* flag = bevels ? "1" : "0";
    // The two separate bevel keys come first and "Chanfrein", which sets both, comes last with the
    // same flag, so the order does not change the outcome.
    s += std::string("ChanfreinAvant=") + flag + "\r\nChanfreinArri\x8Are=" + flag + "\r\nChanfrein=" + flag + "\r\n";
    if (bevels)
        for (int k = 1; k <= 4; ++k) s += "TailleChanfrein" + std::to_string(k) + "=0.0120\r\n";
    s += "FormatTT=MS\r\n";
    return s;
}

// The generator takes its start drive and directory from globals. The fixture points them at its
// own drive for the length of a test, so the option file, the fonts and the result all lie in
// `drive`.
class GeneratorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The globals are saved before anything can fail: TearDown still runs after a fatal
        // failure in SetUp, and would otherwise put empty values back.
        savedDrive = StartDrive;
        savedDirectory = StartDirectory;
        StartDrive = "D:";
        StartDirectory = "";
        MessageBoxAutoAnswer = 0;
        // Messages recorded by earlier tests would upset the tests that expect none.
        ClearRecordedMessages();
        for (const char* name : {"DejaVuSans.ttf", "povlogo.ttf"}) {
            std::string path = DebianFont(name);
            ASSERT_FALSE(path.empty()) << name;
            drive.folder.Write(name, ReadHostFile(path));
        }
    }
    void TearDown() override {
        StartDrive = savedDrive;
        StartDirectory = savedDirectory;
        MessageBoxAutoAnswer = -1;
    }
    // With nothing recorded there is no last index, so the answer is an empty string.
    std::string LastMessage() const {
        int n = RecordedMessageCount();
        return n ? RecordedMessageAt(n - 1).text : "";
    }
    TestDrive drive;
    std::string savedDrive, savedDirectory;
};

TEST_F(GeneratorRunTest, DialogOptionFileGivesRawTriangles) {
    drive.folder.Write("TRUETYPE.CMD", DialogOptions("DejaVuSans.ttf", "Hi", true));
    // With no arguments after the program name, the options come from TRUETYPE.CMD in the start
    // directory.
    ASSERT_EQ(GenerateFontShape(1, nullptr), FontShapeDone);
    EXPECT_EQ(RecordedMessageCount(), 0) << LastMessage();
    std::istringstream in(drive.folder.Read(FontResultFileName));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    // getline removes only the line feed, so the carriage return is still on the line.
    EXPECT_EQ(line, "TRUETYPE\r");
    int triangles = 0;
    double maxZ = -1e30;
    while (std::getline(in, line)) {
        ASSERT_EQ(line.back(), '\r');
        std::istringstream numbers(line);
        double v[9];
        for (double& x : v) ASSERT_TRUE(numbers >> x) << line;
        // A line holds three corners of x, y, z, so the heights are numbers 2, 5 and 8.
        maxZ = std::max({maxZ, v[2], v[5], v[8]});
        ++triangles;
    }
    EXPECT_GT(triangles, 100);
    // Centred, a depth of 1.0 runs from -0.5 to 0.5. The bevels are on in this run, so they must
    // not add to the depth.
    EXPECT_DOUBLE_EQ(maxZ, 0.5);  // depth 1.0, centred
}

TEST_F(GeneratorRunTest, MissingTextGivesTheSameShapeAsA) {
    std::string withA = DialogOptions("DejaVuSans.ttf", "A", false);
    drive.folder.Write("TRUETYPE.CMD", withA);
    ASSERT_EQ(GenerateFontShape(1, nullptr), FontShapeDone);
    std::string a = drive.folder.Read(FontResultFileName);
    std::string without = withA;
    // Nine characters: "Texte=A" is seven, and the line end two.
    without.erase(without.find("Texte=A\r\n"), 9);
    drive.folder.Write("TRUETYPE.CMD", without);
    ASSERT_EQ(GenerateFontShape(1, nullptr), FontShapeDone);
    // The files are compared byte by byte, so the order of the triangles has to agree as well as
    // their shape.
    EXPECT_EQ(drive.folder.Read(FontResultFileName), a);
}

TEST_F(GeneratorRunTest, ArgumentsAddOptionLines) {
    const char* argv[] = {"font3d", "Police=D:\\DejaVuSans.ttf", "Texte=I", "FormatSortie=RAW", "Sortie=OUT.RAW",
                          "Pr\x82" "cision=3"};
    // No TRUETYPE.CMD is written in this test: the five strings after the program name are the
    // only option lines, in the form the file would hold.
    ASSERT_EQ(GenerateFontShape(6, argv), FontShapeDone);
    std::string out = drive.folder.Read("OUT.RAW");
    // The header line is the same whatever name "Sortie" gives the file.
    ASSERT_EQ(out.rfind("TRUETYPE\r\n", 0), 0u);
    // "I" is a box: 2 + 2 faces and 8 walls; precision 3 (depth 0.2: z = 0.1).
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1 + 12);
    EXPECT_NE(out.find(" 0.1 "), std::string::npos);
}

TEST_F(GeneratorRunTest, ACrossedGlyphIsFilledAsTrueTypeFillsIt) {
    // Glyph 1 crosses itself (a bar drawn back through a square): it is cut
    // as its non-zero fill, the square with the bar sticking out, closed,
    // without the polygon box.
    TinyFontPlan plan;
    // The two long sides of the bar run from (500,200) to (-150,300) and from (-150,200) to
    // (500,300). They meet at x 175, so the winding turns over on the way out to the bar's end.
    TinyGlyph crossed;
    crossed.contours = {{{0, 0}, {0, 500}, {500, 500}, {500, 200}, {-150, 300}, {-150, 200}, {500, 300}, {500, 0}}};
    // Glyph 0 is a filler that the text does not use; 'A' maps to the 400 square at index 2 and
    // 'X' to the crossed glyph at index 1.
    plan.glyphs = {TinySquare(500), crossed, TinySquare(400)};
    plan.charMap = {{'A', 2}, {'X', 1}};
    std::vector<uint8_t> bytes = BuildTinyFont(plan);
    drive.folder.Write("TINY.TTF", std::string(bytes.begin(), bytes.end()));
    drive.folder.Write("TRUETYPE.CMD", "Police=TINY.TTF\r\nTexte=AX\r\nFormatSortie=RAW\r\nSortie=TRUETYPE.$$$\r\n"
                                       "Pr\x82" "cision=6\r\n");
    EXPECT_EQ(GenerateFontShape(1, nullptr), FontShapeDone);
    EXPECT_EQ(RecordedMessageCount(), 0) << LastMessage();
    TriangleList triangles;
    ASSERT_TRUE(ReadResultTriangles(drive.folder.Read(FontResultFileName), triangles));
    // Both glyphs go into one check, so a gap in either one makes the whole mesh open.
    MeshCheck check = CheckMesh({&triangles});
    EXPECT_TRUE(check.Closed()) << check;
    // Depth 0.2: the 0.4 square; the 0.5 square less the notch where the
    // bar's two sides cross (winding 0: their crossing at x 175, the square's
    // edge at y 223.08 and 276.92), and the bar outside it.
    const double notch = 175 * (276.923 - 223.077) / 2, bar = (276.923 - 223.077 + 100) / 2 * 150;
    // The notch is 4711.5 square units and the bar outside 11538.5, so the crossed glyph covers
    // 256827 units, or 0.2568 in em units. With the 0.16 of the other square and the depth of 0.2
    // the volume is about 0.08337.
    EXPECT_NEAR(check.volume, 0.2 * (0.16 + (250000 - notch + bar) / 1e6), 1e-5);
}

// The failures come at different stages: opening the font, reading it, and opening the output.
// Each has its own message, and the result must be FontShapeFailed every time.
TEST_F(GeneratorRunTest, FailuresAreReportedAndWriteNothing) {
    struct Case {
        std::string options;
        const char* message;
    } cases[] = {
        {DialogOptions("NONE.TTF", "Hi", false), "ERROR MIRDAN|Unable to open TTF font file D:\\NONE.TTF"},
        {DialogOptions("povlogo.ttf", "Hi", false), "ERROR MIRDAN|Unable to read TTF file."},
        {"Police=D:\\DejaVuSans.ttf\r\nSortie=D:\\NODIR\\OUT.$$$\r\n", "ERROR MIRDAN|Unable to open tmpfile"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        ClearRecordedMessages();
        drive.folder.Write("TRUETYPE.CMD", c.options);
        EXPECT_EQ(GenerateFontShape(1, nullptr), FontShapeFailed) << c.message;
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_FALSE(drive.folder.Exists(FontResultFileName)) << c.message;
    }
    // A file that is not a font at all.
    drive.folder.Write("BAD.TTF", "not a font");
    // This font can be opened, unlike NONE.TTF, but its content is no table directory, which gives
    // a message of its own.
    drive.folder.Write("TRUETYPE.CMD", "Police=BAD.TTF\r\n");
    EXPECT_EQ(GenerateFontShape(1, nullptr), FontShapeFailed);
    EXPECT_EQ(LastMessage(), "ERROR MIRDAN|Something is missing or bad in TT font.");
}

}  // namespace
