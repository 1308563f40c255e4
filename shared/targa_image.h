// Targa pictures (types 1, 2, 3 raw; 9, 10, 11 run-length encoded) read into
// memory: rows of colour-map indexes with the decoded map, or red, green and
// blue planes. Row 0 is always the top of the picture and column 0 its left
// (the descriptor's bits 0x20 and 0x10 say where the file starts). The
// modeller's reader and TOVRASK share this code; each words its own messages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

struct TargaColour {
    uint16_t red, green, blue, alpha;
};

struct TargaImage {
    float widthF = 0, heightF = 0;
    int32_t width = 0, height = 0;
    uint16_t colourMapLength = 0;            // entries in the file
    std::vector<TargaColour> colourMap;      // indexed by pixel value (the file's first index on)
    bool mapped = false;                 // index rows (true) or colour planes
    std::vector<uint8_t> index;          // width x height when mapped
    std::vector<uint8_t> red, green, blue;  // width x height each otherwise
    // Header fields, kept for messages.
    uint8_t type = 0;
    uint8_t pixelBits = 0;

    uint8_t* IndexRow(int32_t y) { return index.data() + static_cast<size_t>(y) * width; }
    uint8_t* RedRow(int32_t y) { return red.data() + static_cast<size_t>(y) * width; }
    uint8_t* GreenRow(int32_t y) { return green.data() + static_cast<size_t>(y) * width; }
    uint8_t* BlueRow(int32_t y) { return blue.data() + static_cast<size_t>(y) * width; }
};

enum class TargaResult {
    Ok,
    BadHeader,            // fewer than 18 header bytes, or a width or height of 0
    UnsupportedType,
    BadIdentification,    // identification field cut short
    BadMapIndexSize,      // a colour map with pixels other than 8 bits
    BadPixelSize,         // pixel or colour-map entry outside 1..4 bytes
    NoMemory,             // also a picture above kTargaMaxPixels
    PrematureEof,         // end of file inside pixel data
    PrematureEofPacket,   // end of file where a packet byte was due
    BadMapIndex,          // an index past the colour map (asPovRay only)
};

// Most pixels a picture may have; larger ones are refused as NoMemory.
constexpr uint64_t kTargaMaxPixels = uint64_t{1} << 28;

struct TargaReadOptions {
    bool acceptGreyRunLength = true;   // type 11
    bool keepAlpha = false;            // colour-map alpha as TOVRASK decodes it
    // As POV-Ray 3.7 reads the file (for a height field it renders): rows
    // stored right to left are taken left to right, the map's first index is
    // ignored and an index past the map's length refused, and the map fields
    // of a file whose map type says it has none are taken.
    bool asPovRay = false;
};

// Pixel decoding for 1 to 4 bytes (grey; 5-5-5; blue, green, red[, alpha]).
// False for any other size. DecodeTargaPixel sets alpha 0; UnpackTargaPixel
// gives a 5-5-5 pixel alpha 255 when its top bit is set and keeps a 4th byte.
bool DecodeTargaPixel(TargaColour& colour, int size, const uint8_t* bytes);
bool UnpackTargaPixel(TargaColour& colour, int size, const uint8_t* bytes);

// Bytes of a pixel or map entry of so many bits: (bits + 7) / 8.
inline int TargaPixelBytes(int bits) { return (bits + 7) / 8; }

// Reads a whole picture from an open file. Sizes are checked against the
// file's length before any row is allocated. On failure the image keeps what
// was read so far.
TargaResult ReadTargaStream(FILE* file, TargaImage& image, const TargaReadOptions& options = {});
