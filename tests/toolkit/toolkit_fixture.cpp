/*
 * Gives each toolkit test a known starting state and builds the input scripts that drive modal
 * dialogs. SetUp resets the platform, configuration and interface globals, and Open then brings up
 * the screen, font and mouse, so a test calls Open before it draws. The script helpers only return
 * text; Play loads the joined pieces, and they take effect once a dialog or polling loop runs.
 */
#include "toolkit/toolkit_fixture.h"

#include <cstdio>
#include <cstring>

#include "fonts/font_test_util.h"
#include "modeller/ui/screen_layout.h"
#include "platform/font.h"
#include "shared/interface_palette.h"


void ToolkitTest::SetUp() {
    TestResetPlatform();
    TestSetTextEcho(false);
    // A dialog that waits for input the test did not give fails fast.
    TestSetPollBudget(200000);
    ResetConfigDefaults();
    ResetInterfaceColors();
    ResetInterfacePalette();
    ResetMouseState();
    ResetWindowState();
    LoadInterfacePattern(0);
    // Every slot is visited here and again in TearDown, so that no saved screen area passes from
    // one test to another.
    for (int slot = 0; slot < ImageSlotCount; ++slot) SaveRestoreScreenArea(0, 0, 0, 0, 0, slot);
    ClearRecordedMessages();
    // -1 lets message boxes appear and wait for scripted input; a value from 0 up answers them
    // unseen.
    MessageBoxAutoAnswer = -1;
    SliderDragged = -1;
}

void ToolkitTest::TearDown() {
    LoadInterfacePattern(0);
    for (int slot = 0; slot < ImageSlotCount; ++slot) SaveRestoreScreenArea(0, 0, 0, 0, 0, slot);
    MessageBoxAutoAnswer = -1;
    TestSetPollBudget(0);
}

void ToolkitTest::Open(const char* mode, int colours) {
    // The configuration is filled in first because InitGraphics takes the mode from it, and the
    // layout is computed from the resulting screen.
    Config.GraphicMode = mode;
    Config.PaletteInterface = colours;
    InitGraphics();
    ComputeLayoutValues(0);
    static std::vector<uint8_t> font = ReadBytes(std::string(MIRDAN_SOURCE_DIR) + "/data/SYSTEM/MODELLER.FON");
    // Open may run several times in a test, so the font is unregistered before being registered
    // again. Its bytes are static and outlive each call.
    FontUnregisterAll();
    ASSERT_GT(FontRegisterMemory(font.data(), font.size(), "MODELLER.FON"), 0) << FontLastError();
    ASSERT_EQ(FontSelect("h2t'MS Sans Serif'w2bp"), 0);
    RestorePalette();
    DrawBox(0, 0, ScreenMaxX, ScreenMaxY, InterfaceColors.ColorInterface, 1);
    InitMouse(ScreenMaxX / 2, ScreenMaxY / 2);
    SetMouseCursorShape(1);
}

// Returns a copy, so a picture taken earlier stays unchanged while drawing goes on.
std::vector<uint8_t> ToolkitTest::Screen() {
    const uint8_t* p = VideoPixels();
    return std::vector<uint8_t>(p, p + static_cast<size_t>(VideoWidth()) * VideoHeight());
}

void ToolkitTest::DrawBackground() {
    // Row 8 gets colour 16 + 2 = 18. Colours stay within 16 to 215 here and 30 to 179 for the
    // columns, so the casts lose nothing.
    for (int32_t y = 0; y <= ScreenMaxY; y += 4)
        DrawLine(0, y, ScreenMaxX, y, static_cast<uint8_t>(16 + (y / 4) % 200));
    for (int32_t x = 0; x <= ScreenMaxX; x += 7) DrawLine(x, 0, x, ScreenMaxY, static_cast<uint8_t>(30 + x % 150));
}

void ToolkitTest::Play(const std::string& script) {
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
}

std::string ToolkitTest::MoveTo(int32_t x, int32_t y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 5\n";
}

std::string ToolkitTest::ClickAt(int32_t x, int32_t y, const char* button) {
    // Held long enough for every poll of a dialog loop to see it.
    return MoveTo(x, y) + "down " + button + "\nwait 30\nup " + button + "\nwait 5\n";
}

// A dialog loop takes some milliseconds of virtual time per pass, and a list
// box reads an extended key's two bytes in two passes: keys come 30 apart.
std::string ToolkitTest::Key(const char* name) { return std::string("key ") + name + "\nwait 30\n"; }

std::string ToolkitTest::Type(const std::string& text) {
    std::string script;
    for (char c : text) script += std::string("type ") + c + "\nwait 30\n";
    return script;
}

// Reads the button's present place, so it has to be defined before the script is built.
std::string ToolkitTest::ClickButton(int id) {
    const Button& b = Buttons[id];
    return ClickAt(b.x + b.w / 2, b.y + b.h / 2);
}
