/*
 * Exercises the launcher's program runner inside the test process, against real files on a mounted
 * D: drive. The tests climb from the parts to the whole: probing extensions, searching PATH,
 * splitting paths and parsing redirections come first, then complete runs with environment,
 * interpreter and swap file. They share process-wide state, namely the environment, the current
 * DOS folder and the remembered command interpreter, so the fixture puts these into a known state
 * before each test. What a child really received is read back from the record that it writes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "launcher/runner.h"
#include "launcher/swap.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "drive_folder.h"

namespace {

// A folder mounted as D: and current, with a recording program D:\BIN\REC
// that writes its folder and arguments to record.txt beside itself, prints
// "out" and "err", and ends with 42.
class Runner : public DriveFolderTest {
protected:
    void SetUp() override {
        DriveFolderTest::SetUp();
        unsetenv("TMP");
        unsetenv("TEMP");
        unsetenv("COMSPEC");
        // The interpreter is kept in globals once found, so clearing COMSPEC alone would leave the
        // one from an earlier test in use.
        ResetCommandInterpreter();
        ASSERT_TRUE(DosSetCurrentDrive(3));
        ASSERT_TRUE(DosChangeDirectory("D:\\"));
        // The record is overwritten on each run, so Record() shows the last child only. LATER
        // tells which environment the child got, and SWAPDIR, when set, makes it list the folder
        // where a swap file should be at that moment.
        Program("BIN/REC",
                "#!/bin/sh\n"
                "{ echo \"pwd $(pwd -P)\"; for a in \"$@\"; do echo \"arg [$a]\"; done;"
                " echo \"LATER ${LATER-<unset>}\"; ls \"$SWAPDIR\" 2>/dev/null; } > \"$(dirname \"$0\")/record.txt\"\n"
                "echo out; echo err >&2\n"
                "exit 42\n");
    }
    void TearDown() override {
        unsetenv("TMP");
        unsetenv("COMSPEC");
        ResetCommandInterpreter();
        DriveFolderTest::TearDown();
    }
    // The mode is set after writing; 0644 makes a file that is found by name but can't be
    // executed.
    void Program(const std::string& relative, const std::string& text, mode_t mode = 0755) {
        folder.Write(relative, text);
        chmod((root + "/" + relative).c_str(), mode);
    }
    std::string Record() { return folder.Read("BIN/record.txt"); }
};

TEST_F(Runner, ExtensionsAreProbedComExeBatThenBare) {
    // All four exist at the start and each step removes the one just found, so the next in the
    // order of preference shows up. In the last step nothing is left: the result is 0 and the path
    // stays as it was.
    for (const char* name : {"BIN/TOOL.COM", "BIN/TOOL.EXE", "BIN/TOOL.BAT", "BIN/TOOL"}) Program(name, "");
    struct Step { const char* removeAfter; const char* found; int kind; } steps[] = {
        {"BIN/TOOL.COM", "D:\\BIN\\TOOL.COM", ProgramFound},
        {"BIN/TOOL.EXE", "D:\\BIN\\TOOL.EXE", ProgramFound},
        {"BIN/TOOL.BAT", "D:\\BIN\\TOOL.BAT", ProgramBatch},
        {"BIN/TOOL", "D:\\BIN\\TOOL", ProgramFound},
        {nullptr, "D:\\BIN\\TOOL", 0},
    };
    for (const Step& step : steps) {
        // A fresh copy for each step, because a successful probe writes the extension it found
        // into the path.
        std::string path = "D:\\BIN\\TOOL";
        EXPECT_EQ(ProbeExecutableExtensions(path), step.kind) << step.found;
        EXPECT_EQ(path, step.found);
        if (step.removeAfter) remove((root + "/" + step.removeAfter).c_str());
    }
}

TEST_F(Runner, ProgramSearchAndItsErrors) {
    Program("P1/OTHER", "");
    Program("P2/PROG", "");
    Program("P2/SCRIPT.BAT", "");
    Program("BIN/LOCAL.EXE", "");
    folder.Write("BIN/ADIR.EXE/keep", "");
    // The list holds a folder that doesn't exist, one without the program, and one with a blank
    // before it and a slash behind it. The search must get past the first two and clean up the
    // third to give D:\P2\PROG.
    setenv("PATH", ("/nonexistent:" + root + "/P1: " + root + "/P2/").c_str(), 1);
    ASSERT_TRUE(DosChangeDirectory("D:\\BIN"));

    // Three kinds of result: a kind of program with its full path, 0 for a proper name that leads
    // to no program, and a Path error for a name that is malformed or whose drive or folder is
    // missing.
    struct Case { const char* name; int kind; const char* path; } cases[] = {
        {"prog", ProgramFound, "D:\\P2\\PROG"},              // along PATH, past the entries without it
        {"script.bat", ProgramBatch, "D:\\P2\\SCRIPT.BAT"},
        {"local", ProgramFound, "D:\\BIN\\LOCAL.EXE"},       // the current folder first
        {"..\\P2\\PROG", ProgramFound, "D:\\P2\\PROG"},
        {"..\\P1\\PROG", 0, nullptr},                         // a directory: never along PATH
        {"D:PROG", 0, nullptr},                               // a drive too
        {"ADIR.EXE", 0, nullptr},                             // a directory is no program
        {"missing", 0, nullptr},
        {"P*", PathInvalidName, nullptr},
        {"D:\\BIN\\", PathInvalidName, nullptr},              // no file name
        {".hidden", PathInvalidName, nullptr},
        {"1:PROG", PathInvalidDriveLetter, nullptr},
        {"Q:\\PROG", PathInvalidDrive, nullptr},
        {"D:\\NOPE\\PROG", PathNotFound, nullptr},
    };
    for (const Case& c : cases) {
        std::string path = c.name;
        EXPECT_EQ(FindProgram(path), c.kind) << c.name;
        if (c.path) {
            EXPECT_EQ(path, c.path) << c.name;
        }
    }
    unsetenv("PATH");
    std::string path = "prog";
    EXPECT_EQ(FindProgram(path), 0);

    std::string empty;
    // An empty name stands for the command interpreter, and FindProgram takes the one already
    // recorded. After the reset the same call fails with -7: looking for an interpreter is left to
    // FindCommandInterpreter.
    CommandInterpreterPath = "D:\\BIN\\REC";
    EXPECT_EQ(FindProgram(empty), ProgramInterpreter);
    ResetCommandInterpreter();
    EXPECT_EQ(FindProgram(empty), -7);
}

TEST_F(Runner, CheckPathSplitsAndResolves) {
    folder.Write("BIN/SUB/F.TXT", "x");
    ASSERT_TRUE(DosChangeDirectory("D:\\BIN\\SUB"));
    PathParts parts;
    // The leading blanks are skipped and the rest is taken from D:'s current folder: from \BIN\SUB
    // one level up to \BIN, then down into SUB. The mask leaves out the flags above the low byte.
    int flags = CheckPath("  D:..\\SUB\\f.txt", 1, parts);
    EXPECT_EQ(flags & 0xFF, PathHasDrive | PathHasDirectory | PathHasName | PathHasExtension | PathFileFound);
    EXPECT_EQ(parts.full, "D:\\BIN\\SUB\\F.TXT");   // as DOS shows it
    EXPECT_EQ(parts.directory, "\\BIN\\SUB\\");

    // Mode 0 takes a directory found under the name into the directory part.
    flags = CheckPath("D:\\BIN", 0, parts);
    EXPECT_TRUE(flags & PathAttrDirectory);
    EXPECT_TRUE(flags & PathHasDirectory);
    EXPECT_EQ(parts.name, "");
    EXPECT_EQ(parts.full, "D:\\BIN\\");

    // Dots are levels up: "..." is two.
    flags = CheckPath("...", 0, parts);
    EXPECT_TRUE(flags & PathAttrDirectory);
    EXPECT_EQ(parts.full, "D:\\");
    // F.TXT in the current folder would match, but a pattern is only marked as such and never
    // counts as a found file.
    flags = CheckPath("*.TXT", 1, parts);
    EXPECT_EQ(flags & (PathWildcard | PathFileFound), PathWildcard);
    // An error comes back as a plain value rather than as flags, and the parts of the earlier call
    // are cleared.
    EXPECT_EQ(CheckPath("D:\\NOPE\\X", 1, parts), PathNotFound);
    EXPECT_EQ(parts.full, "");
}

TEST_F(Runner, ParsesRedirections) {
    // A leading > in a name means append. In "A >> LOG.TXT B" the sign, the blank behind it and
    // the name are cut out, while the blanks on either side stay, which gives "A  B". A semicolon
    // ends a name, so "A>O1;B" leaves "A;B".
    struct Case { const char* line; int ok; const char* rest; const char* in; const char* out; const char* err; } cases[] = {
        {"FILE >OUT.TXT", 1, "FILE ", "", "OUT.TXT", ""},
        {"A >> LOG.TXT B", 1, "A  B", "", ">LOG.TXT", ""},
        {"<IN.TXT A >&ERR.TXT", 1, " A ", "IN.TXT", "", "ERR.TXT"},
        {"A >&>ERR.TXT", 1, "A ", "", "", ">ERR.TXT"},
        {"A>O1;B", 1, "A;B", "", "O1", ""},
        {"<A <B", 0, nullptr, nullptr, nullptr, nullptr},      // input twice
        {">A >>B", 0, nullptr, nullptr, nullptr, nullptr},     // output twice
        {"A > ", 0, nullptr, nullptr, nullptr, nullptr},       // no name
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        RedirectionNames names;
        const int ok = ParseRedirections(line, line.find_first_of("<>"), names);
        EXPECT_EQ(ok, c.ok) << c.line;
        // The failing rows hold null pointers, which must not reach the string comparisons below.
        if (!c.ok) continue;
        EXPECT_EQ(line, c.rest) << c.line;
        EXPECT_EQ(names.input, c.in) << c.line;
        EXPECT_EQ(names.output, c.out) << c.line;
        EXPECT_EQ(names.error, c.err) << c.line;
    }
}

TEST_F(Runner, RunsWithParametersRedirectionsAndGivesTheExitCode) {
    folder.Write("WORK/keep", "");
    ASSERT_TRUE(DosChangeDirectory("D:\\WORK"));
    // The redirections are taken out first and the rest is split at blanks, so the double blank
    // yields no empty argument. 42 is the child's own code, handed through.
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", "FILE  TWO >OUT.TXT >&ERR.TXT", SwapUseFile, 0xFFFF, nullptr), 42);
    EXPECT_EQ(Record(), "pwd " + root + "/WORK\narg [FILE]\narg [TWO]\nLATER <unset>\n");
    EXPECT_EQ(folder.Read("WORK/OUT.TXT"), "out\n");
    EXPECT_EQ(folder.Read("WORK/ERR.TXT"), "err\n");
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", ">>OUT.TXT", SwapUseFile, 0xFFFF, nullptr), 42);
    EXPECT_EQ(folder.Read("WORK/OUT.TXT"), "out\nout\n");
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", ">>OUT.TXT >&>ERR.TXT", SwapUseFile, 0xFFFF, nullptr), 42);
    EXPECT_EQ(folder.Read("WORK/OUT.TXT"), "out\nout\nout\n");
    EXPECT_EQ(folder.Read("WORK/ERR.TXT"), "err\nerr\n");

    // An argument vector is passed as it is: blanks and redirection signs stay.
    EXPECT_EQ(RunChildProgramWithArguments("..\\BIN\\REC", {"a b", ">X", ""}, SwapUseFile, 0xFFFF, nullptr), 42);
    EXPECT_EQ(Record(), "pwd " + root + "/WORK\narg [a b]\narg [>X]\narg []\nLATER <unset>\n");
    EXPECT_FALSE(folder.Exists("WORK/X"));

    // A result is a base for the stage that failed plus the reason, so a caller can tell a missing
    // program from a bad redirection or a refused start. The parameters of the fourth row name the
    // input twice, which fails in parsing, before any file is opened.
    struct Failure { const char* program; const char* parameters; int result; } failures[] = {
        {"D:\\BIN\\NOPE", "", RunNotFound},
        {"D:\\NODIR\\X", "", RunNotFound + 2},
        {"Q:\\X", "", RunNotFound + 1},
        {"D:\\BIN\\REC", "<A <B", RunRedirection},
        {"D:\\BIN\\REC", "<MISSING.TXT", RunRedirection + ProcFileNotFound},
        {"D:\\BIN\\REC", ">D:\\NODIR\\OUT.TXT", RunRedirection + ProcPathNotFound},
        {"D:\\BIN\\DATA.EXE", "", RunExecFailed + ProcAccessDenied},
    };
    Program("BIN/DATA.EXE", "not a program", 0644);
    for (const Failure& f : failures)
        EXPECT_EQ(RunChildProgram(f.program, f.parameters, SwapUseFile, 0xFFFF, nullptr), f.result) << f.program;
}

TEST_F(Runner, EnvironmentGivenOrInherited) {
    // A null environment means the one remembered here, not the current one. LATER is set
    // afterwards, so the first child doesn't see it and the second does, through the snapshot
    // passed to it.
    RememberInheritedEnvironment();
    setenv("LATER", "1", 1);
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", "", SwapUseFile, 0xFFFF, nullptr), 42);
    EXPECT_NE(Record().find("LATER <unset>"), std::string::npos);
    const std::vector<std::string> environment = EnvSnapshot();
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", "", SwapUseFile, 0xFFFF, &environment), 42);
    EXPECT_NE(Record().find("LATER 1"), std::string::npos);
    unsetenv("LATER");
}

TEST_F(Runner, BatchFilesAndEmptyNamesGoThroughTheInterpreter) {
    // The interpreter records what it gets; COMSPEC's options come first.
    Program("SHELL/SH",
            "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/record.txt\"\nexit 3\n");
    Program("BIN/X.BAT", "");
    // COMSPEC holds a path and then options. These are kept as one text, inner blanks included and
    // with one blank behind, and become separate arguments only when the interpreter is run.
    setenv("COMSPEC", (root + "/SHELL/SH -e  -u").c_str(), 1);
    EXPECT_EQ(RunChildProgram("D:\\BIN\\X.BAT", "A B", SwapUseFile, 0xFFFF, nullptr), 3);
    EXPECT_EQ(folder.Read("SHELL/record.txt"), "[-e]\n[-u]\n[" + root + "/BIN/X.BAT]\n[A]\n[B]\n");
    EXPECT_EQ(CommandInterpreterOptions, "-e  -u ");
    // The name has no extension; probing finds X.BAT, and only that sends it through the
    // interpreter.
    EXPECT_EQ(RunChildProgram("D:\\BIN\\X", "", SwapUseFile, 0xFFFF, nullptr), 3);   // .BAT probed

    // A null program runs the interpreter itself, with the parameters behind its options and no
    // file name between them.
    EXPECT_EQ(RunChildProgram(nullptr, "C D", SwapUseFile, 0xFFFF, nullptr), 3);
    EXPECT_EQ(folder.Read("SHELL/record.txt"), "[-e]\n[-u]\n[C]\n[D]\n");

    // Without COMSPEC the host's /bin/sh is the interpreter.
    unsetenv("COMSPEC");
    ResetCommandInterpreter();
    FindCommandInterpreter();
    EXPECT_EQ(CommandInterpreterPath, DosFromHostPath("/bin/sh"));
    EXPECT_EQ(CommandInterpreterOptions, "");
}

TEST_F(Runner, SwapFileLivesOnlyWhileTheChildRuns) {
    folder.Write("SWAP/keep", "");
    setenv("TMP", (root + "/SWAP").c_str(), 1);
    setenv("SWAPDIR", (root + "/SWAP").c_str(), 1);
    // Taken after the two setenv calls, as the child must find SWAPDIR in it to list the folder.
    const std::vector<std::string> environment = EnvSnapshot();
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", "", SwapUseFile, 0xFFFF, &environment), 42);
    // The folder listing follows the LATER line (the test folder's own
    // random name may hold "MD" too).
    const std::string record = Record();
    const size_t at = record.find("MD", record.find("LATER"));
    ASSERT_NE(at, std::string::npos) << record;
    // The name has twelve characters, eight and then .SWP. Nothing but keep may follow it, so
    // there is a single swap file during the run.
    const std::string name = record.substr(at, 12);
    EXPECT_EQ(name.substr(8), ".SWP");
    EXPECT_EQ(record.substr(at + 12), "\nkeep\n");
    EXPECT_FALSE(folder.Exists("SWAP/" + name));

    // Enough memory for the child: no swap file at all.
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", "", SwapUseFile, 0, &environment), 42);
    EXPECT_EQ(Record().find("MD", Record().find("LATER")), std::string::npos);

    // TMP read-only: TEMP, then the current folder.
    chmod((root + "/SWAP").c_str(), 0555);
    // TEMP is not set, so the current folder, D:\, is next in turn. The child now has to list the
    // root to see the file there.
    setenv("SWAPDIR", root.c_str(), 1);
    const std::vector<std::string> second = EnvSnapshot();
    EXPECT_EQ(RunChildProgram("D:\\BIN\\REC", "", SwapUseFile, 0xFFFF, &second), 42);
    EXPECT_NE(Record().find(".SWP"), std::string::npos);

    // With the current folder read-only too, the drive's root is left (a
    // root has no read-only attribute).
    folder.Write("RO/keep", "");
    ASSERT_TRUE(DosChangeDirectory("D:\\RO"));
    chmod((root + "/RO").c_str(), 0555);
    std::string directory;
    EXPECT_EQ(FindSwapDirectory(directory), 1);
    EXPECT_EQ(directory, "D:\\");

    SwapArea area;
    // -1 for a folder that can't be used, and also when only the two memory kinds are allowed.
    // With a file allowed the area is created at once, and whoever prepared it has to remove the
    // file, as is done below.
    EXPECT_EQ(PrepareSwapArea(SwapUseFile, "D:\\NOPE\\", area), -1);
    EXPECT_EQ(PrepareSwapArea(SwapUseEms | SwapUseXms, "D:\\", area), -1);
    EXPECT_EQ(PrepareSwapArea(SwapUseFile, "D:\\", area), SwapUseFile);
    EXPECT_TRUE(DosFileExists(area.fileName.c_str()));
    DosRemoveFile(area.fileName.c_str());
    unsetenv("SWAPDIR");
}

}  // namespace
