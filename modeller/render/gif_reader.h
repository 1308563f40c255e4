// GIF87a pictures: read into an 8-bit buffer of palette indexes (one byte a
// pixel, rows top to bottom) with their palette, and drawn from the graph
// library's image block layout.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Palette of the last picture read: the global colour table, then the local
// one when the image has one. Entries the file does not give are black.
extern uint8_t GifPalette[256][3];
// Size of the last image descriptor read.
extern int32_t GifLastWidth;
extern int32_t GifLastHeight;
// While nonzero the reader shows no error boxes: for callers with a fallback
// of their own (the texture selector's thumbnails).
extern int GifErrorsQuiet;

// Reads the GIF at a DOS path. With sizeOnly set, reads up to the image
// descriptor and only gives width and height. Otherwise decodes the image
// into buffer (width x height bytes from its start); capacity is the number
// of bytes the buffer holds, and a picture that does not fit is refused.
// Width and height are the image's, not the logical screen's. False after an
// error box; false without a message when the file cannot be opened.
// Callers allocate width x height + 6 bytes (room for DrawImageBuffer's
// header), read the size first, then the pixels.
bool ReadGifFile(int32_t& width, int32_t& height, const char* path, uint8_t* buffer, size_t capacity,
                 bool sizeOnly);

// The same on an open file, from its current position.
bool ReadGifStream(FILE* file, uint8_t* buffer, size_t capacity, bool sizeOnly);

// Decodes the LZW data that follows the initial code size byte into buffer
// (GifLastWidth x GifLastHeight bytes; the caller checked the room). Bit 6 of
// imageFlags selects interlaced row order.
bool DecodeGifLzw(FILE* file, uint8_t* buffer, int initialCodeSize, uint8_t imageFlags);

// Skips one extension block (after its '!').
void SkipGifExtension(FILE* file);

// Image block header: width and height 16-bit little-endian, then two bytes
// left as they are; the pixels follow.
constexpr size_t kImageBlockHeader = 6;

// prepare != 0: the w x h pixels at the buffer's start move 6 bytes further
// and the header is written; prepare 2 ends there. Then the block is drawn
// at (x, y): whole in one image put, or row by row revealing bands of `step`
// rows (step 1 draws the rows in order).
void DrawImageBuffer(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* buffer, int prepare,
                     bool whole, int step);
