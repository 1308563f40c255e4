// The real modeller in its SDL window on an Xvfb server, typed into through
// XTest: keys and clicks go through the host's event queue as a person's
// do. A burst of keys typed a millisecond apart into an edit field is kept
// whole, and a click on Ok while the field is being edited stores it and
// answers the dialog.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "support/temp_folder.h"
#include "window/xvfb.h"

namespace {

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The modeller from an argument vector, in its installation, on the server.
pid_t StartModeller(const std::string& home, const std::string& display) {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home, "DISPLAY=" + display, "MIRDAN_VIDEO=sdl",
                                    "SDL_AUDIODRIVER=dummy"};
    for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    // The libraries under SDL keep blocks for the whole process on purpose.
    if (FILE* f = std::fopen((home + "/lsan.supp").c_str(), "w")) {
        std::fputs("leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n", f);
        std::fclose(f);
    }
    const char* lsan = std::getenv("LSAN_OPTIONS");
    env.push_back(std::string("LSAN_OPTIONS=") + (lsan ? std::string(lsan) + ":" : "") + "suppressions=" + home +
                  "/lsan.supp");
    const std::string output = home + "/out.txt";
    const pid_t pid = fork();
    if (pid != 0) return pid;
    closefrom(3);   // none of the test runner's pipes: they would outlive the test
    if (chdir(home.c_str()) != 0 || !std::freopen(output.c_str(), "w", stdout) ||
        !std::freopen(output.c_str(), "a", stderr))
        _exit(126);
    std::vector<char*> e;
    for (std::string& s : env) e.push_back(s.data());
    e.push_back(nullptr);
    char program[] = MIRDAN_MODELLER_EXE;
    char* argv[] = {program, nullptr};
    execve(program, argv, e.data());
    _exit(127);
}

// Its exit status within `ms`, or -1 (it is ended then).
int WaitFor(pid_t pid, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        Sleep(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// Ends the modeller with the test, whichever way the test ends.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The modeller's window once what it shows has stopped changing (it may be
// made again while the program starts); 0 when that does not come within
// `ms` (a loaded machine can be slow).
unsigned long SettledWindow(const XvfbServer& server, int ms) {
    uint64_t last = 0;
    int same = 0;
    for (int waited = 0; waited < ms; waited += 200, Sleep(200)) {
        const unsigned long window = server.FindWindow("MIRDAN");
        const uint64_t hash = window ? server.WindowPixelsHash(window) : 0;
        same = hash != 0 && hash == last ? same + 1 : 0;
        last = hash;
        if (same >= 3) return window;
    }
    return 0;
}

// Waits until the window shows something else than `before`, then until it
// is still again.
void AwaitChange(const XvfbServer& server, unsigned long window, uint64_t before, int ms) {
    for (int waited = 0; waited < ms && server.WindowPixelsHash(window) == before; waited += 50) Sleep(50);
    SettledWindow(server, ms);
}

TEST(EditFieldWindow, ABurstOfKeysIsKeptAndAClickOnOkWhileEditingStoresTheField) {
    XvfbServer server;
    if (!server.ok()) GTEST_SKIP() << "Xvfb cannot start here";
    TempFolder home;
    std::filesystem::copy(MIRDAN_SOURCE_DIR "/data", home.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(home / "SCENE");
    const std::string dosHome = DosFromHostPath(std::filesystem::canonical(home.path()).string());
    home.Write("SYSTEM/MODELLER.CFG", "MIRDAN version 1.0 - Configuration file.\r\nUserName=TEST\r\nRaytracerPath=" +
                                          dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome + "\\TEXTURE\\MIRDAN.TEX\r\n");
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
