// Glyph faces, bevel bands and side walls.
#include "modeller/shapes/glyph_faces.h"

#include "modeller/shapes/glyph_mesh.h"
#include "modeller/ui/window.h"

// Sets the z levels of a text and has BuildTextMesh build the parts of a single glyph. The list
// pointers choose the parts: triangles for a list left null are dropped. Caps and sides come from
// separate runs, which fit together only when given the same glyph, options and pen. With depth 1
// the levels are 1 and 0, 0.5 and -0.5, or 0 and -1.
GlyphLevels ComputeGlyphLevels(const FontOptions& o) {
    GlyphLevels l;
    if (o.alignZ == FontAlignBehind) {
        l.front = o.depth;
        l.back = 0;
    } else if (o.alignZ == FontAlignCentre) {
        l.front = o.depth * 0.5;
        l.back = -o.depth * 0.5;
    } else {
        l.front = 0;
        l.back = -o.depth;
    }
    // Deep bevels can make the wall ends cross; BuildTextMesh clamps them and lets them meet
    // halfway.
    l.wallFront = o.frontBevel ? l.front - o.frontBevelDepth : l.front;
    l.wallBack = o.backBevel ? l.back + o.backBevelDepth : l.back;
    return l;
}

int BuildGlyphCaps(const TrueTypeFont& font, int glyph, const FontOptions& o, const Point3d& pen,
                   TriangleList& frontFaces, TriangleList& backFaces, int* polygonFailures) {
    if (!o.frontFaces && !o.backFaces) return 0;
    TextMeshLists lists;
    lists.frontFaces = &frontFaces;
    lists.backFaces = &backFaces;
    return BuildTextMesh(font, {PlacedGlyph{glyph, pen}}, o, lists, polygonFailures);
}

int BuildGlyphSidesAndBevels(const TrueTypeFont& font, int glyph, const FontOptions& o, const Point3d& pen,
                             TriangleList& frontBevels, TriangleList& backBevels, TriangleList& sideWalls) {
    TextMeshLists lists;
    lists.frontBevels = &frontBevels;
    lists.backBevels = &backBevels;
    lists.sideWalls = &sideWalls;
    // No failure counter is passed, so uncut faces are counted by BuildGlyphCaps alone.
    int result = BuildTextMesh(font, {PlacedGlyph{glyph, pen}}, o, lists);
    if (result != 0) ShowErrorBox("Out of memory.|Try to add more virtual memory.");
    return result;
}
