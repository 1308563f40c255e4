// Shared state and helpers of the DOS file layer (dos_*.cpp only).
#pragma once
#include <string>
#include <vector>

namespace dosfs {

constexpr int kDriveCount = 26;

// A parsed DOS path: its drive and its components with "." and ".." folded.
// Components taken from a drive's current directory carry their on-disk
// spelling; the rest are spelled as the caller wrote them.
struct ParsedPath {
    int drive = 0;
    std::vector<std::string> components;
};

// False for a malformed drive prefix ("1:\X").
bool ParseDosPath(const char* dosPath, ParsedPath& parsed);

enum ResolveStatus { ResolveOk, ResolveDriveFailed, ResolveDirectoryMissing, ResolveFileMissing };

// Resolves the components against the drive's host tree, case-insensitively.
// `resolved` receives each component in its on-disk spelling (the caller's for
// a missing last component). Sets the critical-error flag on a drive failure.
ResolveStatus Resolve(const ParsedPath& parsed, bool mustExist, std::string& host,
                      std::vector<std::string>* resolved = nullptr);

// The drive is mounted and its root is a readable directory; otherwise the
// critical-error flag is set.
bool DriveUsable(int drive);

void SetCriticalError();

// How DOS shows a name: upper case when it fits 8.3, else as spelled.
std::string ShowName(const std::string& name);
bool FitsEightThree(const std::string& name);

// "X:\A\B" from a drive and components (each shown with ShowName).
std::string FormatDosPath(int drive, const std::vector<std::string>& components);

std::string JoinHost(const std::string& directory, const std::string& name);

}  // namespace dosfs
