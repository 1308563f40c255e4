/*
 * Converts a bitmap font into a FontFace with one glyph for each code from 32 to 255.
 * AnsiToUnicode maps a code to its code point, and FaceFromBitmapFont looks that up in the source
 * font in two passes: first to find the common cell height, then to copy ink into cells of that
 * height. The measuring pass has to come first, since the ascent and height it settles place each
 * row of pixels.
 */
#include "tools/fontmaker/convert.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint8_t kFirst = 32;
constexpr uint8_t kLast = 255;
constexpr uint8_t kDefault = 127;

// Code page 1252, characters 128..159.
constexpr uint16_t kAnsi80[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

uint32_t AnsiToUnicode(uint8_t code) {
    if (code == 127) return 0;
    if (code >= 0x80 && code < 0xA0) return kAnsi80[code - 0x80];
    return code;
}

FontFace FaceFromBitmapFont(const BitmapFont& font, const std::string& faceName, uint16_t version) {
    // ISO 8859-1 fonts carry only Latin-1; their codes 128..159 are controls.
    bool unicode = font.Property("CHARSET_REGISTRY") == "ISO10646";
    auto source = [&](unsigned code) -> const BitmapGlyph* {
        uint32_t cp = AnsiToUnicode(uint8_t(code));
        // Signs above 0xFF exist only in a Unicode source; with a Latin-1 source they yield null
        // and so get the box.
        if (cp == 0 || (!unicode && cp >= 0x80 && cp < 0xA0) || (!unicode && cp > 0xFF)) return nullptr;
        auto it = font.glyphs.find(cp);
        return it == font.glyphs.end() ? nullptr : &it->second;
    };

    int ascent = font.fontAscent, descent = font.fontDescent;
    // The declared ascent and descent grow to the tallest ink in use, which keeps the row ascent -
    // g->ascent + y below from going negative. The counter is unsigned because a uint8_t would
    // wrap from 255 to 0 and never end the loop.
    for (unsigned c = kFirst; c <= kLast; ++c)
        if (const BitmapGlyph* g = source(c)) {
            ascent = std::max(ascent, g->ascent);
            descent = std::max(descent, g->descent);
        }
    int height = ascent + descent;
    int pixelSize = font.NumberProperty("PIXEL_SIZE", height);
    int capHeight = font.NumberProperty("CAP_HEIGHT", std::max(1, ascent - 2));

    FontFace face;
    face.version = version;
    face.faceName = faceName;
    face.copyright = font.Property("COPYRIGHT").substr(0, 60);
    // POINT_SIZE is in tenths of a point, so 125 gives (125 + 5) / 10 = 13.
    face.points = uint16_t((font.NumberProperty("POINT_SIZE", pixelSize * 10) + 5) / 10);
    face.vertRes = uint16_t(font.NumberProperty("RESOLUTION_Y", 96));
    face.horizRes = uint16_t(font.NumberProperty("RESOLUTION_X", face.vertRes));
    face.ascent = uint16_t(ascent);
    face.pixHeight = uint16_t(height);
    face.internalLeading = uint16_t(std::max(0, height - pixelSize));
    std::string weight = font.Property("WEIGHT_NAME");
    face.weight = weight == "Bold" ? 700 : 400;
    face.italic = font.Property("SLANT") == "I" || font.Property("SLANT") == "O";
    face.charSet = 0;
    face.pitchAndFamily = 0x21;  // proportional, Swiss
    face.firstChar = kFirst;
    face.lastChar = kLast;
    face.defaultChar = kDefault;
    face.breakChar = ' ';

    // The default glyph: an open box on the baseline.
    int avg = font.NumberProperty("AVERAGE_WIDTH", 60);
    RasterGlyph box;
    // AVERAGE_WIDTH is in tenths of a pixel: 60 gives a box 5 wide in a cell of 6, the last column
    // staying blank as a gap.
    int boxWidth = std::max(3, (avg + 5) / 10 - 1);
    box.width = uint16_t(boxWidth + 1);
    box.pixels.assign(size_t(box.width) * size_t(height), 0);
    int top = std::max(0, ascent - capHeight);
    for (int y = top; y < ascent; ++y)
        for (int x = 0; x < boxWidth; ++x)
            if (y == top || y == ascent - 1 || x == 0 || x == boxWidth - 1)
                box.pixels[size_t(y) * box.width + size_t(x)] = 1;

    face.glyphs.resize(size_t(kLast - kFirst) + 1);
    uint16_t widest = 0;
    for (unsigned c = kFirst; c <= kLast; ++c) {
        RasterGlyph& out = face.glyphs[c - kFirst];
        const BitmapGlyph* g = source(c);
        if (!g) {
            out = box;
        } else {
            // Ink left of the origin moves right by its overhang. With leftBearing -2, advance 6
            // and rightBearing 5, shift is 2, the width 8 and the first ink column 0.
            int shift = std::max(0, -g->leftBearing);
            int width = std::max(g->advance, g->rightBearing) + shift;
            out.width = uint16_t(std::max(0, width));
            out.pixels.assign(size_t(out.width) * size_t(height), 0);
            for (int y = 0; y < g->InkHeight(); ++y)
                for (int x = 0; x < g->InkWidth(); ++x) {
                    if (!g->Pixel(x, y)) continue;
                    int cx = g->leftBearing + shift + x;
                    int cy = ascent - g->ascent + y;
                    out.pixels[size_t(cy) * out.width + size_t(cx)] = 1;
                }
        }
        widest = std::max(widest, out.width);
    }
    face.maxWidth = widest;
    face.avgWidth = uint16_t(std::lround(avg / 10.0));
    return face;
}
