// The colour conversions and the three colour dialogs.
#include <cmath>

#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/slider.h"
#include "platform/input.h"
#include "support/png_image.h"
#include "modeller/ui/control_stack.h"
#include "toolkit/toolkit_fixture.h"

namespace {

TEST(ColourConversion, RgbToHsl) {
    struct Case {
        float r, g, b, h, s, l;
    } cases[] = {
        {1, 0, 0, 0, 1, 0.5f},          // red: hue 0, not a full turn
        {0, 1, 0, 1.0f / 3, 1, 0.5f},
        {0, 0, 1, 2.0f / 3, 1, 0.5f},
        {1, 1, 0, 1.0f / 6, 1, 0.5f},
        {0.5f, 0.25f, 0.25f, 0, 1.0f / 3, 0.375f},
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, l = -1;
        RgbToHsl(c.r, c.g, c.b, h, s, l);
        EXPECT_NEAR(h, c.h, 1e-6) << c.r << " " << c.g << " " << c.b;
        EXPECT_NEAR(s, c.s, 1e-6);
        EXPECT_NEAR(l, c.l, 1e-6);
    }
    // Black and greys leave the hue (and for black the saturation) alone.
    float h = 0.3f, s = 0.7f, l = 1;
    RgbToHsl(0, 0, 0, h, s, l);
    EXPECT_FLOAT_EQ(h, 0.3f);
    EXPECT_FLOAT_EQ(s, 0.7f);
    EXPECT_FLOAT_EQ(l, 0);
    RgbToHsl(0.5f, 0.5f, 0.5f, h, s, l);
    EXPECT_FLOAT_EQ(h, 0.3f);
    EXPECT_FLOAT_EQ(s, 0);
}

TEST(ColourConversion, HslToRgbAndBack) {
    float r, g, b;
    HslToRgb(0, 1, 0.5f, r, g, b);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(g, 0);
    EXPECT_FLOAT_EQ(b, 0);
    for (float hue : {0.0f, 0.2f, 0.7f, 1.0f}) {
        HslToRgb(hue, 0.8f, 0, r, g, b);
        EXPECT_EQ(r + g + b, 0.0f);
    }
    // A hue of a full turn is red, like 0.
    HslToRgb(1.0f, 1, 0.5f, r, g, b);
    EXPECT_FLOAT_EQ(r, 1);
    EXPECT_FLOAT_EQ(g, 0);
    for (float hue = 0; hue < 1; hue += 0.05f) {
        HslToRgb(hue, 0.6f, 0.4f, r, g, b);
        float h = -1, s = -1, l = -1;
        RgbToHsl(r, g, b, h, s, l);
        EXPECT_NEAR(h, hue, 1e-4) << hue;
        EXPECT_NEAR(s, 0.6f, 1e-4);
        EXPECT_NEAR(l, 0.4f, 1e-4);
    }
}

class ColourDialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
    }
    // The Ok and Cancel of the RGB editor's row, and its red slider's right
    // arrow.
    static std::string EditorOk() { return ClickAt(ScreenCentreX + 140 - 125 + 25, ScreenCentreY + 160 - 19); }
    static std::string EditorCancel() { return ClickAt(ScreenCentreX + 140 - 60 + 25, ScreenCentreY + 160 - 19); }
    static std::string RedRight() { return ClickAt(ScreenCentreX - 140 + 65 + 120 + 12, ScreenCentreY - 105 + 40); }
};

TEST_F(ColourDialogTest, RgbEditorOkAndCancelRestoreThePreviewEntry) {
    const uint8_t entry = RgbPreviewEntry();
    const uint8_t saved[3] = {InterfacePalette[entry][0], InterfacePalette[entry][1], InterfacePalette[entry][2]};
    auto expectRestored = [&] {
        EXPECT_EQ(InterfacePalette[entry][0], saved[0]);
        EXPECT_EQ(InterfacePalette[entry][1], saved[1]);
        EXPECT_EQ(InterfacePalette[entry][2], saved[2]);
        uint8_t r, g, b;
        VideoGetDacRegister(entry, r, g, b);
        EXPECT_EQ(r, saved[0] >> 2);
        EXPECT_EQ(g, saved[1] >> 2);
    };

    // Ok with no slider moved: the bytes stay.
    uint8_t red = 100, green = 150, blue = 200;
    Play("wait 10\n" + EditorOk());
    EditRgbColour(red, green, blue, "Light colour");
    EXPECT_EQ(red, 100);
    EXPECT_EQ(green, 150);
    EXPECT_EQ(blue, 200);
    expectRestored();

    // One step of red, then Ok: trunc of the single-precision value.
    Play("wait 10\n" + RedRight() + EditorOk());
    EditRgbColour(red, green, blue, "Light colour");
    const float moved = 100 / 255.0f + 0.01f;
    EXPECT_EQ(red, static_cast<uint8_t>(moved * 255));
    EXPECT_EQ(green, 150);
    expectRestored();

    // A step, then Cancel, Esc or the right button: nothing changes.
    for (const std::string& leave : {EditorCancel(), Key("Esc"), ClickAt(10, 10, "right")}) {
        uint8_t r = 10, g = 20, b = 30;
        Play("wait 10\n" + RedRight() + leave);
        EditRgbColour(r, g, b, "Light colour");
        EXPECT_EQ(r, 10);
        EXPECT_EQ(g, 20);
        EXPECT_EQ(b, 30);
        expectRestored();
    }
    EXPECT_EQ(WindowDepth, 4);
}

TEST_F(ColourDialogTest, HslSlidersFollowTheRgbOnes) {
    uint8_t red = 255, green = 0, blue = 0;
    // Red 255 -> the hue slider at 0, saturation 1, luminosity 0.5; a step of
    // luminosity moves the RGB sliders.
    const int32_t lumRight = ScreenCentreX - 140 + 65 + 120 + 12, lumY = ScreenCentreY - 105 + 150;
    Play("wait 10\n" + ClickAt(lumRight, lumY) + EditorOk());
    EditRgbColour(red, green, blue, "Colour");
    const Slider* sliders = LastClosedDialogControls().sliders;   // as the editor had them
    EXPECT_NEAR(sliders[3].value, 0.0f, 1e-6);
    EXPECT_NEAR(sliders[4].value, 1.0f, 1e-6);
    EXPECT_NEAR(sliders[5].value, 0.51f, 1e-6);
    EXPECT_EQ(red, 255);
    EXPECT_GT(green, 0);
    EXPECT_EQ(green, blue);
}

TEST_F(ColourDialogTest, PaletteIndexesFromTheSwatches) {
    struct Case {
        const char* name;
        std::string script;
        int expected;
    } cases[] = {
        {"swatch 37", ClickAt(180 + 10 * 5 + 5, 154 + 10 * 2 + 5), 37},
        {"swatch 255", ClickAt(180 + 10 * 15 + 5, 154 + 10 * 15 + 5), 255},
        {"the title bar", ClickAt(330, 136), 222},
        {"Esc", Key("Esc"), -1},
        {"right button", ClickAt(260, 200, "right"), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play("wait 10\n" + c.script);
        EXPECT_EQ(PickPaletteColour(), c.expected);
        EXPECT_EQ(MouseCursorShape, 1);
    }
}

TEST_F(ColourDialogTest, SwatchZeroDoesNotChangeThePreview) {
    const std::string shot = TestOutputFolder() + "/picker.png";
    TestMouseMove(10, 10);   // start outside the swatches
    GetMouseX();
    Play("wait 10\n" + MoveTo(185, 159) + "wait 20\nshot " + shot + "\nwait 10\n" + Key("Esc"));
    PickPaletteColour();
    EXPECT_EQ(LastStatusText()[0], '\0');   // no colour was previewed
    Play("wait 10\n" + MoveTo(195, 159) + "wait 20\n" + Key("Esc"));
    PickPaletteColour();
    EXPECT_STREQ(LastStatusText(), "Color n\xB0 1 R=0.00 G=0.00 B=0.67");
    EXPECT_EQ(StatusTextShown[0], '\0');   // the row as the picker found it
}

TEST_F(ColourDialogTest, SchemeDialogStoresThePick) {
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    // Viewports, then swatch 5 in the picker, then Ok.
    Play("wait 10\n" + ClickAt(cx, cy - 25) + "wait 10\n" + ClickAt(180 + 55, 154 + 5) + "wait 10\n" +
         ClickAt(cx, cy + 65));
    EXPECT_EQ(ChooseInterfaceColours(), 1);
    EXPECT_EQ(InterfaceColors.ColorViewport, 5);
    // A cancelled pick, then Esc: nothing changes and 0 comes back.
    Play("wait 10\n" + ClickAt(cx, cy + 15) + "wait 10\n" + Key("Esc") + "wait 10\n" + Key("Esc"));
    EXPECT_EQ(ChooseInterfaceColours(), 0);
    EXPECT_EQ(InterfaceColors.ColorAxis, InterfaceColorTable{}.ColorAxis);
}

}  // namespace
