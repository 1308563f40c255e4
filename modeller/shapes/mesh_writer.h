// The smooth mesh writer: one POV-Ray mesh body per triangle store.
//
// The caller feeds every triangle of one store with AddMeshTriangle (in
// POV-Ray orientation), having already written "mesh {", then calls
// WriteSmoothMesh and closes the block. Degenerate triangles are dropped,
// equal vertices merged, the triangles ordered by a bounding-box group tree
// and written at indent level 3 as "triangle" or, for a smooth object,
// "smooth_triangle" lines whose vertex normals average the faces that meet
// within 70 degrees. One writer exists at a time: the first triangle sets
// it up and WriteSmoothMesh tears it down.
#pragma once
#include <cstdint>
#include <cstdio>

// True when the triangle (nine coordinates: vertex 1, 2, 3) is too small to
// write: the points rounded to 9 decimals span an area below 1e-8, or a
// coordinate is not finite.
bool IsDegenerateTriangle(const float* vertices);

// Room for about `triangles` triangles, when their count is known before
// the first is added (a hint: more may come).
void ReserveMeshTriangles(int32_t triangles);

// -1 when degenerate (skipped), 1 after an out-of-memory box, 0 when added.
int AddMeshTriangle(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3);

// Writes every collected triangle (flat lines unless smooth) and frees the
// writer. Nothing when no triangle was collected.
void WriteSmoothMeshBody(FILE* file, bool smooth);

// Drops whatever was collected without writing it.
void FreeMeshWriter();

// ---- Inspection (tests) -----------------------------------------------------
int MeshWriterVertexCount();     // distinct vertices collected so far
int MeshWriterTriangleCount();   // triangles collected so far
int MeshWriterLastGroupCount();  // groups of the tree of the last write
