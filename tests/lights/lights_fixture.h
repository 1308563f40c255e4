// A 640 x 480 screen with the four viewports laid out and cleared, an empty
// scene with the scratch object, message boxes answered Ok.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "modeller/edit/light_data.h"
#include "modeller/edit/view_marks.h"
#include "ui/ui_fixture.h"

class LightsTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // At the end the scene left is saved, reloaded and saved again (the two
    // files the same); off for a test that builds a state no tool makes.
    bool reloadCheck = true;

    // The pixels of the four viewports as they stand (the message row and
    // the menus left out).
    static std::vector<uint8_t> Screen();
    // Screen pixel of a stored point in orthographic viewport v.
    static ScreenPoint ScreenOf(int v, const float point[3]);
    // The mouse's active point over a point of viewport v (with the
    // direction cursor a viewport click waits with), then a left click seen
    // at the next button read.
    static void ClickAt(int v, const float point[3]);
    // The status line's text last shown (Latin-1).
    static std::string Status();
    // Pixels of the viewports in a colour.
    static int CountColour(uint8_t colour);
    // A sphere object at a stored position; its number.
    static int32_t AddObject(float x, float y, float z);
    // Runs an input script from now on (fails the test on a bad line).
    static void Script(const std::string& text);
    // A screenshot under the test output folder, for a person to look at.
    static std::string Shot(const std::string& name);
};
