// The real SDL window on an Xvfb server, driven as a desktop would drive it:
// its size for the desktop's usable area (_NET_WORKAREA), keypad keys typed
// through XTest with Num Lock on and off, the window manager's close
// request, and a quiet start without a sound device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "support/temp_folder.h"
#include "window/xvfb.h"

namespace {

// The libraries under SDL (D-Bus, the X client) keep blocks for the whole
// process on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n"; }

class SdlWindow : public ::testing::Test {
protected:
    // One server and one window for every test: a desktop lasts, and SDL is
    // started once in a process (its libraries stay loaded until the end).
    static void SetUpTestSuite() {
        server = new XvfbServer();
        if (!server->ok()) return;
        setenv("DISPLAY", server->name().c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        setenv("MIRDAN_VIDEO", "headless", 1);   // the platform's own display; this one is the test's
        sdl = CreateSdlDisplay();
    }
    // The server goes with the suite; the display stays to the end of the
    // process, with the libraries SDL loaded.
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server->ok()) GTEST_SKIP() << "Xvfb cannot start here";
        ASSERT_NE(sdl, nullptr);
        TestResetPlatform();
    }
    void TearDown() override { InputResetAll(); }
    // Lets the events of the server reach the window's queues.
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            sdl->Pump(false);
            sdl->Sleep(5);
        }
    }
    std::vector<int> Keys() {
        std::vector<int> bytes;
        while (InputKeysPending()) bytes.push_back(KeyRead());
        return bytes;
    }

    static XvfbServer* server;
    static Display* sdl;
};

XvfbServer* SdlWindow::server = nullptr;
Display* SdlWindow::sdl = nullptr;

TEST_F(SdlWindow, TheScaleFillsTheUsableAreaAndShrinksWhenEvenOneDoesNotFit) {
    struct Case {
        int areaW, areaH, frameW, frameH, windowW, windowH;
    } cases[] = {
        {1280, 1024, 640, 480, 1280, 960},   // x2, which a fixed margin for a frame took away
        {1920, 1200, 800, 600, 1600, 1200},  // x2 exactly
        {1920, 1160, 640, 480, 1280, 960},   // a panel takes 40 rows: x2, not x3
        {800, 600, 1024, 768, 800, 600},     // below x1: scaled down to fit
        {1024, 700, 1024, 768, 933, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameW) + "x" + std::to_string(c.frameH) + " in " + std::to_string(c.areaW) + "x" +
                     std::to_string(c.areaH));
        server->SetWorkArea(0, 0, c.areaW, c.areaH);
        sdl->ModeChanged(c.frameW, c.frameH);
        Settle();
        const unsigned long window = server->FindWindow("MIRDAN");
        ASSERT_NE(window, 0u);
        int w = 0, h = 0;
        ASSERT_TRUE(server->WindowSize(window, w, h));
        EXPECT_EQ(w, c.windowW);
        EXPECT_EQ(h, c.windowH);
    }
}

TEST_F(SdlWindow, AKeypadKeyGivesItsDigitOrItsCursorKeyNeverBoth) {
    sdl->ModeChanged(640, 480);
    Settle();
    const unsigned long window = server->FindWindow("MIRDAN");
    ASSERT_NE(window, 0u);
    server->Focus(window);
    Settle();
    Keys();
    // The keys by their cursor names: the keypad's keys, whatever Num Lock.
    struct Case {
        const char* key;
        std::vector<int> numLockOn, numLockOff;
    } cases[] = {
        {"KP_End", {'1'}, {0, 0x4F}},
        {"KP_Home", {'7'}, {0, 0x47}},
        {"KP_Up", {'8'}, {0, 0x48}},
        {"KP_Next", {'3'}, {0, 0x51}},      // PgDn
        {"KP_Insert", {'0'}, {0, 0x52}},
        {"KP_Delete", {'.'}, {0, 0x53}},
    };
    for (bool numLock : {true, false}) {
        // Num Lock is off when the server starts.
        if (numLock) server->TypeKey("Num_Lock");
        Settle();
        Keys();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (numLock ? " with Num Lock" : " without Num Lock"));
            server->TypeKey(c.key);
            Settle();
            EXPECT_EQ(Keys(), numLock ? c.numLockOn : c.numLockOff);
        }
        if (numLock) server->TypeKey("Num_Lock");
    }
}

TEST_F(SdlWindow, TheWindowManagersCloseIsARequestThatStaysUntilTaken) {
    sdl->ModeChanged(640, 480);
    Settle();
    const unsigned long window = server->FindWindow("MIRDAN");
    ASSERT_NE(window, 0u);
    EXPECT_FALSE(WindowCloseRequested());
    server->SendClose(window);
    Settle();
    EXPECT_TRUE(WindowCloseRequested());
    // Any key read meanwhile is Esc, for whatever is open.
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(KeyRead(), 27);
    EXPECT_EQ(KeyRead(), 27);
    EXPECT_TRUE(WindowTakeCloseRequest());
    EXPECT_FALSE(WindowCloseRequested());
    EXPECT_FALSE(WindowTakeCloseRequest());
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(SdlWindow, ToneWithoutASoundDeviceIsSilentAndQuiet) {
    // Standard error into a file while the tone opens the audio.
    TempFolder folder;
    std::fflush(stderr);
    const int saved = dup(2);
    const int file = open((folder / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    dup2(file, 2);
    close(file);
    setenv("AUDIODEV", "/nonexistent", 1);
    const uint64_t start = sdl->Milliseconds();
    sdl->Tone(440, 60);
    const uint64_t took = sdl->Milliseconds() - start;
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    unsetenv("AUDIODEV");
    EXPECT_GE(took, 60u);   // the tone's length passes, heard or not
    EXPECT_EQ(folder.Read("stderr.txt"), "");
}

}  // namespace
