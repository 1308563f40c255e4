// The interface palette in the DAC, fades, and the background pattern tile.
#include "modeller/ui/palette.h"

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/render/gif_reader.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "shared/interface_palette.h"

PatternTileRecord PatternTile = {0, 0, nullptr};
bool PaletteDark = false;

namespace {

constexpr uint16_t PixelMask = 0x3C6, WriteIndex = 0x3C8, Data = 0x3C9, InputStatus = 0x3DA;

// The DAC takes six bits per component, so the shift comes first and the percentage is applied to
// the result, truncating: 255 becomes 63, and at 50 percent 31. The DAC moves on to the next entry
// after three data bytes, so one index write serves all 768.
void WriteScaled(int percent) {
    VgaPortWrite(WriteIndex, 0);
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c) VgaPortWrite(Data, static_cast<uint8_t>((InterfacePalette[i][c] >> 2) * percent / 100));
}

void WriteZeros() {
    VgaPortWrite(WriteIndex, 0);
    for (int i = 0; i < 768; ++i) VgaPortWrite(Data, 0);
}

// Bit 3 of the status port is set during the vertical retrace. A call made inside a retrace
// returns at once, so it is the ClockDelay before it that spaces the steps of a fade.
void WaitForRetrace() {
    while (!(VgaPortRead(InputStatus) & 0x08)) {
    }
}

// FreeTracked gets the size the block was allocated with, so width and height must still be those
// of the loaded tile. Resetting the record makes a second call free nothing.
void FreeTile() {
    if (PatternTile.block)
        FreeTracked(PatternTile.block, static_cast<size_t>(PatternTile.width) * PatternTile.height + 6);
    PatternTile = PatternTileRecord{0, 0, nullptr};
}

}  // namespace

void SetPaletteEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    InterfacePalette[index][0] = red;
    InterfacePalette[index][1] = green;
    InterfacePalette[index][2] = blue;
    VideoSetDacRegister(index, red >> 2, green >> 2, blue >> 2);
}

void BlackOutPalette() {
    VgaPortWrite(PixelMask, 0xFF);
    WriteZeros();
    PaletteDark = true;
}

void RestorePalette() {
    BlackOutPalette();
    VgaPortWrite(PixelMask, 0xFF);
    WriteScaled(100);
    PaletteDark = false;
}

void FadePalette(uint8_t direction) {
    if (!Config.FadeInterface) {
        if (direction)
            BlackOutPalette();
        else
            RestorePalette();
        return;
    }
    VgaPortWrite(PixelMask, 0xFF);
    PaletteDark = direction != 0;
    if (direction) {
        // Ends at 2, not 0: a component of 63 is left at 63 * 2 / 100 = 1, and one below 50 at 0.
        for (int k = 100; k >= 2; k -= 2) {
            ClockDelay(10);
            WaitForRetrace();
            WriteScaled(k);
        }
    } else {
        WriteZeros();
        for (int k = 2; k <= 100; k += 2) {
            ClockDelay(10);
            WaitForRetrace();
            WriteScaled(k);
        }
    }
}

void LoadInterfacePattern(uint8_t action) {
    if (action == 0) {
        FreeTile();
        return;
    }
    // Action 2 with the pattern switched off returns here, before FreeTile, so a tile already
    // loaded stays.
    if (action != 2 || !Config.DisplayPattern) return;
    FreeTile();
    if (InterfaceColourCount == 16) {
        Config.DisplayPattern = 0;
        return;
    }
    int32_t width = 0, height = 0;
    const char* path = Config.PatternPath.c_str();
    // An empty or zero-sized picture could never tile a box.
    if (Config.PatternPath.empty() || !ReadGifFile(width, height, path, nullptr, 0, true) || width <= 0 || height <= 0) {
        Config.DisplayPattern = 0;
        return;
    }
    const size_t size = static_cast<size_t>(width) * height + 6;
    auto* block = static_cast<uint8_t*>(AllocTracked(size));
    if (!block) {
        ShowErrorBox("Can't allocate buffer for the|interface pattern.");
        Config.DisplayPattern = 0;
        return;
    }
    // The second read writes width and height again. They must equal the sizes the block was
    // allocated for, or the tile is dropped.
    const int32_t w = width, h = height;
    if (!ReadGifFile(width, height, path, block, size, false) || width != w || height != h) {
        FreeTracked(block, size);
        Config.DisplayPattern = 0;
        return;
    }
    DrawImageBuffer(0, 0, width, height, block, 2, true, 1);
    PatternTile = PatternTileRecord{width, height, block};
}
