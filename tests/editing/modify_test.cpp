// The modify dialogs: object values, SET and ADD, the selection's
// attributes, blob options and groups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editing/edit_fixture.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"

namespace {

using Modify = EditTest;

// The dialog's values travel as one flat array: 0 to 2 hold the scale, 6 to 8 the translation, 16
// the texture's Y translation. Reading negates Y and Z and storing negates them back, so the two
// functions have to keep the same convention.
TEST_F(Modify, ObjectValuesInTheDialogsConvention) {
    const int32_t box = Add(ObjBox, 1, 2, 3);
    Obj(box).textureTranslate[1] = 5;
    ObjectDialogValues v;
    ReadObjectDialogValues(Obj(box), v);
    EXPECT_EQ(v.values[6], 1);
    EXPECT_EQ(v.values[7], -2);    // Y and Z shown with the sign inverted
    EXPECT_EQ(v.values[8], -3);
    EXPECT_EQ(v.values[16], -5);
    v.values[7] = 4;
    v.selected = 1;
    // Storing also keeps SelectedCount in step with the object's flag: the count goes 0, 1, 0
    // here, and a selection refused to a frozen object must not raise it.
    ASSERT_EQ(StoreObjectDialogValues(box, v), 1);
    EXPECT_FLOAT_EQ(Obj(box).translate[1], -4);
    EXPECT_EQ(SelectedCount, 1);
    v.selected = 0;   // unticking "Selected" lowers the count
    StoreObjectDialogValues(box, v);
    EXPECT_EQ(SelectedCount, 0);
    v.selected = 1, v.frozen = 1;   // a frozen object stays unselected
    StoreObjectDialogValues(box, v);
    EXPECT_EQ(Obj(box).selected, 0);
    EXPECT_EQ(SelectedCount, 0);
}

// A blob may be stretched along one axis, whichever it is, as long as the other two scales are
// equal; three different scales are refused with a box.
TEST_F(Modify, BlobsScaledAlongTwoAxesAreRefused) {
    const int32_t blob = Add(ObjCylindricalBlob);
    const struct {
        double x, y, z;
        int stored;
    } cases[] = {{1, 2, 3, 0}, {1, 1, 3, 1}, {2, 5, 2, 1}};
    for (const auto& c : cases) {
        ClearRecordedMessages();
        ObjectDialogValues v;
        // Read afresh for each row, so that the values not set below are the object's own,
        // including what the row before stored.
        ReadObjectDialogValues(Obj(blob), v);
        v.values[0] = c.x, v.values[1] = c.y, v.values[2] = c.z;
        EXPECT_EQ(StoreObjectDialogValues(blob, v), c.stored) << c.x << c.y << c.z;
        if (!c.stored) {
            EXPECT_STREQ(RecordedMessageAt(0).text, "ERROR MIRDAN|Blob's shapes cannot be scaled along 2 axis.");
        }
    }
    // The last row, {2, 5, 2}, was stored, so Y ends at 5. This check depends on the order of the
    // rows.
    EXPECT_FLOAT_EQ(Obj(blob).scale[1], 5);
}

TEST_F(Modify, TheObjectDialogTypedWithTheKeyboard) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    // With -1 the dialog is left to the script's keys instead of being answered by the test hook.
    MessageBoxAutoAnswer = -1;
    Script s;
    // End puts the caret behind the old number, so the eight Backspaces empty the field; without
    // them the new digits would join the old ones.
    s.Pick(box, 0).Wait(100).Key("Tab").Key("End");
    for (int k = 0; k < 8; ++k) s.Key("Backspace");
    // Enter accepts the dialog with the typed value. The Esc after it ends the command, which
    // would otherwise go on waiting for a pick.
    s.Type("2.5").Key("Enter").Wait(100).Key("Esc");
    // The script has to be loaded before the command is called, since the command is modal and
    // returns only once the input has ended it.
    s.Load();
    EditObjectParameters();
    EXPECT_FLOAT_EQ(Obj(box).scale[0], 2.5f);
    EXPECT_FLOAT_EQ(Obj(box).scale[1], 0.5f);
    EXPECT_EQ(OpenWindowCount(), 0);
}

// The tick follows the link's kind, not the light's number: light 2 with kind LightOmni is ticked,
// light 2 with kind 0 is not.
TEST_F(Modify, TheLooksLikeBoxShowsOnlyALinkToALight) {
    const int32_t box = Add(ObjBox);
    const struct {
        int32_t light;
        uint8_t kind, ticked;
    } cases[] = {{0, 0, 0}, {2, LightOmni, 1}, {1, LightArea, 1}, {2, 0, 0}};   // {2, 0}: toggled off
    for (const auto& c : cases) {
        Obj(box).looksLike = c.light, Obj(box).looksLikeKind = c.kind;
        ObjectDialogValues v;
        ReadObjectDialogValues(Obj(box), v);
        EXPECT_EQ(v.looksLike, c.ticked) << c.light << " " << int(c.kind);
    }
}

// The cone's "Properties" reached through "Parameters" scales the object;
// Ok in the object dialog then keeps that scale.
TEST_F(Modify, ThePropertiesOfAConeFromTheObjectDialogStay) {
    const int32_t tube = Add(ObjTube);
    Obj(tube).shape[0] = 0.5f;
    MessageBoxAutoAnswer = -1;
    Script s;
    s.Pick(tube, 0).Wait(100);
    // The button is found by its offset from the screen centre, so a change to the dialog's layout
    // has to be followed here.
    s.Move(ScreenCentreX + 100, ScreenCentreY + 156).Wait().Click().Wait(150);   // "Parameters"
    s.Key("Tab").Key("Tab").Key("End");   // "Radius base"
    for (int k = 0; k < 8; ++k) s.Key("Backspace");
    // The first Enter closes the properties box, the second the object dialog, and Esc ends the
    // command.
    s.Type("2").Key("Enter").Wait(150).Key("Enter").Wait(100).Key("Esc");
    s.Load();
    EditObjectParameters();
    // Had the outer Ok written back the scale it read on opening, this would be 1 again.
    EXPECT_FLOAT_EQ(Obj(tube).scale[0], 2);
    EXPECT_FLOAT_EQ(Obj(tube).scale[1], 2);
    EXPECT_FLOAT_EQ(Obj(tube).scale[2], 1);
    // The shape value is a ratio to the base radius. The other radius stays 0.5 while the base
    // grows from 1 to 2, so the ratio becomes 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(Obj(tube).shape[0], 0.25f);
    EXPECT_EQ(OpenWindowCount(), 0);
}

// Operation 0 is scale, 1 rotation and 2 translation; the last argument picks ADD (true) or SET
// (false). Each step starts from what the one before left.
TEST_F(Modify, SetAndAdd) {
    const int32_t box = Add(ObjBox, 1, -2, 3, 2);
    const uint8_t all[3] = {1, 1, 1}, onlyY[3] = {0, 1, 0};
    const double one[3] = {1, 1, 1};
    // ADD translation 1 on Y: one unit up as the dialogs show Y.
    ApplyNumericChange(box, 2, one, onlyY, true);
    // Stored Y -2 is shown as 2; adding 1 gives 3, stored as -3. X and Z stay although their
    // values are 1 too, because the mask leaves them out.
    EXPECT_FLOAT_EQ(Obj(box).translate[0], 1);
    EXPECT_FLOAT_EQ(Obj(box).translate[1], -3);
    EXPECT_FLOAT_EQ(Obj(box).translate[2], 3);
    // SET translation: typed as the dialogs show it.
    const double at[3] = {7, 8, 9};
    ApplyNumericChange(box, 2, at, all, false);
    EXPECT_FLOAT_EQ(Obj(box).translate[0], 7);
    EXPECT_FLOAT_EQ(Obj(box).translate[1], -8);
    EXPECT_FLOAT_EQ(Obj(box).translate[2], -9);
    // ADD scale multiplies; unused axes keep theirs.
    const double twice[3] = {2, 3, 4};
    ApplyNumericChange(box, 0, twice, onlyY, true);
    // Y becomes 2 * 3 = 6. X would be 4 if its unused factor 2 were applied.
    EXPECT_NEAR(Obj(box).scale[0], 2, 1e-5);
    EXPECT_NEAR(Obj(box).scale[1], 6, 1e-5);
    // SET rotation on the used axes; ADD turns on from there.
    const double turn[3] = {0, 30, 0};
    ApplyNumericChange(box, 1, turn, onlyY, false);
    // Unlike the translation, a Y rotation is stored with the sign it was typed with.
    EXPECT_FLOAT_EQ(Obj(box).rotate[1], 30);
    ApplyNumericChange(box, 1, turn, onlyY, true);
    EXPECT_NEAR(Obj(box).rotate[1], 60, 1e-4);
    EXPECT_NEAR(Obj(box).translate[0], 7, 1e-5);
}

// Values each within the float range whose result is not: the change is
// refused and the object stays exactly as it was.
TEST_F(Modify, ASetOrAddWhoseResultIsNotFiniteChangesNothing) {
    const uint8_t all[3] = {1, 1, 1};
    const struct {
        const char* name;
        float start;   // position and size of the box before
        int operation;
        bool add;
        double value;
        bool taken;
    } cases[] = {
        {"ADD scale beyond the float range", 3e38f, 0, true, 3e38, false},
        {"ADD translation beyond the float range", 3e38f, 2, true, 3e38, false},
        {"ADD translation below the float range", -3e38f, 2, true, -3e38, false},
        {"ADD a tiny scale to a tiny one: 0 is finite", 1e-30f, 0, true, 1e-30, true},
        {"SET the largest float", 1, 0, false, 3.4e38, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new box, as a row that is taken changes its own. The last one, at
        // 3.4e38, is also what the fixture saves and reloads at the end.
        EmptyScene();
        // In the translation rows X and Y overflow (3e38 + 3e38) while the inverted Z comes to 0,
        // so one bad axis is enough to refuse the whole change.
        const int32_t box = Add(ObjBox, c.start, -c.start, c.start, c.start);
        const SceneObject before = Obj(box);
        const double values[3] = {c.value, c.value, c.value};
        EXPECT_EQ(ApplyNumericChange(box, c.operation, values, all, c.add), c.taken);
        if (!c.taken) {
            // Comparing the whole record also catches an axis written before another one was found
            // to overflow.
            EXPECT_EQ(std::memcmp(&before, &Obj(box), sizeof before), 0);
        }
    }
}

TEST_F(Modify, NumericDialogRemembersItsEntries) {
    const int32_t box = Add(ObjBox, 0, 0, 0, 0.5f);
    // The values come first, then which axes are used: Y moves by 1, while the 5 on Z is
    // remembered but unused.
    NumericEntries[2] = NumericEntry{{0, 1, 5}, {0, 1, 0}};
    Script s;
    s.Pick(box, 0);
    s.Load();
    EXPECT_EQ(ModifyObjectNumeric(2), 1);   // the test hook answers SET
    EXPECT_FLOAT_EQ(Obj(box).translate[1], -1);
    EXPECT_FLOAT_EQ(Obj(box).translate[2], 0);
    EXPECT_EQ(NumericEntries[2].values[2], 0);   // unused axis back to its default
}

TEST_F(Modify, AttributesOfTheSelection) {
    const int32_t a = Add(ObjBox), b = Add(ObjBox), hidden = Add(ObjBox), other = Add(ObjBox);
    Select(a), Select(b), Select(hidden);
    // A hidden object can still count as selected, but the attributes must pass it over.
    Obj(hidden).hidden = 1;
    // One box starts with shadows and one without, so an option that toggled instead of setting
    // would fail on one of them.
    Obj(b).castShadows = 0;
    IncrementOmniLightCount();
    reloadCheck = false;   // a light counted, never set up
    // 0 turns an attribute off, 1 leaves it as it is and 2 turns it on.
    const int off[5] = {0, 1, 2, 1, 2};   // no shadows, let, hollow, let, looks_like
    ApplySelectedAttributes(off);
    for (int32_t i : {a, b}) {
        EXPECT_EQ(Obj(i).castShadows, 0);
        EXPECT_EQ(Obj(i).scaleTexture, 1);
        EXPECT_EQ(Obj(i).hollow, 1);
        EXPECT_EQ(Obj(i).looksLike, 1);
        EXPECT_EQ(Obj(i).looksLikeKind, LightOmni);
    }
    EXPECT_EQ(Obj(hidden).castShadows, 1);
    EXPECT_EQ(Obj(other).looksLike, 0);
    // The count is held apart from the objects' flags, so both are cleared by hand.
    SelectedCount = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) Obj(i).selected = 0;
    ClearRecordedMessages();
    EditSelectedAttributes();
    EXPECT_STREQ(RecordedMessageAt(0).text, "ERROR MIRDAN|There's no selected objects...");
}

TEST_F(Modify, BlobOptionsAndGroups) {
    // New blobs take these globals as their shape values: strength in shape[0], threshold in
    // shape[1], group in shape[2].
    BlobStrength = 1, BlobThreshold = 0.5f, BlobGroup = 2;
    const int32_t a = Add(ObjSphericalBlob), b = Add(ObjCylindricalBlob);
    BlobGroup = 5, BlobThreshold = 0.25f;
    const int32_t c = Add(ObjSphericalBlob);
    Add(ObjSphere);
    // Gives the lowest group above the argument and 0 after the last, so a walk from 0 meets 2,
    // then 5, then stops. The plain sphere adds no group.
    EXPECT_EQ(FindNextBlobGroup(0), 2);
    EXPECT_EQ(FindNextBlobGroup(2), 5);
    EXPECT_EQ(FindNextBlobGroup(5), 0);
    EXPECT_FLOAT_EQ(GetBlobGroupThreshold(5), 0.25f);
    // A group without blobs gives 0, which no group can have as its threshold, since 0 is refused
    // below.
    EXPECT_EQ(GetBlobGroupThreshold(3), 0);
    EXPECT_EQ(FindBlobGroupByThreshold(0.5f), 2);

    const struct {
        int group;
        double threshold, strength;
        const char* error;
    } refused[] = {{-1, 0.5, 1, "Invalid group number (<=0)"},
                   {2, 0, 1, "Invalid blob threshold value (<=0)"},
                   {2, 0.5, 0, "Invalid component strength (=0)"},
                   {7, 0.5, 1, "No correlation between threshold and group !"}};
    // Each row has one fault and must leave the blob in group 2. In the last, group 7 has no blob
    // and 0.5 is already group 2's threshold.
    for (const auto& r : refused) {
        ClearRecordedMessages();
        EXPECT_EQ(ApplyBlobOptions(a, r.group, r.threshold, r.strength), 0);
        EXPECT_EQ(std::string(RecordedMessageAt(0).text), std::string("ERROR MIRDAN|") + r.error);
        EXPECT_FLOAT_EQ(Obj(a).shape[2], 2);
    }
    // A new threshold for the group: asked, then the whole group follows.
    ClearRecordedMessages();
    EXPECT_EQ(ApplyBlobOptions(a, 2, 0.75, 3), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "THRESHOLD|Change threshold group, which was 0.5000 ?");
    // Only the first blob was passed in, yet the second shares group 2 and follows; the third, in
    // group 5, keeps 0.25.
    EXPECT_FLOAT_EQ(Obj(b).shape[1], 0.75f);
    EXPECT_FLOAT_EQ(Obj(c).shape[1], 0.25f);
    // An accepted strength also becomes the setting that the next new blob starts with.
    EXPECT_FLOAT_EQ(BlobStrength, 3);
    // Joining an existing group with its threshold.
    EXPECT_EQ(ApplyBlobOptions(b, 5, 0.25, 1), 1);
    EXPECT_FLOAT_EQ(Obj(b).shape[2], 5);
}

}  // namespace
