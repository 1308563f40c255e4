// The current texture and the objects: assignment by pick and to the
// selection, taking an object's texture, and the texture gizmo's mouse
// transforms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/mouse.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "textures/texture_fixture.h"

namespace {

// Drives the texture assignment, acquisition and gizmo commands the way a user would. A test puts
// objects into the scene, sets the current texture, and loads a script of picks, clicks and keys
// before it calls the command, because the command runs until that input makes it end. Afterwards
// the test checks that the script was used up, then the objects' texture fields, the status line
// and the recorded message boxes. The globals CurrentTexture, Config, SelectedCount and
// MessageBoxAutoAnswer are shared with the code under test.
class Assign : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        // With -1 no answer is given automatically, so a box waits for the script's Enter or Esc.
        // It is set after the base class's SetUp so that this value is the one in force.
        MessageBoxAutoAnswer = -1;
    }
    // Writes all nine numbers, so nothing is left from an earlier texture. The scale is the same
    // on the three axes, the turn goes to index 1 and the move to index 0.
    static void SetCurrent(const char* identifier, float scale, float turnY, float moveX) {
        SetText(CurrentTexture.identifier, identifier);
        for (int k = 0; k < 3; ++k) {
            CurrentTexture.scale[k] = scale;
            CurrentTexture.rotate[k] = k == 1 ? turnY : 0;
            CurrentTexture.translate[k] = k == 0 ? moveX : 0;
        }
    }
    // Looks for the whole text, not a part of it, among all recorded boxes, whatever their order.
    static bool Recorded(const std::string& text) {
        for (int i = 0; i < RecordedMessageCount(); ++i)
            if (text == RecordedMessageAt(i).text) return true;
        return false;
    }
};

TEST_F(Assign, APickedObjectTakesTheTextureAfterTheQuestion) {
    // Small and 4 units apart, so that each pick can hit only one of them.
    const int32_t a = Add(ObjBox, -2, 0, 0, 0.5f), b = Add(ObjBox, 2, 0, 0, 0.5f);
    SetCurrent("Gold_Bright", 2, 45, 1);
    Script s;
    // a: Ok; b: Cancel in the box; then Esc abandons the pick.
    s.Pick(a, 0).Key("Enter").Wait(100).Pick(b, 0).Key("Esc").Wait(100).Key("Esc");
    s.Load();
    AssignTextureToObjects();
    // Shows that the command took every scripted step; if it had ended early, the checks below
    // could pass for the wrong reason.
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_STREQ(Obj(a).texture, "Gold_Bright");
    EXPECT_FLOAT_EQ(Obj(a).textureScale[1], 2);
    EXPECT_FLOAT_EQ(Obj(a).textureRotate[1], 45);
    EXPECT_FLOAT_EQ(Obj(a).textureTranslate[0], 1);
    // The refused object keeps its name and its transform; neither is written before the answer.
    EXPECT_STREQ(Obj(b).texture, "Default");
    EXPECT_FLOAT_EQ(Obj(b).textureScale[1], 1);
    // The literal is split after \xF8 because a hexadecimal escape takes every hex digit that
    // follows and would swallow the 1.
    EXPECT_TRUE(Recorded("Assign texture|Assign current texture :|\"Gold_Bright\"|instead of \"Default\"|for object "
                         "n\xF8" "1 \"Cube0000\" ?"));
    EXPECT_EQ(Status(), "Select object to assign texture 'Gold_Bright'");
}

TEST_F(Assign, TheSelectionTakesItOnceForEverySelectedVisibleObject) {
    const int32_t a = Add(ObjBox, -2), b = Add(ObjBox), c = Add(ObjBox, 2);
    Select(a);
    Select(c);
    // Hidden but still selected, so c tests visibility apart from selection.
    Obj(c).hidden = 1;
    SelectionOnly(true);
    SetCurrent("Wood_Oak", 1, 0, 0);
    Script s;
    // With a selection the click in a view names no object; it only brings up the one question for
    // all of them, which Enter accepts.
    s.ClickIn(0).Wait(100).Key("Enter");
    s.Load();
    AssignTextureToObjects();
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_STREQ(Obj(a).texture, "Wood_Oak");
    EXPECT_STREQ(Obj(b).texture, "Default");
    EXPECT_STREQ(Obj(c).texture, "Default") << "hidden";
    EXPECT_TRUE(Recorded("Assign texture|Assign current texture :|\"Wood_Oak\"|to all selected objects|in the current "
                         "scene FIXTURE.SCN ?"));

    // Selection-only mode with nothing selected: the guard's box, no pick.
    Obj(a).selected = Obj(c).selected = 0;
    SelectedCount = 0;
    // No script is loaded for this call, so the guard's box needs an automatic answer.
    MessageBoxAutoAnswer = 0;
    ClearRecordedMessages();
    SetCurrent("Gold_Bright", 1, 0, 0);
    AssignTextureToObjects();
    EXPECT_STREQ(Obj(b).texture, "Default");
    // Exactly one box: the guard's, with no question about assigning after it.
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "No object are selected"), nullptr);
}

TEST_F(Assign, AcquireTakesTheTextureAndItsTransformAndShowsTheThumbnail) {
    const int32_t box = Add(ObjBox);
    SetText(Obj(box).texture, "Wood_Oak");
    // Scale, rotation and translation are each changed on a different axis, so a mixed-up field or
    // index would show.
    Obj(box).textureScale[0] = 3;
    Obj(box).textureRotate[2] = 90;
    Obj(box).textureTranslate[1] = -0.5f;
    Script s;
    s.Pick(box, 0).Wait(50).Key("Esc");
    s.Load();
    PickTextureFromObject();
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_STREQ(CurrentTexture.identifier, "Wood_Oak");
    // The object stores only the identifier; the picture's name has to be found through it.
    EXPECT_EQ(CurrentTexture.thumbnail, "TEXTURE\\TEX0009.GIF");
    EXPECT_FLOAT_EQ(CurrentTexture.scale[0], 3);
    EXPECT_FLOAT_EQ(CurrentTexture.rotate[2], 90);
    EXPECT_FLOAT_EQ(CurrentTexture.translate[1], -0.5f);
    EXPECT_EQ(Status(), "Current texture: Wood_Oak");

    ShowCurrentTexture();
    EXPECT_EQ(Status(), "Current texture : Wood_Oak TEXTURE\\TEX0009.GIF");
    // Without a list the status line still tells, and no box is shown.
    Config.IncludeTexture = "D:\\TEXTURE\\NONE.TEX";
    ClearRecordedMessages();
    ShowCurrentTexture();
    // The blank before the picture's name stays when there is no name to follow it.
    EXPECT_EQ(Status(), "Current texture : Wood_Oak ");
    EXPECT_EQ(RecordedMessageCount(), 0);
}

TEST_F(Assign, AnImageTextureWithoutItsPictureKeepsTheCurrentScale) {
    const int32_t box = Add(ObjBox);
    SetCurrent("#D:\\MAPS\\GONE.TGA", 2, 0, 0);
    // The leading # marks an image texture. This picture does not exist, so there are no
    // proportions to work out and the scale of 2 is taken as it is.
    GiveCurrentTexture(box);
    EXPECT_FLOAT_EQ(Obj(box).textureScale[0], 2) << "no picture to measure";
    WriteTarga("MAPS/TALL.TGA", 50, 200);
    SetCurrent("#D:\\MAPS\\TALL.TGA", 1, 0, 0);
    GiveCurrentTexture(box);
    EXPECT_STREQ(Obj(box).texture, "#D:\\MAPS\\TALL.TGA");
    // The picture is 50 wide and 200 high, so x becomes 50 / 200 = 0.25 while y stays 1, which
    // keeps its proportions.
    EXPECT_FLOAT_EQ(Obj(box).textureScale[0], 0.25f);
    EXPECT_FLOAT_EQ(Obj(box).textureScale[1], 1);
}

// The texture gizmo takes the picked object's texture transform; the tools
// change it and leave the object where it was.
TEST_F(Assign, TheGizmoMovesTurnsAndScalesTheTexture) {
    // In mode 2, 45 pixels move the texture by one unit, so (45, 90) gives (1, 2) with direction
    // 4. In mode 1, 30 pixels turn it by 30 degrees about z. In mode 0, 90 pixels with direction 2
    // double x alone, and in mode 3 a drag of (45, 45) doubles all three axes.
    const struct {
        int mode;
        int direction;
        int dx, dy;
        bool selectionOnly;   // selection-only mode on with nothing selected
        float scale[3], rotate[3], translate[3];
    } cases[] = {
        {2, 2, 45, 0, false, {1, 1, 1}, {0, 0, 0}, {1, 0, 0}},
        {2, 4, 45, 90, true, {1, 1, 1}, {0, 0, 0}, {1, 2, 0}},
        {1, 4, 30, 0, false, {1, 1, 1}, {0, 0, 30}, {0, 0, 0}},
        {0, 2, 90, 0, false, {2, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {3, 4, 45, 45, false, {2, 2, 2}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " direction " + std::to_string(c.direction));
        // Each row starts from a new box, since the expected values count from an untouched
        // transform.
        EmptyScene();
        const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
        SelectionOnly(c.selectionOnly);
        MouseDirection = static_cast<uint8_t>(c.direction);
        Script s;
        // The click ends the drag and keeps its result; the last Esc leaves the tool.
        s.Pick(box, 0).Drag(c.dx, c.dy).Click().Wait(50).Key("Esc");
        s.Load();
        TransformObjectTexture(c.mode);
        EXPECT_TRUE(TestInputScriptDone());
        // Entry 0 of the object table holds the texture gizmo once the tool has run.
        EXPECT_EQ(ObjectTable[0]->type, ObjTextureGizmo);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(Obj(box).textureScale[k], c.scale[k], 1e-5) << k;
            EXPECT_NEAR(Obj(box).textureRotate[k], c.rotate[k], 1e-4) << k;
            EXPECT_NEAR(Obj(box).textureTranslate[k], c.translate[k], 1e-5) << k;
            // The object's own position and size must be what Add gave it, even though the mouse
            // moved its texture.
            EXPECT_FLOAT_EQ(Obj(box).translate[k], 0);
            EXPECT_FLOAT_EQ(Obj(box).scale[k], 0.5f);
        }
        // The mode is global, so it is switched off before the next row and the next test.
        SelectionOnly(false);
    }
}

TEST_F(Assign, CancelledDragsAndRefusedResetsKeepTheTexture) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    Obj(box).textureScale[0] = 4;
    Obj(box).textureTranslate[2] = 1;
    Script s;
    // The first Esc comes during the drag and takes it back; the second leaves the tool.
    s.Pick(box, 0).Drag(45, 45).Key("Esc").Wait(50).Key("Esc");
    s.Load();
    TransformObjectTexture(2);
    EXPECT_TRUE(TestInputScriptDone());
    // The drag had moved x, so 0 shows it was undone, and z keeps the 1 it had before.
    EXPECT_FLOAT_EQ(Obj(box).textureTranslate[0], 0);
    EXPECT_FLOAT_EQ(Obj(box).textureTranslate[2], 1);

    // Reinit: Cancel keeps, Ok resets scale, rotation and translation.
    Script t;
    // The same box is picked twice: Esc refuses the first question, Enter accepts the second, and
    // the last Esc ends the command.
    t.Pick(box, 0).Wait(100).Key("Esc").Wait(100).Pick(box, 0).Wait(100).Key("Enter").Wait(100).Key("Esc");
    t.Load();
    TransformObjectTexture(4);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_FLOAT_EQ(Obj(box).textureScale[0], 1);
    EXPECT_FLOAT_EQ(Obj(box).textureTranslate[2], 0);
    EXPECT_TRUE(Recorded("REINIT TEXTURE|Do you really want to reinit|textures parameters for selected object|n\xF8"
                         "1 \"Cube0000\" ?"));
}

}  // namespace
