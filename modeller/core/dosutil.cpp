// The debug log, time and date texts, paths, the wildcard match, string
// search, Latin-1 conversion, range checks, sorting and the allocation
// counter. Beeps, keys and the mouse are in the input half of this module.
#include "modeller/core/dosutil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/process.h"

// Sum in bytes of the sizes asked for through AllocTracked and not yet given back.
uint32_t TrackedAllocationTotal = 0;

void LogMessage(int32_t code, const char* format, ...) {
    if (!Config.DebugMode || !format) return;
    // A longer message is cut to 255 characters by vsnprintf. A log that can't be opened is
    // skipped silently, so logging never stops the caller.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    char time[16];
    FormatTimeString(time);
    FILE* file = DosOpenFile(HomePath("MIRDAN.LOG").c_str(), "a+t");
    if (!file) return;
    std::fprintf(file, "%s: [%04d] %s\r\n", time, code, text);
    std::fclose(file);
}

void ReturnToStartDirectory() {
    if (StartDrive.size() >= 1) {
        char letter = StartDrive[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        // SelectDrive counts from 0 for A, so "c:" becomes 'C' and then 2. A StartDrive that
        // doesn't begin with a letter skips this, but the directory is still changed.
        if (letter >= 'A' && letter <= 'Z') SelectDrive(static_cast<uint8_t>(letter - 'A'));
    }
    // An empty StartDirectory stands for the root of the drive.
    std::string directory = StartDrive + (StartDirectory.empty() ? "\\" : StartDirectory);
    DosChangeDirectory(directory.c_str());
}

int32_t FindStringPosition(int32_t start, const char* text, const char* pattern) {
    if (!text || !pattern || start < 0) return -1;
    // A start equal to the length is allowed and searches the empty end of the text. The result
    // counts from the beginning of the text, not from start: "abc" in "abcabc" from 2 gives 3.
    if (static_cast<size_t>(start) > std::strlen(text)) return -1;
    const char* found = std::strstr(text + start, pattern);
    return found ? static_cast<int32_t>(found - text) : -1;
}

void FormatTimeString(char* destination) {
    DosDateTime now = ClockNow();
    // The remainders hold each field to two digits, so the text always fits its 8 characters and
    // terminator.
    std::snprintf(destination, 9, "%02u:%02u:%02u", static_cast<unsigned>(now.hour) % 100u,
                  static_cast<unsigned>(now.minute) % 100u, static_cast<unsigned>(now.second) % 100u);
}

void FormatDateString(char* destination) {
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    DosDateTime now = ClockNow();
    // A weekday outside 0 to 6 gives an empty name, and the date then starts with a space. The
    // longest result, with "Wednesday" and a four-digit year, takes 21 bytes with its terminator.
    const char* day = now.weekday >= 0 && now.weekday <= 6 ? days[now.weekday] : "";
    std::snprintf(destination, 24, "%s %02u-%02u-%02u", day, static_cast<unsigned>(now.month) % 100u,
                  static_cast<unsigned>(now.day) % 100u, static_cast<unsigned>(now.year) % 10000u);
}

// Walks name and pattern once: a '*' skips the name up to the first
// character equal to the pattern's next one, with no backtracking.
uint8_t MatchWildcard(const char* name, const char* pattern) {
    if (!name || !pattern) return 0;
    for (;;) {
        if (*pattern == '*') {
            // For "ROOM.POV" and "*.POV" the name moves on to the '.', and the rest is compared
            // one by one. "A.B.C" fails against "*.C", because the first '.' is taken. A '*' at
            // the end runs to the end of the name and matches.
            ++pattern;
            while (*name && *name != *pattern) ++name;
            continue;
        }
        if (*pattern == '?') {
            if (!*name) return 0;
            ++name;
            ++pattern;
            continue;
        }
        if (*pattern != *name) return 0;
        if (!*pattern) return 1;
        ++name;
        ++pattern;
    }
}

void GetPathPart(std::string& destination, const char* path, uint8_t part) {
    if (part > 5) return;
    if (!path) path = "";
    const size_t length = std::strlen(path);
    // The three ends cut the path into its parts. "C:\SCENES\ROOM.POV" has them at 2, 10 and 14:
    // drive "C:", directory "\SCENES\", name "ROOM", extension ".POV". The separators stay with
    // the directory and the dot with the extension.
    size_t driveEnd = (length >= 2 && path[1] == ':') ? 2 : 0;
    size_t directoryEnd = driveEnd;
    for (size_t i = driveEnd; i < length; ++i)
        if (path[i] == '\\' || path[i] == '/') directoryEnd = i + 1;
    size_t nameEnd = length;
    // Looks back for the last dot, but not past the directory, so a dot in a folder name isn't
    // taken for an extension.
    for (size_t i = length; i > directoryEnd; --i)
        if (path[i - 1] == '.') {
            nameEnd = i - 1;
            break;
        }
    size_t from = 0, to = 0;
    switch (part) {
        case 0: from = 0, to = driveEnd; break;
        case 1: from = driveEnd, to = directoryEnd; break;
        case 2: from = directoryEnd, to = nameEnd; break;
        case 3: from = nameEnd, to = length; break;
        case 4: from = 0, to = directoryEnd; break;
        default: from = directoryEnd, to = length; break;
    }
    destination.assign(path + from, to - from);
}

uint8_t GetCurrentDrive() { return static_cast<uint8_t>(DosGetCurrentDrive()); }

void SelectDrive(uint8_t drive) { DosSetCurrentDrive(drive); }

void ConvertToLatin1(char* text) {
    if (!text) return;
    // The two tables run in step and must keep the same length. No value of the second occurs in
    // the first, so converting a text twice changes nothing more.
    static const unsigned char from[] = {130, 131, 133, 135, 136, 137, 138, 139, 140, 147, 150, 248};
    static const unsigned char to[] = {233, 226, 224, 231, 234, 235, 232, 239, 238, 244, 251, 176};
    for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p; ++p) {
        if (*p < 128) continue;
        for (size_t i = 0; i < sizeof from; ++i)
            if (*p == from[i]) {
                *p = to[i];
                break;
            }
    }
}

uint16_t BitStringToWord(const char* bits) {
    uint16_t word = 0;
    bool ended = !bits;
    for (int i = 0; i < 16; ++i) {
        // Once the terminator is met nothing further is read, and the remaining bits are 0. The
        // first character becomes the top bit: "101" gives 0xA000, not 5.
        if (!ended && bits[i] == '\0') ended = true;
        word = static_cast<uint16_t>(word << 1);
        if (!ended && bits[i] == '1') word |= 1;
    }
    return word;
}

void SortStringList(char** list, int count) {
    if (!list || count < 2) return;
    std::sort(list, list + count, [](const char* a, const char* b) {
        // Null entries sort first. Two nulls compare as equal, which std::sort needs to have a
        // consistent order.
        if (!a || !b) return a == nullptr && b != nullptr;
        return std::strcmp(a, b) < 0;
    });
}

void SwapFloats(float* a, float* b) { std::swap(*a, *b); }

void SwapInts(int32_t* a, int32_t* b) { std::swap(*a, *b); }

uint8_t CheckNumberRange(uint32_t low, uint32_t value, uint32_t high) {
    // Both limits belong to the range.
    if (low <= value && value <= high) return 1;
    ShowErrorBox("Number %lu invalid !|Number between %lu and %lu", static_cast<unsigned long>(value),
                 static_cast<unsigned long>(low), static_cast<unsigned long>(high));
    return 0;
}

uint8_t FileExists(const char* path) { return path && DosFileExists(path) ? 1 : 0; }

uint8_t CheckProgramFile(const char* path) {
    // True for an empty name as well as for one of blanks and tabs only, since both lengths are
    // then equal.
    if (path == nullptr || std::strspn(path, " \t") == std::strlen(path)) return ProgramMissing;
    if (!DosFileExists(path) || DosIsDirectory(path)) return ProgramMissing;
    return ProcCheckProgram(path) == ProcOk ? ProgramRunnable : ProgramNotRunnable;
}

void* AllocTracked(size_t size) {
    // A request for 0 bytes still gets a real block, so null always means that memory ran out. The
    // total then grows by 0.
    void* block = std::malloc(size ? size : 1);
    if (block) TrackedAllocationTotal += static_cast<uint32_t>(size);
    return block;
}

void FreeTracked(void* block, size_t size) {
    if (!block) return;
    std::free(block);
    uint32_t amount = static_cast<uint32_t>(size);
    // The size must be the one given to AllocTracked, as the block doesn't remember it. Too large
    // an amount stops the total at 0 instead of wrapping round.
    TrackedAllocationTotal = amount > TrackedAllocationTotal ? 0 : TrackedAllocationTotal - amount;
}
