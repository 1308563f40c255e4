// Viewport and selection calls that the camera and light commands make,
// declared here until their owners land them with their own headers
// (picking and drawing: the viewports; the selection-only mode: the
// selection). edit_standins.cpp answers them meanwhile: the segment test and
// the viewport click as they will be, the object drawers and the object
// picker doing nothing. Both files go when those land.
#pragma once
#include <cstdint>

// 1 when the segment (x1, y1)-(x2, y2), in pixels relative to the current
// viewport's corner, passes through the 5 x 5 window (mx - 1, my - 1) to
// (mx + 3, my + 3) around the mouse in screen pixels.
uint8_t HitTestSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mx, int32_t my);

// Waits for a click: 1 with CurrentViewport set to the viewport under the
// mouse, 0 for a click in the menu area or an abort (Esc, right button).
uint8_t WaitForViewportClick();

// Waits for a click in a viewport first..last and returns the first object
// under the mouse there (also CurrentObject), 0 when the user gave up.
// Stand-in: 0.
int32_t PickObject(int first, int last, uint8_t skipFrozen);

// The object drawers of viewports 0, 1, 2 and 3. The camera drawer gives 1
// during a live camera drag once the mouse moved. Stand-ins: nothing drawn.
void DrawObjectFront(int32_t object);
void DrawObjectLeft(int32_t object);
void DrawObjectTop(int32_t object);
uint8_t DrawObjectCamera(int32_t object);

// XOR outline of CurrentObject in viewports first..last (255, 255: its
// circle form). Stand-in: nothing drawn.
void DrawEditGhost(uint8_t first, uint8_t last);

// False (after its error box) when UseSelection (render/scene_settings.h)
// is 1 and nothing is selected.
bool RequireSelection();
