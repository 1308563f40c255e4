// The object drawers of the viewports that the camera and light markers
// use (spot and cylinder cones, camera-view glyphs), declared here until the
// viewports land with their own header; edit_standins.cpp answers them
// meanwhile by drawing nothing. Both files go when the viewports land.
#pragma once
#include <cstdint>

// The object drawers of viewports 0, 1, 2 and 3. The camera drawer gives 1
// during a live camera drag once the mouse moved.
void DrawObjectFront(int32_t object);
void DrawObjectLeft(int32_t object);
void DrawObjectTop(int32_t object);
uint8_t DrawObjectCamera(int32_t object);
