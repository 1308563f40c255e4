// One check of the scene's invariants, for tests that change the scene:
// counts, CSG partners, unique names, triangle store and B-spline path users,
// vertex lists. Each broken rule is a test failure naming the object.
#pragma once
#include <string>

#include "support/scene_text.h"

void ExpectSceneInvariants();

// The triangles of every object read from a source file (raw triangles of a
// .RAW file, height fields): the scene file keeps only the path, so a reload
// must build the same ones. One line per object: count and sums.
std::string SourcedGeometry();

// The scene in memory saved, loaded again without a note and saved again:
// the two files the same (but for the clock lines), the triangles read from
// source files the same, and the POV-Ray file of the reloaded scene without
// "nan" or "inf"; with `render` or MIRDAN_RENDER_TOOL_SCENES set, that
// file rendered by POV-Ray 3.7 without an error or warning. The scene is
// left as reloaded. A scene with a raw-triangle
// or height-field object without triangles (no tool makes one) is left as it
// is.
void ExpectSceneReloadsAsSaved(bool render = false);
