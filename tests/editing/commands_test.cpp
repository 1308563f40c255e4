// Delete, reinit, re-centre, colour, the Display operations, rename, smooth.
#include <gtest/gtest.h>

#include <cstdio>

#include "editing/edit_fixture.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/window.h"

namespace {

using Commands = EditTest;

TEST_F(Commands, DeletingTheSelectionLeavesHiddenSelectedObjects) {
    const int32_t a = Add(ObjBox, -2), b = Add(ObjBox), c = Add(ObjBox, 2), hidden = Add(ObjSphere), kept = Add(ObjCone);
    Select(a), Select(b), Select(c), Select(hidden);
    Obj(hidden).hidden = 1;
    SelectionOnly(true);
    Script s;
    s.ClickIn(0).Key("Esc");
    s.Load();
    DeletePickedObject();
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_EQ(Obj(1).type, ObjSphere);
    EXPECT_EQ(Obj(1).selected, 1);
    EXPECT_EQ(Obj(2).type, ObjCone);
    EXPECT_EQ(SelectedCount, 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "DELETE AN OBJECT|Do you really want to delete|the current selection ?");
    (void)kept;
}

TEST_F(Commands, DeletingAPickedObjectAsksFirst) {
    const int32_t a = Add(ObjBox, -2, 0, 0, 0.5f), b = Add(ObjBox, 2, 0, 0, 0.5f);
    MessageBoxAutoAnswer = 1;   // Cancel: nothing goes, the command picks again
    Script s;
    s.Pick(a, 0).Key("Esc");
    s.Load();
    DeletePickedObject();
    EXPECT_EQ(ObjectCount, 2);
    EXPECT_STREQ(RecordedMessageAt(0).text, "DELETE AN OBJECT|Do you really want to delete|object n\xF8" "1 \"Cube0000\" ?");
    MessageBoxAutoAnswer = 0;
    Script t;
    t.Pick(a, 0).Key("Esc");
    t.Load();
    DeletePickedObject();
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_STREQ(Obj(1).name, "Cube0001");
    (void)b;
}

TEST_F(Commands, ReinitAndRecentre) {
    const int32_t picked = Add(ObjBox, 1, 2, 3, 2), selected = Add(ObjBox, 4, 0, 0, 3), hidden = Add(ObjBox, 0, 0, 0, 4);
    Obj(picked).rotate[0] = 30, Obj(picked).color = 99;
    Select(selected), Select(hidden);
    Obj(hidden).hidden = 1;
    // A single unselected object: the count stays.
    Script s;
    s.Pick(picked, 0).Key("Esc");
    s.Load();
    ReinitObject();
    EXPECT_FLOAT_EQ(Obj(picked).scale[0], 1);
    EXPECT_FLOAT_EQ(Obj(picked).rotate[0], 0);
    EXPECT_EQ(Obj(picked).color, InterfaceColors.objectDefault);
    EXPECT_EQ(SelectedCount, 2);
    // Selection mode: the visible selected object only, in one pass.
    SelectionOnly(true);
    Script t;
    t.ClickIn(0).Key("Esc");
    t.Load();
    ReinitObject();
    EXPECT_FLOAT_EQ(Obj(selected).scale[0], 1);
    EXPECT_EQ(Obj(selected).selected, 0);
    EXPECT_FLOAT_EQ(Obj(hidden).scale[0], 4);
    EXPECT_EQ(SelectedCount, 1);
    Script u;
    u.ClickIn(0).Key("Esc");
    u.Load();
    RecenterObject();   // still selection mode: the hidden one is no target
    EXPECT_FLOAT_EQ(Obj(hidden).translate[0], 0);
    SelectionOnly(false);
    Script v;
    v.Pick(picked, 0).Key("Esc");
    v.Load();
    RecenterObject();
    EXPECT_FLOAT_EQ(Obj(picked).translate[0], 0);
    EXPECT_FLOAT_EQ(Obj(picked).translate[2], 0);
    EXPECT_FLOAT_EQ(Obj(selected).translate[0], 4);
}

TEST_F(Commands, DisplayOperations) {
    const int32_t a = Add(ObjBox), b = Add(ObjBox), c = Add(ObjBox);
    Select(a);
    Obj(b).hidden = 1;
    ChangeObjectVisibility(3);   // invert: a deselected, b shown, a and c hidden
    EXPECT_EQ(Obj(a).hidden, 1);
    EXPECT_EQ(Obj(b).hidden, 0);
    EXPECT_EQ(Obj(a).selected, 0);
    ChangeObjectVisibility(0);   // show all
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(Obj(i).hidden, 0);
    Select(c);
    ChangeObjectVisibility(5);   // hide the selection
    EXPECT_EQ(Obj(c).hidden, 1);
    EXPECT_EQ(SelectedCount, 0);
    ChangeObjectVisibility(4);   // the last object twice: back as it was
    EXPECT_EQ(Obj(c).hidden, 0);
    ChangeObjectVisibility(4);
    EXPECT_EQ(Obj(c).hidden, 1);
    ChangeObjectVisibility(4);
    EXPECT_EQ(Obj(c).hidden, 0);
    Select(b);
    ChangeObjectVisibility(1);   // hide all
    for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(Obj(i).hidden, 1);
    EXPECT_EQ(SelectedCount, 0);
}

TEST_F(Commands, FreezeIgnoreAndCtrlUnfreezesAll) {
    const int32_t a = Add(ObjBox, -2, 0, 0, 0.5f), b = Add(ObjBox, 2, 0, 0, 0.5f);
    Select(a);
    Script s;
    s.Pick(a, 0).Pick(b, 0).Pick(b, 0).Key("Esc");
    s.Load();
    ChangeObjectVisibility(6);   // a frozen (and deselected), b frozen then not
    EXPECT_EQ(Obj(a).frozen, 1);
    EXPECT_EQ(Obj(a).selected, 0);
    EXPECT_EQ(Obj(b).frozen, 0);
    Script t;
    t.Hold("ctrl").Wait(50);
    t.Load();
    ChangeObjectVisibility(6);
    EXPECT_EQ(Obj(a).frozen, 0);
    Script u;
    u.Release("ctrl").Wait().Pick(b, 0).Key("Esc");
    u.Load();
    ChangeObjectVisibility(7);
    EXPECT_EQ(Obj(b).ignored, 4);
}

TEST_F(Commands, RenameRefusesTakenEmptyAndBlankNames) {
    Add(ObjBox), Add(ObjBox);
    MessageBoxAutoAnswer = -1;
    Script s;
    // Own name: accepted as it is.
    s.Key("Enter");
    s.Load();
    EXPECT_EQ(RenameObject(0, 1), 1);
    EXPECT_STREQ(Obj(1).name, "Cube0000");
    // "Cube0001" is taken: the box (Enter), the dialog again, then a good name.
    Script t;
    t.Key("Tab").Key("End").Key("Backspace").Type("1").Key("Enter").Wait(100).Key("Enter").Wait(100);
    t.Key("Tab").Key("End").Type(" x").Key("Enter").Wait(100).Key("Enter").Wait(100);
    t.Key("Tab").Key("End").Key("Backspace").Key("Backspace").Type("Wheel_with_spokes").Key("Enter");
    t.Load();
    EXPECT_EQ(RenameObject(0, 1), 1);
    EXPECT_STREQ(Obj(1).name, "Cube0001Whee");   // cut to 12 characters
    EXPECT_STREQ(RecordedMessageAt(0).text, "Error with this name|An object already exist with this name !");
    EXPECT_STREQ(RecordedMessageAt(1).text, "Error with this name|A name cannot be empty or hold a blank !");
    // Cancel keeps the name.
    Script u;
    u.Key("Esc");
    u.Load();
    EXPECT_EQ(RenameObject(0, 2), 0);
    EXPECT_STREQ(Obj(2).name, "Cube0001");
}

TEST_F(Commands, NameRule) {
    const struct {
        const char* in;
        bool ok;
        const char* out;
    } cases[] = {{"Wheel", true, "Wheel"}, {"", false, ""}, {"a b", false, "a b"}, {"ABCDEFGHIJKLMNOP", true, "ABCDEFGHIJKL"},
                 {"tab\there", false, "tab\there"}};
    for (const auto& c : cases) {
        char name[64];
        SetText(name, c.in);
        EXPECT_EQ(CleanObjectName(name), c.ok) << c.in;
        EXPECT_STREQ(name, c.out);
    }
}

TEST_F(Commands, SmoothOnlyForRawAndHeightFields) {
    const int32_t box = Add(ObjBox, -2, 0, 0, 0.5f), raw = Add(ObjRawTriangles, 2, 0, 0, 0.5f);
    Obj(raw).displayMode = DisplayCubic;   // no triangles: only its box can be clicked
    Script s;
    s.Pick(box, 0).Pick(raw, 0).Key("Esc");
    s.Load();
    TestClearTones();
    ToggleSmoothTriangles();
    EXPECT_EQ(Obj(raw).smooth, 0);
    EXPECT_EQ(Obj(box).smooth, 1);
    EXPECT_EQ(TestToneCount(), 1);   // the error beep for the box
}

// The result of a pick stays on the status line while the command waits
// for the next pick: the prompt does not cover it.
TEST_F(Commands, APickResultStaysUntilTheNextPick) {
    const struct {
        const char* name;
        int type;
        void (*run)();
        const char* result;
    } cases[] = {
        {"smooth", ObjRawTriangles, [] { ToggleSmoothTriangles(); }, "Object n\xb0" "1 \"%s\" with flat triangles"},
        {"smooth a box", ObjBox, [] { ToggleSmoothTriangles(); }, "This object isn't a raw or height-field object !"},
        {"freeze", ObjBox, [] { ChangeObjectVisibility(6); }, "Object : [1] \"%s\" frozen."},
        {"ignore", ObjBox, [] { ChangeObjectVisibility(7); }, "Object : [1] \"%s\" ignored."},
        {"hide", ObjBox, [] { ChangeObjectVisibility(2); }, "** Function ended ** "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyScene();
        const int32_t o = Add(c.type, 0, 0, 0, 0.5f);
        Obj(o).displayMode = DisplayCubic;   // a raw object without triangles: its box can be clicked
        Script s;
        s.Pick(o, 0).Wait(200).Key("Esc");
        s.Load();
        char expected[128];
        std::snprintf(expected, sizeof expected, c.result, Obj(o).name);
        c.run();
        EXPECT_STREQ(StatusTextShown, expected);
    }
}

// The palette opens while the click that picked the object is still held
// (a person's click lasts a while): it waits for a click of its own.
TEST_F(Commands, ThePaletteWaitsForItsOwnClickAfterAHeldPick) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    DrawBox(0, 0, 19, 19, 77, 1);
    const Pixel p = LeftEdge(box, 0);
    Script s;
    s.Move(p.x - ViewCursorHotSpot, p.y - ViewCursorHotSpot).Wait().Text("down left\nwait 150\nup left\nwait 100\n");
    s.Move(5, 5).Wait().Click().Wait(200).Key("Esc");
    s.Load();
    ChangeObjectColour(0);
    EXPECT_EQ(Obj(box).color, 77);
}

TEST_F(Commands, ColourOfAPickedObjectAndTheSelectionColourQuestion) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    // The palette gives the colour under the mouse wherever the click lands.
    DrawBox(0, 0, 19, 19, 77, 1);
    DrawBox(0, 460, 19, 479, InterfaceColors.ColorSelection, 1);
    Script s;
    s.Pick(box, 0).Wait(200).Move(5, 5).Wait().Click().Wait(200).Key("Esc");
    s.Load();
    ChangeObjectColour(0);
    EXPECT_EQ(Obj(box).color, 77);
    // The selection colour: the extra question; Cancel goes back to the
    // palette, where Esc gives up.
    MessageBoxAutoAnswer = 1;
    Script t;
    t.Pick(box, 0).Wait(200).Move(5, 465).Wait().Click().Wait(200).Key("Esc").Wait(200).Key("Esc");
    t.Load();
    ChangeObjectColour(0);
    EXPECT_EQ(Obj(box).color, 77);
    EXPECT_STREQ(RecordedMessageAt(RecordedMessageCount() - 1).text,
                 "MODIFY COLOR OF AN OBJECT|give this object the same color|as the one reserved for selection ?");
}

}  // namespace
