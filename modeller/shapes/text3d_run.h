// The 3D text generator run: options, font, layout of the text, the faces of
// every glyph and the raw triangle output read back by the .RAW import.
//
// Result file: the line "TRUETYPE", then one line per triangle of nine
// numbers (x, y, z of its three vertices) in em units with y up; blocks in
// the order front faces, back faces, front bevels, back bevels, side walls.
#pragma once
#include <cstdint>
#include <cstdio>

#include "modeller/shapes/glyph_contours.h"
#include "modeller/shapes/text3d_options.h"
#include "modeller/shapes/truetype.h"

// Results of a run.
enum : int { FontShapeDone = 0, FontShapeFailed = 1, FontShapePolygonFailure = 10 };

// The generator: fills FontOptions from its defaults, the option file
// "truetype.cmd" in the start directory and then arguments 1 .. argc - 1
// (each one option line), opens the font, writes the triangles to
// `outputFile` and reports through message boxes and the status line.
// FontShapeDone when the triangles were written (a glyph whose faces could
// not all be cut is reported in a box, and the shape is still written);
// FontShapeFailed on lack of memory, a font error or an output file that
// cannot be created or written. Only FontShapeDone leaves a usable file.
int GenerateFontShape(int argc, const char* const* argv);

// The five triangle lists of one text.
struct TextShapeLists {
    TriangleList frontFaces, backFaces, frontBevels, backBevels, sideWalls;
    int polygonFailures = 0;   // faces whose ear clipping stopped early
};

// Lays the text of `options` out (alignment, advances, kerning) and builds
// every glyph into `lists`. 0, or the first non-zero builder result (1, lack
// of memory; the lists are then emptied).
int LayOutTextShape(TrueTypeFont& font, const FontOptions& options, TextShapeLists& lists);

// LayOutTextShape, then the lists written with WriteRawTriangleList when
// outputFormat is raw (the walls only when `sides` is set). 0 or the builder
// result; *polygonFailures (when given) receives the count of faces cut short.
int BuildTextShape(FILE* out, TrueTypeFont& font, const FontOptions& options, int* polygonFailures = nullptr);

// Writes every triangle whose cross product is 1e-9 long or more as one line;
// returns the count written.
int WriteRawTriangleList(FILE* out, const TriangleList& list, int precision);

// One number as the result file holds it: general notation with `precision`
// significant digits, no trailing zeros ("0.1235" for 0.123456 at 4, "1e-05").
// Returns the length written into `text` (at least 128 bytes).
int FormatRawNumber(double value, int precision, char* text);
