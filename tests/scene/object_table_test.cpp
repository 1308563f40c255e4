#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"

namespace {

class ObjectTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        EmptyScene();
        ClearRecordedMessages();
        MessageBoxAutoAnswer = 0;
    }
    void TearDown() override {
        EmptyScene();
        MessageBoxAutoAnswer = -1;
    }
    static SceneObject& Object(int i) { return *ObjectTable[i]; }
    static int Create(int type) {
        EXPECT_EQ(CreateSceneObject(type, 0), 1);
        return ObjectCount;
    }
};

TEST_F(ObjectTableTest, CreationDefaults) {
    int i = Create(ObjSphere);
    const SceneObject& o = Object(i);
    EXPECT_STREQ(o.name, "Sphe0000");
    EXPECT_STREQ(o.texture, "Default");
    EXPECT_STREQ(o.sourceFile.c_str(), "@");
    EXPECT_EQ(o.dataIndex, -1);
    EXPECT_EQ(o.color, 7);
    EXPECT_EQ(o.scaleTexture, 1);
    EXPECT_EQ(o.castShadows, 1);
    EXPECT_EQ(o.hollow, 1);
    EXPECT_EQ(o.smooth, 1);
    EXPECT_FLOAT_EQ(o.scale[1], 1.0f);
    EXPECT_FLOAT_EQ(o.textureScale[2], 1.0f);
    EXPECT_EQ(o.vertexHead, nullptr);

    EXPECT_FLOAT_EQ(Object(Create(ObjHalfSphere)).scale[1], 0.5f);
    EXPECT_EQ(Object(Create(ObjHeightField)).smooth, 0);
    const SceneObject& blob = Object(Create(ObjSphericalBlob));
    EXPECT_FLOAT_EQ(blob.shape[0], 1.0f);
    EXPECT_FLOAT_EQ(blob.shape[1], 0.85f);
    EXPECT_FLOAT_EQ(blob.shape[2], 1.0f);
}

TEST_F(ObjectTableTest, OnlySceneKindsAreCreated) {
    EXPECT_EQ(CreateSceneObject(ObjBoundingBox, 0), 0);
    EXPECT_EQ(CreateSceneObject(45, 0), 0);
    EXPECT_EQ(CreateSceneObject(200, 0), 0);
    EXPECT_EQ(ObjectCount, 0);
    for (uint8_t type : SceneObjectTypes) EXPECT_NE(ObjectTypePrefix(type), nullptr) << int(type);
}

TEST_F(ObjectTableTest, NamesAreReusedAfterDeletion) {
    Create(ObjSphere);
    Create(ObjSphere);
    Create(ObjSphere);
    EXPECT_STREQ(Object(3).name, "Sphe0002");
    RemoveSceneObject(2, 0);
    Create(ObjSphere);
    EXPECT_STREQ(Object(3).name, "Sphe0001");
}

TEST_F(ObjectTableTest, UniqueNamePrefixRules) {
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Wheel12", "Wheel0000"},        {"MyLongName", "MyLongNa0000"}, {"Cyli0000", "Cyli0000"},
        {"A123", "A1230000"},            {"", "0000"},                   {"7", "70000"},
        {"X1234567890", "X12345670000"},
    };
    int i = Create(ObjBox);
    for (const Case& c : cases) {
        SetText(Object(i).name, c.name);
        AssignUniqueObjectName(i);
        EXPECT_STREQ(Object(i).name, c.expected) << c.name;
    }
    // A second object with the same prefix takes the next number.
    SetText(Object(i).name, "Wheel0000");
    int j = Create(ObjBox);
    SetText(Object(j).name, "Wheel7");
    AssignUniqueObjectName(j);
    EXPECT_STREQ(Object(j).name, "Wheel0001");
    EXPECT_TRUE(ObjectNameExists("Wheel0000", j));
    EXPECT_FALSE(ObjectNameExists("Wheel0000", i));
    EXPECT_FALSE(ObjectNameExists("wheel0000", j));
}

TEST_F(ObjectTableTest, DeletionRenumbersCsgPartners) {
    // 1 base, 2 operand of 1, 3 base, 4 operand of 3.
    for (int k = 0; k < 4; ++k) Create(ObjBox);
    Object(1).csgRole = CsgBase;
    Object(2).csgRole = CsgDifference, Object(2).csgPartner = 1, Object(2).csgInverse = 1;
    Object(3).csgRole = CsgBase;
    Object(4).csgRole = CsgUnion, Object(4).csgPartner = 3;
    std::string name4 = Object(4).name;

    RemoveSceneObject(1, 0);
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_EQ(Object(1).csgRole, CsgNone);   // operand of the deleted base
    EXPECT_EQ(Object(1).csgPartner, 0);
    EXPECT_EQ(Object(1).csgInverse, 0);
    EXPECT_EQ(Object(3).csgPartner, 2);
    EXPECT_EQ(std::string(Object(3).name), name4);
}

TEST_F(ObjectTableTest, DeletingTheOnlyObjectKeepsTheScratchRecord) {
    ASSERT_EQ(AllocateScratchObject(), 1);
    SceneObject* scratch = ObjectTable[0];
    Create(ObjCone);
    Object(1).selected = 1;
    SelectedCount = 1;
    RemoveSceneObject(1, 0);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(SelectedCount, 0);
    EXPECT_EQ(ObjectTable[0], scratch);
}

TEST_F(ObjectTableTest, SharedVertexListLivesUntilItsLastUser) {
    int a = Create(ObjLathe);
    ASSERT_TRUE(AppendObjectVertex(a, 1, 2, 0));
    ASSERT_TRUE(AppendObjectVertex(a, 2, 3, 0));
    int b = Create(ObjLathe);
    Object(b).vertexHead = Object(a).vertexHead;
    Object(b).vertexTail = Object(a).vertexTail;
    Object(b).vertexCount = Object(a).vertexCount;
    RemoveSceneObject(a, 0);
    ASSERT_EQ(ObjectCount, 1);
    float x, y, z;
    GetObjectVertex(1, 1, x, y, z);   // still readable (ASan would catch a freed list)
    EXPECT_FLOAT_EQ(x, 2);
    RemoveSceneObject(1, 0);
    EXPECT_EQ(ObjectCount, 0);
}

TEST_F(ObjectTableTest, RotationIsNormalisedByOneCorrection) {
    int i = Create(ObjTorus);
    SetObjectVector(i, 370, -10, 725, 1);
    NormaliseObjectRotation(i);
    EXPECT_FLOAT_EQ(Object(i).rotate[0], 10);
    EXPECT_FLOAT_EQ(Object(i).rotate[1], 350);
    EXPECT_FLOAT_EQ(Object(i).rotate[2], 365);
}

TEST_F(ObjectTableTest, WarnIfNoObjects) {
    EXPECT_TRUE(WarnIfNoObjects(1));
    Create(ObjDisk);
    EXPECT_FALSE(WarnIfNoObjects(1));
}

TEST_F(ObjectTableTest, FullTableRefusesCreation) {
    // Filled directly: naming 20000 objects one by one is quadratic.
    while (ObjectCount < ObjectCapacity - 1) {
        ++ObjectCount;
        ASSERT_EQ(AllocateObjectRecord(ObjectCount), 1);
    }
    ASSERT_EQ(CreateSceneObject(ObjPlaneY, 0), 1);
    EXPECT_STREQ(Object(ObjectCapacity).name, "Play0000");
    EXPECT_EQ(CreateSceneObject(ObjPlaneY, 0), 0);
    EXPECT_EQ(ObjectCount, ObjectCapacity);
}

TEST_F(ObjectTableTest, FinishMapFollowsTheSwitchOrder) {
    ObjectFinish finish{};
    for (int k = 0; k < FinishItemCount; ++k) SetFinishValue(finish, FinishItem(k), k + 1.5);
    EXPECT_FLOAT_EQ(finish.ior, 1.5f);
    EXPECT_EQ(finish.refraction, 2);
    EXPECT_EQ(finish.reflection, 3);
    EXPECT_EQ(finish.phongSize, 8);
    EXPECT_EQ(finish.specular, 14);
    EXPECT_STREQ(FinishItemName(FinishSpecular), "specular");
    EXPECT_DOUBLE_EQ(FinishValue(finish, FinishBrilliance), 13);
    // Large values stay exact (a float on the way would round them past int32).
    SetFinishValue(finish, FinishPhong, 2147483647.0);
    EXPECT_DOUBLE_EQ(FinishValue(finish, FinishPhong), 2147483647.0);
    SetFinishValue(finish, FinishPhong, 1e12);
    EXPECT_EQ(finish.phong, 2147483647);
}

}  // namespace
