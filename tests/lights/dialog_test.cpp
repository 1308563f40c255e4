// The camera and light dialogs, driven by timed keys and clicks: values read
// back, values POV-Ray cannot render refused, Cancel changing nothing, the
// lens flare chooser.
#include <cstring>
#include <string>

#include "lights/lights_fixture.h"
#include "modeller/core/program.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/light_family.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/setup_dialog.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "support/test_drive.h"

namespace {

class DialogTest : public LightsTest {
protected:
    static std::string Key(const char* name) { return std::string("key ") + name + "\nwait 30\n"; }
    static std::string Keys(int count, const char* name) {
        std::string script;
        for (int i = 0; i < count; ++i) script += Key(name);
        return script;
    }
    static std::string Type(const std::string& text) {
        std::string script;
        for (char c : text) script += std::string("type ") + c + "\nwait 30\n";
        return script;
    }
    static std::string ClickAt(int32_t x, int32_t y) {
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\ndown left\nwait 30\nup left\nwait 5\n";
    }
    // A click on the marker of a stored point in the front view.
    static std::string ClickOn(const float point[3]) {
        const ScreenPoint p = ScreenOf(ViewFront, point);
        // The direction cursor's active point is 7 pixels from the driver's.
        return "wait 20\n" + ClickAt(p.x - 7, p.y - 7) + "wait 20\n";
    }
    // The field `id` replaced by `text`: TAB from field to field, the old
    // text deleted.
    static std::string Retype(int tabs, const std::string& text) {
        return Keys(tabs, "Tab") + Key("Home") + Keys(12, "Del") + Type(text) + Key("Enter");
    }
};

TEST_F(DialogTest, CameraSetupReadsBackTheUsersCoordinatesAndRefusesText) {
    CreateCamera();
    // Aperture (field 1): "abc" is refused with the box, and the dialog stays;
    // typed again as 0 it goes. Location Y (field 5): 2, stored negated.
    Script(ClickOn(CameraTable[1].location) + Retype(2, "abc") + Retype(4, "2") + Key("Enter") + Retype(7, "0") +
           Key("Enter"));
    EditCameraSetup();
    EXPECT_TRUE(TestInputScriptDone());
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "Aperture: \"abc\""), nullptr);
    EXPECT_EQ(CameraTable[1].aperture, 0.0f);
    EXPECT_FLOAT_EQ(CameraTable[1].location[1], -2.0f);
    // Fields left as they were keep the value they showed in full.
    EXPECT_EQ(CameraTable[1].location[2], 5.00001f);
    EXPECT_EQ(CameraTable[1].lookAt[0], 0.00001f);
    EXPECT_EQ(CameraTable[1].blurSamples, 25.0f);
}

TEST_F(DialogTest, CameraSetupRefusesAnEyeOnItsLookAtAndCancelKeepsEverything) {
    CreateCamera();
    const Camera before = CameraTable[1];
    // Location Z (field 6) typed as the look_at's: refused; Esc then cancels.
    Script(ClickOn(CameraTable[1].location) + Retype(7, "-0.00001") + Key("Enter") + Key("Esc"));
    EditCameraSetup();
    EXPECT_TRUE(TestInputScriptDone());
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "same place"), nullptr);
    EXPECT_EQ(std::memcmp(&CameraTable[1], &before, sizeof before), 0);
}

TEST_F(DialogTest, CameraSetupRefusesFocalBlurWithoutSamples) {
    CreateCamera();
    CameraTable[1].focalBlur = 1;
    CameraTable[1].blurSamples = 0;   // as a scene file may hold it
    Script(ClickOn(CameraTable[1].location) + Key("Enter") + Key("Esc"));
    EditCameraSetup();
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "blur sample"), nullptr);
    EXPECT_EQ(CameraTable[1].blurSamples, 0.0f);
}

TEST_F(DialogTest, NumbersNoFloatHoldsAreRefused) {
    CreateLight(LightOmni);
    Script(ClickOn(OmniLights[1].location) + Retype(2, "1e39") + Key("Enter") + Key("Esc"));
    EditOmniLightSetup(1);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_EQ(OmniLights[1].location[0], 0.0f);
}

TEST_F(DialogTest, PlacingTheEyeOnTheLookAtIsRefused) {
    CreateCamera();
    const Camera before = CameraTable[1];
    // "Place to <0,0,0>" on the eye of the new camera, whose look_at is
    // 0.00001 from the origin: refused after the question.
    Script(ClickOn(CameraTable[1].location) + Key("Esc"));
    PlaceCamera();   // learns where the options are
    const OptionButton origin = LastClosedDialogControls().options[15];
    Script(ClickOn(CameraTable[1].location) + ClickAt(origin.x + 5, origin.y + 5) + Key("Enter"));
    PlaceCamera();
    EXPECT_TRUE(TestInputScriptDone());
    ASSERT_EQ(RecordedMessageCount(), 2);
    EXPECT_STREQ(RecordedMessageAt(0).text, "Reset eye position to <0,0,0>|Do you really want to change it ?|");
    EXPECT_EQ(std::memcmp(&CameraTable[1], &before, sizeof before), 0);

    // Swapping eye and look_at is always possible.
    Script(ClickOn(CameraTable[1].location) + Key("Esc"));
    PlaceCamera();
    const OptionButton invert = LastClosedDialogControls().options[14];
    Script(ClickOn(CameraTable[1].location) + ClickAt(invert.x + 5, invert.y + 5) + Key("Enter"));
    PlaceCamera();
    EXPECT_FLOAT_EQ(CameraTable[1].location[2], 0.00001f);
    EXPECT_FLOAT_EQ(CameraTable[1].lookAt[2], 5.00001f);
}

TEST_F(DialogTest, OmniSetupStoresTheFieldsAndCancelLeavesThem) {
    CreateLight(LightOmni);
    Script(ClickOn(OmniLights[1].location) + Key("Esc"));
    EditOmniLightSetup(1);   // learns where the check boxes are
    const DialogControlState& had = LastClosedDialogControls();
    const ToggleBox on = had.toggles[15], fade = had.toggles[11];
    const OptionButton quadratic = had.options[12];
    const std::string changes = ClickAt(on.x + 5, on.y + 5) + ClickAt(fade.x + 5, fade.y + 5) +
                                ClickAt(quadratic.x + 5, quadratic.y + 5) + Retype(1, "250") + Retype(2, "-1.5");

    Script(changes + Key("Esc"));
    EditOmniLightSetup(1);
    EXPECT_EQ(OmniLights[1].on, 1);
    EXPECT_EQ(OmniLights[1].fadeDistance, 100.0f);

    Script(changes + Key("Enter"));
    EditOmniLightSetup(1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(OmniLights[1].on, 0);
    EXPECT_EQ(OmniLights[1].fade, 1);
    EXPECT_EQ(OmniLights[1].fadePower, FadeQuadratic);
    EXPECT_EQ(OmniLights[1].fadeDistance, 250.0f);
    EXPECT_EQ(OmniLights[1].location[1], 1.5f);   // the user's y = -1.5
}

TEST_F(DialogTest, AreaSizesOfZeroAreRefused) {
    CreateLight(LightArea);
    AreaLights[1].size1 = 0;   // as a scene file may hold it
    Script("wait 20\n" + Key("Enter") + Key("Esc"));
    EditAreaLightSetup(1);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "at least one"), nullptr);
    EXPECT_EQ(AreaLights[1].size1, 0);

    // A spotlight's sizes count only with its area box checked.
    CreateLight(LightSpot);
    SpotLights[1].size2 = 0;
    SpotLights[1].location[0] = 4;
    Script("wait 20\n" + Retype(2, "3") + Key("Enter"));
    EditSpotLightSetup(1);
    EXPECT_EQ(SpotLights[1].location[0], 3.0f);
    EXPECT_EQ(RecordedMessageCount(), 1);
}

TEST_F(DialogTest, SizeDialogAcceptsWithEnterAndCancelsWithAnyOtherKey) {
    CreateLight(LightCylindrical);
    Script("wait 20\n" + Key("Esc"));
    EditCylindricalLightSize(1);   // learns where the slider is
    const Slider s = LastClosedDialogControls().sliders[0];
    const std::string bigger = ClickAt(s.x + s.length + 10, s.y) + ClickAt(s.x + s.length + 10, s.y);
    struct Case {
        const char* key;
        int size;
    } cases[] = {{"Enter", 5}, {"Esc", 5}, {"a", 5}, {"F1", 5}};
    for (const Case& c : cases) {
        Script("wait 20\n" + bigger + Key(c.key));
        EditCylindricalLightSize(1);
        EXPECT_EQ(CylindricalLights[1].size, c.size) << c.key;
        EXPECT_TRUE(TestInputScriptDone());
    }
}

TEST_F(DialogTest, LensFlareChosenInLowerCaseIsStoredInCapitalsAndStaysOnCancel) {
    TestDrive home{'D'};
    home.folder.Write("OBJECTS/FLARE/none.flr", "");
    home.folder.Write("OBJECTS/FLARE/sun.flr", "#declare x = 1;");
    StartDrive = "D:";
    StartDirectory = "";
    CreateLight(LightSpot);
    DefineButton(59, 10, 10, 100, 20, "[None]", 1, 0, "");
    // The list ends with none.flr, sun.flr: a first look tells how long it is.
    Script("wait 20\n" + Key("Esc"));
    ChooseLensFlare(SpotLights[1].flare, 59);
    const ListBox& list = LastClosedDialogControls().lists[0];
    const int entries = list.count;
    ASSERT_GE(entries, 2);
    EXPECT_STREQ(list.entries[entries - 1], "sun.flr");
    Script("wait 20\n" + Keys(entries - 1, "Down") + Key("Enter"));
    ChooseLensFlare(SpotLights[1].flare, 59);
    EXPECT_STREQ(SpotLights[1].flare.c_str(), "SUN.FLR");
    EXPECT_STREQ(Buttons[59].label, "SUN.FLR");   // the file's name in capitals
    Script("wait 20\n" + Keys(entries - 2, "Down") + Key("Enter"));
    ChooseLensFlare(SpotLights[1].flare, 59);
    EXPECT_STREQ(SpotLights[1].flare.c_str(), "None");
    EXPECT_STREQ(Buttons[59].label, "[none]");
    Script("wait 20\n" + Key("Esc"));
    ChooseLensFlare(SpotLights[1].flare, 59);
    EXPECT_STREQ(SpotLights[1].flare.c_str(), "None");
    StartDrive = "C:";
}

}  // namespace
