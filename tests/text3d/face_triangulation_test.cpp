// Face triangulation on the grid: every region is tiled once, every ring
// edge is the side of exactly one triangle (so collinear points stay
// vertices: no T-junction), no triangle is flat, and a region that crosses
// or touches itself is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "modeller/shapes/face_triangulation.h"

namespace {

using Ring = std::vector<GridPoint>;

Ring Box(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool hole = false) {
    Ring r = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (hole) r = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    return r;
}

// A box with `extra` collinear points on every side.
Ring DottedBox(int64_t size, int extra) {
    Ring r;
    const GridPoint corners[] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
    for (int c = 0; c < 4; ++c) {
        const GridPoint a = corners[c], b = corners[(c + 1) % 4];
        for (int k = 0; k <= extra; ++k)
            r.push_back({a.x + (b.x - a.x) * k / (extra + 1), a.y + (b.y - a.y) * k / (extra + 1)});
    }
    return r;
}

// A ring of n points on a circle (radius r), reversed for a hole.
Ring Circle(int64_t cx, int64_t cy, double radius, int n, bool hole = false) {
    Ring ring;
    for (int k = 0; k < n; ++k) {
        double a = 2 * M_PI * k / n;
        ring.push_back({cx + std::llround(radius * std::cos(a)), cy + std::llround(radius * std::sin(a))});
    }
    if (hole) std::reverse(ring.begin(), ring.end());
    return ring;
}

// A comb: teeth standing on a bar, collinear points along the bar's foot.
Ring Comb(int teeth) {
    Ring r = {{0, 0}};
    for (int k = 0; k < teeth; ++k) r.push_back({k * 4 + 2, 0});
    for (int k = teeth - 1; k >= 0; --k) {
        r.push_back({k * 4 + 4, k == teeth - 1 ? 0 : 2});
        r.push_back({k * 4 + 4, 10});
        r.push_back({k * 4 + 2, 10});
        r.push_back({k * 4 + 2, 2});
    }
    r.push_back({0, 2});
    return r;
}

struct Case {
    const char* name;
    std::vector<Ring> rings;
};

TEST(FaceTriangulation, RegionsAreTiledOnceWithEveryVertexKept) {
    const Case cases[] = {
        {"triangle", {{{0, 0}, {10, 0}, {0, 10}}}},
        {"box with collinear points", {DottedBox(12, 3)}},
        {"L shape", {{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}}}},
        {"reflex corner on the diagonal", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}},
        {"ring", {Box(0, 0, 10, 10), Box(3, 3, 7, 7, true)}},
        {"ring of dotted sides", {DottedBox(40, 4), Box(10, 10, 30, 30, true)}},
        {"two holes, one island", {Box(0, 0, 30, 20), Box(2, 2, 12, 18, true), Box(14, 2, 28, 18, true),
                                   Box(16, 4, 26, 16)}},
        {"circle with a hole", {Circle(0, 0, 1000, 64), Circle(100, 0, 400, 40, true)}},
        {"comb", {Comb(6)}},
        {"horizontal runs", {{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}, {0, 5}}}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<int, 3>> triangles;
        ASSERT_TRUE(TriangulateGridRegion(c.rings, triangles)) << c.name;
        std::vector<GridPoint> points;
        __int128 area = 0;
        int holes = 0, outers = 0;
        for (const Ring& r : c.rings) {
            points.insert(points.end(), r.begin(), r.end());
            area += GridRingArea2(r);
            (GridRingArea2(r) > 0 ? outers : holes) += 1;
        }
        EXPECT_EQ(triangles.size(), points.size() + 2 * holes - 2 * outers) << c.name;
        __int128 sum = 0;
        std::map<std::pair<int, int>, int> edges;  // directed edge -> uses
        for (const auto& t : triangles) {
            __int128 s = GridCross(points[t[0]], points[t[1]], points[t[2]]);
            EXPECT_GT(static_cast<double>(s), 0) << c.name << ": a flat or clockwise triangle";
            sum += s;
            for (int k = 0; k < 3; ++k) ++edges[{t[k], t[(k + 1) % 3]}];
        }
        EXPECT_TRUE(sum == area) << c.name;
        // Each ring edge is used once, the same way; every other edge is
        // shared by two triangles running it opposite ways.
        int base = 0;
        for (const Ring& r : c.rings) {
            const int n = static_cast<int>(r.size());
            for (int k = 0; k < n; ++k) {
                const int a = base + k, b = base + (k + 1) % n;
                EXPECT_EQ(edges[std::make_pair(a, b)], 1) << c.name << ": ring edge " << a << "-" << b;
                edges.erase(std::make_pair(a, b));
            }
            base += n;
        }
        for (const auto& [edge, uses] : edges) {
            EXPECT_EQ(uses, 1) << c.name;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << c.name << ": inner edge without its twin";
        }
    }
}

TEST(FaceTriangulation, BrokenRegionsAreRefused) {
    const Case cases[] = {
        {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}},
        {"clockwise outline", {Box(0, 0, 10, 10, true)}},
        {"hole alone", {Box(3, 3, 7, 7, true)}},
        {"two points", {{{0, 0}, {10, 0}}}},
        {"flat", {{{0, 0}, {5, 0}, {10, 0}}}},
        {"repeated point", {{{0, 0}, {10, 0}, {10, 0}, {0, 10}}}},
        {"spike", {{{0, 0}, {10, 0}, {10, 10}, {10, 20}, {10, 10}, {0, 10}}}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<int, 3>> triangles;
        EXPECT_FALSE(TriangulateGridRegion(c.rings, triangles)) << c.name;
        EXPECT_TRUE(triangles.empty()) << c.name;
    }
}

}  // namespace
