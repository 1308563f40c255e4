// Helpers of the 3D text tests: the Debian fonts, mesh measures.
#pragma once
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "modeller/shapes/glyph_contours.h"
#include "modeller/shapes/truetype.h"

// Host paths of the fonts the tests read; "" when not installed.
std::string DebianFont(const char* name);  // "DejaVuSans.ttf", "timrom.ttf", ...

// Opens a Debian font with the Microsoft map; false (with a message) when the
// font is missing or does not open.
bool OpenDebianFont(const char* name, TrueTypeFont& font);

double TriangleArea(const TextTriangle& t);  // in the xy plane, unsigned
double ListArea(const TriangleList& list);

// Edges of a triangle soup after merging equal vertices: the number of edges
// not shared by exactly two triangles (0 for a closed mesh).
int OpenEdgeCount(const std::vector<const TriangleList*>& lists);

// Output of font_oracle.py (fontTools) for a font and the parts asked for;
// "" (with a failure) when it cannot run.
std::string RunFontOracle(const std::string& fontPath, const std::vector<std::string>& parts);

// A font record holding one glyph (index 0) with the given contours, for
// the contour and face tests.
TrueTypeFont FontWithContours(uint16_t unitsPerEm, const std::vector<std::vector<GlyphPoint>>& contours);
