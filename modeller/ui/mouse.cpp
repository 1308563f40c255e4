// The mouse driver calls and the software cursor.
//
// The cursor's shapes are drawn into a 17 x 17 picture that the display
// shows over the framebuffer (platform/video.h overlay): the screen beneath
// is never touched, so nothing needs saving and pixel reads never see it.
#include "modeller/ui/mouse.h"

#include <algorithm>
#include <cstdlib>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "platform/input.h"
#include "platform/video.h"

// Builds the mouse cursor as a small picture from line segments and shows it as a display overlay
// at (CursorX, CursorY). Driver positions are read into MouseX and MouseY; GetMouseX and GetMouseY
// then carry them, one axis each, into the cursor position while the cursor is shown, and add the
// hot spot of the current shape. MouseCursorState decides whether showing, hiding and following
// have an effect, while DrawMouseCursor draws without changing that state.
int32_t CursorX = 0, CursorY = 0;
int32_t MouseX = 0, MouseY = 0;
uint8_t HotSpotX = 2, HotSpotY = 2;
uint8_t MouseCursorShape = 0;
// ShowMouseCursor acts only on 0 and HideMouseCursor only on 1, so with 2 both do nothing.
uint8_t MouseCursorState = 0;
uint8_t MouseDirection = 4;

namespace {

constexpr int CursorSize = 17;

// -1 marks a pixel the shape leaves out. It lies outside the uint8_t colours, so black (0) stays
// drawable; this is why the elements are 16 bits wide.
struct CursorPicture {
    int16_t pixels[CursorSize * CursorSize];

    void Clear() {
        for (int16_t& p : pixels) p = -1;
    }
    void Pixel(int x, int y, uint8_t c) {
        if (x >= 0 && y >= 0 && x < CursorSize && y < CursorSize) pixels[y * CursorSize + x] = c;
    }
    // The shapes use only straight and 45-degree lines.
    void Line(int x1, int y1, int x2, int y2, uint8_t c) {
        // Each axis steps by its sign for the longer distance: (5, 1) to (12, 8) gives steps 1, 1
        // and n = 7, so 8 pixels. Any other slope would miss its end: (0, 0) to (4, 2) would run
        // to (4, 4).
        int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
        int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= n; ++i) Pixel(x1 + dx * i, y1 + dy * i, c);
    }
};

// One {x, y} pair for each shape 0..5; a new shape needs a row here, a case in DrawShape and a
// higher limit in SetMouseCursorShape.
const uint8_t HotSpots[6][2] = {{2, 2}, {0, 0}, {7, 7}, {7, 7}, {7, 7}, {0, 0}};

// The shapes as segments from (x1, y1) to (x2, y2), a pixel being a segment
// of one point, in the text colour or in black.
struct Segment {
    int8_t x1, y1, x2, y2;
    bool black;
};

constexpr Segment SmallBox[] = {{0, 0, 4, 0, false}, {0, 4, 4, 4, false}, {0, 0, 0, 4, false}, {4, 0, 4, 4, false}};

constexpr Segment Arrow[] = {
    {0, 0, 0, 10, false},  {1, 1, 1, 9, false},  {2, 2, 2, 8, false},    {3, 3, 3, 9, false},
    {4, 4, 4, 11, false},  {5, 5, 5, 7, false},  {6, 6, 6, 7, false},    {7, 7, 7, 7, false},
    {5, 10, 5, 13, false}, {6, 12, 6, 13, false}, {5, 1, 12, 8, true},   {5, 2, 11, 8, true},
    {5, 3, 10, 8, true},   {5, 4, 9, 8, true},   {5, 8, 8, 8, true},     {5, 9, 9, 9, true},
    {6, 10, 6, 10, true},  {8, 10, 8, 10, true}, {9, 10, 9, 10, true},   {9, 11, 9, 11, true},
    {9, 12, 9, 12, true},  {10, 11, 10, 14, true}, {11, 13, 11, 14, true},
};

// The horizontal move cross; the vertical one is the same transposed.
constexpr Segment MoveCross[] = {
    {5, 5, 9, 5, false},   {5, 9, 9, 9, false},   {5, 5, 5, 9, false},   {9, 5, 9, 9, false},
    {0, 7, 4, 7, false},   {14, 7, 10, 7, false}, {1, 6, 2, 6, false},   {1, 8, 2, 8, false},
    {13, 6, 12, 6, false}, {13, 8, 12, 8, false}, {2, 5, 2, 5, false},   {2, 9, 2, 9, false},
    {12, 5, 12, 5, false}, {12, 9, 12, 9, false},
};

constexpr Segment Cross[] = {{0, 0, 13, 13, false}, {1, 0, 13, 12, false}, {0, 1, 12, 13, false},
                             {13, 0, 0, 13, false}, {12, 0, 0, 12, false}, {13, 1, 1, 13, false}};

template <size_t N>
void Draw(CursorPicture& p, const Segment (&segments)[N], bool transposed = false) {
    const uint8_t text = InterfaceColors.text, black = 0;
    for (const Segment& s : segments) {
        uint8_t c = s.black ? black : text;
        // Swapping x and y turns the left arm (0, 7)-(4, 7) into the upper arm (7, 0)-(7, 4).
        if (transposed)
            p.Line(s.y1, s.x1, s.y2, s.x2, c);
        else
            p.Line(s.x1, s.y1, s.x2, s.y2, c);
    }
}

void DrawShape(CursorPicture& p, uint8_t shape) {
    p.Clear();
    switch (shape) {
    case 0:
        Draw(p, SmallBox);
        break;
    case 1:
        Draw(p, Arrow);
        break;
    case 2:
    case 3:
        Draw(p, MoveCross, shape == 3);
        break;
    case 4:
        // Both crosses share the centre box, so drawing one over the other gives four arms.
        Draw(p, MoveCross);
        Draw(p, MoveCross, true);
        break;
    case 5:
        Draw(p, Cross);
        break;
    default:
        break;
    }
}

}  // namespace

void ResetMouseState() {
    CursorX = CursorY = MouseX = MouseY = 0;
    MouseCursorShape = 0;
    HotSpotX = HotSpots[0][0];
    HotSpotY = HotSpots[0][1];
    MouseCursorState = 0;
    MouseDirection = 4;
    VideoHideOverlay();
}

void SetMouseRange(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) { MouseSetRange(minX, minY, maxX, maxY); }

void SetMousePosition(int32_t x, int32_t y) {
    if (Config.MicrosoftMouse) MouseSetPosition(x, y);
}

void InitMouse(int32_t x, int32_t y) {
    SetMouseRange(0, 0, ScreenMaxX, ScreenMaxY);
    if (Config.MicrosoftMouse) MouseSetPosition(x, y);
    MouseReadPosition(MouseX, MouseY);
    // The cursor must take the position just read before it is shown, since ShowMouseCursor draws
    // at CursorX, CursorY and does not read the driver.
    CursorX = MouseX;
    CursorY = MouseY;
    MouseSetSensitivity(8 * Config.MouseSpeed, 13 * Config.MouseSpeed, 30000);
    ShowMouseCursor();
}

namespace {

// Reads the driver; a shown cursor moves to the new coordinate of one axis.
int32_t FollowMouse(int32_t& cursor, const int32_t& mouse, const uint8_t& hotSpot) {
    // The reference parameters are the globals themselves, so this read refreshes mouse, and
    // storing to cursor below moves what DrawMouseCursor draws.
    MouseReadPosition(MouseX, MouseY);
    // Only one axis is compared and moved. After a diagonal move the cursor follows in x at
    // GetMouseX and in y at the next GetMouseY.
    if (mouse != cursor && MouseCursorState == 1) {
        DrawMouseCursor(0);
        cursor = mouse;
        DrawMouseCursor(1);
    }
    // With cursor 100, driver 110 and hot spot 7, a shown cursor gives 117 and a hidden one 107.
    return cursor + hotSpot;
}

}  // namespace

int32_t GetMouseX() { return FollowMouse(CursorX, MouseX, HotSpotX); }
int32_t GetMouseY() { return FollowMouse(CursorY, MouseY, HotSpotY); }

int32_t GetMouseRawX() {
    int32_t x, y;
    MouseReadPosition(x, y);
    return x;
}

int32_t GetMouseRawY() {
    int32_t x, y;
    MouseReadPosition(x, y);
    return y;
}

void GetMouseRawPosition(int32_t& x, int32_t& y) { MouseReadPosition(x, y); }

void SetMouseCursorShape(uint8_t shape) {
    // The limit also keeps the index into HotSpots within its six rows.
    if (shape == MouseCursorShape || shape > 5) return;
    const bool shown = MouseCursorState == 1;
    if (shown) DrawMouseCursor(0);
    MouseCursorShape = shape;
    // Sets the hot spot even while hidden, so that GetMouseX and GetMouseY already answer for the
    // new shape.
    DrawMouseCursor(2);
    if (shown) DrawMouseCursor(1);
}

void HideMouseCursor() {
    if (MouseCursorState != 1) return;
    DrawMouseCursor(0);
    MouseCursorState = 0;
}

void ShowMouseCursor() {
    if (MouseCursorState != 0) return;
    DrawMouseCursor(1);
    MouseCursorState = 1;
}

void DrawMouseCursor(uint8_t mode) {
    switch (mode) {
    case 0:
        VideoHideOverlay();
        break;
    case 1: {
        CursorPicture picture;
        DrawShape(picture, MouseCursorShape);
        HotSpotX = HotSpots[MouseCursorShape][0];
        HotSpotY = HotSpots[MouseCursorShape][1];
        VideoShowOverlay(CursorX, CursorY, CursorSize, CursorSize, picture.pixels);
        break;
    }
    case 2:
        HotSpotX = HotSpots[MouseCursorShape][0];
        HotSpotY = HotSpots[MouseCursorShape][1];
        break;
    default:
        break;
    }
}

void CycleMouseDirection() {
    FlushKeyboard();
    if (MouseCursorShape < 2 || MouseCursorShape > 4) return;
    // The step starts from MouseDirection, not from the shape: 2 gives 3, 3 gives 4, and 4 or a
    // value below 2 gives 2.
    MouseDirection = MouseDirection >= 4 || MouseDirection < 2 ? 2 : MouseDirection + 1;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    SetMouseCursorShape(MouseDirection);
    if (shown) ShowMouseCursor();
}

void ReleaseMouse() {}
