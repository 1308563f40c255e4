// The POV-Ray scene file: PathToPovScene + "\" + scene name + ".POV", in
// the dialect PovOutputDialect names. Sections in order: header, includes,
// global settings (with radiosity), atmosphere, camera, background, lights
// (first pass), fog layers, the Default texture, blob groups and objects,
// CSG declarations, lights carrying looks_like objects (second pass).
#pragma once
#include <cstdint>
#include <cstdio>

// Writes the whole file anew; 1 when written completely, 0 when not (bad
// output or image directory, file not created, a failed write, user abort).
// Increments the scene's render counter NbRendu (taken back on an abort).
// With radiosityOff the radiosity block is left out for this file only
// (the quick renders), whatever the scene's setting.
uint8_t WritePovScene(bool radiosityOff = false);

// Whether light `number` of a kind (LightKind) exists and is written
// (PovWritesLight of its "on" state).
bool PovWritesLightOf(uint8_t kind, int number);

// Lights of one kind (LightKind) in one pass (1 or 2), with their flares.
void WritePovLights(FILE* file, uint8_t kind, int pass);

// The CSG groups: for each base object, its difference, union,
// intersection and merge steps, then the group placed once.
void WriteCsgDeclarations(FILE* file);

// Whether object k is written to the scene file (visible, or hidden with
// GenerateHidden set).
bool PovWritesObject(int32_t k);

// Whether a light with this "on" state is written (on, or hidden with
// GenerateHidden set).
bool PovWritesLight(uint8_t on);

// Writes the POV-Ray file without rendering (the File menu's "-> POV-Ray"):
// asks about a missing light or camera, checks the textures, writes the
// scene's texture include, then the scene file. 1 when written.
uint8_t ExportPovSource(uint8_t mode);
