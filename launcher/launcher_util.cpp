/*
 * Holds the launcher's shared state (home and start directories, argument slots, console capture)
 * and the services built on it. EnterHomeDirectory fills both directories and has to run early:
 * the log path, ChangeToHomeDirectory and DeleteSwapLeftovers all start from
 * LauncherHomeDirectory. Console and log text are both formatted by FormatText before they are
 * written. Log lines also depend on DebugMode in LauncherSettings, while the log header is written
 * whatever that setting says.
 */
#include "launcher/launcher_util.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "launcher/settings.h"
#include "launcher/swap.h"
#include "platform/clock.h"
#include "platform/dos.h"

const char* const LauncherProductName = "MIRDAN";
const char* const LauncherVersion = "1.0";
const char* const LauncherBuild = "1";

std::string* LauncherConsoleCapture = nullptr;
std::string LauncherHomeDirectory;
std::string LauncherStartDirectory;
std::string ArgumentSlots[ArgumentSlotCount];
int ArgumentCount = 0;

namespace {

const char* const WeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Formats in two passes: the first only measures, on a copy of the list because vsnprintf uses up
// the one it reads. For "abc" the length is 3, the buffer 4 to hold the terminator, and the final
// resize cuts it back to 3. An empty result and a format error both give an empty string.
std::string FormatText(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

// Built anew on each call, so it follows the home directory: "C:\MODEL" gives
// "C:\MODEL\MIRDAN.LOG", and the root form "C:" gives "C:\MIRDAN.LOG".
std::string LogPath() { return LauncherHomeDirectory + "\\MIRDAN.LOG"; }

}  // namespace

std::string UpperCaseText(std::string text) {
    // The cast matters: toupper is undefined for negative values, which a plain char above 0x7F
    // can be.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void ConsolePrint(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatText(format, arguments);
    va_end(arguments);
    if (LauncherConsoleCapture != nullptr) {
        *LauncherConsoleCapture += text;
        return;
    }
    // The text is already formatted, so it is written by length; a percent sign in a path is not
    // interpreted a second time.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void PrintLauncherBanner() {
    ConsolePrint("\n");
    ConsolePrint("%s %s - The %s project\n", LauncherProductName, LauncherVersion, LauncherProductName);
    ConsolePrint("Fast graphic modeller for Persistence Of Vision (POV-Ray) 3.0.\n");
    ConsolePrint("Free software by its authors - Dec 22 1998\n");
    ConsolePrint("\n");
}

std::string FormatClockText() {
    const DosDateTime now = ClockNow();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                  now.second % 100);
    return text;
}

std::string FormatCalendarText() {
    const DosDateTime now = ClockNow();
    // A weekday outside 0 to 6 leaves the name empty instead of reading past the table.
    const char* day = (now.weekday >= 0 && now.weekday < 7) ? WeekdayNames[now.weekday] : "";
    char text[40];
    std::snprintf(text, sizeof text, "%s %02d-%02d-%02d", day, now.month % 100, now.day % 100,
                  now.year % 10000);
    return text;
}

void WriteLauncherLogHeader() {
    const std::string path = LogPath();
    DosRemoveFile(path.c_str());
    FILE* file = DosOpenFile(path.c_str(), "wb");
    if (file == nullptr) return;
    std::fprintf(file, "%s %s.%s - Log & debug file system\r\n", LauncherProductName, LauncherVersion,
                 LauncherBuild);
    std::fprintf(file, "Generated %s at %s\r\n\r\n", FormatCalendarText().c_str(),
                 FormatClockText().c_str());
    std::fclose(file);
}

void WriteLoaderLogLine(int code, const char* format, ...) {
    // Tested first, so with logging off a call neither formats its text nor touches the disk.
    if (LauncherSettings.DebugMode == 0) return;
    va_list arguments;
    va_start(arguments, format);
    const std::string message = FormatText(format, arguments);
    va_end(arguments);
    FILE* file = DosOpenFile(LogPath().c_str(), "ab");
    if (file == nullptr) return;
    std::fprintf(file, "%s: [%04d] LOAD:%s\r\n", FormatClockText().c_str(), code, message.c_str());
    std::fclose(file);
}

bool SelectDriveByLetter(char letter) {
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    if (upper < 'A' || upper > 'Z') return false;
    return DosSetCurrentDrive(upper - 'A');
}

char GetCurrentDriveLetter() { return static_cast<char>('A' + DosGetCurrentDrive()); }

std::string HomeDirectoryFromProgramPath(const char* programPath) {
    // Trace: "c:/model/mirdan.exe" is upper-cased and split into "C:" and "/MODEL/MIRDAN.EXE"; the
    // cut after the last separator leaves "/MODEL/", which becomes "\MODEL" and gives "C:\MODEL".
    // Without a drive in the path the current drive is used, and a null path gives that drive
    // alone.
    const std::string path = UpperCaseText(programPath != nullptr ? programPath : "");
    std::string drive;
    std::string rest = path;
    if (path.size() >= 2 && path[1] == ':') {
        drive = path.substr(0, 2);
        rest = path.substr(2);
    } else {
        drive = std::string(1, GetCurrentDriveLetter()) + ":";
    }
    const size_t last = rest.find_last_of("\\/");
    std::string directory = last == std::string::npos ? std::string() : rest.substr(0, last + 1);
    if (!directory.empty()) directory.pop_back();   // the trailing backslash
    for (char& c : directory)
        if (c == '/') c = '\\';
    return drive + directory;
}

bool ChangeToHomeDirectory() {
    if (LauncherHomeDirectory.empty()) return false;
    if (!SelectDriveByLetter(LauncherHomeDirectory[0])) return false;
    if (LauncherHomeDirectory.size() <= 2) return true;   // the drive's current directory
    return DosChangeDirectory(LauncherHomeDirectory.c_str());
}

bool EnterHomeDirectory(const char* programPath) {
    // Must be read before ChangeToHomeDirectory below moves the drive and directory, or
    // RestoreLaunchDirectory would lead back to the home directory.
    LauncherStartDirectory = std::string(1, GetCurrentDriveLetter()) + ":" + DosGetCurrentDirectory();
    LauncherHomeDirectory = HomeDirectoryFromProgramPath(programPath);
    return ChangeToHomeDirectory();
}

void RestoreLaunchDirectory() {
    if (LauncherStartDirectory.empty()) return;
    if (!SelectDriveByLetter(LauncherStartDirectory[0])) return;
    DosChangeDirectory(LauncherStartDirectory.c_str());
}

int FailMissingFile(const char* name) {
    ConsolePrint("\n\aCan't find %s !\n", name);
    return 1;
}

void CopyArguments(int argc, const char* const* argv) {
    ArgumentCount = argc < ArgumentSlotCount ? argc : ArgumentSlotCount;
    if (ArgumentCount < 0) ArgumentCount = 0;
    // Runs over all ten slots, not just the filled ones, so unused slots and null arguments read
    // as empty strings. With an argc of 12 the count is 10 and the last two arguments are dropped.
    for (int i = 0; i < ArgumentSlotCount; ++i)
        ArgumentSlots[i] = (i < ArgumentCount && argv[i] != nullptr) ? argv[i] : "";
}

void DeleteSwapLeftovers() {
    // With an empty home the pattern would become "\*.SWP" and search the root of the current
    // drive.
    if (LauncherHomeDirectory.empty()) return;
    const std::string directory = LauncherHomeDirectory + "\\";
    DosFindData found;
    std::vector<std::string> doomed;
    for (int result = DosFindFirst((directory + "*.SWP").c_str(), 0, found); result == 0;
         result = DosFindNext(found)) {
        if (found.attributes & (DosAttrDirectory | DosAttrVolume)) continue;
        const std::string path = directory + found.name;
        // The extension alone proves nothing about who wrote the file, so IsLauncherSwapFile
        // decides. Paths are only collected here and deleted after the search is closed, so the
        // directory does not change under a running search.
        if (IsLauncherSwapFile(path.c_str())) doomed.push_back(path);
    }
    DosFindClose(found);
    for (const std::string& path : doomed) DosRemoveFile(path.c_str());
}

void ProbeVesaBlock(uint16_t ax, const uint8_t block[512], uint32_t blockLinear) {
    // A VBE call answers 4F in AL when the function is supported and 0 in AH when it succeeded:
    // 0x004F passes, 0x014F does not.
    if ((ax & 0xFF) != 0x4F || (ax >> 8) != 0) {
        WriteLoaderLogLine(0, "VESA extension not detected");
        return;
    }
    auto word = [block](int offset) {
        return static_cast<uint16_t>(block[offset] | (block[offset + 1] << 8));
    };
    // The OEM text is followed only while it lies inside the block.
    std::string oem;
    // Real-mode segment times 16 plus offset: 9000:0100 gives 0x90100, which with a block at
    // 0x90000 is byte 0x100 of the block.
    const uint32_t oemLinear = static_cast<uint32_t>(word(8)) * 16u + word(6);
    if (oemLinear >= blockLinear && oemLinear < blockLinear + 512) {
        // Stops at the block's end as well as at the zero byte, so a text without a terminator is
        // not read beyond byte 511.
        for (uint32_t i = oemLinear - blockLinear; i < 512 && block[i] != 0; ++i)
            oem += static_cast<char>(block[i]);
    }
    const uint16_t version = word(4);
    // The block counts memory in units of 64 KB: 16 gives 1024.
    const int kilobytes = static_cast<int>(word(18)) * 64;
    ConsolePrint("  - VESA Signature : %s\n", oem.c_str());
    ConsolePrint("  - Video ram : %d Kb\n", kilobytes);
    WriteLoaderLogLine(0, "Video ram : %d Kb", kilobytes);
    ConsolePrint("  - VESA version : %d.%d\n", version >> 8, version & 0xFF);
    WriteLoaderLogLine(1, "VESA version : %d.%d", version >> 8, version & 0xFF);
    WriteLoaderLogLine(2, "VESA signature %s", oem.c_str());
}

void ProbeVesa() {
    // What the platform's display offers: a VBE 2.0 card with 1 MB, enough
    // for 1024x768 in 256 colours. The block sits at 9000:0000.
    uint8_t block[512] = {};
    std::memcpy(block, "VESA", 4);
    block[4] = 0x00;   // version 2.0
    block[5] = 0x02;
    block[6] = 0x00;   // OEM text at 9000:0100
    block[7] = 0x01;
    block[8] = 0x00;
    block[9] = 0x90;
    block[18] = 16;    // 16 blocks of 64 KB
    const char oem[] = "MIRDAN SVGA framebuffer";
    std::memcpy(block + 0x100, oem, sizeof oem);
    // The address has to agree with segment 0x9000 stored in bytes 8 and 9; with another one the
    // OEM text would count as outside the block and print empty.
    ProbeVesaBlock(0x004F, block, 0x90000);
}
