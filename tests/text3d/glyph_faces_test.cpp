// Contour offsets, faces with holes and islands, side walls, bevel bands and
// the z levels of a glyph.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/shapes/glyph_faces.h"
#include "text3d_helpers.h"

namespace {

constexpr uint8_t On = GlyphPointOnCurve;

std::vector<GlyphPoint> Square(int16_t x0, int16_t y0, int16_t x1, int16_t y1, bool clockwise) {
    if (clockwise) return {{x0, y0, On}, {x0, y1, On}, {x1, y1, On}, {x1, y0, On}};
    return {{x0, y0, On}, {x1, y0, On}, {x1, y1, On}, {x0, y1, On}};
}

TextPolygon Polygon(const std::vector<std::pair<double, double>>& xy) {
    TextPolygon p;
    for (auto [x, y] : xy) p.points.push_back(Point3d{x, y, 0});
    p.orientation = static_cast<int16_t>(IsContourCounterClockwise(p));
    return p;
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

TEST(GlyphFaces, OffsetMovesEdgesByTheDistance) {
    // Clockwise square: a positive distance moves every corner inward by d√2.
    TextPolygon square = Polygon({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    TextPolygon inset;
    OffsetBevelContour(square, inset, 0.1);
    ASSERT_EQ(inset.points.size(), 4u);
    EXPECT_NEAR(inset.points[0].x, 0.1, 1e-12);
    EXPECT_NEAR(inset.points[0].y, 0.1, 1e-12);
    EXPECT_NEAR(inset.points[2].x, 0.9, 1e-12);
    EXPECT_NEAR(inset.points[2].y, 0.9, 1e-12);
    EXPECT_EQ(square.points[0].x, 0);  // the source stays

    // A point in the middle of a straight stretch moves by d.
    TextPolygon stretch = Polygon({{0, 0}, {0, 0.5}, {0, 1}, {1, 1}, {1, 0}});
    OffsetCapContour(stretch, 0.1);
    EXPECT_NEAR(stretch.points[1].x, 0.1, 1e-12);
    EXPECT_NEAR(stretch.points[1].y, 0.5, 1e-12);

    // A corner sharper than 0.3 radians moves by d / sin(0.15) at most.
    TextPolygon sharp = Polygon({{0, 0}, {10, 0.1}, {10, -0.1}});
    TextPolygon moved;
    OffsetBevelContour(sharp, moved, 0.01);
    EXPECT_NEAR(std::hypot(moved.points[0].x, moved.points[0].y), 0.01 / std::sin(0.15), 1e-9);

    // d = 0: an unchanged copy.
    TextPolygon same;
    OffsetBevelContour(square, same, 0);
    EXPECT_EQ(same.points.size(), 4u);
    EXPECT_EQ(same.points[2].x, 1);
}

TEST(GlyphFaces, SpikesAndZeroLengthEdgesStayWhereTheyAre) {
    // Point 2 is a spike (its edges run back on each other); points 3 and 4
    // coincide (a zero-length edge).
    TextPolygon p = Polygon({{0, 0}, {0, 1}, {0, 2}, {0, 1}, {1, 1}, {1, 1}, {1, 0}});
    TextPolygon q;
    OffsetBevelContour(p, q, 0.1);
    ASSERT_EQ(q.points.size(), p.points.size());
    for (const Point3d& v : q.points) {
        EXPECT_TRUE(std::isfinite(v.x));
        EXPECT_TRUE(std::isfinite(v.y));
    }
    EXPECT_EQ(q.points[2].x, 0);
    EXPECT_EQ(q.points[2].y, 2);
    EXPECT_EQ(q.points[4].x, 1);
    EXPECT_EQ(q.points[5].x, 1);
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
