// A fresh 640 x 480 screen with the interface font for each toolkit test,
// and scripted input for the modal dialogs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "shared/interface_palette.h"

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The graphics of a configuration, the interface font and a plain
    // interface-coloured screen; the layout values of 640 x 480.
    static void Open(const char* mode = "640", int colours = 256);

    // The framebuffer as it stands.
    static std::vector<uint8_t> Screen();
    static uint8_t Pixel(int32_t x, int32_t y) { return GetPixelColour(x, y); }
    // A busy picture over the whole screen, so that what a window leaves
    // behind shows.
    static void DrawBackground();

    // Loads an input script that the modal calls then play; fails the test on
    // a bad line.
    static void Play(const std::string& script);
    // Script pieces: a click of the left (or right) button at a point, a key
    // by name, text typed one key at a time.
    static std::string ClickAt(int32_t x, int32_t y, const char* button = "left");
    static std::string Key(const char* name);
    static std::string Type(const std::string& text);
    static std::string MoveTo(int32_t x, int32_t y);
    // Centre of push button id.
    static std::string ClickButton(int id);
};
