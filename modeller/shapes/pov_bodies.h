// POV-Ray bodies of the generated shapes, written inside the object frame
// of the POV-Ray object writer (which writes the keyword, the transforms
// and the texture around them).
#pragma once
#include <cstdint>
#include <cstdio>

// Extruded object: the prism's spline kind, heights, points and "sturm"
// (with "open" for an open shape). POV-Ray takes only closed profiles: one
// whose last point differs from its first is closed by point 0 again.
void WritePrismBody(FILE* file, int32_t k, uint8_t level);
// Points of the closed profile the prism is written with (0 without
// vertices); POV-Ray needs at least 4 (three corners and the closing one).
int32_t PrismProfilePointCount(int32_t k);
// Lathe: spline kind, point count, the profile points and "sturm".
void WriteLatheBody(FILE* file, int32_t k, uint8_t level);
// Bicubic patch: type, flatness, steps and the 16 control points.
void WriteBicubicPatchBody(FILE* file, int32_t k, uint8_t level);
// Height field: the picture, smoothing and water level, fitted into the
// unit box.
void WriteHeightFieldBody(FILE* file, int32_t k, uint8_t level);

// B-spline path: the merge of spheres at the curve samples joined by cones
// tangent to neighbouring spheres, in world coordinates.
void WriteBSplineSweep(int32_t k, FILE* file);

// One sphere of a sweep: x, y, z (POV-Ray axes) and radius.
struct SweepSphere {
    double x, y, z, radius;
};
// The cone tangent to both spheres; nothing when one sphere holds the
// other (no tangent cone exists).
void WriteTangentCone(const SweepSphere& a, const SweepSphere& b, FILE* file);

// Hands every triangle of the store to the mesh writer (Y negated back to
// the POV-Ray orientation); the number of triangles it kept.
int FeedRawMesh(int32_t store);
// Writes what the mesh writer collected, smooth or flat by object k's
// smooth flag.
void WriteSmoothMesh(FILE* file, int32_t k);
// Both of the above: the body of one store's mesh.
void WriteRawMesh(int32_t store, FILE* file, int32_t k);
