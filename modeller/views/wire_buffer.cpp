#include "modeller/views/wire_buffer.h"

#include <cmath>

WirePoint WireBuffer[WireBufferCapacity];

bool SetWirePoint(int32_t index, float x, float y, float z, uint8_t penUp, int32_t colour) {
    if (index < 0 || index >= WireBufferCapacity) return false;
    WirePoint& p = WireBuffer[index];
    p.x = x;
    p.y = y;
    p.z = -z;
    p.penUp = penUp;
    p.colour = colour;
    return true;
}

namespace {
// Turns the pair (a, b) in place: a' = a c + b s, b' = b c - a s.
void Turn(float& a, float& b, float angle) {
    if (angle == 0.0f) return;
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float a0 = a, b0 = b;
    a = a0 * c + b0 * s;
    b = b0 * c - a0 * s;
}

bool Valid(int32_t index) { return index >= 0 && index < WireBufferCapacity; }
}  // namespace

void RotateWirePointX(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].y, WireBuffer[index].z, angle);
}

void RotateWirePointY(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].z, angle);
}

void RotateWirePointZ(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].y, angle);
}
