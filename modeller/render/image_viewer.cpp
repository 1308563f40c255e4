/*
 * Turns a GIF or TGA picture into an 8-bit image block in the interface palette. LoadViewImage
 * reads the file into 24-bit RGB, shrinks it in place to the view's limits, dithers it and writes
 * the block header. DitherImage prepares the shared palette tables, working image and diffusion
 * state that the per-pixel functions read, so it must run before them. The colour cache survives
 * from one picture to the next while the palette stays the same.
 */
#include "modeller/render/image_viewer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "modeller/core/config.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/targa_reader.h"
#include "modeller/ui/window.h"
#include "platform/input.h"
#include "shared/colour_search.h"
#include "shared/interface_palette.h"

// Holds a borrowed pointer to the RGB data, which must stay alive while pixels are dithered.
DitherSource DitherWorkingImage;

namespace {

// The nearest-colour cache and the palette it was built for.
ColourTable viewerCache;
uint8_t cachePalette6[256][3];
bool cacheValid = false;

// Palette tables built from the interface palette before each dithering.
uint8_t palette8[256][3];
uint8_t palette6[256][3];

bool orderedOn = false;
NoiseRandom viewerRandom;
ErrorDiffusion diffusion;

void BuildPaletteTables() {
    std::memcpy(palette8, InterfacePalette, sizeof palette8);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) palette6[i][c] = static_cast<uint8_t>(palette8[i][c] >> 2);
    }
    // Cached answers hold only for the palette they were found in, so a changed palette empties
    // the cache and an equal one keeps it. Comparison is on the 6-bit values, where 255 becomes
    // 63.
    if (!cacheValid || std::memcmp(cachePalette6, palette6, sizeof palette6) != 0) {
        ClearColourTable(viewerCache);
        std::memcpy(cachePalette6, palette6, sizeof palette6);
        cacheValid = true;
    }
}

int LookupForDiffusion(void*, int red, int green, int blue) { return LookupPaletteColour(red, green, blue); }

// A key pressed aborts the shrink; the key is used up.
bool KeyAborts() {
    if (!KeyWaiting()) return false;
    KeyFlush();
    return true;
}

// The progress window of one pass over the picture's rows: open, the gauge
// every 16 rows, closed when the pass ends (aborted or not).
class RowGauge {
public:
    RowGauge(const char* title, int32_t rows) : rows_(rows) { ShowProgressWindow(0, 1, 0, rows, title); }
    // Closing in the destructor covers early returns too, such as an aborted shrink.
    ~RowGauge() { ShowProgressWindow(0, 0, 0, 0, ""); }
    void Row(int32_t y) const {
        if (y % 16 == 0) ShowProgressWindow(0, 14, y, rows_, "");
    }

private:
    int32_t rows_;
};

// Only the path is converted to capitals, so the extension must be passed in capitals.
bool HasExtension(const std::string& path, const char* extension) {
    std::string upper = path;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return upper.find(extension) != std::string::npos;
}

bool ReadGifPicture(const char* path, std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) {
    // The first read fetches only the size, so the buffers can be allocated before the second read
    // decodes into them.
    if (!ReadGifFile(width, height, path, nullptr, 0, true)) {
        ShowErrorBox("Can't read GIF file %s.", path);
        return false;
    }
    std::vector<uint8_t> pixels;
    try {
        pixels.resize(static_cast<size_t>(width) * height);
        rgb.resize(pixels.size() * 3);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("No memory for image GIF");
        return false;
    }
    PrintStatusLine("Please wait, reading %dx%d GIF file %s...", width, height, path);
    if (!ReadGifFile(width, height, path, pixels.data(), pixels.size(), false)) {
        ShowErrorBox("Error reading GIF file %s.", path);
        return false;
    }
    const RowGauge gauge("Scanning image", height);
    for (int32_t y = 0; y < height; ++y) {
        gauge.Row(y);
        for (size_t i = static_cast<size_t>(y) * width; i < static_cast<size_t>(y + 1) * width; ++i)
            std::memcpy(&rgb[i * 3], GifPalette[pixels[i]], 3);
    }
    return true;
}

bool ReadTargaPicture(const char* path, std::vector<uint8_t>& rgb, int32_t& width, int32_t& height) {
    TargaImage targa;
    PrintStatusLine("Please wait, reading TGA file %s...", path);
    if (!ReadTargaImage(targa, path)) return false;
    // Only pictures with separate red, green and blue planes are converted below.
    if (targa.mapped) {
        ShowErrorBox("Can't read 8 bits TGA file");
        return false;
    }
    width = targa.width;
    height = targa.height;
    try {
        rgb.resize(static_cast<size_t>(width) * height * 3);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Can't allocate memory [24 bits]");
        return false;
    }
    const RowGauge gauge("Scanning image", height);
    for (int32_t y = 0; y < height; ++y) {
        gauge.Row(y);
        for (size_t i = static_cast<size_t>(y) * width; i < static_cast<size_t>(y + 1) * width; ++i) {
            rgb[i * 3] = targa.red[i];
            rgb[i * 3 + 1] = targa.green[i];
            rgb[i * 3 + 2] = targa.blue[i];
        }
    }
    return true;
}

}  // namespace

// Takes components of 6 bits, 0 to 63. The tables are built here if no dithering has done so;
// later palette changes are noticed when BuildPaletteTables next runs.
uint8_t LookupPaletteColour(int red6, int green6, int blue6) {
    if (!cacheValid) BuildPaletteTables();
    return LookupCachedColour(viewerCache, cachePalette6, red6, green6, blue6);
}

// Picks source pixels with an integer error term, without division: 5 pixels to 3 takes 0, 1 and
// 3. When shrinking, sourceX is never behind x, so source and destination may start at the same
// place.
void ResampleImageRow(const uint8_t* source, uint8_t* destination, int32_t oldWidth, int32_t newWidth) {
    int32_t sourceX = 0, error = 0;
    for (int32_t x = 0; x < newWidth; ++x) {
        std::memmove(destination + x * 3, source + sourceX * 3, 3);
        error += oldWidth;
        while (error >= newWidth && sourceX < oldWidth - 1) {
            error -= newWidth;
            ++sourceX;
        }
    }
}

// Works inside the one buffer: a new row is no longer than an old one and sourceY is never behind
// y, so rows still to be read are not overwritten.
void ShrinkImageToFit(uint8_t* rgb, int32_t width, int32_t height, int32_t& newWidth, int32_t& newHeight) {
    newWidth = width;
    newHeight = height;
    if (width <= kViewMaxWidth && height <= kViewMaxHeight) return;
    // A side never shrinks below one pixel (a thin picture stays visible).
    while (newWidth > kViewMaxWidth || newHeight > kViewMaxHeight) {
        // Both sides shrink by the same factor, which roughly keeps the proportions, and each is
        // cut to a whole number: 1000, 909, 826 and so on.
        newWidth = std::max<int32_t>(1, static_cast<int32_t>(newWidth * (1.0 / 1.1)));
        newHeight = std::max<int32_t>(1, static_cast<int32_t>(newHeight * (1.0 / 1.1)));
    }
    PrintStatusLine("New size %dx%d pixels", newWidth, newHeight);
    const RowGauge gauge("Rescaling image", newHeight);
    int32_t sourceY = 0, error = 0;
    for (int32_t y = 0; y < newHeight; ++y) {
        gauge.Row(y);
        if (y % 16 == 0 && KeyAborts()) {
            // Zero sizes tell LoadViewImage that the user stopped; it then returns false without
            // an error box.
            newWidth = newHeight = 0;
            return;
        }
        ResampleImageRow(rgb + static_cast<size_t>(sourceY) * width * 3, rgb + static_cast<size_t>(y) * newWidth * 3,
                         width, newWidth);
        error += height;
        while (error >= newHeight && sourceY < height - 1) {
            error -= newHeight;
            ++sourceY;
        }
    }
}

int DitherPixel(int32_t x, int32_t y) {
    const uint8_t* p = DitherWorkingImage.rgb + (static_cast<size_t>(y) * DitherWorkingImage.width + x) * 3;
    int r = p[0], g = p[1], b = p[2];
    if (orderedOn) {
        // The 4 x 4 matrix repeats across the picture. One offset goes to all three components,
        // and clamping keeps a bright or dark pixel from wrapping round.
        const int o = OrderedDitherMatrix[x % 4][y % 4];
        r = ClampByte(r + o);
        g = ClampByte(g + o);
        b = ClampByte(b + o);
    }
    return LookupPaletteColour(r >> 2, g >> 2, b >> 2);
}

// Gives one pixel per call. A null lookup marks a new picture, so the first call sets up the
// diffusion. Errors pass on to later pixels, so calls must go along each row and down the rows, as
// DitherImage makes them.
int DitherRowFloydSteinberg(int32_t x, int32_t y) {
    if (diffusion.lookup == nullptr) {
        const DitherSource& s = DitherWorkingImage;
        // The three components are interleaved: 3 bytes to the next pixel, width * 3 to the next
        // row.
        diffusion.source = {s.rgb, s.rgb + 1, s.rgb + 2, 3, static_cast<ptrdiff_t>(s.width) * 3, s.width, s.height};
        diffusion.lookup = LookupForDiffusion;
        diffusion.palette8 = palette8;
        diffusion.random = &viewerRandom;
        diffusion.amplitude = 8;
        BeginErrorDiffusion(diffusion);
    }
    return ErrorDiffusionPixel(diffusion, x, y);
}

int DitherImage(const uint8_t* rgb, uint8_t* result, int32_t width, int32_t height) {
    const uint8_t mode = Config.DitherControl;
    orderedOn = mode == 1;
    // A fixed seed makes the noise repeat, so the same picture dithers the same way each time.
    if (mode == 2) SeedNoiseRandom(viewerRandom, 1962);
    BuildPaletteTables();
    DitherWorkingImage = {rgb, width, height};
    // Clears the lookup pointer, which makes the first diffusion pixel set up its state for this
    // picture.
    diffusion = ErrorDiffusion{};
    // Pixels start behind the header, whose bytes are left to the caller; result needs width *
    // height + 6 bytes.
    uint8_t* out = result + kImageBlockHeader;
    const RowGauge gauge("Dithering image", height);
    for (int32_t y = 0; y < height; ++y) {
        gauge.Row(y);
        for (int32_t x = 0; x < width; ++x) {
            const int index = mode == 2 ? DitherRowFloydSteinberg(x, y) : DitherPixel(x, y);
            out[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(index);
        }
    }
    // Only mode 2 began a diffusion, so only mode 2 ends one.
    if (mode == 2) EndErrorDiffusion(diffusion);
    diffusion = ErrorDiffusion{};
    return 1;
}

bool LoadViewImage(const char* path, ViewImage& image) {
    // Emptied first, so a failed load leaves no earlier picture behind.
    image = ViewImage{};
    std::vector<uint8_t> rgb;
    int32_t width = 0, height = 0;
    if (HasExtension(path, ".GIF")) {
        if (!ReadGifPicture(path, rgb, width, height)) return false;
    } else if (HasExtension(path, ".TGA")) {
        if (!ReadTargaPicture(path, rgb, width, height)) return false;
    } else {
        ShowErrorBox("Need GIF ou TGA file format !");
        return false;
    }
    int32_t newWidth = 0, newHeight = 0;
    ShrinkImageToFit(rgb.data(), width, height, newWidth, newHeight);
    if (newWidth == 0 || newHeight == 0) return false;
    try {
        image.block.resize(static_cast<size_t>(newWidth) * newHeight + kImageBlockHeader);
    } catch (const std::bad_alloc&) {
        ShowErrorBox("Can't allocate memory [8 bits]");
        return false;
    }
    DitherImage(rgb.data(), image.block.data(), newWidth, newHeight);
    // The layout DrawImageBuffer expects, so the block can be drawn with prepare 0. A width of 320
    // is stored as 64 and 1.
    image.block[0] = static_cast<uint8_t>(newWidth & 0xFF);
    image.block[1] = static_cast<uint8_t>(newWidth >> 8);
    image.block[2] = static_cast<uint8_t>(newHeight & 0xFF);
    image.block[3] = static_cast<uint8_t>(newHeight >> 8);
    image.width = newWidth;
    image.height = newHeight;
    return true;
}
