// "Import Lathe" and "Import Bezier patch" as the File menu runs them: the
// file selector, a name dialog per object, the drawing; the sample files.
#include <string>

#include "modeller/core/scene_object.h"
#include "modeller/shapes/shape_commands.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/views/view_commands.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "shapes/shapes_fixture.h"

namespace {

using LathePatch = ShapesTest;

std::string PatchBlock(int shift) {
    std::string text = "Object 00000: 47\nObject 00000: 0 // Type\nObject 00000: 0.01 4 4\n";
    for (int k = 0; k < 16; ++k)
        text += "Object 00000: " + std::to_string(k % 4 + shift) + " " + std::to_string(k / 4) + " " +
                std::to_string((k % 3) * 0.5) + "\n";
    return text;
}

TEST_F(LathePatch, TheSampleLatheThroughTheSelector) {
    Interactive();
    ASSERT_TRUE(DosChangeDirectory("D:\\OBJECTS"));
    // VASE.LTH is the only .LTH file; its name dialog: Ok.
    Play(Key("PgDn") + Key("Enter") + Key("Enter"));
    ImportLatheFile();
    ASSERT_EQ(ObjectCount, 1);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.type, ObjLathe);
    EXPECT_EQ(o.splineKind, 2);
    EXPECT_EQ(o.vertexCount, 11);
    // Radii divided by the largest (1.8), heights (0..6) centred into -1..1.
    float x, y, z;
    GetObjectVertex(1, 3, x, y, z);
    EXPECT_FLOAT_EQ(x, 1);
    EXPECT_NEAR(y, 2.0f / 3 - 1, 1e-6);
    EXPECT_FLOAT_EQ(o.scale[0], 1.8f);
    EXPECT_FLOAT_EQ(o.scale[1], 3);
    for (int v = 0; v < 4; ++v) EXPECT_GT(CountColourInViewport(v, o.color), 20) << "viewport " << v;

    // Esc in the selector or in the name dialog: nothing more.
    Play(Key("Esc"));
    ImportLatheFile();
    Play(Key("PgDn") + Key("Enter") + Key("Esc"));
    ImportLatheFile();
    EXPECT_EQ(ObjectCount, 1);
}

TEST_F(LathePatch, ThePatchesOfAFileEachWithItsName) {
    Interactive();
    ASSERT_TRUE(DosChangeDirectory("D:\\OBJECTS"));
    // WAVES.PPF holds three patches; the second name dialog is cancelled:
    // that patch is passed over, the third one still comes.
    Play(Key("PgDn") + Key("Enter") + Key("Enter") + Key("Esc") + Key("Enter"));
    ImportBezierPatches();
    ASSERT_EQ(ObjectCount, 2);
    for (int32_t i = 1; i <= 2; ++i) {
        const SceneObject& o = *ObjectTable[i];
        EXPECT_EQ(o.type, ObjBezierPatch);
        EXPECT_EQ(o.vertexCount, 16);
        EXPECT_FLOAT_EQ(o.shape[1], 6);
        EXPECT_FLOAT_EQ(o.scale[0], 1.5f);   // x spans 3 per patch
    }
    EXPECT_FLOAT_EQ(ObjectTable[1]->translate[0], 1.5f);   // the first patch, x 0..3
    EXPECT_FLOAT_EQ(ObjectTable[2]->translate[0], 7.5f);   // the third, x 6..9
    CenterViewports();
    for (int v = 0; v < 4; ++v) EXPECT_GT(CountColourInViewport(v, ObjectTable[1]->color), 20) << "viewport " << v;
    EXPECT_TRUE(VideoSaveScreenshot((std::string(MIRDAN_TEST_OUTPUT_DIR) + "/patch-waves.png").c_str()));
}

TEST_F(LathePatch, FilesOfAnotherKind) {
    drive.folder.Write("NOT.LTH", PatchBlock(0));
    drive.folder.Write("NOT.PPF", "Object 00000: 43\nObject 00000: 1 // Type\nObject 00000: 2 // Nb\n");
    drive.folder.Write("MIXED.PPF", PatchBlock(0) + "Object 00000: 43\n" + PatchBlock(5));
    EXPECT_EQ(ReadLatheFile("D:\\NOT.LTH"), 0);
    EXPECT_NE(Messages().find("This is not a lathe object !"), std::string::npos);
    EXPECT_EQ(ReadBezierPatchFile("D:\\NOT.PPF"), 0);
    EXPECT_NE(Messages().find("This is not a bezier patch object !"), std::string::npos);
    EXPECT_EQ(ObjectCount, 0);
    // A later block of another kind ends the import; the patches before it stay.
    ClearRecordedMessages();
    EXPECT_EQ(ReadBezierPatchFile("D:\\MIXED.PPF"), 1);
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_EQ(Messages(), "");
}

}  // namespace
