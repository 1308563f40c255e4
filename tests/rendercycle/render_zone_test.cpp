// The render zone picked with the mouse in the camera view, and the banner
// printed on the text screen before the hand-over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/render_command.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "render_rig.h"

namespace {

// Lays out four views with known places and sizes, so that a click at a fixed screen position
// falls at a point of the camera view that can be worked out by hand.
class RenderZoneTest : public RenderRig {
protected:
    void SetUp() override {
        RenderRig::SetUp();
        Open();
        InitMouse(320, 240);
        // With 0 here the tool refuses to pick a zone at all, as OneEnlargedViewIsRefused checks.
        FourViewports = 1;
        // Four views of 300 x 220; the camera view at the lower right.
        const int32_t lefts[4] = {10, 330, 10, 330}, tops[4] = {20, 20, 250, 250};
        for (int i = 0; i < ViewportCount; ++i) {
            Viewport& v = Viewports[i];
            v.screenLeft = lefts[i];
            v.screenTop = tops[i];
            v.width = 300;
            v.height = 220;
            v.centreX = 150;
            v.centreY = 110;
            v.zoom = 45;
        }
        CurrentViewport = ViewFront;
        SetRenderOptionFlag(FlagResolution640x480, 1);
        // The default zone runs from 0 to 0.999. The refusal cases compare against these values.
        CurrentRenderZone = RenderZone{};
    }
    // Plays the script while the zone is picked.
    bool Pick(const std::string& script) {
        // The script must be loaded before the tool is called, since the call returns once the
        // picking is over. The result is the tool's own: true for a zone taken, false for a
        // refusal.
        std::string error;
        EXPECT_TRUE(TestLoadInputScript(script, error)) << error;
        return SelectRenderZone();
    }
    // The pixels inside the camera view.
    static std::vector<uint8_t> CameraView() {
        const Viewport& v = Viewports[ViewCamera];
        std::vector<uint8_t> pixels;
        // Right and bottom edges are exclusive, which gives 300 x 220 pixels, row by row. Two such
        // copies can be compared directly.
        for (int y = v.screenTop; y < v.screenTop + v.height; ++y)
            for (int x = v.screenLeft; x < v.screenLeft + v.width; ++x) pixels.push_back(VideoPixels()[y * VideoWidth() + x]);
        return pixels;
    }
};

// Click at (400, 300) in the camera view, then the mouse moves by (dx, dy)
// from where the tool parks it, then a click ends the zone.
std::string Drag(int dx, int dy) {
    // Integer halves, so the parking place is (319, 239) and Drag(-50, 50) moves to (269, 289).
    // Moves in a script are absolute, hence the offset is added here. The wait of 300 comes before
    // that move so that the tool has parked the mouse by then.
    const int cx = 639 / 2, cy = 479 / 2;
    return "move 400 300\nwait 20\nclick left\nwait 300\nmove " + std::to_string(cx + dx) + " " +
           std::to_string(cy + dy) + "\nwait 50\nclick left\n";
}

TEST_F(RenderZoneTest, DragGivesTheZoneAsFractionsOfTheImage) {
    const std::vector<uint8_t> before = CameraView();
    // The view's centre is at screen (330 + 150, 250 + 110) = (480, 360), so the click at (400,
    // 300) is (-80, -60) from it. The left edge is 150 - 130 = 20 view pixels in, and 20 * 640 /
    // 300 = 42.67 is cut to 42. The lower edge is 110 - 10 = 100 down, and 100 * 480 / 220 =
    // 218.18 is cut to 218.
    ASSERT_TRUE(Pick(Drag(-50, 50)));
    // Corners (-80, -60) and (-130, -10) from the view's centre, in render
    // pixels of 640 x 480: columns 42..149, rows 109..218.
    EXPECT_FLOAT_EQ(CurrentRenderZone.startColumn, 42.0f / 640);
    EXPECT_FLOAT_EQ(CurrentRenderZone.endColumn, 149.0f / 640);
    EXPECT_FLOAT_EQ(CurrentRenderZone.startRow, 109.0f / 480);
    EXPECT_FLOAT_EQ(CurrentRenderZone.endRow, 218.0f / 480);
    // SetUp gave a zoom of 45; picking a zone leaves the camera view at 1.
    EXPECT_EQ(Viewports[ViewCamera].zoom, 1.0f);
    EXPECT_EQ(CameraView(), before) << "the rubber rectangle is erased";
}

TEST_F(RenderZoneTest, CornersBeyondTheViewAreClamped) {
    // The second corner lies at (-480, 340) from the centre, while the view reaches only 150
    // sideways and 110 down. The left edge is held at 0 and the bottom at 0.999, the same upper
    // limit as in the default zone.
    ASSERT_TRUE(Pick(Drag(-400, 400)));
    EXPECT_EQ(CurrentRenderZone.startColumn, 0.0f);
    EXPECT_EQ(CurrentRenderZone.endRow, 0.999f);
}

TEST_F(RenderZoneTest, WithoutAResolutionTheViewsOwnSizeMeasuresTheZone) {
    ClearRenderOptionFlags();
    // Without a resolution flag the 300 x 220 view is the measure: the left edge is 20 of 300 and
    // the top 50 of 220, with no scaling to cut off a fraction.
    ASSERT_TRUE(Pick(Drag(-50, 50)));
    // The same fractions as at 640 x 480, up to the truncation to pixels.
    EXPECT_NEAR(CurrentRenderZone.startColumn, 20.0f / 300, 1e-6);
    EXPECT_NEAR(CurrentRenderZone.endColumn, 70.0f / 300, 1e-6);
    EXPECT_NEAR(CurrentRenderZone.startRow, 50.0f / 220, 1e-6);
    EXPECT_NEAR(CurrentRenderZone.endRow, 100.0f / 220, 1e-6);
}

TEST_F(RenderZoneTest, RefusalsLeaveTheZoneAlone) {
    struct Case {
        const char* name;
        std::string script;
        const char* message;   // nullptr: refused without a box
    };
    // A zone needs both a width and a height, so a drag of (60, 0) is as empty as none. The points
    // (100, 100) and (400, 100) fall in the upper two views, and of these only the second brings
    // up a box.
    const Case cases[] = {
        {"a click without a drag", Drag(0, 0), "The zone to render is empty !"},
        {"only a horizontal drag", Drag(60, 0), "The zone to render is empty !"},
        {"the front view", "move 100 100\nwait 20\nclick left\n", nullptr},
        {"the left view", "move 400 100\nwait 20\nclick left\n", "Please select the camera viewport !"},
        {"Esc while waiting", "wait 20\nkey Esc\n", nullptr},
        {"the right button while dragging", "move 400 300\nwait 20\nclick left\nwait 300\nclick right\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecordedMessages();
        // Each case starts from the front view, whatever view the case before it ended on.
        CurrentViewport = ViewFront;
        EXPECT_FALSE(Pick(c.script));
        if (c.message == nullptr) {
            EXPECT_EQ(RecordedMessageCount(), 0) << Messages();
        } else {
            EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        }
        // The zone is not reset between cases, so a refusal that changed it would show here.
        EXPECT_EQ(CurrentRenderZone.startColumn, 0.0f);
        EXPECT_EQ(CurrentRenderZone.endColumn, 0.999f);
        // Whatever the script left over does not reach the next case.
        TestResetPlatform();
        TestSetTextEcho(false);
        Open();
        InitMouse(320, 240);
    }
}

TEST_F(RenderZoneTest, OneEnlargedViewIsRefused) {
    FourViewports = 0;
    EXPECT_FALSE(SelectRenderZone());
    EXPECT_NE(Messages().find("This function doesn't work in full screen mode !"), std::string::npos);
}

TEST_F(RenderZoneTest, RegionRenderWritesTheZoneOnTheFileLine) {
    std::string error;
    // RenderScene does the picking itself, so the script is loaded beforehand and played during
    // the call.
    ASSERT_TRUE(TestLoadInputScript(Drag(-50, 50), error)) << error;
    EXPECT_EQ(RenderScene(RenderRegion, 0), 1);
    const std::string ini = ReadHostFile(Host("POVRAY/MIRDAN.INI"));
    // The fractions are written with three decimals, rows before columns: 109 / 480 = 0.2271
    // becomes 0.227 and 42 / 640 = 0.0656 becomes 0.066.
    EXPECT_NE(ini.find("+ft\r\n +sr0.227 +er0.454 +sc0.066 +ec0.233 -i"), std::string::npos) << ini;
}

TEST_F(RenderZoneTest, BannerOnTheTextScreen) {
    FogLayers[1].on = 1;
    // SetUp already added one omni light, so the banner must count 002.
    AddOmni(1, 1, 1);
    SetTextMode();
    PrintRenderBanner(true);
    auto row = [](int r) {
        std::string text;
        for (int c = 0; c < TextColumns; ++c) text += static_cast<char>(VideoTextChar(r, c));
        // Trailing blanks are dropped. On a blank row the search gives npos, and npos + 1 wraps to
        // 0, which yields an empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(row(0), " RENDER SCENE WITH POV-RAY");
    EXPECT_EQ(VideoTextAttribute(0, 78), 0x1F) << "the title bar runs to column 79";
    EXPECT_EQ(VideoTextAttribute(2, 0), 0x07);
    const char* const lines[] = {
        "\376 Rendering scene named             : TEST.SCN",
        "\376 Rendering in radiosity            : On",
        "\376 Rendering fog layer #0        : Off",
        "\376 Rendering fog layer #1        : On",
        "\376 Rendering fog layer #2        : Off",
        "\376 Rendering fog layer #3        : Off",
        "\376 Rendering fog layer #4        : Off",
        "\376 Rendering atmosphere              : Off",
        "\376 Number of objects in scene        : 0001",
        "\376 Number of omnilights sources      : 002",
        "\376 Number of spotlights sources      : 000",
        "\376 Number of cylindrical lights      : 000",
        "\376 Number of arealights sources      : 000",
        "\376 Number of polygones in scene      : 000",
    };
    // The list starts on row 2, below the title. The 14 must match the number of entries in lines.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(row(2 + i), lines[i]) << "row " << 2 + i;
}

}  // namespace
