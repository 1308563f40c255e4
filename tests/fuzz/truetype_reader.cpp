// libFuzzer target: any byte string opened as a TrueType font gives a status,
// and a font that opens can be looked up and built into faces without fault.
// Seed corpus: tests/fixtures/truetype (composite glyphs) and malformed/.
#include <cstddef>
#include <cstdint>

#include "modeller/shapes/glyph_faces.h"
#include "modeller/shapes/truetype.h"

namespace {

// Keeps one input from running for long: ear clipping is cubic in the
// points of a contour.
constexpr size_t kMaxPointsBuilt = 400;

size_t PointCount(const FontGlyph& glyph) {
    size_t n = 0;
    for (const GlyphContour& c : glyph.contours) n += c.points.size();
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint16_t* maps[] = {TrueTypeMicrosoftIds, TrueTypeMacintoshIds};
    for (const uint16_t* ids : maps) {
        TrueTypeFont font;
        OpenTrueTypeFontFromMemory(font, data, size, ids[0], ids[1], ids[2]);
        if (font.status != TrueTypeReady) continue;
        uint16_t previous = 0;
        for (uint32_t code = 0; code < 300; ++code) {
            uint16_t glyph = MapCharToGlyph(font, code);
            GetKerningValue(font, previous, glyph);
            GetGlyphForChar(font, code);
            previous = glyph;
        }
        MapCharToGlyph(font, 0x10FFFF);
        FontOptions options;
        options.curveSteps = 2;
        options.frontBevelInset = options.backBevelInset = options.frontBevelDepth = options.backBevelDepth = 0.01;
        int built = 0;
        for (size_t glyph = 0; glyph < font.glyphs.size() && built < 4; ++glyph) {
            if (font.glyphs[glyph].contours.empty() || PointCount(font.glyphs[glyph]) > kMaxPointsBuilt) continue;
            TriangleList front, back, frontBevel, backBevel, walls;
            BuildGlyphCaps(font, static_cast<int>(glyph), options, Point3d{0.5, -0.25, 0}, front, back);
            BuildGlyphSidesAndBevels(font, static_cast<int>(glyph), options, Point3d{}, frontBevel, backBevel, walls);
            ++built;
        }
    }
    return 0;
}
