#include "modeller/views/wire_buffer.h"

#include <cmath>

WirePoint WireBuffer[WireBufferCapacity];

namespace {
void Turn(float& a, float& b, float angle) { TurnWirePair(a, b, MakeWireTurn(angle)); }

bool Valid(int32_t index) { return index >= 0 && index < WireBufferCapacity; }
}  // namespace

WireTurn MakeWireTurn(float angle) {
    if (angle == 0.0f) return {1.0f, 0.0f, true};
    return {static_cast<float>(std::cos(static_cast<double>(angle))), static_cast<float>(std::sin(static_cast<double>(angle))),
            false};
}

void RotateWirePointX(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].y, WireBuffer[index].z, angle);
}

void RotateWirePointY(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].z, angle);
}

void RotateWirePointZ(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].y, angle);
}
