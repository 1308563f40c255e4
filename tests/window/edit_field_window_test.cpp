// The real modeller in its SDL window on an Xvfb server, typed into through
// XTest: keys and clicks go through the host's event queue as a person's
// do. A burst of keys typed a millisecond apart into an edit field is kept
// whole, and a click on Ok while the field is being edited stores it and
// answers the dialog.
#include <gtest/gtest.h>

#include <string>

#include "modeller/core/config.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "platform/testing.h"
#include "support/temp_folder.h"
#include "window/modeller_window.h"
#include "window/xvfb.h"

namespace {

TEST(EditFieldWindow, ABurstOfKeysIsKeptAndAClickOnOkWhileEditingStoresTheField) {
    XvfbServer server;
    if (!server.ok()) GTEST_SKIP() << "Xvfb cannot start here";
    TempFolder home;
    MakeHome(home);
    // Where the scene's name box stands in a 640 x 480 screen.
    TestResetPlatform();
    Config.GraphicMode = "640";
    InitGraphics();
    ComputeLayoutValues(0);
    const int cx = ScreenCentreX, cy = ScreenCentreY;

    const pid_t modeller = StartModeller(home.path(), server.name());
    ChildGuard guard{modeller};
    const unsigned long window = SettledWindow(server, 120000);   // the interface drawn
    ASSERT_NE(window, 0u) << home.Read("out.txt");
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(server.WindowOrigin(window, left, top));
    ASSERT_TRUE(server.WindowSize(window, width, height));
    const int scale = width / 640;
    ASSERT_GE(scale, 1);
    auto move = [&](int x, int y) {
        server.MovePointer(left + x * scale + scale / 2, top + y * scale + scale / 2);
        Sleep(80);
    };
    auto click = [&](int x, int y) {
        move(x, y);
        server.Button(1, true);
        Sleep(80);
        server.Button(1, false);
        Sleep(300);
    };
    server.Focus(window);
    move(cx, cy);
    SettledWindow(server, 30000);
    const uint64_t main = server.WindowPixelsHash(window);
    server.TypeKey("s", "Alt_L");   // Alt-S on a scene without a name: its name box
    AwaitChange(server, window, main, 30000);
    click(cx - 25 + 8, cy - 10 + 5);   // the "File name" field: editing
    // The old name deleted and the new one typed, a millisecond apart.
    for (int i = 0; i < 12; ++i, Sleep(1)) server.TypeKey("Delete");
    for (const char* k : {"b", "u", "r", "s", "t", "y"}) {
        server.TypeKey(k);
        Sleep(1);
    }
    Sleep(500);
    SettledWindow(server, 30000);
    const uint64_t editing = server.WindowPixelsHash(window);
    click(cx + 95 - 125 + 25, cy + 50 - 29 + 10);   // Ok, while the field is still being edited
    AwaitChange(server, window, editing, 30000);
    const uint64_t saved = server.WindowPixelsHash(window);
    server.TypeKey("x", "Alt_L");   // leaves, once its question is answered
    AwaitChange(server, window, saved, 30000);
    server.TypeKey("Return");
    EXPECT_EQ(WaitFor(modeller, 60000), 150) << home.Read("out.txt");
    guard.pid = -1;
    EXPECT_TRUE(home.Exists("SCENE/BURSTY.SCN")) << "not saved under the name typed";
    EXPECT_NE(home.Read("SYSTEM/MODELLER.CFG").find("BURSTY.SCN"), std::string::npos) << home.Read("SYSTEM/MODELLER.CFG");
}

}  // namespace
