// The fixed unit shapes and the one dispatch over type codes.
//
//   tables ......... Circle12Table, Circle24Table, Circle10Table, sphere values
//   fixed shapes ... cylinder, sphere, cone, box, planes, prism, pyramid, ...
//   dispatch ....... FixedWireframe (built once), BuildWireframe
#include <cmath>
#include <cstring>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/views/wire_writer.h"
#include "modeller/views/wireframes.h"

namespace {

// ---- Tables ---------------------------------------------------------------------

struct Pair {
    // Two coordinates on a circle; the shape that uses them decides which axes they go to.
    float a, b;
};

// 15 + 30 k degrees, four decimals.
constexpr Pair Circle12Table[12] = {
    {0.9659f, 0.2588f},   {0.7071f, 0.7071f},   {0.2588f, 0.9659f},   {-0.2588f, 0.9659f},
    {-0.7071f, 0.7071f},  {-0.9659f, 0.2588f},  {-0.9659f, -0.2588f}, {-0.7071f, -0.7071f},
    {-0.2588f, -0.9659f}, {0.2588f, -0.9659f},  {0.7071f, -0.7071f},  {0.9659f, -0.2588f},
};

// 36 k degrees.
constexpr Pair Circle10Table[10] = {
    {1.0f, 0.0f},     {0.809f, 0.5878f},   {0.309f, 0.9511f},   {-0.309f, 0.9511f},  {-0.809f, 0.5878f},
    {-1.0f, 0.0f},    {-0.809f, -0.5878f}, {-0.309f, -0.9511f}, {0.309f, -0.9511f},  {0.809f, -0.5878f},
};

// 7.5 + 15 k degrees from the two-decimal magnitudes; the cylinder takes 1
// in place of 0.99.
Pair Circle24Point(int k, bool unitRadius) {
    // One quadrant's magnitudes serve all four: the index runs forwards or backwards and the signs
    // change. For k = 7, which is 112.5 degrees, the result is (-A[4], A[1]) = (-0.38, 0.92). With
    // 1 in place of 0.99 the cylinder touches the sides of the unit box.
    const float A[6] = {unitRadius ? 1.0f : 0.99f, 0.92f, 0.79f, 0.6f, 0.38f, 0.13f};
    // Callers count k from 0 to 24, and 24 wraps to point 0 to close the ring. A negative k is not
    // handled.
    k %= 24;
    if (k <= 5) return {A[k], A[5 - k]};
    if (k <= 11) return {-A[11 - k], A[k - 6]};
    if (k <= 17) return {-A[k - 12], -A[17 - k]};
    return {A[23 - k], -A[k - 18]};
}

// Multiples of 22.5 degrees and their products, as the four-decimal values
// of the sphere table (0.1464, 0.2706, 0.3536, 0.3827, 0.5, 0.6533, 0.7071,
// 0.8536, 0.9239, 1): the exact value rounded to four decimals.
float Four(double value) { return static_cast<float>(std::round(value * 10000.0) / 10000.0); }
double Cos22(int k) { return std::cos(k * 22.5 * 0.0174532925199433); }
double Sin22(int k) { return std::sin(k * 22.5 * 0.0174532925199433); }

// The four-decimal values for multiples a, b of 22.5 degrees (any sign),
// worked out once.
struct SphereValues {
    // Sixteen steps of 22.5 degrees make a full turn, so the indices 0..15 cover every multiple.
    float cc[16][16], cs[16][16], s[16];
    SphereValues() {
        for (int a = 0; a < 16; ++a) {
            s[a] = Four(Sin22(a));
            for (int b = 0; b < 16; ++b) {
                // The exact product is rounded once. Multiplying values already rounded would give
                // 0.7071 * 0.7071 = 0.49999 for a = b = 2 in place of 0.5.
                cc[a][b] = Four(Cos22(a) * Cos22(b));
                cs[a][b] = Four(Cos22(a) * Sin22(b));
            }
        }
    }
};
const SphereValues& Sv() {
    static const SphereValues values;
    return values;
}
// The remainder of a negative number is negative in C++, hence the added 16: -3 becomes 13, and 13
// steps are 292.5 degrees, the same direction as -67.5.
int Wrap(int k) { return ((k % 16) + 16) % 16; }
float CosCos(int a, int b) { return Sv().cc[Wrap(a)][Wrap(b)]; }
float CosSin(int a, int b) { return Sv().cs[Wrap(a)][Wrap(b)]; }
float SinOf(int a) { return Sv().s[Wrap(a)]; }

// ---- Fixed shapes ----------------------------------------------------------------

void BoxEdges(WireWriter& w) {
    // One stroke runs round the y = 1 face, down an edge and round the y = -1 face, nine edges in
    // all. The three segments add the remaining uprights, so each of the twelve edges is drawn
    // once.
    w.Up(-1, 1, 1);
    w.Down(1, 1, 1);
    w.Down(1, 1, -1);
    w.Down(-1, 1, -1);
    w.Down(-1, 1, 1);
    w.Down(-1, -1, 1);
    w.Down(-1, -1, -1);
    w.Down(1, -1, -1);
    w.Down(1, -1, 1);
    w.Down(-1, -1, 1);
    w.Segment(-1, 1, -1, -1, -1, -1);
    w.Segment(1, 1, -1, 1, -1, -1);
    w.Segment(1, 1, 1, 1, -1, 1);
}

void SpaceDiagonals(WireWriter& w) {
    w.Segment(-1, -1, -1, 1, 1, 1);
    w.Segment(1, -1, -1, -1, 1, 1);
    w.Segment(1, -1, 1, -1, 1, -1);
    w.Segment(-1, -1, 1, 1, 1, -1);
}

// Two crosses through the centre, one in the plane z = 0 and one in x = 0. They are appended to a
// finished cylinder or sphere by the same writer.
void BlobCross(WireWriter& w) {
    w.Segment(-0.5f, -0.5f, 0, 0.5f, 0.5f, 0);
    w.Segment(-0.5f, 0.5f, 0, 0.5f, -0.5f, 0);
    w.Segment(0, -0.5f, -0.5f, 0, 0.5f, 0.5f);
    w.Segment(0, 0.5f, -0.5f, 0, -0.5f, 0.5f);
}

void Cylinder(WireWriter& w) {
    // Each rim starts with the pen up, so no line joins it to what was drawn before.
    for (int k = 0; k <= 24; ++k) {
        Pair p = Circle24Point(k, true);
        w.Put(p.a, 1, p.b, k == 0);
    }
    for (int k = 0; k <= 24; ++k) {
        Pair p = Circle24Point(k, true);
        w.Segment(p.a, 1, p.b, p.a, -1, p.b);
    }
    for (int k = 0; k <= 24; ++k) {
        Pair p = Circle24Point(k, true);
        w.Put(p.a, -1, p.b, k == 0);
    }
}

void Sphere(WireWriter& w) {
    // Each stroke is a full circle through both poles: j runs round it, and m turns its plane
    // about the y axis.
    for (int m = 0; m <= 16; ++m)
        for (int j = 0; j <= 16; ++j) w.Put(CosCos(j, m), SinOf(j), -CosSin(j, m), j == 0);
    // Seven rings lie between the poles, where a ring would shrink to a point. The first, latitude
    // -3, has height -0.9239 and radius 0.3827.
    for (int p = 0; p <= 6; ++p) {
        const int latitude = p - 3;   // phi = -67.5 + 22.5 p
        for (int j = 0; j <= 16; ++j) w.Put(CosSin(latitude, j), SinOf(latitude), CosCos(latitude, j), j == 0);
    }
}

void HalfSphere(WireWriter& w) {
    // The heights are 1 - 2 * sin(22.5 q), which stretches the dome over the whole range from 1 to
    // -1. The radius is cos(22.5 q), so q = 0 is the wide rim at y = 1 and q = 4 the tip at y =
    // -1.
    const float h[5] = {1.0f, 0.2346f, -0.4142f, -0.8478f, -1.0f};
    for (int m = 0; m <= 8; ++m)
        for (int j = 0; j <= 8; ++j) {
            // An arc climbs to the tip at j = 4 and comes down the other side: j = 5 uses level 3
            // again with x and z negated. For m = 0 it leads from x = 1 to x = -1.
            const int q = j <= 4 ? j : 8 - j;
            float x = CosCos(q, m), z = -CosSin(q, m);
            if (j > 4) {
                x = -x;
                z = -z;
            }
            w.Put(x, h[q], z, j == 0);
        }
    // The levels go up to the tip and back. Rings 5 to 8 repeat levels 3 to 0 with the sign
    // flipped, which starts them at the opposite point of the same circle.
    const int ringHeight[9] = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    for (int ring = 0; ring < 9; ++ring) {
        const int q = ringHeight[ring];
        const float sign = ring < 5 ? 1.0f : -1.0f;
        for (int i = 0; i <= 16; ++i)
            w.Put(sign * CosSin(q, i), h[q], sign * CosCos(q, i), i == 0);
    }
}

void Cone(WireWriter& w) {
    // Stored Y is negated, so the base at y = 1 is the lower end for the user and the tip at y =
    // -1 the upper one. The remainder brings k = 10 back to point 0 and closes the base.
    for (int k = 0; k <= 10; ++k) w.Put(Circle10Table[k % 10].a, 1, Circle10Table[k % 10].b, k == 0);
    for (const Pair& p : Circle10Table) w.Segment(p.a, 1, p.b, 0, -1, 0);
}

// x, y, z of a Circle12 point k in the plane z = 0, closed.
void Circle12(WireWriter& w) {
    for (int k = 0; k <= 12; ++k) w.Put(Circle12Table[k % 12].a, Circle12Table[k % 12].b, 0, k == 0);
}

// plane 0: (0, a, b); 1: (a, 0, b); 2: (a, b, 0).
void Circle24(WireWriter& w, int plane) {
    for (int k = 0; k <= 24; ++k) {
        // Uses 0.99 as the largest value, so these circles stay just inside the unit square,
        // unlike the cylinder's rims.
        Pair p = Circle24Point(k, false);
        if (plane == 0) w.Put(0, p.a, p.b, k == 0);
        if (plane == 1) w.Put(p.a, 0, p.b, k == 0);
        if (plane == 2) w.Put(p.a, p.b, 0, k == 0);
    }
}

// axis 0: x = 0; 1: y = 0; 2: z = 0.
void Plane(WireWriter& w, int axis) {
    // The first pass draws 21 parallel lines, the second 21 lines across them.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = -10; k <= 10; ++k) {
            // Dividing a whole number each time avoids the drift of adding 0.1 repeatedly, so the
            // outer lines lie exactly at -1 and 1.
            const float t = static_cast<float>(k / 10.0);
            if (axis == 0) pass == 0 ? w.Segment(0, t, -1, 0, t, 1) : w.Segment(0, -1, t, 0, 1, t);
            if (axis == 1) pass == 0 ? w.Segment(t, 0, -1, t, 0, 1) : w.Segment(-1, 0, t, 1, 0, t);
            if (axis == 2) pass == 0 ? w.Segment(t, -1, 0, t, 1, 0) : w.Segment(-1, t, 0, 1, t, 0);
        }
}

void FalsePrism(WireWriter& w) {
    // The same triangle is drawn at both ends, narrow at y = -1 and wide at y = 1; the segments
    // after the loop join matching corners.
    for (float x : {-1.0f, 1.0f}) {
        w.Up(x, -1, 0);
        w.Down(x, 1, 1);
        w.Down(x, 1, -1);
        w.Down(x, -1, 0);
    }
    w.Segment(-1, -1, 0, 1, -1, 0);
    w.Segment(-1, 1, -1, 1, 1, -1);
    w.Segment(-1, 1, 1, 1, 1, 1);
}

void Pyramid(WireWriter& w) {
    w.Up(-1, 1, -1);
    w.Down(1, 1, -1);
    w.Down(1, 1, 1);
    w.Down(-1, 1, 1);
    w.Down(-1, 1, -1);
    // Four edges lead from the apex (0, -1, 0) to the corners of the base at y = 1.
    w.Segment(0, -1, 0, -1, 1, -1);
    w.Segment(0, -1, 0, 1, 1, -1);
    w.Segment(0, -1, 0, 1, 1, 1);
    w.Segment(0, -1, 0, -1, 1, 1);
}

void Disk(WireWriter& w) {
    Circle12(w);
    for (const Pair& p : Circle12Table) w.Segment(0, 0, 0, p.a, p.b, 0);
}

// plane 0: XY, 1: XZ, 2: YZ.
void Frame(WireWriter& w, int plane) {
    // The first corner is repeated as the fifth point to close the square.
    const float square[5][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (int k = 0; k < 5; ++k) {
        const float a = square[k][0], b = square[k][1];
        if (plane == 0) w.Put(a, b, 0, k == 0);
        if (plane == 1) w.Put(a, 0, b, k == 0);
        if (plane == 2) w.Put(0, a, b, k == 0);
    }
    // A small cross marks the centre, drawn along the two axes that span the frame's own plane.
    if (plane == 0) {
        w.Segment(-0.2f, 0, 0, 0.2f, 0, 0);
        w.Segment(0, -0.2f, 0, 0, 0.2f, 0);
    } else if (plane == 1) {
        w.Segment(-0.2f, 0, 0, 0.2f, 0, 0);
        w.Segment(0, 0, -0.2f, 0, 0, 0.2f);
    } else {
        w.Segment(0, -0.2f, 0, 0, 0.2f, 0);
        w.Segment(0, 0, -0.2f, 0, 0, 0.2f);
    }
}

void LightSymbol(WireWriter& w) {
    w.Segment(-1, 0, 0, 1, 0, 0);
    w.Segment(0, 1, 0, 0, -1, 0);
    w.Segment(0, 0, 1, 0, 0, -1);
    SpaceDiagonals(w);
}

void Axes(WireWriter& w) {
    w.Segment(-1, 0, 0, 1, 0, 0);
    w.Segment(0, -1, 0, 0, 1, 0);
    w.Segment(0, 0, -1, 0, 0, 1);
}

void SelectionPivot(WireWriter& w) {
    w.Segment(0, 0, 0, 0.5f, 0, 0);
    w.Segment(0, 0, 0, 0, 0.5f, 0);
    w.Segment(0, 0, 0, 0, 0, 0.5f);
    const float corners[8][3] = {{-1, 1, -1}, {1, 1, -1}, {-1, 1, 1}, {1, 1, 1},
                                 {-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}, {1, -1, 1}};
    // Each corner gets three marks of length 0.5 along its edges. The first two form one stroke
    // through the corner; the third branches off there and needs a segment of its own. At (-1, 1,
    // -1) the x mark runs from -0.5 to -1.
    for (const auto& c : corners) {
        const float sx = c[0], sy = c[1], sz = c[2];
        w.Up(0.5f * sx, sy, sz);
        w.Down(sx, sy, sz);
        w.Down(sx, 0.5f * sy, sz);
        w.Segment(sx, sy, sz, sx, sy, 0.5f * sz);
    }
}

}  // namespace

int32_t TorusSegmentCount() {
    // The setting is held to 3..50 at every call, so 2 counts as 3 and 80 as 50; the stored
    // setting is not changed.
    const int n = Config.TorusSegment;
    return n < 3 ? 3 : n > 50 ? 50 : n;
}

namespace {

// The shapes that depend on their type alone. False for the other types.
bool BuildFixedShape(uint8_t type, WireWriter& w) {
    // Results are kept for the rest of the run, so a shape that reads the object, the viewport or
    // a setting must not be added here. It belongs in BuildWireframe.
    switch (type) {
    case ObjCylinder: Cylinder(w); return true;
    case ObjCylindricalBlob: Cylinder(w); BlobCross(w); return true;
    case ObjSphere: Sphere(w); return true;
    case ObjSphericalBlob: Sphere(w); BlobCross(w); return true;
    case ObjCone: Cone(w); return true;
    case ObjBox:
    case ObjSuperellipsoid: BoxEdges(w); SpaceDiagonals(w); return true;
    case ObjBoundingBox: BoxEdges(w); return true;
    case ObjTextureGizmo:
        BoxEdges(w);
        // Two short lines cut across the corner at x = -1, y = -1, one on each z face.
        w.Segment(-0.6f, -1, 1, -1, -0.6f, 1);
        w.Segment(-0.6f, -1, -1, -1, -0.6f, -1);
        return true;
    case ObjPlaneX: Plane(w, 0); return true;
    case ObjPlaneY: Plane(w, 1); return true;
    case ObjPlaneZ: Plane(w, 2); return true;
    case ObjFalsePrism: FalsePrism(w); return true;
    case ObjPyramid: Pyramid(w); return true;
    case ObjHalfSphere: HalfSphere(w); return true;
    case ObjDisk: Disk(w); return true;
    case ObjCircle: Circle12(w); return true;
    case ObjCircleYZ: Circle24(w, 0); return true;
    case ObjCircleXZ: Circle24(w, 1); return true;
    case ObjCircleXY: Circle24(w, 2); return true;
    case ObjFrameXY: Frame(w, 0); return true;
    case ObjFrameXZ: Frame(w, 1); return true;
    case ObjFrameYZ: Frame(w, 2); return true;
    case ObjLightSymbol: LightSymbol(w); return true;
    case ObjAxes: Axes(w); return true;
    case ObjSelectionPivot: SelectionPivot(w); return true;
    default: return false;
    }
}

struct FixedShape {
    bool known = false;   // built (or found not to be a fixed shape)
    std::vector<WirePoint> points;
};

}  // namespace

const WirePoint* FixedWireframe(uint8_t type, int32_t& last) {
    // One entry for each of the 256 values of the type byte, so no range check is needed.
    static FixedShape shapes[256];
    FixedShape& shape = shapes[type];
    if (!shape.known) {
        // Set for other types too, so their failed lookup is not repeated. An empty list then
        // stands for "not a fixed shape".
        shape.known = true;
        WireWriter w;
        // The first request for a fixed type builds it in WireBuffer and so destroys the points
        // there; later requests leave the buffer alone. The copy is not changed afterwards, which
        // keeps the returned pointer valid.
        if (BuildFixedShape(type, w)) shape.points.assign(WireBuffer, WireBuffer + w.next);
    }
    // An empty list gives -1 along with the nullptr.
    last = static_cast<int32_t>(shape.points.size()) - 1;
    return shape.points.empty() ? nullptr : shape.points.data();
}

int32_t BuildWireframe(uint8_t type, int32_t object, int viewport) {
    int32_t last = -1;
    // Fixed shapes are answered first and never reach the switch. They are copied, since callers
    // expect the points in WireBuffer, where they may be overwritten without harming the kept
    // copy.
    if (const WirePoint* fixed = FixedWireframe(type, last)) {
        std::memcpy(WireBuffer, fixed, sizeof(WirePoint) * static_cast<size_t>(last + 1));
        return last;
    }
    WireWriter w;
    switch (type) {
    case ObjGrid: return Config.GrilleType == 0 ? 1249 : 803;
    // The circle goes to the start of WireBuffer before the builder runs. The builder receives
    // just the object number, so this order has to stay.
    case ObjTorus: Circle12(w); return BuildTorusWireframe(object);
    case ObjQuarterTorus: Circle12(w); return BuildQuarterTorusWireframe(object);
    case ObjRing: Circle12(w); return BuildRingWireframe(object);
    case ObjTruncatedCone: Circle12(w); return BuildTruncatedConeWireframe(object);
    case ObjTube: Circle24(w, 2); return BuildTubeWireframe(object);
    case ObjQuarterTube: return BuildQuarterTubeWireframe(object);
    // The one builder that is also told the viewport, so its points may differ from view to view.
    case ObjBSplinePath: return BuildSplineWireframe(object, viewport);
    case ObjLathe:
    case ObjSurfaceOfRevolution: return BuildLatheWireframe(object);
    case ObjExtruded: return BuildExtrusionWireframe(object);
    case ObjSegment: return BuildSegmentWireframe(object);
    case ObjBezierPatch: return BuildBezierPatchWireframe(object);
    case ObjRawTriangles:
    case ObjHeightField: return BuildRawWireframe(object);
    // An unknown type gives -1, which ShapePoints turns into nullptr and the placing functions
    // pass on as -1.
    default: return -1;
    }
}
