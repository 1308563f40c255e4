// .RAW, .LTH and .PPF imports, and the scene's "#source" re-import.
#include <cmath>
#include <string>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"
#include "scene_fixture.h"

namespace {

using ImportTest = SceneTest;

// Builds one RAW object: a name line, then one line of nine numbers per triangle. Only the first
// number changes, so triangle 5 has the corners (5, 0, 0), (0, 1, 0) and (0, 0, 1).
std::string RawObject(const char* name, int triangles) {
    std::string text = std::string(name) + "\n";
    for (int k = 0; k < triangles; ++k) text += std::to_string(k) + " 0 0 0 1 0 0 0 1\n";
    return text;
}

// A line holding one word starts an object and a line of numbers adds a triangle to it; the blank
// line between the two objects is skipped.
TEST_F(ImportTest, RawFileCreatesOneObjectPerNameLine) {
    drive.folder.Write("CAR.RAW", "Body\n0 0 0 2 0 0 0 4 0\n\nWheel\n0 0 0 1 0 0 0 0 2\n1 1 1 0 0 0 0 0 0\n");
    ASSERT_EQ(ImportRawFile("D:\\CAR.RAW", 1), 1);
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_STREQ(ObjectTable[1]->name, "Body");
    EXPECT_STREQ(ObjectTable[2]->name, "Wheel");
    EXPECT_STREQ(ObjectTable[2]->sourceFile.c_str(), "D:\\CAR.RAW");
    // Objects are numbered from 1 but stores from 0, and lastTriangle is an index, so two
    // triangles give 1.
    EXPECT_EQ(ObjectTable[1]->dataIndex, 0);
    EXPECT_EQ(ObjectTable[2]->dataIndex, 1);
    EXPECT_EQ(TriangleStores[1]->lastTriangle, 1);
    // Y is stored negated; the unit-box fit keeps the proportions (2 x 4 x 0).
    const TriangleStore& body = *TriangleStores[0];
    // The third corner is (0, 4, 0), stored with Y at -4. Y then spans -4 to 0, with centre -2 and
    // half extent 2, so the corner lands on (-4 + 2) / 2 = -1.
    EXPECT_FLOAT_EQ(body.third[0][1], -1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[0], 0.5f);
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[1], 1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[2], 0.5f);   // flat: half extent 1 of 2
    EXPECT_NE(FindMessage("Rescaling shape"), "");
}

TEST_F(ImportTest, RawTriangleLimitAndShortLines) {
    drive.folder.Write("FULL.RAW", RawObject("Big", TrianglesPerStore));
    drive.folder.Write("OVER.RAW", RawObject("Ok", 2) + RawObject("Huge", TrianglesPerStore + 1));
    drive.folder.Write("SHORT.RAW", "Short\n1 2 3 4 5 6\n");
    ASSERT_EQ(ImportRawFile("D:\\FULL.RAW", 1), 1);
    EXPECT_EQ(TriangleStores[0]->lastTriangle, TrianglesPerStore - 1);

    // The import reports failure, but objects completed before the oversized one are kept. The
    // store of the removed object is given back as well: store 0 holds Big and store 1 holds Ok.
    EXPECT_EQ(ImportRawFile("D:\\OVER.RAW", 1), 0);
    EXPECT_NE(FindMessage("Too many triangles in the file !|Limited to 20000 triangles."), "");
    EXPECT_EQ(ObjectCount, 2);   // "Ok" stays, "Huge" is removed
    EXPECT_EQ(LastTriangleStore, 1);

    ASSERT_EQ(ImportRawFile("D:\\SHORT.RAW", 1), 1);
    // The missing third vertex is (0, 0, 0): after the fit, the corner (-1, 1, -1).
    EXPECT_FLOAT_EQ(TriangleStores[2]->third[0][0], -1);
    // Negated, the Y values are -2, -5 and 0, so 0 is the top of the box and becomes 1; X runs
    // from 0 to 4 and Z from 0 to 6, which puts 0 at the low end, -1.
    EXPECT_FLOAT_EQ(TriangleStores[2]->third[0][1], 1);
    EXPECT_FLOAT_EQ(TriangleStores[2]->third[0][2], -1);
}

TEST_F(ImportTest, RawFirstLineMustBeOneAsciiName) {
    // Two words, an empty first line and a byte outside ASCII. A blank line is harmless between
    // objects but not in place of the first name.
    const char* bad[] = {"Two words\n0 0 0 1 0 0 0 1 0\n", "\n0 0 0 1 0 0 0 1 0\n", "Caf\x82\n0 0 0 1 0 0 0 1 0\n"};
    for (const char* text : bad) {
        ClearRecordedMessages();
        drive.folder.Write("BAD.RAW", text);
        EXPECT_EQ(ImportRawFile("D:\\BAD.RAW", 1), 0) << text;
        EXPECT_NE(FindMessage("no object's name"), "") << text;
    }
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(ImportRawFile("D:\\MISSING.RAW", 1), 0);
    EXPECT_NE(FindMessage("Can't find raw file D:\\MISSING.RAW"), "");
}

TEST_F(ImportTest, ThirtyStoresAtMost) {
    for (int k = 0; k < TriangleStoreCapacity; ++k) {
        drive.folder.Write("S.RAW", RawObject("S", 1));
        ASSERT_EQ(ImportRawFile("D:\\S.RAW", 1), 1);
    }
    EXPECT_EQ(ImportRawFile("D:\\S.RAW", 1), 0);
    EXPECT_NE(FindMessage("The max number of polygonal objects is 30"), "");
    EXPECT_EQ(ObjectCount, TriangleStoreCapacity);
}

// Stores are shared by index. One is freed only when its last user goes, and the stores above it
// then move down, so the indices of the remaining triangle objects must follow. The path object's
// dataIndex belongs to another table and must stay.
TEST_F(ImportTest, DeletingStoreUsersRenumbersOnlyTriangleObjects) {
    drive.folder.Write("S.RAW", RawObject("S", 1));
    ImportRawFile("D:\\S.RAW", 1);   // store 0
    ImportRawFile("D:\\S.RAW", 1);   // store 1
    CreateSceneObject(ObjRawTriangles, 0);
    ObjectTable[3]->dataIndex = 0;   // a copy sharing store 0
    CreateSceneObject(ObjBSplinePath, 0);
    int32_t pathIndex = ObjectTable[4]->dataIndex;
    RemoveSceneObject(1, 0);         // the copy still uses store 0
    EXPECT_EQ(LastTriangleStore, 1);
    RemoveSceneObject(2, 0);         // the last user of store 0
    EXPECT_EQ(LastTriangleStore, 0);
    EXPECT_EQ(ObjectTable[1]->dataIndex, 0);   // store 1 became 0
    EXPECT_EQ(ObjectTable[2]->dataIndex, pathIndex);
}

TEST_F(ImportTest, SourcedRawObjectIsReadAgainAtLoad) {
    drive.folder.Write("CAR.RAW", "Body\n0 0 0 2 0 0 0 4 0\n5 5 5 6 6 6 7 7 8\n");
    ASSERT_EQ(ImportRawFile("D:\\CAR.RAW", 1), 1);
    // Both edits differ from what CAR.RAW would give, so they show that the scene's values win
    // when the file is read again.
    ObjectTable[1]->scale[0] = 3;
    SetText(ObjectTable[1]->name, "Chassis");
    CreateSceneObject(ObjSphere, 0);
    SceneFileName = "CAR.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\CAR.SCN", 0, nullptr), 1);
    EXPECT_EQ(ReadScene("CAR.SCN").find("Object 00001: 2\r\n"), std::string::npos);   // no triangle block

    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\CAR.SCN"), 1);
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_STREQ(ObjectTable[1]->name, "Chassis");
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[0], 3);   // the saved scale survives the fit
    EXPECT_FLOAT_EQ(ObjectTable[1]->shape[0], 3);
    EXPECT_EQ(TriangleStores[ObjectTable[1]->dataIndex]->lastTriangle, 1);
    // From here on the file is stable.
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\B.SCN", 0, nullptr), 1);
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\B.SCN"), 1);
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\C.SCN", 0, nullptr), 1);
    EXPECT_EQ(ReadScene("B.SCN"), ReadScene("C.SCN"));
}

// X is divided by the largest radius: 0.5 / 2 = 0.25. Y runs from 1 to 5, with centre 3 and half
// extent 2, so the ends become -1 and 1, without the sign change of RAW files. The divisors come
// back as the scale, the radius serving both X and Z.
TEST_F(ImportTest, LatheProfileIsNormalised) {
    drive.folder.Write("VASE.LTH", "Object 00000: 43\nObject 00000: 2 // Type\nObject 00000: 3 // Nb\n"
                                   "Object 00000: 0.5 1 0\nObject 00000: 2 3 0\nObject 00000: 1 5 0\n");
    ASSERT_EQ(ReadLatheFile("D:\\VASE.LTH"), 1);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.type, ObjLathe);
    EXPECT_EQ(o.splineKind, 2);
    ASSERT_EQ(o.vertexCount, 3);
    float x, y, z;
    GetObjectVertex(1, 0, x, y, z);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, -1);
    GetObjectVertex(1, 2, x, y, z);
    EXPECT_FLOAT_EQ(y, 1);
    EXPECT_FLOAT_EQ(o.scale[0], 2);
    EXPECT_FLOAT_EQ(o.scale[1], 2);
    EXPECT_FLOAT_EQ(o.scale[2], 2);

    // The first two words of the line are not checked; the third gives the object kind.
    drive.folder.Write("FLAT.LTH", "x x 43\nObject 00000: 0 // Type\nObject 00000: 2 // Nb\n"
                                   "Object 00000: 0 1 0\nObject 00000: 0 1 0\n");
    ASSERT_EQ(ReadLatheFile("D:\\FLAT.LTH"), 1);   // no width, no height: no division by zero
    GetObjectVertex(2, 0, x, y, z);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));

    drive.folder.Write("BOX.LTH", "Object 00000: 2\n");
    EXPECT_EQ(ReadLatheFile("D:\\BOX.LTH"), 0);
    EXPECT_NE(FindMessage("This is not a lathe object !"), "");
    EXPECT_EQ(ObjectCount, 2);
}

// One patch: kind 47, the spline type, a line of three numbers whose last ends up in shape[2],
// then a 4 by 4 grid of control points at one height. Point 6, for example, is (2, 1, z).
std::string PatchBlock(float z) {
    std::string text = "Object 00000: 47\nObject 00000: 1 // Type\nObject 00000: 0.01 4 5\n";
    for (int k = 0; k < 16; ++k)
        text += "Object 00000: " + std::to_string(k % 4) + " " + std::to_string(k / 4) + " " + std::to_string(z) + "\n";
    return text;
}

TEST_F(ImportTest, PatchFileGivesOneObjectPerBlock) {
    drive.folder.Write("P.PPF", PatchBlock(0) + PatchBlock(2) + PatchBlock(4));
    EXPECT_EQ(ReadBezierPatchFile("D:\\P.PPF"), 3);
    ASSERT_EQ(ObjectCount, 3);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.vertexCount, 16);
    EXPECT_EQ(o.splineKind, 1);
    EXPECT_FLOAT_EQ(o.shape[2], 5);
    EXPECT_FLOAT_EQ(o.scale[2], 1);   // flat: half extent 1
    // The grid runs from 0 to 3, so its centre is 1.5. Y and Z change sign: the third block, at
    // height 4, is placed at -4.
    EXPECT_FLOAT_EQ(o.translate[0], 1.5f);
    EXPECT_FLOAT_EQ(o.translate[1], -1.5f);
    EXPECT_FLOAT_EQ(ObjectTable[3]->translate[2], -4);

    drive.folder.Write("NOT.PPF", "Object 00000: 43\n");
    EXPECT_EQ(ReadBezierPatchFile("D:\\NOT.PPF"), 0);
    EXPECT_NE(FindMessage("This is not a bezier patch object !"), "");
    EXPECT_EQ(ObjectCount, 3);
}

}  // namespace

namespace {

TEST_F(ImportTest, BSplineKnotsAndSamples) {
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
    int32_t k = ObjectTable[1]->dataIndex;
    BSplinePath& path = *BSplinePaths[k];
    const BSplineVertex vertices[] = {{0, 0, 0, 1}, {1, 2, 0, 2}, {3, 2, 1, 1}, {4, 0, 0, 3}};
    for (int i = 0; i < 4; ++i) path.vertices[i] = vertices[i];
    path.lastVertex = 3;

    // The arguments are the last vertex index, the last sample index, the order and the path. Four
    // vertices of order 3 need 4 + 3 = 7 knots; the end knots are repeated three times so that the
    // curve starts and ends on the outer vertices.
    SampleBSplinePath(3, 15, 3, k);
    const float knots[] = {0, 0, 0, 1, 2, 2, 2};
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(BSplineKnots[i], knots[i]) << i;
    EXPECT_FLOAT_EQ(path.samples[0].x, 0);
    EXPECT_FLOAT_EQ(path.samples[0].radius, 1);
    EXPECT_NEAR(path.samples[15].x, 4, 1e-3);   // the last sample stays inside the last span

    // Order 2: samples lie on the segments between the vertices.
    SampleBSplinePath(3, 6, 2, k);
    // Three segments in six steps make each step half a segment: sample 1 is midway between
    // vertices 0 and 1, and sample 3 midway between (1, 2, 0) and (3, 2, 1).
    EXPECT_NEAR(path.samples[1].x, 0.5f, 1e-5);
    EXPECT_NEAR(path.samples[1].y, 1.0f, 1e-5);
    EXPECT_NEAR(path.samples[3].x, 2.0f, 1e-5);
    EXPECT_NEAR(path.samples[3].z, 0.5f, 1e-5);
}

}  // namespace
