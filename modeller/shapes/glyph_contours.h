// Glyph contours of the 3D text generator: flattening a TrueType contour into
// a polygon in em units, orientation and inside tests, bridging a hole into
// its outline, and ear clipping. All arithmetic is in double precision.
#pragma once
#include <cstdint>
#include <vector>

#include "modeller/shapes/truetype.h"

struct Point3d {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A closed polygon. orientation is 1 when the signed area is 0 or more
// (counter-clockwise with y up), 0 when it is negative: TrueType outlines run
// clockwise (0), their holes counter-clockwise (1).
struct TextPolygon {
    std::vector<Point3d> points;
    int16_t orientation = 1;
};

// Vertices in order. (Nothing downstream reads per-vertex normals: the raw
// output carries positions only, so triangles hold none.)
struct TextTriangle {
    Point3d v[3];
};

// Triangles in the order they were appended.
struct TriangleList {
    std::vector<TextTriangle> triangles;
};

// Result codes of the triangulation.
enum : int { PolygonDone = 0, PolygonNoMemory = 1, PolygonNoEar = 10 };

// Flattens contour `contour` of glyph `glyph` into `out` (its previous points
// are dropped): quadratic arcs become `curveSteps` straight pieces each, the
// points are scaled to em units (x, y and z divided by unitsPerEm), a closing
// point equal to the first and repeated points are removed, and the
// orientation is set. Leaves `out` empty when the glyph index is not below
// numGlyphs, the glyph has no contours or the contour index is out of range.
void FlattenGlyphContour(const TrueTypeFont& font, int glyph, int contour, int curveSteps, double z,
                         TextPolygon& out);

// (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2 in x and y; z is p0's.
Point3d EvalQuadraticBezier(const Point3d& p0, const Point3d& p1, const Point3d& p2, double t);

// Drops every point equal (x, y and z) to the point before it.
void RemoveDuplicatePoints(TextPolygon& polygon);

// 1 when the polygon's signed area (y up) is 0 or more.
int IsContourCounterClockwise(const TextPolygon& polygon);

// 1 when a's first point lies inside b (even-odd rule); 0 when either is empty.
int IsPointInPolygon(const TextPolygon& a, const TextPolygon& b);

// Merges a hole into its outline through one bridge between their nearest
// points: the outline becomes n + m + 2 points (both bridge points occur
// twice) and keeps its orientation. Nothing happens when either is empty.
void BridgeHoleIntoOutline(TextPolygon& outline, const TextPolygon& hole);

// Side test of p against the line a -> b: 1 left (cross > 0), 0 right; on
// the line 0 when two of the points coincide, else 1.
int IsConvexCorner(const Point3d& a, const Point3d& b, const Point3d& p);

// 1 when no remaining point other than the ear's three corners lies inside
// the ear (prev, cur, next); `remaining` holds point indexes of `polygon`,
// the three others are positions in `remaining`.
int IsEarEmpty(const TextPolygon& polygon, const std::vector<int>& remaining, size_t prev, size_t cur,
               size_t next);

// Ear clipping with the polygon's orientation; appends the triangles to
// `list`. PolygonDone, PolygonNoEar (the triangles cut so far stay in the
// list) or PolygonNoMemory. A polygon of fewer than three points adds nothing.
int TriangulatePolygon(const TextPolygon& polygon, TriangleList& list);

// 1, or 0 when the triangle cannot be stored.
int AppendTriangle(TriangleList& list, const TextTriangle& triangle);
void FreeTriangleList(TriangleList& list);

void TranslatePolygon(TextPolygon& polygon, const Point3d& offset);
void SetPolygonZ(TextPolygon& polygon, double z);
