// The built-in 8x8 face of the font piece, made from an 8x8 bitmap font of
// ASCII characters. Latin-1 letters are composed from their base letter and
// a drawn accent; other characters outside ASCII show as '?'.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/fontmaker/pcf.h"

// Rows of characters 32..255, the top row first, the leftmost pixel in the
// high bit. False when the source is not an 8x8 font.
bool MakeFallbackRows(const BitmapFont& font, std::vector<std::array<uint8_t, 8>>& rows, std::string& error);

// The C++ text of platform/font_fallback.inc.
std::string FallbackSource(const std::vector<std::array<uint8_t, 8>>& rows, const std::string& origin);
