// Bevel insets, faces with holes and islands, side walls, bevel bands and
// the z levels of a glyph.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/shapes/glyph_faces.h"
#include "text3d_helpers.h"

namespace {

constexpr uint8_t On = GlyphPointOnCurve, Off = GlyphPointOffCurve;

std::vector<GlyphPoint> Square(int16_t x0, int16_t y0, int16_t x1, int16_t y1, bool clockwise) {
    if (clockwise) return {{x0, y0, On}, {x0, y1, On}, {x1, y1, On}, {x1, y0, On}};
    return {{x0, y0, On}, {x1, y0, On}, {x1, y1, On}, {x0, y1, On}};
}

struct Built {
    TriangleList front, back, frontBevel, backBevel, walls;
    int failures = 0;
};

Built Build(const TrueTypeFont& font, const FontOptions& o, Point3d pen = {}) {
    Built b;
    EXPECT_EQ(BuildGlyphCaps(font, 0, o, pen, b.front, b.back, &b.failures), 0);
    EXPECT_EQ(BuildGlyphSidesAndBevels(font, 0, o, pen, b.frontBevel, b.backBevel, b.walls), 0);
    return b;
}

void ZRange(const std::vector<const TriangleList*>& lists, double& low, double& high) {
    low = 1e30, high = -1e30;
    for (const TriangleList* l : lists)
        for (const TextTriangle& t : l->triangles)
            for (const Point3d& v : t.v) {
                low = std::min(low, v.z);
                high = std::max(high, v.z);
            }
}

// Thin strokes, sharp corners, slits and narrow rings, each with bevels
// wider than half its stroke: the inset stays inside the outline and never
// crosses itself, each outline edge keeps its one band quad, the mesh stays
// closed.
TEST(GlyphFaces, InsetsNeverCrossWhereStrokesAreThin) {
    struct Case {
        const char* name;
        std::vector<std::vector<GlyphPoint>> contours;
    } cases[] = {
        {"bar thinner than the bevels", {Square(0, 0, 20, 600, true)}},
        {"wedge", {{{0, 0, On}, {300, 900, On}, {320, 0, On}}}},
        {"slit", {{{0, 0, On}, {0, 500, On}, {240, 500, On}, {240, 100, On}, {250, 100, On}, {250, 500, On},
                   {500, 500, On}, {500, 0, On}}}},
        {"thin ring", {Square(0, 0, 500, 500, true), Square(15, 15, 485, 485, false)}},
        {"thin curved ring",
         {{{0, 250, On}, {0, 500, Off}, {250, 500, On}, {500, 500, Off}, {500, 250, On}, {500, 0, Off},
           {250, 0, On}, {0, 0, Off}},
          {{20, 250, On}, {20, 20, Off}, {250, 20, On}, {480, 20, Off}, {480, 250, On}, {480, 480, Off},
           {250, 480, On}, {20, 480, Off}}}},
        {"two strokes close together", {Square(0, 0, 100, 500, true), Square(110, 0, 210, 500, true)}},
    };
    for (const Case& c : cases)
        for (double bevel : {0.004, 0.012, 0.03, 0.1}) {
            TrueTypeFont font = FontWithContours(1000, c.contours);
            FontOptions o;
            o.depth = 1.0;
            o.frontBevelInset = o.backBevelInset = o.frontBevelDepth = o.backBevelDepth = bevel;
            Built b = Build(font, o);
            const std::string what = std::string(c.name) + ", bevel " + std::to_string(bevel);
            EXPECT_EQ(b.failures, 0) << what;
            MeshCheck check = CheckMesh({&b.front, &b.back, &b.frontBevel, &b.backBevel, &b.walls});
            EXPECT_TRUE(check.Closed()) << what << ": " << check;
            // One quad (or one triangle where the inset edge shrank to a
            // point) per outline edge.
            size_t edges = b.walls.triangles.size() / 2;
            EXPECT_LE(b.frontBevel.triangles.size(), 2 * edges) << what;
            EXPECT_GE(b.frontBevel.triangles.size(), edges) << what;
            // The face lies within the outline and its band.
            const double outline = GlyphOutlineArea(font, 0, o.curveSteps);
            EXPECT_LT(ListArea(b.front), outline) << what;
            EXPECT_NEAR(ListArea(b.front) + ListArea(b.frontBevel), outline, outline * 1e-3) << what;
        }
}

TEST(GlyphFaces, GlyphWithoutContoursAddsNothing) {
    TrueTypeFont font = FontWithContours(100, {});
    FontOptions o;
    Built b = Build(font, o);
    EXPECT_TRUE(b.front.triangles.empty() && b.back.triangles.empty() && b.walls.triangles.empty() &&
                b.frontBevel.triangles.empty() && b.backBevel.triangles.empty());
    Built beyond;
    EXPECT_EQ(BuildGlyphCaps(font, 5, o, {}, beyond.front, beyond.back), 0);
    EXPECT_EQ(BuildGlyphSidesAndBevels(font, 5, o, {}, beyond.frontBevel, beyond.backBevel, beyond.walls), 0);
    EXPECT_TRUE(beyond.front.triangles.empty() && beyond.walls.triangles.empty());
}

TEST(GlyphFaces, HoleIsBridgedAndAnIslandGetsItsOwnFace) {
    // "O": outline with a hole. Then an island inside the hole, with a hole of
    // its own (as in '@').
    TrueTypeFont ring = FontWithContours(10, {Square(0, 0, 10, 10, true), Square(3, 3, 7, 7, false)});
    FontOptions o;
    o.depth = 0.5;
    Built b = Build(ring, o);
    EXPECT_EQ(b.failures, 0);
    EXPECT_EQ(b.front.triangles.size(), 8u);  // one bridged polygon of 10 points
    EXPECT_NEAR(ListArea(b.front), 1.0 - 0.16, 1e-12);
    EXPECT_EQ(b.walls.triangles.size(), 16u);  // both contours get walls
    EXPECT_EQ(OpenEdgeCount({&b.front, &b.back, &b.walls}), 0);

    TrueTypeFont nested = FontWithContours(
        20, {Square(0, 0, 20, 20, true), Square(2, 2, 18, 18, false), Square(5, 5, 15, 15, true),
             Square(8, 8, 12, 12, false)});
    Built n = Build(nested, o);
    EXPECT_EQ(n.failures, 0);
    double expected = 1.0 - 0.64 + 0.25 - 0.04;
    EXPECT_NEAR(ListArea(n.front), expected, 1e-12);
    EXPECT_NEAR(ListArea(n.back), expected, 1e-12);
    EXPECT_EQ(OpenEdgeCount({&n.front, &n.back, &n.walls}), 0);
}

TEST(GlyphFaces, ContoursOfFewerThanThreePointsAreLeftOut) {
    TrueTypeFont font = FontWithContours(10, {Square(0, 0, 10, 10, true), {{4, 4, On}, {6, 6, On}}, {{5, 5, On}}});
    FontOptions o;
    o.frontBevelInset = o.frontBevelDepth = 0.1;
    Built b = Build(font, o);
    EXPECT_EQ(b.walls.triangles.size(), 8u);
    EXPECT_EQ(b.front.triangles.size(), 2u);
    EXPECT_EQ(OpenEdgeCount({&b.front, &b.back, &b.frontBevel, &b.walls}), 0);
}

TEST(GlyphFaces, FacesOffStillBuildWallsAndBands) {
    TrueTypeFont font = FontWithContours(10, {Square(0, 0, 10, 10, true)});
    FontOptions o;
    o.frontFaces = o.backFaces = 0;
    o.frontBevelInset = o.frontBevelDepth = 0.1;
    Built b = Build(font, o);
    EXPECT_TRUE(b.front.triangles.empty());
    EXPECT_TRUE(b.back.triangles.empty());
    EXPECT_EQ(b.walls.triangles.size(), 8u);
    EXPECT_EQ(b.frontBevel.triangles.size(), 8u);
    EXPECT_TRUE(b.backBevel.triangles.empty());
}

TEST(GlyphFaces, LevelsFollowTheDepthAlignment) {
    TrueTypeFont font = FontWithContours(10, {Square(0, 0, 10, 10, true)});
    struct Case {
        uint16_t alignZ;
        double low, high;
    } cases[] = {{FontAlignBehind, 0, 0.4}, {FontAlignCentre, -0.2, 0.2}, {FontAlignInFront, -0.4, 0}, {99, -0.4, 0}};
    for (const Case& c : cases) {
        FontOptions o;
        o.depth = 0.4;
        o.alignZ = c.alignZ;
        Built b = Build(font, o);
        double low, high;
        ZRange({&b.front, &b.back, &b.walls}, low, high);
        EXPECT_DOUBLE_EQ(low, c.low) << c.alignZ;
        EXPECT_DOUBLE_EQ(high, c.high) << c.alignZ;
        // Without bevel sizes: no bands, walls from the front to the back face.
        EXPECT_TRUE(b.frontBevel.triangles.empty() && b.backBevel.triangles.empty());
        ZRange({&b.walls}, low, high);
        EXPECT_DOUBLE_EQ(low, c.low);
        EXPECT_DOUBLE_EQ(high, c.high);
    }
}

TEST(GlyphFaces, BevelsInsetTheFacesAndStopTheWallsShort) {
    TrueTypeFont font = FontWithContours(10, {Square(0, 0, 10, 10, true), Square(3, 3, 7, 7, false)});
    FontOptions o;
    o.depth = 1.0;
    o.alignZ = FontAlignBehind;
    o.frontBevelInset = o.backBevelInset = o.frontBevelDepth = o.backBevelDepth = 0.05;
    Point3d pen{2, -1, 0};
    Built b = Build(font, o, pen);
    EXPECT_EQ(b.failures, 0);
    // Front face: the outline inset by 0.05 (0.9 square) less the hole grown
    // by 0.05 (0.5 square), at z = depth.
    EXPECT_NEAR(ListArea(b.front), 0.81 - 0.25, 1e-12);
    double low, high;
    ZRange({&b.front}, low, high);
    EXPECT_DOUBLE_EQ(low, 1.0);
    EXPECT_DOUBLE_EQ(high, 1.0);
    ZRange({&b.walls}, low, high);
    EXPECT_DOUBLE_EQ(low, 0.05);
    EXPECT_DOUBLE_EQ(high, 0.95);
    // The pen moves everything.
    double minX = 1e30;
    for (const TextTriangle& t : b.walls.triangles)
        for (const Point3d& v : t.v) minX = std::min(minX, v.x);
    EXPECT_DOUBLE_EQ(minX, 2.0);
    EXPECT_EQ(OpenEdgeCount({&b.front, &b.back, &b.frontBevel, &b.backBevel, &b.walls}), 0);

    // Bevel flags off: the bands lie flat in the face planes, the walls run
    // the whole depth, and the mesh stays closed.
    o.frontBevel = o.backBevel = 0;
    Built flat = Build(font, o, pen);
    ZRange({&flat.walls}, low, high);
    EXPECT_DOUBLE_EQ(low, 0);
    EXPECT_DOUBLE_EQ(high, 1.0);
    EXPECT_EQ(OpenEdgeCount({&flat.front, &flat.back, &flat.frontBevel, &flat.backBevel, &flat.walls}), 0);
}

}  // namespace
