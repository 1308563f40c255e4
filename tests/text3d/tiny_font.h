// Small TrueType files built in the tests: just the tables the reader needs,
// so that each malformed case is one change to a known good file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TinyPoint {
    int x, y;
    bool on = true;
};
// One component record of a composite glyph, written as it stands: the
// flags (MORE_COMPONENTS is added to all but the last), the glyph, the two
// arguments (words when the flags say so, else bytes) and 0, 1, 2 or 4
// F2Dot14 values.
struct TinyComponent {
    uint16_t flags = 0x0002;  // ARGS_ARE_XY_VALUES, byte arguments
    uint16_t glyph = 0;
    int arg1 = 0, arg2 = 0;
    std::vector<int16_t> transform;
};
struct TinyGlyph {
    std::vector<std::vector<TinyPoint>> contours;
    int advance = 500;
    std::vector<TinyComponent> components;  // a composite glyph when not empty (box 0, 0, 100, 100)
};
struct TinyKern {
    uint16_t left, right;
    int16_t value;
};
struct TinyFontPlan {
    uint16_t unitsPerEm = 1000;
    std::vector<TinyGlyph> glyphs;                        // glyph 0 is the missing glyph
    std::vector<std::pair<uint16_t, uint16_t>> charMap;   // code -> glyph, codes ascending
    uint16_t cmapPlatform = 3, cmapEncoding = 1;
    uint16_t cmapFormat = 4;                              // 0, 4 or 6
    bool withKern = false;
    std::vector<TinyKern> kern;                           // written in this order
    uint8_t kernFormat = 0, kernFlags = 1;
    bool longLoca = true;
    std::string fullName = "Tiny Sans";
};

std::vector<uint8_t> BuildTinyFont(const TinyFontPlan& plan);

// Where a table lies in a built file (offset of its directory entry, and of
// its data); false when the file has no such table.
struct TinyTable {
    size_t entry = 0, offset = 0, length = 0;
};
bool FindTinyTable(const std::vector<uint8_t>& file, const char* tag, TinyTable& table);

void PutU16(std::vector<uint8_t>& file, size_t at, uint16_t value);
void PutU32(std::vector<uint8_t>& file, size_t at, uint32_t value);

// A square glyph of side `size` at the origin, clockwise (an outline).
TinyGlyph TinySquare(int size, int advance = 600);
