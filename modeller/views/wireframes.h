// Unit wireframes: the shape of every object type and auxiliary shape,
// written into WireBuffer (modeller/views/wire_buffer.h) in unit space.
// The projections then apply the object's own scale, rotation and
// translation. Every builder returns the index of the last point written,
// or -1 when it wrote nothing.
#pragma once
#include <cstdint>

#include "modeller/views/wire_buffer.h"

// The wireframe of type code `type` for object `object` (whose parameters
// and attached data the parametric shapes read). `viewport` (0..3) matters
// only to the B-spline path, which draws its vertex spheres in it. Codes
// without a wireframe give -1; ObjGrid writes nothing and gives the grid's
// last index (1249 dot grid, 803 line grid) over the points the grid drawer
// put there.
int32_t BuildWireframe(uint8_t type, int32_t object, int viewport);

// The unit wireframe of a type that depends on nothing but its type (the
// cylinder, sphere, box, planes, frames, ...), built once and kept: points
// 0..last. nullptr for the other types.
const WirePoint* FixedWireframe(uint8_t type, int32_t& last);

// The parametric builders BuildWireframe delegates to. The torus family and
// the ring and truncated cone read their section polygon from points 0..12,
// the tube its ring from points 0..24, where BuildWireframe put them.
int32_t BuildTorusWireframe(int32_t object);
int32_t BuildQuarterTorusWireframe(int32_t object);
int32_t BuildTubeWireframe(int32_t object);
int32_t BuildTruncatedConeWireframe(int32_t object);
int32_t BuildQuarterTubeWireframe(int32_t object);
int32_t BuildRingWireframe(int32_t object);
// Draws the vertex spheres through the scratch object (saved and restored),
// then writes the control polygon and the sampled curve.
int32_t BuildSplineWireframe(int32_t object, int viewport);
int32_t BuildLatheWireframe(int32_t object);
int32_t BuildExtrusionWireframe(int32_t object);
// Always reads the scratch object: shape = first end, scale = second end
// (the scale is then set to 1 so the projection leaves the ends alone).
int32_t BuildSegmentWireframe(int32_t object);
int32_t BuildBezierPatchWireframe(int32_t object);
// Every triangle of the object's store: vertex 1 (pen up), 2, 3, 1.
int32_t BuildRawWireframe(int32_t object);

// The torus segment count in use: "TorusSegment" clamped to 3..50.
int32_t TorusSegmentCount();

// ---- Bicubic patches ---------------------------------------------------------
// Cubic Bernstein weights for t = 0, 0.11, ..., 0.88 (accumulated in single
// precision) and 1; rows 0 and 9 are exact.
extern float BernsteinTable[10][4];
void BuildBernsteinTable();

struct PatchPoint {
    float x, y, z;
};
// points[1..16]: the control points in row order; receives the 10 x 10 grid
// at points[17..116] (grid point (j, i) at 17 + 10 j + i). Entry 0 unused.
void BuildPatchWireframe(PatchPoint points[117]);
