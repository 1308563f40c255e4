// The swap file around every child run.
//
// A child process has its own memory here, so nothing of the launcher is
// written out; what stays is the file itself: a unique file created safely
// (never over an existing file) in the swap directory before the child
// starts and deleted after it, so that a run that does not end normally
// leaves a file DeleteSwapLeftovers recognises by its first line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "launcher/runner.h"

extern const char* const SwapFileSignature;   // first line of every swap file

struct SwapArea {
    int method = 0;          // SwapUseFile once prepared, 0 none
    std::string fileName;    // full DOS path of the swap file
};

// Creates a new unique swap file "MDxxxxxx.SWP" in directory (a DOS path
// ending with a backslash). Returns SwapUseFile (4), or -1 when no file can
// be made (only the file method exists here).
int PrepareSwapArea(uint16_t swapFlags, const std::string& directory, SwapArea& area);

// Writes the swap file's signature, runs the program (a full DOS path) with
// the arguments and environment in the current DOS directory with the
// redirections, and deletes the swap file (a swap file that cannot be
// written is dropped and the child runs all the same). mode: -1 run and end
// the launcher with the child's exit code, 0 no swap file, positive with the
// prepared area. Returns the child's exit code (128 + signal when a signal
// ended it, the signal in *signal, else 0 there), RunExecFailed + DOS error,
// RunRedirection + DOS error, or 0x500 when mode is positive and no area was
// prepared.
int SpawnWithSwap(int mode, SwapArea& area, const std::string& program,
                  const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const RedirectionNames& redirections,
                  int* signal = nullptr);

// True when the file begins with the swap file signature.
bool IsLauncherSwapFile(const char* dosPath);
