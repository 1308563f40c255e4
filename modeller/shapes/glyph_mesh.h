// The closed mesh of a text: faces, bevel bands and side walls of every
// glyph, built on the grid of the numbers the raw output writes so that
// what is written is exactly what was built.
//
// 1. Contours are flattened at their pen positions and put on the output
//    grid: one step for the whole text, the last digit that `precision`
//    significant digits keep at the text's largest coordinate.
// 2. Contours that cross or touch, within a glyph or between glyphs, are
//    joined by their non-zero fill, as TrueType fills them (clean ones are
//    taken as they are): one outline of rings with the material on the
//    left, of which no two meet.
// 3. Each bevel inset moves every outline point inward along its corner's
//    bisector (at most twice the inset), less where the stroke is thin: no
//    inset edge or move may cross or touch another, so the band between
//    the outline and the inset stays one quad per outline edge.
// 4. Faces are cut from the inset rings (see face_triangulation.h), bands
//    join each inset edge to its outline edge, walls run between the band
//    ends; every triangle turns counter-clockwise seen from outside.
#pragma once
#include <vector>

#include "modeller/shapes/face_triangulation.h"
#include "modeller/shapes/glyph_contours.h"
#include "modeller/shapes/text3d_options.h"
#include "modeller/shapes/truetype.h"

struct PlacedGlyph {
    int glyph = 0;
    Point3d pen;
};

// Where the parts go; a null list is not built.
struct TextMeshLists {
    TriangleList* frontFaces = nullptr;
    TriangleList* backFaces = nullptr;
    TriangleList* frontBevels = nullptr;
    TriangleList* backBevels = nullptr;
    TriangleList* sideWalls = nullptr;
};

// Builds the glyphs into the lists. 0, or 1 when memory runs out. A face
// that could not be cut adds 1 to *faceFailures (when given).
int BuildTextMesh(const TrueTypeFont& font, const std::vector<PlacedGlyph>& glyphs, const FontOptions& options,
                  const TextMeshLists& lists, int* faceFailures = nullptr);

// The rings the faces of one glyph (at the origin, without bevels) are cut
// from, on its output grid, by region: outlines counter-clockwise, holes
// clockwise. What the benchmark hands to other triangulators.
std::vector<std::vector<std::vector<GridPoint>>> GlyphFaceRegions(const TrueTypeFont& font, int glyph,
                                                                  const FontOptions& options);

// The value a coordinate takes on the grid of a text whose largest
// coordinate is `magnitude`, written with `precision` significant digits.
double SnapToTextGrid(double value, double magnitude, int precision);
