// Triangulation of a flat face with holes on an integer grid: exact
// predicates, every vertex kept (collinear ones too, so no edge of a
// neighbouring wall meets a face edge in its middle), no zero-area triangle.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct GridPoint {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const GridPoint&) const = default;
};

// Twice the signed area of a ring (counter-clockwise positive).
__int128 GridRingArea2(const std::vector<GridPoint>& ring);

// (b - a) x (c - a), exact.
__int128 GridCross(const GridPoint& a, const GridPoint& b, const GridPoint& c);

// Triangulates the region bounded by `rings`: outer rings counter-clockwise,
// holes clockwise, the material on the left of every edge; no two rings
// cross or touch and no point occurs twice. Vertices are numbered through
// the rings in order; each triangle is appended counter-clockwise. Returns
// false (and appends nothing) when the rings are not such a region.
bool TriangulateGridRegion(const std::vector<std::vector<GridPoint>>& rings, std::vector<std::array<int, 3>>& triangles);
