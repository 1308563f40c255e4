// Height fields (type 38): a GIF or Targa picture that POV-Ray reads itself;
// the modeller samples it on a coarse grid ("HFPrecision" steps across) into
// a triangle store, to draw and pick the object.
#pragma once
#include <cstdint>

// Builds a height-field object from the picture at `path` ("?" asks for it
// in the file selector "GIF-TGA HF FILE"; a missing file asks whether to
// choose another). Interactive (the Objects menu): the picture is read, then
// the object is created with its name dialog, meshed, fitted into the unit
// box and drawn. Not interactive (a scene reload): the newest object gets
// the mesh. True on success; on any failure (an unreadable or oversized
// picture, one too small for a grid cell, more than 20000 triangles, no free
// store, a cancelled name) an error box and false, with the scene as it was.
bool BuildHeightField(const char* path, uint8_t interactive);

// A sample's height is the pixel's palette index / 255 (GIF, colour-mapped
// Targa) or ((red + green) >> 1) / 255 (true-colour Targa); the object's
// hfMaxHeight is the highest sampled.

// The "WATER LEVEL VALUE" dialog of a height field: Ok stores the number
// typed (a text that is no number is refused and the dialog stays).
void EditWaterLevel(int32_t slot);
