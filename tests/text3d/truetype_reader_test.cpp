// The TrueType reader against fontTools on the fonts Debian ships, and
// against small built fonts for the status codes and malformed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "modeller/shapes/truetype.h"
#include "support/temp_folder.h"
#include "text3d_helpers.h"
#include "tiny_font.h"

namespace {

// Checks the TrueType reader from outside, by opening fonts and comparing the status and decoded
// tables with expected values. Installed fonts are compared line by line with what a fontTools
// helper prints. Small fonts come from a plan that BuildTinyFont turns into bytes, which a test
// may then patch at a known table offset before opening them here. The status is asserted before
// anything else is read, since glyphs and maps mean something only in a font that is ready. The
// ids are platform, encoding and language, in that order, and choose which character map and name
// are wanted.
void OpenBytes(TrueTypeFont& font, const std::vector<uint8_t>& bytes, const uint16_t* ids = TrueTypeMicrosoftIds) {
    OpenTrueTypeFontFromMemory(font, bytes.data(), bytes.size(), ids[0], ids[1], ids[2]);
}

// ---- Against fontTools -----------------------------------------------------------

class OracleTest : public ::testing::TestWithParam<const char*> {};

// Each line of the oracle's output starts with a word for its kind, and the loop reads exactly the
// fields of that kind. A field that does not parse stops the stream and so ends the loop early,
// which the totals after the loop would then show.
TEST_P(OracleTest, PointsMetricsKerningAndNameMatchFontTools) {
    std::string path = DebianFont(GetParam());
    ASSERT_FALSE(path.empty()) << GetParam() << " is not installed";
    TrueTypeFont font;
    OpenTrueTypeFont(font, path.c_str(), 3, 1, 1033);
    ASSERT_EQ(font.status, TrueTypeReady);
    // fontTools cannot read the outlines of timrom.ttf and cyrvetic.ttf
    // (their last glyph runs past "glyf"); their metrics and kerning it can.
    std::string name = GetParam();
    // With a start position of 0, rfind can match only at the front, so this is a prefix test.
    bool outlines = name.rfind("DejaVu", 0) == 0;
    std::vector<std::string> parts = {"metrics", "kern", "name"};
    if (outlines) parts.push_back("glyphs");
    std::istringstream oracle(RunFontOracle(path, parts));

    std::string kind;
    int glyphsSeen = 0, contoursSeen = 0, metricsSeen = 0, pairsSeen = 0;
    // State carried between lines: a "glyph" line sets the glyph and restarts the contour index,
    // and the "contour" lines after it are compared with that glyph in order.
    const FontGlyph* glyph = nullptr;
    size_t contour = 0;
    while (oracle >> kind) {
        if (kind == "units") {
            int u;
            oracle >> u;
            EXPECT_EQ(font.unitsPerEm, u);
        } else if (kind == "glyphcount") {
            int n;
            oracle >> n;
            EXPECT_EQ(font.numGlyphs, n);
        } else if (kind == "glyph") {
            int code, index, xMin, yMin, xMax, yMax;
            oracle >> code >> index >> xMin >> yMin >> xMax >> yMax;
            // Fatal, because with the wrong glyph every box and contour that follows would differ
            // too and hide the cause.
            ASSERT_EQ(MapCharToGlyph(font, code), index) << "code " << code;
            glyph = GetGlyphForChar(font, code);
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->xMin, xMin);
            EXPECT_EQ(glyph->yMin, yMin);
            EXPECT_EQ(glyph->xMax, xMax);
            EXPECT_EQ(glyph->yMax, yMax);
            // The right bearing is derived, not stored in the font: an advance of 800, a left
            // bearing of 0 and a box 700 wide leave 100.
            EXPECT_EQ(glyph->rightSideBearing, glyph->advanceWidth - glyph->leftSideBearing - (xMax - xMin));
            contour = 0;
            ++glyphsSeen;
        } else if (kind == "contour") {
            std::string line;
            // Takes the rest of the line, because the number of points varies from contour to
            // contour.
            std::getline(oracle, line);
            ASSERT_NE(glyph, nullptr);
            ASSERT_LT(contour, glyph->contours.size());
            // ContourMismatch reports a difference as text, so an empty string means the contours
            // agree and anything else shows up in the failure message.
            EXPECT_EQ(ContourMismatch(glyph->contours[contour].points, line), "") << "contour " << contour;
            ++contour;
            ++contoursSeen;
        } else if (kind == "metric") {
            int index, advance, lsb;
            oracle >> index >> advance >> lsb;
            // Guards the two subscripts below; an index past the end has to stop the test rather
            // than read outside the vector.
            ASSERT_LT(index, static_cast<int>(font.glyphs.size()));
            EXPECT_EQ(font.glyphs[index].advanceWidth, advance) << "glyph " << index;
            EXPECT_EQ(font.glyphs[index].leftSideBearing, lsb) << "glyph " << index;
            ++metricsSeen;
        } else if (kind == "kern") {
            int left, right, value;
            oracle >> left >> right >> value;
            EXPECT_EQ(GetKerningValue(font, left, right), value) << left << " " << right;
            ++pairsSeen;
        } else if (kind == "name") {
            std::string full;
            std::getline(oracle, full);
            // Reading the kind with >> stops before the blank that follows it, so the line read
            // here still begins with that blank and the expected name gets one as well.
            EXPECT_EQ(" " + font.fullName, full);
        }
    }
    // One metric line is expected for each glyph and one kern line for each pair, so output that
    // was cut short fails here even if every line in it matched.
    EXPECT_EQ(metricsSeen, font.numGlyphs);
    EXPECT_EQ(pairsSeen, font.kernPairCount);
    // Equality alone would also hold with no pairs on either side; this demands that kerning was
    // really compared.
    EXPECT_GT(pairsSeen, 100);
    if (outlines) {
        EXPECT_GT(glyphsSeen, 90);
        // Letters with holes or separate dots have several contours, so there must be more
        // contours than glyphs.
        EXPECT_GT(contoursSeen, glyphsSeen);
    }
}

INSTANTIATE_TEST_SUITE_P(DebianFonts, OracleTest,
                         ::testing::Values("DejaVuSans.ttf", "DejaVuSerif.ttf", "timrom.ttf", "cyrvetic.ttf"),
                         [](const auto& info) {
                             std::string n = info.param;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so the extension goes: "DejaVuSans.ttf" becomes
                             // "DejaVuSans".
                             return n.substr(0, n.find('.'));
                         });

TEST(TrueTypeReader, RealFontCases) {
    TrueTypeFont font;
    // 'é' is a composite glyph in DejaVuSans: the contours of 'e' as they
    // stand, then those of its accent.
    ASSERT_TRUE(OpenDebianFont("DejaVuSans.ttf", font));
    const FontGlyph* accented = GetGlyphForChar(font, 0xE9);
    const FontGlyph* e = GetGlyphForChar(font, 'e');
    ASSERT_NE(accented, nullptr);
    ASSERT_NE(e, nullptr);
    // Strictly more: the accent has to add at least one contour. This also keeps the subscripts of
    // the accented glyph's contours in range in the loop below.
    ASSERT_GT(accented->contours.size(), e->contours.size());
    EXPECT_EQ(accented->contourCount, static_cast<int>(accented->contours.size()));
    for (size_t c = 0; c < e->contours.size(); ++c)
        for (size_t i = 0; i < e->contours[c].points.size(); ++i) {
            EXPECT_EQ(accented->contours[c].points[i].x, e->contours[c].points[i].x);
            EXPECT_EQ(accented->contours[c].points[i].y, e->contours[c].points[i].y);
        }
    EXPECT_EQ(accented->advanceWidth, e->advanceWidth);
    // A format 4 map closes with a segment for 0xFFFF, so this code can be found in the map and
    // must still come out as the missing glyph.
    EXPECT_EQ(MapCharToGlyph(font, 0xFFFF), 0);

    // No kern table: no kerning.
    TrueTypeFont mono;
    ASSERT_TRUE(OpenDebianFont("DejaVuSansMono.ttf", mono));
    EXPECT_EQ(mono.kernPairCount, 0);
    // Both letters have glyphs here, so the 0 comes from the absent table and not from a failed
    // look-up.
    EXPECT_EQ(GetKerningValue(mono, MapCharToGlyph(mono, 'A'), MapCharToGlyph(mono, 'V')), 0);

    // timrom's Macintosh map is format 0; codes above 255 give glyph 0.
    TrueTypeFont mac;
    std::string timrom = DebianFont("timrom.ttf");
    OpenTrueTypeFont(mac, timrom.c_str(), 1, 0, 0);
    ASSERT_EQ(mac.status, TrueTypeReady);
    EXPECT_EQ(mac.charMapFormat, 0);
    EXPECT_NE(MapCharToGlyph(mac, 'A'), 0);
    EXPECT_EQ(MapCharToGlyph(mac, 0x141), 0);
    EXPECT_FALSE(mac.fullName.empty());

    // povlogo.ttf has a symbol map (3, 0) and a Macintosh map only.
    TrueTypeFont logo;
    std::string povlogo = DebianFont("povlogo.ttf");
    OpenTrueTypeFont(logo, povlogo.c_str(), 3, 1, 1033);
    // The reader does not fall back to one of the other maps when the requested one is absent; it
    // reports that instead.
    EXPECT_EQ(logo.status, TrueTypeNoCharMap);
}

TEST(TrueTypeReader, MissingFileIsStatusSix) {
    TempFolder folder;
    TrueTypeFont font;
    OpenTrueTypeFont(font, (folder / "NONE.TTF").c_str(), 3, 1, 1033);
    EXPECT_EQ(font.status, TrueTypeCannotOpen);
}

TEST(TrueTypeReader, LookUpWithoutMapIsStatusFive) {
    // Never opened, so there is no character map at all.
    TrueTypeFont font;
    EXPECT_EQ(MapCharToGlyph(font, 'A'), 0);
    // The look-up itself writes this status, so a caller that needs the status of the opening must
    // read it before looking up a character.
    EXPECT_EQ(font.status, TrueTypeNoMapLoaded);
    // A null pointer, not the missing glyph: without a loaded font there is no glyph 0 to hand
    // out.
    EXPECT_EQ(GetGlyphForChar(font, 'A'), nullptr);
}

// ---- Built fonts ---------------------------------------------------------------------

TinyFontPlan TwoGlyphPlan() {
    TinyFontPlan s;
    // Three glyphs with the missing one: glyph 0 has side 500 and advance 600, glyph 1 ('A') 700
    // and 800, glyph 2 ('V') 300 and 400. The differing sizes tell which glyph a test got.
    s.glyphs = {TinySquare(500), TinySquare(700, 800), TinySquare(300, 400)};
    s.charMap = {{'A', 1}, {'V', 2}};
    return s;
}

TEST(TrueTypeReader, BuiltFontDecodes) {
    for (bool longLoca : {true, false}) {
        // Covers both widths of the glyph offset table with both map formats. Short offsets are
        // stored halved, so the reader has to double them. Format 0 holds one byte for each code
        // up to 255, which is enough for 'A' and 'V'.
        for (uint16_t format : {uint16_t{0}, uint16_t{4}}) {
            TinyFontPlan s = TwoGlyphPlan();
            s.longLoca = longLoca;
            s.cmapFormat = format;
            s.glyphs.push_back(TinyGlyph{});  // empty glyph
            TrueTypeFont font;
            // The built vector is a temporary that is gone after this statement, so the checks
            // below can rest only on what the font keeps itself.
            OpenBytes(font, BuildTinyFont(s));
            ASSERT_EQ(font.status, TrueTypeReady) << longLoca << format;
            EXPECT_EQ(font.numGlyphs, 4);
            EXPECT_EQ(font.fullName, "Tiny Sans");
            EXPECT_EQ(MapCharToGlyph(font, 'A'), 1);
            EXPECT_EQ(MapCharToGlyph(font, 'V'), 2);
            // 'B' lies between the two mapped codes, so it tests a gap inside the map and not just
            // a code past its end.
            EXPECT_EQ(MapCharToGlyph(font, 'B'), 0);
            const FontGlyph& a = font.glyphs[1];
            ASSERT_EQ(a.contours.size(), 1u);
            ASSERT_EQ(a.contours[0].points.size(), 4u);
            // The third point of a square that starts at the origin is the opposite corner, so
            // both coordinates equal the side of 700.
            EXPECT_EQ(a.contours[0].points[2].x, 700);
            EXPECT_EQ(a.contours[0].points[2].y, 700);
            EXPECT_EQ(a.advanceWidth, 800);
            // 800 advance - 0 left bearing - 700 box width.
            EXPECT_EQ(a.rightSideBearing, 100);
            // A glyph without contours is valid, as for a space, and must not turn the status into
            // an error.
            EXPECT_TRUE(font.glyphs[3].contours.empty());
            EXPECT_TRUE(font.image.empty());
        }
    }
    TinyFontPlan s = TwoGlyphPlan();
    TrueTypeFont mac;
    // The plan writes its map as platform 3, encoding 1, so asking for the Macintosh map finds
    // none.
    OpenBytes(mac, BuildTinyFont(s), TrueTypeMacintoshIds);
    EXPECT_EQ(mac.status, TrueTypeNoCharMap);
}

TEST(TrueTypeReader, KerningIsSortedAtLoadAndOnlyFormatZeroIsRead) {
    TinyFontPlan s = TwoGlyphPlan();
    s.withKern = true;
    // The kern format wants pairs ascending by left, then right glyph: (1,1), (1,2), (2,1), (2,2).
    // All four must be found although the file breaks that order.
    s.kern = {{2, 1, -30}, {1, 2, -80}, {2, 2, 5}, {1, 1, 7}};  // unsorted
    TrueTypeFont font;
    OpenBytes(font, BuildTinyFont(s));
    ASSERT_EQ(font.status, TrueTypeReady);
    EXPECT_EQ(GetKerningValue(font, 1, 2), -80);
    EXPECT_EQ(GetKerningValue(font, 2, 1), -30);
    EXPECT_EQ(GetKerningValue(font, 2, 2), 5);
    EXPECT_EQ(GetKerningValue(font, 1, 1), 7);
    // A pair that is not in the table gives 0 and not a neighbour's value.
    EXPECT_EQ(GetKerningValue(font, 0, 1), 0);

    struct Case {
        uint8_t format, flags;
    } unread[] = {{2, 1}, {0, 3}};  // format 2; minimum values
    for (Case c : unread) {
        s.kernFormat = c.format;
        s.kernFlags = c.flags;
        TrueTypeFont other;
        OpenBytes(other, BuildTinyFont(s));
        // Kerning is optional: a subtable of an unread kind leaves the font usable with no pairs.
        EXPECT_EQ(other.status, TrueTypeReady);
        EXPECT_EQ(other.kernPairCount, 0);
        EXPECT_EQ(GetKerningValue(other, 1, 2), 0);
    }
}

TEST(TrueTypeReader, CompositeGlyphTakesItsComponentsOutlineAndKeepsItsMetrics) {
    TinyFontPlan s = TwoGlyphPlan();
    TinyGlyph composite;
    // Flag 0x0002 makes the arguments x and y offsets, and without the word flag each is a signed
    // byte, so they must stay within -128 to 127. Glyph 1 stays in place and glyph 2 moves by
    // (-100, 20).
    composite.components = {TinyComponent{0x0002, 1, 0, 0, {}}, TinyComponent{0x0002, 2, -100, 20, {}}};
    composite.advance = 650;
    s.glyphs.push_back(composite);
    // 'e' sorts after 'V', which keeps the codes ascending as the plan requires.
    s.charMap.push_back({'e', 3});
    TrueTypeFont font;
    OpenBytes(font, BuildTinyFont(s));
    ASSERT_EQ(font.status, TrueTypeReady);
    const FontGlyph& e = font.glyphs[3];
    // Counts the contours gathered from the components, one from each square, not the component
    // records.
    EXPECT_EQ(e.contourCount, 2);
    ASSERT_EQ(e.contours.size(), 2u);
    ASSERT_EQ(e.contours[0].points.size(), 4u);
    EXPECT_EQ(e.contours[0].points[2].x, 700);  // glyph 1 as it stands
    ASSERT_EQ(e.contours[1].points.size(), 4u);
    EXPECT_EQ(e.contours[1].points[2].x, 300 - 100);  // glyph 2 moved
    EXPECT_EQ(e.contours[1].points[2].y, 300 + 20);
    EXPECT_EQ(e.advanceWidth, 650);
    EXPECT_EQ(e.xMax, 100);  // the composite's own box
    // The bearing follows the composite's own box of 0 to 100 and its own advance, which gives
    // 550, although the moved outline reaches x = 700.
    EXPECT_EQ(e.rightSideBearing, 650 - 0 - 100);
}

// Malformed files: each case changes one thing in a good file and expects a
// clean status.
struct Malformed {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It edits the
    // copy it is given and may also change its length.
    void (*change)(std::vector<uint8_t>&);
    uint16_t status;
};

// ASSERT_TRUE returns from this helper only: if the tag is missing the test is marked as failed,
// but the calling lambda carries on.
void Table(std::vector<uint8_t>& f, const char* tag, TinyTable& t) { ASSERT_TRUE(FindTinyTable(f, tag, t)); }

// A directory entry holds the tag, a checksum, the offset at +8 and the length at +12, so patches
// to t.entry change what the directory claims and patches to t.offset change the table's data. For
// the wrapping length, offset + 0xFFFFFFFF in 32 bits is offset - 1, which looks as if it lay
// inside the file. In the case with 900 cmap records, the first record's platform is changed as
// well, so that the search does not stop at a match there.
const Malformed kMalformed[] = {
    {"empty file", [](std::vector<uint8_t>& f) { f.clear(); }, TrueTypeBadTable},
    {"cut inside the offset table", [](std::vector<uint8_t>& f) { f.resize(5); }, TrueTypeBadTable},
    {"directory longer than the file", [](std::vector<uint8_t>& f) { PutU16(f, 4, 4000); }, TrueTypeBadTable},
    {"cut in the middle", [](std::vector<uint8_t>& f) { f.resize(f.size() / 2); }, TrueTypeBadTable},
    {"no head table", [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "head", t); f[t.entry] = 'x'; },
     TrueTypeBadTable},
    {"head too short", [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "head", t); PutU32(f, t.entry + 12, 20); },
     TrueTypeBadTable},
    {"zero units per em", [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "head", t); PutU16(f, t.offset + 18, 0); },
     TrueTypeBadTable},
    {"table beyond the file",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "glyf", t); PutU32(f, t.entry + 8, 0xFFFFFF00u); },
     TrueTypeBadTable},
    {"length wraps past the end",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "maxp", t); PutU32(f, t.entry + 12, 0xFFFFFFFFu); },
     TrueTypeBadTable},
    {"more glyphs than loca holds",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "maxp", t); PutU16(f, t.offset + 4, 60000); },
     TrueTypeBadTable},
    {"glyph offset beyond glyf",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "loca", t); PutU32(f, t.offset + 4, 0x7FFFFFF0u); },
     TrueTypeBadTable},
    {"glyph offsets decreasing",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "loca", t); PutU32(f, t.offset + 8, 4); },
     TrueTypeBadTable},
    {"contour ends decreasing",
     [](std::vector<uint8_t>& f) {
         // The contour count is the first word of a glyph, and the contour ends start at +10,
         // after the box.
         TinyTable t; Table(f, "glyf", t);  // glyph 0 is a square: one contour; make it two
         PutU16(f, t.offset, 2);
         // 3 is the last point of the square. With two contours the word at +12, the instruction
         // length before, is read as the second end, and 1 after 3 runs backwards.
         PutU16(f, t.offset + 10, 3);
         PutU16(f, t.offset + 12, 1);
     },
     TrueTypeBadTable},
    {"point count past the glyph",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "glyf", t); PutU16(f, t.offset + 10, 60000); },
     TrueTypeBadTable},
    {"instructions past the glyph",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "glyf", t); PutU16(f, t.offset + 12, 5000); },
     TrueTypeBadTable},
    {"cmap subtable beyond the table",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "cmap", t); PutU32(f, t.offset + 8, 100000); },
     TrueTypeBadTable},
    {"cmap record count beyond the table",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "cmap", t); PutU16(f, t.offset + 4, 7); PutU16(f, t.offset + 2, 900); },
     TrueTypeBadTable},
    {"cmap format 6", [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "cmap", t); PutU16(f, t.offset + 12, 6); },
     TrueTypeBadCharMap},
    {"name string beyond the table",
     [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "name", t); PutU16(f, t.offset + 6 + 12 + 10, 9000); },
     TrueTypeBadTable},
    {"no metrics", [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "hhea", t); PutU16(f, t.offset + 34, 0); },
     TrueTypeBadTable},
    {"hmtx too short", [](std::vector<uint8_t>& f) { TinyTable t; Table(f, "hmtx", t); PutU32(f, t.entry + 12, 6); },
     TrueTypeBadTable},
};

TEST(TrueTypeReader, MalformedFontsGiveTheirStatus) {
    TinyFontPlan s = TwoGlyphPlan();
    std::vector<uint8_t> good = BuildTinyFont(s);
    for (const Malformed& m : kMalformed) {
        // A fresh copy for each case, so that one change never adds to another.
        std::vector<uint8_t> bad = good;
        m.change(bad);
        TrueTypeFont font;
        OpenBytes(font, bad);
        // Read before the look-up below, because a look-up in a font without a map sets the status
        // itself.
        EXPECT_EQ(font.status, m.status) << m.name;
        // A refused font must not keep the glyphs decoded before the error was met.
        EXPECT_TRUE(font.glyphs.empty()) << m.name;
        EXPECT_EQ(MapCharToGlyph(font, 'A'), 0) << m.name;
    }
}

TEST(TrueTypeReader, KernPairsBeyondTheTableAreLeftOut) {
    TinyFontPlan s = TwoGlyphPlan();
    s.withKern = true;
    s.kern = {{1, 2, -80}, {2, 1, -30}};
    std::vector<uint8_t> f = BuildTinyFont(s);
    TinyTable t;
    ASSERT_TRUE(FindTinyTable(f, "kern", t));
    // The pair count follows the 4-byte table header and 6 bytes of the subtable's header. It now
    // claims 5000 pairs where the table has room for two.
    PutU16(f, t.offset + 10, 5000);
    TrueTypeFont font;
    OpenBytes(font, f);
    ASSERT_EQ(font.status, TrueTypeReady);
    // The count is cut down to the pairs that fit and the font still opens, unlike the tables in
    // kMalformed, where a wrong count is an error.
    EXPECT_EQ(font.kernPairCount, 2);
    EXPECT_EQ(GetKerningValue(font, 1, 2), -80);
}

TEST(TrueTypeReader, EveryPrefixOfARealFontFailsCleanly) {
    std::string path = DebianFont("cyrvetic.ttf");
    ASSERT_FALSE(path.empty());
    std::string bytes = ReadHostFile(path);
    ASSERT_GT(bytes.size(), 1000u);
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    // Below the end of the last table the reader needs, a prefix is refused.
    size_t needed = 0;
    for (const char* tag : {"head", "maxp", "name", "loca", "cmap", "glyf", "hhea", "hmtx"}) {
        TinyTable t;
        ASSERT_TRUE(FindTinyTable(file, tag, t)) << tag;
        // Tables may lie in any order in the file, so the limit is the furthest end among them.
        // "kern" is not in the list: cutting it off must not refuse the font.
        needed = std::max(needed, t.offset + t.length);
    }
    // Starts with an empty prefix. As 61 is odd, the cuts fall at varying places within 2-byte and
    // 4-byte fields and directory entries.
    for (size_t length = 0; length <= file.size(); length += 61) {
        TrueTypeFont font;
        OpenTrueTypeFontFromMemory(font, file.data(), length, 3, 1, 1033);
        if (length < needed) EXPECT_EQ(font.status, TrueTypeBadTable) << length;
        else EXPECT_EQ(font.status, TrueTypeReady) << length;
    }
}

}  // namespace
