/*
 * Tests the layer that maps DOS paths, drives, searches and saves onto host files. The fixture
 * gives a test a fresh folder as D: and resets the layer, which takes its drive roots from
 * environment variables, so a change to one needs another DosResetForTests. Tests act through DOS
 * names and then check the result through host names, so that spelling, modes and stray files
 * show. Saves go through DosBeginSave, writes to the open file, and a commit or an abort. Tests
 * that need limits, other users or killed processes fork, so the test process keeps its own state.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "support/test_drive.h"
#include "support/watchdog.h"

namespace {

// Drives are numbered from A: as 0, so C: is 2.
constexpr int DriveC = 2, DriveD = 3, DriveE = 4;

// Lists the bare names directly in a host folder, hidden ones included. Comparing the whole set
// with the expected one also catches a temp file left behind.
std::set<std::string> HostNames(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// D: is mounted on a fresh folder; E: is not mounted.
class DosTest : public ::testing::Test {
protected:
    // Runs after the members are built. The variables must go before the reset: without them C:
    // falls back to the host root and E: has no mount.
    void SetUp() override {
        unsetenv("MIRDAN_DRIVE_C");
        unsetenv("MIRDAN_DRIVE_E");
        DosResetForTests();
    }
    // Must stay declared before the two references below, which bind to its members during
    // construction.
    TestDrive drive;
    TempFolder& folder = drive.folder;
    const std::string& root = drive.root;
};

TEST_F(DosTest, ResolvesCaseInsensitivelyAndKeepsNewSpelling) {
    folder.Write("Scene/House.scn", "house");
    std::string host;
    // The last argument says whether the final component must exist too. The result carries the
    // host's own spelling, whatever case or slash the caller used.
    ASSERT_TRUE(DosToHostPath("D:\\SCENE\\HOUSE.SCN", host, true));
    EXPECT_EQ(host, root + "/Scene/House.scn");
    ASSERT_TRUE(DosToHostPath("d:/scene/house.SCN", host, true));
    EXPECT_EQ(host, root + "/Scene/House.scn");

    // A missing last component keeps the caller's spelling; a missing folder fails.
    ASSERT_TRUE(DosToHostPath("D:\\SCENE\\NewFile.Scn", host, false));
    EXPECT_EQ(host, root + "/Scene/NewFile.Scn");
    EXPECT_FALSE(DosToHostPath("D:\\SCENE\\NewFile.Scn", host, true));
    EXPECT_FALSE(DosToHostPath("D:\\NOFOLDER\\A.SCN", host, false));
    // A wildcard is refused even when the last component may be missing, so a pattern cannot
    // become the name of a new file.
    EXPECT_FALSE(DosToHostPath("D:\\SCENE\\*.SCN", host, false));
    // Missing names are ordinary failures; the drive itself answered, so the flag stays clear.
    EXPECT_FALSE(DosCriticalError());

    // The existing folder is found as Scene, while the new file takes the spelling Made.Txt from
    // this call.
    FILE* file = DosOpenFile("D:\\scene\\Made.Txt", "wt");
    ASSERT_NE(file, nullptr);
    std::fputs("made", file);
    std::fclose(file);
    EXPECT_EQ(folder.Read("Scene/Made.Txt"), "made");
    EXPECT_TRUE(DosFileExists("D:\\SCENE\\MADE.TXT"));
    EXPECT_EQ(DosFileSize("D:\\SCENE\\MADE.TXT"), 4);
    // A missing file gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(DosFileSize("D:\\SCENE\\NONE.TXT"), -1);
    EXPECT_EQ(DosOpenFile("D:\\SCENE\\NONE.TXT", "rb"), nullptr);
    EXPECT_EQ(DosOpenFile("D:\\SCENE", "rb"), nullptr);

    // Two host names that differ only in case: the exact spelling wins.
    folder.Write("Scene/house.scn", "lower");
    ASSERT_TRUE(DosToHostPath("D:\\Scene\\house.scn", host, true));
    EXPECT_EQ(host, root + "/Scene/house.scn");
    // Capitals match neither file exactly. H is 72 and h is 104 in ASCII, so House.scn is taken.
    ASSERT_TRUE(DosToHostPath("D:\\SCENE\\HOUSE.SCN", host, true));
    EXPECT_EQ(host, root + "/Scene/House.scn");  // first in byte order

    // The target resolves to House.scn by the same rule, and the rename replaces that existing
    // file instead of failing.
    EXPECT_TRUE(DosRenameFile("D:\\SCENE\\MADE.TXT", "d:\\scene\\house.SCN"));
    EXPECT_EQ(folder.Read("Scene/House.scn"), "made");
    EXPECT_TRUE(DosRemoveFile("D:\\SCENE\\HOUSE.SCN"));
    EXPECT_FALSE(DosRemoveFile("D:\\SCENE"));
    EXPECT_TRUE(DosMakeDirectory("D:\\SCENE\\Sub Dir"));
    EXPECT_TRUE(DosIsDirectory("d:\\scene\\SUB DIR"));
    // House.scn is gone, but house.scn remains and matches this name; the answer is false because
    // it is a file.
    EXPECT_FALSE(DosIsDirectory("D:\\SCENE\\HOUSE.SCN"));
}

TEST_F(DosTest, FullPathFoldsAgainstTheCurrentDirectory) {
    folder.Write("Scene/a.scn", "");
    ASSERT_TRUE(DosSetCurrentDrive(DriveD));
    ASSERT_TRUE(DosChangeDirectory("scene"));
    EXPECT_EQ(DosGetCurrentDirectory(), "\\SCENE");
    // Relative names start at D:\SCENE. In the second case ".." climbs to the root, "x" is added,
    // "." drops out and "y.txt" follows, giving D:\X\Y.TXT. Climbing above the root stays at the
    // root, and trailing separators go except in the root itself. Names that fit 8.3 are put in
    // capitals; a longer one keeps its spelling. E: folds although it is not mounted, since this
    // works on text, but a drive that is not a letter gives an empty string.
    struct Case { const char* in; const char* out; } cases[] = {
        {"a.scn", "D:\\SCENE\\A.SCN"},
        {"..\\x\\.\\y.txt", "D:\\X\\Y.TXT"},
        {"\\..\\..\\a", "D:\\A"},
        {"d:", "D:\\SCENE"},
        {"", "D:\\SCENE"},
        {"D:\\", "D:\\"},
        {"c:\\Dir/sub\\\\", "C:\\DIR\\SUB"},
        {"Long File Name.text", "D:\\SCENE\\Long File Name.text"},
        {"e:a.b", "E:\\A.B"},
        {"1:\\x", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DosFullPath(c.in), c.out) << c.in;
}

TEST_F(DosTest, CurrentDirectoryIsKeptPerDrive) {
    folder.Write("Scene/Sub/a", "");
    // Start: C: current, on the host's working directory.
    EXPECT_EQ(DosGetCurrentDrive(), DriveC);
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The host's working directory, seen as a DOS path, must equal what an empty name folds to on
    // C:.
    EXPECT_EQ(DosFromHostPath(cwd), DosFullPath(""));
    std::string startC = DosGetCurrentDirectory(DriveC);

    EXPECT_EQ(DosGetCurrentDirectory(DriveD), "\\");
    // A path with a drive letter moves that drive's own current directory, even while another
    // drive is current.
    ASSERT_TRUE(DosChangeDirectory("D:\\scene\\sub"));
    EXPECT_EQ(DosGetCurrentDrive(), DriveC);  // the drive stays
    EXPECT_EQ(DosGetCurrentDirectory(DriveD), "\\SCENE\\SUB");
    EXPECT_EQ(DosGetCurrentDirectory(DriveC), startC);
    EXPECT_FALSE(DosChangeDirectory("D:\\SCENE\\MISSING"));
    EXPECT_FALSE(DosChangeDirectory("D:\\SCENE\\SUB\\A"));  // a file
    // Both failed changes must leave the earlier directory in place.
    EXPECT_EQ(DosGetCurrentDirectory(DriveD), "\\SCENE\\SUB");

    std::string host;
    // With no backslash after the colon, the name is relative to D:'s directory \SCENE\SUB, not to
    // the current drive C:.
    ASSERT_TRUE(DosToHostPath("D:A", host, true));
    EXPECT_EQ(host, root + "/Scene/Sub/a");
    ASSERT_TRUE(DosSetCurrentDrive(DriveD));
    ASSERT_TRUE(DosChangeDirectory(".."));
    EXPECT_EQ(DosGetCurrentDirectory(), "\\SCENE");
}

TEST_F(DosTest, MountsAndHostPaths) {
    folder.Write("Scene/House.scn", "");
    folder.Write("Long Folder/x", "");
    EXPECT_EQ(DosDriveRoot(DriveD), root);
    EXPECT_EQ(DosDriveRoot(DriveC), "/");
    // The path lies under both mounts, "/" for C: and the test folder for D:. The deeper mount
    // gives the name.
    EXPECT_EQ(DosFromHostPath(root + "/Scene/House.scn"), "D:\\SCENE\\HOUSE.SCN");
    // The "." drops out. "Long Folder" does not fit 8.3 and keeps its case, while "x" fits and
    // becomes X.
    EXPECT_EQ(DosFromHostPath(root + "/Long Folder/./x"), "D:\\Long Folder\\X");
    EXPECT_EQ(DosFromHostPath(root), "D:\\");
    EXPECT_EQ(DosFromHostPath("/usr/bin"), "C:\\USR\\BIN");

    // C: moved to the folder: a host path elsewhere lies on no drive, and the
    // current directory starts at the root when the working directory is elsewhere.
    setenv("MIRDAN_DRIVE_C", (root + "/Scene").c_str(), 1);
    unsetenv("MIRDAN_DRIVE_D");
    DosResetForTests();
    EXPECT_EQ(DosFromHostPath("/usr/bin"), "");
    // C: now begins at the Scene folder, so that part of the host path disappears from the DOS
    // path.
    EXPECT_EQ(DosFromHostPath(root + "/Scene/House.scn"), "C:\\HOUSE.SCN");
    EXPECT_EQ(DosGetCurrentDirectory(DriveC), "\\");
    EXPECT_FALSE(DosDriveMounted(DriveD));
    unsetenv("MIRDAN_DRIVE_C");
}

TEST_F(DosTest, FailedDriveAccessSetsTheCriticalErrorFlag) {
    std::string host;
    EXPECT_FALSE(DosDriveMounted(DriveE));
    EXPECT_FALSE(DosFileExists("D:\\MISSING.TXT"));
    EXPECT_FALSE(DosCriticalError()) << "a missing file is no drive failure";

    // Each call returns true when the access wrongly succeeds, so the loop expects false from
    // them. The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Step { const char* name; bool (*call)(); } steps[] = {
        {"set drive", [] { return DosSetCurrentDrive(DriveE); }},
        {"exists", [] { return DosFileExists("E:\\A.TXT"); }},
        {"open", [] { return DosOpenFile("e:\\a.txt", "w") != nullptr; }},
        {"chdir", [] { return DosChangeDirectory("E:\\"); }},
        {"disk free", [] { return DosDiskFree(DriveE) != 0; }},
        {"find", [] {
             DosFindData data;
             // 15 is DOS's code for an invalid drive; any other result turns into true and fails
             // the step.
             return DosFindFirst("E:\\*.*", 0, data) != 15;
         }},
    };
    for (const Step& step : steps) {
        // Cleared before each step, so a flag raised by the previous one cannot pass for this
        // one's.
        DosClearCriticalError();
        EXPECT_FALSE(step.call()) << step.name;
        EXPECT_TRUE(DosCriticalError()) << step.name;
    }
    // The failed attempt to select E: must not have moved the current drive.
    EXPECT_EQ(DosGetCurrentDrive(), DriveC);

    // A drive mounted on a folder that is gone fails the same way.
    setenv("MIRDAN_DRIVE_E", (root + "/gone").c_str(), 1);
    DosResetForTests();
    // Mounted means that a root is configured. The missing folder shows up only when the drive is
    // used, as in the next check.
    EXPECT_TRUE(DosDriveMounted(DriveE));
    EXPECT_FALSE(DosSetCurrentDrive(DriveE));
    EXPECT_TRUE(DosCriticalError());
    DosClearCriticalError();
    EXPECT_FALSE(DosCriticalError());
    unsetenv("MIRDAN_DRIVE_E");

    EXPECT_GT(DosDiskFree(DriveD), 0u);
    EXPECT_FALSE(DosCriticalError());
}

// ---- Find first / next ---------------------------------------------------------

std::vector<std::string> FindAll(const char* pattern, unsigned mask, int* firstResult = nullptr) {
    // Collects the names in the order the search returns them, so the tests check the sorting too.
    // A search that fails at once gives an empty list, with its code in firstResult if the caller
    // wants it.
    std::vector<std::string> names;
    DosFindData data;
    int result = DosFindFirst(pattern, mask, data);
    if (firstResult) *firstResult = result;
    if (result != 0) return names;
    while (result == 0) {
        names.push_back(data.name);
        result = DosFindNext(data);
    }
    // A search that found something must end with 18, DOS's code for no more files, and not with
    // another error.
    EXPECT_EQ(result, 18);
    DosFindClose(data);
    // Closing the same data a second time must be harmless.
    DosFindClose(data);
    return names;
}

using Names = std::vector<std::string>;

TEST_F(DosTest, FindFirstAndNextFollowDosWildcards) {
    for (const char* name : {"Work/B.SCN", "Work/a.scn", "Work/c.txt", "Work/Long Name.scn", "Work/noext",
                             "Work/.hidden", "Work/ro.scn", "Work/Sub/x"})
        folder.Write(name, "12345");
    // Without a write bit the file gets the read-only attribute, yet a search with mask 0 still
    // returns it.
    chmod((root + "/Work/ro.scn").c_str(), 0444);

    struct Case { const char* pattern; unsigned mask; Names names; } cases[] = {
        {"D:\\WORK\\*.SCN", 0, {"A.SCN", "B.SCN", "Long Name.scn", "RO.SCN"}},
        {"d:/work/*.*", 0, {"A.SCN", "B.SCN", "C.TXT", "Long Name.scn", "NOEXT", "RO.SCN"}},
        {"D:\\WORK\\*.*", DosAttrDirectory, {".", "..", "A.SCN", "B.SCN", "C.TXT", "Long Name.scn", "NOEXT", "RO.SCN", "SUB"}},
        {"D:\\WORK\\*.*", DosAttrHidden, {".hidden", "A.SCN", "B.SCN", "C.TXT", "Long Name.scn", "NOEXT", "RO.SCN"}},
        {"D:\\WORK\\*", DosAttrDirectory, {".", "..", "NOEXT", "SUB"}},
        {"D:\\WORK\\?.SCN", 0, {"A.SCN", "B.SCN"}},
        {"D:\\WORK\\??.SCN", 0, {"A.SCN", "B.SCN", "RO.SCN"}},
        {"D:\\WORK\\B*.*", 0, {"B.SCN"}},
        {"D:\\WORK\\*.S?N", 0, {"A.SCN", "B.SCN", "Long Name.scn", "RO.SCN"}},
        {"D:\\WORK\\NOEXT.", 0, {"NOEXT"}},
        {"D:\\WORK\\sub", DosAttrDirectory, {"SUB"}},
        {"D:\\WORK\\sub", 0, {}},
        {"D:\\*.*", DosAttrDirectory, {"WORK"}},  // no "." or ".." at a root
    };
    for (const Case& c : cases) EXPECT_EQ(FindAll(c.pattern, c.mask), c.names) << c.pattern;

    // Attributes, size and date of one entry.
    DosFindData data;
    ASSERT_EQ(DosFindFirst("D:\\WORK\\RO.SCN", 0, data), 0);
    EXPECT_EQ(data.attributes, DosAttrReadOnly | DosAttrArchive);
    EXPECT_EQ(data.size, 5u);
    // A DOS date holds the years since 1980 above its low nine bits, so 2020 is stored there as
    // 40.
    EXPECT_GE(data.date >> 9, 2020 - 1980);
    EXPECT_EQ(DosFindNext(data), 18);
    DosFindClose(data);

    // The codes tell failures apart: 18 when the folder holds no match, 3 when the path is missing
    // or runs through a file, and 15 when the drive is not mounted.
    int result = 0;
    FindAll("D:\\WORK\\*.GIF", 0, &result);
    EXPECT_EQ(result, 18);
    FindAll("D:\\MISSING\\*.*", 0, &result);
    EXPECT_EQ(result, 3);
    FindAll("D:\\WORK\\C.TXT\\*.*", 0, &result);
    EXPECT_EQ(result, 3);
    FindAll("Q:\\*.*", 0, &result);
    EXPECT_EQ(result, 15);

    // A relative pattern searches the drive's current directory.
    ASSERT_TRUE(DosSetCurrentDrive(DriveD));
    ASSERT_TRUE(DosChangeDirectory("\\work"));
    EXPECT_EQ(FindAll("*.txt", 0), Names{"C.TXT"});
}

// ---- Saving ------------------------------------------------------------------

bool SaveText(const char* dosPath, const std::string& text, const char* backup) {
    // Performs a whole save, and returns false whether the start or the commit fails.
    DosSave save;
    if (!DosBeginSave(dosPath, save)) return false;
    // The result is not looked at here, so a write that fails must come back as false from
    // DosCommitSave.
    std::fwrite(text.data(), 1, text.size(), save.file);
    return DosCommitSave(save, backup);
}

TEST_F(DosTest, SaveReplacesTheFileAndKeepsTheBackup) {
    folder.Write("Scene.Scn", "first");
    folder.Write("SCENE.BAK", "older backup");
    chmod((root + "/Scene.Scn").c_str(), 0640);

    ASSERT_TRUE(SaveText("D:\\SCENE.SCN", "second", "D:\\SCENE.BAK"));
    EXPECT_EQ(folder.Read("Scene.Scn"), "second");
    EXPECT_EQ(folder.Read("SCENE.BAK"), "first");
    // The scene keeps its host spelling although the save named it in capitals, and no temp file
    // remains.
    EXPECT_EQ(HostNames(root), (std::set<std::string>{"SCENE.BAK", "Scene.Scn"}));
    struct stat st;
    ASSERT_EQ(stat((root + "/Scene.Scn").c_str(), &st), 0);
    // The replaced file must keep the old file's permissions, here 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Without a backup path only the file changes; a new file is made too.
    ASSERT_TRUE(SaveText("D:\\SCENE.SCN", "third", nullptr));
    EXPECT_EQ(folder.Read("Scene.Scn"), "third");
    EXPECT_EQ(folder.Read("SCENE.BAK"), "first");
    ASSERT_TRUE(SaveText("D:\\New.Scn", "new", "D:\\NEW.BAK"));
    EXPECT_EQ(folder.Read("New.Scn"), "new");
    // There was no earlier New.Scn to keep, so no backup appears.
    EXPECT_FALSE(folder.Exists("NEW.BAK"));

    // An aborted save leaves nothing behind.
    DosSave save;
    ASSERT_TRUE(DosBeginSave("D:\\SCENE.SCN", save));
    std::fputs("half", save.file);
    DosAbortSave(save);
    EXPECT_EQ(folder.Read("Scene.Scn"), "third");
    EXPECT_EQ(HostNames(root), (std::set<std::string>{"New.Scn", "SCENE.BAK", "Scene.Scn"}));
    // The abort ended this save, so a commit afterwards must fail and change nothing.
    EXPECT_FALSE(DosCommitSave(save));

    folder.Write("Dir/x", "");
    // A folder as the target, or a missing parent folder, is refused at the start, before anything
    // is written.
    EXPECT_FALSE(DosBeginSave("D:\\DIR", save));
    EXPECT_FALSE(DosBeginSave("D:\\NOPE\\A.SCN", save));
}

// Runs `body` in a forked child; true when it exited with status 0.
template <typename Body>
bool InChild(Body body) {
    // Empties the stdio buffers first, so the child holds no copy of pending output that could be
    // written twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    // _exit skips the destructors and exit handlers copied from the parent. The exit status is the
    // sole result passed back, so the body must return its verdict rather than use EXPECT.
    if (pid == 0) _exit(body() ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DosTest, SaveOnAFullDiskKeepsTheOldFileAndBackup) {
    folder.Write("SCENE.SCN", "old scene");
    folder.Write("SCENE.BAK", "old backup");
    EXPECT_TRUE(InChild([] {
        // Going over the file size limit raises SIGXFSZ, which would kill the child. Ignored, it
        // lets the write fail with an error, much as on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        // The limit is 4096 bytes and the text 65536, so the save fails part way. It binds the
        // child alone.
        struct rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        DosResetForTests();
        std::string big(64 * 1024, 'x');
        return !SaveText("D:\\SCENE.SCN", big, "D:\\SCENE.BAK");  // the save must fail
    }));
    EXPECT_EQ(folder.Read("SCENE.SCN"), "old scene");
    EXPECT_EQ(folder.Read("SCENE.BAK"), "old backup");
    EXPECT_EQ(HostNames(root), (std::set<std::string>{"SCENE.BAK", "SCENE.SCN"}));
}

TEST_F(DosTest, SaveInAReadOnlyFolderKeepsTheOldFile) {
    folder.Write("Ro/SCENE.SCN", "old scene");
    folder.Write("Ro/SCENE.BAK", "old backup");
    chmod(root.c_str(), 0755);  // the unprivileged child must reach it
    // Without write permission on the folder, no temp file can be made in it and no name replaced.
    chmod((root + "/Ro").c_str(), 0555);
    EXPECT_TRUE(InChild([] {
        // Permissions do not bind root: save as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return false;
        DosResetForTests();
        DosSave save;
        // Starting the save must already fail, and so must the whole sequence with a backup.
        return !DosBeginSave("D:\\RO\\SCENE.SCN", save) && !SaveText("D:\\RO\\SCENE.SCN", "new", "D:\\RO\\SCENE.BAK");
    }));
    EXPECT_EQ(folder.Read("Ro/SCENE.SCN"), "old scene");
    EXPECT_EQ(folder.Read("Ro/SCENE.BAK"), "old backup");
    EXPECT_EQ(HostNames(root + "/Ro"), (std::set<std::string>{"SCENE.BAK", "SCENE.SCN"}));
}

// A read-only file (no write bit: DOS's attribute) is read, never written
// or replaced, whoever runs the program; its folder stays writable.
TEST_F(DosTest, AReadOnlyFileIsReadAndNeverWritten) {
    folder.Write("RO.SCN", "kept");
    folder.Write("RO.BAK", "old backup");
    ASSERT_EQ(symlink("RO.SCN", (root + "/LINKRO.SCN").c_str()), 0);
    // None of these modes has a write bit, and 0 has no read bit either.
    for (const mode_t mode : {0444, 0400, 0555, 0}) {
        SCOPED_TRACE(mode);
        chmod((root + "/RO.SCN").c_str(), mode);
        // The link leads to the same file, so it must be judged by its target's mode.
        for (const char* name : {"D:\\RO.SCN", "D:\\LINKRO.SCN"}) {
            // "r+b" belongs here too: it does not empty the file, but it allows writing.
            for (const char* writing : {"wb", "w+t", "ab", "a+t", "r+b"}) {
                FILE* file = DosOpenFile(name, writing);
                EXPECT_EQ(file, nullptr) << name << " opened with " << writing;
                if (file) std::fclose(file);
            }
            DosSave save;
            EXPECT_FALSE(DosBeginSave(name, save)) << name;
            EXPECT_FALSE(SaveText(name, "new", "D:\\RO.BAK")) << name;
            // Reading is expected where some read bit is set, or for root, whom modes do not bind.
            if (geteuid() == 0 || (mode & 0444) != 0) {
                FILE* file = DosOpenFile(name, "rb");
                EXPECT_NE(file, nullptr) << name;
                if (file) std::fclose(file);
            }
        }
        // Makes the file readable again so that its content can be checked after mode 0.
        chmod((root + "/RO.SCN").c_str(), 0644);
        EXPECT_EQ(folder.Read("RO.SCN"), "kept");
        EXPECT_EQ(folder.Read("RO.BAK"), "old backup");
    }
    EXPECT_EQ(HostNames(root), (std::set<std::string>{"LINKRO.SCN", "RO.BAK", "RO.SCN"}));
    // Writable by anyone at all is writable.
    chmod((root + "/RO.SCN").c_str(), 0200);
    EXPECT_TRUE(SaveText("D:\\RO.SCN", "new", nullptr));
    chmod((root + "/RO.SCN").c_str(), 0644);
    EXPECT_EQ(folder.Read("RO.SCN"), "new");
}

// Every kind of name that is not a regular file, in one folder: a folder, a
// FIFO, devices through links (one that reads for ever, one that takes
// every write), a socket, a link to a FIFO and a dangling link.
struct NonRegular {
    const char* name;
    // Used in failure messages only.
    const char* what;
};
const NonRegular NonRegularNames[] = {
    {"DIR.SCN", "folder"},      {"FIFO.SCN", "FIFO"},         {"ZERO.SCN", "device /dev/zero"},
    {"NULL.SCN", "device /dev/null"}, {"SOCK.SCN", "socket"}, {"LINKFIFO.SCN", "link to a FIFO"},
};

// The ASSERT macros leave a function with a plain return, so this one has to return void.
void MakeNonRegular(const TempFolder& folder) {
    std::filesystem::create_directories(folder / "DIR.SCN");
    ASSERT_EQ(mkfifo((folder / "FIFO.SCN").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", (folder / "ZERO.SCN").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (folder / "NULL.SCN").c_str()), 0);
    ASSERT_EQ(symlink("FIFO.SCN", (folder / "LINKFIFO.SCN").c_str()), 0);
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder / "SOCK.SCN";
    // sun_path is a fixed array. The strict comparison leaves room for the terminating zero that
    // strcpy adds.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // bind creates the name in the folder, and it stays there after the socket is closed.
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(s);
}

TEST_F(DosTest, OnlyRegularFilesAreOpenedAndNoOpenWaits) {
    MakeNonRegular(folder);
    folder.Write("PLAIN.SCN", "plain");
    const char* const modes[] = {"rb", "rt", "r+t", "wb", "w+t", "ab", "a+t", "wbx"};
    // A plain open of a FIFO waits for its other end, which nobody opens here, so a wrong open
    // would hang instead of failing.
    Watchdog watchdog(20);
    for (const NonRegular& n : NonRegularNames) {
        const std::string dos = std::string("D:\\") + n.name;
        // Existing and being a regular file are separate questions: these names exist, but must
        // not be opened.
        EXPECT_TRUE(DosFileExists(dos.c_str())) << n.what;
        EXPECT_FALSE(DosIsRegularFile(dos.c_str())) << n.what;
        for (const char* mode : modes) {
            FILE* file = DosOpenFile(dos.c_str(), mode);
            EXPECT_EQ(file, nullptr) << n.what << " opened with " << mode;
            if (file) std::fclose(file);
        }
        DosSave save;
        EXPECT_FALSE(DosBeginSave(dos.c_str(), save)) << n.what;
    }
    // Nothing was made or changed in their place.
    struct stat st;
    // lstat looks at the name itself without following a link, so a file put in the FIFO's place
    // would show.
    ASSERT_EQ(lstat((root + "/FIFO.SCN").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_empty(root + "/DIR.SCN"));

    // A regular file, and a link to one, open in every mode.
    ASSERT_EQ(symlink("PLAIN.SCN", (root + "/LINK.SCN").c_str()), 0);
    EXPECT_TRUE(DosIsRegularFile("D:\\PLAIN.SCN"));
    EXPECT_TRUE(DosIsRegularFile("D:\\LINK.SCN"));
    EXPECT_FALSE(DosIsRegularFile("D:\\MISSING.SCN"));
    // None of these modes empties the file, so the later check that PLAIN.SCN still reads "plain"
    // holds.
    for (const char* mode : {"rb", "rt", "r+t", "ab", "a+t"}) {
        FILE* file = DosOpenFile("D:\\LINK.SCN", mode);
        EXPECT_NE(file, nullptr) << mode;
        if (file) std::fclose(file);
    }
    EXPECT_EQ(DosOpenFile("D:\\PLAIN.SCN", "wbx"), nullptr);   // must be new
    FILE* made = DosOpenFile("D:\\MADE.SCN", "wbx");
    ASSERT_NE(made, nullptr);
    std::fputs("made", made);
    std::fclose(made);
    EXPECT_EQ(folder.Read("MADE.SCN"), "made");
    EXPECT_EQ(folder.Read("PLAIN.SCN"), "plain");

    // An unreadable file is no file to hand on (root reads everything).
    chmod((root + "/PLAIN.SCN").c_str(), 0);
    if (geteuid() != 0) {
        EXPECT_FALSE(DosIsRegularFile("D:\\PLAIN.SCN"));
    }
    chmod((root + "/PLAIN.SCN").c_str(), 0644);
}

// The temp file names a save of `name` makes beside it, found in `folder`.
std::vector<std::string> TempsOf(const std::string& folder, const std::string& name) {
    // A temp name is a dot, the file's name, a dot and six letters or digits. For SCENE.SCN, 9
    // characters long, that makes 17, as in .SCENE.SCN.a1b2c3. Folders of that form are counted
    // too.
    std::vector<std::string> temps;
    for (const std::string& entry : HostNames(folder))
        if (entry.size() == name.size() + 8 && entry.compare(0, name.size() + 2, "." + name + ".") == 0 &&
            std::all_of(entry.end() - 6, entry.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            temps.push_back(entry);
    return temps;
}

TEST_F(DosTest, ASaveRemovesTheTempFilesOfKilledSavesOfItsFileOnly) {
    folder.Write("SCENE.SCN", "old scene");
    // Saves killed half way, one of the scene and one of its backup's link.
    pid_t pid = fork();
    if (pid == 0) {
        DosResetForTests();
        DosSave save;
        if (!DosBeginSave("D:\\SCENE.SCN", save)) _exit(1);
        std::fputs("half a scene", save.file);
        // Moves the text from the buffer into the temp file, so the kill leaves a half-written
        // file.
        std::fflush(save.file);
        // SIGKILL cannot be caught, so no cleanup in the child can run.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Tells the intended kill from an early _exit(1) when the save could not start.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(TempsOf(root, "SCENE.SCN").size(), 1u);
    // Has the form of a temp file for the backup, which a save naming that backup must clear as
    // well.
    folder.Write(".SCENE.BAK.k1LLed", "old scene");
    // Names that are not the save's own stay: other files' temps, other
    // lengths and characters, a folder of the same form.
    const std::vector<std::string> others = {".OTHER.SCN.a1b2c3", ".SCENE.SCN.a1b2c", ".SCENE.SCN.a1b2c3d",
                                             ".SCENE.SCN.a1-2c3", "SCENE.SCN.a1b2c3", ".SCENE.SCN.a1b2c3.x"};
    for (const std::string& other : others) folder.Write(other, "keep");
    std::filesystem::create_directories(root + "/.SCENE.SCN.Fo1der");

    // A save that is running in another process keeps its file.
    int pipes[2];
    // The child writes one byte once its save is open, and the parent's read waits for it.
    ASSERT_EQ(pipe(pipes), 0);
    pid_t live = fork();
    // A failed ASSERT returns from the test early; this destructor then still ends the child,
    // which would otherwise stay in pause.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            // Zero would make kill signal the whole process group, and -1 nearly every process it
            // may reach.
            if (pid <= 0) return;
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    } reaper{live};
    if (live == 0) {
        DosResetForTests();
        DosSave save;
        if (!DosBeginSave("D:\\SCENE.SCN", save)) _exit(1);
        (void)!write(pipes[1], "x", 1);
        pause();
        _exit(0);
    }
    char ready;
    ASSERT_EQ(read(pipes[0], &ready, 1), 1);
    const std::vector<std::string> running = TempsOf(root, "SCENE.SCN");
    // Two and not three: starting the live save has already removed the killed one's file, leaving
    // its own and the folder.
    ASSERT_EQ(running.size(), 2u);

    ASSERT_TRUE(SaveText("D:\\SCENE.SCN", "new scene", "D:\\SCENE.BAK"));
    EXPECT_EQ(folder.Read("SCENE.SCN"), "new scene");
    EXPECT_EQ(folder.Read("SCENE.BAK"), "old scene");
    // Only the running save's file is left of the scene's temps.
    EXPECT_EQ(TempsOf(root, "SCENE.SCN"), running);   // the running one and the folder
    kill(live, SIGKILL);
    waitpid(live, &status, 0);
    // The child is already reaped and its number may be reused, so the destructor must not signal
    // it.
    reaper.pid = 0;
    close(pipes[0]);
    close(pipes[1]);
    EXPECT_TRUE(std::filesystem::is_directory(root + "/.SCENE.SCN.Fo1der"));
    EXPECT_FALSE(folder.Exists(".SCENE.BAK.k1LLed"));
    for (const std::string& other : others) EXPECT_EQ(folder.Read(other), "keep") << other;

    // Once its process is gone, the next save takes that one too.
    ASSERT_TRUE(SaveText("D:\\SCENE.SCN", "third scene", nullptr));
    // The folder has the right form but is no file, so it outlasts this save too.
    EXPECT_EQ(TempsOf(root, "SCENE.SCN"), std::vector<std::string>{".SCENE.SCN.Fo1der"});
}

}  // namespace
