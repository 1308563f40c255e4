// Sample sheets: text drawn in every face of a font file, written as a PNG
// so that a person can judge it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Draws each line of each registered face of the .FON data (and, last, the
// built-in fallback face) into a black-on-white picture, scale times
// enlarged. False with a reason in error.
bool WriteFontSample(const std::vector<uint8_t>& fon, const std::vector<std::string>& lines, int scale,
                     const std::string& pngPath, std::string& error);

// An 8-bit grey PNG, rows from the top.
bool WriteGreyPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                  std::string& error);
