// Drawing and editing B-spline paths in the viewports: the creation of a
// path object's vertices and the editing commands of the Tools menu. The
// vertex editing runs the extruder's profile operations on the two
// coordinates a viewport shows.
//
// Every editing command first asks for a B-spline path object (none in the
// scene: nothing happens) and returns 1 when it changed a path, else 0.
#pragma once
#include <cstdint>

// Exchanges the two coordinates shown in `viewport` (0 x and y, 1 z and y,
// 2 x and z) between vertex i of path `path` and point i of the extruder's
// profile: direction 1 profile -> vertex, 0 vertex -> profile.
void CopyBSplineVertex(int viewport, int32_t path, int32_t i, uint8_t direction);

// The vertices of new path object `slot`, drawn as a polyline in the
// viewport the user clicks first (radius 1 each, the third coordinate 0).
// 1 done / 0 (no viewport, the camera view, fewer than 3 vertices drawn, or
// no path left).
int CreateBSplinePath(int32_t slot);

int MoveBSplineVertices();
int EraseBSplineVertices();
int InsertBSplineVertex();
int EditBSplineVertexRadius();
// "B-spline parameters": the order (at most the vertex count) and the
// subdivision.
int EditBSplineParameters();
// Radii from the first vertex's to the last's in equal steps.
int InterpolateBSplineRadii();

// The path object `slot`'s vertices in world form (stored coordinates; the
// object's scale, rotation and translation applied), copied into the profile
// for the current viewport; and back into the normalised frame (with the
// profile's coordinates first when it was edited; the rotation is then in
// the vertices and the object's becomes 0).
void BSplinePathToWorld(int32_t slot);
void BSplinePathToStored(int32_t slot, bool profileEdited);
