// The Windows raster font formats: FNT font resources (versions 2.0 and
// 3.0) and the .FON file that holds them (an MZ stub, then an NE executable
// whose resource table lists one FONTDIR and the FONT resources).
//
// The reader treats every byte as outside input: each offset and count is
// checked against the size of the data, so a truncated or hostile file is
// refused with a reason and never read past its end. The font tool writes
// files of the same shape from the same records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One glyph: its advance width and a cell of width x face height pixels,
// row by row from the top, one byte per pixel (0 clear, 1 set).
struct RasterGlyph {
    uint16_t width = 0;
    std::vector<uint8_t> pixels;
};

// One raster face, as the FNT header describes it (field names follow the
// header's). Glyphs cover firstChar..lastChar; defaultChar and breakChar
// are absolute character codes here (the file stores them relative to
// firstChar).
struct FontFace {
    uint16_t version = 0x300;        // 0x200 or 0x300
    std::string copyright;           // at most 60 characters
    std::string faceName;            // "MS Sans Serif"
    std::string deviceName;          // usually empty
    uint16_t points = 0;
    uint16_t vertRes = 96, horizRes = 96;
    uint16_t ascent = 0;
    uint16_t internalLeading = 0, externalLeading = 0;
    uint8_t italic = 0, underline = 0, strikeOut = 0;
    uint16_t weight = 400;
    uint8_t charSet = 0;             // 0 = ANSI (Windows code page 1252)
    uint16_t pixWidth = 0;           // 0 for a proportional face
    uint16_t pixHeight = 0;          // cell height of every glyph
    uint8_t pitchAndFamily = 0;      // bit 0 set: proportional
    uint16_t avgWidth = 0, maxWidth = 0;
    uint8_t firstChar = 32, lastChar = 255;
    uint8_t defaultChar = 32, breakChar = 32;
    std::vector<RasterGlyph> glyphs;   // lastChar - firstChar + 1 entries

    bool Proportional() const { return (pitchAndFamily & 1) != 0 || pixWidth == 0; }
    // The glyph of a character code; the default character's for a code
    // outside firstChar..lastChar.
    const RasterGlyph& Glyph(uint8_t code) const;
};

// Fixed sizes of the two FNT header versions.
constexpr size_t kFntHeaderSize2 = 0x76;
constexpr size_t kFntHeaderSize3 = 0x94;
constexpr size_t kFontDirEntrySize = 113;  // FNT header fields up to dfReserved

// Decodes one FNT resource: 1 for a raster face; 0 for a vector font (not
// read, error says so); -1 with a short reason in error when it is not a
// font of version 2.0 or 3.0 or anything in it lies outside the data.
int FntParse(const uint8_t* data, size_t size, FontFace& face, std::string& error);

// Decodes every raster face of a .FON file. Returns the number of faces, or
// -1 with a reason in error (faces is then empty). The whole file is refused
// when it is not an NE executable, when its resource table or font directory
// points outside the file, when any FONT resource is broken, when it holds
// no raster face at all, or more than 256 fonts or 32 MB of glyph pixels.
int FonParse(const uint8_t* data, size_t size, std::vector<FontFace>& faces, std::string& error);
