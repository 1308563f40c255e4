// The .FON reader against the tool's writer, the shipped font against its
// Debian sources, and the malformed fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "fonts/font_test_util.h"
#include "platform/fon_format.h"
#include "platform/font.h"
#include "tools/fontmaker/convert.h"
#include "tools/fontmaker/fon_writer.h"
#include "tools/fontmaker/modeller_font.h"
#include "tools/fontmaker/pcf.h"

namespace {

std::string FixturesDir() { return std::string(MIRDAN_FIXTURES_DIR) + "/fonts"; }

// The glyph count is asserted before the loop so that got.glyphs[i] cannot run past its end. That
// assertion leaves only this helper, and the calling test carries on. The version is not compared
// here because the writer may store a 2.0 face as 3.0, so a caller that cares checks it
// separately.
void ExpectSameFace(const FontFace& want, const FontFace& got) {
    EXPECT_EQ(got.faceName, want.faceName);
    EXPECT_EQ(got.pixHeight, want.pixHeight);
    EXPECT_EQ(got.ascent, want.ascent);
    EXPECT_EQ(got.firstChar, want.firstChar);
    EXPECT_EQ(got.lastChar, want.lastChar);
    EXPECT_EQ(got.defaultChar, want.defaultChar);
    EXPECT_EQ(got.breakChar, want.breakChar);
    EXPECT_EQ(got.Proportional(), want.Proportional());
    ASSERT_EQ(got.glyphs.size(), want.glyphs.size());
    for (size_t i = 0; i < want.glyphs.size(); ++i) {
        EXPECT_EQ(got.glyphs[i].width, want.glyphs[i].width) << "glyph " << i;
        EXPECT_EQ(got.glyphs[i].pixels, want.glyphs[i].pixels) << "glyph " << i;
    }
}

}  // namespace

TEST(FonFile, WriterAndReaderAgreeOnBothVersions) {
    // Widths of 0, 1, 8, 9 and 17 pixels cross the 8-pixel column boundaries
    // of the bitmap layout; version 2.0 and 3.0 entries differ in size.
    std::vector<FontFace> faces = {SyntheticFace("Two", 9, true, 0x200), SyntheticFace("Three", 21, true, 0x300),
                                   SyntheticFace("Fixed", 8, false, 0x200, 0, 255)};
    // The index is a position in glyphs, not a character code: with firstChar 32, entry 17 is code
    // 49. Solid ink makes a lost or shifted column show up. A row of 8 pixels fills one byte
    // column, 9 need two and 17 need three, while width 0 leaves an empty pixel vector that must
    // also survive the round trip.
    for (uint16_t w : {0, 1, 8, 9, 17}) {
        RasterGlyph& g = faces[0].glyphs[w];
        g.width = w;
        g.pixels.assign(size_t(w) * faces[0].pixHeight, 1);
    }
    std::vector<uint8_t> fon = FonWrite(faces, "TEST", "test");
    std::vector<FontFace> back;
    std::string error;
    // Asserted rather than expected, because the loop below indexes back by the positions of
    // faces.
    ASSERT_EQ(FonParse(fon.data(), fon.size(), back, error), 3) << error;
    for (size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(faces[i].faceName);
        ExpectSameFace(faces[i], back[i]);
        EXPECT_EQ(back[i].version, faces[i].version);
    }
}

TEST(FonFile, LargeVersionTwoFaceIsWrittenAsThree) {
    // 224 glyphs 40 wide and 60 high do not fit 16-bit offsets.
    FontFace big = SyntheticFace("Big", 60, false, 0x200, 32, 255);
    // A row of 40 pixels takes 5 bytes, so the bitmaps need 5 * 60 * 224 = 67,200 bytes, more than
    // the 65,535 a 16-bit offset can reach.
    for (RasterGlyph& g : big.glyphs) {
        g.width = 40;
        g.pixels.assign(40 * 60, 1);
    }
    // SyntheticFace set this to 60 / 2 + 1 = 31, so the face-wide width has to follow the widened
    // glyphs of a fixed-pitch face.
    big.pixWidth = 40;
    std::vector<uint8_t> fon = FonWrite({big}, "BIG", "big");
    std::vector<FontFace> back;
    std::string error;
    ASSERT_EQ(FonParse(fon.data(), fon.size(), back, error), 1) << error;
    // The input still says 0x200, so this shows that the writer changed the version by itself; the
    // comparison after it shows that nothing else was altered on the way.
    EXPECT_EQ(back[0].version, 0x300);
    ExpectSameFace(big, back[0]);
}

TEST(FonFile, TooManyFontsAreRefused) {
    // Tiny faces, so that only the count is at fault.
    for (size_t count : {256, 257}) {
        std::vector<FontFace> faces(count, SyntheticFace("Tiny", 1, true, 0x200, 'a', 'a'));
        std::vector<uint8_t> fon = FonWrite(faces, "TINY", "tiny");
        std::vector<FontFace> back;
        std::string error;
        int result = FonParse(fon.data(), fon.size(), back, error);
        if (count == 256) {
            EXPECT_EQ(result, 256) << error;
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(error, "the file holds too many fonts");
        }
    }
}

TEST(FonFile, ShippedFontHoldsTheSizesTheModellerSelects) {
    std::vector<uint8_t> fon = ReadBytes(ModellerFontPath());
    // ReadBytes returns an empty vector when the file cannot be opened, so this reports the path
    // instead of a confusing parse error.
    ASSERT_FALSE(fon.empty()) << ModellerFontPath();
    std::vector<FontFace> faces;
    std::string error;
    ASSERT_EQ(FonParse(fon.data(), fon.size(), faces, error), int(ModellerFontSources().size())) << error;
    std::vector<int> heights;
    bool v2 = false, v3 = false;
    for (const FontFace& f : faces) {
        EXPECT_EQ(f.faceName, "MS Sans Serif");
        EXPECT_EQ(f.charSet, 0);
        EXPECT_TRUE(f.Proportional());
        EXPECT_EQ(f.firstChar, 32);
        EXPECT_EQ(f.lastChar, 255);
        heights.push_back(f.pixHeight);
        v2 |= f.version == 0x200;
        v3 |= f.version == 0x300;
    }
    // Heights are collected in file order, so this fixes the order of the faces as well as their
    // sizes.
    EXPECT_EQ(heights, (std::vector<int>{13, 15, 17, 20, 23, 29}));
    // Both entry layouts must occur in the shipped file, so reading it exercises both branches of
    // the format.
    EXPECT_TRUE(v2 && v3);
}

TEST(FonFile, ShippedFontIsWhatTheToolMakes) {
    // One source file stands for the whole package; without it the test is skipped, not failed.
    if (!std::filesystem::exists(X11FontRoot() + "/75dpi/helvR10.pcf.gz")) GTEST_SKIP() << "xfonts-75dpi missing";
    std::vector<uint8_t> made;
    std::string error;
    ASSERT_TRUE(BuildModellerFont(X11FontRoot(), made, error)) << error;
    // The comparison is byte for byte, so the build has to be deterministic, and a change to the
    // converter or writer that alters its output needs the shipped file regenerated.
    EXPECT_TRUE(made == ReadBytes(ModellerFontPath())) << "run scripts/make-font.sh";
}

// Every glyph of the shipped font has exactly the ink of the Debian glyph it
// came from, at the same height above the baseline.
TEST(FonFile, ShippedGlyphsKeepTheSourceInk) {
    if (!std::filesystem::exists(X11FontRoot() + "/75dpi/helvR10.pcf.gz")) GTEST_SKIP() << "xfonts-75dpi missing";
    std::vector<uint8_t> fon = ReadBytes(ModellerFontPath());
    std::vector<FontFace> faces;
    std::string error;
    ASSERT_EQ(FonParse(fon.data(), fon.size(), faces, error), int(ModellerFontSources().size())) << error;
    // Face i is checked against source i, so the file must keep the order of
    // ModellerFontSources(). The count asserted above keeps the index in range.
    for (size_t i = 0; i < faces.size(); ++i) {
        BitmapFont source;
        ASSERT_TRUE(ReadPcfFile(X11FontRoot() + "/" + ModellerFontSources()[i].file, source, error)) << error;
        const FontFace& face = faces[i];
        int compared = 0;
        for (unsigned code = 32; code <= 255; ++code) {
            auto it = source.glyphs.find(AnsiToUnicode(uint8_t(code)));
            // Codes that map to no Unicode character and characters the source lacks are passed
            // over; the count after the loop limits how many may be.
            if (AnsiToUnicode(uint8_t(code)) == 0 || it == source.glyphs.end()) continue;
            const BitmapGlyph& src = it->second;
            const RasterGlyph& got = face.Glyph(uint8_t(code));
            SCOPED_TRACE(testing::Message() << "size " << face.pixHeight << " code " << code);
            // The cell may be wider than the source advance but not narrower. Any sideways shift
            // of the ink is cancelled below by measuring x from the leftmost ink on both sides.
            EXPECT_GE(got.width, src.advance);
            // Ink of the source, as (x from the leftmost ink, y above the baseline).
            std::vector<std::pair<int, int>> want, have;
            // Row 0 is the top row, ascent - 1 above the baseline. With a glyph ascent of 8 it
            // gives y = 7; in a face of ascent 11 the same ink must lie in row 3, as 11 - 1 - 3 =
            // 7. Rows below the baseline come out negative.
            for (int y = 0; y < src.InkHeight(); ++y)
                for (int x = 0; x < src.InkWidth(); ++x)
                    if (src.Pixel(x, y)) want.push_back({x, src.ascent - 1 - y});
            // A start value beyond any real column. A glyph without ink, such as the space, leaves
            // it unchanged, and that does no harm because no point is then shifted by it.
            int left = 1 << 20;
            // The leftmost column has to be known before points can be stored relative to it,
            // hence two passes over the same pixels.
            for (int y = 0; y < face.pixHeight; ++y)
                for (int x = 0; x < got.width; ++x)
                    if (got.pixels[size_t(y) * got.width + size_t(x)]) left = std::min(left, x);
            for (int y = 0; y < face.pixHeight; ++y)
                for (int x = 0; x < got.width; ++x)
                    if (got.pixels[size_t(y) * got.width + size_t(x)]) have.push_back({x - left, face.ascent - 1 - y});
            int srcLeft = 1 << 20;
            for (auto& p : want) srcLeft = std::min(srcLeft, p.first);
            for (auto& p : want) p.first -= srcLeft;
            std::sort(want.begin(), want.end());
            std::sort(have.begin(), have.end());
            // Only x was normalised, so a glyph moved up or down by one row still fails here.
            EXPECT_EQ(have, want);
            ++compared;
        }
        // Latin-1 and the typographic signs of 128..159.
        EXPECT_GE(compared, 215) << "size " << face.pixHeight;
    }
}

TEST(FonFile, LatinLettersTheModellerConvertsToArePresent) {
    std::vector<uint8_t> fon = ReadBytes(ModellerFontPath());
    std::vector<FontFace> faces;
    std::string error;
    ASSERT_GT(FonParse(fon.data(), fon.size(), faces, error), 0) << error;
    // Code 127 serves as the picture of a missing character: a letter equal to it in both width
    // and pixels counts as absent.
    const RasterGlyph& box = faces[0].Glyph(127);
    // In Latin-1 these are é â à ç ê ë è ï î ô û and the degree sign.
    for (uint8_t code : {233, 226, 224, 231, 234, 235, 232, 239, 238, 244, 251, 176}) {
        const RasterGlyph& g = faces[0].Glyph(code);
        EXPECT_FALSE(g.width == box.width && g.pixels == box.pixels) << int(code);
        EXPECT_NE(std::count(g.pixels.begin(), g.pixels.end(), 1), 0) << int(code);
    }
}

// Each malformed fixture is refused with a reason, and the faces already
// registered stay usable.
TEST(FonFile, MalformedFilesAreRefused) {
    // Keys are fixture file names and values are fragments searched for in the reader's message,
    // so the rest of the wording may change freely.
    const std::map<std::string, std::string> reasons = {
        {"empty.fon", "not a Windows font file"},  // the registry says "the file is empty"
        {"not-mz.fon", "not a Windows font file"},
        {"not-ne.fon", "no NE header"},
        {"ne-offset-past-end.fon", "no NE header"},
        {"truncated-in-header.fon", "no NE header"},
        {"truncated-in-resource-table.fon", "resource table is truncated"},
        {"truncated-in-glyphs.fon", "lies outside the file"},
        {"bad-alignment-shift.fon", "resource table is damaged"},
        {"resource-offset-past-end.fon", "lies outside the file"},
        {"resource-count-past-end.fon", "count runs past the end"},
        {"fontdir-count-past-end.fon", "directory's count runs past its end"},
        {"no-font-resource.fon", "holds no font"},
        {"font-size-past-end.fon", "truncated"},
        {"bad-version.fon", "version 1.0 is not supported"},
        {"vector-only.fon", "no raster font"},
        {"zero-height.fon", "bad height"},
        {"zero-glyphs.fon", "no characters"},
        {"glyph-offset-past-end.fon", "bitmap of character 42"},
        {"glyph-offset-wraps.fon", "bitmap of character 32"},
        {"face-name-past-end.fon", "face name"},
        {"face-name-unterminated.fon", "face name"},
    };
    FontUnregisterAll();
    std::vector<uint8_t> good = ReadBytes(FixturesDir() + "/good.fon");
    ASSERT_EQ(FontRegisterMemory(good.data(), good.size(), "GOOD.FON"), 2) << FontLastError();

    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FixturesDir() + "/malformed")) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        auto reason = reasons.find(name);
        // This must stop the test before reason->second is read from the end iterator.
        ASSERT_NE(reason, reasons.end()) << "a new fixture needs its reason here";
        std::vector<uint8_t> bytes = ReadBytes(entry.path().string());
        std::vector<FontFace> faces;
        std::string error;
        EXPECT_EQ(FonParse(bytes.data(), bytes.size(), faces, error), -1);
        // A refused file must not hand back the faces parsed before the fault was met.
        EXPECT_TRUE(faces.empty());
        EXPECT_NE(error.find(reason->second), std::string::npos) << error;

        EXPECT_EQ(FontRegisterMemory(bytes.data(), bytes.size(), name.c_str()), -1);
        // Registration puts the file name in front of the reader's own message, except for an
        // empty file, for which it has its own wording.
        EXPECT_EQ(std::string(FontLastError()), name + ": " + (bytes.empty() ? "the file is empty" : error));
        EXPECT_EQ(FontSelect("t'Fixture Sans'"), 0) << "the good file's faces are gone";
        ++seen;
    }
    // The lookup above catches a fixture without a reason; this catches a reason whose fixture is
    // gone.
    EXPECT_EQ(seen, int(reasons.size()));
    FontUnregisterAll();
}

TEST(FonFile, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    std::vector<uint8_t> good = ReadBytes(FixturesDir() + "/good.fon");
    // An empty vector would make the loop run zero times and the test pass without checking
    // anything.
    ASSERT_FALSE(good.empty());
    for (size_t length = 0; length < good.size(); ++length) {
        // A copy of exactly the prefix, so that the sanitizer sees any read past it.
        std::vector<uint8_t> cut(good.begin(), good.begin() + long(length));
        std::vector<FontFace> faces;
        std::string error;
        int result = FonParse(cut.data(), cut.size(), faces, error);
        // The last resource may lack some of its alignment padding.
        if (length + 15 < good.size()) {
            EXPECT_EQ(result, -1) << "length " << length;
        }
    }
}
