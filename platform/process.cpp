// Child programs, exit, the environment and the free-memory query.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/dos.h"
#include "platform/testing.h"

// POSIX leaves this declaration to the program; EnvSnapshot walks the list.
extern char** environ;

namespace {

// A path that starts with '/' is a host path; anything else is a DOS path.
int ResolveFile(const std::string& path, bool mustExist, std::string& host) {
    // A host path is accepted without a look at the disk, even with mustExist, so callers that
    // need the file must check it themselves, as ResolveProgram and ResolveDirectory do with stat.
    if (path.empty()) return ProcFileNotFound;
    if (path[0] == '/') {
        host = path;
        return ProcOk;
    }
    if (DosToHostPath(path.c_str(), host, mustExist)) return ProcOk;
    // The second lookup no longer asks that the file exist. If it succeeds, only the file is
    // missing (2); if it fails too, the path itself is wrong (3).
    std::string parent;
    return DosToHostPath(path.c_str(), parent, false) ? ProcFileNotFound : ProcPathNotFound;
}

// Every failure becomes ProcPathNotFound, so a bad working directory is not reported as a missing
// program file.
int ResolveDirectory(const std::string& path, std::string& host) {
    if (path.empty()) {
        if (!DosToHostPath(".", host, true)) return ProcPathNotFound;
    } else if (ResolveFile(path, true, host) != ProcOk) {
        return ProcPathNotFound;
    }
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ProcPathNotFound;
    return ProcOk;
}

// An error not listed counts as access denied, so the result is never ProcOk and a failed start
// cannot pass for a good one.
int DosErrorFromErrno(int error) {
    switch (error) {
        case ENOENT: return ProcFileNotFound;
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG: return ProcPathNotFound;
        case EACCES:
        case EPERM:
        case ETXTBSY:
        case EISDIR: return ProcAccessDenied;
        case ENOMEM:
        case EAGAIN: return ProcNoMemory;
        case E2BIG: return ProcBadEnvironment;
        case ENOEXEC:
        case ELIBBAD: return ProcBadFormat;
        default: return ProcAccessDenied;
    }
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length test comes first; without it a text shorter than the suffix would put the pointer
    // before its start.
    return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// The program's host path, checked as a file that can be started.
int ResolveProgram(const std::string& dosOrHost, std::string& program) {
    if (int error = ResolveFile(dosOrHost, true, program)) return error;
    struct stat st;
    // This is where a missing host path is noticed, since ResolveFile let it through.
    if (stat(program.c_str(), &st) != 0) return DosErrorFromErrno(errno);
    if (S_ISDIR(st.st_mode)) return ProcAccessDenied;
    // Has to stay ahead of the permission test, or batch files without an execute bit would be
    // refused.
    if (EndsWithNoCase(program, ".BAT")) return ProcOk;
    if ((st.st_mode & 0111) == 0 || access(program.c_str(), X_OK) != 0) return ProcAccessDenied;
    return ProcOk;
}

}  // namespace

// Shares ResolveProgram with ProcRun, so both judge a file alike. ProcOk is no promise of a start:
// a script whose interpreter is missing passes here and fails in ProcRun with ProcBadFormat.
int ProcCheckProgram(const std::string& program) {
    std::string host;
    return ResolveProgram(program, host);
}

std::string ProcDescribeOutcome(const char* what, const std::string& program, const ProcOutcome& outcome) {
    char line[64];
    if (outcome.startError == ProcFileNotFound || outcome.startError == ProcPathNotFound)
        return std::string(what) + " not found [" + program + "]";
    if (outcome.startError != ProcOk) {
        std::snprintf(line, sizeof line, " (DOS error %d)", outcome.startError);
        return std::string(what) + " can't be run [" + program + "]" + line;
    }
    // The signal is tested before the exit code because a killed child has both: signal 9 comes
    // with exit code 137, which would otherwise be reported as "error=137".
    if (outcome.signal != 0) {
        const char* name = strsignal(outcome.signal);
        std::snprintf(line, sizeof line, " killed by signal %d", outcome.signal);
        return std::string(what) + line + (name != nullptr ? std::string(" (") + name + ")" : std::string());
    }
    if (outcome.exitCode != 0) {
        std::snprintf(line, sizeof line, " error=%d", outcome.exitCode);
        return what + std::string(line);
    }
    return {};
}

// When the start fails exitCode is 0, so the returned code has to be looked at first.
int ProcRunAndWait(const ProcRequest& request, int& exitCode) {
    const ProcOutcome outcome = ProcRun(request);
    exitCode = outcome.exitCode;
    return outcome.startError;
}

namespace {

// Waits for the child's end. With a grace set (ProcSetRequestGrace), a child
// still running that long after a request to end reached it is killed.
bool WaitForChild(pid_t pid, int& status) {
    const int grace = ProcRequestGrace();
    // Without a time limit the wait can simply block. A signal that arrives meanwhile interrupts
    // waitpid with EINTR, and the wait is taken up again.
    if (grace < 0) {
        while (waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) return false;
        return true;
    }
    // A request that came before the start was passed on at the start.
    const int requestsAtStart = ProcTerminationCount();
    // If a request was already there, the grace runs from the start of this wait.
    bool requested = ProcTerminationSignal() != 0, killed = false;
    auto requestedAt = std::chrono::steady_clock::now();
    // Polls, because a blocking waitpid could not watch the time. The 20 millisecond sleep limits
    // the load and delays the news of the child's end by about as much.
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return true;
        if (ended < 0 && errno != EINTR) return false;
        // Only the first request starts the clock; later ones do not prolong the grace. With a
        // grace of 2000, a request noted at 5000 ms leads to the kill shortly after 7000.
        if (!requested && ProcTerminationCount() != requestsAtStart) {
            requested = true;
            requestedAt = std::chrono::steady_clock::now();
        }
        if (requested && !killed && std::chrono::steady_clock::now() - requestedAt > std::chrono::milliseconds(grace)) {
            // The loop goes on after the kill, so that waitpid still collects the child and status
            // shows the signal.
            kill(pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

// Resolves every path before anything is started, so a bad name is reported before an output file
// is created or emptied. The outcome holds either a start error or the way the child ended.
ProcOutcome ProcRun(const ProcRequest& request) {
    ProcOutcome outcome;
    auto failed = [&outcome](int error) {
        outcome.startError = error;
        return outcome;
    };
    std::string program;
    if (int error = ResolveProgram(request.program, program)) return failed(error);

    std::vector<std::string> argv;
    if (EndsWithNoCase(program, ".BAT")) {
        // A batch file runs through the command interpreter.
        std::string comspec = EnvGet("COMSPEC");
        std::string shell;
        if (comspec.empty()) comspec = "/bin/sh";
        if (int error = ResolveFile(comspec, true, shell)) return failed(error);
        // argv must take the batch file's path before program is overwritten with the
        // interpreter's.
        argv = {shell, program};
        program = shell;
    } else {
        argv = {program};
    }
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());

    std::string directory;
    if (int error = ResolveDirectory(request.directory, directory)) return failed(error);
    std::string input, output, errors;
    if (!request.stdinFile.empty()) {
        if (int error = ResolveFile(request.stdinFile, true, input)) return failed(error);
    }
    if (!request.stdoutFile.empty()) {
        // Output files need not exist yet, hence false; the spawn creates them.
        if (int error = ResolveFile(request.stdoutFile, false, output)) return failed(error);
    }
    if (!request.stderrFile.empty()) {
        if (int error = ResolveFile(request.stderrFile, false, errors)) return failed(error);
    }

    // These arrays point into the strings of argv and request.environment, so neither may change
    // before posix_spawn has returned. Both lists must end with a null pointer.
    std::vector<char*> argPointers;
    for (const std::string& a : argv) argPointers.push_back(const_cast<char*>(a.c_str()));
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (const std::string& e : request.environment) envPointers.push_back(const_cast<char*>(e.c_str()));
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    if (!output.empty())
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(),
                                         O_WRONLY | O_CREAT | (request.appendStdout ? O_APPEND : O_TRUNC), 0666);
    // When both names resolve to one host path, stderr shares the descriptor opened for stdout and
    // appendStderr has no effect. Two separate opens would each keep their own position and could
    // overwrite each other. The actions run in the order added, so descriptor 1 is already
    // redirected here.
    if (!errors.empty() && errors == output) posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | (request.appendStderr ? O_APPEND : O_TRUNC), 0666);
    // Changes the directory in the child only; this process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());

    // The child starts with every signal at its default and none blocked,
    // whatever this program ignores (SIGINT while the modeller runs).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // The two signal sets take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // Text still buffered here would otherwise appear after the child's output when both write to
    // the same place.
    std::fflush(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so that value is used below and not errno.
    int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argPointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    struct stat st;
    // The program is there: a "no such file" is its #! interpreter or loader.
    if (error == ENOENT && stat(program.c_str(), &st) == 0) return failed(ProcBadFormat);
    if (error != 0) return failed(DosErrorFromErrno(error));

    int status = 0;
    // The child is registered only while it is waited on. Once it has been collected the host may
    // give its number to another process, which must not receive the requests.
    ProcSetForegroundChild(pid);
    const bool waited = WaitForChild(pid, status);
    ProcSetForegroundChild(0);
    if (!waited) return failed(ProcAccessDenied);
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
        // A child killed by signal 9 gets 137. One that exits with 137 by itself looks the same
        // here, and only signal, then 0, tells them apart.
        outcome.exitCode = 128 + outcome.signal;
    }
    return outcome;
}

namespace {
std::function<void(int)> ExitHook;
}

void TestSetExitHook(std::function<void(int)> hook) { ExitHook = std::move(hook); }

// The hook sees the full code, and if it returns the program ends all the same. Only the low eight
// bits reach the parent: 256 arrives as 0.
void ProcExit(int code) {
    if (ExitHook) ExitHook(code);
    std::fflush(nullptr);
    std::exit(code & 0xFF);
}

// ---- Environment -------------------------------------------------------------

namespace {
// The four calls below that take a name go through this test. With a null or empty name, or one
// containing '=', the reads find nothing and the changes do nothing.
bool ValidName(const char* name) { return name && *name && std::strchr(name, '=') == nullptr; }
}  // namespace

// Returns a copy, which later changes to the environment cannot disturb. An empty entry and an
// absent one look alike here; EnvHas tells them apart.
std::string EnvGet(const char* name) {
    if (!ValidName(name)) return "";
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool EnvHas(const char* name) { return ValidName(name) && std::getenv(name) != nullptr; }

void EnvSet(const char* name, const char* value) {
    // A null value stores an empty entry and does not remove the name; EnvUnset does that.
    if (ValidName(name)) setenv(name, value ? value : "", 1);
}

void EnvUnset(const char* name) {
    if (ValidName(name)) unsetenv(name);
}

std::vector<std::string> EnvSnapshot() {
    std::vector<std::string> out;
    for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
    return out;
}

// ---- Memory --------------------------------------------------------------------

uint32_t MemLargestFreeBlock() {
    unsigned long long bytes = 0;
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    unsigned long long kilobytes = 0;
    std::string unit;
    // Each pass takes a name and its number, then getline drops the rest of the line with the
    // unit. Without that the unit would be read as the next name.
    while (meminfo >> key >> kilobytes) {
        std::getline(meminfo, unit);
        if (key == "MemAvailable:") {
            bytes = kilobytes * 1024ull;
            break;
        }
    }
    // Still zero when the file or the entry is missing; free pages times page size then stand in.
    // sysconf gives -1 on failure, hence the tests for positive values, and the casts come first
    // so that the product cannot overflow a 32-bit long.
    if (bytes == 0) {
        long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
        if (pages > 0 && size > 0) bytes = static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(size);
    }
    // A plain cast would wrap: 8 GiB would become 0 instead of the largest 32-bit value.
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}
