// The render column's dialogs, driven by scripted mouse clicks on their
// controls: what Ok stores, what Cancel and Esc keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/slider.h"
#include "modeller/edit/camera_data.h"
#include "modeller/ui/window.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "render_rig.h"
#include "support/png_image.h"

namespace {

DialogControlState& Learned() {
    static DialogControlState state;
    return state;
}
const DialogControlState& Had() { return Learned(); }

class RenderDialogTest : public RenderRig {
protected:
    void SetUp() override {
        RenderRig::SetUp();
        OpenInterface();
    }
    // Where the controls of the dialog learned last are (Learn).
    static std::string Option(int id) { return ClickAt(Had().options[id].x + 6, Had().options[id].y + 6); }
    static std::string Toggle(int id) { return ClickAt(Had().toggles[id].x + 6, Had().toggles[id].y + 6); }
    static std::string Button(int id) {
        const ::Button& b = Had().buttons[id];
        return ClickAt(b.x + b.w / 2, b.y + b.h / 2);
    }
    // Replaces a field's text: a click on it, the old text deleted, Enter.
    static std::string Type(int id, const std::string& text) {
        std::string s = ClickAt(Had().fields[id].x + 4, Had().fields[id].y + 4) + "key End\n";
        for (int i = 0; i < 12; ++i) s += "wait 10\nkey Backspace\n";
        for (char c : text) s += std::string("wait 10\nkey ") + c + "\n";
        return s + "wait 10\nkey Enter\nwait 40\n";
    }
    // A click on a field and keys typed, without Enter (which would answer
    // Ok where the field takes no input).
    static std::string TypeAt(int id, const std::string& text) {
        std::string s = ClickAt(Had().fields[id].x + 4, Had().fields[id].y + 4);
        for (char c : text) s += std::string("wait 10\nkey ") + c + "\n";
        return s + "wait 40\n";
    }
    static std::string Shot(const std::string& name) {
        return std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    }
};

// Every dialog opens over the screen, and Esc leaves it with the settings
// and the screen as they were (a screenshot of each is kept for a person).
TEST_F(RenderDialogTest, EscLeavesEveryDialogWithNothingChanged) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"render-options", [] { EditRenderOptions(); }},
        {"fog", [] { EditFogLayers(); }},
        {"atmosphere", [] { EditAtmosphere(); }},
        {"render-setup", [] { EditRenderSetup(); }},
        {"display-card", [] { ChooseRenderDisplayCard(); }},
        {"format-output", [] { EditPovOutputFormat(); }},
    };
    SetRenderOptionFlag(FlagResolution640x480, 1);
    SetRenderOptionFlag(FlagQualityOptimum, 1);
    Atmosphere.distance = 0;   // shown as 10
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FogLayer fog = FogLayers[0];
        const RadiositySettings radiosity = Radiosity;
        const uint8_t flags19 = RenderOptionFlags[FlagResolution640x480];
        const std::vector<uint8_t> before(VideoPixels(), VideoPixels() + VideoWidth() * VideoHeight());
        Play("wait 200\nshot " + Shot(std::string("dialog-") + c.name + ".png") + "\nkey Esc\n");
        c.open();
        EXPECT_TRUE(TestInputScriptDone());
        EXPECT_EQ(std::memcmp(&fog, &FogLayers[0], sizeof fog), 0);
        EXPECT_EQ(std::memcmp(&radiosity, &Radiosity, sizeof radiosity), 0);
        EXPECT_EQ(RenderOptionFlags[FlagResolution640x480], flags19);
        EXPECT_EQ(Config.GraphicCard, 'G');
        EXPECT_EQ(SoftTabWidth, 2);
        const std::vector<uint8_t> after(VideoPixels(), VideoPixels() + VideoWidth() * VideoHeight());
        // The message row at the bottom keeps the last status and help texts.
        int differ = -1;
        for (int i = 0; i < MessageRowY * VideoWidth() && differ < 0; ++i)
            if (after[i] != before[i]) differ = i;
        EXPECT_EQ(differ, -1) << "the window is closed; first change at " << differ % VideoWidth() << ","
                              << differ / VideoWidth();
    }
    EXPECT_EQ(Atmosphere.distance, 10.0f);
}

// No label of any control runs out of its window or is cut: past the end of
// each label (before the start of an edit field's caption) the screen shows
// the window, not what lay under it. The records of the option buttons,
// check boxes and edit fields keep what the dialog defined.
TEST_F(RenderDialogTest, EveryLabelStaysWholeInsideItsWindow) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"render-options", [] { EditRenderOptions(); }}, {"fog", [] { EditFogLayers(); }},
        {"atmosphere", [] { EditAtmosphere(); }},        {"render-setup", [] { EditRenderSetup(); }},
        {"display-card", [] { ChooseRenderDisplayCard(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (OptionButton& b : OptionButtons) b.state = 3;
        for (ToggleBox& b : ToggleBoxes) b.state = 3;
        for (EditField& f : EditFields) f.label[0] = '\0';
        std::vector<uint32_t> before(static_cast<size_t>(VideoFrameWidth()) * VideoFrameHeight());
        VideoConvertToRgb(before.data(), false);
        Play("wait 200\nshot " + Shot(std::string("labels-") + c.name + ".png") + "\nkey Esc\n");
        c.open();
        const DialogControlState& had = LastClosedDialogControls();   // the controls as the dialog had them
        PngImage shot;
        ASSERT_TRUE(ReadPngFile(Shot(std::string("labels-") + c.name + ".png"), shot));
        // A spot the window covers differs from the screen before it opened.
        auto covered = [&](int32_t x, int32_t y) { return shot.At(x, y) != before[static_cast<size_t>(y) * shot.width + x]; };
        int checked = 0;
        for (int id = 0; id < OptionButtonCount; ++id) {
            const OptionButton& b = had.options[id];
            if (b.state == 3) continue;
            ++checked;
            EXPECT_TRUE(covered(b.x + 16 + GetTextWidth(b.label) + 2, b.y + 6)) << "option " << id << " '" << b.label << "'";
        }
        for (int id = 1; id < ToggleBoxCount; ++id) {
            const ToggleBox& b = had.toggles[id];
            if (b.state == 3) continue;
            ++checked;
            EXPECT_TRUE(covered(b.x + 16 + GetTextWidth(b.label) + 2, b.y + 6)) << "check box " << id << " '" << b.label << "'";
        }
        for (int id = 0; id < EditFieldCount; ++id) {
            const EditField& f = had.fields[id];
            if (!f.label[0]) continue;
            ++checked;
            EXPECT_TRUE(covered(f.x - GetTextWidth(f.label) - 5 - 2, f.y + 4)) << "field " << id << " '" << f.label << "'";
        }
        EXPECT_GT(checked, 0);
    }
    // The display cards' names whole, as labels.
    EXPECT_STREQ(LastClosedDialogControls().options[8].label, "video 7 vega (cirrus) vga 360x480");
    EXPECT_STREQ(LastClosedDialogControls().options[18].label, "diamond computer systems speedstar 24x");
}

// The dialog runs once, left with Esc, so that the clicks of the real run
// know where its controls are: the controls it had when it closed.
void Learn(const std::function<void()>& dialog) {
    std::string error;
    ASSERT_TRUE(TestLoadInputScript("wait 50\nkey Esc\n", error)) << error;
    dialog();
    Learned() = LastClosedDialogControls();
}

TEST_F(RenderDialogTest, RenderOptionsOkStoresFlagsValuesAndThePreset) {
    SetRenderOptionFlag(FlagContinueTrace, 1);
    SetRenderOptionFlag(FlagResolution1024x768, 1);
    SetRenderOptionFlag(FlagQualityQuick, 1);
    Learn([] { EditRenderOptions(); });
    EXPECT_EQ(RenderOptionFlags[FlagContinueTrace], 0) << "cleared when the dialog opens";
    EXPECT_EQ(RenderOptionFlags[FlagResolution1024x768], 0);
    EXPECT_EQ(RenderOptionFlags[FlagQualityQuick], 1) << "Esc stores nothing";
    // Buffer on, 640 x 480, "textures", radiosity on with the "Fast" preset.
    Play(Toggle(10) + Option(18) + Option(25) + Toggle(29) + Option(29) + Button(ButtonOk));
    EXPECT_EQ(EditRenderOptions(), 0);
    EXPECT_EQ(RenderOptionFlags[FlagBufferImage], 1);
    EXPECT_EQ(RenderOptionFlags[FlagResolution640x480], 1);
    for (int flag : {15, 16, 17, 18, 20, 21}) EXPECT_EQ(RenderOptionFlags[flag], 0) << flag;
    EXPECT_EQ(RenderOptionFlags[FlagQualityTexture], 1);
    EXPECT_EQ(RenderOptionFlags[FlagQualityQuick], 0);
    EXPECT_EQ(Radiosity.on, 1);
    EXPECT_EQ(Radiosity.preset, RadiosityFast);
    EXPECT_EQ(Radiosity.count, 80);
    EXPECT_FLOAT_EQ(Radiosity.errorBound, 0.4f);
    EXPECT_FLOAT_EQ(Radiosity.grayThreshold, 0.6f);
    EXPECT_FLOAT_EQ(Radiosity.lowErrorFactor, 0.9f);
    EXPECT_EQ(Radiosity.nearestCount, 5);
    EXPECT_FLOAT_EQ(Radiosity.minimumReuse, 0.025f);
    EXPECT_EQ(Radiosity.recursionLimit, 1);
}

TEST_F(RenderDialogTest, ManualAfterAPresetKeepsItsValuesAndLetsThemBeEdited) {
    Learn([] { EditRenderOptions(); });
    // Fields of the radiosity box only take input under "Manual": the count
    // typed while "Normal" is chosen is not taken.
    Play(TypeAt(4, "999") + Option(29) + Option(27) + Type(10, "12") + Button(ButtonOk));
    EXPECT_EQ(EditRenderOptions(), 0);
    EXPECT_EQ(Radiosity.preset, RadiosityManual);
    EXPECT_EQ(Radiosity.count, 80);          // from "Fast", kept by "Manual"
    EXPECT_EQ(Radiosity.nearestCount, 12);   // typed under "Manual"
}

TEST_F(RenderDialogTest, OtherResolutionFieldsOnlyWithTheOtherResolution) {
    Learn([] { EditRenderOptions(); });
    Play(TypeAt(13, "200") + Option(21) + Type(14, "150") + Button(ButtonOk));
    EXPECT_EQ(EditRenderOptions(), 0);
    EXPECT_EQ(Config.ResolutionX, 320);
    EXPECT_EQ(Config.ResolutionY, 150);
    EXPECT_EQ(RenderOptionFlags[FlagResolutionOther], 1);
}

TEST_F(RenderDialogTest, AFieldThatHoldsNoNumberKeepsTheDialogOpen) {
    SetRenderOptionFlag(FlagAntialiasing, 1);
    Learn([] { EditRenderOptions(); });
    Play(Type(0, "abc") + Toggle(10) + Button(ButtonOk) + "wait 50\nkey Esc\n");
    EXPECT_EQ(EditRenderOptions(), 2);
    EXPECT_NE(Messages().find("The value \"abc\" of \"Threshold\"|isn't a number !"), std::string::npos) << Messages();
    EXPECT_EQ(Config.AntiAliasValue, 0.3);
    EXPECT_EQ(RenderOptionFlags[FlagBufferImage], 0);
    EXPECT_EQ(RenderOptionFlags[FlagAntialiasing], 1);
}

TEST_F(RenderDialogTest, ResolutionGroupsAsTheFlagsLeaveThem) {
    // Two "Resolution=" lines of the configuration: both options show on.
    SetRenderOptionFlag(FlagResolution128x96, 1);
    SetRenderOptionFlag(FlagResolution640x480, 1);
    Learn([] { EditRenderOptions(); });
    EXPECT_EQ(Had().options[15].state, 1);
    EXPECT_EQ(Had().options[18].state, 1);
    // 1024 x 768 is cleared at opening: Ok without a choice sets no size.
    ClearRenderOptionFlags();
    SetRenderOptionFlag(FlagResolution1024x768, 1);
    Play(Button(ButtonOk));
    EXPECT_EQ(EditRenderOptions(), 0);
    for (int flag = FlagResolutionOther; flag <= FlagResolution1024x768; ++flag) EXPECT_EQ(RenderOptionFlags[flag], 0) << flag;
}

TEST_F(RenderDialogTest, CancelKeepsTheFlagsButTheFourClearedAtOpening) {
    for (int flag : {FlagContinueTrace, FlagResolution800x600, FlagLightBuffer}) SetRenderOptionFlag(flag, 1);
    Learn([] { EditRenderOptions(); });
    SetRenderOptionFlag(FlagContinueTrace, 1);
    Play(Toggle(22) + Option(15) + Button(ButtonCancel));
    EXPECT_EQ(EditRenderOptions(), 1);
    EXPECT_EQ(RenderOptionFlags[FlagContinueTrace], 0);
    EXPECT_EQ(RenderOptionFlags[FlagResolution800x600], 0);
    EXPECT_EQ(RenderOptionFlags[FlagLightBuffer], 1);
    EXPECT_EQ(RenderOptionFlags[FlagResolution128x96], 0);
}

TEST_F(RenderDialogTest, FogLayerButtonsEditLayersZeroToFour) {
    Learn(EditFogLayers);
    // #1 edits layer 0; switching to #5 stores it first; Ok stores layer 4.
    Play(Toggle(11) + Type(0, "25") + Option(15) + Toggle(11) + Toggle(12) + Type(1, "3") + Button(ButtonOk));
    EditFogLayers();
    EXPECT_EQ(FogLayers[0].on, 1);
    EXPECT_EQ(FogLayers[0].distance, 25.0f);
    EXPECT_EQ(FogLayers[4].on, 1);
    EXPECT_EQ(FogLayers[4].type, FogLayered);
    EXPECT_EQ(FogLayers[4].altitude, 3.0f);
    EXPECT_EQ(CurrentFogLayer, 5) << "kept for the next opening";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(FogLayers[i].on, 0);
}

TEST_F(RenderDialogTest, FogCancelKeepsASwitchedLayerEscUndoesIt) {
    Learn(EditFogLayers);
    Play(Type(0, "33") + Option(12) + Button(ButtonCancel));
    EditFogLayers();
    EXPECT_EQ(FogLayers[0].distance, 33.0f) << "stored by the switch to #2";
    CurrentFogLayer = 1;
    Play(Type(0, "44") + Option(12) + "wait 50\nkey Esc\n");
    EditFogLayers();
    EXPECT_EQ(FogLayers[0].distance, 33.0f) << "Esc puts every layer back";
}

TEST_F(RenderDialogTest, ConstantFogKeepsItsAltitude) {
    FogLayers[0].altitude = 7;
    Learn(EditFogLayers);
    // The altitude field takes no input while "Layered" is off.
    Play(Type(1, "2") + Button(ButtonOk));
    EditFogLayers();
    EXPECT_EQ(FogLayers[0].altitude, 7.0f);
    EXPECT_EQ(FogLayers[0].type, FogConstant);
}

TEST_F(RenderDialogTest, AtmosphereBytesTakeZeroTo255Only) {
    Learn(EditAtmosphere);
    Play(Type(3, "256") + Button(ButtonOk) + "wait 300\n" /* the error box's beep */ + Type(3, "255") + Type(5, "0") + Option(14) + Toggle(11) + Button(ButtonOk));
    EditAtmosphere();
    EXPECT_NE(Messages().find("The value \"256\" of \"Samples\"|isn't a whole number from 0 to 255 !"), std::string::npos)
        << Messages();
    EXPECT_EQ(Atmosphere.samples, 255);
    EXPECT_EQ(Atmosphere.aaLevel, 0);
    EXPECT_EQ(Atmosphere.type, AtmosRayleigh);
    EXPECT_EQ(Atmosphere.on, 1);
}

TEST_F(RenderDialogTest, RenderSetupStoresTheGlobalsAndNeedsACamera) {
    Learn(EditRenderSetup);
    Play(Type(2, "9") + Type(6, "0.5") + Toggle(11) + Button(ButtonOk));
    EditRenderSetup();
    EXPECT_EQ(RayGlobal.maxTraceLevel, 9);
    EXPECT_FLOAT_EQ(RayGlobal.iridWavelength[1], 0.5f);
    EXPECT_EQ(Config.GenerateHidden, 1);

    CameraCount = 0;
    CurrentCamera = 0;
    const std::vector<uint8_t> before(VideoPixels(), VideoPixels() + VideoWidth() * MessageRowY);
    EditRenderSetup();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), VideoPixels())) << "no window without a camera";
}

TEST_F(RenderDialogTest, AnAssumedGammaPovRayRefusesIsRefusedInTheDialog) {
    Learn(EditRenderSetup);
    RayGlobal.assumedGamma = 2.2f;
    for (const char* typed : {"0", "-1", "0.5"}) {
        ClearRecordedMessages();
        Play(Type(1, typed) + Button(ButtonOk) + "wait 300\n" + Type(1, "1.8") + Button(ButtonOk));
        EditRenderSetup();
        EXPECT_NE(Messages().find(std::string("The value \"") + typed + "\" of \"Assumed gamma\"|isn't a number from 1 to 1000 !"),
                  std::string::npos)
            << Messages();
        EXPECT_FLOAT_EQ(RayGlobal.assumedGamma, 1.8f);
    }
}

TEST_F(RenderDialogTest, DisplayCardLetters) {
    Learn(ChooseRenderDisplayCard);
    EXPECT_EQ(Had().options[16].state, 1) << "G is the VESA adapter";
    // Names longer than a label still show whole as the help line.
    EXPECT_STREQ(Had().options[8].help, "Video 7 Vega (Cirrus) VGA 360x480");
    EXPECT_STREQ(Had().options[18].help, "Diamond Computer Systems SpeedSTAR 24X");
    // A key no control takes does not keep Enter from answering Ok.
    Play(Option(17) + "key x\nwait 20\nkey Enter\n");
    ChooseRenderDisplayCard();
    EXPECT_EQ(Config.GraphicCard, 'H');
    // A letter of no card: no button is on, and Ok keeps it.
    Config.GraphicCard = 'Z';
    Play(Button(ButtonOk));
    ChooseRenderDisplayCard();
    EXPECT_EQ(Config.GraphicCard, 'Z');
    for (int id = 0; id < 19; ++id) EXPECT_EQ(LastClosedDialogControls().options[id].state, 0);
}

TEST_F(RenderDialogTest, SoftTabWidthFromTheSlider) {
    Learn(EditPovOutputFormat);
    const Slider& s = Had().sliders[0];
    const std::string right = ClickAt(s.x + s.length + 12, s.y);
    Play(right + right + right + right + Button(ButtonOk));
    EditPovOutputFormat();
    EXPECT_EQ(SoftTabWidth, 5) << "2 and four steps, held at the top";
    SoftTabWidth = 2;
}

}  // namespace
