// A fresh platform, configuration, palette and cursor for each interface test.
#pragma once
#include <gtest/gtest.h>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/window.h"
#include "platform/process.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "shared/interface_palette.h"

// SetUp opens no graphics mode, so a test that draws calls Open first.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResetPlatform();
        TestSetTextEcho(false);
        ResetConfigDefaults();
        ResetInterfaceColors();
        ResetInterfacePalette();
        ResetMouseState();
        LoadInterfacePattern(0);
        // Action 0 frees a slot, so buffers left by an earlier test do not upset the allocation
        // counts.
        for (int slot = 0; slot < ImageSlotCount; ++slot) SaveRestoreScreenArea(0, 0, 0, 0, 0, slot);
        // The value Windows_NT would force 640 with 16 colours in Open, whatever the test asks
        // for.
        EnvUnset("OS");
        ClearRecordedMessages();
        MessageBoxAutoAnswer = 0;
    }
    void TearDown() override {
        LoadInterfacePattern(0);
        for (int slot = 0; slot < ImageSlotCount; ++slot) SaveRestoreScreenArea(0, 0, 0, 0, 0, slot);
        MessageBoxAutoAnswer = -1;
    }
    // The graphics of a configuration.
    static void Open(const char* mode = "640", int colours = 256) {
        // InitGraphics may write corrected values back to both fields, so they are set afresh on
        // each call.
        Config.GraphicMode = mode;
        Config.PaletteInterface = colours;
        InitGraphics();
    }
};
