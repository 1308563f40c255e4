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
void Turn(float& a, float& b, const WireTurn& t) {
    if (t.none) return;
    const float a0 = a, b0 = b;
    a = a0 * t.c + b0 * t.s;
    b = b0 * t.c - a0 * t.s;
}

void Turn(float& a, float& b, float angle) { Turn(a, b, MakeWireTurn(angle)); }

bool Valid(int32_t index) { return index >= 0 && index < WireBufferCapacity; }
}  // namespace

WireTurn MakeWireTurn(float angle) {
    if (angle == 0.0f) return {1.0f, 0.0f, true};
    return {static_cast<float>(std::cos(static_cast<double>(angle))), static_cast<float>(std::sin(static_cast<double>(angle))),
            false};
}

void TurnWirePointX(WirePoint& p, const WireTurn& t) { Turn(p.y, p.z, t); }
void TurnWirePointY(WirePoint& p, const WireTurn& t) { Turn(p.x, p.z, t); }
void TurnWirePointZ(WirePoint& p, const WireTurn& t) { Turn(p.x, p.y, t); }

void RotateWirePointX(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].y, WireBuffer[index].z, angle);
}

void RotateWirePointY(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].z, angle);
}

void RotateWirePointZ(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].y, angle);
}
