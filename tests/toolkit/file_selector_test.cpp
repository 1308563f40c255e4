// The file selector on drives mounted on fresh folders.
#include <cstdlib>
#include <string>

#include "modeller/core/program.h"
#include "modeller/ui/file_selector.h"
#include "modeller/ui/listbox.h"
#include "platform/dos.h"
#include "support/test_drive.h"
#include "modeller/ui/control_stack.h"
#include "toolkit/toolkit_fixture.h"

namespace {

// Runs SelectFile against real files in temporary folders that stand for drives C: and D:.
// Scripted Down keys pick entries by position, so the scripts depend on the list's order: drives,
// the parent, subdirectories, then files. A choice comes back as a full path and a cancelled
// dialog as a string beginning with character 27. The list is checked afterwards through the
// controls kept from the last closed dialog, and the current drive and directory must be back at
// the root of C:.
const char* const SceneMasks[] = {"1", "*.SCN"};

class FileSelectorTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        c.folder.Write("SCENES/A.SCN", "scene");
        c.folder.Write("SCENES/NOTES.TXT", "text");
        c.folder.Write("SCENES/SUB/C.SCN", "scene");
        d.folder.Write("X.SCN", "scene");
        StartDrive = "C:";
        StartDirectory = "";
        // Drives count from 0 for A:, so 2 is C: and 3 is D:. SCENES can be entered only because
        // the files written above created it.
        ASSERT_TRUE(DosSetCurrentDrive(2));
        ASSERT_TRUE(DosChangeDirectory("C:\\SCENES"));
        Open();
    }
    // The drive members are destroyed after TearDown, so C: is still mounted when its root is made
    // current.
    void TearDown() override {
        ToolkitTest::TearDown();
        DosSetCurrentDrive(2);
        DosChangeDirectory("C:\\");
    }
    // The highlight starts on entry 0, so n Downs reach entry n. The leading wait also separates
    // the parts of a chained script, where an Enter has just replaced the list.
    static std::string Downs(int n) {
        std::string script = "wait 10\n";
        for (int i = 0; i < n; ++i) script += Key("Down");
        return script;
    }
    // Meaningful only after a SelectFile call has closed its dialog.
    static std::vector<std::string> Entries() {
        std::vector<std::string> list;
        const ListBox& shown = LastClosedDialogControls().lists[0];   // as the selector had it
        for (int i = 0; i < shown.count; ++i) list.push_back(shown.entries[i]);
        return list;
    }
    static void ExpectAtStart() {
        EXPECT_EQ(DosGetCurrentDrive(), 2);
        EXPECT_EQ(DosGetCurrentDirectory(), "\\");
    }
    TestDrive c{'C'};
    TestDrive d{'D'};
};

TEST_F(FileSelectorTest, EntryOrderStatusAndThePathOfAFile) {
    Play(Downs(4) + Key("Enter"));
    EXPECT_EQ(SelectFile(100, 50, "Load scene", SceneMasks), "C:\\SCENES\\A.SCN");
    // NOTES.TXT is left out by the mask. File names are listed in lower case, though the returned
    // path is in upper case.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"[C:]", "[D:]", "[\\..]", "[\\SUB]", "a.scn"}));
    EXPECT_STREQ(LastStatusText(), "4 file(s) found [*.SCN ] in C:\\SCENES");
    EXPECT_EQ(StatusTextShown[0], '\0');   // the row as the selector found it
    EXPECT_STREQ(MaskText, "*.SCN ");
    ExpectAtStart();
    EXPECT_EQ(WindowDepth, 4);
}

// Each new list starts again at entry 0. In SUB the entries are the two drives, the parent and the
// file, so three Downs reach C.SCN; the root of D: has no parent entry, so two are enough.
TEST_F(FileSelectorTest, NavigatingDirectoriesAndDrives) {
    struct Case {
        const char* name;
        std::string script;
        const char* expected;
    } cases[] = {
        // Into SUB, then its file.
        {"subdirectory", Downs(3) + Key("Enter") + Downs(3) + Key("Enter"), "C:\\SCENES\\SUB\\C.SCN"},
        // Up to the root, into SCENES again, then the file.
        {"parent", Downs(2) + Key("Enter") + Downs(2) + Key("Enter") + Downs(4) + Key("Enter"), "C:\\SCENES\\A.SCN"},
        // Drive D: holds no parent entry at its root.
        {"other drive", Downs(1) + Key("Enter") + Downs(2) + Key("Enter"), "D:\\X.SCN"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The previous case left the current directory at the root, while the scripts count from
        // the list of SCENES.
        ASSERT_TRUE(DosChangeDirectory("C:\\SCENES"));
        Play(k.script);
        EXPECT_EQ(SelectFile(100, 50, "Load scene", SceneMasks), k.expected);
        ExpectAtStart();
    }
}

TEST_F(FileSelectorTest, CancellingGivesTwoEscapes) {
    struct Case {
        const char* name;
        std::string script;
    } cases[] = {
        {"Esc", "wait 10\n" + Key("Esc")},
        {"right button", "wait 10\n" + ClickAt(300, 300, "right")},
        // Cancel of the Ok + Cancel row along the window's bottom.
        {"Cancel", "wait 10\n" + ClickAt(255 - 60 + 25, 305 - 29 + 10)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_TRUE(DosChangeDirectory("C:\\SCENES"));
        Play(k.script);
        const std::string r = SelectFile(100, 50, "Load scene", SceneMasks);
        ASSERT_FALSE(r.empty());
        // A path starts with its drive letter, so the first character is enough to tell a
        // cancelled dialog from a choice.
        EXPECT_EQ(r[0], 27);
        ExpectAtStart();
    }
}

TEST_F(FileSelectorTest, OkTakesTheHighlightedEntryAndSeveralMasksAreListed) {
    // The first string is the number of masks that follow, as text.
    const char* const masks[] = {"2", "*.SCN", "*.TXT"};
    // Ok of the row (left of Cancel) on the fourth entry.
    Play(Downs(5) + ClickAt(255 - 125 + 25, 305 - 29 + 10));
    EXPECT_EQ(SelectFile(100, 50, "Open", masks), "C:\\SCENES\\NOTES.TXT");
    EXPECT_EQ(Entries().back(), "notes.txt");
    EXPECT_STREQ(MaskText, "*.SCN *.TXT ");
}

TEST_F(FileSelectorTest, LongHostNamesAreShownCutAndChosenWhole) {
    c.folder.Write("SCENES/a very long scene file name here.scn", "scene");
    Play(Downs(4) + Key("Enter"));
    const std::string path = SelectFile(100, 50, "Load scene", SceneMasks);
    // The shown entry is cut to 31 characters, so the path has to come from the full name. The
    // blank after "a" sorts before the dot of "a.scn", which puts this file at entry 4.
    EXPECT_EQ(path, "C:\\SCENES\\A VERY LONG SCENE FILE NAME HERE.SCN");
    EXPECT_TRUE(DosFileExists(path.c_str()));
    EXPECT_EQ(Entries()[4].size(), 31u);
}

TEST_F(FileSelectorTest, TheListKeepsTheFirstFiveHundred) {
    // The drive and parent entries take places in the list too, so not even ListBoxCapacity files
    // fit.
    for (int i = 0; i < 510; ++i) c.folder.Write("MANY/F" + std::to_string(i) + ".SCN", "");
    ASSERT_TRUE(DosChangeDirectory("C:\\MANY"));
    Play("wait 10\n" + Key("Esc"));
    SelectFile(100, 50, "Load scene", SceneMasks);
    EXPECT_EQ(LastClosedDialogControls().lists[0].count, ListBoxCapacity);
}

TEST_F(FileSelectorTest, DrivesThatCannotBeReadAreRefused) {
    // A drive mounted on a missing folder is not listed, and trying it
    // while scanning is no error of the drive chosen next.
    setenv("MIRDAN_DRIVE_E", (c.folder.path() + "/missing").c_str(), 1);
    DosResetForTests();
    ASSERT_TRUE(DosSetCurrentDrive(2));
    ASSERT_TRUE(DosChangeDirectory("C:\\SCENES"));
    // Were E: listed, the second Enter would fall on it at entry 2 instead of on X.SCN.
    Play(Downs(1) + Key("Enter") + Downs(2) + Key("Enter"));
    EXPECT_EQ(SelectFile(100, 50, "Load scene", SceneMasks), "D:\\X.SCN");
    EXPECT_EQ(RecordedMessageCount(), 0);

    MessageBoxAutoAnswer = 0;
    EXPECT_FALSE(ChooseSelectorDrive('E'));
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "ERROR MIRDAN|Disk i/o error : MIRDAN can't access to drive E: !");
    // A refused drive leaves the current one unchanged and no error pending, so choosing D:
    // straight afterwards succeeds.
    EXPECT_EQ(DosGetCurrentDrive(), 2);
    EXPECT_FALSE(DosCriticalError());
    EXPECT_TRUE(ChooseSelectorDrive('D'));
    EXPECT_EQ(DosGetCurrentDrive(), 3);
    // The environment belongs to the whole process, so E: would otherwise stay defined for later
    // tests.
    unsetenv("MIRDAN_DRIVE_E");
    DosResetForTests();
}

}  // namespace
