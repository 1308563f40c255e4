// Merging a file's objects into the scene: renaming clashes and relinking
// CSG groups to their new table numbers.
#include <string>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/startup.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"
#include "scene_fixture.h"

namespace {

using MergeTest = SceneTest;

// A file of three objects: 1 a base, 2 and 3 its operands; 1 a raw object.
void WriteGroupFile() {
    CreateSceneObject(ObjBox, 0);
    CreateSceneObject(ObjSphere, 0);
    CreateSceneObject(ObjRawTriangles, 0);
    ReserveTriangleStore();
    const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
    StoreRawTriangle(a, b, c, 0);
    ObjectTable[1]->csgRole = CsgBase;
    ObjectTable[2]->csgRole = CsgUnion, ObjectTable[2]->csgPartner = 1;
    ObjectTable[3]->csgRole = CsgIntersection, ObjectTable[3]->csgPartner = 1;
    SceneFileName = "GROUP.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\GROUP.SCN", 0, nullptr), 1);
    // The caller starts from an empty table, so the group it finds later can only come from the
    // file.
    EmptyScene();
}

// Two cones already hold numbers 1 and 2, so file objects 1, 2 and 3 become 3, 4 and 5. A partner
// of 1 in the file must then read 3, and the raw object's store 0 must become 1.
TEST_F(MergeTest, CsgGroupsLinkToTheirNewNumbers) {
    WriteGroupFile();
    CreateSceneObject(ObjCone, 0);
    CreateSceneObject(ObjCone, 0);
    ReserveTriangleStore();   // a store already in use: the merged one follows it
    const float a[3] = {0, 0, 0};
    StoreRawTriangle(a, a, a, 0);
    SceneFileName = "MINE.SCN";
    ASSERT_EQ(LoadSceneFile("D:\\SCENE\\GROUP.SCN", 0, 1, 0), 1);
    // A merge adds objects but keeps the name of the scene being edited.
    EXPECT_EQ(SceneFileName, "MINE.SCN");
    ASSERT_EQ(ObjectCount, 5);
    EXPECT_EQ(ObjectTable[3]->csgRole, CsgBase);
    EXPECT_EQ(ObjectTable[4]->csgPartner, 3);
    EXPECT_EQ(ObjectTable[5]->csgPartner, 3);
    EXPECT_EQ(ObjectTable[5]->dataIndex, 1);
    EXPECT_EQ(LastTriangleStore, 1);
}

TEST_F(MergeTest, ClashingNamesAreAskedOnce) {
    WriteGroupFile();
    // The first merge goes into an empty table and meets no clash; in the second all three names
    // exist, yet the question may come only once.
    ASSERT_EQ(LoadSceneFile("D:\\SCENE\\GROUP.SCN", 0, 1, 0), 1);
    ClearRecordedMessages();
    MessageBoxAutoAnswer = 0;   // automatic names
    ASSERT_EQ(LoadSceneFile("D:\\SCENE\\GROUP.SCN", 0, 1, 0), 1);
    ASSERT_EQ(ObjectCount, 6);
    int asked = 0;
    // rfind from position 0 matches only at the start of the text.
    for (int i = 0; i < RecordedMessageCount(); ++i)
        if (std::string(RecordedMessageAt(i).text).rfind("Naming new objects", 0) == 0) ++asked;
    EXPECT_EQ(asked, 1);
    EXPECT_STREQ(ObjectTable[4]->name, "Cube0001");
    EXPECT_STREQ(ObjectTable[5]->name, "Sphe0001");
    EXPECT_STREQ(ObjectTable[6]->name, "Tria0001");
    EXPECT_EQ(ObjectTable[5]->csgPartner, 4);
}

TEST_F(MergeTest, SelectedAndHiddenObjectLoadsUnselected) {
    CreateSceneObject(ObjBox, 0);
    CreateSceneObject(ObjBox, 0);
    // The flags are set without touching SelectedCount, so the count of 1 after loading comes from
    // the objects read. Object 1 is hidden and therefore loses its selection.
    ObjectTable[1]->selected = 1, ObjectTable[1]->hidden = 1;
    ObjectTable[2]->selected = 1;
    SceneFileName = "SEL.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\SEL.SCN", 0, nullptr), 1);
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\SEL.SCN"), 1);
    EXPECT_EQ(ObjectTable[1]->selected, 0);
    EXPECT_EQ(ObjectTable[2]->selected, 1);
    EXPECT_EQ(SelectedCount, 1);
}

TEST_F(MergeTest, ThirteenSwitchDigitsLeaveSpecularOff) {
    CreateSceneObject(ObjBox, 0);
    ObjectTable[1]->finishOn[FinishSpecular] = 1;
    ObjectTable[1]->finishOn[FinishIor] = 1;
    SceneFileName = "SW.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\SW.SCN", 0, nullptr), 1);
    std::string text = ReadScene("SW.SCN");
    // One digit per finish switch, ior first and specular last. Replacing 14 digits with 13 keeps
    // the line break, and the missing last digit must read as off.
    size_t at = text.find("10000000000001\r\n");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 14, "1000000000000");
    drive.folder.Write("SCENE/SW.SCN", text);
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\SW.SCN"), 1);
    EXPECT_EQ(ObjectTable[1]->finishOn[FinishIor], 1);
    EXPECT_EQ(ObjectTable[1]->finishOn[FinishSpecular], 0);
}

TEST_F(MergeTest, NonameOrMissingSceneLoadsEmpty) {
    CreateSceneObject(ObjBox, 0);
    SceneFileName = "NONAME.SCN";
    SceneDirectory = "D:\\SCENE\\";
    // With a null path the scene is the one named by the globals. Having no file for it is no
    // failure: the result is 1 and the old box is gone.
    EXPECT_EQ(LoadSceneFile(nullptr, 0, 0, 1), 1);
    EXPECT_EQ(ObjectCount, 0);
    SceneFileName = "GONE.SCN";
    EXPECT_EQ(LoadSceneFile(nullptr, 0, 0, 1), 1);
    EXPECT_EQ(LoadSceneFile(nullptr, 0, 0, 0), 1);
    EXPECT_EQ(ObjectCount, 0);
}

TEST_F(MergeTest, SharedBSplinePathIsWrittenOnceAndSharedAgain) {
    CreateSceneObject(ObjBSplinePath, 0);
    CreateSceneObject(ObjBSplinePath, 0);
    CreateSceneObject(ObjBSplinePath, 0);
    ObjectTable[2]->dataIndex = ObjectTable[1]->dataIndex;   // 1 and 2 share path 0
    ReleaseBSplinePath(1);                                   // path 1 had no user left: 2 becomes 1
    ASSERT_EQ(LastBSplinePath, 1);
    ASSERT_EQ(ObjectTable[3]->dataIndex, 1);
    SceneFileName = "PATHS.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\PATHS.SCN", 0, nullptr), 1);
    std::string text = ReadScene("PATHS.SCN");
    // The path data is written under the first object that uses it, here 1, and under 3 for the
    // second path; object 2 gets no copy and must share again after loading.
    EXPECT_NE(text.find("Object 00001: 3 0 3 5\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Object 00002: 3 0 3 5\r\n"), std::string::npos);
    EXPECT_NE(text.find("Object 00003: 3 0 3 5\r\n"), std::string::npos);

    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\PATHS.SCN"), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0);
    EXPECT_EQ(LastBSplinePath, 1);
    EXPECT_EQ(ObjectTable[2]->dataIndex, ObjectTable[1]->dataIndex);
    RemoveSceneObject(1, 0);   // the copy keeps the path
    EXPECT_EQ(LastBSplinePath, 1);
    // After the first removal the copy is object 1, and the object with path 1 is object 2.
    RemoveSceneObject(1, 0);   // its last user: path 1 moves down to 0
    EXPECT_EQ(LastBSplinePath, 0);
    EXPECT_EQ(ObjectTable[1]->dataIndex, 0);
}

TEST_F(MergeTest, SceneOfAnotherProgramWarnsOnce) {
    CreateSceneObject(ObjBox, 0);
    SceneFileName = "OTHER.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\OTHER.SCN", 0, nullptr), 1);
    std::string text = ReadScene("OTHER.SCN");
    // Overwrites the six-letter program name after the first character with one of equal length,
    // so the rest of the file does not shift.
    text.replace(1, 6, "ZEPHYR");
    drive.folder.Write("SCENE/OTHER.SCN", text);
    // Raised only for the load and lowered at once, since it is global.
    LaunchedByLauncher = 1;
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\OTHER.SCN"), 1);
    LaunchedByLauncher = 0;
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(FindMessage("but with ZEPHYR modeller. Ok for objects,"), "");
}

}  // namespace
