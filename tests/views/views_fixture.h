// A fresh screen and an empty scene for each viewport test: 640 x 480 in
// 256 colours, the four-view layout, start-up viewports, the scratch object.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "modeller/core/scene_object.h"
#include "ui/ui_fixture.h"

class ViewsTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a graphic mode ("640", "1024"...) and lays the viewports out.
    static void OpenScreen(const char* mode);

    // A new object of a scene kind at (x, y, z) stored, with scale and colour.
    static int32_t Add(uint8_t type, float x = 0, float y = 0, float z = 0, float scale = 1, uint8_t colour = 7);

    // The framebuffer as it stands (for before/after comparisons).
    static std::vector<uint8_t> Screen();
    // Pixels of the screen that differ from an earlier Screen().
    static int Changed(const std::vector<uint8_t>& before);
    // The same inside the four viewports only (status and help lines left out).
    static int ChangedInViews(const std::vector<uint8_t>& before);
    static uint8_t Pixel(int32_t x, int32_t y);
    // Pixels of `colour` inside viewport v's inner area.
    static int CountInViewport(int v, uint8_t colour);
    // Bounding box of the pixels of `colour` inside viewport v (screen
    // pixels); false when there are none.
    static bool ColourBox(int v, uint8_t colour, int& x1, int& y1, int& x2, int& y2);

    // A screenshot under the test output folder, for a person to look at.
    static std::string Shot(const std::string& name);

    // A script line putting the active point of a cursor with hot spot
    // (hot, hot) on screen pixel (x, y); the viewport tools show the free
    // move cursor (hot spot 7).
    static std::string MoveTo(int32_t x, int32_t y, int hot = 7);
    // The screen pixel of world point (a, b) in orthographic viewport v.
    static void WorldPixel(int v, float a, float b, int32_t& x, int32_t& y);

    // Plays an input script (the MIRDAN_INPUT format) from now on.
    static void Script(const std::string& text);
};
