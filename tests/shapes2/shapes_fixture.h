// A fresh 640 x 480 interface in four-view mode, an empty scene and a home
// directory of its own (drive D:) for each test of the extruder, the
// B-spline path editor and the plugins; scripted mouse input.
#pragma once
#include <memory>
#include <string>

#include "modeller/core/scene_object.h"
#include "support/test_drive.h"
#include "ui/ui_fixture.h"

class ShapesTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // At the end the scene left is saved, reloaded and saved again (the two
    // files the same); off for a test that builds a state no tool makes.
    bool reloadCheck = true;

    // Host path of a file of the home directory ("EXTRUDE.$$$", "PLUGINS/X.EXE").
    std::string Home(const std::string& relative) const { return drive_->root + "/" + relative; }

    // The test's own folder under the test output folder, made on first use.
    const std::string& Output();
    // A screenshot for a person to look at, in Output().
    std::string Shot(const std::string& name);

private:
    std::unique_ptr<TestDrive> drive_;
    std::string output_;
};

inline SceneObject& Obj(int32_t i) { return *ObjectTable[i]; }

// Screen pixel of a world point (the two stored axes of viewport v).
struct ScreenPixel {
    int x, y;
};
ScreenPixel PixelOf(int v, float a, float b);
// The centre of push button `id` as defined now.
ScreenPixel ButtonCentre(int id);

// An input script for the headless display, built step by step. Positions
// are the cursor's active point: `hot` is the hot spot of the cursor shape
// the program shows there (2 for the box the profile editor shows, 0 for
// the arrow, 7 for the viewport cursors of the pickers).
class Input {
public:
    Input& At(ScreenPixel p, int hot = 2);
    Input& Left();
    Input& Right();
    Input& Key(const char* name);
    Input& Wait(int ms = 30);
    // One move of (dx, dy) pixels from the screen centre, where the drag
    // tools put the mouse after each step.
    Input& Drag(int dx, int dy);
    // A click on push button `id` (with the arrow).
    Input& Press(int id);
    Input& Press(ScreenPixel p);
    // Plays the script from now on; fails the test on a bad line.
    void Play();

    std::string text;
};
