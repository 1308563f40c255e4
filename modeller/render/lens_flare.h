// Lens flares: after a light whose flare name holds ".FLR", the scene file
// gets the light's position, an include of the flare file from the home's
// OBJECTS\FLARE directory and a fixed POV-Ray text that draws the flare
// from the camera names cam_loc, lookat and sky_vect (declared before the
// camera) and the parameters the flare file declares.
#pragma once
#include <cstdio>

// True when a light's flare name asks for a flare: ".FLR" found after its
// first character ("None" and "" give false).
bool LightHasLensFlare(const char* flareName);

// Writes the flare of a light at (x, y, z), already in POV-Ray axes.
void WriteLensFlare(FILE* file, double x, double y, double z, const char* flareName);

// The fixed flare text, as written after the four declaration lines.
const char* LensFlareText();
