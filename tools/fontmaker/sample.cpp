/*
 * Draws the same text lines in every face of a font file, one block per face, and writes the
 * picture as a grey PNG. The faces are parsed for their names and heights and registered with the
 * font module for drawing. Each is selected twice: a first pass measures the text to size the
 * canvas, a second renders it through Plot. Registered fonts are shared state, so earlier
 * registrations are dropped before the sample's own is made.
 */
#include "tools/fontmaker/sample.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

#include "platform/fon_format.h"
#include "platform/font.h"

bool WriteGreyPng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
                  std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports later errors by jumping back to this setjmp, so one branch cleans up after
    // both a failed set-up and a failed write. png and info are not changed after it, which keeps
    // their values valid after the jump.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        error = "PNG write failed for " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, pixels.data() + size_t(y) * size_t(width));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

namespace {
// width and height count enlarged pixels, while ox and oy, the origin of the current text line,
// count font pixels.
struct Canvas {
    int width, height, scale;
    int ox = 0, oy = 0;
    std::vector<uint8_t> pixels;
};
void Plot(int32_t x, int32_t y, void* context) {
    Canvas& c = *static_cast<Canvas*>(context);
    for (int dy = 0; dy < c.scale; ++dy)
        for (int dx = 0; dx < c.scale; ++dx) {
            // With scale 2, ox 4 and x 3, a dot fills columns 14 and 15. Dots outside the canvas
            // are dropped.
            int px = (c.ox + x) * c.scale + dx, py = (c.oy + y) * c.scale + dy;
            if (px >= 0 && px < c.width && py >= 0 && py < c.height) c.pixels[size_t(py) * size_t(c.width) + size_t(px)] = 0;
        }
}
}  // namespace

bool WriteFontSample(const std::vector<uint8_t>& fon, const std::vector<std::string>& lines, int scale,
                     const std::string& pngPath, std::string& error) {
    std::vector<FontFace> faces;
    if (FonParse(fon.data(), fon.size(), faces, error) < 0) return false;
    FontUnregisterAll();
    if (FontRegisterMemory(fon.data(), fon.size(), "SAMPLE.FON") < 0) {
        error = FontLastError();
        return false;
    }
    // One block per face, selected the way the modeller does, by height.
    std::vector<std::string> options;
    for (const FontFace& f : faces) {
        char option[320];
        std::snprintf(option, sizeof option, "h%ut'%s'p", unsigned(f.pixHeight), f.faceName.c_str());
        options.push_back(option);
    }
    options.push_back("");  // the fallback
    int width = 0, height = 0;
    const int gap = 4;
    for (const std::string& o : options) {
        if (o.empty()) FontSelectFallback(); else FontSelect(o.c_str());
        for (const std::string& l : lines) width = std::max(width, int(FontTextWidth(l.c_str())));
        // A 13-pixel face with 5 lines adds 5 * 13 + 4 = 69. The canvas adds one more gap for the
        // top margin.
        height += FontHeight() * int(lines.size()) + gap;
    }
    Canvas c{(width + 2 * gap) * scale, (height + gap) * scale, scale, 0, 0, {}};
    c.pixels.assign(size_t(c.width) * size_t(c.height), 255);
    c.oy = gap;
    for (const std::string& o : options) {
        // Has to select the same faces as the measuring pass, or the text would not fit the
        // canvas.
        if (o.empty()) FontSelectFallback(); else FontSelect(o.c_str());
        for (const std::string& l : lines) {
            c.ox = gap;
            FontRenderText(l.c_str(), Plot, &c);
            c.oy += FontHeight();
        }
        c.oy += gap;
    }
    FontUnregisterAll();
    return WriteGreyPng(pngPath, c.width, c.height, c.pixels, error);
}
