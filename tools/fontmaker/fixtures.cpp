/*
 * Builds test fonts in memory: one good .FON file and a set of copies, each spoiled in its own
 * way. MakeFontFixtures trims a converted face, writes it in two versions through FonWrite, and
 * uses the FonLayout filled in by that call to find the bytes to overwrite or the length to cut
 * to. Field offsets within a font resource follow the order in which FntWrite emits its header, so
 * the two must change together.
 */
#include "tools/fontmaker/fixtures.h"

#include "tools/fontmaker/convert.h"
#include "tools/fontmaker/fon_writer.h"

namespace {

// Overwrites two existing bytes, low byte first; b must already reach at + 1.
void Put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
    b[at] = uint8_t(v & 0xFF);
    b[at + 1] = uint8_t((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}

}  // namespace

std::vector<FontFixture> MakeFontFixtures(const BitmapFont& source) {
    FontFace v2 = FaceFromBitmapFont(source, "MS Sans Serif", 0x200);
    v2.lastChar = 126;
    v2.glyphs.resize(size_t(126 - 32 + 1));
    // Character 127, the converted face's default, is now outside the range, so '?' replaces it.
    v2.defaultChar = '?';
    FontFace v3 = v2;
    v3.version = 0x300;
    v3.faceName = "Fixture Sans";
    FonLayout at;
    std::vector<uint8_t> good = FonWrite({v2, v3}, "FIXTURE", "fixture", &at);

    std::vector<FontFixture> out;
    out.push_back({"good.fon", good});
    auto variant = [&](const std::string& name, auto change) {
        // Each change works on a fresh copy, so faults do not add up.
        std::vector<uint8_t> b = good;
        change(b);
        out.push_back({"malformed/" + name, b});
    };
    size_t font0 = at.fonts[0], font1 = at.fonts[1];
    variant("empty.fon", [](std::vector<uint8_t>& b) { b.clear(); });
    variant("not-mz.fon", [](std::vector<uint8_t>& b) {
        std::string text = "This is a text file, not a font.\r\n";
        b.assign(text.begin(), text.end());
        b.resize(0x80, ' ');
    });
    variant("not-ne.fon", [&](std::vector<uint8_t>& b) { b[at.neHeader] = 'P'; });
    variant("ne-offset-past-end.fon", [&](std::vector<uint8_t>& b) { Put32(b, 0x3C, uint32_t(b.size() - 8)); });
    variant("truncated-in-header.fon", [&](std::vector<uint8_t>& b) { b.resize(at.neHeader + 0x30); });
    variant("truncated-in-resource-table.fon", [&](std::vector<uint8_t>& b) { b.resize(at.resourceTable + 5); });
    variant("truncated-in-glyphs.fon", [&](std::vector<uint8_t>& b) { b.resize(font1 + 0x200); });
    variant("bad-alignment-shift.fon", [&](std::vector<uint8_t>& b) { Put16(b, at.resourceTable, 40); });
    variant("resource-offset-past-end.fon", [&](std::vector<uint8_t>& b) { Put16(b, at.fontEntries[1], 0xFFF0); });
    // The FONT type's count lies 6 bytes before its first entry, and its type id 8 bytes before.
    variant("resource-count-past-end.fon", [&](std::vector<uint8_t>& b) { Put16(b, at.fontEntries[0] - 6, 0x7FFF); });
    variant("fontdir-count-past-end.fon", [&](std::vector<uint8_t>& b) { Put16(b, at.fontDir, 0x4000); });
    variant("no-font-resource.fon", [&](std::vector<uint8_t>& b) { Put16(b, at.fontEntries[0] - 8, 0x8009); });
    variant("font-size-past-end.fon", [&](std::vector<uint8_t>& b) { Put32(b, font0 + 2, 0x00100000); });
    variant("bad-version.fon", [&](std::vector<uint8_t>& b) { Put16(b, font1, 0x0100); });
    variant("vector-only.fon", [&](std::vector<uint8_t>& b) {
        Put16(b, font0 + 0x42, 1);
        Put16(b, font1 + 0x42, 1);
    });
    variant("zero-height.fon", [&](std::vector<uint8_t>& b) { Put16(b, font0 + 0x58, 0); });
    variant("zero-glyphs.fon", [&](std::vector<uint8_t>& b) {
        b[font0 + 0x5F] = 'z';  // first character after the last
        b[font0 + 0x60] = 'a';
    });
    variant("glyph-offset-past-end.fon", [&](std::vector<uint8_t>& b) {
        // Entries in a 3.0 glyph table take 6 bytes, width first: entry 10 is character 32 + 10 =
        // 42, and the 2 skips its width.
        Put32(b, font1 + kFntHeaderSize3 + 6 * 10 + 2, 0x7FFFFFF0u);  // character 42
    });
    variant("glyph-offset-wraps.fon", [&](std::vector<uint8_t>& b) {
        Put32(b, font1 + kFntHeaderSize3 + 2, 0xFFFFFFFFu);
    });
    variant("face-name-past-end.fon", [&](std::vector<uint8_t>& b) { Put32(b, font0 + 0x69, 0xFFFF); });
    variant("face-name-unterminated.fon", [&](std::vector<uint8_t>& b) {
        uint32_t dfSize = uint32_t(b[font0 + 2] | b[font0 + 3] << 8 | b[font0 + 4] << 16);
        // The name offset points at the resource's last byte, the terminating NUL, which then
        // becomes 'X', so no NUL is left before the resource ends.
        Put32(b, font0 + 0x69, dfSize - 1);
        b[font0 + dfSize - 1] = 'X';
    });
    return out;
}
