// The mouse driver and the software cursor.
//
// The cursor is one of six small shapes, shown over the framebuffer (never
// drawn into it) at (CursorX, CursorY). Its position follows the driver only
// when GetMouseX / GetMouseY are called while it is shown. Callers still hide
// it before drawing and show it afterwards, as the interface's convention asks.
#pragma once
#include <cstdint>

extern int32_t CursorX, CursorY;       // top-left of the drawn cursor
extern int32_t MouseX, MouseY;         // driver position last read
extern uint8_t HotSpotX, HotSpotY;     // active point of the current shape
extern uint8_t MouseCursorShape;       // 0 box, 1 arrow, 2 horizontal, 3 vertical, 4 free move, 5 cross
extern uint8_t MouseCursorState;       // 0 hidden, 1 shown, 2 no mouse
extern uint8_t MouseDirection;         // mouse tools: 2 horizontal, 3 vertical, 4 free

// Range = the screen, pointer to (x, y) (when "MicrosoftMouse"), position
// read, sensitivity from "MouseSpeed", cursor shown.
void InitMouse(int32_t x, int32_t y);
void SetMouseRange(int32_t minX, int32_t minY, int32_t maxX, int32_t maxY);
void SetMousePosition(int32_t x, int32_t y);     // only when "MicrosoftMouse" is nonzero
// The cursor's active point: CursorX + HotSpotX. Moves a shown cursor to the
// driver position first; a hidden cursor's position, and so the result,
// stays where it was last drawn.
int32_t GetMouseX();
int32_t GetMouseY();
// The driver position itself, whatever the cursor.
int32_t GetMouseRawX();
int32_t GetMouseRawY();
// Both in one read, so that a move between two reads cannot split them
// (the drag tools recentre the mouse after each move they handle).
void GetMouseRawPosition(int32_t& x, int32_t& y);
void SetMouseCursorShape(uint8_t shape);         // 0..5; the current shape changes nothing
void HideMouseCursor();
void ShowMouseCursor();
// 0 erase, 1 draw at (CursorX, CursorY), 2 only set the hot spot of the shape.
void DrawMouseCursor(uint8_t mode);
// TAB in a mouse tool: discards pending keys; with shape 2, 3 or 4 the
// direction goes 2 -> 3 -> 4 -> 2 and becomes the shape.
void CycleMouseDirection();
void ReleaseMouse();

// Back to the start state: hidden, shape 0, direction 4 (tests).
void ResetMouseState();
