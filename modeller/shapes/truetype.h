// TrueType font reader of the 3D text generator: outlines, metrics and
// kerning of a font file, decoded once per generator run.
//
// Glyphs have quadratic outlines. A composite glyph is decomposed at opening
// into the contours of its components (offsets or matched points, scales,
// 2x2 transforms, nested composites), rounded to whole font units; with
// USE_MY_METRICS it takes its advance from that component. Every offset and
// count of the file is checked against the file and table sizes, and every
// component against the font (glyph index, point numbers, loops, nesting
// deeper than 16, points beyond 16 bits): a truncated or hostile font ends
// with a status code, never a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Status codes of a font (TrueTypeFont::status).
enum : uint16_t {
    TrueTypeReady = 0,
    TrueTypeNoMemory = 1,       // "No more memory.|Please add more virtual memory."
    TrueTypeBadTable = 2,       // a required table is missing, does not fit the file, or a glyph is broken
    TrueTypeNoCharMap = 3,      // no "cmap" subtable for the platform and encoding
    TrueTypeBadCharMap = 4,     // the chosen subtable is neither format 0 nor 4
    TrueTypeNoMapLoaded = 5,    // a character was looked up without a character map
    TrueTypeCannotOpen = 6,     // the file cannot be opened
    TrueTypeKernUnread = 7,     // a "kern" table of a kind that is not read (cleared at open)
};

// Point kinds of GlyphPoint::kind.
enum : uint8_t { GlyphPointOffCurve = 1, GlyphPointOnCurve = 2 };

// One outline point in font units (absolute).
struct GlyphPoint {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t kind = GlyphPointOnCurve;
};

struct GlyphContour {
    std::vector<GlyphPoint> points;
};

struct FontGlyph {
    int16_t contourCount = 0;          // contours of the outline (a composite's decomposed); 0 for none
    int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::vector<GlyphContour> contours;
    uint16_t advanceWidth = 0;
    int16_t leftSideBearing = 0;
    int16_t rightSideBearing = 0;      // advance - lsb - (xMax - xMin)
};

struct KernPair {
    uint16_t left = 0;
    uint16_t right = 0;
    int16_t value = 0;
};

struct TrueTypeFont {
    uint16_t status = TrueTypeReady;
    uint16_t numTables = 0;
    std::vector<uint8_t> image;        // the whole file while decoding; empty afterwards
    uint16_t unitsPerEm = 0;
    uint16_t indexToLocFormat = 0;     // 0 short offsets, other long
    uint16_t numGlyphs = 0;
    std::string fullName;              // name id 4, "" when the font has none
    std::vector<uint32_t> glyphOffsets;  // numGlyphs + 1 offsets into "glyf"
    uint16_t charMapFormat = 0;        // 0 or 4
    std::vector<uint8_t> charMap;      // copy of the chosen "cmap" subtable
    std::vector<FontGlyph> glyphs;
    uint16_t numberOfHMetrics = 0;
    std::vector<KernPair> kernPairs;   // sorted by left * 65536 + right
    uint16_t kernPairCount = 0;
    uint16_t platformId = 3, encodingId = 1, languageId = 1033;
};

// Character map ids (FontOptions::charMapKind chooses one of them).
constexpr uint16_t TrueTypeMicrosoftIds[3] = {3, 1, 1033};
constexpr uint16_t TrueTypeMacintoshIds[3] = {1, 0, 0};

// Opens and decodes a font file (a DOS path, read whole). The caller reads
// font.status; on any status other than TrueTypeReady the record holds no
// usable glyphs.
void OpenTrueTypeFont(TrueTypeFont& font, const char* fileName, uint16_t platformId, uint16_t encodingId,
                      uint16_t languageId);

// The same from a file image already in memory (tests, fuzzing).
void OpenTrueTypeFontFromMemory(TrueTypeFont& font, const uint8_t* data, size_t size, uint16_t platformId,
                                uint16_t encodingId, uint16_t languageId);

// Reads the whole file into font.image; status 0, 6 (cannot open) or 1.
void LoadTrueTypeFile(TrueTypeFont& font, const char* fileName);

// Looks a table up in the directory of font.image. Status 0 and the
// checksum, offset and length, or status 2 when the directory has no such
// table or the table does not lie inside the file.
void FindTrueTypeTable(TrueTypeFont& font, const char tag[4], uint32_t& checksum, uint32_t& offset,
                       uint32_t& length);

// Glyph index of a character code (0 = the missing glyph). The index may
// still be beyond the font's glyphs: callers check it against numGlyphs.
uint16_t MapCharToGlyph(TrueTypeFont& font, uint32_t code);

// The glyph of a character, or null when its index is not below numGlyphs
// (callers then use a box and metrics of zeros).
const FontGlyph* GetGlyphForChar(TrueTypeFont& font, uint32_t code);

// Kerning between two glyphs in font units, 0 when the pair is not listed.
int16_t GetKerningValue(const TrueTypeFont& font, uint16_t left, uint16_t right);
