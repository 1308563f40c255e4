// Faces of one glyph of the 3D text: the flat front and back faces (caps),
// the side walls along every contour and the slanted bevel bands between
// them. Coordinates are in em units; x and y come from the outline placed at
// the pen position, z from the levels below. Both builders make their parts
// of one closed mesh (glyph_mesh.h): together they share every edge.
#pragma once
#include "modeller/shapes/glyph_contours.h"
#include "modeller/shapes/text3d_options.h"
#include "modeller/shapes/truetype.h"

// Levels along z: the front face, the back face, and the ends of the side
// walls (short of the faces by the bevel depths when the bevels are on).
struct GlyphLevels {
    double front = 0, back = 0;
    double wallFront = 0, wallBack = 0;
};
GlyphLevels ComputeGlyphLevels(const FontOptions& options);

// Front and back faces, holes cut out. 0, or 1 when memory runs out. A face
// that could not be cut adds 1 to *polygonFailures (when given).
int BuildGlyphCaps(const TrueTypeFont& font, int glyph, const FontOptions& options, const Point3d& pen,
                   TriangleList& frontFaces, TriangleList& backFaces, int* polygonFailures = nullptr);

// Side walls of every contour and, when bevel sizes are set, the bands that
// join them to the faces. 0, or 1 when memory runs out (after the error box).
int BuildGlyphSidesAndBevels(const TrueTypeFont& font, int glyph, const FontOptions& options, const Point3d& pen,
                             TriangleList& frontBevels, TriangleList& backBevels, TriangleList& sideWalls);
