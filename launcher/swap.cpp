/*
 * Reserves a swap file, runs one child program around it and removes it again. PrepareSwapArea
 * creates the file empty and records its name in a SwapArea; SpawnWithSwap then writes the
 * signature, translates the DOS paths into a process request, waits for the child and clears the
 * area. A positive mode therefore needs a successful PrepareSwapArea before each run, because the
 * area is used up by the run.
 */
#include "launcher/swap.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/dos.h"
#include "platform/process.h"

const char* const SwapFileSignature = "MIRDAN swap file\r\n";

namespace {

// A redirection target as a host path; false when its folder is missing.
bool RedirectionHostPath(const std::string& name, std::string& host, bool& append) {
    append = !name.empty() && name[0] == '>';
    const std::string dosName = append ? name.substr(1) : name;
    return DosToHostPath(dosName.c_str(), host, false);
}

}  // namespace

int PrepareSwapArea(uint16_t swapFlags, const std::string& directory, SwapArea& area) {
    area = SwapArea();
    if (!(swapFlags & SwapUseFile)) return -1;
    static std::mt19937 generator{std::random_device{}()};
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::uniform_int_distribution<int> pick(0, 35);
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string name = directory + "MD";
        for (int i = 0; i < 6; ++i) name += digits[pick(generator)];
        name += ".SWP";
        // "x": never opens a file (or a link) that is already there.
        FILE* file = DosOpenFile(name.c_str(), "wbx");
        // Only a name already taken is worth another try. Any other failure would repeat with
        // every name, so it ends the search at once.
        if (file == nullptr) {
            if (DosFileExists(name.c_str())) continue;
            return -1;
        }
        std::fclose(file);
        area.method = SwapUseFile;
        area.fileName = name;
        return SwapUseFile;
    }
    return -1;
}

int SpawnWithSwap(int mode, SwapArea& area, const std::string& program,
                  const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment, const RedirectionNames& redirections,
                  int* signal) {
    if (signal != nullptr) *signal = 0;
    if (mode > 0 && area.method == 0) return 0x500;
    // Resetting the area makes a second call harmless: after a failed signature write the file is
    // already gone, and the later release finds method 0 and removes nothing.
    auto release = [&area]() {
        if (area.method != 0) DosRemoveFile(area.fileName.c_str());
        area = SwapArea();
    };

    if (mode > 0) {
        FILE* file = DosOpenFile(area.fileName.c_str(), "wb");
        bool written = file != nullptr;
        if (written) {
            const size_t length = std::strlen(SwapFileSignature);
            written = std::fwrite(SwapFileSignature, 1, length, file) == length;
            written = (std::fclose(file) == 0) && written;
        }
        if (!written) release();   // the child runs without one
    }

    ProcRequest request;
    if (!DosToHostPath(program.c_str(), request.program, true)) {
        release();
        return RunExecFailed + ProcFileNotFound;
    }
    request.arguments = arguments;
    request.environment = environment;
    const std::string current =
        std::string(1, static_cast<char>('A' + DosGetCurrentDrive())) + ":" + DosGetCurrentDirectory();
    // Drive number 2 gives "C:" before the directory. If that path cannot be translated, the run
    // goes on with an empty directory field instead of failing.
    if (!DosToHostPath(current.c_str(), request.directory, true)) request.directory.clear();

    bool append = false;
    if (!redirections.input.empty()) {
        if (!DosToHostPath(redirections.input.c_str(), request.stdinFile, true)) {
            release();
            return RunRedirection + ProcFileNotFound;
        }
    }
    if (!redirections.output.empty()) {
        if (!RedirectionHostPath(redirections.output, request.stdoutFile, append)) {
            release();
            return RunRedirection + ProcPathNotFound;
        }
        // The flag is copied straight away because the error stream below reuses the same
        // variable. A target of ">C:\OUT.LOG" sets it and opens C:\OUT.LOG.
        request.appendStdout = append;
    }
    if (!redirections.error.empty()) {
        if (!RedirectionHostPath(redirections.error, request.stderrFile, append)) {
            release();
            return RunRedirection + ProcPathNotFound;
        }
        request.appendStderr = append;
    }

    // Text still buffered here would otherwise appear after the child's own output.
    std::fflush(stdout);
    // Ctrl-C in the terminal is the child's to handle (POV-Ray stops its
    // render): the launcher waits on and starts the modeller again.
    auto previous = std::signal(SIGINT, SIG_IGN);
    const ProcOutcome outcome = ProcRun(request);
    if (previous != SIG_ERR) std::signal(SIGINT, previous);
    // Must come before ProcExit, which ends the launcher, or the swap file would stay behind. A
    // child that could not start returns an error even when mode is negative.
    release();
    if (outcome.startError != ProcOk) return RunExecFailed + outcome.startError;
    if (mode < 0) ProcExit(outcome.exitCode);
    if (signal != nullptr) *signal = outcome.signal;
    // The mask keeps exit codes within 0 to FFh, below the Run... errors that start at 200h: 103h
    // becomes 3.
    return outcome.exitCode & 0xFF;
}

bool IsLauncherSwapFile(const char* dosPath) {
    FILE* file = DosOpenFile(dosPath, "rb");
    if (file == nullptr) return false;
    const size_t length = std::strlen(SwapFileSignature);
    char head[64] = {};
    const size_t got = std::fread(head, 1, length, file);
    std::fclose(file);
    // A file shorter than the signature, such as one reserved but not yet written, does not count.
    // The signature has to fit the 64 bytes of head.
    return got == length && std::memcmp(head, SwapFileSignature, length) == 0;
}
