// The file selector.
#include "modeller/ui/file_selector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/ui_text.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

// Runs a modal loop: each pass scans the drives, subdirectories and matching files into a sorted
// list, shows it in list box 0 and acts on the choice. A drive or directory entry changes the
// current one and starts the next pass; a file entry ends the loop with its path. The position is
// kept in the process-wide current drive and directory, so the return to the start directory comes
// last, after the path has been built.
char MaskText[256];

namespace {

// One scan's entries: the texts shown and the names they stand for (a host
// name too long for the list is shown cut but chosen whole).
struct Entry {
    char* shown;    // tracked allocation of ListEntrySize bytes
    std::string name;
};

// Owns the shown texts but has no destructor, so Free must run before an Entries goes away or is
// filled again. Copying an Entry copies the pointer, not the text behind it.
struct Entries {
    std::vector<Entry> list;

    bool Full() const { return list.size() >= ListBoxCapacity; }
    void Add(const std::string& text, const std::string& name) {
        if (Full()) return;
        auto* shown = static_cast<char*>(AllocTracked(ListEntrySize));
        if (!shown) return;
        CopyText(shown, ListEntrySize, text.c_str());
        list.push_back(Entry{shown, name});
    }
    void Free() {
        for (Entry& e : list) FreeTracked(e.shown, ListEntrySize);
        list.clear();
    }
};

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The current directory as the system reports it: "C:\SCENES".
std::string CurrentDirectoryText() {
    const int drive = DosGetCurrentDrive();
    return std::string(1, static_cast<char>('A' + drive)) + ":" + DosGetCurrentDirectory(drive);
}

void Scan(Entries& entries, int maskCount, const char* const* masks) {
    PrintStatusLine("Searching files...");
    const int remembered = GetCurrentDrive();
    // Drive numbers count from 0 for A, so this tries C to Z; a drive exists when it is current
    // after being selected. The remembered drive must be current again before the searches below,
    // which look in the current directory.
    for (int drive = 2; drive <= 25 && !entries.Full(); ++drive) {
        SelectDrive(static_cast<uint8_t>(drive));
        if (GetCurrentDrive() == drive) {
            char text[8] = "[ :]";
            text[1] = static_cast<char>('A' + drive);
            entries.Add(text, text);
            PrintStatusLine("Searching files... %d", static_cast<int>(entries.list.size()) - 1);
        }
    }
    SelectDrive(static_cast<uint8_t>(remembered));
    // Trying the drives is no error of the drive the user picks next.
    DosClearCriticalError();

    DosFindData found;
    for (int rc = DosFindFirst("*.*", DosAttrDirectory, found); rc == 0 && !entries.Full(); rc = DosFindNext(found)) {
        // The attributes must equal the directory bit exactly, so a directory that is also hidden
        // or read-only is not listed. A ".." entry passes and is shown as [\..], the way up.
        if (found.name == "." || found.attributes != DosAttrDirectory) continue;
        entries.Add("[\\" + found.name + "]", found.name);
        PrintStatusLine("Searching files... %d", static_cast<int>(entries.list.size()) - 1);
    }
    DosFindClose(found);

    for (int m = 1; m <= maskCount && !entries.Full(); ++m) {
        if (!masks[m]) continue;
        for (int rc = DosFindFirst(masks[m], DosAttrArchive, found); rc == 0 && !entries.Full(); rc = DosFindNext(found)) {
            if (found.name == "." || (found.attributes & DosAttrDirectory)) continue;
            // Lower case keeps files behind the bracketed entries: '[' is 0x5B, above 'A' (0x41)
            // but below 'a' (0x61), so A.SCN would sort before [C:] while a.scn comes after it.
            entries.Add(Lower(found.name), found.name);
        }
        DosFindClose(found);
    }

    // Byte order of the shown texts: digits, drives, directories, names.
    std::stable_sort(entries.list.begin(), entries.list.end(),
                     [](const Entry& a, const Entry& b) { return std::strcmp(a.shown, b.shown) < 0; });

    DrawStatusCounters();
    MaskText[0] = '\0';
    for (int m = 1; m <= maskCount; ++m) {
        if (!masks[m]) continue;
        std::strncat(MaskText, masks[m], sizeof MaskText - std::strlen(MaskText) - 2);
        std::strncat(MaskText, " ", sizeof MaskText - std::strlen(MaskText) - 1);
    }
    PrintStatusLine("%d file(s) found [%s] in %s", static_cast<int>(entries.list.size()) - 1, MaskText,
                    CurrentDirectoryText().c_str());
}

}  // namespace

namespace {

}  // namespace

bool ChooseSelectorDrive(char letter) {
    const int previous = GetCurrentDrive();
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return false;
    const int drive = letter - 'A';
    // An error left by earlier disk work would otherwise be blamed on this drive.
    DosClearCriticalError();
    SelectDrive(static_cast<uint8_t>(drive));
    bool failed = GetCurrentDrive() != drive || DosCriticalError();
    if (!failed) {
        DosFindData probe;
        const int rc = DosFindFirst("*.*", DosAttrDirectory, probe);
        DosFindClose(probe);
        // 18 is the DOS code for no more files: a drive with nothing to list could still be read
        // and counts as usable.
        failed = (rc != 0 && rc != 18) || DosCriticalError();
    }
    if (failed) {
        ShowErrorBox("Disk i/o error : MIRDAN can't access to drive %c: !", letter);
        SelectDrive(static_cast<uint8_t>(previous));
    }
    DosClearCriticalError();
    return !failed;
}

namespace {

// Polls the list and the choice row until the user decides: the index of
// the entry chosen, or -1 for Cancel.
int32_t PollSelector(int32_t x, int32_t y) {
    for (;;) {
        const ListBoxResult r = PollListBox(0);
        if (r.action == 13) return r.index;
        if (r.action == 27) return -1;
        const int8_t c = PollChoiceButtons(x, x + 155, y + 255, 0, 1);
        if (c == 0) return ListBoxes[0].current;
        if (c == 1 || c == 2) return -1;
    }
}

}  // namespace

std::string SelectFile(int32_t x, int32_t y, const char* title, const char* const* masks) {
    // A count that is no number, or no masks at all, gives 0: drives and directories are then
    // listed without files.
    int maskCount = masks && masks[0] ? std::atoi(masks[0]) : 0;
    if (maskCount < 0) maskCount = 0;
    if (maskCount > 40) maskCount = 40;
    OpenCloseWindow(x - 5, y, x + 155, y + 255, title, 1);

    Entries entries;
    std::string result = "\x1B\x1B";
    for (;;) {
        Scan(entries, maskCount, masks);
        std::vector<const char*> shown;
        for (const Entry& e : entries.list) shown.push_back(e.shown);
        DefineListBox(0, x, y, 12, static_cast<int32_t>(shown.size()), shown.data(), 12);
        DrawListBox(0);
        PollChoiceButtons(x, x + 155, y + 255, 1, 1);

        const int32_t chosen = PollSelector(x, y);
        // Cancel and an index outside the list both leave the two Esc characters in result.
        if (chosen < 0 || chosen >= static_cast<int32_t>(entries.list.size())) break;
        const Entry e = entries.list[static_cast<size_t>(chosen)];
        if (e.shown[0] != '[') {
            std::string directory = CurrentDirectoryText();
            if (directory.empty() || directory.back() != '\\') directory += '\\';
            result = Upper(directory + e.name);
            break;
        }
        // The second character tells the bracketed kinds apart: [\SCENES] changes the directory,
        // [D:] the drive. If the change fails, the next pass lists whatever is current.
        if (e.shown[1] == '\\')
            DosChangeDirectory(e.name.c_str());
        else
            ChooseSelectorDrive(e.shown[1]);
        entries.Free();
    }
    OpenCloseWindow(x - 5, y, x + 155, y + 255, "", 0);
    entries.Free();
    DrawStatusCounters();
    ReturnToStartDirectory();
    return result;
}
