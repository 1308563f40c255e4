// Contour flattening on small hand-made contours.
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

TEST(GlyphContours, TranslateAndSetZ) {
    TextPolygon p = Polygon({{0, 0}, {1, 0}, {1, 1}});
    TranslatePolygon(p, Point3d{2, 3, 4});
    SetPolygonZ(p, -1);
    EXPECT_EQ(p.points[2].x, 3);
    EXPECT_EQ(p.points[2].y, 4);
    EXPECT_EQ(p.points[2].z, -1);
}

}  // namespace
