// B-spline paths of B-spline path objects (type 40): at most 20 records
// numbered 0..LastBSplinePath, named by SceneObject.dataIndex, copied (not
// shared) by duplication. Vertices are kept in the path's normalised frame
// (centred, divided by the half extents, z negated); the object's scale and
// translation hold the extents and the centre.
#pragma once
#include <cstdint>
#include <cstdio>

class TextLineReader;

constexpr int BSplinePathCapacity = 20;
constexpr int BSplineVertexCapacity = 100;
constexpr int BSplineSampleCapacity = 600;

struct BSplineVertex {
    float x, y, z, radius;
};

struct BSplinePath {
    uint8_t written;          // written or read in the current pass
    int32_t lastVertex;       // n: the path has n + 1 vertices, at most 100
    uint8_t reserved;         // carried through copies and the scene file
    uint8_t order;            // k, 2..6 (degree k - 1); new paths 3
    uint8_t subdivision;      // samples per vertex, 1..6; new paths 5
    BSplineVertex samples[BSplineSampleCapacity];
    BSplineVertex vertices[BSplineVertexCapacity];
};

extern BSplinePath* BSplinePaths[BSplinePathCapacity];
extern int32_t LastBSplinePath;   // -1 when none

// Takes index LastBSplinePath + 1 and allocates its record (order 3,
// subdivision 5, no vertex). Full (20 paths): the error box "The max number
// of B-Spline is 20" and 0.
int ReserveBSplinePath();

void FreeBSplinePath(int32_t k);
void FreeAllBSplinePaths();       // LastBSplinePath = -1

// Deleting an object of type 40 that names path k: when it is the path's
// only user the later records (and objects naming them) move down one.
void ReleaseBSplinePath(int32_t k);

// Copies written flag, lastVertex, reserved, order, subdivision and the
// vertices (not the samples).
void CopyBSplinePath(int32_t destination, int32_t source);

void ClearBSplineWrittenFlags();

// N(i, k, t) over BSplineKnots.
float EvalBSplineBasis(int i, int k, float t);
// Knot vector for n + 1 vertices of order k, then samples 0..m of path `path`.
void SampleBSplinePath(int n, int m, int k, int32_t path);
extern float BSplineKnots[BSplineVertexCapacity + 7];

// Mode 0: world form to normalised frame (the object's scale and translation
// take the extents and the centre); mode 1: back to world form.
void NormaliseBSplinePath(int32_t slot, uint8_t mode);

// The path block of object `slot` under file number `fileNumber`, unless the
// path was already written in this pass.
void SaveBSplinePath(FILE* file, int32_t fileNumber, int32_t slot);

// Reads a path block for object `slot` into a newly reserved path (its
// number becomes the object's dataIndex). 1 / 0 (no path free, or the block
// is broken: the path is given back).
int LoadBSplinePath(TextLineReader& reader, const char* groupKey, int32_t slot);

// A new path for a new object with a default shape (a straight line of four
// vertices along X, radius 1), normalised. 1 / 0.
int CreateDefaultBSplinePath(int32_t slot);
