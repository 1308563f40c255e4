/*
 * Decodes a PNG through libpng's simplified API into packed pixels, and gives a running test an
 * emptied folder to write into.
 */
#include "support/png_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

bool ReadPngFile(const std::string& path, PngImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    // The format has to be set before this, because PNG_IMAGE_SIZE works from its channels: three
    // bytes a pixel here.
    std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(static_cast<size_t>(image.width) * image.height);
    // Bytes 0x12, 0x34, 0x56 become 0x00123456.
    for (size_t i = 0; i < image.rgb.size(); ++i)
        image.rgb[i] = (uint32_t{bytes[i * 3]} << 16) | (uint32_t{bytes[i * 3 + 1]} << 8) | bytes[i * 3 + 2];
    return true;
}

std::string TestOutputFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "unnamed";
    // Parameterised tests have '/' in their names, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir = std::filesystem::path(MIRDAN_TEST_OUTPUT_DIR) / name;
    std::error_code ec;
    // With an error code remove_all does not throw; create_directories below does when it fails.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir.string();
}
