// The VGA/VESA screen: video modes, the 8-bit framebuffer, the DAC and its
// ports, blanking, the border colour, text mode and screenshots.
//
// One framebuffer of one byte a pixel (palette indexes), rows top to bottom,
// of the mode's size. In 16-colour modes every index written is masked to
// 0..15. The framebuffer is shown through the 256-entry DAC (6-bit
// components) and the pixel mask register. Writers mark it changed
// (VideoMarkDirty); the display presents it at the next poll or delay.
#pragma once
#include <cstdint>

// ---- Modes -----------------------------------------------------------------
// BIOS mode numbers: 3 text 80x25, 12h 640x480x16, 13h 320x200x256,
// 101h 640x480x256, 102h 800x600x16, 103h 800x600x256, 104h 1024x768x16,
// 105h 1024x768x256. Setting a mode clears the screen (or the text buffer),
// loads the default palette and shows the display. Unknown numbers set
// nothing and return false.
bool VideoSetMode(int mode);
int VideoGetMode();                 // 3 before any mode is set
bool VideoIsTextMode();
int VideoWidth();                   // pixels; 0 in text mode
int VideoHeight();
int VideoColours();                 // 16 or 256 (16 in text mode)
uint8_t VideoColourMask();          // 0x0F in 16-colour modes, 0xFF otherwise

// The framebuffer: VideoWidth() x VideoHeight() bytes, row after row. Null
// in text mode. Call VideoMarkDirty after writing into it.
uint8_t* VideoPixels();
void VideoMarkDirty();
bool VideoDirty();                  // changed since the last VideoClearDirty
void VideoClearDirty();

// ---- DAC and VGA ports -----------------------------------------------------
// Port semantics as the palette code needs them:
//   3C6h pixel mask (read/write), 3C7h read index (write), 3C8h write index
//   (read/write), 3C9h data (three components per entry, auto-increment of
//   the read or write index after the third), 3DAh/3BAh input status (bit 3
//   vertical retrace alternates at each read; a read resets the attribute
//   flip-flop), 3C0h attribute controller (the address write's bit 5 is the
//   palette address source: 0 blanks the display, 20h shows it).
void VgaPortWrite(uint16_t port, uint8_t value);
uint8_t VgaPortRead(uint16_t port);

// Video BIOS 1010h: one DAC register, components 0..63 (higher bits dropped).
void VideoSetDacRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void VideoGetDacRegister(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue);
uint8_t VideoPixelMask();

// Blanking (attribute controller) and the border (overscan) colour (BIOS 1001h).
void VideoBlank(bool blank);
bool VideoBlanked();
void VideoSetBorderColour(uint8_t colour);
uint8_t VideoBorderColour();

// ---- Presenting ------------------------------------------------------------
// The screen as the monitor shows it: each pixel through the pixel mask and
// the DAC (6-bit components widened to 8 bits), black while blanked, with
// the cursor overlay on top when withOverlay. Writes VideoWidth() x
// VideoHeight() values 0x00RRGGBB. In text mode it renders the text screen
// (VideoTextPixelWidth() x VideoTextPixelHeight()).
void VideoConvertToRgb(uint32_t* out, bool withOverlay = true);
int VideoFrameWidth();              // width of what VideoConvertToRgb writes
int VideoFrameHeight();

// A small picture drawn over the framebuffer when presenting, never into it
// (the software mouse cursor): w x h palette indexes, -1 transparent, top-left
// at (x, y). VideoHideOverlay removes it. It outlives mode sets (not shown
// in text mode).
void VideoShowOverlay(int32_t x, int32_t y, int w, int h, const int16_t* pixels);
void VideoHideOverlay();
bool VideoOverlayShown();

// Screenshot of what the monitor shows as a PNG file at a host path.
bool VideoSaveScreenshot(const char* hostPath, bool withOverlay = true);

// ---- Text mode -------------------------------------------------------------
// 80 x 25 cells of a character (code page 437) and an attribute (background
// << 4 | foreground). Text written in text mode also goes to standard output
// when headless.
enum { TextColumns = 80, TextRows = 25 };
void VideoTextWrite(const char* text);          // at the cursor; '\n', '\r' handled; scrolls
void VideoTextSetColours(uint8_t foreground, uint8_t background);
void VideoTextSetCursor(int row, int column);   // clamped to the screen
void VideoTextGetCursor(int& row, int& column);
void VideoTextSetCursorShape(uint8_t startLine, uint8_t endLine);
void VideoTextGetCursorShape(uint8_t& startLine, uint8_t& endLine);
void VideoTextClear();
uint8_t VideoTextChar(int row, int column);
uint8_t VideoTextAttribute(int row, int column);
int VideoTextPixelWidth();          // 640
int VideoTextPixelHeight();         // 400
