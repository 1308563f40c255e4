// Turns an X11 bitmap font into one raster face of the Windows ANSI
// character set (code page 1252: Latin-1 with typographic signs at 128-159).
#pragma once
#include <cstdint>
#include <string>

#include "platform/fon_format.h"
#include "tools/fontmaker/pcf.h"

// The Unicode code point of a Windows ANSI character; 0 for the five codes
// that set leaves undefined (and for 127).
uint32_t AnsiToUnicode(uint8_t code);

// A face holding characters 32..255. Each glyph keeps the source's ink
// exactly, its baseline at the face's ascent; a glyph whose ink starts left
// of its origin is moved right (and widened) so that nothing is cut.
// Characters missing from the source, and character 127, get the default
// glyph: an open box the height of the capitals.
FontFace FaceFromBitmapFont(const BitmapFont& font, const std::string& faceName, uint16_t version);
