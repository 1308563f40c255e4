// Reader of X11 PCF bitmap fonts (the format of Debian's xfonts packages).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One glyph of a bitmap font, in the font's own coordinates: the ink box
// runs from leftBearing to rightBearing horizontally (from the origin) and
// from ascent above the baseline to descent below it.
struct BitmapGlyph {
    int leftBearing = 0, rightBearing = 0;
    int advance = 0;
    int ascent = 0, descent = 0;
    std::vector<uint8_t> pixels;  // (right - left) x (ascent + descent), row by row, 0 or 1
    int InkWidth() const { return rightBearing - leftBearing; }
    int InkHeight() const { return ascent + descent; }
    bool Pixel(int x, int y) const { return pixels[size_t(y) * size_t(InkWidth()) + size_t(x)] != 0; }
};

struct BitmapFont {
    std::map<std::string, std::string> properties;  // string and number properties as text
    int fontAscent = 0, fontDescent = 0;
    int defaultChar = -1;                           // a code of the encoding, -1 if none
    std::map<uint32_t, BitmapGlyph> glyphs;         // by code: Unicode for ISO10646-1 fonts

    std::string Property(const std::string& name) const;
    int NumberProperty(const std::string& name, int otherwise) const;
};

// Reads a PCF font (already decompressed). False with a reason in error.
bool ReadPcf(const std::vector<uint8_t>& data, BitmapFont& font, std::string& error);

// Reads a .pcf or .pcf.gz file from the host.
bool ReadPcfFile(const std::string& path, BitmapFont& font, std::string& error);
