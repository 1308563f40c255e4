// The render column's dialogs, driven by scripted mouse clicks on their
// controls: what Ok stores, what Cancel and Esc keep.
#include <gtest/gtest.h>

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
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "render_rig.h"

namespace {

class RenderDialogTest : public RenderRig {
protected:
    void SetUp() override {
        RenderRig::SetUp();
        OpenInterface();
    }
    void Play(const std::string& script) {
        std::string error;
        ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
    }
    // A press long enough for every poll of the dialog's loop to see it.
    static std::string ClickAt(int32_t x, int32_t y) {
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown left\nwait 40\nup left\nwait 40\n";
    }
    static std::string Option(int id) { return ClickAt(OptionButtons[id].x + 6, OptionButtons[id].y + 6); }
    static std::string Toggle(int id) { return ClickAt(ToggleBoxes[id].x + 6, ToggleBoxes[id].y + 6); }
    static std::string Button(int id) { return ClickAt(Buttons[id].x + Buttons[id].w / 2, Buttons[id].y + Buttons[id].h / 2); }
    // Replaces a field's text: a click on it, the old text deleted, Enter.
    static std::string Type(int id, const std::string& text) {
        std::string s = ClickAt(EditFields[id].x + 4, EditFields[id].y + 4) + "key End\n";
        for (int i = 0; i < 12; ++i) s += "wait 5\nkey Backspace\n";
        return s + "wait 5\ntype " + text + "\nwait 5\nkey Enter\nwait 40\n";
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

}  // namespace
