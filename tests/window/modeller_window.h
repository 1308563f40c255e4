// The real modeller started in its SDL window on an Xvfb server, in an
// installation of its own, and waits on what the window shows.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>

#include "support/temp_folder.h"
#include "window/xvfb.h"

void Sleep(int ms);

// An installation copied from the repository's data, with settings that
// name its POV-Ray folder and texture library.
void MakeHome(TempFolder& home);

// The modeller from an argument vector, in its installation, on the server;
// its output goes to out.txt there.
pid_t StartModeller(const std::string& home, const std::string& display);

// Its exit status within `ms`, 128 when killed by a signal, or -1 (it is
// ended then).
int WaitFor(pid_t pid, int ms);

// Ends the modeller with the test, whichever way the test ends.
struct ChildGuard {
    pid_t pid;
    ~ChildGuard();
};

// The modeller's window once what it shows has stopped changing (it may be
// made again while the program starts); 0 when that does not come within
// `ms` (a loaded machine can be slow).
unsigned long SettledWindow(const XvfbServer& server, int ms);

// Waits until the window shows something else than `before`, then until it
// is still again.
void AwaitChange(const XvfbServer& server, unsigned long window, uint64_t before, int ms);
