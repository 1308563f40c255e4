/*
 * Keeps the render switches in one byte array and turns them into configuration lines and back. A
 * single table of keys drives both the writing and the reading, so a row added there works both
 * ways. The resolution stands apart: each set flag gives a "Resolution=n" line, n counting from
 * FlagResolutionOther. Such a line can set a flag but not clear one, so a load that must forget
 * the old size has to call ClearRenderOptionFlags first.
 */
#include "modeller/render/render_options.h"

#include <cstring>

#include "modeller/core/text_file.h"
#include "modeller/ui/window.h"

uint8_t RenderOptionFlags[RenderOptionFlagCount];

namespace {

struct FlagLine {
    const char* key;
    uint8_t flag;
};

// In the order they are written and tested.
constexpr FlagLine FlagLines[] = {
    {"QuickQuality", FlagQualityQuick},     {"AmbianteQuality", FlagQualityAmbient},
    {"TextureQuality", FlagQualityTexture}, {"OptimumQuality", FlagQualityOptimum},
    {"BufferImage", FlagBufferImage},       {"PauseAfterTrace", FlagPauseAfterTrace},
    {"BoundedBoxes", FlagBoundingBoxes},    {"ContinueTrace", FlagContinueTrace},
    {"VideoDisable", FlagVideoDisable},     {"LevelOfGray", FlagLevelOfGray},
    {"AsciiReport", FlagAsciiReport},       {"Antialiasing", FlagAntialiasing},
    {"UseLightBuffer", FlagLightBuffer},    {"UseVistaBuffer", FlagVistaBuffer},
};

}  // namespace

void SetRenderOptionFlag(int flag, int value) {
    if (flag < 0 || flag >= RenderOptionFlagCount) return;
    RenderOptionFlags[flag] = value == 1 ? 1 : 0;
}

void ClearRenderOptionFlags() { std::memset(RenderOptionFlags, 0, sizeof RenderOptionFlags); }

void WriteRenderOptionFlags(FILE* file, int showStatus) {
    if (showStatus) PrintStatusLine("Save raytracer configuration");
    for (const FlagLine& line : FlagLines)
        WriteDosText(file, "%s=%c\n", line.key, static_cast<char>('0' + RenderOptionFlags[line.flag]));
    for (int n = 0; n <= 6; ++n)
        if (RenderOptionFlags[FlagResolutionOther + n]) WriteDosText(file, "Resolution=%d\n", n);
}

void ReadRenderOptionFlagLine(const char* line) {
    if (!line) return;
    if (std::strncmp(line, "Resolution=", 11) == 0) {
        // One digit is read: "Resolution=3" sets flag 15 + 3 = 18, 320x240. A bare "Resolution="
        // gives -48 and is dropped.
        int n = line[11] - '0';
        if (n >= 0 && n <= 6) SetRenderOptionFlag(FlagResolutionOther + n, 1);
        return;
    }
    for (const FlagLine& entry : FlagLines) {
        size_t length = std::strlen(entry.key);
        // The test for the end of the line keeps the read of the value, one character further,
        // inside the string.
        if (std::strncmp(line, entry.key, length) == 0 && line[length] != '\0')
            SetRenderOptionFlag(entry.flag, line[length + 1] - '0');
    }
}
