// TOVRASK: converts one 24-bit Targa picture NAME.TGA into an 8-bit GIF87a
// picture NAME.GIF with a palette by popularity, median cut, grey levels or
// the interface palette, and optional ordered, noise or Floyd-Steinberg
// dithering. Its messages are in French.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "shared/colour_search.h"
#include "shared/targa_image.h"

enum PaletteMode : uint8_t {
    PalettePopularity = 0,
    PaletteMedianCut = 1,
    PaletteGrey = 2,
    PaletteInterface = 4,
};

using PixelFunction = int (*)(int32_t x, int32_t y);

// One median-cut box: bounds, means and weight.
struct CutBox {
    int32_t redMin, redMax, greenMin, greenMax, blueMin, blueMax;
    int32_t meanRed, meanGreen, meanBlue;
    int32_t weight;
};

// The whole state of one conversion.
struct ConverterState {
    // Settings from the options.
    uint8_t paletteMode = PalettePopularity;
    int greyVariant = 0;
    bool ordered = false;
    int noiseAmplitude = 0;
    bool diffusion = false;
    bool writing = false;           // the GIF is being written
    std::string baseName;
    // The picture, as red, green and blue planes.
    TargaImage image;
    // Colours of the picture (counts, then palette indexes) and the palette.
    ColourTable table;
    uint8_t palette6[256][3] = {};
    uint8_t palette8[256][3] = {};
    CutBox boxes[256] = {};
    NoiseRandom random;
    ErrorDiffusion diffusionState;
    int32_t lastRow = -1;           // row of the last pixel asked (progress text)
    bool outOfMemory = false;       // counting ran out of memory
    FILE* out = stdout;             // console messages
    FILE* err = stderr;             // usage and memory messages
};

extern ConverterState Converter;

// The program: returns the exit status (0 done, 1 failure or usage).
int ConverterMain(int argc, char** argv, FILE* out = stdout, FILE* err = stderr);

// Reads base + ".TGA" into Converter.image as colour planes (a colour-mapped
// file is expanded through its map). False after its message.
bool LoadTargaPlanes(const char* path);

// ---- Colour table and palettes ------------------------------------------------

bool CountColour(int red, int green, int blue, uint32_t count);   // false: out of memory
bool SetColourEntry(int red, int green, int blue, uint16_t value);
int MapColourToIndex(int red, int green, int blue);
void BuildPopularityPalette();
void BuildMedianCutPalette();
bool BuildGreyPalette();                                          // false: bad variant
void InitCornerBox(int box, int red, int green, int blue, int32_t weight);
void ComputeBoxStatistics(int box);
void MapTableToPalette();
// The 8 cube corners, entries 0 to 7 of the popularity and median-cut palettes.
extern const uint8_t CubeCorners[8][3];

// ---- Pixels and the GIF writer --------------------------------------------------

int GetPixelIndexPlain(int32_t x, int32_t y);
int GetPixelIndexDiffused(int32_t x, int32_t y);
// Writes the GIF at a DOS path (replacing an old file only when every write
// succeeded). False after its message.
bool WriteGifFile(const char* path, int32_t width, int32_t height, int background, int bits,
                  const uint8_t* red, const uint8_t* green, const uint8_t* blue, PixelFunction pixel);

// The LZW data of a GIF image (code sizes from bits + 1, sub-blocks of at
// most 254 bytes, the zero-length block not included) for pixels given one by
// one; used by the writer, public for tests and benchmarks.
struct GifLzwEncoder {
    FILE* file = nullptr;
    int initialBits = 9;
    int bits = 9;
    int maxCode = 511;
    int freeCode = 258;
    int clearCode = 256;
    int endCode = 257;
    bool clearFlag = false;
    int32_t keys[5003];
    uint16_t codes[5003];
    uint32_t accumulator = 0;
    int accumulatorBits = 0;
    uint8_t packet[256];
    int packetLength = 0;
    int prefix = -1;
};
void BeginGifLzw(GifLzwEncoder& encoder, FILE* file, int codeSize);
void AddGifLzwPixel(GifLzwEncoder& encoder, int pixel);
void EndGifLzw(GifLzwEncoder& encoder);
