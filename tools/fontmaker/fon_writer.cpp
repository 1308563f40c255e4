/*
 * Serialises raster faces into Windows font resources and wraps them in a 16-bit library file that
 * has resources but no segments. FntWrite lays out one face as header, glyph table, bitmaps and
 * name; FonWrite calls it for each face, copies the start of each result into the font directory,
 * and then builds the file around them. Out grows a byte vector in little-endian order, and values
 * known only later are written as zeros and patched through Put16 and Put32. Offsets are taken
 * from the vector's size, so the order of the writes is the file layout.
 */
#include "tools/fontmaker/fon_writer.h"

#include <algorithm>

namespace {

struct Out {
    std::vector<uint8_t> bytes;
    void U8(unsigned v) { bytes.push_back(uint8_t(v)); }
    void U16(unsigned v) {
        U8(v & 0xFF);
        U8((v >> 8) & 0xFF);
    }
    void U32(uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    // Longer text is cut at width, and text that fills the field gets no NUL.
    void Text(const std::string& s, size_t width) {  // fixed field, NUL padded
        for (size_t i = 0; i < width; ++i) U8(i < s.size() ? uint8_t(s[i]) : 0);
    }
    void CString(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        U8(0);
    }
    void Pascal(const std::string& s) {
        U8(unsigned(std::min<size_t>(s.size(), 255)));
        bytes.insert(bytes.end(), s.begin(), s.begin() + long(std::min<size_t>(s.size(), 255)));
    }
    void Align(size_t unit) {
        while (bytes.size() % unit) U8(0);
    }
    // Patches bytes already written; at + 1 must lie inside the vector.
    void Put16(size_t at, unsigned v) {
        bytes[at] = uint8_t(v & 0xFF);
        bytes[at + 1] = uint8_t((v >> 8) & 0xFF);
    }
    void Put32(size_t at, uint32_t v) {
        Put16(at, v & 0xFFFF);
        Put16(at + 2, v >> 16);
    }
};

constexpr unsigned kShift = 4;  // resources aligned to 16 bytes

}  // namespace

std::vector<uint8_t> FntWrite(const FontFace& face) {
    size_t count = face.glyphs.size();
    size_t bitmapBytes = 0;
    for (const RasterGlyph& g : face.glyphs) bitmapBytes += (size_t(g.width) + 7) / 8 * face.pixHeight;
    uint16_t version = face.version == 0x200 ? 0x200 : 0x300;
    size_t headerSize = version == 0x200 ? kFntHeaderSize2 : kFntHeaderSize3;
    size_t entrySize = version == 0x200 ? 4 : 6;
    // A 2.0 glyph entry has a 16-bit offset. The limit is checked against the end of the bitmaps,
    // which the closing table entry stores, and the sizes are switched to 3.0 before any offset is
    // derived from them.
    if (version == 0x200 && headerSize + (count + 1) * entrySize + bitmapBytes > 0xFFFF) {
        version = 0x300;
        headerSize = kFntHeaderSize3;
        entrySize = 6;
    }
    size_t bitsOffset = headerSize + (count + 1) * entrySize;
    size_t faceOffset = bitsOffset + bitmapBytes;
    size_t total = faceOffset + face.faceName.size() + 1;

    uint16_t widest = 0;
    size_t widthBytes = 0;
    for (const RasterGlyph& g : face.glyphs) {
        widest = std::max(widest, g.width);
        widthBytes += (size_t(g.width) + 7) / 8;
    }
    Out o;
    // The header has no padding between fields, and its byte count must equal headerSize, because
    // bitsOffset and faceOffset were worked out from that.
    o.U16(version);
    o.U32(uint32_t(total));
    o.Text(face.copyright, 60);
    o.U16(0);  // raster
    o.U16(face.points);
    o.U16(face.vertRes);
    o.U16(face.horizRes);
    o.U16(face.ascent);
    o.U16(face.internalLeading);
    o.U16(face.externalLeading);
    o.U8(face.italic);
    o.U8(face.underline);
    o.U8(face.strikeOut);
    o.U16(face.weight);
    o.U8(face.charSet);
    o.U16(face.pixWidth);
    o.U16(face.pixHeight);
    o.U8(face.pitchAndFamily);
    o.U16(face.avgWidth);
    o.U16(face.maxWidth ? face.maxWidth : widest);
    o.U8(face.firstChar);
    o.U8(face.lastChar);
    // Stored relative to the first character: default 127 with first 32 is written as 95.
    o.U8(uint8_t(face.defaultChar - face.firstChar));
    o.U8(uint8_t(face.breakChar - face.firstChar));
    // Bytes in one row of all glyphs side by side, rounded up to an even count: 5 gives 6, and 6
    // stays 6.
    o.U16(unsigned((widthBytes + 1) & ~size_t(1)));
    o.U32(0);  // no device name
    o.U32(uint32_t(faceOffset));
    o.U32(0);  // bits pointer, filled in by the system when loaded
    o.U32(uint32_t(bitsOffset));
    o.U8(0);
    if (version == 0x300) {
        o.U32(face.Proportional() ? 2 : 1);  // DFF_PROPORTIONAL or DFF_FIXED
        o.U16(0);
        o.U16(0);
        o.U16(0);
        o.U32(0);
        for (int i = 0; i < 16; ++i) o.U8(0);
    }
    size_t offset = bitsOffset;
    for (size_t i = 0; i <= count; ++i) {
        uint16_t width = i < count ? face.glyphs[i].width : 0;  // the extra entry ends the table
        o.U16(width);
        if (version == 0x200)
            o.U16(unsigned(offset));
        else
            o.U32(uint32_t(offset));
        if (i < count) offset += (size_t(width) + 7) / 8 * face.pixHeight;
    }
    for (const RasterGlyph& g : face.glyphs) {
        // Bitmaps are stored in strips 8 pixels wide, each strip from top to bottom. A glyph 10
        // wide and 13 high takes 2 strips of 13 bytes, and its pixel x = 9 is bit 0x40 of strip 1.
        // Bits past the width stay 0.
        for (size_t column = 0; column < (size_t(g.width) + 7) / 8; ++column)
            for (size_t y = 0; y < face.pixHeight; ++y) {
                uint8_t b = 0;
                for (size_t bit = 0; bit < 8; ++bit) {
                    size_t x = column * 8 + bit;
                    if (x < g.width && g.pixels[y * g.width + x]) b |= uint8_t(0x80 >> bit);
                }
                o.U8(b);
            }
    }
    o.CString(face.faceName);
    return o.bytes;
}

std::vector<uint8_t> FonWrite(const std::vector<FontFace>& faces, const std::string& moduleName,
                              const std::string& description, FonLayout* layout) {
    std::vector<std::vector<uint8_t>> fonts;
    for (const FontFace& f : faces) fonts.push_back(FntWrite(f));

    // The font directory.
    Out dir;
    dir.U16(unsigned(fonts.size()));
    for (size_t i = 0; i < fonts.size(); ++i) {
        // Numbered from 1, matching the ids 0x8000 | (i + 1) in the resource table.
        dir.U16(unsigned(i + 1));
        dir.bytes.insert(dir.bytes.end(), fonts[i].begin(), fonts[i].begin() + kFontDirEntrySize);
        dir.Put32(dir.bytes.size() - 4, 0);  // dfReserved
        dir.CString(faces[i].deviceName);
        dir.CString(faces[i].faceName);
    }

    Out o;
    // MZ header and a stub that prints a line and ends when run under DOS.
    const std::string message = "This is a font file.\r\n$";
    o.U8('M');
    o.U8('Z');
    o.U16(0x80 % 512);  // bytes in the last page
    o.U16(1);           // pages
    o.U16(0);           // relocations
    o.U16(4);           // header paragraphs
    o.U16(0);
    o.U16(0xFFFF);
    o.U16(0);
    o.U16(0xB8);  // SS:SP
    o.U16(0);     // checksum
    o.U16(0);
    o.U16(0);  // CS:IP
    o.U16(0x40);  // relocation table
    o.U16(0);
    // Only 28 bytes are out so far, so padding to a multiple of 0x3C lands at 0x3C itself, where
    // the pointer to the NE header belongs.
    o.Align(0x3C);
    o.U32(0x80);  // the NE header
    const uint8_t stub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
    o.bytes.insert(o.bytes.end(), stub, stub + sizeof stub);
    o.bytes.insert(o.bytes.end(), message.begin(), message.end());
    // The stub starts at 0x40 and the message ends at 0x65, so this stops at 0x80, the address
    // already written at 0x3C.
    o.Align(0x80);

    size_t ne = o.bytes.size();
    // Room for the NE header, filled in last, when the table offsets are known.
    o.bytes.resize(ne + 0x40, 0);
    size_t resourceTable = o.bytes.size();
    o.U16(kShift);
    o.U16(0x8007);
    o.U16(1);
    o.U32(0);
    size_t dirEntry = o.bytes.size();
    o.U16(0);
    o.U16(0);
    o.U16(0x0C50);  // movable, pure, preload
    o.U16(0);       // id: a name, filled in below
    o.U32(0);
    o.U16(0x8008);
    o.U16(unsigned(fonts.size()));
    o.U32(0);
    std::vector<size_t> fontEntries;
    for (size_t i = 0; i < fonts.size(); ++i) {
        fontEntries.push_back(o.bytes.size());
        o.U16(0);
        o.U16(0);
        o.U16(0x1C30);  // movable, pure, discardable
        // The high bit marks a numeric id; without it the field is the offset of a name.
        o.U16(unsigned(0x8000 | (i + 1)));
        o.U32(0);
    }
    o.U16(0);  // end of types
    // The name's offset counts from the start of the resource table, not of the file.
    o.Put16(dirEntry + 6, unsigned(o.bytes.size() - resourceTable));
    o.Pascal("FONTDIR");
    o.U8(0);

    size_t residentNames = o.bytes.size();
    o.Pascal(moduleName);
    o.U16(0);
    o.U8(0);
    // No modules are referenced, so this table is empty and shares its offset with the next.
    size_t moduleRefs = o.bytes.size();
    size_t importedNames = o.bytes.size();
    o.U8(0);
    size_t entryTable = o.bytes.size();
    o.U16(0);
    size_t nonResident = o.bytes.size();
    o.Pascal("FONTRES 100,96,96 : " + description);
    o.U16(0);
    o.U8(0);
    size_t nonResidentEnd = o.bytes.size();

    // The resources, each aligned.
    auto place = [&](size_t entry, const std::vector<uint8_t>& data) {
        // Entries store offset and length in units of 16 bytes, so both ends are aligned before
        // they are shifted. 1000 bytes placed at 0x240 are padded to 1008 and recorded as offset
        // 0x24 and length 63.
        o.Align(size_t(1) << kShift);
        size_t at = o.bytes.size();
        o.bytes.insert(o.bytes.end(), data.begin(), data.end());
        o.Align(size_t(1) << kShift);
        o.Put16(entry, unsigned(at >> kShift));
        o.Put16(entry + 2, unsigned((o.bytes.size() - at) >> kShift));
        return at;
    };
    size_t dirAt = place(dirEntry, dir.bytes);
    std::vector<size_t> fontAt;
    for (size_t i = 0; i < fonts.size(); ++i) fontAt.push_back(place(fontEntries[i], fonts[i]));

    // The NE header.
    o.bytes[ne] = 'N';
    o.bytes[ne + 1] = 'E';
    o.bytes[ne + 2] = 5;  // linker version
    o.bytes[ne + 3] = 10;
    o.Put16(ne + 0x04, unsigned(entryTable - ne));
    o.Put16(ne + 0x06, 2);
    o.Put16(ne + 0x0C, 0x8000);  // library module
    o.Put16(ne + 0x1C, 0);       // segments
    o.Put16(ne + 0x1E, 0);       // module references
    o.Put16(ne + 0x20, unsigned(nonResidentEnd - nonResident));
    o.Put16(ne + 0x22, unsigned(resourceTable - ne));  // empty segment table
    o.Put16(ne + 0x24, unsigned(resourceTable - ne));
    o.Put16(ne + 0x26, unsigned(residentNames - ne));
    o.Put16(ne + 0x28, unsigned(moduleRefs - ne));
    o.Put16(ne + 0x2A, unsigned(importedNames - ne));
    // This offset counts from the start of the file, while the other table offsets here count from
    // the NE header.
    o.Put32(ne + 0x2C, uint32_t(nonResident));
    o.Put16(ne + 0x32, kShift);
    o.Put16(ne + 0x34, unsigned(fonts.size() + 1));
    o.bytes[ne + 0x36] = 2;  // Windows
    o.Put16(ne + 0x3E, 0x0300);

    if (layout) {
        layout->neHeader = ne;
        layout->resourceTable = resourceTable;
        layout->fontDirEntry = dirEntry;
        layout->fontEntries = fontEntries;
        layout->fontDir = dirAt;
        layout->fonts = fontAt;
    }
    return o.bytes;
}
