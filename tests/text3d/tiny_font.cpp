/*
 * Builds small TrueType files in memory from a plan, so that tests can choose every glyph, mapping
 * and kerning pair. Values are appended high byte first to one byte vector per table, and
 * BuildTinyFont then puts a table directory in front and joins them. The glyph data, its offsets
 * and the metrics grow in the same loop, so they share one glyph order. PutU16 and PutU32
 * overwrite bytes already there, and FindTinyTable reads the directory back to tell where a table
 * lies.
 */
#include "tiny_font.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

using Bytes = std::vector<uint8_t>;

void U8(Bytes& b, unsigned v) { b.push_back(static_cast<uint8_t>(v)); }
// The masks let a negative number go in as two's complement: -150 is written as 0xFF6A.
void U16(Bytes& b, unsigned v) {
    U8(b, (v >> 8) & 0xFF);
    U8(b, v & 0xFF);
}
void U32(Bytes& b, uint32_t v) {
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}

struct Box {
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// A glyph without points gets a box of zeros instead of the starting limits. That includes
// composites made only of components, whose left bearing therefore becomes 0.
Box BoxOf(const TinyGlyph& g) {
    Box box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    for (const auto& c : g.contours)
        for (const TinyPoint& p : c) {
            any = true;
            box.xMin = std::min(box.xMin, p.x);
            box.yMin = std::min(box.yMin, p.y);
            box.xMax = std::max(box.xMax, p.x);
            box.yMax = std::max(box.yMax, p.y);
        }
    return any ? box : Box{};
}

// Components win over contours when a glyph has both. A glyph with neither gives no bytes at all,
// which TrueType reads as an empty glyph through two equal offsets.
Bytes GlyphData(const TinyGlyph& g) {
    Bytes b;
    Box box = BoxOf(g);
    if (!g.components.empty()) {
        U16(b, 0xFFFF);  // -1 contours
        // A composite's box is fixed at 0, 0, 100, 100 and does not follow its components.
        U16(b, 0); U16(b, 0); U16(b, 100); U16(b, 100);
        for (size_t k = 0; k < g.components.size(); ++k) {
            const TinyComponent& c = g.components[k];
            // Bit 0x0020 tells the reader that another component follows, so it is added to all
            // but the last.
            U16(b, c.flags | (k + 1 < g.components.size() ? 0x0020u : 0u));
            U16(b, c.glyph);
            // Bit 0x0001 chooses the width of both arguments, 16 or 8 bits.
            if (c.flags & 0x0001) {
                U16(b, static_cast<uint16_t>(c.arg1)); U16(b, static_cast<uint16_t>(c.arg2));
            } else {
                U8(b, static_cast<uint8_t>(c.arg1)); U8(b, static_cast<uint8_t>(c.arg2));
            }
            // The words go out as given: the plan has to supply as many as the scale bits in the
            // flags announce.
            for (int16_t v : c.transform) U16(b, static_cast<uint16_t>(v));
        }
        return b;
    }
    if (g.contours.empty()) return b;
    U16(b, static_cast<unsigned>(g.contours.size()));
    U16(b, box.xMin); U16(b, box.yMin); U16(b, box.xMax); U16(b, box.yMax);
    // The format stores the index of each contour's last point, so the count starts at -1: two
    // contours of four points give 3 and 7.
    int end = -1;
    for (const auto& c : g.contours) {
        end += static_cast<int>(c.size());
        U16(b, static_cast<unsigned>(end));
    }
    U16(b, 0);  // no instructions
    std::vector<TinyPoint> all;
    // The flags, the x values and the y values form three separate runs over all the points,
    // whatever the contour.
    for (const auto& c : g.contours) all.insert(all.end(), c.begin(), c.end());
    for (const TinyPoint& p : all) U8(b, p.on ? 1 : 0);  // 16-bit deltas for x and y
    // Each coordinate is the step from the point before, also across contours: y values 0, 500,
    // 500 are written as 0, 500, 0.
    int x = 0, y = 0;
    for (const TinyPoint& p : all) {
        U16(b, static_cast<uint16_t>(p.x - x));
        x = p.x;
    }
    for (const TinyPoint& p : all) {
        U16(b, static_cast<uint16_t>(p.y - y));
        y = p.y;
    }
    return b;
}

Bytes CmapTable(const TinyFontPlan& s) {
    Bytes sub;
    if (s.cmapFormat == 0) {
        // 262 is the six-byte header and the 256 one-byte entries. Codes from 256 up have no place
        // here and are left out.
        U16(sub, 0); U16(sub, 262); U16(sub, 0);
        uint8_t map[256] = {};
        for (auto [code, glyph] : s.charMap)
            if (code < 256) map[code] = static_cast<uint8_t>(glyph);
        sub.insert(sub.end(), map, map + 256);
    } else if (s.cmapFormat == 4) {
        // One segment per code, and the closing 0xFFFF segment.
        size_t segs = s.charMap.size() + 1;
        // Fourteen header bytes, two of padding and four 16-bit arrays: two codes make three
        // segments and 40 bytes. A segment's end and start are the same code, and the format wants
        // them in rising order.
        U16(sub, 4); U16(sub, static_cast<unsigned>(16 + 8 * segs)); U16(sub, 0);
        U16(sub, static_cast<unsigned>(2 * segs)); U16(sub, 0); U16(sub, 0); U16(sub, 0);
        for (auto [code, glyph] : s.charMap) U16(sub, code);
        U16(sub, 0xFFFF);
        U16(sub, 0);  // reserved pad
        for (auto [code, glyph] : s.charMap) U16(sub, code);
        U16(sub, 0xFFFF);
        // The glyph is code plus delta, modulo 65536: code 65 for glyph 2 stores -63, or 0xFFC1.
        // The closing segment's delta of 1 takes 0xFFFF to glyph 0.
        for (auto [code, glyph] : s.charMap) U16(sub, static_cast<uint16_t>(glyph - code));
        U16(sub, 1);
        for (size_t k = 0; k < segs; ++k) U16(sub, 0);
    } else {
        // Any other format gets a bare header with its number and no mapping.
        U16(sub, s.cmapFormat); U16(sub, 10); U16(sub, 0); U16(sub, 0); U16(sub, 0);
    }
    Bytes b;
    U16(b, 0); U16(b, 1);
    U16(b, s.cmapPlatform); U16(b, s.cmapEncoding); U32(b, 12);
    b.insert(b.end(), sub.begin(), sub.end());
    return b;
}

Bytes NameTable(const TinyFontPlan& s) {
    Bytes wide;
    for (char c : s.fullName) U16(wide, static_cast<unsigned char>(c));
    Bytes b;
    // The strings start at 30, after six header bytes and two records of twelve. The Macintosh
    // record has one byte a character; the Microsoft one has two, and its string starts where the
    // first ends.
    U16(b, 0); U16(b, 2); U16(b, 6 + 2 * 12);
    U16(b, 1); U16(b, 0); U16(b, 0); U16(b, 4); U16(b, static_cast<unsigned>(s.fullName.size())); U16(b, 0);
    U16(b, 3); U16(b, 1); U16(b, 1033); U16(b, 4); U16(b, static_cast<unsigned>(wide.size()));
    U16(b, static_cast<unsigned>(s.fullName.size()));
    b.insert(b.end(), s.fullName.begin(), s.fullName.end());
    b.insert(b.end(), wide.begin(), wide.end());
    return b;
}

Bytes KernTable(const TinyFontPlan& s) {
    Bytes b;
    U16(b, 0); U16(b, 1);
    // Fourteen bytes of headers and six a pair: two pairs give 26.
    U16(b, 0); U16(b, static_cast<unsigned>(14 + 6 * s.kern.size()));
    U8(b, s.kernFormat); U8(b, s.kernFlags);
    U16(b, static_cast<unsigned>(s.kern.size())); U16(b, 0); U16(b, 0); U16(b, 0);
    for (const TinyKern& k : s.kern) {
        U16(b, k.left); U16(b, k.right); U16(b, static_cast<uint16_t>(k.value));
    }
    return b;
}

}  // namespace

// Overwrites and does not extend: both bytes must already exist.
void PutU16(std::vector<uint8_t>& file, size_t at, uint16_t value) {
    file[at] = static_cast<uint8_t>(value >> 8);
    file[at + 1] = static_cast<uint8_t>(value);
}

void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
    PutU16(file, at, static_cast<uint16_t>(value >> 16));
    PutU16(file, at + 2, static_cast<uint16_t>(value));
}

std::vector<uint8_t> BuildTinyFont(const TinyFontPlan& s) {
    Bytes glyf, loca, hmtx;
    for (const TinyGlyph& g : s.glyphs) {
        // The offset is taken before the glyph is added. Short offsets are stored halved, which
        // the padding to four bytes makes exact: a 38-byte glyph fills 40, so the next entry is
        // 20.
        if (s.longLoca) U32(loca, static_cast<uint32_t>(glyf.size()));
        else U16(loca, static_cast<unsigned>(glyf.size() / 2));
        Bytes data = GlyphData(g);
        glyf.insert(glyf.end(), data.begin(), data.end());
        while (glyf.size() % 4) glyf.push_back(0);
        U16(hmtx, static_cast<unsigned>(g.advance));
        U16(hmtx, static_cast<uint16_t>(BoxOf(g).xMin));
    }
    // One more offset than there are glyphs: the last glyph's length is the difference to this
    // one.
    if (s.longLoca) U32(loca, static_cast<uint32_t>(glyf.size()));
    else U16(loca, static_cast<unsigned>(glyf.size() / 2));

    Bytes head(54, 0);
    PutU16(head, 18, s.unitsPerEm);
    PutU16(head, 50, s.longLoca ? 1 : 0);
    Bytes maxp;
    U32(maxp, 0x00005000); U16(maxp, static_cast<unsigned>(s.glyphs.size()));
    Bytes hhea(36, 0);
    // The number of full metrics equals the glyph count, as the loop above wrote an advance and a
    // bearing for each.
    PutU16(hhea, 34, static_cast<uint16_t>(s.glyphs.size()));

    std::vector<std::pair<std::string, Bytes>> tables = {
        {"cmap", CmapTable(s)}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", NameTable(s)}};
    if (s.withKern) tables.push_back({"kern", KernTable(s)});

    Bytes file;
    U32(file, 0x00010000); U16(file, static_cast<unsigned>(tables.size())); U16(file, 0); U16(file, 0); U16(file, 0);
    // Data begins after the twelve-byte header and sixteen bytes a table: at 140 for eight tables.
    size_t offset = 12 + 16 * tables.size();
    for (const auto& [tag, data] : tables) {
        file.insert(file.end(), tag.begin(), tag.end());
        U32(file, 0);
        U32(file, static_cast<uint32_t>(offset));
        U32(file, static_cast<uint32_t>(data.size()));
        // The rounding has to agree with the padding written below, or later offsets would point
        // into the wrong table. The length in the directory stays unpadded.
        offset += (data.size() + 3) / 4 * 4;
    }
    for (const auto& [tag, data] : tables) {
        file.insert(file.end(), data.begin(), data.end());
        while (file.size() % 4) file.push_back(0);
    }
    return file;
}

// Expects a complete file of this layout and a tag of four characters. `table` gets the position
// of the directory entry, then the data's offset and length; it is left as it was when the tag is
// not found.
bool FindTinyTable(const std::vector<uint8_t>& file, const char* tag, TinyTable& table) {
    size_t count = static_cast<size_t>(file[4] << 8 | file[5]);
    for (size_t k = 0; k < count; ++k) {
        size_t entry = 12 + 16 * k;
        if (std::memcmp(&file[entry], tag, 4) != 0) continue;
        auto u32 = [&](size_t at) {
            return static_cast<size_t>(file[at]) << 24 | static_cast<size_t>(file[at + 1]) << 16 |
                   static_cast<size_t>(file[at + 2]) << 8 | file[at + 3];
        };
        table = TinyTable{entry, u32(entry + 8), u32(entry + 12)};
        return true;
    }
    return false;
}

// The corners run clockwise with y upward, the direction TrueType uses for an outer contour.
TinyGlyph TinySquare(int size, int advance) {
    TinyGlyph g;
    g.contours = {{{0, 0}, {0, size}, {size, size}, {size, 0}}};
    g.advance = advance;
    return g;
}
