// Selection operations, the selection-only guard, zones and the pivot.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/edit_fixture.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/csg_commands.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/views/viewport_data.h"

namespace {

using Selection = EditTest;

// Drives the selection commands, the selection pivot and the tools guarded by selection-only mode,
// which share each object's selected flag and the global SelectedCount. A test adds objects, marks
// some hidden, frozen or selected, runs an operation and reads the state back. Commands that take
// input run until a script ends them, so the script is loaded before the call. For the pivot the
// order is build, change object 0, apply; the number passed to the apply step picks what is
// carried over: 0 scale, 1 rotation, 2 translation.
TEST_F(Selection, SelectionOnlyModeWithNothingSelectedRefusesEveryTool) {
    Add(ObjBox);
    SelectionOnly(true);
    void (*const tools[])() = {
        [] { TranslateObjectByMouse(0, 0); }, [] { RotateObjectByMouse(0, 0); }, [] { ScaleObject2DByMouse(0, 0); },
        [] { ScaleObject3DByMouse(0, 0); },   [] { CopyObjectByMouse(); },      [] { MirrorObjectByMouse(0); },
        [] { DeletePickedObject(); },         [] { ReinitObject(); },           [] { SetCsgOperation(4); },
        [] { ChangeObjectVisibility(6); },    [] { ChangeObjectVisibility(7); },
    };
    for (auto tool : tools) {
        // Emptied per tool, so that the count of 1 below belongs to this tool alone.
        ClearRecordedMessages();
        tool();   // no input: a tool that waited would run out of polls
        // Fatal on purpose: without a recorded message there is no entry 0 to read on the next
        // line.
        ASSERT_EQ(RecordedMessageCount(), 1);
        EXPECT_STREQ(RecordedMessageAt(0).text, "ERROR MIRDAN|No object are selected|and the selection case is checked !");
    }
    // Neither the copy nor the delete in the table got as far as the scene.
    EXPECT_EQ(ObjectCount, 1);
}

// Each step starts from the flags the previous one left, so the order of the calls matters.
TEST_F(Selection, MenuOperationsKeepTheCountOnTheFlags) {
    const int32_t plain = Add(ObjBox), hidden = Add(ObjBox), frozen = Add(ObjBox), hiddenSelected = Add(ObjBox);
    Obj(hidden).hidden = 1;
    Obj(frozen).frozen = 1;
    Obj(hiddenSelected).hidden = 1;
    Select(hiddenSelected);

    ChangeSelection(1);   // all: hidden and frozen objects left out
    EXPECT_EQ(Obj(plain).selected, 1);
    EXPECT_EQ(Obj(hidden).selected, 0);
    EXPECT_EQ(Obj(frozen).selected, 0);
    // Two are plain, just added, and hiddenSelected, which the operation neither adds nor drops.
    EXPECT_EQ(SelectedCount, 2);   // the hidden selected one still counts

    ChangeSelection(3);   // invert: visible objects, frozen ones too
    EXPECT_EQ(Obj(plain).selected, 0);
    EXPECT_EQ(Obj(frozen).selected, 1);
    EXPECT_EQ(Obj(hiddenSelected).selected, 1);
    // Plain went off and frozen came on, while hiddenSelected was passed over, so the total stays
    // at 2.
    EXPECT_EQ(SelectedCount, 2);

    // Operation 4 toggles rather than selects: the last object was on and goes off, hidden or not,
    // leaving only the frozen one.
    ChangeSelection(4);   // the last object
    EXPECT_EQ(Obj(hiddenSelected).selected, 0);
    EXPECT_EQ(SelectedCount, 1);

    ChangeSelection(0);
    EXPECT_EQ(SelectedCount, 0);
    EXPECT_EQ(Obj(frozen).selected, 0);
}

TEST_F(Selection, EveryOperationEndsWithTheCheckBoxState) {
    Add(ObjBox);
    // The check box and the flag are set to disagree, so the test passes only if the operation
    // copies the box into UseSelection.
    ToggleBoxes[0].state = 1;
    UseSelection = 0;
    ChangeSelection(4);
    EXPECT_EQ(UseSelection, 1);
}

TEST_F(Selection, TogglePickedObjectsUntilThePickIsAbandoned) {
    const int32_t a = Add(ObjBox, -2, 0, 0, 0.5f), b = Add(ObjBox, 2, 0, 0, 0.5f);
    Script s;
    // Object a is picked twice and ends where it began; b is picked once and stays on. Esc is what
    // ends the picking loop.
    s.Pick(a, 0).Pick(b, 0).Pick(a, 0).Key("Esc");
    s.Load();
    ChangeSelection(2);
    EXPECT_EQ(Obj(a).selected, 0);
    EXPECT_EQ(Obj(b).selected, 1);
    EXPECT_EQ(SelectedCount, 1);
}

TEST_F(Selection, ByNameConfirmedTicksCancelledChangesNothing) {
    Add(ObjSphere), Add(ObjBox), Add(ObjSphere), Add(ObjCylinder);
    Select(2);
    MessageBoxAutoAnswer = -1;
    // Sorted: Cube0000 is offered no more (selected); Cyli0000, Sphe0000,
    // Sphe0001. Down, Space ticks Sphe0000; Esc cancels.
    Script cancel;
    // The highlight starts on Cyli0000, so one Down reaches Sphe0000. The tick must not reach the
    // scene, because Esc follows it.
    cancel.Key("Down").Key("Space").Key("Esc");
    cancel.Load();
    ChangeSelection(5);
    EXPECT_EQ(SelectedCount, 1);
    EXPECT_EQ(Obj(2).selected, 1);

    // A pattern in "Names": both spheres; the selected box is not offered, so
    // it ends unselected.
    Script names;
    names.Key("Tab").Type("Sphe*").Key("Enter").Key("Enter");
    names.Load();
    ChangeSelection(5);
    EXPECT_EQ(Obj(1).selected, 1);
    // Confirming replaces the selection with the ticked names instead of adding to it.
    EXPECT_EQ(Obj(2).selected, 0);
    EXPECT_EQ(Obj(3).selected, 1);
    EXPECT_EQ(Obj(4).selected, 0);
    EXPECT_EQ(SelectedCount, 2);
    // The list must leave no mark in csgLink, on objects that were chosen or on those that were
    // not.
    for (int32_t i = 1; i <= ObjectCount; ++i) EXPECT_EQ(Obj(i).csgLink, 0);
}

TEST_F(Selection, ByTextureAddsTheObjectsOfTheChosenTexture) {
    const int32_t b = Add(ObjBox), a1 = Add(ObjBox), a2 = Add(ObjBox), hidden = Add(ObjBox), frozen = Add(ObjBox);
    // The first object gets the name that sorts last, so taking the first entry in creation order
    // would select b and fail.
    SetText(Obj(b).texture, "T_Stone");
    SetText(Obj(a1).texture, "T_Gold");
    SetText(Obj(a2).texture, "T_Gold");
    SetText(Obj(hidden).texture, "T_Gold");
    SetText(Obj(frozen).texture, "T_Gold");
    Obj(hidden).hidden = 1;
    Obj(frozen).frozen = 1;
    Select(a1);
    // Ok on the highlighted entry: the first in sorted order, "T_Gold".
    EXPECT_FALSE(SelectByTexture());
    EXPECT_EQ(Obj(a2).selected, 1);
    EXPECT_EQ(Obj(b).selected, 0);
    EXPECT_EQ(Obj(hidden).selected, 0);
    EXPECT_EQ(Obj(frozen).selected, 0);
    EXPECT_EQ(SelectedCount, 2);   // the one already selected counted once
    MessageBoxAutoAnswer = 1;
    ChangeSelection(0);
    // The result is false here as well as after the successful choice above, so only the count
    // shows that nothing was added.
    EXPECT_FALSE(SelectByTexture());
    EXPECT_EQ(SelectedCount, 0);
}

TEST_F(Selection, AZoneInvertsTheObjectsInsideItAndSkipsHiddenOnes) {
    const int32_t inside = Add(ObjBox, 0, 0, 0, 0.5f), selected = Add(ObjBox, 1, 0, 0, 0.5f);
    const int32_t across = Add(ObjBox, 2, 0, 0, 1), hidden = Add(ObjBox, 0, 0, 0, 0.5f);
    const int32_t frozen = Add(ObjBox, 0, 0.2f, 0, 0.5f);
    Select(selected);
    Obj(hidden).hidden = 1;
    Obj(frozen).frozen = 1;
    // The zone spans x -1..1.6 and y -1..1 in view 0. A box reaches its scale to each side: the
    // selected one covers 0.5..1.5 and fits, the one across covers 1..3 and does not. The result
    // counts objects inverted, one on and one off, not objects selected.
    EXPECT_EQ(InvertSelectionInZone(0, 1.6f, 1, -1, -1), 2);   // corners in any order
    EXPECT_EQ(Obj(inside).selected, 1);
    EXPECT_EQ(Obj(selected).selected, 0);
    EXPECT_EQ(Obj(across).selected, 0);
    EXPECT_EQ(Obj(hidden).selected, 0);
    EXPECT_EQ(Obj(frozen).selected, 0);
}

TEST_F(Selection, AZoneDraggedWithTheMouse) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f), outside = Add(ObjBox, 2, 0, 0, 0.5f);
    // At 45 pixels a unit, the 90 pixel drag covers two units. The box at 0 lies within -1..1; the
    // other starts at x 1.5.
    const Pixel corner = WorldPixel(2, -1, -1);
    Script s;
    // Top view: from (-1, -1) by (+90, +90) pixels to (1, 1); then the right
    // button held ends the command.
    s.Move(corner).Wait().Click().Wait(150).Drag(90, 90).Click().Wait().Text("down right\n").Wait(150).Text("up right\n");
    s.Load();
    SelectByZone();
    EXPECT_EQ(Obj(box).selected, 1);
    EXPECT_EQ(Obj(outside).selected, 0);
    EXPECT_EQ(SelectedCount, 1);
}

// The pivot is object 0, outside the 1-based scene objects. Its translation is the centre of the
// box around the selection and its scale half the extent: in x, (-3 + 3.5) / 2 = 0.25 and 6.5 / 2
// = 3.25.
TEST_F(Selection, PivotCoversTheSelectionAndStaysFiniteWhenFlat) {
    const int32_t a = Add(ObjBox, -2, 1, 0, 1), b = Add(ObjBox, 3, 0, 4, 0.5f);
    Select(a), Select(b);
    EXPECT_EQ(BuildSelectionPivot(), 0);
    const SceneObject& p = Obj(0);
    EXPECT_EQ(p.type, ObjSelectionPivot);
    EXPECT_EQ(CurrentObject, 0);
    EXPECT_FLOAT_EQ(p.scale[0], 3.25f);    // x -3..3.5
    EXPECT_FLOAT_EQ(p.scale[1], 1.25f);    // y -0.5..2
    EXPECT_FLOAT_EQ(p.scale[2], 2.75f);    // z -1..4.5
    EXPECT_FLOAT_EQ(p.translate[0], 0.25f);
    EXPECT_FLOAT_EQ(p.translate[1], 0.75f);
    EXPECT_FLOAT_EQ(p.translate[2], 1.75f);

    // One flat object: its thin axis gets 1; nothing measurable: a unit box.
    ChangeSelection(0);
    const int32_t flat = Add(ObjBox, 1, 1, 1);
    Obj(flat).scale[2] = 0;
    Select(flat);
    BuildSelectionPivot();
    EXPECT_FLOAT_EQ(Obj(0).scale[2], 1);
    EXPECT_FLOAT_EQ(Obj(0).translate[2], 1);
    // Still selected but now hidden, so it no longer counts towards the box and nothing is left to
    // measure.
    Obj(flat).hidden = 1;
    BuildSelectionPivot();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(Obj(0).scale[k]) && std::isfinite(Obj(0).translate[k]));
    // Applying an unchanged pivot must leave the object as it was, even from the fallback box.
    ApplyPivotToSelection(0);
    EXPECT_FLOAT_EQ(Obj(flat).scale[0], 1);
}

// The pivot is rebuilt before each change, so that only the new change is carried over, measured
// from where the objects now stand.
TEST_F(Selection, PivotChangesCarryOverToTheSelection) {
    const int32_t a = Add(ObjBox, -2, 0, 0), b = Add(ObjBox, 2, 0, 0), other = Add(ObjBox, 9, 9, 9);
    Select(a), Select(b);
    // Scale: twice the size about the box centre.
    BuildSelectionPivot();
    // The centre is x 0, so a moves from -2 to -4 as its own scale doubles.
    Obj(0).scale[0] *= 2, Obj(0).scale[1] *= 2, Obj(0).scale[2] *= 2;
    ApplyPivotToSelection(0);
    EXPECT_NEAR(Obj(a).translate[0], -4, 1e-5);
    EXPECT_NEAR(Obj(b).translate[0], 4, 1e-5);
    EXPECT_NEAR(Obj(a).scale[0], 2, 1e-5);
    // Translation: the pivot's offset.
    BuildSelectionPivot();
    Obj(0).translate[1] += 3;
    ApplyPivotToSelection(2);
    EXPECT_NEAR(Obj(a).translate[1], 3, 1e-5);
    EXPECT_NEAR(Obj(b).translate[1], 3, 1e-5);
    // Rotation: half a turn about Z around the centre swaps the two.
    BuildSelectionPivot();
    Obj(0).rotate[2] = 180;
    ApplyPivotToSelection(1);
    EXPECT_NEAR(Obj(a).translate[0], 4, 1e-4);
    EXPECT_NEAR(Obj(b).translate[0], -4, 1e-4);
    // The height stays 3 because the turn is about the pivot's centre, now at y 3; a turn about
    // the world origin would give -3.
    EXPECT_NEAR(Obj(a).translate[1], 3, 1e-4);
    // An unselected object keeps its place through all three changes.
    EXPECT_FLOAT_EQ(Obj(other).translate[0], 9);
}

TEST_F(Selection, MirrorAxesPerViewAndDirection) {
    // Rows are directions 2 to 4 (horizontal, vertical, free), columns are views 0 to 2, and
    // values are axes with 0 for X. Horizontal in the front view gives 1, a turn about Y. The free
    // row holds the axis each view looks along: Z, X, Y.
    const int expected[3][3] = {{1, 1, 2}, {0, 2, 0}, {2, 0, 1}};
    for (int d = 2; d <= 4; ++d)
        for (int v = 0; v < 3; ++v) EXPECT_EQ(MirrorAxis(d, v), expected[d - 2][v]) << d << "/" << v;
}

}  // namespace
