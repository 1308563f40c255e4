// DOS EXEC, exit codes, the environment and the extender's memory query.
//
// Children always run from an argument vector and an environment; nothing is
// ever passed through a shell string.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// DOS error codes a failed start gives back (as the EXEC call did).
enum : int {
    ProcOk = 0,
    ProcFileNotFound = 2,
    ProcPathNotFound = 3,
    ProcAccessDenied = 5,
    ProcNoMemory = 8,
    ProcBadEnvironment = 10,
    ProcBadFormat = 11,
};

// Paths in a request that start with '/' are host paths; all others are DOS
// paths (relative ones against the DOS current drive and directory). The
// program is never searched for on a PATH. A program whose name ends in
// ".BAT" runs through "COMSPEC" (default /bin/sh) with the batch file as its
// first argument. The child starts with every signal at its default.
struct ProcRequest {
    std::string program;                  // DOS or host path of the program file
    std::vector<std::string> arguments;   // without the program name
    std::vector<std::string> environment; // "NAME=value" strings: the child's whole environment
    std::string directory;                // DOS or host path to run in; "" = the DOS current directory
    std::string stdinFile, stdoutFile;    // host or DOS paths; "" = inherited
    bool appendStdout = false;
    std::string stderrFile;               // "" = inherited; the stdout file's name = the same file
    bool appendStderr = false;
};

// Runs the program and waits for it. Returns ProcOk and the child's exit
// status (0..255; 128 + signal when it was killed), or a DOS error code when
// it could not be started.
int ProcRunAndWait(const ProcRequest& request, int& exitCode);

// How a child ended: not started (a DOS error code), its exit status, or the
// signal that ended it.
struct ProcOutcome {
    int startError = ProcOk;
    int exitCode = 0;       // 128 + signal when killed, as ProcRunAndWait gives it
    int signal = 0;         // 0 when it exited
};
ProcOutcome ProcRun(const ProcRequest& request);
inline bool ProcEndedWell(const ProcOutcome& o) { return o.startError == ProcOk && o.exitCode == 0 && o.signal == 0; }

// The line that tells a user how a child ended; "" when it ended well.
// what names the program for the user ("POV-Ray"), program is its path:
//   "POV-Ray not found [C:\POVRAY\POVRAY]"          (nothing there, a blank name)
//   "POV-Ray can't be run [C:\X] (DOS error 5)"    (a folder, no permission, no program)
//   "POV-Ray error=3"                               (its exit status)
//   "POV-Ray killed by signal 9 (Killed)"
std::string ProcDescribeOutcome(const char* what, const std::string& program, const ProcOutcome& outcome);

// Whether a program file can be started, checked as ProcRunAndWait checks it
// before the start: ProcOk, ProcFileNotFound or ProcPathNotFound (an empty
// name, nothing there), ProcAccessDenied (a folder, a file without
// permission to run it). A ".BAT" file needs no permission: the command
// interpreter reads it.
int ProcCheckProgram(const std::string& program);

// Host path of a program looked up as DOS looked it up along PATH: the DOS
// current directory first, then every folder of the host's PATH (host
// folders separated by ':'). A file name matches case-insensitively, with
// or without the name's ".EXE" (Linux programs have none); only executable
// regular files count. "" when there is none.
std::string ProcSearchPath(const char* name);

// Ends the program with the status (100..200 pass between the modeller and
// the launcher as they are).
[[noreturn]] void ProcExit(int code);

// Called first by every program: a write past the file-size limit (SIGXFSZ)
// or into a pipe whose reader has gone (SIGPIPE) then fails with an error
// the writer reports, instead of ending the program. Children still start
// with every signal at its default.
void ProcIgnoreWriteSignals();

// A request to end (SIGTERM, or SIGHUP when the terminal or the parent goes)
// no longer ends the program at once: each one is passed on to the child
// being waited on, and the display raises the window's close request for
// it, so what is open ends and the program leaves by its own way out (the
// modeller saves its scene). Programs that keep a user's work call it.
void ProcWatchTermination();
// SIGHUP when the parent process ends, however it ends (the modeller under
// MIRDAN); at once when it has already gone.
void ProcEndWithParent();
// The last request's signal, 0 when none came; how many came.
int ProcTerminationSignal();
int ProcTerminationCount();
// The child a request is passed on to (0: none); used by ProcRun.
void ProcSetForegroundChild(int pid);
// How long ProcRun lets a child live after a request to end was passed on
// to it before it kills it (a program that ignores SIGTERM, as POV-Ray does
// while it renders); -1, the default: as long as it takes.
void ProcSetRequestGrace(int milliseconds);
int ProcRequestGrace();

// ---- Environment -----------------------------------------------------------

std::string EnvGet(const char* name);          // "" when absent
bool EnvHas(const char* name);
void EnvSet(const char* name, const char* value);  // value "" keeps an empty entry "NAME="
void EnvUnset(const char* name);
std::vector<std::string> EnvSnapshot();        // the current environment as "NAME=value"

// ---- Memory ----------------------------------------------------------------

// Largest free block in bytes (the DPMI query): the host's available memory,
// capped to 32 bits.
uint32_t MemLargestFreeBlock();

// ---- Run lock ----------------------------------------------------------------

// Takes a lock on a folder (a DOS or host path) for the rest of the process:
// the host drops it when the process ends, however it ends, so a crash
// leaves nothing behind; a read-only folder can be locked too. Children do
// not hold it. False only when another process holds it, with `holder`
// naming that process ("process 1234 of user ann") when the host tells, else
// ""; a folder that cannot be opened or locked at all gives true.
bool ProcLockFolder(const std::string& folder, std::string& holder);
