// A whole program driven by an input script (MIRDAN_INPUT): the modeller's
// entry run headless in a copy of the installation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/process.h"
#include "support/png_image.h"
#include "support/temp_folder.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string errors;
};

ProgramRun RunModeller(const TempFolder& home, const std::string& script, const std::string& budget = "",
                       const std::string& state = "") {
    home.Write("script.txt", script);
    ProcRequest request;
    request.program = MIRDAN_MODELLER_EXE;
    request.directory = home.path();
    request.environment = EnvSnapshot();
    request.environment.push_back("MIRDAN_VIDEO=headless");
    request.environment.push_back("MIRDAN_INPUT=" + (home / "script.txt"));
    if (!budget.empty()) request.environment.push_back("MIRDAN_POLL_BUDGET=" + budget);
    if (!state.empty()) request.environment.push_back("MIRDAN_INPUT_STATE=" + state);
    request.stdoutFile = home / "out.txt";
    request.stderrFile = home / "err.txt";
    ProgramRun run;
    EXPECT_EQ(ProcRunAndWait(request, run.status), ProcOk);
    run.errors = home.Read("err.txt");
    return run;
}

// The installation with the settings the modeller insists on, so that it
// starts without the environment dialog.
void Install(const TempFolder& home) {
    std::filesystem::copy(MIRDAN_SOURCE_DIR "/data", home.path(), std::filesystem::copy_options::recursive);
    home.Write("SYSTEM/MODELLER.CFG", "UserName=TEST\r\nRaytracerPath=C:\\POVRAY\\\r\nIncludeTexture=C:\\TEXTURE\\MIRDAN.TEX\r\n");
}

TEST(HeadlessProcess, AScriptDrivesTheProgramAndTakesScreenshots) {
    TempFolder home;
    Install(home);
    ProgramRun run = RunModeller(home,
                          "move 200 150\n"
                          "wait 1000\n"
                          "shot " + (home / "shot.png") + "\n"
                          "key Alt-X\n"
                          "wait 500\n"
                          "key Enter\n");
    EXPECT_EQ(run.status, 150) << run.errors;
    PngImage shot;
    ASSERT_TRUE(ReadPngFile(home / "shot.png", shot));
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
}

// Programs of one run share the script through MIRDAN_INPUT_STATE: the next
// one plays on where the last one stopped; a script changed in between
// starts from its beginning.
TEST(HeadlessProcess, TheNextProgramOfARunPlaysOnWhereTheLastStopped) {
    TempFolder home;
    Install(home);
    const std::string quit = "key Alt-X\nwait 500\nkey Enter\n";
    const std::string script = "wait 1000\nshot " + (home / "first.png") + "\n" + quit + "wait 2000\nshot " +
                               (home / "second.png") + "\n" + quit;
    const std::string state = home / "position";
    home.Write("position", "");
    EXPECT_EQ(RunModeller(home, script, "", state).status, 150);
    EXPECT_TRUE(home.Exists("first.png"));
    EXPECT_FALSE(home.Exists("second.png"));
    std::filesystem::remove(home / "first.png");
    ProgramRun next = RunModeller(home, script, "", state);
    EXPECT_EQ(next.status, 150) << next.errors;
    EXPECT_FALSE(home.Exists("first.png")) << "played again from the start";
    EXPECT_TRUE(home.Exists("second.png"));

    // Played to its end: a third program finds nothing left.
    EXPECT_EQ(RunModeller(home, script, "20000", state).status, 124);
    // Another script: from its first line.
    EXPECT_EQ(RunModeller(home, "wait 1000\nshot " + (home / "again.png") + "\n" + quit, "", state).status, 150);
    EXPECT_TRUE(home.Exists("again.png"));
}

TEST(HeadlessProcess, AProgramWaitingOnARunDryScriptStopsAndSaysWhy) {
    TempFolder home;
    Install(home);
    ProgramRun run = RunModeller(home, "wait 100\n", "20000");
    EXPECT_EQ(run.status, 124);
    EXPECT_NE(run.errors.find("ran dry"), std::string::npos) << run.errors;
}

TEST(HeadlessProcess, ABadScriptLineStopsTheProgramAtOnce) {
    TempFolder home;
    Install(home);
    ProgramRun run = RunModeller(home, "move 1 1\nfly away\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("line 2"), std::string::npos) << run.errors;
}

}  // namespace
