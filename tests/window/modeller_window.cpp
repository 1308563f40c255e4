/*
 * Runs the modeller as a child process and judges it from outside, by its exit status and by
 * hashes of its window's pixels. MakeHome comes before StartModeller, because the child changes
 * into that folder and its output file lands there. The child must be reaped once: after WaitFor a
 * caller sets its ChildGuard's pid to -1, or the guard would wait on a pid already gone. The waits
 * count only their own sleeps, so slow calls stretch them beyond `ms`.
 */
#include "window/modeller_window.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/dos.h"

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

pid_t StartModeller(const std::string& home, const std::string& display) {
    // This list is the child's whole environment, so other settings of the test runner do not
    // reach it.
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home, "DISPLAY=" + display, "MIRDAN_VIDEO=sdl",
                                    "SDL_AUDIODRIVER=dummy"};
    for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(pass)) env.push_back(std::string(pass) + "=" + v);
    // The libraries under SDL keep blocks for the whole process on purpose.
    if (FILE* f = std::fopen((home + "/lsan.supp").c_str(), "w")) {
        std::fputs("leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n", f);
        std::fclose(f);
    }
    // The runner's own options stay in front, joined by a colon: "a=1" becomes "a=1:suppressions="
    // and the file's path.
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
    // The pointers lead into the strings of `env`, which must not change from here to execve.
    std::vector<char*> e;
    for (std::string& s : env) e.push_back(s.data());
    e.push_back(nullptr);
    char program[] = MIRDAN_MODELLER_EXE;
    char* argv[] = {program, nullptr};
    execve(program, argv, e.data());
    // Reached only when execve fails; _exit keeps the forked copy from running the runner's exit
    // handlers or flushing its buffers.
    _exit(127);
}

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

ChildGuard::~ChildGuard() {
    // waitpid gives 0 only while the child runs; one that has ended is reaped by this very call
    // and needs no kill.
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

unsigned long SettledWindow(const XvfbServer& server, int ms) {
    uint64_t last = 0;
    int same = 0;
    for (int waited = 0; waited < ms; waited += 200, Sleep(200)) {
        const unsigned long window = server.FindWindow("MIRDAN");
        const uint64_t hash = window ? server.WindowPixelsHash(window) : 0;
        // Four equal nonzero hashes in a row make `same` 3, so a still window is returned after
        // about 600 ms at the earliest. A 0 hash starts the count again.
        same = hash != 0 && hash == last ? same + 1 : 0;
        last = hash;
        if (same >= 3) return window;
    }
    return 0;
}

void AwaitChange(const XvfbServer& server, unsigned long window, uint64_t before, int ms) {
    for (int waited = 0; waited < ms && server.WindowPixelsHash(window) == before; waited += 50) Sleep(50);
    SettledWindow(server, ms);
}

void MakeHome(TempFolder& home) {
    std::filesystem::copy(MIRDAN_SOURCE_DIR "/data", home.path(), std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(home / "SCENE");
    const std::string dosHome = DosFromHostPath(std::filesystem::canonical(home.path()).string());
    home.Write("SYSTEM/MODELLER.CFG", "MIRDAN version 1.0 - Configuration file.\r\nUserName=TEST\r\nRaytracerPath=" +
                                          dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome + "\\TEXTURE\\MIRDAN.TEX\r\n");
}
