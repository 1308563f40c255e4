// A cursor over WireBuffer for the wireframe builders: points go in order
// from index 0, each polyline starting with a pen-up point.
#pragma once
#include <cstdint>

#include "modeller/views/wire_buffer.h"

struct WireWriter {
    int32_t next = 0;   // index of the next point
    void Up(float x, float y, float z, int32_t colour = WireObjectColour) { Put(x, y, z, 1, colour); }
    void Down(float x, float y, float z, int32_t colour = WireObjectColour) { Put(x, y, z, 0, colour); }
    void Put(float x, float y, float z, uint8_t penUp, int32_t colour = WireObjectColour) {
        if (SetWirePoint(next, x, y, z, penUp, colour)) ++next;
    }
    void Segment(float x1, float y1, float z1, float x2, float y2, float z2) {
        Up(x1, y1, z1);
        Down(x2, y2, z2);
    }
    int32_t Last() const { return next - 1; }
};
