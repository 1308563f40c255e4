// The programs asked to end from outside, as a logout, a closed terminal or
// a shutdown asks (SIGTERM, SIGHUP), and the modeller when MIRDAN above it
// is killed: whatever is open ends, the scene is saved as a save keeps it
// (the old file as .BAK) and the programs leave by their own way out.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos.h"
#include "platform/process.h"
#include "support/installation.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program started apart, so that the test can signal it while it runs.
class Running {
public:
    // Run in `directory` with the input script and outputs of `home`.
    Running(const std::string& program, const std::vector<std::string>& arguments, const TempFolder& home,
            const std::string& directory) {
        std::vector<std::string> args = {program};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<std::string> environment = {"PATH=/usr/bin:/bin", "HOME=" + home.path(), "MIRDAN_VIDEO=headless",
                                                "MIRDAN_INPUT=" + (home / "script.txt"),
                                                "MIRDAN_POLL_BUDGET=2000000000"};
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (EnvHas(pass)) environment.push_back(std::string(pass) + "=" + EnvGet(pass));
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (home / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, (home / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Running() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status (128 + n for signal n), -1 when it runs past the time.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(90)) {
        const auto end = Clock::now() + limit;
        while (pid_ > 0 && Clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
};

bool WaitForFile(const std::string& path, std::chrono::seconds limit = std::chrono::seconds(90)) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Processes whose program is `exe` (a host path), by /proc.
std::vector<pid_t> ProcessesOf(const std::string& exe) {
    std::vector<pid_t> found;
    const fs::path wanted = fs::canonical(exe);
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path() / "exe", error);
        if (!error && target == wanted) found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
}

class Termination : public ::testing::Test {
protected:
    // A fresh installation from the built programs, as the run command makes it.
    void Install() {
        ASSERT_TRUE(InstallFromBuild(install));
        // Settings that ask before saving: the request to end must not wait
        // for an answer.
        const std::string dos = DosFromHostPath(fs::canonical(install).string());
        std::ofstream(install + "/SYSTEM/MODELLER.CFG", std::ios::binary)
            << "MIRDAN version 1.0 - Configuration file.\r\nUserName=TEST\r\nRaytracerPath=" << dos
            << "\\POVRAY\\\r\nIncludeTexture=" << dos << "\\TEXTURE\\MIRDAN.TEX\r\nPathToLastScene=SCENE\\MIRDAN.SCN\r\n"
            << "LoadMirdanScn=1\r\nSaveWhenExit=0\r\nDebugMode=1\r\n";
        ASSERT_TRUE(fs::exists(install + "/SCENE/MIRDAN.SCN"));
        fs::remove(install + "/SCENE/MIRDAN.BAK");
    }
    std::string Marker() const { return home / "ready.png"; }
    void Script(const std::string& text) const { home.Write("script.txt", text + "shot " + Marker() + "\nwait 20\n"); }
    // The scene was saved on the way out, the old one kept, and no question
    // was asked.
    void ExpectSavedWithoutAQuestion() const {
        EXPECT_TRUE(fs::exists(install + "/SCENE/MIRDAN.BAK")) << home.Read("err.txt");
        const std::string log = ReadHostFile(install + "/MIRDAN.LOG");
        EXPECT_EQ(log.find("SAVE THE CURRENT SCENE"), std::string::npos) << log;
        EXPECT_EQ(log.find("Do you really want to quit"), std::string::npos) << log;
    }

    // A modeller a failed case left behind goes with the test.
    void TearDown() override {
        if (fs::exists(install + "/SYSTEM/MODELLER.OVL"))
            for (pid_t pid : ProcessesOf(install + "/SYSTEM/MODELLER.OVL")) kill(pid, SIGKILL);
    }

    TempFolder home;
    std::string install = home / "inst";
};

// The modeller alone, asked by each signal, in its main loop and with a
// dialog, a message box, a file selector or a menu open.
TEST_F(Termination, TheModellerSavesAndQuitsOnEachRequest) {
    struct Case {
        const char* name;
        int signal;
        const char* before;   // script before the marker, after the start
    } cases[] = {
        {"main loop, SIGTERM", SIGTERM, ""},
        {"main loop, SIGHUP", SIGHUP, ""},
        {"file selector open, SIGTERM", SIGTERM, "key Alt-I\nwait 800\n"},
        {"texture dialog open, SIGHUP", SIGHUP, "key T\nwait 800\n"},
        {"help box open, SIGTERM", SIGTERM, "key Alt-H\nwait 800\n"},
        {"first menu open, SIGHUP", SIGHUP, "move 30 0\nwait 100\nclick left\nwait 400\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Install();
        fs::remove(Marker());
        Script(std::string("wait 2500\n") + c.before);
        Running modeller(install + "/SYSTEM/MODELLER.OVL", {"SCENE\\MIRDAN.SCN"}, home, install);
        ASSERT_GT(modeller.pid(), 0);
        ASSERT_TRUE(WaitForFile(Marker())) << home.Read("err.txt");
        kill(modeller.pid(), c.signal);
        EXPECT_EQ(modeller.Wait(), 150) << home.Read("err.txt");
        ExpectSavedWithoutAQuestion();
    }
}

// MIRDAN asked to end passes the request to the modeller it waits on, which
// saves and quits; MIRDAN then ends without starting anything more.
TEST_F(Termination, TheLauncherPassesTheRequestOn) {
    Install();
    Script("wait 2500\nkey Enter\nwait 800\n");   // the about box
    Running launcher(install + "/MIRDAN", {}, home, install);
    ASSERT_GT(launcher.pid(), 0);
    ASSERT_TRUE(WaitForFile(Marker())) << home.Read("out.txt") << home.Read("err.txt");
    kill(launcher.pid(), SIGTERM);
    EXPECT_EQ(launcher.Wait(), 0) << home.Read("out.txt") << home.Read("err.txt");
    ExpectSavedWithoutAQuestion();
    EXPECT_TRUE(ProcessesOf(install + "/SYSTEM/MODELLER.OVL").empty());
}

// MIRDAN asked to end while an outside program that ignores SIGTERM runs
// (as POV-Ray does while it renders): the program is killed after a few
// seconds and MIRDAN ends; the scene was saved before the tool's exit.
TEST_F(Termination, TheLauncherEndsAnOutsideProgramThatIgnoresTheRequest) {
    Install();
    const std::string started = home / "started";
    home.Write("VIEWER", "#!/bin/sh\ntrap '' TERM\ntouch '" + started + "'\nexec sleep 600\n");
    chmod((home / "VIEWER").c_str(), 0755);
    {
        std::ofstream settings(install + "/SYSTEM/MODELLER.CFG", std::ios::binary | std::ios::app);
        settings << "PathToViewerImage=" << DosFromHostPath(fs::canonical(home / "VIEWER").string()) << "\r\n";
    }
    // The about box, F2 (the picture viewer), Enter to save before leaving.
    home.Write("script.txt", "wait 2500\nkey Enter\nwait 800\nkey F2\nwait 800\nkey Enter\n");
    Running launcher(install + "/MIRDAN", {}, home, install);
    ASSERT_GT(launcher.pid(), 0);
    ASSERT_TRUE(WaitForFile(started)) << home.Read("out.txt") << home.Read("err.txt");
    const auto asked = Clock::now();
    kill(launcher.pid(), SIGTERM);
    EXPECT_EQ(launcher.Wait(), 0) << home.Read("out.txt") << home.Read("err.txt");
    EXPECT_LT(Clock::now() - asked, std::chrono::seconds(30));
    EXPECT_NE(home.Read("out.txt").find("Pictures viewer killed by signal 9"), std::string::npos) << home.Read("out.txt");
    EXPECT_TRUE(fs::exists(install + "/SCENE/MIRDAN.BAK"));
    EXPECT_TRUE(ProcessesOf(install + "/SYSTEM/MODELLER.OVL").empty());
}

// MIRDAN killed outright: its modeller is not left running on its own; it
// saves the scene and quits.
TEST_F(Termination, TheModellerEndsWhenTheLauncherIsKilled) {
    Install();
    Script("wait 2500\nkey Enter\nwait 800\n");
    Running launcher(install + "/MIRDAN", {}, home, install);
    ASSERT_GT(launcher.pid(), 0);
    ASSERT_TRUE(WaitForFile(Marker())) << home.Read("out.txt") << home.Read("err.txt");
    kill(launcher.pid(), SIGKILL);
    EXPECT_EQ(launcher.Wait(), 128 + SIGKILL);
    const auto end = Clock::now() + std::chrono::seconds(90);
    while (!ProcessesOf(install + "/SYSTEM/MODELLER.OVL").empty() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(ProcessesOf(install + "/SYSTEM/MODELLER.OVL").empty());
    ExpectSavedWithoutAQuestion();
}

}  // namespace
