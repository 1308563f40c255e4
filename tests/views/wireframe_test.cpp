// Unit and parametric wireframes: the last index of every type code, the
// constant tables, the sweeps' single-precision counts, the buffer bound,
// the scratch record around the B-spline spheres, and the rotations' sign
// conventions against the transform maths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>

#include "modeller/core/config.h"
#include "modeller/core/maths.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/views/wire_buffer.h"
#include "modeller/views/wireframes.h"
#include "views_fixture.h"

namespace {

class Wireframes : public ViewsTest {
protected:
    // One object per scene kind, with the data its wireframe reads.
    std::map<int, int32_t> MakeEveryKind() {
        std::map<int, int32_t> byType;
        for (uint8_t type : SceneObjectTypes) byType[type] = Add(type);
        for (auto [type, slot] : byType) {
            SceneObject& o = *ObjectTable[slot];
            if (type == ObjBezierPatch) {
                for (int k = 0; k < 16; ++k) AppendObjectVertex(slot, float(k % 4) / 3, float(k / 4) / 3, 0);
            } else if (TypeHasVertexList(type)) {
                AppendObjectVertex(slot, 0.25f, -1, 0);
                AppendObjectVertex(slot, 1, 0, 0);
                AppendObjectVertex(slot, 0.5f, 1, 0);
            } else if (type == ObjBSplinePath && o.dataIndex < 0) {
                EXPECT_EQ(CreateDefaultBSplinePath(slot), 1);
            } else if (type == ObjRawTriangles || type == ObjHeightField) {
                EXPECT_TRUE(ReserveTriangleStore());
                for (int t = 0; t < 3; ++t) {
                    float a[3] = {float(t), 0, 0}, b[3] = {1, 1, 0}, c[3] = {0, 1, 1};
                    StoreRawTriangle(a, b, c, t);
                }
                ObjectTable[ObjectCount]->dataIndex = -1;
                o.dataIndex = LastTriangleStore;
            }
        }
        return byType;
    }
};

TEST_F(Wireframes, EveryTypeCodeGivesTheLastIndexOfItsShape) {
    Config.TorusSegment = 10;
    Config.GrilleType = 1;
    std::map<int, int32_t> byType = MakeEveryKind();
    const int32_t splineVertices = BSplinePaths[ObjectTable[byType[ObjBSplinePath]]->dataIndex]->lastVertex;
    const int32_t splineSub = BSplinePaths[ObjectTable[byType[ObjBSplinePath]]->dataIndex]->subdivision;
    const std::map<int, int32_t> expected = {
        {ObjCylinder, 99},         {ObjSphere, 407},           {ObjBox, 23},
        {ObjCone, 30},             {ObjTorus, 285},            {ObjTube, 199},
        {ObjPlaneX, 83},           {ObjPlaneY, 83},            {ObjPlaneZ, 83},
        {ObjCircle, 12},           {ObjCircleYZ, 24},          {ObjCircleXZ, 24},
        {ObjCircleXY, 24},         {ObjRawTriangles, 11},      {ObjRing, 49},
        {ObjDisk, 36},             {ObjFalsePrism, 13},        {ObjQuarterTube, 87},
        {ObjTruncatedCone, 51},    {ObjPyramid, 12},           {ObjFrameXY, 8},
        {ObjFrameXZ, 8},           {ObjFrameYZ, 8},            {ObjLightSymbol, 13},
        {ObjSegment, 1},           {ObjAxes, 5},               {ObjGrid, 803},
        {ObjExtruded, 13},         {ObjBoundingBox, 15},       {ObjSelectionPivot, 45},
        {ObjHalfSphere, 233},      {ObjQuarterTorus, 155},     {ObjSphericalBlob, 415},
        {ObjHeightField, 11},      {ObjCylindricalBlob, 107},  {ObjTextureGizmo, 19},
        {ObjSuperellipsoid, 23},   {ObjLathe, 26 + 12 * 3 - 1}, {ObjSurfaceOfRevolution, 26 + 12 * 3 - 1},
        {ObjBezierPatch, 215},     {ObjBSplinePath, splineVertices + 1 + splineSub * splineVertices},
    };
    for (int type = 0; type <= 255; ++type) {
        SCOPED_TRACE(type);
        const int32_t object = byType.count(type) ? byType[type] : 1;
        auto it = expected.find(type);
        EXPECT_EQ(BuildWireframe(static_cast<uint8_t>(type), object, 0), it == expected.end() ? -1 : it->second);
    }
    Config.GrilleType = 0;
    EXPECT_EQ(BuildWireframe(ObjGrid, 1, 0), 1249);
}

TEST_F(Wireframes, CircleTablesHoldTheirFixedDecimals) {
    // 24-gon: (0.99, 0.13) first, 0.6 for both 37.5 and 52.5 degrees, closed.
    ASSERT_EQ(BuildWireframe(ObjCircleXY, 0, 0), 24);
    const float expectedX[6] = {0.99f, 0.92f, 0.79f, 0.6f, 0.38f, 0.13f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(WireBuffer[k].x, expectedX[k]) << k;
        EXPECT_EQ(WireBuffer[k].y, expectedX[5 - k]) << k;
    }
    EXPECT_EQ(WireBuffer[12].x, -0.99f);
    EXPECT_EQ(WireBuffer[18].y, -0.99f);
    EXPECT_EQ(WireBuffer[24].x, WireBuffer[0].x);
    EXPECT_EQ(WireBuffer[24].y, WireBuffer[0].y);
    EXPECT_EQ(WireBuffer[0].penUp, 1);
    EXPECT_EQ(WireBuffer[1].penUp, 0);
    // The cylinder's rings use 1 for 0.99 and get 25 vertical lines.
    ASSERT_EQ(BuildWireframe(ObjCylinder, 0, 0), 99);
    EXPECT_EQ(WireBuffer[0].x, 1.0f);
    EXPECT_EQ(WireBuffer[0].y, 1.0f);
    EXPECT_EQ(WireBuffer[25].x, WireBuffer[73].x);   // the line of the repeated point
    EXPECT_EQ(WireBuffer[74].y, -1.0f);
    // 12-gon in z = 0 for the torus family's section.
    ASSERT_EQ(BuildWireframe(ObjCircle, 0, 0), 12);
    EXPECT_EQ(WireBuffer[0].x, 0.9659f);
    EXPECT_EQ(WireBuffer[0].y, 0.2588f);
    EXPECT_EQ(WireBuffer[4].x, -0.7071f);
    EXPECT_EQ(WireBuffer[11].y, -0.2588f);
    EXPECT_EQ(WireBuffer[12].x, 0.9659f);
}

TEST_F(Wireframes, SphereValuesComeFromTheFourDecimalTable) {
    const std::set<float> table = {0.0f,    0.1464f, 0.2706f, 0.3536f, 0.3827f, 0.5f,
                                   0.6533f, 0.7071f, 0.8536f, 0.9239f, 1.0f};
    ASSERT_EQ(BuildWireframe(ObjSphere, 0, 0), 407);
    for (int i = 0; i <= 407; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(table.count(std::fabs(WireBuffer[i].x)));
        EXPECT_TRUE(table.count(std::fabs(WireBuffer[i].y)));
        EXPECT_TRUE(table.count(std::fabs(WireBuffer[i].z)));
        EXPECT_EQ(WireBuffer[i].penUp, i % 17 == 0);
    }
    // Meridians m and m + 8 trace the same great circle (through the poles).
    for (int j = 0; j <= 16; ++j) {
        const WirePoint& a = WireBuffer[17 * 2 + j];
        const WirePoint& b = WireBuffer[17 * 10 + (24 - j) % 16];
        EXPECT_NEAR(a.x, b.x, 1e-6);
        EXPECT_NEAR(a.y, b.y, 1e-6);
        EXPECT_NEAR(a.z, b.z, 1e-6);
    }
    // The cone's apex is at stored y = -1: the top of the front view.
    ASSERT_EQ(BuildWireframe(ObjCone, 0, 0), 30);
    EXPECT_EQ(WireBuffer[12].y, -1.0f);
    EXPECT_EQ(WireBuffer[11].y, 1.0f);
}

TEST_F(Wireframes, HalfSphereRingAtThePoleIsSeventeenIdenticalPoints) {
    ASSERT_EQ(BuildWireframe(ObjHalfSphere, 0, 0), 233);
    for (int i = 149; i <= 165; ++i) {
        EXPECT_EQ(WireBuffer[i].x, 0.0f) << i;
        EXPECT_EQ(WireBuffer[i].y, -1.0f) << i;
        EXPECT_EQ(WireBuffer[i].z, 0.0f) << i;
    }
    EXPECT_EQ(WireBuffer[148].y, -0.8478f);
    EXPECT_EQ(WireBuffer[166].y, -0.8478f);
    // Every half-meridian runs from rim (y = 1) through the pole to the rim.
    for (int m = 0; m <= 8; ++m) {
        EXPECT_EQ(WireBuffer[9 * m].y, 1.0f);
        EXPECT_EQ(WireBuffer[9 * m + 4].y, -1.0f);
        EXPECT_EQ(WireBuffer[9 * m + 8].x, -WireBuffer[9 * m].x);
    }
}

struct SweepCase {
    int setting;          // "TorusSegment"
    int torusAngles;      // sweep angles of the full torus
    int quarterAngles;    // and of the quarter torus
};

class TorusSweeps : public Wireframes, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(TorusSweeps, AngleCountsFollowSinglePrecision) {
    const SweepCase c = GetParam();
    Config.TorusSegment = c.setting;
    const int32_t torus = Add(ObjTorus), quarter = Add(ObjQuarterTorus);
    EXPECT_EQ(BuildWireframe(ObjTorus, torus, 0), 26 * c.torusAngles - 1);
    EXPECT_EQ(BuildWireframe(ObjQuarterTorus, quarter, 0), 26 * c.quarterAngles - 1);
}

// 10 gives 11 angles ending on a full turn, 9 one step past it; the quarter
// torus steps whole degrees up to 91 (3: 0 and 60; 7: stops at 75; 50: every
// 3 degrees). Settings out of 3..50 are clamped.
INSTANTIATE_TEST_SUITE_P(Settings, TorusSweeps,
                         ::testing::Values(SweepCase{10, 11, 6}, SweepCase{9, 11, 5}, SweepCase{3, 4, 2},
                                           SweepCase{7, 9, 4}, SweepCase{50, 51, 31}, SweepCase{0, 4, 2},
                                           SweepCase{-5, 4, 2}, SweepCase{1000, 51, 31}));

TEST_F(Wireframes, TorusSectionSitsAtTheMajorRadiusAndTheQuarterFillsTheUnitSquare) {
    Config.TorusSegment = 10;
    const int32_t t = Add(ObjTorus);
    ObjectTable[t]->shape[0] = 0.75f, ObjectTable[t]->shape[1] = 0.25f;
    ASSERT_EQ(BuildWireframe(ObjTorus, t, 0), 285);
    EXPECT_FLOAT_EQ(WireBuffer[0].x, 0.25f * 0.9659f - 0.75f);
    EXPECT_EQ(WireBuffer[0].y, 0.2588f);   // the section keeps its unit height
    // The last section (a full turn) lands on the first.
    EXPECT_NEAR(WireBuffer[13 * 10].x, WireBuffer[0].x, 1e-5);
    EXPECT_NEAR(WireBuffer[13 * 10].z, WireBuffer[0].z, 1e-5);
    const int32_t q = Add(ObjQuarterTorus);
    ObjectTable[q]->shape[0] = 0.75f, ObjectTable[q]->shape[1] = 0.25f;
    const int32_t last = BuildWireframe(ObjQuarterTorus, q, 0);
    float minX = 9, maxX = -9, minZ = 9, maxZ = -9;
    for (int i = 0; i <= last; ++i) {
        minX = std::min(minX, WireBuffer[i].x), maxX = std::max(maxX, WireBuffer[i].x);
        minZ = std::min(minZ, WireBuffer[i].z), maxZ = std::max(maxZ, WireBuffer[i].z);
    }
    EXPECT_NEAR(minX, -1.0f, 0.02);
    EXPECT_NEAR(maxX, 1.0f, 0.02);
    EXPECT_NEAR(minZ, -1.0f, 0.02);
    EXPECT_NEAR(maxZ, 1.0f, 0.02);
}

TEST_F(Wireframes, InnerRadiusZeroCollapsesOntoTheAxis) {
    for (uint8_t type : {ObjTube, ObjRing, ObjTruncatedCone}) {
        SCOPED_TRACE(int(type));
        const int32_t o = Add(type);
        ObjectTable[o]->shape[0] = 0;
        const int32_t last = BuildWireframe(type, o, 0);
        const int inner = type == ObjTube ? 150 : type == ObjRing ? 13 : 39;
        const int count = type == ObjTube ? 50 : 13;
        ASSERT_GE(last, inner + count - 1);
        for (int i = inner; i < inner + count; ++i) {
            EXPECT_EQ(WireBuffer[i].x, 0.0f) << i;
            EXPECT_EQ(WireBuffer[i].y, 0.0f) << i;
        }
    }
    // The quarter tube's inner arcs too, after the map into the unit square.
    const int32_t q = Add(ObjQuarterTube);
    ObjectTable[q]->shape[0] = 0;
    ASSERT_EQ(BuildWireframe(ObjQuarterTube, q, 0), 87);
    for (int i = 20; i < 40; ++i) {
        EXPECT_EQ(WireBuffer[i].x, 1.0f) << i;
        EXPECT_EQ(WireBuffer[i].y, -1.0f) << i;
    }
}

TEST_F(Wireframes, VertexListShapesFollowTheirCounts) {
    // A lathe of one vertex: two identical rings and twelve one-point meridians.
    const int32_t lathe = Add(ObjLathe);
    AppendObjectVertex(lathe, 1, 0.5f, 0);
    ASSERT_EQ(BuildWireframe(ObjLathe, lathe, 0), 37);
    for (int k = 0; k <= 12; ++k) {
        EXPECT_EQ(WireBuffer[k].x, WireBuffer[25 + k].x);
        EXPECT_EQ(WireBuffer[k].z, WireBuffer[25 + k].z);
        EXPECT_EQ(WireBuffer[k].y, -0.5f);
    }
    for (int m = 0; m < 12; ++m) EXPECT_EQ(WireBuffer[13 + m].penUp, 1);
    // An extrusion of c vertices: 4c + 2 points, both profiles closed.
    const int32_t ext = Add(ObjExtruded);
    for (int k = 0; k < 5; ++k) AppendObjectVertex(ext, float(k), float(k * k), 0);
    ASSERT_EQ(BuildWireframe(ObjExtruded, ext, 0), 21);
    EXPECT_EQ(WireBuffer[15].x, WireBuffer[10].x);   // bottom closed on its first point
    EXPECT_EQ(WireBuffer[21].x, WireBuffer[16].x);   // top closed
    EXPECT_EQ(WireBuffer[10].y, -1.0f);
    EXPECT_EQ(WireBuffer[16].y, 1.0f);
    EXPECT_EQ(WireBuffer[13].z, 9.0f);   // the profile's y is the stored z
    // Without vertices nothing is built.
    EXPECT_EQ(BuildWireframe(ObjLathe, Add(ObjLathe), 0), -1);
    EXPECT_EQ(BuildWireframe(ObjBezierPatch, Add(ObjBezierPatch), 0), -1);
}

TEST_F(Wireframes, HugeProfilesStayInsideTheBuffer) {
    const int32_t lathe = Add(ObjLathe);
    for (int k = 0; k < 20000; ++k) AppendObjectVertex(lathe, 1, float(k) / 20000, 0);
    const int32_t last = BuildWireframe(ObjLathe, lathe, 0);
    EXPECT_GT(last, 0);
    EXPECT_LT(last, WireBufferCapacity);
    const int32_t ext = Add(ObjExtruded);
    for (int k = 0; k < 50000; ++k) AppendObjectVertex(ext, float(k), 0, 0);
    EXPECT_EQ(BuildWireframe(ObjExtruded, ext, 0), 4 * ((WireBufferCapacity - 2) / 4) + 1);
    // A full triangle store fits as it is.
    const int32_t raw = Add(ObjRawTriangles);
    ASSERT_TRUE(ReserveTriangleStore());
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    for (int t = 0; t < TrianglesPerStore; ++t) StoreRawTriangle(a, b, c, t);
    ObjectTable[raw]->dataIndex = LastTriangleStore;
    EXPECT_EQ(BuildWireframe(ObjRawTriangles, raw, 0), 4 * TrianglesPerStore - 1);
    // A store number from a broken file builds nothing.
    ObjectTable[raw]->dataIndex = 29;
    EXPECT_EQ(BuildWireframe(ObjRawTriangles, raw, 0), -1);
    ObjectTable[raw]->dataIndex = 1000;
    EXPECT_EQ(BuildWireframe(ObjRawTriangles, raw, 0), -1);
}

TEST_F(Wireframes, SegmentReadsTheScratchObjectWhateverTheNumber) {
    SceneObject& s = *ObjectTable[0];
    s.shape[0] = 1, s.shape[1] = 2, s.shape[2] = 3;
    s.scale[0] = 4, s.scale[1] = 5, s.scale[2] = 6;
    ASSERT_EQ(BuildWireframe(ObjSegment, 12345, 0), 1);
    EXPECT_EQ(WireBuffer[0].x, 1.0f);
    EXPECT_EQ(WireBuffer[0].z, 3.0f);   // the stored vectors as they are
    EXPECT_EQ(WireBuffer[1].y, 5.0f);
    EXPECT_EQ(WireBuffer[1].z, 6.0f);
    EXPECT_EQ(s.scale[0], 1.0f);
    EXPECT_EQ(s.scale[2], 1.0f);
}

TEST_F(Wireframes, BernsteinTableAndPatchGrid) {
    BuildBernsteinTable();
    const float row0[4] = {1, 0, 0, 0}, row9[4] = {0, 0, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(BernsteinTable[0][k], row0[k]);
        EXPECT_EQ(BernsteinTable[9][k], row9[k]);
    }
    float t = 0;
    for (int row = 1; row <= 8; ++row) {
        t += 0.11f;
        const float u = 1 - t;
        EXPECT_EQ(BernsteinTable[row][0], u * u * u) << row;
        EXPECT_EQ(BernsteinTable[row][3], t * t * t) << row;
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += BernsteinTable[row][k];
        EXPECT_NEAR(sum, 1.0f, 1e-6) << row;
    }
    // A flat patch: the grid's corners are the control corners, the middle
    // of a straight control row stays on it.
    PatchPoint points[117] = {};
    for (int k = 0; k < 16; ++k) points[1 + k] = {float(k % 4), float(k / 4), 0};
    BuildPatchWireframe(points);
    // Grid point (j, i) at t(j) along the control rows, t(i) across them.
    EXPECT_EQ(points[17].x, 0.0f);
    EXPECT_EQ(points[17].y, 0.0f);
    EXPECT_EQ(points[17 + 9].x, 0.0f);
    EXPECT_EQ(points[17 + 9].y, 3.0f);
    EXPECT_EQ(points[17 + 90].x, 3.0f);
    EXPECT_EQ(points[17 + 90].y, 0.0f);
    EXPECT_EQ(points[17 + 99].x, 3.0f);
    EXPECT_EQ(points[17 + 99].y, 3.0f);
    for (int i = 0; i < 117 - 17; ++i) EXPECT_EQ(points[17 + i].z, 0.0f);
    // The wireframe: ten rows, ten columns, then the 16 control points.
    const int32_t patch = Add(ObjBezierPatch);
    for (int k = 0; k < 16; ++k) AppendObjectVertex(patch, float(k % 4), float(k / 4), 0);
    ASSERT_EQ(BuildWireframe(ObjBezierPatch, patch, 0), 215);
    EXPECT_EQ(WireBuffer[0].penUp, 1);
    EXPECT_EQ(WireBuffer[9].y, -3.0f);   // y written negated
    EXPECT_EQ(WireBuffer[100].penUp, 1);
    EXPECT_EQ(WireBuffer[109].x, 3.0f);
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(WireBuffer[200 + k].colour, WireControlPoint);
        EXPECT_EQ(WireBuffer[200 + k].penUp, 1);
    }
}

TEST_F(Wireframes, SplineDrawsItsSpheresAndGivesTheScratchRecordBack) {
    const int32_t path = Add(ObjBSplinePath, 0, 0, 0, 1, 9);
    if (ObjectTable[path]->dataIndex < 0) {
        ASSERT_EQ(CreateDefaultBSplinePath(path), 1);
    }
    SceneObject& scratch = *ObjectTable[0];
    scratch.type = ObjAxes, scratch.color = 33, scratch.scale[0] = 7, scratch.translate[1] = -2, scratch.selected = 1;
    const BSplinePath& p = *BSplinePaths[ObjectTable[path]->dataIndex];
    const int n = p.lastVertex, M = p.subdivision * n;
    const std::vector<uint8_t> before = Screen();
    ASSERT_EQ(BuildWireframe(ObjBSplinePath, path, 0), n + 1 + M);
    EXPECT_GT(Changed(before), 0);   // the vertex spheres
    EXPECT_EQ(scratch.type, ObjAxes);
    EXPECT_EQ(scratch.color, 33);
    EXPECT_EQ(scratch.scale[0], 7.0f);
    EXPECT_EQ(scratch.translate[1], -2.0f);
    EXPECT_EQ(scratch.selected, 1);
    for (int j = 0; j <= n; ++j) EXPECT_EQ(WireBuffer[j].colour, WireControlPoint);
    EXPECT_EQ(WireBuffer[n + 1].colour, 4);   // the curve: palette 4 whatever the object's colour
    EXPECT_EQ(WireBuffer[n + 1 + M].x, p.vertices[n].x);
    EXPECT_EQ(WireBuffer[n + 1 + M].z, -p.vertices[n].z);
    // Erasing: the curve takes the background colour.
    ObjectTable[path]->color = InterfaceColors.ColorViewport;
    BuildWireframe(ObjBSplinePath, path, 0);
    EXPECT_EQ(WireBuffer[n + 1].colour, InterfaceColors.ColorViewport);
}

TEST_F(Wireframes, RotationByZeroLeavesThePointBitForBit) {
    SetWirePoint(0, 0.1f, -0.2f, 0.3f, 1, -1);
    const WirePoint before = WireBuffer[0];
    for (float angle : {0.0f, -0.0f}) {
        RotateWirePointX(0, angle);
        RotateWirePointY(0, angle);
        RotateWirePointZ(0, angle);
    }
    EXPECT_EQ(std::memcmp(&before.x, &WireBuffer[0].x, 3 * sizeof(float)), 0);
    // Out of the buffer nothing happens.
    RotateWirePointX(-1, 1.0f);
    RotateWirePointY(WireBufferCapacity, 1.0f);
    EXPECT_FALSE(SetWirePoint(WireBufferCapacity, 0, 0, 0, 1, -1));
    EXPECT_TRUE(SetWirePoint(WireBufferCapacity - 1, 0, 0, 2, 1, -1));
    EXPECT_EQ(WireBuffer[WireBufferCapacity - 1].z, -2.0f);
}

// A wireframe point is in stored coordinates (y and z negated); POV-Ray gets
// the point as <x, -y, -z> and the object's rotation as <-rx, -ry, rz>. The
// wireframe's rotations must put the point where POV-Ray's rotate does.
TEST_F(Wireframes, RotationsAgreeWithTheSceneTransformsSignConventions) {
    const float points[3][3] = {{1, 0, 0}, {0.3f, -0.7f, 0.2f}, {-1, 2, 5}};
    const float angles[4][3] = {{90, 0, 0}, {0, 90, 0}, {0, 0, 90}, {30, -45, 120}};
    for (const auto& p : points)
        for (const auto& a : angles) {
            SCOPED_TRACE(testing::Message() << a[0] << " " << a[1] << " " << a[2]);
            WireBuffer[0] = {p[0], p[1], p[2], 1, -1};
            RotateWirePointX(0, static_cast<float>(a[0] * DegreesToRadians));
            RotateWirePointY(0, static_cast<float>(a[1] * DegreesToRadians));
            RotateWirePointZ(0, static_cast<float>(a[2] * DegreesToRadians));

            Transform* t = CreateTransform();
            ASSERT_NE(t, nullptr);
            RotateTransform(t, Vector3{-a[0], -a[1], a[2]}, '+');
            Vector3 pov;
            TransformPoint(pov, Vector3{p[0], -p[1], -p[2]}, t->matrix);
            FreeTransform(t);
            EXPECT_NEAR(WireBuffer[0].x, pov.x, 1e-5);
            EXPECT_NEAR(WireBuffer[0].y, -pov.y, 1e-5);
            EXPECT_NEAR(WireBuffer[0].z, -pov.z, 1e-5);
        }
    // Each single turn is the maths' turn about that axis, except that about
    // Y the two turn opposite ways.
    for (int axis = 0; axis < 3; ++axis) {
        WireBuffer[0] = {0.3f, -0.7f, 0.2f, 1, -1};
        const float angle = 0.8f;
        if (axis == 0) RotateWirePointX(0, angle);
        if (axis == 1) RotateWirePointY(0, angle);
        if (axis == 2) RotateWirePointZ(0, angle);
        Vector3 v;
        RotateVectorAboutAxis(v, Vector3{0.3f, -0.7f, 0.2f}, axis, (axis == 1 ? -angle : angle) * RadiansToDegrees);
        EXPECT_NEAR(WireBuffer[0].x, v.x, 1e-6) << axis;
        EXPECT_NEAR(WireBuffer[0].y, v.y, 1e-6) << axis;
        EXPECT_NEAR(WireBuffer[0].z, v.z, 1e-6) << axis;
    }
}

}  // namespace
