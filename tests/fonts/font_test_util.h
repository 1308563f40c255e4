// Helpers shared by the font tests.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fon_format.h"

// A file that cannot be opened gives the same empty vector as an empty file, so callers that need
// the difference must check for it. A read error ends the loop like the end of the file and keeps
// what was read so far.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::vector<uint8_t> data;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        uint8_t buffer[65536];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.insert(data.end(), buffer, buffer + got);
        std::fclose(f);
    }
    return data;
}

inline std::string ModellerFontPath() { return std::string(MIRDAN_SOURCE_DIR) + "/data/SYSTEM/MODELLER.FON"; }
inline std::string X11FontRoot() { return "/usr/share/fonts/X11"; }

// A face of the given size whose glyph for code c is a (c % 7 + 2)-wide
// block pattern, so that every glyph differs from its neighbours.
inline FontFace SyntheticFace(const std::string& name, uint16_t height, bool proportional, uint16_t version = 0x300,
                              uint8_t first = 32, uint8_t last = 126) {
    FontFace f;
    f.version = version;
    f.faceName = name;
    f.pixHeight = height;
    // About four fifths of the height lie above the baseline: height 13 gives 13 - 2 = 11, and
    // heights below 5 have no descent.
    f.ascent = uint16_t(height - height / 5);
    f.pitchAndFamily = proportional ? 0x21 : 0x30;
    f.firstChar = first;
    f.lastChar = last;
    f.defaultChar = uint8_t(first + (last - first) / 2);
    f.breakChar = first;
    uint16_t fixedWidth = uint16_t(height / 2 + 1);
    f.pixWidth = proportional ? 0 : fixedWidth;
    unsigned total = 0;
    // The counter is wider than uint8_t because with last = 255 a byte would wrap to 0 and never
    // end the loop.
    for (unsigned c = first; c <= last; ++c) {
        RasterGlyph g;
        g.width = proportional ? uint16_t(c % 7 + 2) : fixedWidth;
        g.pixels.assign(size_t(g.width) * height, 0);
        for (size_t y = 0; y < height; ++y)
            for (size_t x = 0; x < g.width; ++x) g.pixels[y * g.width + x] = ((x + y + c) % 3 == 0) ? 1 : 0;
        total += g.width;
        f.glyphs.push_back(g);
    }
    // Needs first <= last, since an empty range would divide by zero; the average is rounded down.
    f.avgWidth = uint16_t(total / f.glyphs.size());
    return f;
}
