// Glyph contours of the 3D text generator: flattening a TrueType contour into
// a polygon in em units, its orientation, and the triangle lists the faces,
// bands and walls go into (glyph_mesh.h builds them).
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

// 1, or 0 when the triangle cannot be stored.
int AppendTriangle(TriangleList& list, const TextTriangle& triangle);
void FreeTriangleList(TriangleList& list);

void TranslatePolygon(TextPolygon& polygon, const Point3d& offset);
void SetPolygonZ(TextPolygon& polygon, double z);
