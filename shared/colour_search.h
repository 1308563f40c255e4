// Colour reduction pieces that the modeller's image viewer and TOVRASK share:
// the nearest-colour search, the noise generator, the ordered-dither matrix,
// the cached colour table and Floyd-Steinberg error diffusion.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// ---- Nearest colour ----------------------------------------------------------

// Index 0..255 of the palette entry (6-bit components) nearest to the 6-bit
// colour by squared distance; ties go to the lowest index.
uint8_t FindNearestPaletteColour(const uint8_t (&palette6)[256][3], int red, int green, int blue);

// ---- Noise -----------------------------------------------------------------

// The linear congruential generator of the noise dithering:
// state = state * 1103515245 + 12345, value = (state >> 16) & 0x7FFF.
// Every user seeds it with 1962 before each picture.
struct NoiseRandom {
    uint32_t state = 1962;
};
void SeedNoiseRandom(NoiseRandom& random, uint32_t seed = 1962);
int NextNoiseRandom(NoiseRandom& random);
// value + (rand mod amplitude) - (rand mod amplitude), clamped to 0..255;
// amplitude 0 leaves the value as it is and draws nothing.
int AddNoise(NoiseRandom& random, int value, int amplitude);

// ---- Ordered dither ------------------------------------------------------------

// The 4 x 4 matrix, indexed [x mod 4][y mod 4].
extern const int OrderedDitherMatrix[4][4];

inline int ClampByte(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

// ---- Colour table --------------------------------------------------------------

// Every distinct 6-bit colour met, with a 16-bit value (a count, or a palette
// index). 4096 lists indexed red * 64 + green; a new node becomes the head
// when its blue is below the head's blue, else it goes to the tail. Nodes come
// from 32000-byte chunks and are only released all at once.
struct ColourNode {
    uint16_t blue;
    uint16_t value;
    ColourNode* next;
};

struct ColourTable {
    ColourNode* heads[4096] = {};
    uint32_t count = 0;                 // nodes created
    std::vector<uint8_t*> chunks;
    size_t chunkUsed = 0;               // bytes used in the last chunk
    size_t chunkLimit = 0;              // most chunks (0 = no limit; tests of memory failures)
    ColourTable() = default;
    ColourTable(const ColourTable&) = delete;
    ColourTable& operator=(const ColourTable&) = delete;
    ~ColourTable();
};

constexpr size_t kColourPoolChunk = 32000;

// Zeroed memory from the table's pool; null when memory runs out.
void* AllocateColourPoolBlock(ColourTable& table, size_t size);
void ClearColourTable(ColourTable& table);       // drops every node and chunk
ColourNode* FindColourNode(const ColourTable& table, int red, int green, int blue);
// A new node with the value; null when the pool gives no memory.
ColourNode* AddColourNode(ColourTable& table, int red, int green, int blue, uint16_t value);

// The cached nearest index: the node's value, or a new node holding
// FindNearestPaletteColour; without memory the index is computed uncached.
uint8_t LookupCachedColour(ColourTable& table, const uint8_t (&palette6)[256][3], int red, int green, int blue);

// ---- Floyd-Steinberg ---------------------------------------------------------------

// Where the pixels come from: three channel pointers with their steps
// (interleaved RGB: red = data, green = data + 1, blue = data + 2, pixel step
// 3; planes: pixel step 1).
struct DiffusionSource {
    const uint8_t* red;
    const uint8_t* green;
    const uint8_t* blue;
    ptrdiff_t pixelStep;
    ptrdiff_t rowStep;
    int32_t width;
    int32_t height;
};

// Palette index for 6-bit components, and the palette's 8-bit components the
// error is measured against.
using DiffusionLookup = int (*)(void* context, int red6, int green6, int blue6);

struct ErrorDiffusion {
    DiffusionSource source{};
    DiffusionLookup lookup = nullptr;
    void* context = nullptr;
    const uint8_t (*palette8)[3] = nullptr;
    NoiseRandom* random = nullptr;      // noise source when amplitude > 0
    int amplitude = 0;
    std::vector<int32_t> sets[2][3];    // two row sets of red, green, blue, width + 1 each
    int current = 0;                    // set holding the row to quantise next
    int result = 0;                     // set holding the indexes of the last row
    int32_t row = -1;                   // last row quantised
};

// Prepares the state for one picture and loads row 0 (with noise).
void BeginErrorDiffusion(ErrorDiffusion& state);
// Palette index of (x, y); call row by row, every column of a row before the
// next row.
int ErrorDiffusionPixel(ErrorDiffusion& state, int32_t x, int32_t y);
void EndErrorDiffusion(ErrorDiffusion& state);
