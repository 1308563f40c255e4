// The modeller's start-up, main loop and shut-down.
//
// ModellerMain runs the whole program: identity, arguments and the home
// directory, the configuration, the start-up scene, graphics and font, the
// scratch record, the interface, the environment dialog while a required
// path is empty, the scene's objects, the main loop until the user may
// leave, then the shut-down tail (records freed, configuration written,
// fade out, text mode) and exit code 150.
#pragma once
#include <cstdint>

extern const char* const ProgramBuild;   // build number shown in the about box

// (Prefixed: the launcher, linked beside the modeller in tests, has its own.)
// Argument slot 0 is the program path, 1..3 the first three arguments; each
// holds at most 63 characters.
constexpr int ModellerArgumentSlotCount = 4;
constexpr int ModellerArgumentSlotSize = 64;
extern char ModellerArgumentSlots[ModellerArgumentSlotCount][ModellerArgumentSlotSize];
extern int32_t ModellerArgumentCount;
extern uint8_t LaunchedByLauncher;       // an argument held "/Ok"
extern uint32_t FreeMemoryAtStart;       // largest free block at start, bytes

void CopyModellerArguments(int count, const char* const* arguments);
// Upper-cases slot 0, flushes the keyboard, takes the current drive and
// directory as StartDrive / StartDirectory and changes to them again.
void RecordStartDirectory();
// Chooses the scene from the arguments, "/Ok", "PathToLastScene" and
// "LoadMirdanScn" (sets SceneFileName, SceneDirectory, ScenePath).
void ParseCommandLine();
uint32_t GetLargestFreeBlock();

// Ctrl+C and Ctrl+Break never reach the modeller (the platform drops them;
// SIGINT is ignored from here on). RemoveKeyboardHook restores SIGINT.
void InstallKeyboardHook();
void RemoveKeyboardHook();

// Stores "320", "640", "800" or "1024" as "GraphicMode", restarts the
// graphics and, with redraw, draws the whole interface again.
void ChangeGraphicMode(const char* mode, uint8_t redraw);

// The start-up sequence, the main loop and the shut-down; returns 150.
int ModellerMain(int count, const char* const* arguments);

// The shut-down tail alone: log, free the records, write the configuration,
// fade out, text mode. Returns 150.
int ShutDownModeller();
