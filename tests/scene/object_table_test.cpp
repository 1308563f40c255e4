/*
 * Tests the global object table: creating, copying and deleting objects, the numbering that other
 * records depend on, and the unique names. Objects occupy slots 1 to ObjectCount without gaps, so
 * a deletion moves later ones down and their references must follow; slot 0 is a scratch record
 * outside the count. Names are checked against ExpectedUniqueName, a slow but plain search that
 * tries one candidate after another over the whole table. It must be asked before the operation
 * under test, because that operation changes the names it reads. The fixture empties the table
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/object_commands.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares with each used slot except the given one. The loop starts at 1, so passing 0 leaves out
// no object and the scratch record is not seen.
bool NameTakenByOther(const std::string& name, int32_t slot) {
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (i != slot && ObjectTable[i] && name == ObjectTable[i]->name) return true;
    return false;
}

// The rule of AssignUniqueObjectName for a record named `name` in `slot`,
// candidate after candidate.
std::string ExpectedUniqueName(const char* name, int32_t slot) {
    const int n = static_cast<int>(std::strlen(name));
    // Trailing digits are dropped, but the scan stops at index 0 and a stop there drops nothing:
    // Wheel12 gives Wheel, while A123 stays whole. An empty name starts with i at -1 and keeps end
    // at 0.
    int end = n, i = n - 1;
    while (i > 0 && IsDigit(name[i])) --i;
    if (n > 0 && i > 0) end = i + 1;
    // At most 8 characters remain, leaving 4 of the 12 for the number: MyLongName becomes
    // MyLongNa.
    if (end > 8) end = 8;
    const std::string prefix(name, static_cast<size_t>(end));
    for (long k = 0;; ++k) {
        char number[24];
        std::snprintf(number, sizeof number, "%04ld", k);
        size_t keep = prefix.size();
        const size_t digits = std::strlen(number);
        // From 10000 on the number has five digits, and a full prefix gives up a character for it:
        // MyLongNa9999 is followed by MyLongN10000.
        if (keep + digits > ObjectNameMaxLength) keep = ObjectNameMaxLength - digits;
        const std::string candidate = prefix.substr(0, keep) + number;
        if (!NameTakenByOther(candidate, slot)) return candidate;
    }
}
std::string ExpectedUniqueName(int32_t slot) { return ExpectedUniqueName(ObjectTable[slot]->name, slot); }

// A linear congruential generator; with a fixed seed, a failing step can be repeated. The low bits
// of such a generator repeat after short cycles, so Next returns the upper 31.
struct Random {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
};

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
    // New objects go to the end of the table, so the count after creation is the new slot. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value.
    static int Create(int type) {
        EXPECT_EQ(CreateSceneObject(type, 0), 1);
        return ObjectCount;
    }
    // Every name in the table answers ObjectNameExists as the walk does.
    static void ExpectIndexAgrees(int32_t stride = 1) {
        // Each name costs a walk over the table, so a full check grows with the square of the
        // count; a stride above 1 samples large tables.
        for (int32_t i = 1; i <= ObjectCount; i += stride) {
            const std::string name = ObjectTable[i]->name;
            ASSERT_EQ(ObjectNameExists(name.c_str(), i), NameTakenByOther(name, i)) << name << " at " << i;
            ASSERT_TRUE(ObjectNameExists(name.c_str(), 0)) << name;
        }
        ASSERT_FALSE(ObjectNameExists("NoSuchName", 0));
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
    // Removes Sphe0001 and moves Sphe0002 into slot 2, so the next sphere lands in slot 3 but
    // takes the free number 1.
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
    // Cyli0000 keeps its name because a record does not clash with itself. X1234567890 loses no
    // digits to the scan, which reaches the first character, but is then cut to 8 characters.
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
    // The second argument is the slot to leave out: the name belongs to i, so i itself does not
    // count as a clash. Case matters.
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

    // Objects 2, 3 and 4 move to 1, 2 and 3. The operand of the removed base loses its link, and
    // the partner 3 of the last object becomes 2.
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
    // Kept to compare addresses: removing the last object must neither free nor replace slot 0.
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
    // Head, tail and count are copied together so that both objects use one list; removing either
    // must not free it while the other remains.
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
    // A full turn is added or taken away at most once: 370 gives 10 and -10 gives 350, but 725
    // gives 365, not 5.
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
    // Item k gets k + 1.5. ior keeps the fraction; the other fields checked hold whole numbers and
    // drop it, so refraction (k = 1) holds 2 and specular (k = 13) holds 14.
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
    // A value beyond the int32 range is held at the largest one instead of wrapping.
    SetFinishValue(finish, FinishPhong, 1e12);
    EXPECT_EQ(finish.phong, 2147483647);
}

// ---- Names through every way the table changes, against the plain walk ----

TEST_F(ObjectTableTest, NamesCreationsCountUpWithoutGaps) {
    for (int k = 0; k < 300; ++k) ASSERT_EQ(CreateSceneObject(k % 3 == 0 ? ObjSphere : ObjBox, 0), 1);
    EXPECT_STREQ(ObjectTable[1]->name, "Sphe0000");
    EXPECT_STREQ(ObjectTable[2]->name, "Cube0000");
    EXPECT_STREQ(ObjectTable[300]->name, "Cube0199");
    EXPECT_STREQ(ObjectTable[298]->name, "Sphe0099");
}

TEST_F(ObjectTableTest, NamesNumbersFreedByDeletionAreTakenAgain) {
    for (int k = 0; k < 50; ++k) ASSERT_EQ(CreateSceneObject(ObjCone, 0), 1);
    // The higher slot goes first, since removing slot 5 would move Cone0030 from 31 to 30.
    RemoveSceneObject(31, 0);   // Cone0030
    RemoveSceneObject(5, 0);    // Cone0004
    ASSERT_EQ(CreateSceneObject(ObjCone, 0), 1);
    EXPECT_STREQ(ObjectTable[ObjectCount]->name, "Cone0004");
    ASSERT_EQ(CreateSceneObject(ObjCone, 0), 1);
    EXPECT_STREQ(ObjectTable[ObjectCount]->name, "Cone0030");
    ASSERT_EQ(CreateSceneObject(ObjCone, 0), 1);
    EXPECT_STREQ(ObjectTable[ObjectCount]->name, "Cone0050");
}

TEST_F(ObjectTableTest, NamesRenamesInPlaceAreSeen) {
    for (int k = 0; k < 5; ++k) ASSERT_EQ(CreateSceneObject(ObjTorus, 0), 1);
    SetText(ObjectTable[3]->name, "Pillar");   // Tore0002 is free again
    ASSERT_EQ(CreateSceneObject(ObjTorus, 0), 1);
    EXPECT_STREQ(ObjectTable[6]->name, "Tore0002");
    std::snprintf(ObjectTable[1]->name, ObjectNameSize, "%s", "Tore0009");   // not through SetText
    // A name written straight into the record has to be reported here before the next search,
    // which relies on knowing the current names.
    NoteObjectRenamed(1);
    ASSERT_EQ(CreateSceneObject(ObjTorus, 0), 1);
    EXPECT_STREQ(ObjectTable[7]->name, "Tore0000");
    EXPECT_TRUE(ObjectNameExists("Tore0009", 0));
    EXPECT_TRUE(ObjectNameExists("Pillar", 0));
    EXPECT_FALSE(ObjectNameExists("Pillar", 3));
}

TEST_F(ObjectTableTest, NamesCopiesTakeTheNextNumber) {
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    for (int k = 0; k < 200; ++k) ASSERT_EQ(DuplicateObject(1, 1), 1);
    EXPECT_STREQ(ObjectTable[201]->name, "Cube0200");
    SetText(ObjectTable[1]->name, "Wheel12");
    ASSERT_EQ(DuplicateObject(1, 1), 1);
    EXPECT_STREQ(ObjectTable[202]->name, "Wheel0000");
    ExpectIndexAgrees();
}

TEST_F(ObjectTableTest, NamesScratchRecordNamesLeaveTheTableAlone) {
    ASSERT_EQ(AllocateScratchObject(), 1);
    SetText(ObjectTable[0]->name, "FONT");
    AssignUniqueObjectName(0);
    EXPECT_STREQ(ObjectTable[0]->name, "FONT0000");
    // Naming the scratch record reserves nothing: asking again gives the same name, and object 1
    // may take FONT0000 too. Only then is the number used up, and slot 0 has to go on to FONT0001.
    AssignUniqueObjectName(0);
    EXPECT_STREQ(ObjectTable[0]->name, "FONT0000");
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    SetText(ObjectTable[1]->name, "FONT");
    AssignUniqueObjectName(1);
    EXPECT_STREQ(ObjectTable[1]->name, "FONT0000");
    SetText(ObjectTable[0]->name, "FONT");
    AssignUniqueObjectName(0);
    EXPECT_STREQ(ObjectTable[0]->name, "FONT0001");
}

TEST_F(ObjectTableTest, NamesRecordsAppendedByHandAreSeen) {
    // As a scene reader or a test builds a table: records and names set directly.
    for (int i = 1; i <= 20; ++i) {
        ++ObjectCount;
        ASSERT_EQ(AllocateObjectRecord(ObjectCount), 1);
        // Numbers 7 and 14 are left out and both become Sphe0000, so 0 is taken twice and 7 is the
        // lowest free number.
        std::snprintf(ObjectTable[ObjectCount]->name, ObjectNameSize, "Sphe%04d", i % 7 == 0 ? 0 : i);
    }
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    EXPECT_STREQ(ObjectTable[21]->name, "Sphe0007");
    // Dropped at the end, then the slot used again with another name.
    FreeObjectRecord(ObjectCount);
    ObjectTable[ObjectCount] = nullptr;
    --ObjectCount;
    ++ObjectCount;
    ASSERT_EQ(AllocateObjectRecord(ObjectCount), 1);
    // Slot 21 held Sphe0007; under its new name that number is free again, which a lookup
    // remembering the old record would miss.
    SetText(ObjectTable[ObjectCount]->name, "Other");
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    EXPECT_STREQ(ObjectTable[22]->name, "Sphe0007");
    ExpectIndexAgrees();
}

// Many operations in a random order, each name checked against the walk.
TEST_F(ObjectTableTest, NamesRandomEditsAgreeWithTheWalk) {
    Random r{99};
    const uint8_t kinds[] = {ObjSphere, ObjBox, ObjCone, ObjTorus};
    // Chosen to hit the edges of the naming rule and to create duplicates: several slots can hold
    // the same name, so freeing one of them must not free the name.
    const char* const names[] = {"Sphe0003", "Cube", "Cube0000", "Cube00001", "Wheel7", "A123", "", "7",
                                 "X1234567890", "Cone12", "Cone0002", "MyLongName", "Tore0010", "Cube10000"};
    for (int step = 0; step < 3000; ++step) {
        const uint32_t what = r.Below(100);
        // With fewer than two objects a creation is forced, so the other branches do not call
        // Below with 0. Otherwise the ranges give, in 100 steps, about 40 creations, 15 copies, 12
        // single and 3 group removals, 15 renames and 15 fresh names.
        if (what < 40 || ObjectCount < 2) {
            const uint8_t kind = kinds[r.Below(4)];
            // Slot 0, because the new object is not in the table yet and no name may be left out.
            const std::string expected = ExpectedUniqueName(ObjectTypePrefix(kind), 0);
            if (CreateSceneObject(kind, 0) != 1) break;
            ASSERT_EQ(std::string(ObjectTable[ObjectCount]->name), expected) << "step " << step;
        } else if (what < 55) {
            const int32_t source = 1 + static_cast<int32_t>(r.Below(static_cast<uint32_t>(ObjectCount)));
            const std::string expected = ExpectedUniqueName(ObjectTable[source]->name, 0);
            ASSERT_EQ(DuplicateObject(source, 1), 1);
            ASSERT_EQ(std::string(ObjectTable[ObjectCount]->name), expected) << "step " << step;
        } else if (what < 67) {
            RemoveSceneObject(1 + static_cast<int32_t>(r.Below(static_cast<uint32_t>(ObjectCount))), 0);
        } else if (what < 70) {
            std::vector<uint8_t> doomed(static_cast<size_t>(ObjectCount) + 1, 0);
            for (int32_t i = 1; i <= ObjectCount; ++i) doomed[static_cast<size_t>(i)] = r.Below(4) == 0;
            RemoveObjects(doomed.data());
        } else if (what < 85) {
            const int32_t slot = 1 + static_cast<int32_t>(r.Below(static_cast<uint32_t>(ObjectCount)));
            SetText(ObjectTable[slot]->name, names[r.Below(sizeof names / sizeof names[0])]);
        } else {
            const int32_t slot = 1 + static_cast<int32_t>(r.Below(static_cast<uint32_t>(ObjectCount)));
            const std::string expected = ExpectedUniqueName(slot);
            AssignUniqueObjectName(slot);
            ASSERT_EQ(std::string(ObjectTable[slot]->name), expected) << "step " << step;
        }
        if (step % 97 == 0) ExpectIndexAgrees();
    }
    ExpectIndexAgrees();
    EmptyScene();
    // EmptyScene has to forget the names as well, so numbering starts at 0 again.
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    EXPECT_STREQ(ObjectTable[1]->name, "Cube0000");
}

// Past 9999 a long prefix is shortened to keep the name within its length.
TEST_F(ObjectTableTest, NamesShortenedPastTenThousand) {
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    SetText(ObjectTable[1]->name, "MyLongNa");
    AssignUniqueObjectName(1);
    for (int k = 0; k < 10005; ++k) ASSERT_EQ(DuplicateObject(1, 1), 1);
    EXPECT_STREQ(ObjectTable[10000]->name, "MyLongNa9999");
    EXPECT_STREQ(ObjectTable[10001]->name, "MyLongN10000");
    EXPECT_STREQ(ObjectTable[10006]->name, "MyLongN10005");
    RemoveSceneObject(10002, 0);   // MyLongN10001
    const std::string expected = ExpectedUniqueName(ObjectTable[1]->name, 0);
    EXPECT_EQ(expected, "MyLongN10001");
    ASSERT_EQ(DuplicateObject(1, 1), 1);
    EXPECT_EQ(std::string(ObjectTable[ObjectCount]->name), expected);
    ExpectIndexAgrees(97);
}

// At the table's capacity the names still follow the rule.
TEST_F(ObjectTableTest, NamesAFullTable) {
    for (int k = 0; k < ObjectCapacity; ++k) ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    EXPECT_STREQ(ObjectTable[ObjectCapacity]->name, "Cube19999");
    EXPECT_EQ(CreateSceneObject(ObjBox, 0), 0);
    RemoveSceneObject(10001, 0);   // Cube10000
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    EXPECT_STREQ(ObjectTable[ObjectCapacity]->name, "Cube10000");
    SetText(ObjectTable[7]->name, "Cube");
    // The other objects hold the rest of the numbers from 0 to 19999, so the only gap is the one
    // this object just left.
    EXPECT_EQ(ExpectedUniqueName(7), "Cube0006");
    AssignUniqueObjectName(7);
    EXPECT_STREQ(ObjectTable[7]->name, "Cube0006");
}

}  // namespace
