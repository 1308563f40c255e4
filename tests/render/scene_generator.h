// Random scenes built through the modeller's own tables and tools, for the
// tests that save, reload and render them: every object type, light kind,
// camera, CSG relation, texture (library, image file, finish overrides),
// mapping and scene-wide setting, with values from ordinary to extreme
// (zero, negative, tiny, huge), names of 1 to 12 printable characters and
// source files in folders whose names hold blanks.
//
// A scene holds only what the modeller accepts: a value no tool makes and
// the scene reader would change (a fog type 7) is not generated. Values the
// tools make and the file keeps another way (scale parts of 0 or below 0, a
// hidden object selected) are, so a scene saved once saves again the same
// after a reload.
#pragma once
#include <cstdint>
#include <string>

#include "scene_fixture.h"

// A 4 x 4 RGB PNG picture at a host path.
void WritePng(const std::string& path);

// Lays out the files generated scenes use below the installation of
// `scene`: pictures, a .RAW file and map files in folders with blanks, and
// a second map library ("D:\MAP DIR").
void PrepareGeneratorFiles(PovScene& scene);

// Fills the emptied tables with the scene of `seed` (same seed, same scene).
void GenerateScene(uint32_t seed);

// Both: the generated scene of the seed in the tables, its files laid out,
// the "Selection" box as the scene has it, boxes answered with Ok.
void BuildGeneratedScene(PovScene& scene, uint32_t seed);

// The text of a scene file with hostile changes of the seed: numbers
// replaced by extreme ones (0, -0, negative, tiny, huge, beyond 32 bits,
// not numbers), tokens dropped, lines doubled, dropped or cut by a lone CR.
std::string MutateSceneText(const std::string& text, uint32_t seed);

// The seeds CI runs, and how many a longer run takes from the environment
// (MIRDAN_GENERATED_SCENES, default `fallback`) from the first seed
// MIRDAN_GENERATED_SEED (default 1).
uint32_t GeneratedSceneCount(uint32_t fallback);
uint32_t GeneratedSceneFirstSeed();
