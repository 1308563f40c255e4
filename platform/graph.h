// The graph library: drawing into the framebuffer of platform/video.h.
//
// Coordinates are screen pixels (0, 0 top left, y downwards), 32-bit signed;
// anything outside the clip rectangle is not drawn. Every pixel goes through
// one write path that applies the plot action (replace or exclusive-or) and
// the 16-colour mask. Lines and outlines follow the 16-bit line style, most
// significant bit first, restarted at each line's first pixel; both end
// points belong to a line. Nothing here draws in text mode.
#pragma once
#include <cstddef>
#include <cstdint>

enum : int { GraphReplace = 3, GraphXor = 4 };          // plot actions
enum : int { GraphOutline = 2, GraphFill = 3 };         // rectangle / ellipse fill flags

// Called by VideoSetMode: whole-screen clip, colour 15 (255 in 256 colours),
// replace, solid style, position (0, 0).
void GraphResetState();

void GraphSetColour(int colour);
int GraphGetColour();
// GraphReplace or GraphXor; other values are kept but draw as replace.
void GraphSetPlotAction(int action);
int GraphGetPlotAction();
void GraphSetLineStyle(uint16_t mask);
uint16_t GraphGetLineStyle();

// The clip rectangle (the library's viewport with its window equal to it:
// coordinates stay screen pixels). Corners in any order; limited to the
// screen, and inside a saved state to the clip in force when it was saved.
void GraphSetClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void GraphGetClip(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);

// Saved states nest: GraphPushState saves clip, colour, plot action, line
// style and position; GraphPopState puts them back. A callee can narrow the
// clip inside, never widen it past its caller's.
void GraphPushState();
void GraphPopState();

void GraphMoveTo(int32_t x, int32_t y);
void GraphGetPosition(int32_t& x, int32_t& y);
void GraphLineTo(int32_t x, int32_t y);                  // the end becomes the position
void GraphLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // position unchanged
// Many lines at once, each in its own colour, with the clip, plot action and
// line style in force: the pixels of GraphLine for each segment in turn,
// without setting the state up again for every one. Position and current
// colour unchanged.
struct GraphSegment {
    int32_t x1, y1, x2, y2;
    uint8_t colour;
};
void GraphSegments(const GraphSegment* segments, size_t count);
void GraphRectangle(int fill, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The ellipse inscribed in the box (x1, y1)-(x2, y2), both corners included.
void GraphEllipse(int fill, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void GraphSetPixel(int32_t x, int32_t y);
// Palette index at a pixel; -1 outside the screen.
int GraphGetPixel(int32_t x, int32_t y);
// The clip rectangle filled with palette index 0 (replace, whatever the action).
void GraphClearClip();

// Image blocks: a 6-byte header (width and height, 16-bit little-endian,
// and two bytes left as they are), then width x height pixels row by row.
size_t GraphImageSize(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Copies the rectangle into the block (pixels off the screen read as 0).
void GraphGetImage(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t* block);
// Puts a block with its top-left corner at (x, y); only the part inside the
// clip is drawn. GraphReplace sets the pixels, GraphXor combines them.
void GraphPutImage(int32_t x, int32_t y, const uint8_t* block, int action = GraphReplace);

// Drawing from more than one thread: each thread has its own state (clip,
// colour, plot action, line style, position, saved states), a new one the
// reset state. A thread that draws for another takes that one's state first;
// the pixels that two threads draw at the same time must not meet.
struct GraphThreadState {
    int32_t clipX1, clipY1, clipX2, clipY2;
    int32_t limitX1, limitY1, limitX2, limitY2;
    int colour, action;
    uint16_t style;
    int32_t posX, posY;
};
GraphThreadState GraphGetThreadState();
void GraphSetThreadState(const GraphThreadState& state);

// Text in the current font (platform/font.h) at the current position in the
// current colour; the position moves on by the text's width.
void GraphText(const char* text);
