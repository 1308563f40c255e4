// "Texture parameters" (the fourteen finish overrides) and "Texture setup",
// driven by clicks on their check boxes, slider arrows and thumbs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "platform/testing.h"
#include "textures/texture_fixture.h"

namespace {

// Works the finish dialog and the setup dialog through screen positions computed from the screen's
// centre. The small helpers append clicks and drags to a script, which must be loaded before the
// dialog is called because the dialog reads its input from there until Enter or Esc. Rows are
// numbered by the Finish constants, which also index finishOn, so one constant names a row, its
// slider and its switch. The tests then compare the values and switches of the objects, which are
// separate: a value can be present while its switch is off.
class Finish : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        MessageBoxAutoAnswer = -1;
        DrawInterface(0);
    }
    // Row i of the dialog: its slider's track and check box.
    static int RowY(int i) { return ScreenCentreY - 130 + 20 * i; }
    static int SliderX() { return ScreenCentreX - 147; }
    // A click flips the box, so the same call ticks a clear row and clears a ticked one.
    static void Tick(Script& s, int i) { ClickAt(s, ScreenCentreX + 45, RowY(i) - 1); }
    static void StepUp(Script& s, int i, int times) {
        // Each click on the arrow right of the track adds one step, so three clicks take a value
        // of 20 to 23.
        for (int k = 0; k < times; ++k) ClickAt(s, SliderX() + 112, RowY(i));
    }
    // The thumb of slider i dragged from its value's place by dx pixels.
    static void DragThumb(Script& s, int i, int from, int dx) {
        // `from` is the thumb's place in pixels along the track, not the slider's value; a wrong
        // one would miss the thumb. The button goes down before the move and up after it, with a
        // wait after each step.
        s.Move(SliderX() + from, RowY(i)).Wait().Text("down left\n").Wait().Move(SliderX() + from + dx, RowY(i)).Wait();
        s.Text("up left\n").Wait();
    }
    // Over a slider the cursor becomes the arrow, whose active point is the
    // driver position (after a viewport click the direction cursor's is 7
    // pixels further: this place is over the slider for both).
    static void Settle(Script& s) { s.Move(SliderX() + 50, RowY(13) - 4).Wait(50); }
};

TEST_F(Finish, OneObjectTakesEveryTickedValueAndLosesTheUnticked) {
    const int32_t box = Add(ObjBox);
    SceneObject& o = Obj(box);
    // Three starting states: a value that is switched on, one stored with its switch off, and a
    // ratio of 1.0 whose thumb sits 20 pixels along.
    o.finish.phong = 50, o.finishOn[FinishPhong] = 1;
    o.finish.reflection = 20;
    o.finish.ior = 1.0f;
    Script s;
    Settle(s);
    Tick(s, FinishReflection);
    StepUp(s, FinishReflection, 3);
    // Phong starts ticked, so this clears it.
    Tick(s, FinishPhong);
    // 20 pixels stand for 1.0, so a pixel is worth 0.05 and 10 more pixels add 0.5.
    DragThumb(s, FinishIor, 20, 10);   // from 1.0 (20 pixels) to 1.5
    Tick(s, FinishIor);
    s.Key("Enter");
    s.Load();
    EXPECT_EQ(EditTextureFinish(box), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(o.finish.reflection, 23);
    EXPECT_EQ(o.finishOn[FinishReflection], 1);
    // Clearing the box turns only the switch off; the value stays for later.
    EXPECT_EQ(o.finish.phong, 50);
    EXPECT_EQ(o.finishOn[FinishPhong], 0);
    EXPECT_FLOAT_EQ(o.finish.ior, 1.5f);
    EXPECT_EQ(o.finishOn[FinishIor], 1);
    for (int i : {FinishDiffuse, FinishSpecular, FinishFadePower}) EXPECT_EQ(o.finishOn[i], 0) << i;
}

TEST_F(Finish, TheSelectionStartsFromZeroAndOnlyGainsTickedSwitches) {
    const int32_t a = Add(ObjBox, -2), b = Add(ObjBox), c = Add(ObjBox, 2);
    Obj(a).finish.specular = 30, Obj(a).finishOn[FinishSpecular] = 1;
    // Stored but switched off: had the dialog started from this object's value, two steps would
    // give 62 and not 2.
    Obj(a).finish.diffuse = 60;
    Select(a);
    Select(b);
    Obj(b).hidden = 1;
    SelectionOnly(true);
    Script s;
    s.ClickIn(0).Wait(100);
    Settle(s);
    Tick(s, FinishDiffuse);
    StepUp(s, FinishDiffuse, 2);
    // The first Enter accepts the dialog, the second the question that follows it.
    s.Key("Enter").Wait(100).Key("Enter");
    s.Load();
    // 0 stands for the selection instead of one object's index.
    EXPECT_EQ(EditTextureFinish(0), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(Obj(a).finish.diffuse, 2);
    EXPECT_EQ(Obj(a).finishOn[FinishDiffuse], 1);
    EXPECT_EQ(Obj(a).finish.specular, 30) << "unticked: left as it was";
    EXPECT_EQ(Obj(a).finishOn[FinishSpecular], 1);
    EXPECT_EQ(Obj(b).finishOn[FinishDiffuse], 0) << "hidden";
    EXPECT_EQ(Obj(c).finishOn[FinishDiffuse], 0) << "not selected";
    // Keeps the subscript below from becoming -1 when no box was shown.
    ASSERT_GE(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(RecordedMessageCount() - 1).text,
                 "Change finish statements|Do you really want to change the finish|statement of all 2 selected objects ?|");
}

TEST_F(Finish, CancelOrARefusedQuestionChangesNothing) {
    const int32_t a = Add(ObjBox);
    Obj(a).finish.ambient = 10, Obj(a).finishOn[FinishAmbient] = 1;
    // A full copy taken before the dialog, so that every finish value and switch can be compared,
    // not just the two rows touched.
    const SceneObject before = Obj(a);
    Script s;
    Settle(s);
    // Both edits would be visible if they were kept: this clears a ticked row, and the next line
    // raises another row's value.
    Tick(s, FinishAmbient);
    StepUp(s, FinishCrand, 4);
    s.Key("Esc");
    s.Load();
    EXPECT_EQ(EditTextureFinish(a), 0);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(std::memcmp(&Obj(a).finish, &before.finish, sizeof before.finish), 0);
    EXPECT_EQ(std::memcmp(Obj(a).finishOn, before.finishOn, sizeof before.finishOn), 0);

    Select(a);
    SelectionOnly(true);
    Script t;
    t.ClickIn(0).Wait(100);
    Settle(t);
    Tick(t, FinishCrand);
    // Here the dialog itself is accepted and only the question is refused, which must also give 0
    // and change nothing.
    t.Key("Enter").Wait(100).Key("Esc");
    t.Load();
    EXPECT_EQ(EditTextureFinish(0), 0);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(Obj(a).finishOn[FinishCrand], 0);
}

TEST_F(Finish, OverTheObjectDialogItsControlsComeBack) {
    const int32_t a = Add(ObjBox);
    // Toggle boxes and sliders live in global tables shared by all dialogs. These two entries play
    // the dialog underneath, whose controls must be back when the finish dialog closes.
    DefineToggleBox(12, 10, 10, "selected", 1, "");
    DefineSlider(3, 20, 30, 80, 0, 10, 7, 1, "theirs");
    // No script is loaded here; the automatic answer lets the dialog end by itself.
    MessageBoxAutoAnswer = 1;
    EXPECT_EQ(EditTextureFinish(a), 0);
    EXPECT_STREQ(ToggleBoxes[12].label, "selected");
    EXPECT_EQ(ToggleBoxes[12].state, 1);
    EXPECT_FLOAT_EQ(Sliders[3].value, 7);
    EXPECT_STREQ(Sliders[3].label, "theirs");
}

TEST_F(Finish, TextureSetupSwitchesTheCheckBeforeARender) {
    // The offsets add up to a point 75 pixels left of the centre and 7 above it, inside the check
    // box.
    const int x = ScreenCentreX - 95 + 15 + 5, y = ScreenCentreY - 40 + 28 + 5;
    const struct {
        const char* key;
        // The click clears the switch in both rows: Esc drops the change, so 1 stays, and Enter
        // stores 0.
        uint8_t after;
    } cases[] = {{"Esc", 1}, {"Enter", 0}};
    for (const auto& c : cases) {
        // Set again for each row, so that the result of one does not decide the next.
        Config.AnalyseTexture = 1;
        Script s;
        ClickAt(s, x, y).Key(c.key);
        s.Load();
        EditTextureSetup();
        EXPECT_TRUE(TestInputScriptDone());
        EXPECT_EQ(Config.AnalyseTexture, c.after) << c.key;
    }
}

}  // namespace
