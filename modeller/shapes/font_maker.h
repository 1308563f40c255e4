// The "3D FONTS MAKER" dialog: it writes the generator's option file
// "TRUETYPE.CMD" in the home directory, runs the 3D text generator, imports
// its result "TRUETYPE.$$$" as one raw-triangle object kept in the scene file
// and deletes both files.
#pragma once
#include <cstdint>
#include <string>

// What the dialog keeps from one use to the next during a run (the font's
// directory is the setting "TrueTypePath").
struct FontMakerState {
    std::string text;                           // at most 29 characters
    std::string fontName = "[FONT FILE NAME]";  // name and extension; '[' first: none chosen
    uint8_t depthFaces = 1, frontFaces = 1, bevelEdges = 1, microsoft = 1;
    float bevelLength = 0.012f;
};
extern FontMakerState FontMaker;

constexpr int FontMakerTextMax = 29;
// The longest bevel edge the dialog takes, in em (the depth is 1 em).
constexpr float FontMakerBevelMax = 0.1f;
extern const char* const FontMakerCommandName;   // "TRUETYPE.CMD"

// The option file's lines for the state (each ended by "\n"; keys in code
// page 437, the text converted to Latin-1). Without depth faces the kept
// flags become depth faces on, front faces on, bevel edges off, as the next
// use of the dialog shows them.
std::string FontMakerOptionText(FontMakerState& state, const std::string& trueTypePath);

// The menu command "Make 3D fonts".
void RunFontMaker();
