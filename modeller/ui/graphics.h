// Graphics start-up and the drawing primitives of the whole interface.
//
// Coordinates are screen pixels (0, 0 top left), colours palette indexes.
// Every drawing call sets the current drawing colour. The software mouse
// cursor is shown over the screen, never drawn into it, so drawing calls and
// pixel reads never meet it; callers still hide it around their drawing as
// the interface's convention asks (modeller/ui/mouse.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/graph.h"

// Last pixel column and row of the screen, set by InitGraphics.
extern int32_t ScreenMaxX;
extern int32_t ScreenMaxY;

// Screen rectangles saved by SaveRestoreScreenArea; slots 0..254. Slot 0:
// a push button's press; 1, 2: the menu bar; 3: reserved for the mouse
// cursor; 4: the whole screen while a plugin runs; windows use the slot of
// their nesting depth from 4 on. Buffers come from AllocTracked.
struct ImageSlot {
    uint32_t size;       // bytes of the buffer (0 when empty)
    uint8_t* buffer;     // image block (6-byte header, then the pixels)
};
enum { ImageSlotCount = 255 };
extern ImageSlot ImageSlots[ImageSlotCount];

// ---- Start-up and modes ----------------------------------------------------
// Sets the video mode from "GraphicMode" and "PaletteInterface" (the "OS" =
// "Windows_NT" rule first, which forces and stores "640" and 16). Always 0.
uint8_t InitGraphics();
// The mode of the settings as they stand; sets ScreenMaxX and ScreenMaxY.
void ChooseVideoMode();
// The BIOS mode number ChooseVideoMode sets for a "GraphicMode" text and a
// colour count (16 or 256).
int VideoModeFor(const char* graphicMode, int colours);
// Writes "The graphics adapter ..." to the debug log.
void LogGraphicsAdapter();
void SetTextMode();
void BlankScreen(uint8_t on);
void SetBorderColour(uint8_t colour);
// size 0 all interface text, 1 unused, 2 the menu bar. flag 1 registers
// SYSTEM\MODELLER.FON first. A failed selection registers the file again and
// retries once; when that fails too the built-in font is selected and the
// user is told once per run.
void SetInterfaceFont(uint8_t registerFlag, uint8_t size);
void ReleaseFonts();

// ---- Drawing -----------------------------------------------------------------
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour);
void MovePen(int32_t x, int32_t y);
void DrawLineTo(int32_t x, int32_t y, uint8_t colour);
void DrawLineRelative(int32_t dx, int32_t dy, uint8_t colour);
// Many lines, each in its own colour: DrawLine for each in turn, at the cost
// of one call (position and current colour unchanged).
void DrawSegments(const GraphSegment* segments, size_t count);
void DrawPixel(int32_t x, int32_t y, uint8_t colour);
uint8_t GetPixelColour(int32_t x, int32_t y);
void SetDrawColour(uint8_t colour);
uint8_t GetDrawColour();
// Mode 0 outline, any other fills; -1 tiles the interface pattern from the
// screen origin when "DisplayPattern" is on and a tile is loaded.
void DrawBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t colour, int mode);
void DrawCircle(int32_t cx, int32_t cy, int32_t r, uint8_t colour);
// 0 replace, 1 exclusive-or, other values to the plot-action setter as they are.
void SetXorMode(int mode);
// 0 solid, 1 long dashes, 2 dots, 3 short dashes; other values change nothing.
void SetLineStyle(int style);
void DrawText(int32_t x, int32_t y, const char* text, uint8_t colour);
int32_t GetFontHeight();
int32_t GetTextWidth(const char* text);
// Restricts drawing to the rectangle; coordinates stay screen pixels.
void SetDrawArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Action 2 saves the rectangle in the slot, 1 puts the slot's image back at
// (x1, y1), 0 frees the slot; other actions and slots do nothing. Returns 0.
uint8_t SaveRestoreScreenArea(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t action, int slot);
// Icon: width and height 16-bit little-endian, then width x height palette
// indexes row by row. In 256 colours with pixel mode 0 every pixel is put;
// otherwise index 7 is transparent (width and height from their low bytes).
// In 16 colours a pixel of an index above 15 takes the entry of 0-15 whose
// colour is nearest to its own, so that every picture keeps its look.
void DrawIcon(int32_t x, int32_t y, uint8_t pixelMode, const uint8_t* icon);
// The entry of the 16-colour set (0-15) nearest in colour to a palette entry
// (itself below 16).
uint8_t NearestSixteenColour(uint8_t index);

// ---- Text mode -----------------------------------------------------------------
void SetTextCursor(int32_t column, int32_t row);
int32_t GetTextCursorRow();          // the cursor row plus 1
int32_t GetBiosVideoMode();
