#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/process.h"
#include "support/test_drive.h"

namespace {

class ProcessTest : public ::testing::Test {
protected:
    // The last "sh" fills the script's $0, so arguments pushed later start at $1 and appear in
    // "$@". Without it the first pushed argument would vanish into $0.
    ProcRequest Shell(const std::string& script) {
        ProcRequest request;
        request.program = "/bin/sh";
        request.arguments = {"-c", script, "sh"};
        request.environment = {"PATH=/usr/bin:/bin"};
        return request;
    }
    TestDrive drive;
    TempFolder& folder = drive.folder;
    const std::string& root = drive.root;
};

TEST_F(ProcessTest, ChildGetsItsArgumentsFolderEnvironmentAndExitCode) {
    folder.Write("Sub Dir/keep", "");
    // ${EMPTY+set} gives "set" for a variable that exists even when it is empty, and ${HOME+home}
    // gives nothing when HOME is absent. The expected last line "set" therefore shows both that
    // the empty entry arrived and that the parent's HOME did not.
    ProcRequest request = Shell(
        "printf '[%s]' \"$@\"; echo; pwd -P; echo \"$FOO\"; echo \"${EMPTY+set}${HOME+home}\"; exit 7");
    // Nothing in an argument reaches a shell: blanks, quotes and ';' stay as they are.
    for (const char* a : {"a b", "c;d", "$HOME", "'q'", "*"}) request.arguments.push_back(a);
    request.environment.push_back("FOO=bar  baz");
    request.environment.push_back("EMPTY=");
    // The folder was made as "Sub Dir", so the DOS path has to match without regard to case, while
    // pwd -P prints the name as the host spells it.
    request.directory = "D:\\SUB DIR";
    request.stdoutFile = root + "/out.txt";
    int exitCode = -1;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(folder.Read("out.txt"), "[a b][c;d][$HOME]['q'][*]\n" + root + "/Sub Dir\nbar  baz\nset\n");
}

TEST_F(ProcessTest, RedirectsInputAndAppendsOutput) {
    folder.Write("in.txt", "hello\n");
    ProcRequest request = Shell("read line; echo \"got $line\"");
    request.stdinFile = "D:\\IN.TXT";
    request.stdoutFile = "D:\\OUT.TXT";
    int exitCode = -1;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    request.appendStdout = true;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(folder.Read("OUT.TXT"), "got hello\ngot hello\n");
    // Without append the file is cut to nothing before the run: two lines become one.
    request.appendStdout = false;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    EXPECT_EQ(folder.Read("OUT.TXT"), "got hello\n");

    // Standard error to its own file, or into the standard output file.
    request = Shell("echo out; echo err >&2");
    request.stdoutFile = "D:\\OUT.TXT";
    request.stderrFile = "D:\\ERR.TXT";
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    EXPECT_EQ(folder.Read("OUT.TXT"), "out\n");
    EXPECT_EQ(folder.Read("ERR.TXT"), "err\n");
    // Both streams have to share one file position. With two separate opens, each starting at
    // offset 0, "err" would overwrite "out" and one line would be left.
    request.stderrFile = request.stdoutFile;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    EXPECT_EQ(folder.Read("OUT.TXT"), "out\nerr\n");
}

TEST_F(ProcessTest, ReportsSignalsAndResetsIgnoredOnes) {
    int exitCode = -1;
    ASSERT_EQ(ProcRunAndWait(Shell("kill -TERM $$; exit 1"), exitCode), ProcOk);
    EXPECT_EQ(exitCode, 128 + SIGTERM);

    // The modeller ignores SIGINT; its children must not inherit that.
    auto previous = signal(SIGINT, SIG_IGN);
    // An ignored signal stays ignored across exec. Without a reset in the child, the shell would
    // survive its own kill and return 3 instead of 128 + 2 = 130.
    ASSERT_EQ(ProcRunAndWait(Shell("kill -INT $$; exit 3"), exitCode), ProcOk);
    signal(SIGINT, previous);
    EXPECT_EQ(exitCode, 128 + SIGINT);
}

TEST_F(ProcessTest, FailedStartsGiveDosErrorCodes) {
    folder.Write("TEXT.EXE", "not a program");
    folder.Write("GARBAGE.EXE", "\x01\x02\x03 garbage");
    chmod((root + "/GARBAGE.EXE").c_str(), 0755);
    folder.Write("FOLDER/x", "");
    // A missing file in an existing folder is told apart from a missing folder or drive, but a
    // host path gives file not found even when its folder is missing. GARBAGE.EXE was made
    // executable above, so its start gets as far as the contents and fails on the format.
    struct Case { const char* program; const char* directory; int error; } cases[] = {
        {"D:\\NOPE.EXE", "", ProcFileNotFound},
        {"/no/such/program", "", ProcFileNotFound},
        {"D:\\NODIR\\X.EXE", "", ProcPathNotFound},
        {"Q:\\X.EXE", "", ProcPathNotFound},
        {"D:\\TEXT.EXE", "", ProcAccessDenied},
        {"D:\\FOLDER", "", ProcAccessDenied},
        {"D:\\GARBAGE.EXE", "", ProcBadFormat},
        {"/bin/true", "D:\\NOFOLDER", ProcPathNotFound},
        {"", "", ProcFileNotFound},
    };
    for (const Case& c : cases) {
        ProcRequest request;
        request.program = c.program;
        request.directory = c.directory;
        int exitCode = -1;
        EXPECT_EQ(ProcRunAndWait(request, exitCode), c.error) << c.program;
    }
    ProcRequest request = Shell("exit 0");
    request.stdinFile = "D:\\NOINPUT.TXT";
    int exitCode = -1;
    EXPECT_EQ(ProcRunAndWait(request, exitCode), ProcFileNotFound);
}

TEST_F(ProcessTest, BatchFileRunsThroughTheCommandInterpreter) {
    folder.Write("Tools/Run.bat", "echo \"$1\" > result.txt\nexit 4\n");
    std::string comspec = EnvGet("COMSPEC");
    EnvUnset("COMSPEC");
    // Drive 3 is D:, counting A: as 0. The drive is set first because "\\TOOLS" names no drive and
    // so applies to the current one.
    ASSERT_TRUE(DosSetCurrentDrive(3));
    ASSERT_TRUE(DosChangeDirectory("\\TOOLS"));
    ProcRequest request;
    request.program = "RUN.BAT";  // relative to the DOS current directory
    request.arguments = {"one two"};
    request.environment = {"PATH=/usr/bin:/bin"};
    int exitCode = -1;
    EXPECT_EQ(ProcRunAndWait(request, exitCode), ProcOk);
    EXPECT_EQ(exitCode, 4);
    // The script writes to a relative name, so finding the file in Tools shows that a request
    // without a folder starts in the DOS current directory.
    EXPECT_EQ(folder.Read("Tools/result.txt"), "one two\n");
    if (!comspec.empty()) EnvSet("COMSPEC", comspec.c_str());
}

TEST(Environment, SetGetUnsetAndSnapshot) {
    EnvUnset("MIRDAN_TEST_VAR");
    EXPECT_FALSE(EnvHas("MIRDAN_TEST_VAR"));
    // A missing variable and an empty one both read as "", so EnvHas is needed to tell them apart.
    EXPECT_EQ(EnvGet("MIRDAN_TEST_VAR"), "");
    EnvSet("MIRDAN_TEST_VAR", "@SYSTEM\\MODELLER.MEM");
    EXPECT_EQ(EnvGet("MIRDAN_TEST_VAR"), "@SYSTEM\\MODELLER.MEM");

    // An empty value keeps the entry.
    EnvSet("MIRDAN_TEST_VAR", "");
    EXPECT_TRUE(EnvHas("MIRDAN_TEST_VAR"));
    EXPECT_EQ(EnvGet("MIRDAN_TEST_VAR"), "");
    auto snapshot = EnvSnapshot();
    EXPECT_NE(std::find(snapshot.begin(), snapshot.end(), "MIRDAN_TEST_VAR="), snapshot.end());

    EnvUnset("MIRDAN_TEST_VAR");
    EXPECT_FALSE(EnvHas("MIRDAN_TEST_VAR"));
    snapshot = EnvSnapshot();
    EXPECT_EQ(std::find(snapshot.begin(), snapshot.end(), "MIRDAN_TEST_VAR="), snapshot.end());

    // The first '=' ends the name in an entry, so storing this one would create BAD with the value
    // "NAME=x".
    EnvSet("BAD=NAME", "x");
    EXPECT_FALSE(EnvHas("BAD"));
    EXPECT_FALSE(EnvHas(""));
}

TEST(Memory, LargestFreeBlockIsTheHostsAvailableMemory) {
    uint32_t free = MemLargestFreeBlock();
    // Just a lower bound, since the free memory of the host differs from run to run.
    EXPECT_GT(free, 1024u * 1024u);
}

}  // namespace
