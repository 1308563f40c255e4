// Small services the whole modeller shares: the debug log, beeps, keyboard
// and mouse polling, the user-abort test, time and date texts, paths, the
// wildcard match, string search, Latin-1 conversion, range checks, sorting
// and the allocation counter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

extern uint32_t TrackedAllocationTotal;

// Appends "hh:mm:ss: [code] text" to MIRDAN.LOG in the home directory when
// DebugMode is set; opens and closes the file for each line.
void LogMessage(int32_t code, const char* format, ...) __attribute__((format(printf, 2, 3)));

void PlayAttentionBeep();
void PlayErrorBeep();
void FlushKeyboard();
uint32_t GetMouseButtons();                   // 1 left, 2 right, 3 both
// The click being held now has been taken (a pick, a drag's validation): it
// reads as up for GetMouseButtons and CheckUserAbort until it is released,
// so that what waits for a click next waits for a new one. A press no read
// has seen yet stays.
void IgnoreHeldButtons();
uint8_t CheckUserAbort();                     // 1 = abort
uint8_t GetShiftState();                      // BIOS flag byte: 4 Ctrl, 8 Alt
void SetTextCursorShape(uint8_t startLine, uint8_t endLine);
void ReturnToStartDirectory();

int32_t FindStringPosition(int32_t start, const char* text, const char* pattern);
void FormatTimeString(char* destination);     // at least 9 bytes
void FormatDateString(char* destination);     // at least 24 bytes
uint8_t MatchWildcard(const char* name, const char* pattern);
// Parts 0 drive, 1 directory, 2 name, 3 extension, 4 drive + directory, 5
// name + extension, each whole; another part number leaves the destination.
void GetPathPart(std::string& destination, const char* path, uint8_t part);
uint8_t GetCurrentDrive();
void SelectDrive(uint8_t drive);
void ConvertToLatin1(char* text);
uint16_t BitStringToWord(const char* bits);
void SortStringList(char** list, int count);
void SwapFloats(float* a, float* b);
void SwapInts(int32_t* a, int32_t* b);
uint8_t CheckNumberRange(uint32_t low, uint32_t value, uint32_t high);
uint8_t FileExists(const char* path);
// A program file named by a setting: ProgramRunnable, ProgramMissing (an
// empty or blank name, nothing there, a folder) or ProgramNotRunnable (a
// file without permission to run it). What the launcher would run it as.
enum : uint8_t { ProgramRunnable = 0, ProgramMissing = 1, ProgramNotRunnable = 2 };
uint8_t CheckProgramFile(const char* path);
void* AllocTracked(size_t size);
void FreeTracked(void* block, size_t size);
