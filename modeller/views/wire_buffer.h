// The wireframe point buffer every wireframe builder fills from index 0, and
// the three rotations projections apply to its points in place.
//
// Only one wireframe lives in the buffer at a time: drawing any shape (an
// object, a vertex sphere, a ghost) replaces what was there. Each thread
// starts on the shared buffer; a drawing thread may point WireBuffer at a
// spare one.
#pragma once
#include <cstdint>

struct WirePoint {
    float x;
    float y;
    float z;          // stored negated by SetWirePoint
    uint8_t penUp;    // 1 = starts a new polyline
    int32_t colour;   // WireObjectColour, WireControlPoint, or a palette index
};

constexpr int32_t WireObjectColour = -1;   // drawn in the object's colour
constexpr int32_t WireControlPoint = -2;   // object's colour, marked with a square

constexpr int32_t WireBufferCapacity = 180000;
extern constinit thread_local WirePoint* WireBuffer;

// Spare buffers of WireBufferCapacity points for drawing threads, made on
// first use and kept (their pages are touched only as points are written).
constexpr int SpareWireBufferCount = 4;
WirePoint* SpareWireBuffer(int n);

// Stores one point with z negated. An index outside the buffer writes
// nothing and gives false; builders check their point count first.
inline bool SetWirePoint(int32_t index, float x, float y, float z, uint8_t penUp, int32_t colour) {
    if (index < 0 || index >= WireBufferCapacity) return false;
    WirePoint& p = WireBuffer[index];
    p.x = x;
    p.y = y;
    p.z = -z;
    p.penUp = penUp;
    p.colour = colour;
    return true;
}

// True when points 0..last all fit in the buffer.
inline bool WirePointsFit(int64_t last) { return last < WireBufferCapacity; }

// Turn point `index` by `angle` radians; exactly 0 (either sign) leaves it
// untouched. With c = cos, s = sin:
//   X: y' = y c + z s, z' = z c - y s
//   Y: x' = x c + z s, z' = z c - x s
//   Z: x' = x c + y s, y' = y c - x s
void RotateWirePointX(int32_t index, float angle);
void RotateWirePointY(int32_t index, float angle);
void RotateWirePointZ(int32_t index, float angle);

// The same turns with cos and sin worked out once for many points.
struct WireTurn {
    float c, s;
    bool none;   // the angle was exactly 0
};
WireTurn MakeWireTurn(float angle);

// Turns the pair (a, b) in place: a' = a c + b s, b' = b c - a s.
inline void TurnWirePair(float& a, float& b, const WireTurn& t) {
    if (t.none) return;
    const float a0 = a, b0 = b;
    a = a0 * t.c + b0 * t.s;
    b = b0 * t.c - a0 * t.s;
}
inline void TurnWirePointX(WirePoint& p, const WireTurn& t) { TurnWirePair(p.y, p.z, t); }
inline void TurnWirePointY(WirePoint& p, const WireTurn& t) { TurnWirePair(p.x, p.z, t); }
inline void TurnWirePointZ(WirePoint& p, const WireTurn& t) { TurnWirePair(p.x, p.y, t); }

// An object's turns about X, then Y, then Z, from its angles in degrees.
struct ObjectTurns {
    WireTurn x, y, z;
    ObjectTurns() : x{1.0f, 0.0f, true}, y{1.0f, 0.0f, true}, z{1.0f, 0.0f, true} {}
    explicit ObjectTurns(const float degrees[3]);
    void Apply(float& px, float& py, float& pz) const {
        TurnWirePair(py, pz, x);
        TurnWirePair(px, pz, y);
        TurnWirePair(px, py, z);
    }
};
