/*
 * Turns a PCF file, plain or gzipped, into a BitmapFont with an array of 0 or 1 pixels per glyph.
 * ReadPcfFile loads and unpacks the bytes, then ReadPcf finds each table through the table of
 * contents and reads it with one Table cursor. The order matters: properties supply ascent and
 * descent when no accelerator table can be opened, metrics give the sizes by which the bitmaps are
 * cut, and encodings come last to file the finished glyphs under their codes.
 */
#include "tools/fontmaker/pcf.h"

#include <cstdio>

#include "tools/fontmaker/inflate.h"

namespace {

constexpr uint32_t kProperties = 1u << 0;
constexpr uint32_t kAccelerators = 1u << 1;
constexpr uint32_t kMetrics = 1u << 2;
constexpr uint32_t kBitmaps = 1u << 3;
constexpr uint32_t kEncodings = 1u << 5;
constexpr uint32_t kBdfAccelerators = 1u << 8;

constexpr uint32_t kCompressedMetrics = 0x100;

// A table's reader: the byte order comes from the table's own format word.
struct Table {
    const std::vector<uint8_t>* data = nullptr;
    size_t pos = 0, end = 0;
    uint32_t format = 0;
    // Stays set after the first read past the end, where reads give 0, so a caller can read a run
    // of values and test once. OpenTable does not clear it.
    bool bad = false;

    bool BigEndian() const { return (format & 4) != 0; }
    uint8_t U8() {
        if (pos >= end) {
            bad = true;
            return 0;
        }
        return (*data)[pos++];
    }
    // Builds the value byte by byte: 0x12 0x34 gives 0x1234 in a big-endian table and 0x3412 in a
    // little-endian one.
    uint32_t Read(int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            uint32_t b = U8();
            v = BigEndian() ? (v << 8) | b : v | b << (8 * i);
        }
        return v;
    }
    int32_t I32() { return int32_t(Read(4)); }
    int16_t I16() { return int16_t(Read(2)); }
};

struct TocEntry {
    uint32_t type, format, size, offset;
};

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24;
}

// Looks only at the first entry of the type. A missing table and one that does not fit in the file
// both give false, and t then keeps its former contents.
bool OpenTable(const std::vector<uint8_t>& data, const std::vector<TocEntry>& toc, uint32_t type, Table& t) {
    for (const TocEntry& e : toc) {
        if (e.type != type) continue;
        // The offset is tested first so that the subtraction cannot wrap. The 4 bytes are for the
        // format word.
        if (e.offset > data.size() || e.size > data.size() - e.offset || e.size < 4) return false;
        t.data = &data;
        t.pos = e.offset;
        t.end = size_t(e.offset) + e.size;
        // The format word is little-endian even when the rest of the table is not, so it cannot go
        // through Read.
        t.format = Le32(data, e.offset);
        t.pos += 4;
        return true;
    }
    return false;
}

// Swaps halves, then pairs, then neighbouring bits: 0x01 becomes 0x10, then 0x40, then 0x80.
uint8_t ReverseBits(uint8_t b) {
    b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace

std::string BitmapFont::Property(const std::string& name) const {
    auto it = properties.find(name);
    return it == properties.end() ? std::string() : it->second;
}

// std::stoi throws when the text does not start with a number or the number does not fit an int;
// both give otherwise. Trailing text is ignored, so "12pt" reads as 12.
int BitmapFont::NumberProperty(const std::string& name, int otherwise) const {
    auto it = properties.find(name);
    if (it == properties.end()) return otherwise;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return otherwise;
    }
}

bool ReadPcf(const std::vector<uint8_t>& data, BitmapFont& font, std::string& error) {
    font = BitmapFont();
    if (data.size() < 8 || data[0] != 1 || data[1] != 'f' || data[2] != 'c' || data[3] != 'p') {
        error = "not a PCF font";
        return false;
    }
    uint32_t count = Le32(data, 4);
    // Each entry takes 16 bytes after the 8-byte header, so 10 tables need 168 bytes.
    if (count > 64 || data.size() < 8 + size_t(count) * 16) {
        error = "damaged table of contents";
        return false;
    }
    std::vector<TocEntry> toc(count);
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = 8 + size_t(i) * 16;
        toc[i] = {Le32(data, at), Le32(data, at + 4), Le32(data, at + 8), Le32(data, at + 12)};
    }

    Table t;
    if (OpenTable(data, toc, kProperties, t)) {
        int32_t n = t.I32();
        if (n < 0 || n > 4096) {
            error = "damaged properties";
            return false;
        }
        struct Prop {
            int32_t name;
            uint8_t isString;
            int32_t value;
        };
        std::vector<Prop> props(static_cast<size_t>(n));
        for (Prop& p : props) {
            p.name = t.I32();
            p.isString = t.U8();
            p.value = t.I32();
        }
        // Records take 9 bytes and the list is padded to a multiple of 4. As 9n and n leave the
        // same remainder, 5 records take 45 bytes and 3 more are skipped.
        if (n & 3) t.pos += size_t(4 - (n & 3));
        int32_t stringSize = t.I32();
        size_t strings = t.pos;
        if (t.bad || stringSize < 0 || strings + size_t(stringSize) > t.end) {
            error = "damaged properties";
            return false;
        }
        // Offsets count from the start of the string area. A negative one gives an empty string,
        // and text without a terminator stops at the area's end.
        auto text = [&](int32_t offset) {
            std::string s;
            for (size_t i = strings + size_t(offset); offset >= 0 && i < strings + size_t(stringSize) && data[i]; ++i)
                s.push_back(char(data[i]));
            return s;
        };
        for (const Prop& p : props)
            font.properties[text(p.name)] = p.isString ? text(p.value) : std::to_string(p.value);
    }

    // The BDF accelerators are preferred when both can be opened. A table too short for these
    // reads leaves t.bad set, which makes the metrics step below fail.
    if (OpenTable(data, toc, kBdfAccelerators, t) || OpenTable(data, toc, kAccelerators, t)) {
        t.pos += 8;
        font.fontAscent = t.I32();
        font.fontDescent = t.I32();
    } else {
        font.fontAscent = font.NumberProperty("FONT_ASCENT", 0);
        font.fontDescent = font.NumberProperty("FONT_DESCENT", 0);
    }

    std::vector<BitmapGlyph> glyphs;
    if (!OpenTable(data, toc, kMetrics, t)) {
        error = "no metrics";
        return false;
    }
    {
        bool compressed = (t.format & 0xFFFFFF00u) == kCompressedMetrics;
        int32_t n = compressed ? t.I16() : t.I32();
        if (n < 0 || n > 65536) {
            error = "damaged metrics";
            return false;
        }
        glyphs.resize(size_t(n));
        for (BitmapGlyph& g : glyphs) {
            if (compressed) {
                // Compressed metrics store each value as a byte offset by 0x80: 0x7E is -2 and
                // 0x85 is 5.
                g.leftBearing = int(t.U8()) - 0x80;
                g.rightBearing = int(t.U8()) - 0x80;
                g.advance = int(t.U8()) - 0x80;
                g.ascent = int(t.U8()) - 0x80;
                g.descent = int(t.U8()) - 0x80;
            } else {
                g.leftBearing = t.I16();
                g.rightBearing = t.I16();
                g.advance = t.I16();
                g.ascent = t.I16();
                g.descent = t.I16();
                t.I16();  // attributes
            }
            // Negative or huge boxes are refused here because the bitmap step converts the sizes
            // to unsigned and allocates width times height bytes.
            if (g.InkWidth() < 0 || g.InkHeight() < 0 || g.InkWidth() > 512 || g.InkHeight() > 512) {
                error = "damaged metrics";
                return false;
            }
        }
        if (t.bad) {
            error = "truncated metrics";
            return false;
        }
    }

    if (!OpenTable(data, toc, kBitmaps, t)) {
        error = "no bitmaps";
        return false;
    }
    {
        int32_t n = t.I32();
        // Bitmaps and metrics are matched by index, so the counts have to agree.
        if (n != int32_t(glyphs.size())) {
            error = "bitmap count differs from metrics count";
            return false;
        }
        std::vector<uint32_t> offsets(static_cast<size_t>(n));
        for (uint32_t& o : offsets) o = uint32_t(t.I32());
        // The table lists the total bitmap size for each of the four row paddings; the low two
        // format bits tell which one the stored data uses.
        int32_t sizes[4];
        for (int32_t& s : sizes) s = t.I32();
        int pad = int(t.format & 3);
        int32_t total = sizes[pad];
        if (t.bad || total < 0 || t.pos + size_t(total) > t.end) {
            error = "truncated bitmaps";
            return false;
        }
        std::vector<uint8_t> bits(data.begin() + long(t.pos), data.begin() + long(t.pos) + total);
        bool msbBits = (t.format & 8) != 0;
        bool msbBytes = (t.format & 4) != 0;
        int unit = 1 << ((t.format >> 4) & 3);
        // From here on the leftmost pixel of a byte is in bit 7, which the pixel loop below relies
        // on.
        if (!msbBits)
            for (uint8_t& b : bits) b = ReverseBits(b);
        // When bit order and byte order differ, the bytes inside each scan unit run backwards and
        // are swapped into left-to-right order.
        if (msbBits != msbBytes && unit > 1)
            for (size_t i = 0; i + size_t(unit) <= bits.size(); i += size_t(unit))
                for (int a = 0, b = unit - 1; a < b; ++a, --b) std::swap(bits[i + size_t(a)], bits[i + size_t(b)]);
        size_t padBytes = size_t(1) << pad;
        for (size_t i = 0; i < glyphs.size(); ++i) {
            BitmapGlyph& g = glyphs[i];
            size_t w = size_t(g.InkWidth()), h = size_t(g.InkHeight());
            // Rounds a row up to the padding: 11 pixels with 4-byte padding take (11 + 31) / 32 *
            // 4 = 4 bytes.
            size_t rowBytes = (w + 8 * padBytes - 1) / (8 * padBytes) * padBytes;
            if (offsets[i] > bits.size() || rowBytes * h > bits.size() - offsets[i]) {
                error = "a glyph bitmap lies outside the font";
                return false;
            }
            g.pixels.assign(w * h, 0);
            for (size_t y = 0; y < h; ++y)
                for (size_t x = 0; x < w; ++x)
                    g.pixels[y * w + x] = (bits[offsets[i] + y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
        }
    }

    if (!OpenTable(data, toc, kEncodings, t)) {
        error = "no encodings";
        return false;
    }
    {
        int min2 = t.I16(), max2 = t.I16(), min1 = t.I16(), max1 = t.I16();
        int defaultCode = uint16_t(t.I16());
        if (min2 < 0 || max2 > 255 || min2 > max2 || min1 < 0 || max1 > 255 || min1 > max1) {
            error = "damaged encodings";
            return false;
        }
        for (int b1 = min1; b1 <= max1; ++b1)
            for (int b2 = min2; b2 <= max2; ++b2) {
                // An index is read for every cell, used or not, to keep the cursor in step; 0xFFFF
                // marks a code without a glyph. Row 0x20 and column 0xAC make code 0x20AC.
                uint16_t index = uint16_t(t.I16());
                if (t.bad) {
                    error = "truncated encodings";
                    return false;
                }
                if (index == 0xFFFF || index >= glyphs.size()) continue;
                font.glyphs[uint32_t(b1 << 8 | b2)] = glyphs[index];
            }
        font.defaultChar = font.glyphs.count(uint32_t(defaultCode)) ? defaultCode : -1;
    }
    return true;
}

bool ReadPcfFile(const std::string& path, BitmapFont& font, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> raw;
    uint8_t buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) raw.insert(raw.end(), buffer, buffer + got);
    std::fclose(f);
    // Compression is recognised by content, so the file's extension does not matter.
    if (IsGzip(raw)) {
        std::vector<uint8_t> plain;
        if (!GzipDecompress(raw, plain, error)) {
            error = path + ": " + error;
            return false;
        }
        raw.swap(plain);
    }
    if (!ReadPcf(raw, font, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}
