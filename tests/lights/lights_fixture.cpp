/*
 * Builds the screen and the empty scene each light test starts from, and reads results back as
 * viewport pixels and status text. SetUp brings up the base fixture first and TearDown shuts it
 * down last, so the scene is emptied while the base is still up. ScreenOf turns a stored point
 * into a screen pixel; ClickAt builds on it, as CountColour does on Screen.
 */
#include "lights/lights_fixture.h"

#include <filesystem>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/video.h"
#include "support/scene_invariants.h"

void LightsTest::SetUp() {
    UiTest::SetUp();
    Open("640", 256);
    EmptyScene();
    InitViewportDefaults();
    CurrentViewport = 0;
    FourViewports = 1;
    ComputeLayoutValues(0);
    ASSERT_EQ(AllocateScratchObject(), 1);
    for (int v = 0; v < ViewportCount; ++v) {
        const Viewport& view = Viewports[v];
        DrawBox(view.screenLeft, view.screenTop, view.screenLeft + view.width - 1, view.screenTop + view.height - 1,
                InterfaceColors.ColorViewport, 1);
    }
    TestSetPollBudget(20000);
}

void LightsTest::TearDown() {
    // Has to run before EmptyScene, which would leave nothing of the test's scene to save and
    // reload.
    if (reloadCheck) ExpectSceneReloadsAsSaved();
    EmptyScene();
    UiTest::TearDown();
}

// The views are joined row by row in table order, so two snapshots compare pixel for pixel as long
// as the layout stays the same.
std::vector<uint8_t> LightsTest::Screen() {
    const uint8_t* pixels = VideoPixels();
    std::vector<uint8_t> shown;
    for (const Viewport& v : Viewports)
        for (int32_t y = v.screenTop; y < v.screenTop + v.height; ++y)
            for (int32_t x = v.screenLeft; x < v.screenLeft + v.width; ++x)
                shown.push_back(pixels[static_cast<size_t>(y) * VideoWidth() + x]);
    return shown;
}

ScreenPoint LightsTest::ScreenOf(int v, const float point[3]) {
    const ScreenPoint p = ViewPoint(v, point);
    return {Viewports[v].screenLeft + p.x, Viewports[v].screenTop + p.y};
}

void LightsTest::ClickAt(int v, const float point[3]) {
    // Over the viewports the waiting cursor is the direction shape, whose
    // active point is 7 pixels right of and below the driver position.
    const ScreenPoint p = ScreenOf(v, point);
    TestMouseMove(p.x - 7, p.y - 7);
    TestMouseClick(1);
}

int LightsTest::CountColour(uint8_t colour) {
    int n = 0;
    for (uint8_t pixel : Screen()) n += pixel == colour;
    return n;
}

std::string LightsTest::Status() { return StatusTextShown; }

int32_t LightsTest::AddObject(float x, float y, float z) {
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning
    // a number cannot do.
    EXPECT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    SetObjectVector(ObjectCount, x, y, z, 2);
    return ObjectCount;
}

void LightsTest::Script(const std::string& text) {
    std::string error;
    // A failure here leaves just this helper; the calling test goes on.
    ASSERT_TRUE(TestLoadInputScript(text, error)) << error;
}

std::string LightsTest::Shot(const std::string& name) {
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    std::string path = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    VideoSaveScreenshot(path.c_str());
    return path;
}
