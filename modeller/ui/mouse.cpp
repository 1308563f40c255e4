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

int32_t CursorX = 0, CursorY = 0;
int32_t MouseX = 0, MouseY = 0;
uint8_t HotSpotX = 2, HotSpotY = 2;
uint8_t MouseCursorShape = 0;
uint8_t MouseCursorState = 0;
uint8_t MouseDirection = 4;

namespace {

constexpr int CursorSize = 17;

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
        int dx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0, dy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
        int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= n; ++i) Pixel(x1 + dx * i, y1 + dy * i, c);
    }
    void Box(int x1, int y1, int x2, int y2, uint8_t c) {
        Line(x1, y1, x2, y1, c);
        Line(x1, y2, x2, y2, c);
        Line(x1, y1, x1, y2, c);
        Line(x2, y1, x2, y2, c);
    }
};

const uint8_t HotSpots[6][2] = {{2, 2}, {0, 0}, {7, 7}, {7, 7}, {7, 7}, {0, 0}};

void DrawHorizontalMove(CursorPicture& p, uint8_t t) {
    p.Box(5, 5, 9, 9, t);
    p.Line(0, 7, 4, 7, t);
    p.Line(14, 7, 10, 7, t);
    p.Line(1, 6, 2, 6, t);
    p.Line(1, 8, 2, 8, t);
    p.Line(13, 6, 12, 6, t);
    p.Line(13, 8, 12, 8, t);
    p.Pixel(2, 5, t);
    p.Pixel(2, 9, t);
    p.Pixel(12, 5, t);
    p.Pixel(12, 9, t);
}

void DrawVerticalMove(CursorPicture& p, uint8_t t) {
    p.Box(5, 5, 9, 9, t);
    p.Line(7, 0, 7, 4, t);
    p.Line(7, 14, 7, 10, t);
    p.Line(6, 1, 6, 2, t);
    p.Line(8, 1, 8, 2, t);
    p.Line(6, 13, 6, 12, t);
    p.Line(8, 13, 8, 12, t);
    p.Pixel(5, 2, t);
    p.Pixel(9, 2, t);
    p.Pixel(5, 12, t);
    p.Pixel(9, 12, t);
}

void DrawShape(CursorPicture& p, uint8_t shape) {
    const uint8_t t = InterfaceColors.text, black = 0;
    p.Clear();
    switch (shape) {
    case 0:
        p.Box(0, 0, 4, 4, t);
        break;
    case 1:
        p.Line(0, 0, 0, 10, t);
        p.Line(1, 1, 1, 9, t);
        p.Line(2, 2, 2, 8, t);
        p.Line(3, 3, 3, 9, t);
        p.Line(4, 4, 4, 11, t);
        p.Line(5, 5, 5, 7, t);
        p.Line(6, 6, 6, 7, t);
        p.Pixel(7, 7, t);
        p.Line(5, 10, 5, 13, t);
        p.Line(6, 12, 6, 13, t);
        p.Line(5, 1, 12, 8, black);
        p.Line(5, 2, 11, 8, black);
        p.Line(5, 3, 10, 8, black);
        p.Line(5, 4, 9, 8, black);
        p.Line(5, 8, 8, 8, black);
        p.Line(5, 9, 9, 9, black);
        p.Pixel(6, 10, black);
        p.Pixel(8, 10, black);
        p.Pixel(9, 10, black);
        p.Pixel(9, 11, black);
        p.Pixel(9, 12, black);
        p.Line(10, 11, 10, 14, black);
        p.Line(11, 13, 11, 14, black);
        break;
    case 2:
        DrawHorizontalMove(p, t);
        break;
    case 3:
        DrawVerticalMove(p, t);
        break;
    case 4:
        DrawHorizontalMove(p, t);
        DrawVerticalMove(p, t);
        break;
    case 5:
        p.Line(0, 0, 13, 13, t);
        p.Line(1, 0, 13, 12, t);
        p.Line(0, 1, 12, 13, t);
        p.Line(13, 0, 0, 13, t);
        p.Line(12, 0, 0, 12, t);
        p.Line(13, 1, 1, 13, t);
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
    CursorX = MouseX;
    CursorY = MouseY;
    MouseSetSensitivity(8 * Config.MouseSpeed, 13 * Config.MouseSpeed, 30000);
    ShowMouseCursor();
}

int32_t GetMouseX() {
    MouseReadPosition(MouseX, MouseY);
    if (MouseX != CursorX && MouseCursorState == 1) {
        DrawMouseCursor(0);
        CursorX = MouseX;
        DrawMouseCursor(1);
    }
    return CursorX + HotSpotX;
}

int32_t GetMouseY() {
    MouseReadPosition(MouseX, MouseY);
    if (MouseY != CursorY && MouseCursorState == 1) {
        DrawMouseCursor(0);
        CursorY = MouseY;
        DrawMouseCursor(1);
    }
    return CursorY + HotSpotY;
}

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

void SetMouseCursorShape(uint8_t shape) {
    if (shape == MouseCursorShape || shape > 5) return;
    const bool shown = MouseCursorState == 1;
    if (shown) DrawMouseCursor(0);
    MouseCursorShape = shape;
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
    MouseDirection = MouseDirection >= 4 || MouseDirection < 2 ? 2 : MouseDirection + 1;
    const bool shown = MouseCursorState == 1;
    HideMouseCursor();
    SetMouseCursorShape(MouseDirection);
    if (shown) ShowMouseCursor();
}

void ReleaseMouse() {}
