// Every TrueType file Debian ships here, through the generator as the dialog
// runs it: a closed solid and no box, or one box and nothing written. Then
// hostile fonts made from a real one: every table cut, moved past the end or
// given lying counts, each refused with its box.
//
// CI takes every second file under /usr/share/fonts and two small fonts for
// the hostile ones; MIRDAN_FONT_SWEEP=all takes every file and a large font
// too (see the README).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/shapes/text3d_run.h"
#include "modeller/ui/window.h"
#include "support/scene_text.h"
#include "support/test_drive.h"
#include "text3d_helpers.h"
#include "tiny_font.h"

namespace {

// The font files the program may be pointed at, in name order.
std::vector<std::string> ShippedFontFiles() {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::string name = it->path().string();
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* end : {".ttf", ".otf", ".ttc"}) {
            if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, end) == 0) files.push_back(name);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string FileBytes(const std::string& path) { return ReadHostFile(path); }

}  // namespace

// Up to four printable characters the font has outlines for ("" when none:
// a font of another script, whose letters the dialog cannot type; what it
// does not map shows its .notdef glyph, often a box).
std::string TextTheFontHas(const std::string& path, uint16_t& status) {
    TrueTypeFont font;
    OpenTrueTypeFont(font, path.c_str(), 3, 1, 1033);
    status = font.status;
    std::string text;
    if (font.status != TrueTypeReady) return text;
    for (int code : {'A', 'g', '&', '9', 'k', 'O', '%', '?', '@', 'x', '2', 'W'}) {
        const uint16_t glyph = MapCharToGlyph(font, static_cast<uint32_t>(code));
        if (glyph != 0 && glyph < font.glyphs.size() && !font.glyphs[glyph].contours.empty()) text += static_cast<char>(code);
        if (text.size() == 4) break;
    }
    return text;
}

TEST(ShippedFonts, EachIsAClosedSolidOrRefusedWithABox) {
    const char* sweep = std::getenv("MIRDAN_FONT_SWEEP");
    const bool all = sweep != nullptr && std::string(sweep) == "all";
    const std::vector<std::string> files = ShippedFontFiles();
    ASSERT_GT(files.size(), 50u) << "the Debian fonts are not installed (scripts/setup-deps.sh)";
    FontRun run;
    for (size_t i = 0; i < files.size(); i += all ? 1 : 2) {
        SCOPED_TRACE(files[i]);
        uint16_t status = 0;
        const std::string text = TextTheFontHas(files[i], status);
        const FontRunOutcome o = run.Run(FileBytes(files[i]), text.empty() ? "Ag&9" : text, 0.012f);
        if (status != TrueTypeReady) {
            // A font without a Microsoft Unicode map (povlogo) is the one kind refused.
            EXPECT_EQ(status, TrueTypeNoCharMap);
            EXPECT_NE(o.result, FontShapeDone);
            ASSERT_EQ(o.boxes.size(), 1u);
            EXPECT_EQ(o.boxes[0], "ERROR MIRDAN|Unable to read TTF file.");
            continue;
        }
        ASSERT_EQ(o.result, FontShapeDone) << (o.boxes.empty() ? "" : o.boxes[0]);
        EXPECT_TRUE(o.boxes.empty()) << o.boxes[0];
        TriangleList triangles;
        ASSERT_TRUE(ReadResultTriangles(o.written, triangles));
        if (text.empty() && triangles.triangles.empty()) {
            // A font of another script without a .notdef outline: nothing to build,
            // and the import that follows says so ("No triangles in the file").
            continue;
        }
        const MeshCheck check = CheckMesh({&triangles});
        EXPECT_TRUE(check.Closed()) << "\"" << text << "\": " << check;
    }
}

namespace {

uint16_t GetU16(const std::vector<uint8_t>& f, size_t at) {
    return at + 2 <= f.size() ? static_cast<uint16_t>(f[at] << 8 | f[at + 1]) : 0;
}

// One hostile change to a real font.
struct Hostile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every table of the font moved past the end, cut, made empty or endless,
// and the counts the reader trusts set to values that lie.
std::vector<Hostile> HostileVariants(const std::vector<uint8_t>& good) {
    std::vector<Hostile> out;
    auto add = [&](const std::string& name, const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> f = good;
        change(f);
        out.push_back({name, std::move(f)});
    };
    const uint16_t tables = GetU16(good, 4);
    const uint32_t size = static_cast<uint32_t>(good.size());
    for (uint16_t i = 0; i < tables; ++i) {
        const size_t entry = 12 + 16 * size_t{i};
        const std::string tag(reinterpret_cast<const char*>(good.data() + entry), 4);
        const uint32_t offset = static_cast<uint32_t>(good[entry + 8] << 24 | good[entry + 9] << 16 |
                                                      good[entry + 10] << 8 | good[entry + 11]);
        const uint32_t length = static_cast<uint32_t>(good[entry + 12] << 24 | good[entry + 13] << 16 |
                                                      good[entry + 14] << 8 | good[entry + 15]);
        const struct {
            const char* what;
            size_t field;
            uint32_t value;
        } lies[] = {
            {"past the end", 8, size},          {"across the end", 8, size - 2}, {"at a wrapping offset", 8, 0xFFFFFFF0u},
            {"at the directory", 8, 0},         {"empty", 12, 0},                {"one byte long", 12, 1},
            {"endless", 12, 0xFFFFFFFFu},       {"cut in half", 12, length / 2}, {"longer than the file", 12, size},
        };
        for (const auto& lie : lies) add(tag + " " + lie.what, [&](std::vector<uint8_t>& f) { PutU32(f, entry + lie.field, lie.value); });
        (void)offset;
    }
    // Counts inside the tables.
    const struct {
        const char* tag;
        size_t at;
        const char* what;
        std::vector<uint16_t> values;
    } counts[] = {
        {"head", 18, "unitsPerEm", {0, 1, 0xFFFF}},
        {"head", 50, "indexToLocFormat", {0, 1, 2, 0xFFFF}},
        {"maxp", 4, "numGlyphs", {0, 1, 2, 0xFFFF}},
        {"hhea", 34, "numberOfHMetrics", {0, 1, 0xFFFF}},
        {"cmap", 2, "numTables", {0, 0xFFFF}},
        {"kern", 2, "nTables", {0xFFFF}},
        {"kern", 10, "nPairs", {0, 0xFFFF}},
        {"name", 2, "count", {0xFFFF}},
        {"name", 4, "stringOffset", {0xFFFF}},
    };
    for (const auto& c : counts) {
        TinyTable t;
        if (!FindTinyTable(good, c.tag, t)) continue;
        for (uint16_t v : c.values)
            add(std::string(c.tag) + " " + c.what + " " + std::to_string(v), [&](std::vector<uint8_t>& f) { PutU16(f, t.offset + c.at, v); });
    }
    // The character map's own subtable: its format and, for format 4, the segment count.
    TinyTable cmap;
    if (FindTinyTable(good, "cmap", cmap)) {
        for (uint16_t r = 0; r < GetU16(good, cmap.offset + 2); ++r) {
            const size_t record = cmap.offset + 4 + 8 * size_t{r};
            const size_t sub = cmap.offset + (size_t{GetU16(good, record + 4)} << 16 | GetU16(good, record + 6));
            const std::string where = "cmap subtable " + std::to_string(r);
            add(where + " at 0xFFFFFFF0", [&](std::vector<uint8_t>& f) { PutU32(f, record + 4, 0xFFFFFFF0u); });
            for (uint16_t v : {uint16_t{0}, uint16_t{1}, uint16_t{2}, uint16_t{0xFFFE}})
                add(where + " length " + std::to_string(v), [&](std::vector<uint8_t>& f) { PutU16(f, sub + 2, v); });
            if (GetU16(good, sub) == 4) {
                for (uint16_t v : {uint16_t{0}, uint16_t{1}, uint16_t{0xFFFE}})
                    add(where + " segCountX2 " + std::to_string(v), [&](std::vector<uint8_t>& f) { PutU16(f, sub + 6, v); });
            }
        }
    }
    // Every glyph's outline header, for the first glyphs: contour count,
    // first end point and instruction length set to what no glyph holds.
    TinyTable head, loca, glyf;
    if (FindTinyTable(good, "head", head) && FindTinyTable(good, "loca", loca) && FindTinyTable(good, "glyf", glyf)) {
        const bool longLoca = GetU16(good, head.offset + 50) == 1;
        for (size_t g = 0; g < 24; ++g) {
            const size_t at = longLoca ? (size_t{GetU16(good, loca.offset + g * 4)} << 16 | GetU16(good, loca.offset + g * 4 + 2))
                                       : size_t{GetU16(good, loca.offset + g * 2)} * 2;
            const size_t next = longLoca ? (size_t{GetU16(good, loca.offset + g * 4 + 4)} << 16 | GetU16(good, loca.offset + g * 4 + 6))
                                         : size_t{GetU16(good, loca.offset + g * 2 + 2)} * 2;
            const std::string where = "glyph " + std::to_string(g);
            add(where + " loca entry 0xFFFF", [&](std::vector<uint8_t>& f) { PutU16(f, loca.offset + g * (longLoca ? 4 : 2), 0xFFFF); });
            if (next <= at) continue;   // an empty glyph
            const size_t outline = glyf.offset + at;
            const int16_t contours = static_cast<int16_t>(GetU16(good, outline));
            for (uint16_t v : {uint16_t{0x7FFF}, uint16_t{0xFFFF}, uint16_t{0x8000}})
                add(where + " numberOfContours " + std::to_string(v), [&](std::vector<uint8_t>& f) { PutU16(f, outline, v); });
            if (contours > 0) {
                add(where + " first end point 0xFFFF", [&](std::vector<uint8_t>& f) { PutU16(f, outline + 10, 0xFFFF); });
                add(where + " end points going back", [&](std::vector<uint8_t>& f) { PutU16(f, outline + 10 + 2 * (contours - 1), 0); });
                add(where + " instructions 0xFFFF", [&](std::vector<uint8_t>& f) { PutU16(f, outline + 10 + 2 * contours, 0xFFFF); });
            }
        }
    }
    return out;
}

}  // namespace

// Each hostile font through the generator: refused with one box and nothing
// built, or (a change the reader does not depend on) a closed solid of
// finite numbers and no box; never a crash or a hang.
TEST(HostileFonts, EachIsRefusedWithABoxOrBuiltWhole) {
    const char* sweep = std::getenv("MIRDAN_FONT_SWEEP");
    std::vector<const char*> fonts = {"cyrvetic.ttf", "crystal.ttf"};
    // A large font with composite glyphs takes a minute under the sanitizers.
    if (sweep != nullptr && std::string(sweep) == "all") fonts.push_back("DejaVuSansMono.ttf");
    FontRun run;
    for (const char* name : fonts) {
        const std::string path = DebianFont(name);
        ASSERT_FALSE(path.empty()) << name << " is not installed (scripts/setup-deps.sh)";
        const std::string bytes = ReadHostFile(path);
        const std::vector<uint8_t> good(bytes.begin(), bytes.end());
        int refused = 0;
        for (const Hostile& h : HostileVariants(good)) {
            SCOPED_TRACE(std::string(name) + ": " + h.name);
            const FontRunOutcome o = run.Run(std::string(h.bytes.begin(), h.bytes.end()), "Ag&9", 0);
            if (o.result != FontShapeDone) {
                EXPECT_EQ(o.boxes.size(), 1u);
                ++refused;
                continue;
            }
            EXPECT_TRUE(o.boxes.empty()) << o.boxes[0];
            EXPECT_FALSE(HasNonFiniteNumber(o.written));
            TriangleList triangles;
            ASSERT_TRUE(ReadResultTriangles(o.written, triangles));
            const MeshCheck check = CheckMesh({&triangles});
            EXPECT_TRUE(triangles.triangles.empty() || check.Closed()) << check;
        }
        EXPECT_GT(refused, 0) << name;
        std::printf("%s: %d of %zu hostile variants refused\n", name, refused, HostileVariants(good).size());
    }
}
