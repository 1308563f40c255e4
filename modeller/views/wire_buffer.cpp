/*
 * Holds the wireframe point storage and turns single points in place. WireBuffer is thread-local
 * and starts out at the one shared array in each thread, so threads that build at the same time
 * must first be pointed at different spare buffers. The turns take radians; only ObjectTurns
 * starts from degrees.
 */
#include "modeller/views/wire_buffer.h"

#include <cmath>
#include <memory>

namespace {
WirePoint SharedWireBuffer[WireBufferCapacity];
}

constinit thread_local WirePoint* WireBuffer = SharedWireBuffer;

WirePoint* SpareWireBuffer(int n) {
    static std::unique_ptr<WirePoint[]> spares[SpareWireBufferCount];
    if (n < 0 || n >= SpareWireBufferCount) return nullptr;
    // Left uninitialised: the builders write every point they read back.
    if (!spares[n]) spares[n].reset(new WirePoint[WireBufferCapacity]);
    return spares[n].get();
}

namespace {
constexpr double DegreeFactor = 0.0174532925199433;

void Turn(float& a, float& b, float angle) { TurnWirePair(a, b, MakeWireTurn(angle)); }

bool Valid(int32_t index) { return index >= 0 && index < WireBufferCapacity; }
}  // namespace

WireTurn MakeWireTurn(float angle) {
    if (angle == 0.0f) return {1.0f, 0.0f, true};
    return {static_cast<float>(std::cos(static_cast<double>(angle))), static_cast<float>(std::sin(static_cast<double>(angle))),
            false};
}

// The product is formed in double and then narrowed to float. 90 degrees becomes about 1.5707964,
// whose cosine comes out near -4.4e-8 rather than 0, so quarter turns leave tiny remainders.
ObjectTurns::ObjectTurns(const float degrees[3])
    : x(MakeWireTurn(static_cast<float>(degrees[0] * DegreeFactor))),
      y(MakeWireTurn(static_cast<float>(degrees[1] * DegreeFactor))),
      z(MakeWireTurn(static_cast<float>(degrees[2] * DegreeFactor))) {}

void RotateWirePointX(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].y, WireBuffer[index].z, angle);
}

void RotateWirePointY(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].z, angle);
}

void RotateWirePointZ(int32_t index, float angle) {
    if (Valid(index)) Turn(WireBuffer[index].x, WireBuffer[index].y, angle);
}
