// Reader of FNT resources and .FON files. Every read goes through Span,
// which answers 0 past the end and remembers that it did, so each structure
// is checked against the bytes that really exist before it is used.
#include "platform/fon_format.h"

#include <algorithm>
#include <map>

namespace {

// Bytes decoded into pixels over a whole file; a file asking for more is
// refused (glyph entries may all point at one big bitmap).
constexpr size_t kPixelBudget = size_t(32) << 20;
constexpr uint16_t kMaxCell = 256;  // widest and highest glyph cell accepted
constexpr size_t kMaxFonts = 256;   // FONT resources in one file

struct Span {
    const uint8_t* data;
    size_t size;

    // Comparing count with size - offset, rather than offset + count with size, cannot wrap around
    // for a huge offset or count. The first test must stay first, since it keeps the subtraction
    // from going below zero.
    bool Has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
    uint8_t U8(size_t at) const { return at < size ? data[at] : 0; }
    // Little-endian: the bytes 0x34 0x12 give 0x1234.
    uint16_t U16(size_t at) const { return uint16_t(U8(at) | U8(at + 1) << 8); }
    // The high half is widened before the shift, because a uint16_t promotes to int and 0x8000 <<
    // 16 would not fit there.
    uint32_t U32(size_t at) const { return U16(at) | uint32_t(U16(at + 2)) << 16; }
    // A NUL-terminated string inside the span, at most maxLength characters.
    bool String(size_t at, size_t maxLength, std::string& out) const {
        out.clear();
        for (size_t i = at; i < size; ++i) {
            if (data[i] == 0) return true;
            // Tested after the NUL, so a string of exactly maxLength characters with its
            // terminator still passes.
            if (out.size() == maxLength) return false;
            out.push_back(char(data[i]));
        }
        return false;
    }
};

constexpr uint16_t kTypeFontDir = 0x8007;
constexpr uint16_t kTypeFont = 0x8008;

// A resource table entry with offset and length already shifted into bytes. The id stays as
// stored, with its high bit.
struct Resource {
    size_t offset;
    size_t length;
    uint16_t id;
};

}  // namespace

// Returns a reference into the face, valid as long as its glyphs are. A face without glyphs yields
// a static glyph of width 0, which draws nothing. Otherwise the index is only right while glyphs
// has one entry per code of firstChar..lastChar.
const RasterGlyph& FontFace::Glyph(uint8_t code) const {
    static const RasterGlyph empty;
    if (glyphs.empty()) return empty;
    if (code < firstChar || code > lastChar) {
        code = defaultChar;
        if (code < firstChar || code > lastChar) code = firstChar;
    }
    return glyphs[size_t(code - firstChar)];
}

// The face is reset first and filled as parsing goes on, so after a result of 0 or -1 it may be
// partly filled and must not be used.
int FntParse(const uint8_t* data, size_t size, FontFace& face, std::string& error) {
    face = FontFace();
    Span s{data, size};
    // Six bytes cover the version word and the 32-bit size read below.
    if (size < 6) {
        error = "the font resource is truncated";
        return -1;
    }
    uint16_t version = s.U16(0);
    if (version != 0x200 && version != 0x300) {
        error = "font format version " + std::to_string(version >> 8) + "." + std::to_string(version & 0xFF) +
                " is not supported";
        return -1;
    }
    size_t headerSize = version == 0x200 ? kFntHeaderSize2 : kFntHeaderSize3;
    size_t dfSize = s.U32(2);
    if (size < headerSize || dfSize < headerSize || dfSize > size) {
        error = "the font resource is truncated";
        return -1;
    }
    // Every later Has and String is measured against this smaller size. The fixed header fields
    // below need no check of their own, since dfSize is at least one whole header.
    s.size = dfSize;  // nothing of the font lies past its own size
    if (s.U16(0x42) & 1) {
        error = "vector fonts are not supported";
        return 0;
    }
    face.version = version;
    s.String(6, 60, face.copyright);
    face.points = s.U16(0x44);
    face.vertRes = s.U16(0x46);
    face.horizRes = s.U16(0x48);
    face.ascent = s.U16(0x4A);
    face.internalLeading = s.U16(0x4C);
    face.externalLeading = s.U16(0x4E);
    face.italic = s.U8(0x50);
    face.underline = s.U8(0x51);
    face.strikeOut = s.U8(0x52);
    face.weight = s.U16(0x53);
    face.charSet = s.U8(0x55);
    face.pixWidth = s.U16(0x56);
    face.pixHeight = s.U16(0x58);
    face.pitchAndFamily = s.U8(0x5A);
    face.avgWidth = s.U16(0x5B);
    face.maxWidth = s.U16(0x5D);
    face.firstChar = s.U8(0x5F);
    face.lastChar = s.U8(0x60);
    if (face.pixHeight == 0 || face.pixHeight > kMaxCell) {
        error = "the font has a bad height (" + std::to_string(face.pixHeight) + ")";
        return -1;
    }
    if (face.lastChar < face.firstChar) {
        error = "the font holds no characters";
        return -1;
    }
    // The sum is taken in unsigned because it can pass 255: first character 200 plus a stored 100
    // gives 300, which falls back to firstChar, where a uint8_t would have wrapped to 44.
    // Ordinarily 32 plus a stored 31 gives 63, the question mark.
    unsigned defaultChar = face.firstChar + unsigned(s.U8(0x61));
    unsigned breakChar = face.firstChar + unsigned(s.U8(0x62));
    face.defaultChar = uint8_t(defaultChar <= face.lastChar ? defaultChar : face.firstChar);
    face.breakChar = uint8_t(breakChar <= face.lastChar ? breakChar : face.firstChar);

    size_t deviceOffset = s.U32(0x65);
    size_t faceOffset = s.U32(0x69);
    if (deviceOffset != 0 && !s.String(deviceOffset, 255, face.deviceName)) {
        error = "the font's device name lies outside it";
        return -1;
    }
    // A zero offset leaves the name empty without an error, and FonParse then looks for one in the
    // font directory.
    if (faceOffset != 0 && !s.String(faceOffset, 255, face.faceName)) {
        error = "the font's face name lies outside it";
        return -1;
    }

    size_t count = size_t(face.lastChar - face.firstChar) + 1;
    // An entry is a 16-bit width followed by the bitmap's offset from the start of the resource,
    // 16 bits wide in version 2.0 and 32 bits in 3.0.
    size_t entrySize = version == 0x200 ? 4 : 6;
    if (!s.Has(headerSize, count * entrySize)) {
        error = "the font's character table is truncated";
        return -1;
    }
    face.glyphs.resize(count);
    uint16_t widest = 0;
    for (size_t i = 0; i < count; ++i) {
        size_t entry = headerSize + i * entrySize;
        uint16_t width = s.U16(entry);
        size_t offset = version == 0x200 ? s.U16(entry + 2) : s.U32(entry + 2);
        if (width > kMaxCell) {
            error = "character " + std::to_string(face.firstChar + i) + " is too wide";
            return -1;
        }
        // Rounded up to whole bytes: a glyph 9 pixels wide takes 2 columns, or 32 bytes at height
        // 16. Width 0 takes none and gives an empty glyph, though its offset must still not exceed
        // the font's size.
        size_t columns = (size_t(width) + 7) / 8;
        if (!s.Has(offset, columns * face.pixHeight)) {
            error = "the bitmap of character " + std::to_string(face.firstChar + i) + " lies outside the font";
            return -1;
        }
        RasterGlyph& g = face.glyphs[i];
        g.width = width;
        g.pixels.assign(size_t(width) * face.pixHeight, 0);
        // Bitmaps are stored in columns 8 pixels wide, each column top to
        // bottom, the leftmost pixel in the high bit.
        for (size_t x = 0; x < width; ++x) {
            // For height 16, the pixel x = 9, y = 3 lies in the second column, at offset + 16 + 3,
            // under mask 0x40. The bytes are read straight from data, which is sound only because
            // the whole bitmap was checked above.
            size_t column = offset + (x / 8) * face.pixHeight;
            uint8_t mask = uint8_t(0x80 >> (x % 8));
            for (size_t y = 0; y < face.pixHeight; ++y)
                g.pixels[y * width + x] = (data[column + y] & mask) ? 1 : 0;
        }
        widest = std::max(widest, width);
    }
    if (face.maxWidth == 0) face.maxWidth = widest;
    return 1;
}

int FonParse(const uint8_t* data, size_t size, std::vector<FontFace>& faces, std::string& error) {
    faces.clear();
    Span s{data, size};
    // The size test also guarantees that the 32-bit NE header offset at 0x3C is really there.
    if (size < 0x40 || s.U8(0) != 'M' || s.U8(1) != 'Z') {
        error = "it is not a Windows font file";
        return -1;
    }
    size_t ne = s.U32(0x3C);
    if (!s.Has(ne, 0x40) || s.U8(ne) != 'N' || s.U8(ne + 1) != 'E') {
        error = "it is not a Windows font file (no NE header)";
        return -1;
    }
    // The stored offset counts from the NE header, not from the start of the file.
    size_t table = ne + s.U16(ne + 0x24);
    if (!s.Has(table, 2)) {
        error = "the resource table lies outside the file";
        return -1;
    }
    unsigned shift = s.U16(table);
    // With this limit a 16-bit value shifted left stays below 2^31, so offsets and lengths cannot
    // overflow even a 32-bit size_t.
    if (shift > 15) {
        error = "the resource table is damaged";
        return -1;
    }
    size_t slack = (size_t(1) << shift) - 1;  // the last resource may lack its padding

    std::vector<Resource> fonts;
    std::vector<Resource> dirs;
    size_t p = table + 2;
    // Each block is an 8-byte head with type and count, then 12 bytes per resource; a type of 0
    // ends the table. Every pass moves p forward, so the loop ends even without that terminator.
    for (;;) {
        if (!s.Has(p, 2)) {
            error = "the resource table is truncated";
            return -1;
        }
        uint16_t type = s.U16(p);
        if (type == 0) break;
        if (!s.Has(p, 8)) {
            error = "the resource table is truncated";
            return -1;
        }
        size_t count = s.U16(p + 2);
        p += 8;
        if (!s.Has(p, count * 12)) {
            error = "a resource count runs past the end of the file";
            return -1;
        }
        for (size_t i = 0; i < count; ++i, p += 12) {
            Resource r{size_t(s.U16(p)) << shift, size_t(s.U16(p + 2)) << shift, s.U16(p + 6)};
            // Other resource types are stepped over without checking where they point.
            if (type != kTypeFont && type != kTypeFontDir) continue;
            // With shift 4 the slack is 15: in a 1000-byte file, a 16-byte resource at 992 has
            // only 8 bytes left but passes, and is cut to 8 below. The offset test comes first so
            // that size - r.offset cannot wrap.
            if (r.offset >= size || r.length > size - r.offset + slack) {
                error = "a font resource lies outside the file";
                return -1;
            }
            r.length = std::min(r.length, size - r.offset);
            (type == kTypeFont ? fonts : dirs).push_back(r);
        }
    }
    if (fonts.empty()) {
        error = "the file holds no font";
        return -1;
    }
    if (fonts.size() > kMaxFonts) {
        error = "the file holds too many fonts";
        return -1;
    }

    // The font directory: a count, then per font its ordinal, the fixed part
    // of its header, its device name and its face name.
    std::map<uint16_t, std::string> dirNames;
    for (const Resource& r : dirs) {
        Span d{data + r.offset, r.length};
        if (!d.Has(0, 2)) {
            error = "the font directory is truncated";
            return -1;
        }
        size_t count = d.U16(0);
        size_t q = 2;
        for (size_t i = 0; i < count; ++i) {
            if (!d.Has(q, 2 + kFontDirEntrySize)) {
                error = "the font directory's count runs past its end";
                return -1;
            }
            uint16_t ordinal = d.U16(q);
            // The two names have no fixed length, so q must pass each one and its NUL to find the
            // next entry.
            q += 2 + kFontDirEntrySize;
            std::string device, name;
            if (!d.String(q, 255, device)) {
                error = "the font directory is truncated";
                return -1;
            }
            q += device.size() + 1;
            if (!d.String(q, 255, name)) {
                error = "the font directory is truncated";
                return -1;
            }
            q += name.size() + 1;
            // When an ordinal is listed twice, the later name wins.
            dirNames[ordinal] = name;
        }
    }

    // The budget is shared by all fonts of the file. It is checked after a face is decoded, but
    // one face is bounded anyway: 256 glyphs of 256 x 256 pixels make 16 MB.
    size_t budget = kPixelBudget;
    for (const Resource& r : fonts) {
        FontFace face;
        std::string why;
        int result = FntParse(data + r.offset, r.length, face, why);
        if (result < 0) {
            faces.clear();
            error = why;
            return -1;
        }
        // A vector font is skipped without failing the file; if nothing else is in it, the empty
        // check at the end refuses it.
        if (result == 0) continue;
        size_t used = 0;
        for (const RasterGlyph& g : face.glyphs) used += g.pixels.size();
        if (used > budget) {
            faces.clear();
            error = "the fonts are too large";
            return -1;
        }
        budget -= used;
        if (face.faceName.empty()) {
            // Integer ids carry the high bit in the resource table, while the directory is looked
            // up by the plain ordinal: 0x8001 finds entry 1.
            auto named = dirNames.find(uint16_t(r.id & 0x7FFF));
            if (named != dirNames.end()) face.faceName = named->second;
        }
        faces.push_back(std::move(face));
    }
    if (faces.empty()) {
        error = "the file holds no raster font";
        return -1;
    }
    return int(faces.size());
}
