// Reading PNG files back in tests (screenshots).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;   // 0x00RRGGBB, row after row
    uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// False when the file is missing or not a PNG.
bool ReadPngFile(const std::string& path, PngImage& image);

// A fresh folder under MIRDAN_TEST_OUTPUT_DIR for one test (removed first
// when it exists), named after the running test.
std::string TestOutputFolder();
