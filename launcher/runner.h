// The child-program runner: finds a program (its own path, default
// extensions, then PATH), runs batch files and bare command lines through
// the command interpreter, takes redirections out of a command line, gives
// the child its environment and waits for it.
//
// Programs and paths are DOS paths (platform/dos.h). Values of PATH,
// COMSPEC, TMP and TEMP are the host's: an absolute host path there is
// taken through the drive it lies on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Results besides the child's termination word (0..FFh exit code).
constexpr int RunNotFound = 0x200;        // 200h + n: CheckPath error n
constexpr int RunNoInterpreter = 0x207;   // batch file or empty name, no interpreter
constexpr int RunNoMemory = 0x208;
constexpr int RunNoEnvironment = 0x400;
constexpr int RunExecFailed = 0x300;      // 300h + DOS error: the program cannot be run
constexpr int RunRedirection = 0x600;     // 600h (+ DOS error when a file cannot be opened)

// Swap flags the launcher passes (the others are accepted and mean nothing
// here: a child has its own memory).
enum : uint16_t {
    SwapUseEms = 0x01,
    SwapUseXms = 0x02,
    SwapUseFile = 0x04,
    SwapXmsFirst = 0x10,
    SwapHiddenFile = 0x40,
    SwapUniqueFile = 0x80,
    SwapNoPrealloc = 0x100,
    SwapNoPreallocNet = 0x200,
    SwapNoEnvironment = 0x4000,
};

// Runs program with the parameters text (split at blanks after the
// redirections "<", ">", ">>", ">&", ">&>" are cut out) in the current DOS
// directory and waits. environment is the child's whole environment; null
// gives it the environment the launcher started with. Swap flags 0 run the
// child and end the launcher with its exit code. Returns the exit code or
// one of the Run... errors; *signal as below.
int RunChildProgram(const char* program, const char* parameters, uint16_t swapFlags,
                    uint16_t paragraphsNeeded, const std::vector<std::string>* environment, int* signal = nullptr);

// The same with the parameters as an argument vector: nothing in them is
// parsed (no redirections, no splitting), so a value from a file is passed as
// exactly one argument. *signal gets the signal that ended the child (0 when
// it exited or did not start).
int RunChildProgramWithArguments(const char* program, const std::vector<std::string>& arguments,
                                 uint16_t swapFlags, uint16_t paragraphsNeeded,
                                 const std::vector<std::string>* environment, int* signal = nullptr);

// The environment children get when none is given: taken by the first call
// (the launcher calls it at start, before it changes anything).
void RememberInheritedEnvironment();
const std::vector<std::string>& InheritedEnvironment();

// ---- Program search ----------------------------------------------------------

enum { ProgramFound = 1, ProgramBatch = 2, ProgramInterpreter = 3 };

// path in: a program name; out: the full DOS path found. Returns
// ProgramFound, ProgramBatch, ProgramInterpreter (empty name and an
// interpreter exists), 0 not found, a negative CheckPath error, -3 wildcard
// or no file name, -7 empty name without interpreter, -8 no memory.
int FindProgram(std::string& path);

// path + ".COM", ".EXE" (1), ".BAT" (2) in this order, then the bare path as
// a plain file (1: the host's programs have no extension); 0 when none
// exists. path keeps the extension found.
int ProbeExecutableExtensions(std::string& path);

// Fills the interpreter's path and options once: COMSPEC (the path up to its
// first delimiter, the rest plus one blank as options), else "/bin/sh".
void FindCommandInterpreter();
extern std::string CommandInterpreterPath;      // full DOS path, "" = none
extern std::string CommandInterpreterOptions;
void ResetCommandInterpreter();                 // tests

// First of TMP, TEMP, ".\", "\" that names an existing directory that is
// not read-only: 1 with its full DOS path (ending with a backslash) in dir.
int FindSwapDirectory(std::string& dir);

// ---- Redirections ------------------------------------------------------------

struct RedirectionNames {
    std::string input, output, error;   // "" = none; ">" in front = append
};

// Cuts every redirection out of commandLine, from position from (a "<" or
// ">") on. 1 on success, 0 when a name is empty or a stream is redirected
// twice.
int ParseRedirections(std::string& commandLine, size_t from, RedirectionNames& names);

// ---- Paths -----------------------------------------------------------------------

enum : int {
    PathWildcard = 0x01,
    PathHasExtension = 0x02,
    PathHasName = 0x04,
    PathHasDirectory = 0x08,
    PathHasDrive = 0x10,
    PathFileFound = 0x20,
    // Attributes of what was found (or of the directory), shifted left by 8.
    PathAttrReadOnly = 0x100,
    PathAttrDirectory = 0x1000,
};
enum : int {
    PathInvalidDrive = -1,
    PathNotFound = -2,
    PathInvalidName = -3,
    PathInvalidDriveLetter = -4,
    PathTooLong = -5,
    PathCriticalError = -6,
};

struct PathParts {
    std::string drive;       // "C:"
    std::string directory;   // "\MODEL\SYSTEM\" (trailing backslash)
    std::string name;        // "MODELLER"
    std::string extension;   // ".OVL" ("" when none)
    std::string full;        // drive + directory + name + extension; "" on error
};

// Splits and checks a DOS path. mode 0: a directory found under the name
// becomes part of the directory. Returns the flags above or a negative
// error.
int CheckPath(const char* path, int mode, PathParts& parts);

bool IsPlainFile(const char* path);
