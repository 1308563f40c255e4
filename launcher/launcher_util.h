// Small services of the launcher: console text, the debug log's loader
// lines, clock and calendar texts, drives, the home and start directories,
// the argument slots, leftover swap files and the video card probe.
#pragma once
#include <cstdint>
#include <string>

// ---- Product strings -------------------------------------------------------

extern const char* const LauncherProductName;   // "MIRDAN"
extern const char* const LauncherVersion;       // "1.0"
extern const char* const LauncherBuild;         // build number

// ASCII letters upper-cased, everything else as it is.
std::string UpperCaseText(std::string text);

// ---- Console -----------------------------------------------------------------

// printf to standard output, flushed at once so that a child's output comes
// after it. While LauncherConsoleCapture is set the text goes there instead.
void ConsolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
extern std::string* LauncherConsoleCapture;

// The five banner lines.
void PrintLauncherBanner();

// ---- Clock and log -------------------------------------------------------------

std::string FormatClockText();      // "14:05:09"
std::string FormatCalendarText();   // "Tuesday 12-22-1998"

// Deletes and rewrites HOME\MIRDAN.LOG with the launcher's two header lines.
void WriteLauncherLogHeader();

// Appends "hh:mm:ss: [code] LOAD:message" to HOME\MIRDAN.LOG when DebugMode
// is set; the file is opened and closed for the one line. A log that cannot
// be opened drops the line.
void WriteLoaderLogLine(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// ---- Drives and directories ----------------------------------------------------

// Home directory: drive and directory of the launcher's program, without a
// trailing backslash ("C:\MODEL"; "C:" for a program in a root directory).
extern std::string LauncherHomeDirectory;
// Full current directory when the launcher started ("C:\WORK").
extern std::string LauncherStartDirectory;

// DOS drive letter selection; false when the letter names no mounted drive.
bool SelectDriveByLetter(char letter);
char GetCurrentDriveLetter();

// "C:\MODEL\MIRDAN.EXE" -> "C:\MODEL" (upper-cased; "C:" at a root).
std::string HomeDirectoryFromProgramPath(const char* programPath);

// Saves the start directory, takes the home directory from the program's DOS
// path and makes it current. False when the home cannot be entered.
bool EnterHomeDirectory(const char* programPath);

// Home drive and directory current again; false when that fails.
bool ChangeToHomeDirectory();

// Start drive and directory current again.
void RestoreLaunchDirectory();

// Prints "Can't find NAME !" and gives the exit status 1 for the caller to
// end with.
int FailMissingFile(const char* name);

// ---- Arguments -----------------------------------------------------------------

enum { ArgumentSlotCount = 10 };          // program path and 9 arguments
extern std::string ArgumentSlots[ArgumentSlotCount];
extern int ArgumentCount;                 // argc (arguments past the ninth dropped)
void CopyArguments(int argc, const char* const* argv);

// ---- Leftovers -----------------------------------------------------------------

// Deletes the launcher's own swap files left in the current directory by an
// earlier run that did not end normally. Nothing else is touched.
void DeleteSwapLeftovers();

// ---- Video card ------------------------------------------------------------------

// Prints and logs what a VBE controller information call reported: ax is the
// call's AX, block the 512-byte information block and blockLinear the real-
// mode linear address it was read from (the OEM text pointer is followed only
// inside the block).
void ProbeVesaBlock(uint16_t ax, const uint8_t block[512], uint32_t blockLinear);

// Probes the platform's display card (an SVGA framebuffer of 1 MB) and
// reports it through ProbeVesaBlock.
void ProbeVesa();
