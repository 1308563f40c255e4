// Video modes, framebuffer, DAC ports, blanking, border colour, text mode.
#include "platform/video.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/graph.h"

namespace {
#include "platform/font_fallback.inc"  // the built-in 8x8 face for the text screen
}

namespace {

struct ModeInfo {
    int mode;
    int width, height, colours;
};

// Mode 3 carries a 0 x 0 size, so selecting it leaves the framebuffer empty and VideoPixels
// returns null. The text size comes from VideoFrameWidth and VideoFrameHeight instead.
constexpr ModeInfo Modes[] = {
    {0x03, 0, 0, 16},         {0x12, 640, 480, 16},      {0x13, 320, 200, 256},
    {0x101, 640, 480, 256},   {0x102, 800, 600, 16},     {0x103, 800, 600, 256},
    {0x104, 1024, 768, 16},   {0x105, 1024, 768, 256},
};

// The sixteen colours the BIOS loads at a mode set (6-bit components).
constexpr uint8_t DefaultColours[16][3] = {
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
    {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
};

struct TextCell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;
};

struct VideoState {
    int mode = 3;
    int width = 0, height = 0, colours = 16;
    std::vector<uint8_t> pixels;
    std::atomic<bool> dirty{true};   // drawing threads mark it too

    uint8_t dac[256][3] = {};
    uint8_t pixelMask = 0xFF;
    // The indexes are bytes on purpose: stepping past entry 255 wraps to 0, so they cannot run off
    // the 256-entry DAC.
    uint8_t writeIndex = 0, writeComponent = 0;
    uint8_t readIndex = 0, readComponent = 0;
    bool dacReading = false;
    bool retrace = false;
    bool attributeData = false;   // attribute flip-flop: false = next write is an address
    bool blanked = false;
    uint8_t border = 0;

    bool overlayShown = false;
    int32_t overlayX = 0, overlayY = 0;
    int overlayW = 0, overlayH = 0;
    std::vector<int16_t> overlay;

    TextCell text[TextRows][TextColumns];
    int cursorRow = 0, cursorColumn = 0;
    uint8_t cursorStart = 6, cursorEnd = 7;
    uint8_t textAttr = 0x07;
};

// The state is built at the first call, so code that runs during static initialisation can already
// use it.
VideoState& V() {
    static VideoState state;
    return state;
}

// Entries 16 to 255 become black until the program loads them. Both port sequences restart at the
// first component of entry 0.
void LoadDefaultPalette(VideoState& v) {
    std::memset(v.dac, 0, sizeof v.dac);
    std::memcpy(v.dac, DefaultColours, sizeof DefaultColours);
    v.pixelMask = 0xFF;
    v.writeIndex = v.writeComponent = v.readIndex = v.readComponent = 0;
}

// Cells get the default attribute 0x07, not the current textAttr. The cursor goes back to the top
// left.
void ClearText(VideoState& v) {
    for (auto& row : v.text)
        for (auto& cell : row) cell = TextCell{};
    v.cursorRow = v.cursorColumn = 0;
}

void ScrollText(VideoState& v) {
    // Source and destination overlap by all but one row, which memmove allows and memcpy does not.
    // The freed bottom row takes the current colours; the caller moves the cursor.
    std::memmove(&v.text[0][0], &v.text[1][0], sizeof(TextCell) * TextColumns * (TextRows - 1));
    for (auto& cell : v.text[TextRows - 1]) cell = TextCell{' ', v.textAttr};
}

// Copies the top two bits of a 6-bit component into the low bits, so the full range is reached: 63
// becomes 252 | 3 = 255, 42 becomes 170 and 0 stays 0. Components must not exceed 63, which is why
// every DAC write masks with 0x3F.
inline uint32_t Widen(const uint8_t c[3]) {
    auto w = [](uint8_t x) -> uint32_t { return static_cast<uint32_t>((x << 2) | (x >> 4)); };
    return (w(c[0]) << 16) | (w(c[1]) << 8) | w(c[2]);
}

}  // namespace

// ---- Modes -------------------------------------------------------------------

bool VideoSetMode(int mode) {
    const ModeInfo* info = nullptr;
    for (const auto& m : Modes)
        if (m.mode == mode) info = &m;
    // The lookup comes before any change, so an unknown number leaves the current mode and picture
    // untouched.
    if (!info) return false;
    VideoState& v = V();
    v.mode = mode;
    v.width = info->width;
    v.height = info->height;
    v.colours = info->colours;
    // This clears the picture and may move the buffer, so a pointer taken from VideoPixels must be
    // fetched again after a mode set.
    v.pixels.assign(static_cast<size_t>(v.width) * v.height, 0);
    v.blanked = false;
    v.attributeData = false;
    LoadDefaultPalette(v);   // the overlay (the mouse cursor) stays as it is
    ClearText(v);
    v.textAttr = 0x07;
    v.dirty = true;
    GraphResetState();
    // A graphics program never ends on Ctrl+C: the keyboard hook swallowed it.
    if (mode != 3) std::signal(SIGINT, SIG_IGN);
    // The frame size depends on the mode stored above, so this call has to follow it. For mode 3
    // it passes 640 x 400, not the stored 0 x 0.
    ActiveDisplay().ModeChanged(VideoFrameWidth(), VideoFrameHeight());
    return true;
}

int VideoGetMode() { return V().mode; }
bool VideoIsTextMode() { return V().mode == 3; }
int VideoWidth() { return V().width; }
int VideoHeight() { return V().height; }
int VideoColours() { return V().colours; }
uint8_t VideoColourMask() { return V().colours == 16 ? 0x0F : 0xFF; }

// data() of an empty vector need not be null, hence the explicit test.
uint8_t* VideoPixels() { return V().pixels.empty() ? nullptr : V().pixels.data(); }
// The relaxed store only raises the flag; it does not order the pixel writes for a thread that
// reads the flag.
void VideoMarkDirty() { V().dirty.store(true, std::memory_order_relaxed); }
bool VideoDirty() { return V().dirty; }
void VideoClearDirty() { V().dirty = false; }

// ---- DAC and ports -----------------------------------------------------------

void VgaPortWrite(uint16_t port, uint8_t value) {
    VideoState& v = V();
    switch (port) {
    case 0x3C6:
        v.pixelMask = value;
        v.dirty = true;
        break;
    case 0x3C7:
        v.readIndex = value;
        v.readComponent = 0;
        v.dacReading = true;
        break;
    case 0x3C8:
        v.writeIndex = value;
        v.writeComponent = 0;
        v.dacReading = false;
        break;
    case 0x3C9:
        // Three writes fill one entry. After 5 is written to 3C8h, six data bytes fill entries 5
        // and 6 and leave the write index at 7.
        v.dac[v.writeIndex][v.writeComponent] = value & 0x3F;
        if (++v.writeComponent == 3) {
            v.writeComponent = 0;
            ++v.writeIndex;
        }
        v.dirty = true;
        break;
    case 0x3C0:
        // Writes to 3C0h alternate between address and data, and only an address write carries the
        // blanking bit. A data byte of 0 therefore does not blank the screen.
        if (!v.attributeData) {
            bool blank = (value & 0x20) == 0;
            if (blank != v.blanked) v.dirty = true;
            v.blanked = blank;
        }
        // The flip happens on every write, so a caller that must start with an address first reads
        // 3DAh or 3BAh.
        v.attributeData = !v.attributeData;
        break;
    default:
        break;
    }
}

uint8_t VgaPortRead(uint16_t port) {
    VideoState& v = V();
    switch (port) {
    case 0x3C6:
        return v.pixelMask;
    case 0x3C7:
        // Tells which index port was written last: 3 after 3C7h, 0 after 3C8h.
        return v.dacReading ? 3 : 0;
    case 0x3C8:
        return v.writeIndex;
    case 0x3C9: {
        // Returns the stored 6-bit component without applying the pixel mask. The read index is
        // separate from the write index, so reading does not disturb a write sequence.
        uint8_t value = v.dac[v.readIndex][v.readComponent];
        if (++v.readComponent == 3) {
            v.readComponent = 0;
            ++v.readIndex;
        }
        return value;
    }
    case 0x3DA:
    case 0x3BA:
        v.attributeData = false;
        // Each read toggles the retrace state, so a loop waiting for bit 3 to become set or clear
        // ends after at most two reads.
        v.retrace = !v.retrace;
        return v.retrace ? 0x09 : 0x00;
    default:
        return 0xFF;
    }
}

// Leaves the port indexes alone, so a sequence half written through 3C9h carries on where it was.
void VideoSetDacRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    VideoState& v = V();
    v.dac[index][0] = red & 0x3F;
    v.dac[index][1] = green & 0x3F;
    v.dac[index][2] = blue & 0x3F;
    v.dirty = true;
}

void VideoGetDacRegister(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
    const VideoState& v = V();
    red = v.dac[index][0];
    green = v.dac[index][1];
    blue = v.dac[index][2];
}

uint8_t VideoPixelMask() { return V().pixelMask; }

void VideoBlank(bool blank) {
    // The old value must be compared before it is replaced; a call that changes nothing then
    // causes no redraw.
    if (V().blanked != blank) V().dirty = true;
    V().blanked = blank;
}
bool VideoBlanked() { return V().blanked; }
void VideoSetBorderColour(uint8_t colour) {
    V().border = colour;
    V().dirty = true;
}
uint8_t VideoBorderColour() { return V().border; }

// ---- Presenting --------------------------------------------------------------

int VideoFrameWidth() { return VideoIsTextMode() ? VideoTextPixelWidth() : V().width; }
int VideoFrameHeight() { return VideoIsTextMode() ? VideoTextPixelHeight() : V().height; }

namespace {

// Text cells of 8 x 16 pixels: the built-in 8x8 face drawn with its rows
// doubled. Characters without a Latin-1 form (the box drawing set) show blank.
void ConvertText(const VideoState& v, uint32_t* out) {
    const int w = VideoTextPixelWidth();
    for (int row = 0; row < TextRows; ++row)
        for (int col = 0; col < TextColumns; ++col) {
            const TextCell& cell = v.text[row][col];
            // Only three background bits are used, against four for the foreground. Attribute 0x1E
            // gives entry 14 on entry 1, and 0x9E looks the same.
            uint32_t bg = v.blanked ? 0 : Widen(v.dac[(cell.attr >> 4) & 0x07]);
            uint32_t fg = v.blanked ? 0 : Widen(v.dac[cell.attr & 0x0F]);
            uint32_t cp = Cp437ToUnicode(cell.ch);
            const uint8_t* glyph = cp >= kFallbackFirst && cp <= kFallbackLast ? kFallbackRows[cp - kFallbackFirst] : nullptr;
            for (int y = 0; y < 16; ++y) {
                uint8_t bits = glyph ? glyph[y / 2] : 0;
                uint32_t* dst = out + static_cast<size_t>(row * 16 + y) * w + col * 8;
                // The highest bit is the leftmost pixel: a row byte of 0x80 lights only x = 0.
                for (int x = 0; x < 8; ++x) dst[x] = (bits >> (7 - x)) & 1 ? fg : bg;
            }
        }
}

}  // namespace

// The buffer must hold VideoFrameWidth() x VideoFrameHeight() values. Text mode and blanking both
// return before the overlay is reached.
void VideoConvertToRgb(uint32_t* out, bool withOverlay) {
    const VideoState& v = V();
    if (v.mode == 3) {
        ConvertText(v, out);
        return;
    }
    const size_t count = v.pixels.size();
    if (v.blanked) {
        std::memset(out, 0, count * sizeof(uint32_t));
        return;
    }
    uint32_t lut[256];
    // The mask is applied once per table entry instead of once per pixel. With a mask of 0x0F,
    // pixel 0x23 shows entry 3.
    for (int i = 0; i < 256; ++i) lut[i] = Widen(v.dac[i & v.pixelMask]);
    const uint8_t* src = v.pixels.data();
    for (size_t i = 0; i < count; ++i) out[i] = lut[src[i]];
    if (withOverlay && v.overlayShown) {
        for (int y = 0; y < v.overlayH; ++y) {
            // The sum is made in 64 bits so that a position near the int32 limits cannot overflow;
            // rows and columns off the screen are then skipped one by one.
            int64_t sy = static_cast<int64_t>(v.overlayY) + y;
            if (sy < 0 || sy >= v.height) continue;
            for (int x = 0; x < v.overlayW; ++x) {
                int64_t sx = static_cast<int64_t>(v.overlayX) + x;
                int16_t p = v.overlay[static_cast<size_t>(y) * v.overlayW + x];
                if (p < 0 || sx < 0 || sx >= v.width) continue;
                // In a 16-colour mode only the low four bits count, so overlay index 0x1F shows as
                // 15. It then passes through the pixel mask and DAC like any other pixel.
                out[sy * v.width + sx] = lut[static_cast<uint8_t>(p) & VideoColourMask()];
            }
        }
    }
}

// Copies w x h values, so the caller may release its array afterwards. Neither size may be
// negative, and the array must hold that many values.
void VideoShowOverlay(int32_t x, int32_t y, int w, int h, const int16_t* pixels) {
    VideoState& v = V();
    v.overlayShown = true;
    v.overlayX = x;
    v.overlayY = y;
    v.overlayW = w;
    v.overlayH = h;
    v.overlay.assign(pixels, pixels + static_cast<size_t>(w) * h);
    v.dirty = true;
}

void VideoHideOverlay() {
    if (V().overlayShown) V().dirty = true;
    V().overlayShown = false;
}

bool VideoOverlayShown() { return V().overlayShown; }

// ---- Text mode ---------------------------------------------------------------

void VideoTextWrite(const char* text) {
    VideoState& v = V();
    for (const char* p = text; *p; ++p) {
        // Going through an unsigned byte keeps codes above 127 positive, as the code page needs.
        uint8_t c = static_cast<uint8_t>(*p);
        if (c == '\n') {
            v.cursorColumn = 0;
            ++v.cursorRow;
        } else if (c == '\r') {
            v.cursorColumn = 0;
        } else {
            // The cursor is within the grid here: VideoTextSetCursor clamps it, and the scroll
            // check below runs after every character.
            v.text[v.cursorRow][v.cursorColumn] = TextCell{c, v.textAttr};
            // The wrap happens as soon as column 79 is filled, so a character in the last cell of
            // the bottom row scrolls the screen at once.
            if (++v.cursorColumn == TextColumns) {
                v.cursorColumn = 0;
                ++v.cursorRow;
            }
        }
        if (v.cursorRow == TextRows) {
            ScrollText(v);
            v.cursorRow = TextRows - 1;
        }
    }
    v.dirty = true;
    ActiveDisplay().TextOutput(text);
}

// Foreground 14 on background 1 is stored as 0x1E. It affects later writes and rows scrolled in,
// not cells already on the screen.
void VideoTextSetColours(uint8_t foreground, uint8_t background) {
    V().textAttr = static_cast<uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

// Out-of-range positions move to the nearest edge: (-1, 90) becomes row 0, column 79.
void VideoTextSetCursor(int row, int column) {
    VideoState& v = V();
    v.cursorRow = row < 0 ? 0 : row >= TextRows ? TextRows - 1 : row;
    v.cursorColumn = column < 0 ? 0 : column >= TextColumns ? TextColumns - 1 : column;
}

void VideoTextGetCursor(int& row, int& column) {
    row = V().cursorRow;
    column = V().cursorColumn;
}

void VideoTextSetCursorShape(uint8_t startLine, uint8_t endLine) {
    V().cursorStart = startLine;
    V().cursorEnd = endLine;
}

void VideoTextGetCursorShape(uint8_t& startLine, uint8_t& endLine) {
    startLine = V().cursorStart;
    endLine = V().cursorEnd;
}

// The colours set by VideoTextSetColours stay in force for later writes, although the cleared
// cells use 0x07.
void VideoTextClear() {
    ClearText(V());
    V().dirty = true;
}

// A position off the screen gives 0, whereas a cleared cell gives a space.
uint8_t VideoTextChar(int row, int column) {
    if (row < 0 || row >= TextRows || column < 0 || column >= TextColumns) return 0;
    return V().text[row][column].ch;
}

uint8_t VideoTextAttribute(int row, int column) {
    if (row < 0 || row >= TextRows || column < 0 || column >= TextColumns) return 0;
    return V().text[row][column].attr;
}

int VideoTextPixelWidth() { return TextColumns * 8; }
int VideoTextPixelHeight() { return TextRows * 16; }
