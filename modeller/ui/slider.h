// Sliders: a horizontal track with arrow buttons and a numeric read-out
// (table of 20, ids 0-19).
#pragma once
#include <cstdint>

struct Slider {
    int32_t x, y;              // left end and centre line of the track
    int32_t length;            // track length in pixels
    float max, min;            // bounds of the value
    float value;
    float step;                // change per click on an arrow
    char label[50];            // the help text (kind 3)
    uint8_t thumbBackground[390];   // the screen under the thumb (13 x 17)
    int32_t savedX;            // where thumbBackground was taken (left edge), -1 none
    uint32_t owner;            // the window it was defined in (CurrentWindowSerial)
};
enum { SliderCount = 20 };
extern Slider Sliders[SliderCount];
// The slider whose thumb is being dragged, -1 none.
extern int32_t SliderDragged;

// Stores the fields (the value limited to min..max); the label is copied.
// A slider whose max is not above its min keeps its value at min.
void DefineSlider(int id, int32_t x, int32_t y, int32_t length, float min, float max, float value, float step,
                  const char* label);
void DrawSlider(int id);
// 2 draws the thumb (saving what is under it) and the read-out; 1 puts the
// saved background back (before the value changes).
void DrawSliderThumb(int id, uint8_t mode);
// Moves the thumb to a new value (limited): thumb removed, value stored,
// thumb drawn.
void SetSliderValue(int id, float value);
// One step: a drag of the thumb returns the id after each movement (the
// next calls go on with that slider alone until the button is released); a
// click on an arrow moves by one step and returns the id; otherwise -1.
int PollSliders(int first, int last);

// Centre x of the thumb for the current value.
float SliderThumbX(int id);
