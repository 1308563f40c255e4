// Duplication (shared stores and lists, own B-spline paths, names), the
// linear and rotation duplicates and the alignment.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "editing/edit_fixture.h"
#include "modeller/core/maths.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"

namespace {

using Duplicate = EditTest;

bool Said(const std::string& part) {
    for (int i = 0; i < RecordedMessageCount(); ++i)
        if (std::string(RecordedMessageAt(i).text).find(part) != std::string::npos) return true;
    return false;
}

TEST_F(Duplicate, CopiesShareTheStoreAndTheListUntilTheLastUserGoes) {
    const int32_t raw = Add(ObjRawTriangles);
    ASSERT_EQ(ReserveTriangleStore(), 1);
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    ASSERT_EQ(StoreRawTriangle(a, b, c, 0), 1);
    const int32_t lathe = Add(ObjLathe);
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(AppendObjectVertex(lathe, 0.5f * k, k, 0));
    ASSERT_EQ(DuplicateObject(raw, 1), 1);
    ASSERT_EQ(DuplicateObject(lathe, 1), 1);
    ASSERT_EQ(DuplicateObject(lathe, 1), 1);
    EXPECT_EQ(Obj(3).dataIndex, Obj(raw).dataIndex);
    EXPECT_EQ(Obj(4).vertexHead, Obj(lathe).vertexHead);
    EXPECT_EQ(Obj(3).selected, 0);
    EXPECT_STREQ(Obj(4).name, "Lath0001");
    EXPECT_STREQ(Obj(5).name, "Lath0002");

    // The originals go: the copies keep their data (ASan would see a read
    // of a freed list).
    std::vector<uint8_t> doomed(6, 0);
    doomed[raw] = doomed[lathe] = 1;
    RemoveObjects(doomed.data());
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_EQ(LastTriangleStore, 0);
    EXPECT_EQ(Obj(1).dataIndex, 0);
    float x, y, z;
    GetObjectVertex(2, 2, x, y, z);
    EXPECT_FLOAT_EQ(x, 1);
    // A copy and its source removed together: the list is freed once.
    doomed.assign(4, 0);
    doomed[2] = doomed[3] = 1;
    RemoveObjects(doomed.data());
    RemoveSceneObject(1, 0);
    EXPECT_EQ(LastTriangleStore, -1);
}

TEST_F(Duplicate, APathCopyGetsItsOwnPathAndACancelledNameGivesItBack) {
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
    ASSERT_EQ(LastBSplinePath, 0);
    ASSERT_EQ(DuplicateObject(1, 1), 1);
    EXPECT_EQ(Obj(2).dataIndex, 1);
    EXPECT_EQ(BSplinePaths[1]->lastVertex, BSplinePaths[0]->lastVertex);
    MessageBoxAutoAnswer = 1;   // the name dialog cancelled
    EXPECT_EQ(DuplicateObject(1, 0), 0);
    EXPECT_EQ(ObjectCount, 2);
    EXPECT_EQ(LastBSplinePath, 1);
}

TEST_F(Duplicate, AFullTableMakesNoCopy) {
    // Records made directly: creation's name search is slow at this size
    // (and so would be a reload).
    reloadCheck = false;
    for (int32_t i = 1; i <= ObjectCapacity; ++i) {
        ++ObjectCount;
        ASSERT_EQ(AllocateObjectRecord(i), 1);
        ObjectTable[i]->type = ObjSphere;
        std::snprintf(ObjectTable[i]->name, sizeof ObjectTable[i]->name, "S%05d", i);
    }
    EXPECT_EQ(DuplicateObject(1, 1), 0);
    EXPECT_EQ(ObjectCount, ObjectCapacity);
    EXPECT_EQ(ObjectTable[ObjectCapacity]->type, ObjSphere);
}

TEST_F(Duplicate, LinearCopiesAlongTheDraggedOffset) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    MessageBoxAutoAnswer = -1;
    MouseDirection = 2;
    Script s;
    // Drag 2 units right, "3" copies, automatic names (Enter), then give up.
    s.Pick(box, 0, 7).Drag(90, 0).Click().Wait(100).Key("Tab").Key("End").Key("Backspace").Key("Backspace").Type("3");
    s.Key("Enter").Wait(100).Key("Enter").Wait(100).Key("Esc");
    s.Load();
    DuplicateObjectLinear();
    ASSERT_EQ(ObjectCount, 4);
    EXPECT_FLOAT_EQ(Obj(box).translate[0], 0);
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(Obj(1 + k).translate[0], 2.0f * k) << k;
}

// A copy of the selection that would lie beyond the largest number is
// refused before any copy is made, as the rotation copies are.
TEST_F(Duplicate, CopiesBeyondTheLargestNumberAreRefused) {
    const int32_t box = Add(ObjBox, 3.0e38f, 0, 0, 0.5f);
    Add(ObjSphere, 0, 0, 0, 0.5f);
    for (int32_t k : {box, box + 1}) Obj(k).selected = 1;
    SelectedCount = 2;
    MessageBoxAutoAnswer = 0;
    const float huge[3] = {1.0e38f, 0, 0}, small[3] = {1, 0, 0};
    ClearRecordedMessages();
    EXPECT_EQ(DuplicateSelection(huge, 1), 0);
    EXPECT_EQ(ObjectCount, 2);
    EXPECT_TRUE(Said("Invalid value: the result is too large."));
    EXPECT_EQ(DuplicateSelection(small, 1), 2);
    EXPECT_EQ(ObjectCount, 4);
    EXPECT_FLOAT_EQ(Obj(4).translate[0], 1);
}

TEST_F(Duplicate, RotationCopiesTurnByEqualSteps) {
    const int32_t box = Add(ObjBox, 1, 0, 0);
    // Front view, 4 copies over 360 degrees, radius 2, clockwise.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_EQ(DuplicateObject(box, 1), 1);
        PlaceRotationCopy(ObjectCount, box, k, 4, 360, 2, 1, true, 0, nullptr);
        // The copy's turn about Z is -90 k (front view), and it stands on the
        // circle of radius 2 around the source.
        Transform t;
        ResetTransform(&t);
        RotateTransform(&t, Vector3{0, 0, static_cast<float>(-90 * k)}, '+');
        Transform c;
        ResetTransform(&c);
        const SceneObject& o = Obj(ObjectCount);
        RotateTransform(&c, Vector3{o.rotate[0], o.rotate[1], o.rotate[2]}, '+');
        for (int r = 0; r < 3; ++r)
            for (int q = 0; q < 3; ++q) EXPECT_NEAR(c.matrix[r][q], t.matrix[r][q], 1e-5) << k;
        const float dx = o.translate[0] - 1, dy = o.translate[1], dz = o.translate[2];
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 2, 1e-5) << k;
        EXPECT_NEAR(dz, 0, 1e-6);
    }
    // The last copy has come round to where the first turn started.
    EXPECT_NEAR(Obj(5).translate[0], 1, 1e-5);
    EXPECT_NEAR(Obj(5).translate[1], 2, 1e-5);
}

TEST_F(Duplicate, RotationCommandWithTheRememberedSettings) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    RotationCopy = RotationCopySettings{};
    Script s;
    s.Pick(box, 0);
    s.Load();
    DuplicateObjectByRotation();   // Ok at once: 4 copies over 360 degrees
    EXPECT_EQ(ObjectCount, 5);
    RotationCopy.angle = 0;
    Script t;
    t.Pick(box, 0);
    t.Load();
    DuplicateObjectByRotation();   // an angle of 0 ends
    EXPECT_EQ(ObjectCount, 5);
}

TEST_F(Duplicate, AlignmentOffsetsPutTheBoxAgainstTheReference) {
    const AlignBox box{0, 2, 0, 1}, ref{10, 14, 5, 9};
    const struct {
        int vertical, horizontal;
        float dx, dy;
    } cases[] = {
        {0, 0, 0, 0},       // nothing chosen
        {1, 0, 0, 4},       // top: lower edge (1) on the reference's upper edge (5)
        {3, 0, 0, 9},       // bottom: upper edge (0) on the lower edge (9)
        {2, 2, 11, 6.5f},   // centres
        {0, 1, 8, 0},       // left: right edge (2) on the left edge (10)
        {0, 3, 14, 0},      // right: left edge (0) on the right edge (14)
    };
    for (const auto& c : cases) {
        float dx, dy;
        AlignmentOffset(box, ref, c.vertical, c.horizontal, dx, dy);
        EXPECT_FLOAT_EQ(dx, c.dx) << c.vertical << "/" << c.horizontal;
        EXPECT_FLOAT_EQ(dy, c.dy) << c.vertical << "/" << c.horizontal;
    }
}

TEST_F(Duplicate, AligningAnObjectWithItselfIsRefused) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    Script s;
    s.Pick(box, 0).Pick(box, 0);
    s.Load();
    AlignObjects();
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "ERROR MIRDAN|Cannot be the same objects !");
}

}  // namespace
