/*
 * Checks the modeller's transforms and vector helpers against worked results and, where it is
 * installed, against POV-Ray's own vrotate. A Transform carries a matrix and its inverse, and
 * several tests send points through both, so an operation has to keep the two in step. Placement
 * composes scale, rotation and translation; the DecomposeMatrix tests take such a matrix apart and
 * rebuild it from the parts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/core/maths.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace {

// Sines and cosines of right angles are not exact in floating point, so rotated points cannot be
// compared for equality.
constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Vector3 Apply(const float matrix[4][4], const Vector3& point) {
    Vector3 out;
    TransformPoint(out, point, matrix);
    return out;
}

// Scale, then rotate, then translate: an object's placement.
Transform Placement(const Vector3& scale, const Vector3& rotation, const Vector3& translation) {
    Transform t;
    // The steps below add to what the transform holds, so it must start as the identity. Scaling
    // comes before translation, or the offset would be scaled too.
    ResetTransform(&t);
    ScaleTransform(&t, scale, '+');
    RotateTransform(&t, rotation, '+');
    TranslateTransform(&t, translation, '+');
    return t;
}

// In the case with two angles, X takes (0, 1, 0) to (0, 0, 1) and Y takes that to (1, 0, 0); with
// Y first it would end at (0, 0, 1).
TEST(Transform, RotationsTurnAsPovRayDoes) {
    struct Case { Vector3 angles, point, expected; } cases[] = {
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},  // X first, then Y
        {{0, 0, 180}, {1, 2, 3}, {-1, -2, 3}},
    };
    for (const Case& c : cases) {
        // No reset follows, so CreateTransform must hand back an identity.
        Transform* t = CreateTransform();
        ASSERT_NE(t, nullptr);
        RotateTransform(t, c.angles, '+');
        ExpectNear(Apply(t->matrix, c.point), c.expected);
        ExpectNear(Apply(t->inverse, c.expected), c.point);
        // About one axis, the '-' sign undoes it.
        if ((c.angles.x != 0) + (c.angles.y != 0) + (c.angles.z != 0) == 1) {
            RotateTransform(t, c.angles, '-');
            ExpectNear(Apply(t->matrix, c.point), c.point);
        }
        FreeTransform(t);
    }
}

TEST(Transform, TurnsAboutAPivot) {
    const Vector3 pivot = {1, 2, 3};
    Transform t;
    ResetTransform(&t);
    // Pivot to the origin, turn, and back: (2, 2, 3) becomes (1, 0, 0), then (0, 1, 0), then (1,
    // 3, 3).
    TranslateTransform(&t, pivot, '-');
    RotateTransform(&t, {0, 0, 90}, '+');
    TranslateTransform(&t, pivot, '+');
    ExpectNear(Apply(t.matrix, {2, 2, 3}), {1, 3, 3});
    ExpectNear(Apply(t.matrix, pivot), pivot);
    ExpectNear(Apply(t.inverse, {1, 3, 3}), {2, 2, 3});
    TranslateTransform(&t, {5, 5, 5}, 'x');  // any other sign is '-'
    ExpectNear(Apply(t.matrix, pivot), {-4, -3, -2});
}

TEST(Transform, InverseUndoesAComposedPlacement) {
    Transform t = Placement({2, 0.5f, -3}, {10, -20, 130}, {4, -5, 6});
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-7, 0.25f, 9}})
        ExpectNear(Apply(t.inverse, Apply(t.matrix, p)), p, 1e-4f);
    // A zero scale has no inverse; its factor stays finite.
    Transform flat;
    ResetTransform(&flat);
    ScaleTransform(&flat, {0, 1, 1}, '+');
    // 1 / 0 would put an infinity here, and infinity times zero in a matrix product gives NaN.
    EXPECT_EQ(flat.inverse[0][0], 0.0f);
    EXPECT_TRUE(std::isfinite(flat.inverse[1][1]));
}

TEST(DecomposeMatrix, IdentityAndMirror) {
    Transform t;
    ResetTransform(&t);
    Vector3 scale, shear, rotation, translation;
    DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
    EXPECT_TRUE(VectorsEqual(scale, {1, 1, 1}));
    EXPECT_TRUE(VectorsEqual(shear, {0, 0, 0}));
    EXPECT_TRUE(VectorsEqual(rotation, {0, 0, 0}));
    EXPECT_TRUE(VectorsEqual(translation, {0, 0, 0}));

    ScaleTransform(&t, {-1, 1, 1}, '+');
    DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
    // A mirror in X comes back as three negative scales with a half turn about X: -1 times diag(1,
    // -1, -1) is diag(-1, 1, 1).
    EXPECT_TRUE(VectorsEqual(scale, {-1, -1, -1}));
    ExpectNear(rotation, {180, 0, 0});
    // -0 equals 0 in a comparison, so its sign needs a test of its own.
    EXPECT_FALSE(std::signbit(rotation.y));
}

TEST(DecomposeMatrix, GivesBackThePlacement) {
    struct Case { Vector3 scale, rotation, translation; } cases[] = {
        {{1, 1, 1}, {30, 40, 50}, {1, -2, 3}},
        {{2, 3, 4}, {-70, 10, 160}, {0, 0, 0}},
        {{0.5f, 0.5f, 0.5f}, {0, 90, 0}, {7, 8, 9}},  // gimbal lock: an equivalent triple
        {{1, 2, 1}, {0, -90, 45}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Transform t = Placement(c.scale, c.rotation, c.translation);
        Vector3 scale, shear, rotation, translation;
        // The rotation is not compared directly: with Y at 90 or -90 degrees the X and Z turns
        // share one axis, and many pairs of angles give the same matrix.
        DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
        ExpectNear(scale, c.scale, 1e-4f);
        ExpectNear(shear, {0, 0, 0}, 1e-4f);
        ExpectNear(translation, c.translation);
        // The angles rebuild the same matrix.
        Transform rebuilt = Placement(scale, rotation, translation);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(rebuilt.matrix[r][col], t.matrix[r][col], 1e-4f) << r << "," << col;
    }
    // A sheared matrix: row 1 = (0.5, 1, 0).
    Transform sheared;
    ResetTransform(&sheared);
    // Row 1 is now half of row 0 plus (0, 1, 0). Taking the shear out first leaves length 1, hence
    // a Y scale of 1 and not sqrt(1.25).
    sheared.matrix[1][0] = 0.5f;
    Vector3 scale, shear, rotation, translation;
    DecomposeMatrix(sheared.matrix, scale, shear, rotation, translation);
    ExpectNear(scale, {1, 1, 1});
    ExpectNear(shear, {0.5f, 0, 0});
    ExpectNear(rotation, {0, 0, 0});
}

TEST(Transform, MatchesPovRayVrotate) {
    if (access("/usr/bin/povray", X_OK) != 0) GTEST_SKIP() << "povray not installed";
    struct Case { Vector3 point, angles; } cases[] = {
        {{1, 2, 3}, {30, 40, 50}}, {{-1, 0.5f, 2}, {-75, 120, 10}}, {{0, 0, 1}, {90, 45, -30}},
    };
    TempFolder folder;
    std::string scene;
    for (const Case& c : cases) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "#debug concat(\"V=\", vstr(3, vrotate(<%g,%g,%g>, <%g,%g,%g>), \" \", 0, 6), \"\\n\")\n",
                      c.point.x, c.point.y, c.point.z, c.angles.x, c.angles.y, c.angles.z);
        scene += line;
    }
    folder.Write("v.pov", scene);
    ProcRequest request;
    request.program = "/usr/bin/povray";
    request.arguments = {"+I" + folder / "v.pov", "+O" + folder / "v.tga", "+W8", "+H8", "-d", "-p"};
    // #debug writes to the standard error stream, so the answers are read from there.
    request.stderrFile = folder / "debug.txt";
    request.environment = {"HOME=" + folder.path(), "PATH=/usr/bin:/bin"};
    request.directory = folder.path();
    int exitCode = -1;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    std::istringstream debug(folder.Read("debug.txt"));
    std::string word;
    size_t index = 0;
    while (debug >> word) {
        // POV-Ray's own messages share the stream; words starting with V= are the answers. x is
        // joined to that mark, y and z are the next two words.
        if (word.rfind("V=", 0) != 0) continue;
        // Stops before an extra answer could index past cases; the count after the loop catches a
        // missing one.
        ASSERT_LT(index, std::size(cases));
        Vector3 expected;
        expected.x = std::stof(word.substr(2));
        debug >> expected.y >> expected.z;
        Transform t;
        ResetTransform(&t);
        RotateTransform(&t, cases[index].angles, '+');
        ExpectNear(Apply(t.matrix, cases[index].point), expected, 1e-5f);
        ++index;
    }
    EXPECT_EQ(index, std::size(cases)) << folder.Read("debug.txt");
}

TEST(Vectors, Operations) {
    Vector3 v;
    SetVector(v, 1, 2, 3);
    AddVectors(v, v, v);
    EXPECT_TRUE(VectorsEqual(v, {2, 4, 6}));
    SubtractVectors(v, v, {1, 1, 1});
    EXPECT_TRUE(VectorsEqual(v, {1, 3, 5}));
    ScaleVector(v, v, -2);
    EXPECT_TRUE(VectorsEqual(v, {-2, -6, -10}));
    Vector3 copy;
    CopyVector(copy, v);
    EXPECT_TRUE(VectorsEqual(copy, v));
    // The last number is the next float beyond -10, so VectorsEqual allows no tolerance.
    EXPECT_FALSE(VectorsEqual(copy, {-2, -6, -10.000001f}));

    EXPECT_DOUBLE_EQ(VectorLength({3, 4, 12}), 13);
    EXPECT_DOUBLE_EQ(DotProduct({1, 2, 3}, {4, -5, 6}), 12);
    Vector3 a = {1, 0, 0};
    // Were each component stored at once, a.x would be 0 by the time z needs it, and z = a.x * 1
    // would give 0 instead of 1.
    CrossProduct(a, a, {0, 1, 0});  // the output may be an input
    EXPECT_TRUE(VectorsEqual(a, {0, 0, 1}));

    Vector3 n = {3, 0, 4};
    NormaliseVector(n);
    ExpectNear(n, {0.6f, 0, 0.8f});
    Vector3 zero = {0, 0, 0};
    NormaliseVector(zero);
    EXPECT_TRUE(VectorsEqual(zero, {0, 0, 0}));

    // An angle with a zero vector counts as 0. For parallel vectors a cosine rounded just above 1
    // would make acos return NaN.
    struct Angle { Vector3 a, b; double degrees; } angles[] = {
        {{1, 0, 0}, {-2, 0, 0}, 180}, {{1, 0, 0}, {0, 0, 0}, 0}, {{1, 0, 0}, {0, 3, 0}, 90},
        {{1, 1, 0}, {2, 2, 0}, 0},   {{1, 0, 0}, {1, 1, 0}, 45},
    };
    for (const Angle& c : angles) EXPECT_NEAR(VectorAngleDegrees(c.a, c.b), c.degrees, 1e-4);
}

// Axes 0, 1 and 2 are X, Y and Z.
TEST(Vectors, RotateAboutAxisTurnsTheOtherWay) {
    struct Case { Vector3 a; int axis; double angle; Vector3 expected; } cases[] = {
        {{1, 0, 0}, 2, 90, {0, -1, 0}}, {{0, 1, 0}, 0, 90, {0, 0, -1}},
        {{0, 0, 1}, 1, 90, {-1, 0, 0}}, {{1, 2, 3}, 3, 90, {9, 9, 9}},  // unknown axis: v unchanged
    };
    for (const Case& c : cases) {
        // A value none of the turns gives, so an untouched v shows.
        Vector3 v = {9, 9, 9};
        RotateVectorAboutAxis(v, c.a, c.axis, c.angle);
        ExpectNear(v, c.expected);
    }
    // Opposite of RotateTransform on a point.
    Transform t;
    ResetTransform(&t);
    RotateTransform(&t, {0, 0, 90}, '+');
    ExpectNear(Apply(t.matrix, {1, 0, 0}), {0, 1, 0});
}

// Four significant digits as %g gives them: 0.123456 rounds to 0.1235, and 100000 turns to 1e+05
// because its exponent 5 is not below 4. No separator follows the last number.
TEST(Vectors, WriteVectorUsesTheSeparator) {
    struct Case { Vector3 a; char separator; const char* text; } cases[] = {
        {{1, 2.5f, -3}, ' ', "1 2.5 -3"}, {{1, 2.5f, -3}, ',', "1,2.5,-3"},
        {{0.123456f, 100000, -0.0001f}, ';', "0.1235;1e+05;-0.0001"},
    };
    for (const Case& c : cases) {
        char* buffer = nullptr;
        size_t size = 0;
        FILE* file = open_memstream(&buffer, &size);
        WriteVector(file, c.a, c.separator);
        // Closing the memory stream brings buffer and size up to date, so the text is read only
        // after this; the buffer is then the caller's to free.
        std::fclose(file);
        EXPECT_STREQ(buffer, c.text);
        std::free(buffer);
    }
}

}  // namespace
