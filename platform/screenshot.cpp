// Screenshots as PNG files.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/video.h"

bool VideoSaveScreenshot(const char* hostPath, bool withOverlay) {
    const int w = VideoFrameWidth(), h = VideoFrameHeight();
    if (w <= 0 || h <= 0) return false;
    std::vector<uint32_t> rgb(static_cast<size_t>(w) * h);
    VideoConvertToRgb(rgb.data(), withOverlay);
    // One row buffer serves the whole image. Both vectors are built before setjmp, so a jump back
    // there skips no destructor and the return frees them.
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);

    FILE* file = std::fopen(hostPath, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Either pointer may still be null here; libpng accepts that.
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    // libpng reports an error in any later call by jumping back here, where the half-written file
    // is removed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::remove(hostPath);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = rgb.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x123456 gives the bytes
            // 0x12, 0x34, 0x56.
            row[x * 3 + 0] = static_cast<uint8_t>(src[x] >> 16);
            row[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
            row[x * 3 + 2] = static_cast<uint8_t>(src[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // fclose writes out what stdio still buffers, so a full disk may show only in its result.
    return std::fclose(file) == 0;
}
