// Every printable ASCII glyph of real fonts: the faces cover the outline
// less its holes, and the mesh of a glyph is closed, with and without bevels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modeller/shapes/glyph_faces.h"
#include "text3d_helpers.h"

namespace {

// Area enclosed by a glyph's flattened contours: outlines less holes.
double OutlineArea(const TrueTypeFont& font, int glyph, int steps) {
    double sum = 0;
    TextPolygon p;
    for (size_t c = 0; c < font.glyphs[glyph].contours.size(); ++c) {
        FlattenGlyphContour(font, glyph, static_cast<int>(c), steps, 0, p);
        const auto& q = p.points;
        if (q.size() < 3) continue;
        double s = 0;
        for (size_t i = 0; i < q.size(); ++i) {
            const Point3d& a = q[i];
            const Point3d& b = q[(i + 1) % q.size()];
            s += a.x * b.y - a.y * b.x;
        }
        sum += s / 2;
    }
    return std::fabs(sum);
}

// bevel: the four bevel sizes (0 = none). known: the glyphs whose inset
// face crosses itself at that size, so that ear clipping stops (a narrow slit
// or notch meets the moved corners): they must still fail, or the list is
// out of date.
struct MeshCase {
    const char* font;
    double bevel;
    const char* known;
};

class GlyphMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(GlyphMeshTest, EveryPrintableGlyphIsCutAndClosed) {
    const MeshCase& c = GetParam();
    TrueTypeFont font;
    if (!OpenDebianFont(c.font, font)) return;
    FontOptions o;
    o.depth = 1.0;
    o.frontBevelInset = o.backBevelInset = o.frontBevelDepth = o.backBevelDepth = c.bevel;
    std::string known = c.known;
    for (int code = 33; code < 127; ++code) {
        std::string what = std::string("'") + static_cast<char>(code) + "' in " + c.font;
        int glyph = MapCharToGlyph(font, code);
        ASSERT_LT(glyph, font.numGlyphs);
        ASSERT_FALSE(font.glyphs[glyph].contours.empty()) << what;
        TriangleList front, back, frontBevel, backBevel, walls;
        int failures = 0;
        ASSERT_EQ(BuildGlyphCaps(font, glyph, o, Point3d{}, front, back, &failures), 0);
        ASSERT_EQ(BuildGlyphSidesAndBevels(font, glyph, o, Point3d{}, frontBevel, backBevel, walls), 0);
        int open = OpenEdgeCount({&front, &back, &frontBevel, &backBevel, &walls});
        if (known.find(static_cast<char>(code)) != std::string::npos) {
            EXPECT_TRUE(failures > 0 && open > 0) << what << " is now cut: take it off the known cases";
            continue;
        }
        EXPECT_EQ(failures, 0) << what;
        EXPECT_EQ(open, 0) << what;
        if (c.bevel == 0) {
            double outline = OutlineArea(font, glyph, o.curveSteps);
            EXPECT_NEAR(ListArea(front), outline, outline * 1e-9) << what;
            EXPECT_NEAR(ListArea(back), outline, outline * 1e-9) << what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphMeshTest,
                         ::testing::Values(MeshCase{"DejaVuSans.ttf", 0, ""}, MeshCase{"DejaVuSans.ttf", 0.012, "k"},
                                           MeshCase{"DejaVuSans.ttf", 0.004, ""},
                                           MeshCase{"DejaVuSerif.ttf", 0, ""}, MeshCase{"DejaVuSerif.ttf", 0.012, "K"},
                                           MeshCase{"timrom.ttf", 0, ""}, MeshCase{"timrom.ttf", 0.004, "k"}),
                         [](const auto& info) {
                             std::string name = info.param.font;
                             name = name.substr(0, name.find('.'));
                             return name + "Bevel" + std::to_string(static_cast<int>(info.param.bevel * 1000 + 0.5));
                         });

}  // namespace
