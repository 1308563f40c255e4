/*
 * Puts the modeller's global state into a known start for each viewport test and gives tests
 * helpers to add objects, script input and measure the screen. SetUp builds on the UI fixture, and
 * TearDown empties the scene and resets the viewports before handing back to it. Screen takes a
 * copy of the pixels that Changed and ChangedInViews later compare with the live framebuffer.
 */
#include "views_fixture.h"

#include <algorithm>
#include <filesystem>

#include "modeller/core/program.h"
#include "platform/dos.h"

#include "modeller/core/scene_file.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "platform/video.h"

void ViewsTest::SetUp() {
    UiTest::SetUp();
    const std::string home = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
    // The first two characters are taken as the drive letter and colon, the rest as the directory.
    StartDrive = home.substr(0, 2);
    StartDirectory = home.substr(2);
    EmptyScene();
    FourViewports = 1;
    CurrentViewport = 0;
    InitViewportDefaults();
    OpenScreen("640");
    AllocateScratchObject();
    TestSetPollBudget(200000);
}

void ViewsTest::TearDown() {
    EmptyScene();
    FourViewports = 1;
    CurrentViewport = 0;
    InitViewportDefaults();
    TestSetPollBudget(0);
    UiTest::TearDown();
    StartDrive = "C:";
    StartDirectory.clear();
}

std::string ViewsTest::Shot(const std::string& name) {
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    const std::string path = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    VideoSaveScreenshot(path.c_str());
    return path;
}

void ViewsTest::OpenScreen(const char* mode) {
    Open(mode);
    RestorePalette();
    SetInterfaceFont(1, 0);
    ComputeLayoutValues(0);
}

int32_t ViewsTest::Add(uint8_t type, float x, float y, float z, float scale, uint8_t colour) {
    EXPECT_EQ(CreateSceneObject(type, 0), 1) << int(type);
    // The new object is expected in the last slot, so ObjectCount both finds it here and is the
    // index returned.
    SceneObject& o = *ObjectTable[ObjectCount];
    o.translate[0] = x, o.translate[1] = y, o.translate[2] = z;
    o.scale[0] = o.scale[1] = o.scale[2] = scale;
    o.rotate[0] = o.rotate[1] = o.rotate[2] = 0;
    o.color = colour;
    return ObjectCount;
}

std::vector<uint8_t> ViewsTest::Screen() {
    const uint8_t* p = VideoPixels();
    return std::vector<uint8_t>(p, p + static_cast<size_t>(VideoWidth()) * VideoHeight());
}

int ViewsTest::Changed(const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> now = Screen();
    // Snapshots of different sizes, as after a mode change, cannot be compared; -1 keeps that
    // apart from 0, no change.
    if (now.size() != before.size()) return -1;
    int count = 0;
    for (size_t i = 0; i < now.size(); ++i) count += now[i] != before[i];
    return count;
}

int ViewsTest::ChangedInViews(const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> now = Screen();
    if (now.size() != before.size()) return -1;
    int count = 0;
    for (const Viewport& V : Viewports)
        for (int y = V.screenTop; y < V.screenTop + V.height; ++y)
            for (int x = V.screenLeft; x < V.screenLeft + V.width; ++x) {
                const size_t i = static_cast<size_t>(y) * VideoWidth() + x;
                count += now[i] != before[i];
            }
    return count;
}

uint8_t ViewsTest::Pixel(int32_t x, int32_t y) { return VideoPixels()[static_cast<size_t>(y) * VideoWidth() + x]; }

bool ViewsTest::ColourBox(int v, uint8_t colour, int& x1, int& y1, int& x2, int& y2) {
    const Viewport& V = Viewports[v];
    // Starting values no pixel can have: the first match replaces all four, and x2 still at -1
    // means none was found.
    x1 = y1 = 1 << 30;
    x2 = y2 = -1;
    // The last row and column are left out: top 20 and height 100 scan rows 20 to 118, not 119.
    for (int y = V.screenTop; y <= V.screenTop + V.height - 2; ++y)
        for (int x = V.screenLeft; x <= V.screenLeft + V.width - 2; ++x)
            if (Pixel(x, y) == colour) {
                x1 = std::min(x1, x), x2 = std::max(x2, x);
                y1 = std::min(y1, y), y2 = std::max(y2, y);
            }
    return x2 >= 0;
}

int ViewsTest::CountInViewport(int v, uint8_t colour) {
    const Viewport& V = Viewports[v];
    int count = 0;
    for (int y = V.screenTop; y <= V.screenTop + V.height - 2; ++y)
        for (int x = V.screenLeft; x <= V.screenLeft + V.width - 2; ++x) count += Pixel(x, y) == colour;
    return count;
}

std::string ViewsTest::MoveTo(int32_t x, int32_t y, int hot) {
    // The script moves the cursor's corner, so the hot spot is subtracted: (100, 50) with hot 7
    // gives "move 93 43".
    return "move " + std::to_string(x - hot) + " " + std::to_string(y - hot) + "\n";
}

void ViewsTest::WorldPixel(int v, float a, float b, int32_t& x, int32_t& y) {
    const Viewport& V = Viewports[v];
    // Pan is in world units, added before zooming; the cast drops the fraction before the
    // viewport's offset is added. With a 2, panX 1, zoom 10, centreX 100.5 and screenLeft 8, 130.5
    // becomes 130 and x is 138.
    x = V.screenLeft + static_cast<int32_t>((a + V.panX) * V.zoom + V.centreX);
    y = V.screenTop + static_cast<int32_t>((b + V.panY) * V.zoom + V.centreY);
}

void ViewsTest::Script(const std::string& text) {
    std::string error;
    // A failed ASSERT returns only from this helper; the calling test runs on.
    ASSERT_TRUE(TestLoadInputScript(text, error)) << error;
}
