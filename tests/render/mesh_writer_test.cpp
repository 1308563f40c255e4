// The smooth mesh writer: vertex merging, degenerate triangles, the group
// tree's output order as a multiset, hard edges and smoothing, and its text
// byte for byte against golden files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/render/pov_line.h"
#include "modeller/shapes/mesh_writer.h"
#include "scene_fixture.h"
#include "support/temp_folder.h"

namespace {

using Tri = std::array<float, 9>;

// One parsed output line, with the corners as x, y, z in written order. The normals mean something
// only when smooth is true; for a plain triangle they stay zero.
struct WrittenTriangle {
    bool smooth;
    std::array<float, 9> points;
    std::array<float, 9> normals;
};

// Feeds the writer's global triangle store, then writes it out. The return value of
// AddMeshTriangle is ignored, so degenerate input is simply absent from the text. Tests call this
// several times in a row and count on a write leaving nothing behind for the next mesh.
std::string WriteMesh(const std::vector<Tri>& triangles, bool smooth) {
    TempFolder folder;
    std::string path = folder / "mesh.inc";
    FILE* file = std::fopen(path.c_str(), "wb");
    for (const Tri& t : triangles) AddMeshTriangle(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
    WriteSmoothMeshBody(file, smooth);
    std::fclose(file);
    return ReadHostFile(path);
}

// Reads the text back one line at a time and records a test failure for a line of neither form.
// White space in a sscanf format matches any amount, so indentation is not checked here, nor is
// the CR that getline leaves at the end; the tests that compare whole strings cover both.
std::vector<WrittenTriangle> ParseMesh(const std::string& text) {
    std::vector<WrittenTriangle> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        WrittenTriangle t{};
        std::array<float, 18> v{};
        // The count of converted numbers decides the form. On a plain triangle line the match
        // stops at the first letter of the keyword and returns 0, so v is still untouched for the
        // second attempt.
        if (std::sscanf(line.c_str(),
                        "      smooth_triangle { <%f,%f,%f>,<%f,%f,%f>,<%f,%f,%f>,<%f,%f,%f>,<%f,%f,%f>,<%f,%f,%f> }", &v[0],
                        &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10], &v[11], &v[12], &v[13], &v[14],
                        &v[15], &v[16], &v[17]) == 18) {
            t.smooth = true;
            // Point and normal alternate in the line, six numbers a corner: for p = 1 the point is
            // v[6] to v[8] and the normal v[9] to v[11].
            for (int p = 0; p < 3; ++p)
                for (int c = 0; c < 3; ++c) {
                    t.points[p * 3 + c] = v[p * 6 + c];
                    t.normals[p * 3 + c] = v[p * 6 + 3 + c];
                }
        } else if (std::sscanf(line.c_str(), "      triangle { <%f,%f,%f>,<%f,%f,%f>,<%f,%f,%f> }", &v[0], &v[1], &v[2],
                               &v[3], &v[4], &v[5], &v[6], &v[7], &v[8]) == 9) {
            t.smooth = false;
            for (int i = 0; i < 9; ++i) t.points[i] = v[i];
        } else {
            ADD_FAILURE() << "unexpected line: " << line;
            continue;
        }
        result.push_back(t);
    }
    return result;
}

// The twelve triangles of the cube -1..1, two per face.
std::vector<Tri> Cube() {
    std::vector<Tri> tris;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // Puts the sign on the face's own axis and u, v on the next two in cyclic order; for
            // axis 1 that is y = sign, z = u, x = v. The corner order is the same for both signs,
            // so opposite faces wind towards the same direction, while the two triangles of one
            // face always agree.
            auto corner = [&](float u, float v) {
                std::array<float, 3> p{};
                p[axis] = static_cast<float>(sign);
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                return p;
            };
            auto a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
            tris.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
            tris.push_back({a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]});
        }
    return tris;
}

// The mesh writer keeps its triangles in global state. Emptying it before each test makes the
// counts start from zero even if an earlier test stopped halfway, and the fixed tab width keeps
// the compared texts independent of earlier settings.
class MeshWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SoftTabWidth = 2;
        FreeMeshWriter();
    }
};

TEST_F(MeshWriterTest, SharedEdgeGivesFourVertices) {
    AddMeshTriangle(0, 0, 0, 1, 0, 0, 0, 1, 0);
    AddMeshTriangle(1, 0, 0, 1, 1, 0, 0, 1, 0);
    // Six corners come in, but (1,0,0) and (0,1,0) are each used twice and merge, which leaves
    // four.
    EXPECT_EQ(MeshWriterVertexCount(), 4);
    EXPECT_EQ(MeshWriterTriangleCount(), 2);
    FreeMeshWriter();
}

TEST_F(MeshWriterTest, DegenerateTrianglesAreDropped) {
    struct Case {
        const char* what;
        Tri t;
        bool degenerate;
    };
    // Rounded to nine decimals, 4e-10 becomes 0 and the three corners fall together, while 1e-3
    // survives. The NaN case needs its own row because ordinary comparisons with NaN are false, so
    // a plain "area too small" check would let it through.
    const Case cases[] = {
        {"three points on a line", {0, 0, 0, 1, 1, 1, 2, 2, 2}, true},
        {"two equal points", {0, 0, 0, 0, 0, 0, 1, 0, 0}, true},
        {"points apart beyond the ninth decimal", {0, 0, 0, 4e-10f, 0, 0, 0, 4e-10f, 0}, true},
        {"a not-a-number coordinate", {0, 0, 0, 1, 0, 0, std::nanf(""), 1, 0}, true},
        {"a small but real triangle", {0, 0, 0, 1e-3f, 0, 0, 0, 1e-3f, 0}, false},
        {"an ordinary triangle", {0, 0, 0, 1, 0, 0, 0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDegenerateTriangle(c.t.data()), c.degenerate) << c.what;
        int result = AddMeshTriangle(c.t[0], c.t[1], c.t[2], c.t[3], c.t[4], c.t[5], c.t[6], c.t[7], c.t[8]);
        EXPECT_EQ(result, c.degenerate ? -1 : 0) << c.what;
    }
    // The triangles gather over the whole loop, so only the two sound rows remain.
    EXPECT_EQ(MeshWriterTriangleCount(), 2);
    FreeMeshWriter();
}

TEST_F(MeshWriterTest, WrittenTrianglesEqualTheSoundInputAsAMultiset) {
    // A terrain of small triangles in row order (so the group tree splits
    // it), with repeated and degenerate triangles among them. Integer
    // coordinates print exactly with four significant digits.
    std::mt19937 random(1962);
    std::uniform_int_distribution<int> height(-5, 5);
    std::vector<Tri> input;
    for (int row = 0; row < 60; ++row)
        for (int column = 0; column < 40; ++column) {
            float x = static_cast<float>(column * 2), z = static_cast<float>(row * 2);
            // A braced list is evaluated from left to right, so the three heights are drawn in a
            // fixed order. Seen from above each triangle covers an area of 2, so no height can
            // make it degenerate.
            Tri t = {x, static_cast<float>(height(random)), z, x + 2, static_cast<float>(height(random)), z,
                     x, static_cast<float>(height(random)), z + 2};
            input.push_back(t);
            if (column % 7 == 0) input.push_back(t);                                                   // duplicates stay
            if (column % 11 == 0) input.push_back({t[0], t[1], t[2], t[0], t[1], t[2], t[3], t[4], t[5]});  // degenerate
        }
    std::vector<Tri> expected;
    // A row gives 40 triangles, 6 repeats and 4 degenerate ones, so 2760 of the 3000 inputs are
    // expected back.
    for (const Tri& t : input)
        if (!IsDegenerateTriangle(t.data())) expected.push_back(t);

    std::vector<WrittenTriangle> written = ParseMesh(WriteMesh(input, true));
    std::vector<Tri> got;
    for (const WrittenTriangle& w : written) got.push_back(w.points);
    // The group tree changes the order of triangles, so both sides are sorted. The corners inside
    // a triangle are not, so their order must survive, and a lost repeat makes the sizes differ.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    // Without a split the comparison above would say nothing about the tree.
    EXPECT_GT(MeshWriterLastGroupCount(), 1);
}

TEST_F(MeshWriterTest, CubeKeepsItsHardEdges) {
    std::vector<WrittenTriangle> written = ParseMesh(WriteMesh(Cube(), true));
    // Must stop here on a wrong count, since the loop below would pass on an empty list. The faces
    // meet at 90 degrees, so no normal is shared across an edge and each triangle comes out plain.
    ASSERT_EQ(written.size(), 12u);
    for (const WrittenTriangle& w : written) EXPECT_FALSE(w.smooth);
}

TEST_F(MeshWriterTest, ThirtyDegreeFoldIsSmoothed) {
    // Two triangles sharing the edge from (0,0,0) to (0,1,0); the second is
    // turned 30 degrees about that edge.
    const float c = std::cos(30.0f * 3.14159265f / 180.0f), s = std::sin(30.0f * 3.14159265f / 180.0f);
    // The shared edge runs in opposite directions in the two triangles, so both face the same
    // side: their normals are (0,0,1) and (-0.5,0,0.866), 30 degrees apart. Reversing one winding
    // would turn this into a 150 degree fold.
    std::vector<Tri> fold = {{0, 0, 0, 0, 1, 0, -1, 0, 0}, {0, 0, 0, c, 0, s, 0, 1, 0}};
    std::vector<WrittenTriangle> written = ParseMesh(WriteMesh(fold, true));
    ASSERT_EQ(written.size(), 2u);
    for (const WrittenTriangle& w : written) {
        EXPECT_TRUE(w.smooth);
        for (int p = 0; p < 3; ++p) {
            float x = w.normals[p * 3], y = w.normals[p * 3 + 1], z = w.normals[p * 3 + 2];
            EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 2e-3f) << "no zero normal";
        }
    }
    // The same fold written flat gives plain triangles.
    for (const WrittenTriangle& w : ParseMesh(WriteMesh(fold, false))) EXPECT_FALSE(w.smooth);
}

TEST_F(MeshWriterTest, SmoothSphereWritesOnlyUnitNormals) {
    // A coarse sphere: every vertex normal averages its neighbours.
    std::vector<Tri> sphere;
    const int rings = 12, segments = 24;
    auto point = [&](int r, int s) {
        double theta = 3.14159265358979 * r / rings, phi = 2 * 3.14159265358979 * s / segments;
        return std::array<float, 3>{static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta)),
                                    static_cast<float>(std::sin(theta) * std::sin(phi))};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // At the poles two corners of the quad coincide, so one of its two triangles has no
            // area. At the last segment s + 1 is 24, whose corners differ from those at s = 0 only
            // by rounding far below the ninth decimal.
            auto a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            sphere.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
            sphere.push_back({a[0], a[1], a[2], c[0], c[1], c[2], d[0], d[1], d[2]});
        }
    std::vector<WrittenTriangle> written = ParseMesh(WriteMesh(sphere, true));
    ASSERT_FALSE(written.empty());
    int smooth = 0;
    for (const WrittenTriangle& w : written) {
        // Plain triangles carry zero normals from the parser and would fail the length check.
        if (!w.smooth) continue;
        ++smooth;
        for (int p = 0; p < 3; ++p) {
            float x = w.normals[p * 3], y = w.normals[p * 3 + 1], z = w.normals[p * 3 + 2];
            EXPECT_GT(x * x + y * y + z * z, 0.99f);
        }
    }
    EXPECT_GT(smooth, static_cast<int>(written.size()) / 2);
}

TEST_F(MeshWriterTest, OneTriangleNeedsNoSplitAndNothingWritesNothing) {
    // A lone triangle has no neighbour to average with, so it is written plain even though
    // smoothing was asked for.
    std::string text = WriteMesh({{0, 0, 0, 1, 0, 0, 0, 1, 0}}, true);
    EXPECT_EQ(text, "      triangle { <0,0,0>,<1,0,0>,<0,1,0> }\r\n");
    EXPECT_EQ(MeshWriterLastGroupCount(), 1);
    // Also shows that the triangle written just before is gone from the writer.
    EXPECT_EQ(WriteMesh({}, true), "");
    EXPECT_EQ(WriteMesh({{0, 0, 0, 1, 1, 1, 2, 2, 2}}, true), "");
}

// Four meshes of different kinds, made from a seeded generator: scattered
// triangles, a shuffled grid, a sphere (whose poles fan out beyond the
// smoothing angle) and triangles among a few points (duplicates, degenerate
// ones, tiny and wide coordinates).
std::vector<Tri> GoldenMesh(int kind, int seed) {
    // Kinds 0, 1 and 3 draw from this one generator, so an added, removed or reordered draw
    // changes the mesh and no longer fits its golden file.
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_real_distribution<float> u(-10, 10);
    const int n = 1 + seed * 37;
    std::vector<Tri> tris;
    if (kind == 0) {
        for (int i = 0; i < n; ++i) {
            Tri t;
            for (float& v : t) v = u(rng);
            tris.push_back(t);
        }
    } else if (kind == 1) {
        const int columns = 50;
        auto h = [](int x, int z) { return static_cast<float>(std::sin(x * 0.3) * std::cos(z * 0.2)); };
        // Seed 5 gives n = 186 and so 94 cells: one full row of 50 and 44 of the next, 188
        // triangles in all.
        for (int i = 0; i < n / 2 + 1; ++i) {
            const int r = i / columns, c = i % columns;
            const float x0 = static_cast<float>(c), x1 = static_cast<float>(c + 1);
            const float z0 = static_cast<float>(r), z1 = static_cast<float>(r + 1);
            tris.push_back({x0, h(c, r), z0, x1, h(c + 1, r), z0, x0, h(c, r + 1), z1});
            tris.push_back({x1, h(c + 1, r), z0, x1, h(c + 1, r + 1), z1, x0, h(c, r + 1), z1});
        }
        // Neighbours now reach the writer far apart, but their shared corners are still bit for
        // bit equal because h gives the same value for the same grid point.
        std::shuffle(tris.begin(), tris.end(), rng);
    } else if (kind == 2) {
        const int segments = 4 + seed;
        auto point = [&](int i, int j) {
            const double theta = M_PI * i / segments, phi = 2 * M_PI * j / segments;
            return std::array<float, 3>{static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta)),
                                        static_cast<float>(std::sin(theta) * std::sin(phi))};
        };
        for (int a = 0; a < segments; ++a)
            for (int b = 0; b < segments; ++b) {
                auto p = point(a, b), q = point(a + 1, b), r = point(a + 1, b + 1), s = point(a, b + 1);
                tris.push_back({p[0], p[1], p[2], q[0], q[1], q[2], r[0], r[1], r[2]});
                tris.push_back({p[0], p[1], p[2], r[0], r[1], r[2], s[0], s[1], s[2]});
            }
    } else {
        // Both ends are included, so the 201 indices match the 201 points made below.
        std::uniform_int_distribution<int> pick(0, 200);
        std::vector<std::array<float, 3>> points;
        // Stretches x to about 1000 either way and squeezes y to about 0.1, so the numbers printed
        // range widely in size. With seed 7, 260 triangles make 780 picks among these points, so
        // many corners are shared.
        for (int i = 0; i < 201; ++i) points.push_back({u(rng) * 100, u(rng) * 0.01f, u(rng)});
        for (int i = 0; i < n; ++i) {
            auto a = points[static_cast<size_t>(pick(rng))], b = points[static_cast<size_t>(pick(rng))];
            auto c = points[static_cast<size_t>(pick(rng))];
            tris.push_back({a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]});
        }
    }
    return tris;
}

// The goldens were written by the first form of the writer (three linked
// triangle lists per group, printf's numbers): every later speed-up must
// keep its text, numbers, normals, order and line ends.
TEST_F(MeshWriterTest, TextMatchesTheGoldenFiles) {
    struct Case {
        const char* golden;
        int kind, seed;
        bool smooth;
        int groups;
    };
    const Case cases[] = {
        {"mesh_scattered.inc", 0, 4, true, 1},    {"mesh_shuffled_grid.inc", 1, 5, true, 1},
        {"mesh_sphere.inc", 2, 6, true, 3},       {"mesh_clustered.inc", 3, 7, true, 1},
        {"mesh_clustered_flat.inc", 3, 7, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        ExpectGolden(c.golden, WriteMesh(GoldenMesh(c.kind, c.seed), c.smooth));
        // Reports on the latest write only, so it must directly follow the WriteMesh call of the
        // same case.
        EXPECT_EQ(MeshWriterLastGroupCount(), c.groups);
    }
}

}  // namespace
