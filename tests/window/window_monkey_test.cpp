// A random user at the real modeller's SDL window on an Xvfb server: keys,
// bursts of keys typed a millisecond apart, clicks, drags and moves anywhere
// in the window (the menu bar's top edge among them), through XTest as a
// person's. The program stays up all along, and at the end a request to end
// from outside makes it save its scene and quit, as it does when nobody
// played with it: no crash, no sanitizer report, no hang.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "shared/exit_codes.h"
#include "platform/testing.h"
#include "support/scene_invariants.h"
#include "support/temp_folder.h"
#include "support/test_random.h"
#include "window/modeller_window.h"
#include "window/xvfb.h"

namespace {

// X keysyms a user types at the modeller; the function keys that start the
// outside tools, Alt-X and Alt-F4 are not among them (they end the program).
const char* const Keysyms[] = {"a",      "c",    "f",     "g",     "m",     "o",      "p",     "r",     "s",
                               "t",      "u",    "1",     "2",     "3",     "0",      "9",     "e",     "x",
                               "plus",   "minus", "period", "comma", "space", "Tab",   "Return", "Escape", "BackSpace",
                               "Delete", "Home", "End",   "Prior", "Next",  "Up",     "Down",  "Left",  "Right",
                               "F6",     "F10",  "KP_1",  "KP_5",  "KP_Add", "Insert"};
const char* const Modifiers[] = {"Alt_L", "Shift_L", "Control_L"};

TEST(WindowMonkey, TheProgramStaysUpAndEndsWhenAsked) {
    XvfbServer server;
    if (!server.ok()) GTEST_SKIP() << "Xvfb cannot start here";
    uint64_t seed = 1;
    int count = 1;
    if (const char* s = std::getenv("MIRDAN_WINDOW_MONKEY_SEEDS"); s && *s) {
        char* end = nullptr;
        seed = std::strtoull(s, &end, 10);
        const long n = std::strtol(end, nullptr, 10);
        if (n > 0) count = static_cast<int>(n);
    }
    int actions = 150;
    if (const char* a = std::getenv("MIRDAN_WINDOW_MONKEY_ACTIONS"); a && *a) actions = std::atoi(a);
    for (uint64_t run = seed; run < seed + uint64_t(count); ++run) {
        SCOPED_TRACE("seed " + std::to_string(run));
        TempFolder home;
        MakeHome(home);
        home.Write("SYSTEM/MODELLER.CFG", home.Read("SYSTEM/MODELLER.CFG") + "LoadMirdanScn=1\r\n");
        const pid_t modeller = StartModeller(home.path(), server.name());
        ChildGuard guard{modeller};
        const unsigned long window = SettledWindow(server, 120000);
        ASSERT_NE(window, 0u) << home.Read("out.txt");
        int left = 0, top = 0, width = 0, height = 0;
        ASSERT_TRUE(server.WindowOrigin(window, left, top));
        ASSERT_TRUE(server.WindowSize(window, width, height));
        server.Focus(window);

        TestRandom random{run * 7919 + 3};
        auto between = [&random](int low, int high) { return low + static_cast<int>(random.Next() % uint32_t(high - low + 1)); };
        std::string log;
        auto at = [&](int x, int y) {
            server.MovePointer(left + x, top + y);
            return std::to_string(x) + "," + std::to_string(y);
        };
        // Running, or ended by a way out a user took (a click on Quit or on
        // an outside tool in an open General menu): the launcher's codes.
        int ended = -1;
        auto alive = [&] {
            if (ended >= 0) return false;
            int status = 0;
            if (waitpid(modeller, &status, WNOHANG) == 0) return true;
            ended = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            guard.pid = -1;
            return false;
        };
        auto tookAWayOut = [&] {
            return ended == ExitQuit || ended == ExitRunPovRay || (ended >= ExitShell && ended <= ExitFileEditor);
        };
        for (int action = 0; action < actions; ++action) {
            const int kind = between(0, 99);
            if (kind < 30) {
                const char* key = Keysyms[random.Next() % std::size(Keysyms)];
                const char* modifier = between(0, 3) == 0 ? Modifiers[random.Next() % std::size(Modifiers)] : nullptr;
                server.TypeKey(key, modifier);
                log += std::string("key ") + (modifier ? std::string(modifier) + "+" : "") + key + "\n";
                Sleep(between(5, 120));
            } else if (kind < 42) {
                log += "burst";
                for (int k = between(2, 12); k > 0; --k) {
                    const char* key = Keysyms[random.Next() % std::size(Keysyms)];
                    server.TypeKey(key);
                    log += std::string(" ") + key;
                    Sleep(1);
                }
                log += "\n";
                Sleep(100);
            } else if (kind < 50) {   // onto the top edge, where the menu bar drops, and a title
                log += "bar at " + at(between(0, width - 1), 0);
                Sleep(150);
                log += ", click at " + at(between(0, width - 1), between(1, height / 40)) + "\n";
                server.Button(1, true);
                Sleep(60);
                server.Button(1, false);
                Sleep(150);
            } else {
                const int b = between(0, 99) < 80 ? 1 : between(0, 1) == 0 ? 3 : 2;
                log += "button " + std::to_string(b) + " at " + at(between(0, width - 1), between(0, height - 1));
                Sleep(between(5, 60));
                server.Button(b, true);
                const int moves = between(0, 2) == 0 ? between(1, 5) : 0;   // a drag
                for (int k = 0; k < moves; ++k) {
                    Sleep(30);
                    log += " to " + at(between(0, width - 1), between(0, height - 1));
                }
                Sleep(between(10, 90));
                server.Button(b, false);
                log += "\n";
                Sleep(between(30, 200));
            }
            if (action % 20 == 19 && !alive()) break;
        }
        if (!alive()) {
            EXPECT_TRUE(tookAWayOut()) << "the program ended with status " << ended << "; fed:\n" << log << home.Read("out.txt");
            std::fprintf(stderr, "seed %llu: the program left with status %d\n", static_cast<unsigned long long>(run), ended);
            continue;
        }
        // A request to end from outside: what is open ends, the scene is saved
        // without a question and the program quits.
        kill(modeller, SIGTERM);
        EXPECT_EQ(WaitFor(modeller, 120000), 150) << "fed:\n" << log << home.Read("out.txt");
        guard.pid = -1;
        const std::string out = home.Read("out.txt");
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        // What it saved loads again and is a valid scene.
        if (home.Exists("SCENE/MIRDAN.SCN")) {
            TestResetPlatform();
            EmptyScene();
            const std::string scene =
                DosFromHostPath(std::filesystem::canonical(home.path()).string() + "/SCENE/MIRDAN.SCN");
            MessageBoxAutoAnswer = 0;   // a note on the load is answered
            EXPECT_EQ(LoadWholeScene(scene.c_str()), 1);
            MessageBoxAutoAnswer = -1;
            ExpectSceneInvariants();
            EmptyScene();
        }
    }
}

}  // namespace
