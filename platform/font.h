// Raster fonts from Windows .FON files (an NE executable holding FNT
// resources), selected by the graph library's option strings.
#pragma once
#include <cstddef>
#include <cstdint>

// Registers every font of the file. Returns the number of faces registered,
// or -1 when the file cannot be read or holds no valid font (nothing is
// registered then; FontLastError says why). Registering a file again first
// drops the faces it registered before.
int FontRegisterFile(const char* dosPath);
// The same for a .FON file already in memory; name identifies it for a later
// registration of the same file.
int FontRegisterMemory(const uint8_t* data, size_t size, const char* name);
// Drops every registered face; the current font becomes the fallback face.
void FontUnregisterAll();
// Why the last registration failed, as a line for a message box
// ("MODELLER.FON: the font resource is truncated"); "" after a success.
const char* FontLastError();

// Selects a font by an option string such as "h12t'MS Sans Serif'w12bp":
// h height (the cell height), w width (the average width), t'face' (case
// ignored), b best fit, p proportional, f fixed; r and n<number> are
// accepted and ignored, v (vector fonts) fails unless b is given.
// Without b the first registered face matching every given option is taken.
// With b the asked face is kept when registered (else every face competes),
// then the nearest height wins, then the asked pitch, the nearest width, the
// smaller face, the first registered: "h2...b" gives the smallest size.
// Returns 0, or a negative number when no font could be selected or the
// string is malformed (the selection is then unchanged). With no font
// registered, selection fails.
int FontSelect(const char* options);

// A built-in 8x8 face used when no font file could be read; selecting it
// always succeeds.
void FontSelectFallback();

// What the current font is (the graph library's font information record).
struct FontInfo {
    char faceName[33];      // "MS Sans Serif"; "Fallback 8x8" for the built-in face
    int32_t height;         // cell height in pixels
    int32_t ascent;         // rows above the baseline
    int32_t averageWidth;
    int32_t maxWidth;
    bool proportional;
    bool fallback;          // the built-in face
};
void FontGetInfo(FontInfo& info);

// The current font starts as the fallback face, so text can always be
// measured and drawn.
int32_t FontHeight();                      // pixel height of the current font
int32_t FontTextWidth(const char* text);   // pixel width of the text

// Calls plot(x, y) for every set pixel of the text drawn with its top-left
// corner at (0, 0), left to right. Bytes are code points of the font's
// character set; a byte outside it draws the font's default character.
void FontRenderText(const char* text, void (*plot)(int32_t x, int32_t y, void* context), void* context);
