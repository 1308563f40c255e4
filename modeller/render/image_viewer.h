// The image viewer's picture pipeline: a GIF or Targa picture becomes 24-bit
// colour, is shrunk to fit 400 x 300 pixels and mapped onto the interface
// palette with the chosen dithering ("DitherControl": 0 none, 1 ordered
// 4 x 4 matrix, 2 random noise with Floyd-Steinberg error diffusion).
#pragma once
#include <cstdint>
#include <vector>

constexpr int32_t kViewMaxWidth = 400;
constexpr int32_t kViewMaxHeight = 300;

// Nearest interface colour of a 6-bit colour, through the viewer's cache.
// The cache lives for the whole run; it is emptied when the interface palette
// it describes has changed since the last dithering.
uint8_t LookupPaletteColour(int red6, int green6, int blue6);

// One row of the nearest-pixel shrink (RGB pixels; the rows may share memory
// as long as the destination does not run ahead of the source).
void ResampleImageRow(const uint8_t* source, uint8_t* destination, int32_t oldWidth, int32_t newWidth);

// Shrinks a width x height RGB picture in place until it fits 400 x 300:
// both sides are multiplied by 1 / 1.1 and truncated until they fit. Gives
// the new size; (0, 0) when a key pressed meanwhile aborts.
void ShrinkImageToFit(uint8_t* rgb, int32_t width, int32_t height, int32_t& newWidth, int32_t& newHeight);

// The working picture DitherPixel and DitherRowFloydSteinberg read.
struct DitherSource {
    const uint8_t* rgb = nullptr;   // width x height x 3, rows top to bottom
    int32_t width = 0;
    int32_t height = 0;
};
extern DitherSource DitherWorkingImage;

// Palette index of (x, y) without dithering or with the ordered matrix.
int DitherPixel(int32_t x, int32_t y);
// Palette index of (x, y) under noise and error diffusion; call row by row,
// every column of a row before the next row.
int DitherRowFloydSteinberg(int32_t x, int32_t y);

// Maps the RGB picture onto the interface palette into result (6 header bytes
// and width x height indexes; the header is left to the caller) with the
// dithering of "DitherControl". Returns 1.
int DitherImage(const uint8_t* rgb, uint8_t* result, int32_t width, int32_t height);

// A picture ready to draw: an image block (header with width and height, then
// the interface-palette indexes).
struct ViewImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> block;
};

// Reads the picture at a DOS path (a name holding ".GIF" or ".TGA"),
// converts, shrinks and dithers it. False after an error box (or, when the
// user pressed a key during the shrink, without one).
bool LoadViewImage(const char* path, ViewImage& image);
