// Contour flattening, the inside and side tests, hole bridges and ear
// clipping on small hand-made contours.
#include <gtest/gtest.h>

#include "modeller/shapes/glyph_contours.h"
#include "text3d_helpers.h"

namespace {

constexpr uint8_t On = GlyphPointOnCurve, Off = GlyphPointOffCurve;

std::vector<Point3d> Flatten(const std::vector<GlyphPoint>& contour, int steps, int16_t* orientation = nullptr) {
    TrueTypeFont font = FontWithContours(100, {contour});
    TextPolygon p;
    FlattenGlyphContour(font, 0, 0, steps, 0, p);
    if (orientation) *orientation = p.orientation;
    return p.points;
}

void ExpectPoints(const std::vector<Point3d>& got, const std::vector<std::pair<double, double>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x, want[i].first) << "point " << i;
        EXPECT_DOUBLE_EQ(got[i].y, want[i].second) << "point " << i;
    }
}

TextPolygon Polygon(const std::vector<std::pair<double, double>>& xy) {
    TextPolygon p;
    for (auto [x, y] : xy) p.points.push_back(Point3d{x, y, 0});
    p.orientation = static_cast<int16_t>(IsContourCounterClockwise(p));
    return p;
}

TEST(GlyphContours, FlatteningFollowsTheOnAndOffCurvePoints) {
    int16_t orientation = -1;
    ExpectPoints(Flatten({{0, 0, On}, {100, 0, On}, {100, 100, On}, {0, 100, On}}, 5, &orientation),
                 {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(orientation, 1);

    ExpectPoints(Flatten({{0, 0, On}, {100, 0, On}, {100, 100, Off}, {0, 100, On}}, 4),
                 {{0, 0}, {1, 0}, {0.9375, 0.4375}, {0.75, 0.75}, {0.4375, 0.9375}, {0, 1}});

    // Two off-curve points: their midpoint (1, 0.5) becomes a point.
    std::vector<Point3d> twoOff = Flatten({{0, 0, On}, {100, 0, Off}, {100, 100, Off}, {0, 100, On}}, 4);
    ASSERT_EQ(twoOff.size(), 9u);
    EXPECT_DOUBLE_EQ(twoOff[4].x, 1);
    EXPECT_DOUBLE_EQ(twoOff[4].y, 0.5);
    EXPECT_DOUBLE_EQ(twoOff[8].x, 0);
    EXPECT_DOUBLE_EQ(twoOff[8].y, 1);

    // An off-curve first point loses its arc.
    ExpectPoints(Flatten({{100, 100, Off}, {100, 0, On}, {0, 0, On}, {0, 100, On}}, 5), {{1, 0}, {0, 0}, {0, 1}});

    // An off-curve last point: the closing arc back to the first is flattened.
    std::vector<Point3d> closing = Flatten({{0, 0, On}, {100, 0, On}, {100, 100, On}, {0, 100, Off}}, 2);
    ExpectPoints(closing, {{0, 0}, {1, 0}, {1, 1}, {0.25, 0.75}});

    // A repeated point and a closing point equal to the first disappear.
    ExpectPoints(Flatten({{0, 0, On}, {100, 0, On}, {100, 0, On}, {100, 100, On}, {0, 0, On}}, 5),
                 {{0, 0}, {1, 0}, {1, 1}});

    // Clockwise: orientation 0. A lone point and an empty contour are kept
    // small (the face builders leave such contours out).
    Flatten({{0, 0, On}, {0, 100, On}, {100, 100, On}, {100, 0, On}}, 5, &orientation);
    EXPECT_EQ(orientation, 0);
    EXPECT_TRUE(Flatten({{5, 5, On}}, 5).empty());
    EXPECT_TRUE(Flatten({}, 5).empty());
}

TEST(GlyphContours, FlatteningOutOfRangeGivesNothing) {
    TrueTypeFont font = FontWithContours(100, {{{0, 0, On}, {100, 0, On}, {100, 100, On}}});
    TextPolygon p;
    p.points.resize(3);
    for (auto [glyph, contour] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        FlattenGlyphContour(font, glyph, contour, 5, 0, p);
        EXPECT_TRUE(p.points.empty()) << glyph << " " << contour;
    }
}

TEST(GlyphContours, SideAndInsideTests) {
    Point3d a{0, 0, 0}, b{1, 0, 0};
    struct Case {
        Point3d p;
        int side;
    } cases[] = {
        {{0.5, 1, 0}, 1},   // left
        {{0.5, -1, 0}, 0},  // right
        {{2, 0, 0}, 1},     // on the line, three distinct points
        {{1, 0, 0}, 0},     // on the line, p = b
        {{0, 0, 0}, 0},     // on the line, p = a
    };
    for (const Case& c : cases) EXPECT_EQ(IsConvexCorner(a, b, c.p), c.side) << c.p.x << "," << c.p.y;

    TextPolygon square = Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_EQ(IsPointInPolygon(Polygon({{5, 5}}), square), 1);
    EXPECT_EQ(IsPointInPolygon(Polygon({{15, 5}}), square), 0);
    EXPECT_EQ(IsPointInPolygon(Polygon({{5, 5}}), TextPolygon{}), 0);
    EXPECT_EQ(IsPointInPolygon(TextPolygon{}, square), 0);
}

TEST(GlyphContours, HoleBridgeTieBreakAndTriangulation) {
    TextPolygon outline = Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    TextPolygon hole = Polygon({{4, 4}, {6, 4}, {6, 6}, {4, 6}});
    ASSERT_EQ(outline.orientation, 0);
    ASSERT_EQ(hole.orientation, 1);
    BridgeHoleIntoOutline(outline, hole);
    ExpectPoints(outline.points,
                 {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {6, 4}, {6, 6}, {4, 6}, {4, 4}, {6, 4}, {10, 0}});
    EXPECT_EQ(outline.orientation, 0);

    TriangleList list;
    EXPECT_EQ(TriangulatePolygon(outline, list), PolygonDone);
    ASSERT_EQ(list.triangles.size(), 8u);
    EXPECT_NEAR(ListArea(list), 100 - 4, 1e-12);
    EXPECT_EQ(OpenEdgeCount({&list}), 8);  // the outer and the hole edges, once each
}

TEST(GlyphContours, EarClippingFollowsTheOrientation) {
    TextPolygon l = Polygon({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}});
    ASSERT_EQ(l.orientation, 1);
    TriangleList list;
    EXPECT_EQ(TriangulatePolygon(l, list), PolygonDone);
    EXPECT_EQ(list.triangles.size(), 4u);
    EXPECT_NEAR(ListArea(list), 4, 1e-12);
    // The first ear (at point 0) is blocked by the reflex corner (1, 1); the
    // next one is cut with its corners in polygon order.
    const TextTriangle& first = list.triangles[0];
    EXPECT_EQ(first.v[0].x, 0);
    EXPECT_EQ(first.v[1].x, 3);
    EXPECT_EQ(first.v[2].x, 3);
    EXPECT_EQ(first.v[2].y, 1);

    l.orientation = 0;
    TriangleList wrong;
    EXPECT_EQ(TriangulatePolygon(l, wrong), PolygonNoEar);

    TriangleList small;
    EXPECT_EQ(TriangulatePolygon(Polygon({{0, 0}, {1, 0}}), small), PolygonDone);
    EXPECT_TRUE(small.triangles.empty());
}

TEST(GlyphContours, AReflexCornerOnTheDiagonalBlocksTheEar) {
    // (1, 1) lies on the diagonal from (0, 2) to (2, 0): cutting that ear
    // would cover the missing quarter of the square, in either orientation.
    std::vector<std::pair<double, double>> ccw = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<std::pair<double, double>> cw(ccw.rbegin(), ccw.rend());
    for (const auto& points : {ccw, cw}) {
        TriangleList list;
        EXPECT_EQ(TriangulatePolygon(Polygon(points), list), PolygonDone);
        EXPECT_EQ(list.triangles.size(), 4u);
        EXPECT_NEAR(ListArea(list), 3, 1e-12);
    }
}

TEST(GlyphContours, TranslateAndSetZ) {
    TextPolygon p = Polygon({{0, 0}, {1, 0}, {1, 1}});
    TranslatePolygon(p, Point3d{2, 3, 4});
    SetPolygonZ(p, -1);
    EXPECT_EQ(p.points[2].x, 3);
    EXPECT_EQ(p.points[2].y, 4);
    EXPECT_EQ(p.points[2].z, -1);
}

}  // namespace
