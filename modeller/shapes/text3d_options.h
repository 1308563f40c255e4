// Options of the 3D text generator: the record, its defaults, and the option
// file "TRUETYPE.CMD" of key=value lines (code page 437 text) that fills it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Values of the option codes.
enum : uint16_t {
    FontOutputRaw = 0,           // outputFormat: raw triangles; any other writes none
    FontBevelRound = 5,          // bevelKind
    FontBevelFlat = 6,
    FontTriangleFacets = 6,      // triangleKind
    FontAlignLeft = 8,           // alignX
    FontAlignRight = 9,
    FontAlignCentre = 10,        // alignX, alignY, alignZ
    FontAlignBottom = 11,        // alignY
    FontAlignBaseline = 12,
    FontAlignTop = 13,
    FontAlignBehind = 14,        // alignZ
    FontAlignInFront = 15,
};
enum : uint16_t { FontCharMapMacintosh = 0, FontCharMapMicrosoft = 1 };

struct FontOptions {
    std::string fontFile;                    // "Police": DOS path of the font
    std::string outputFile = "font3d.inc";   // "Sortie"
    uint16_t outputFormat = 1;               // "FormatSortie"
    uint16_t bevelKind = FontBevelFlat;      // "TypeChanfrein"; steers normals only
    uint16_t triangleKind = 7;               // "TypeTriangle"; stored only
    double depth = 0.2;                      // "Profondeur": front to back, em units
    uint16_t alignX = FontAlignCentre;       // "PositionSurX"
    uint16_t alignY = FontAlignCentre;       // "PositionSurY"
    uint16_t alignZ = FontAlignCentre;       // "PositionSurZ"
    uint16_t frontFaces = 1;                 // "FaceAvant", "Devant"
    uint16_t backFaces = 1;                  // "FaceArrière", "Devant"
    uint16_t frontBevel = 1;                 // "ChanfreinAvant", "Chanfrein"
    uint16_t backBevel = 1;                  // "ChanfreinArrière", "Chanfrein"
    uint16_t sides = 1;                      // "Côtés": write the side walls
    uint16_t defaultChar = 65;               // generated when there is no text
    uint16_t textLength = 0;                 // "Texte"
    std::vector<uint16_t> text;              // "Texte": one code per byte
    double frontBevelInset = 0;              // "TailleChanfrein3"
    double backBevelInset = 0;               // "TailleChanfrein4"
    double frontBevelDepth = 0;              // "TailleChanfrein1"
    double backBevelDepth = 0;               // "TailleChanfrein2"
    double spacing = 0;                      // "spacing"; stored only
    double smoothingAngle = 0.4;             // "TauxLissage" (degrees in the file), radians
    uint16_t curveSteps = 5;                 // "Résolution": pieces per quadratic arc
    uint16_t charMapKind = FontCharMapMicrosoft;  // "FormatTT": "MC" or "MS"
    uint16_t precision = 6;                  // "Précision": significant digits written
};

// Results and stop codes of the two calls below.
enum : int { FontOptionsRead = 0, FontOptionsNoMemory = 1, FontOptionsNoFile = 6, FontOptionsBadLine = 9 };

// Reads an option file (a DOS path) into at most 200 lines, without their
// line ends; a line longer than 1023 characters keeps its first 1023.
// FontOptionsRead, FontOptionsNoFile or FontOptionsNoMemory.
int ReadFontOptionLines(const char* fileName, int& lineCount, std::vector<std::string>& lines);

// Applies option lines in order. Returns 1 when every line was applied; 0
// when a line stopped the parsing (stopCode FontOptionsBadLine for a bad
// line, FontOptionsNoMemory for lack of memory). The lines before the bad
// one stay applied; `applied` counts them.
int ParseFontOptions(int lineCount, const char* const* lines, FontOptions& options, int& stopCode, int& applied);
int ParseFontOptions(const std::vector<std::string>& lines, FontOptions& options, int& stopCode, int& applied);
