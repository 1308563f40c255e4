/*
 * Sets up and takes down the modeller's global state around each test, and turns chained calls
 * into the text of an input script. The Input methods only append lines; nothing reaches the
 * program until Play hands the whole text over. Tests therefore build the script, play it and then
 * call the tool that reads it.
 */
#include "shapes2/shapes_fixture.h"

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "support/png_image.h"
#include "support/scene_invariants.h"

void ShapesTest::SetUp() {
    UiTest::SetUp();
    drive_ = std::make_unique<TestDrive>('D');
    // Drives count from 0 for A, so 3 is D, the drive just made.
    ASSERT_TRUE(DosSetCurrentDrive(3));
    ASSERT_TRUE(DosChangeDirectory("D:\\"));
    StartDrive = "D:";
    StartDirectory.clear();
    FourViewports = 1;
    CurrentViewport = 0;
    Open("640");
    ComputeLayoutValues(0);
    InitViewportDefaults();
    ASSERT_EQ(AllocateScratchObject(), 1);
    EmptyScene();
    ResetSceneSettings();
    ToggleBoxes[0].state = 0;
    UseSelection = 0;
    MouseDirection = 4;
    SetMouseCursorShape(1);
    TestSetPollBudget(20000);
}

void ShapesTest::TearDown() {
    // The checks need the scene as the test left it and the drive to save on, so they come before
    // EmptyScene and drive_.reset().
    ExpectSceneInvariants();
    if (reloadCheck) ExpectSceneReloadsAsSaved();
    EmptyScene();
    FourViewports = 1;
    CurrentViewport = 0;
    InitViewportDefaults();
    TestSetPollBudget(0);
    UiTest::TearDown();
    StartDrive = "C:";
    StartDirectory.clear();
    drive_.reset();
}

const std::string& ShapesTest::Output() {
    if (output_.empty()) output_ = TestOutputFolder();
    return output_;
}

std::string ShapesTest::Shot(const std::string& name) {
    const std::string path = Output() + "/" + name + ".png";
    // Saves the screen as it is at this call, unlike a "shot" line, which is taken while a tool is
    // running.
    VideoSaveScreenshot(path.c_str());
    return path;
}

ScreenPixel PixelOf(int v, float a, float b) {
    // Pan is added in world units before the zoom: with panX 0, zoom 20, centreX 160 and
    // screenLeft 0, a = -2 gives pixel 120. A larger b lies lower on the screen.
    const Viewport& V = Viewports[v];
    return {static_cast<int>(V.screenLeft + (a + V.panX) * V.zoom + V.centreX),
            static_cast<int>(V.screenTop + (b + V.panY) * V.zoom + V.centreY)};
}

ScreenPixel ButtonCentre(int id) { return {Buttons[id].x + Buttons[id].w / 2, Buttons[id].y + Buttons[id].h / 2}; }

Input& Input::At(ScreenPixel p, int hot) {
    // For a target of 100, 100 and a hot spot of 2 the script says "move 98 98".
    text += "move " + std::to_string(p.x - hot) + " " + std::to_string(p.y - hot) + "\n";
    return Wait();
}
// Held as a hand holds it: every poll of a dialog's pass (each read of the
// mouse takes a millisecond of virtual time) sees the press, not only the
// first one that reads the buttons.
Input& Input::Left() {
    text += "down left\nwait 120\nup left\n";
    return Wait();
}
Input& Input::Right() {
    text += "down right\nwait 120\nup right\n";
    return Wait();
}
Input& Input::Key(const char* name) {
    text += std::string("key ") + name + "\n";
    return Wait();
}
Input& Input::Wait(int ms) {
    text += "wait " + std::to_string(ms) + "\n";
    return *this;
}
Input& Input::Drag(int dx, int dy) { return At({ScreenCentreX + dx, ScreenCentreY + dy}, 0); }
Input& Input::Press(int id) { return Press(ButtonCentre(id)); }
Input& Input::Press(ScreenPixel p) { return At(p, 0).Left().Wait(100); }
void Input::Play() {
    // ASSERT_TRUE returns without a value on failure, which is why Play is void.
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(text, error)) << error;
}
