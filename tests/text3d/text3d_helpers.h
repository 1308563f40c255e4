// Helpers of the 3D text tests: the Debian fonts, mesh measures.
#pragma once
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "modeller/shapes/glyph_contours.h"
#include "modeller/shapes/truetype.h"
#include "support/test_drive.h"

// Host paths of the fonts the tests read; "" when not installed.
std::string DebianFont(const char* name);  // "DejaVuSans.ttf", "FreeSerif.ttf", "timrom.ttf", ...

// A Debian font by name, or "fixture/NAME" for a font of tests/fixtures/truetype.
std::string TestFontPath(const std::string& name);

// The faces the glyph sweep and the composite checks go over: those whose
// glyphs broke most, one or more per family.
const std::vector<const char*>& SweepFaces();

// Opens a Debian font with the Microsoft map; false (with a message) when the
// font is missing or does not open.
bool OpenDebianFont(const char* name, TrueTypeFont& font);

double TriangleArea(const TextTriangle& t);  // in the xy plane, unsigned
double ListArea(const TriangleList& list);

// Edges of a triangle soup after merging equal vertices: the number of edges
// not shared by exactly two triangles (0 for a closed mesh).
int OpenEdgeCount(const std::vector<const TriangleList*>& lists);

// What makes a triangle soup a closed solid, measured after merging equal
// vertices.
struct MeshCheck {
    int triangles = 0;
    int openEdges = 0;     // edges not shared by exactly two triangles
    int sameWayEdges = 0;  // edges that two triangles run the same way (one is turned over)
    int thin = 0;          // triangles of zero area, or narrower than 1e-7
    double volume = 0;     // signed: positive when the normals point out
    bool Closed() const { return triangles > 0 && openEdges == 0 && sameWayEdges == 0 && thin == 0 && volume > 0; }
};
MeshCheck CheckMesh(const std::vector<const TriangleList*>& lists);
std::ostream& operator<<(std::ostream& out, const MeshCheck& check);

// The triangles of a result file ("TRUETYPE", then nine numbers a line);
// false when a line is not nine numbers.
bool ReadResultTriangles(const std::string& text, TriangleList& triangles);

// xy area of the triangles lying in the plane z = `z` (all three corners).
double AreaAtLevel(const TriangleList& list, double z);

// Area of the non-zero fill of polygons (TrueType's rule: contours that
// overlap count once, a hole is a contour turning the other way), computed
// exactly in slabs between the corners' heights.
double NonZeroFillArea(const std::vector<std::vector<Point3d>>& polygons);

// Area of a glyph's flattened contours by their non-zero fill, and their
// length, in em units.
double GlyphOutlineArea(const TrueTypeFont& font, int glyph, int steps, double* perimeter = nullptr);

// The Latin-1 codes a text typed in the 3D text dialog can hold above 127:
// the code page 437 letters the dialog converts (é è ê ë à â ç î ï ô û °).
std::vector<int> DialogLatin1Codes();

// "" when a glyph contour holds exactly the points of an oracle line
// ("x y on" triples), else what differs.
std::string ContourMismatch(const std::vector<GlyphPoint>& mine, const std::string& oracleLine);

// Every font of the four families of Debian fonts the 3D text is checked on
// (fonts-dejavu-core, fonts-liberation2, fonts-freefont-ttf, fonts-noto-core:
// the Latin Sans and Serif faces), as host paths.
std::vector<std::string> FamilyFonts();

// Output of font_oracle.py (fontTools) for a font and the parts asked for;
// "" (with a failure) when it cannot run.
std::string RunFontOracle(const std::string& fontPath, const std::vector<std::string>& parts);

// A font record holding one glyph (index 0) with the given contours, for
// the contour and face tests.
TrueTypeFont FontWithContours(uint16_t unitsPerEm, const std::vector<std::vector<GlyphPoint>>& contours);

// The generator run as the dialog starts it, on FONT.TTF of a drive D: of its
// own: the option file the dialog writes for the text and bevel, then the
// result, the boxes shown and the result file.
struct FontRunOutcome {
    int result = -1;
    std::vector<std::string> boxes;
    std::string written;   // the result file, "" when none
};

class FontRun {
public:
    FontRun();
    ~FontRun();
    FontRun(const FontRun&) = delete;
    FontRun& operator=(const FontRun&) = delete;
    FontRunOutcome Run(const std::string& fontBytes, const std::string& text, float bevel);

private:
    TestDrive drive_;
    std::string savedDrive_, savedDirectory_;
};
