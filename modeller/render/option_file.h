// The POV-Ray option file "MIRDAN.INI": the switches of a render, built as
// one text, and its writing into the POV-Ray directory.
//
// Render modes: 0 "Preview" 128 x 96, 1 "Quick" 320 x 240, 2 "Optimum"
// 640 x 480 (fixed switch lines, radiosity off for that render), 3 "Final"
// and 4 "Region" (from the render option flags; 4 adds the zone).
#pragma once
#include <cstdint>
#include <string>

enum RenderMode : uint8_t {
    RenderPreview = 0,
    RenderQuick = 1,
    RenderOptimum = 2,
    RenderFinal = 3,
    RenderRegion = 4,
};

// Fractions 0..0.999 of the image width or height; mode 4 only.
struct RenderZone {
    float startColumn = 0, startRow = 0, endColumn = 0.999f, endRow = 0.999f;
};
extern RenderZone CurrentRenderZone;

// Scene name without ".SCN" (the name up to its first ".SCN").
std::string SceneBaseName();

// The option text of a render in the current dialect (PovOutputDialect):
// the 3.0 switches as the DOS POV-Ray took them, or the 3.7 form
// ("Version=3.0" first, no image buffer or radiosity switch, Targa output
// always, host paths). Reads the configuration, the render option flags
// and the radiosity switch.
std::string BuildRenderOptionText(uint8_t mode, const RenderZone& zone);

// LastImage of a render: PathToRenderImage + "\" + scene name + ".TGA".
std::string RenderImageDosPath();

// Writes the text into "MIRDAN.INI" in the POV-Ray directory (RaytracerPath
// without its trailing backslash), replacing the old file only when the
// whole text was written. 0 with "Can't open the file %s" otherwise.
uint8_t WriteRenderOptionFile(const std::string& text);
