// Small mouse tools the commands borrow: snapping, the crosshair, the
// crosshair point pick, the rubber rectangle, the circle ghost and the
// radius drag. They work in CurrentViewport; world values are stored ones
// (status lines print the vertical value negated). Figures are drawn in
// exclusive-or: a second call with the same arguments erases them.
//
// The drag tools measure raw mouse movement from the screen centre, where
// they put the mouse back after every handled move; the left button ends a
// tool, Esc or the right button aborts it.
#pragma once
#include <cstdint>

// The result of an aborted point pick or radius drag.
constexpr float AbortedPick = -29999.0f;

// Result of PickPointWithCrosshair on the viewport's two world axes;
// PickedPointX is AbortedPick when the pick was aborted.
extern float PickedPointX, PickedPointY;

// With the viewport's snap on: raw += (newPos - oldPos) / zoom, and the
// snapped value moves one whole step once raw is a step away (raw then
// restarts from it). A step of 0 or less does not snap: snapped follows raw.
void SnapMouseDelta(int viewport, int32_t newPos, int32_t oldPos, float& snapped, float& raw, float step);

// Crosshair through (x, y), pixels of the viewport, or world values when
// world is 1.
void DrawCrosshair(float x, float y, uint8_t world);

// The crosshair follows the mouse (snapped when the viewport snaps) until a
// click; the caller hides the cursor and clips first.
void PickPointWithCrosshair();

// Rectangle between two corners (world values unless screenUnits) in the
// line style given, with the crosshair at the second corner when asked.
void DrawRubberRectangle(float x1, float y1, float x2, float y2, uint8_t withCrosshair, uint8_t lineStyle,
                         uint8_t screenUnits);

// A circle of world radius r around world point (x, y); XOR when xorMode.
void DrawCircleGhost(float x, float y, float radius, uint8_t xorMode);

// Drags a circle's radius from `start`, shown at most |limit|; returns it
// (possibly negative) or AbortedPick. erase 1 removes the circle at the end.
float DragRadius(float centreX, float centreY, float limit, float start, uint8_t erase);
