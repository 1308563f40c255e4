// The POV-Ray switches of the "Final" and "Region" renders: 31 one-byte
// flags stored in SYSTEM\MODELLER.CFG as lines of their own.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int RenderOptionFlagCount = 31;

enum RenderOptionFlag : uint8_t {
    FlagBufferImage = 0,
    FlagPauseAfterTrace = 1,
    FlagBoundingBoxes = 2,
    FlagContinueTrace = 3,
    FlagVideoDisable = 4,
    FlagLevelOfGray = 5,
    FlagAsciiReport = 6,
    FlagLightBuffer = 7,
    FlagVistaBuffer = 8,
    FlagAntialiasing = 13,
    FlagResolutionOther = 15,    // -w ResolutionX -h ResolutionY
    FlagResolution128x96 = 16,
    FlagResolution320x200 = 17,
    FlagResolution320x240 = 18,
    FlagResolution640x480 = 19,
    FlagResolution800x600 = 20,
    FlagResolution1024x768 = 21,
    FlagQualityQuick = 22,       // +q0
    FlagQualityAmbient = 23,     // +q3
    FlagQualityTexture = 24,     // +q6
    FlagQualityOptimum = 25,     // +q9
};

extern uint8_t RenderOptionFlags[RenderOptionFlagCount];

// The one setter: a value other than 1 stores 0. An index outside 0..30 is
// ignored.
void SetRenderOptionFlag(int flag, int value);
void ClearRenderOptionFlags();

// Appends the flag lines (CR LF) to the configuration being written; with
// showStatus, first "Save raytracer configuration" on the status line.
void WriteRenderOptionFlags(FILE* file, int showStatus);

// One configuration line (line end removed): sets the flags it names.
void ReadRenderOptionFlagLine(const char* line);
