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

struct MeshCase {
    const char* font;
    bool bevels;
};

class GlyphMeshTest : public ::testing::TestWithParam<MeshCase> {};

TEST_P(GlyphMeshTest, EveryPrintableGlyphIsCutAndClosed) {
    TrueTypeFont font;
    if (!OpenDebianFont(GetParam().font, font)) return;
    FontOptions o;
    o.depth = 1.0;
    if (GetParam().bevels) {
        o.frontBevelInset = o.backBevelInset = o.frontBevelDepth = o.backBevelDepth = 0.012;
    }
    for (int code = 33; code < 127; ++code) {
        int glyph = MapCharToGlyph(font, code);
        ASSERT_LT(glyph, font.numGlyphs);
        TriangleList front, back, frontBevel, backBevel, walls;
        int failures = 0;
        ASSERT_EQ(BuildGlyphCaps(font, glyph, o, Point3d{}, front, back, &failures), 0);
        ASSERT_EQ(BuildGlyphSidesAndBevels(font, glyph, o, Point3d{}, frontBevel, backBevel, walls), 0);
        EXPECT_EQ(failures, 0) << "'" << static_cast<char>(code) << "' in " << GetParam().font;
        if (!GetParam().bevels) {
            double outline = OutlineArea(font, glyph, o.curveSteps);
            EXPECT_NEAR(ListArea(front), outline, 1e-9 + outline * 1e-9)
                << "'" << static_cast<char>(code) << "' in " << GetParam().font;
            EXPECT_NEAR(ListArea(back), outline, 1e-9 + outline * 1e-9);
        }
        EXPECT_EQ(OpenEdgeCount({&front, &back, &frontBevel, &backBevel, &walls}), 0)
            << "'" << static_cast<char>(code) << "' in " << GetParam().font;
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, GlyphMeshTest,
                         ::testing::Values(MeshCase{"DejaVuSans.ttf", false}, MeshCase{"DejaVuSans.ttf", true},
                                           MeshCase{"DejaVuSerif.ttf", false}, MeshCase{"DejaVuSerif.ttf", true},
                                           MeshCase{"timrom.ttf", false}, MeshCase{"timrom.ttf", true}),
                         [](const auto& info) {
                             std::string name = info.param.font;
                             name = name.substr(0, name.find('.'));
                             return name + (info.param.bevels ? "Bevelled" : "Flat");
                         });

}  // namespace
