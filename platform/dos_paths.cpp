// Drives mounted on host folders, current directories and the translation
// between DOS paths and host paths.
#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dos.h"
#include "platform/dos_internal.h"

namespace dosfs {
namespace {

// Keeps the table of mounted drives and translates between DOS paths and host paths. Load fills
// the table once, on first use, from the environment and the working directory. From DOS to host,
// ParseDosPath splits a path into a drive and folded components without looking at the disk, and
// Resolve walks them from the drive's root, letting FindEntry find the on-disk spelling at each
// level. DosFromHostPath goes the other way by finding the mount that holds a real host path. The
// table, the current drive and the critical-error flag are plain globals shared by these
// functions, with no locking.
struct DriveState {
    std::string root;                  // host folder, absolute, no trailing '/' (except "/")
    std::vector<std::string> current;  // current directory, on-disk spelling
};

bool loaded = false;
bool criticalError = false;
int currentDrive = 2;
// Indexed by drive number; an empty root marks a drive that is not mounted.
DriveState drives[kDriveCount];

// Changes a to z alone, whatever the locale. Other bytes stay as they are, so accented letters in
// host names must match exactly.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

// Absolute host path with "." and ".." and repeated slashes folded.
std::string NormaliseHost(const std::string& path) {
    // Works on the text alone and follows no links: "/a/./b//../c" becomes "/a/c". A ".." at the
    // top is dropped. The result is empty only when a relative path is given and getcwd fails.
    std::string absolute = path;
    if (absolute.empty() || absolute[0] != '/') {
        char buffer[PATH_MAX];
        if (!getcwd(buffer, sizeof buffer)) return "";
        absolute = std::string(buffer) + "/" + absolute;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i < absolute.size()) {
        size_t j = absolute.find('/', i);
        if (j == std::string::npos) j = absolute.size();
        std::string part = absolute.substr(i, j - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

// The real location of a host path; for a path that does not exist, the real
// location of its folder plus its last name.
std::string RealHost(const std::string& path) {
    // Mount roots and the paths compared with them all go through here, so that links do not hide
    // that one lies below the other.
    std::string normal = NormaliseHost(path);
    if (normal.empty()) return normal;
    char buffer[PATH_MAX];
    if (realpath(normal.c_str(), buffer)) return buffer;
    size_t slash = normal.rfind('/');
    std::string parent = slash == 0 ? "/" : normal.substr(0, slash);
    std::string name = normal.substr(slash + 1);
    // Lets a file that is still to be created be placed on its drive through its folder. When the
    // folder is missing too, the folded text is the answer.
    if (realpath(parent.c_str(), buffer)) return JoinHost(buffer, name);
    return normal;
}

// Components of `host` below `root`, false when it lies elsewhere.
bool ComponentsBelow(const std::string& root, const std::string& host, std::vector<std::string>& out) {
    out.clear();
    std::string rest;
    if (root == "/") {
        // "/" already ends in the separator that the general case below looks for after the root,
        // so it needs its own branch.
        rest = host.substr(1);
    } else if (host == root) {
        return true;
    } else if (host.size() > root.size() && host.compare(0, root.size(), root) == 0 && host[root.size()] == '/') {
        rest = host.substr(root.size() + 1);
    } else {
        return false;
    }
    size_t i = 0;
    while (i < rest.size()) {
        size_t j = rest.find('/', i);
        if (j == std::string::npos) j = rest.size();
        if (j > i) out.push_back(rest.substr(i, j - i));
        i = j + 1;
    }
    return true;
}

void Load() {
    // Later calls return here, so a change to the environment goes unseen until DosResetForTests
    // clears the flag.
    if (loaded) return;
    loaded = true;
    for (int d = 0; d < kDriveCount; ++d) {
        drives[d] = DriveState{};
        std::string variable = "MIRDAN_DRIVE_";
        variable += static_cast<char>('A' + d);
        const char* value = std::getenv(variable.c_str());
        std::string root;
        if (value && *value) root = value;
        else if (d == 2) root = "/";
        // A folder that does not exist is still recorded as a mount; DriveUsable finds out when
        // the drive is used.
        if (!root.empty()) drives[d].root = RealHost(root);
    }
    // Every drive the working directory lies on has it as its current
    // directory. The start drive is the one with the longest matching folder
    // (the first letter on a tie), as the installation reckons it; C: when
    // the working directory lies on none.
    currentDrive = 2;
    char buffer[PATH_MAX];
    // Without a working directory the drives stay at their roots and C: stays current.
    if (!getcwd(buffer, sizeof buffer)) return;
    const std::string real = RealHost(buffer);
    size_t bestLength = 0;
    bool found = false;
    std::vector<std::string> components;
    for (int d = 0; d < kDriveCount; ++d) {
        const std::string& root = drives[d].root;
        if (root.empty() || !ComponentsBelow(root, real, components)) continue;
        // With C: on "/" and D: on "/home/u/dos", starting in "/home/u/dos/SCENE" puts C: in
        // \HOME\U\DOS\SCENE and D: in \SCENE. D: becomes current, since its root is 11 characters
        // long against 1.
        drives[d].current = components;
        if (found && root.size() <= bestLength) continue;
        currentDrive = d;
        bestLength = root.size();
        found = true;
    }
}

// The entry of `directory` that matches `name` case-insensitively: the exact
// spelling when present, else the first match in byte order.
bool FindEntry(const std::string& directory, const std::string& name, std::string& actual) {
    struct stat st;
    // Tried first so that the exact spelling wins and the common case needs no folder scan. lstat
    // also finds a link whose target is missing.
    if (lstat(JoinHost(directory, name).c_str(), &st) == 0) {
        actual = name;
        return true;
    }
    DIR* dir = opendir(directory.c_str());
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        std::string candidate = entry->d_name;
        if (candidate == "." || candidate == "..") continue;
        // readdir gives no fixed order, so the smallest match is kept through the whole scan. For
        // "a.scn" among "A.scn" and "A.SCN" the result is "A.SCN", as 'S' sorts before 's'.
        if (EqualNoCase(candidate, name) && (!found || candidate < actual)) {
            actual = candidate;
            found = true;
        }
    }
    closedir(dir);
    return found;
}

bool ValidNameChar(unsigned char c) {
    // Rules out control characters and blanks. Bytes from 0x80 up pass, and the dot is left to
    // FitsEightThree.
    if (c <= ' ' || c == 0x7F) return false;
    return std::strchr("\"*+,/:;<=>?[\\]|", c) == nullptr;
}

}  // namespace

void SetCriticalError() { criticalError = true; }

std::string JoinHost(const std::string& directory, const std::string& name) {
    // Avoids a double slash under "/": "/" and "A" give "/A".
    if (directory.empty() || directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

bool FitsEightThree(const std::string& name) {
    if (name == "." || name == "..") return true;
    // Splits at the first dot, so a second one ends up in the extension and is refused below:
    // "A.B.C" gives "B.C", short enough but holding a dot.
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    // The empty base refuses names that begin with a dot, such as ".git"; the next test refuses a
    // trailing dot, as in "HOUSE.".
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string::npos && ext.empty()) return false;
    for (char c : base + ext)
        if (!ValidNameChar(static_cast<unsigned char>(c)) || c == '.') return false;
    return true;
}

std::string ShowName(const std::string& name) {
    if (!FitsEightThree(name)) return name;
    std::string out = name;
    for (char& c : out) c = UpperAscii(c);
    return out;
}

std::string FormatDosPath(int drive, const std::vector<std::string>& components) {
    std::string out(1, static_cast<char>('A' + drive));
    out += ":";
    if (components.empty()) return out + "\\";
    for (const std::string& c : components) out += "\\" + ShowName(c);
    return out;
}

// With C: in \MIRDAN, "c:scene\..\a.scn" starts from [MIRDAN], adds scene, drops it at ".." and
// ends as [MIRDAN, a.scn]. Letter case is kept for Resolve to match. A drive that is not mounted
// passes here and fails later in DriveUsable.
bool ParseDosPath(const char* dosPath, ParsedPath& parsed) {
    Load();
    const char* p = dosPath ? dosPath : "";
    parsed.components.clear();
    if (p[0] && p[1] == ':') {
        char letter = UpperAscii(p[0]);
        if (letter < 'A' || letter > 'Z') return false;
        parsed.drive = letter - 'A';
        p += 2;
    } else {
        parsed.drive = currentDrive;
    }
    // Without a leading separator the path starts in the current directory of the drive it names,
    // which need not be the current drive. An empty path therefore means that directory.
    if (*p != '\\' && *p != '/') parsed.components = drives[parsed.drive].current;
    while (*p) {
        while (*p == '\\' || *p == '/') ++p;
        const char* start = p;
        while (*p && *p != '\\' && *p != '/') ++p;
        std::string part(start, p);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root ".." has nothing to remove and stays there.
            if (!parsed.components.empty()) parsed.components.pop_back();
            continue;
        }
        parsed.components.push_back(part);
    }
    return true;
}

bool DriveUsable(int drive) {
    Load();
    if (drive < 0 || drive >= kDriveCount || drives[drive].root.empty()) {
        criticalError = true;
        return false;
    }
    struct stat st;
    // Looked at anew on each call, so a folder that vanished after Load is noticed. Reading is
    // needed to list the root and search permission to enter it.
    if (stat(drives[drive].root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        access(drives[drive].root.c_str(), R_OK | X_OK) != 0) {
        criticalError = true;
        return false;
    }
    return true;
}

ResolveStatus Resolve(const ParsedPath& parsed, bool mustExist, std::string& host,
                      std::vector<std::string>* resolved) {
    // Comes first because it also loads the table and bounds-checks the drive number used as an
    // index below.
    if (!DriveUsable(parsed.drive)) return ResolveDriveFailed;
    host = drives[parsed.drive].root;
    if (resolved) resolved->clear();
    const size_t count = parsed.components.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& name = parsed.components[i];
        bool last = i + 1 == count;
        // Checked before the lookup because a host file may really have '*' or '?' in its name,
        // and whatever mustExist says, so that no such file gets created.
        if (name.find_first_of("*?") != std::string::npos)
            return last ? ResolveFileMissing : ResolveDirectoryMissing;
        std::string actual;
        // Also fails when host is a file and not a folder, so a path leading through a file
        // reports a missing directory.
        if (!FindEntry(host, name, actual)) {
            if (!last) return ResolveDirectoryMissing;
            if (mustExist) return ResolveFileMissing;
            // Reached for the last component alone: the file to be created gets the caller's
            // spelling. On any failure host holds just the part walked so far and must not be
            // used.
            actual = name;
        }
        host = JoinHost(host, actual);
        if (resolved) resolved->push_back(actual);
    }
    return ResolveOk;
}

}  // namespace dosfs

using namespace dosfs;

int DosGetCurrentDrive() {
    Load();
    return currentDrive;
}

bool DosSetCurrentDrive(int drive) {
    // A failed switch leaves the current drive as it was and sets the critical-error flag.
    if (!DriveUsable(drive)) return false;
    currentDrive = drive;
    return true;
}

bool DosDriveMounted(int drive) {
    Load();
    return drive >= 0 && drive < kDriveCount && !drives[drive].root.empty();
}

std::string DosDriveRoot(int drive) {
    Load();
    if (drive < 0 || drive >= kDriveCount) return "";
    return drives[drive].root;
}

std::string DosGetCurrentDirectory(int drive) {
    Load();
    if (drive < 0) drive = currentDrive;
    if (drive >= kDriveCount) return "\\";
    std::string full = FormatDosPath(drive, drives[drive].current);
    // Drops the drive letter and colon: "C:\MIRDAN" becomes "\MIRDAN".
    return full.substr(2);
}

bool DosChangeDirectory(const char* dosPath) {
    ParsedPath parsed;
    if (!ParseDosPath(dosPath, parsed)) return false;
    std::string host;
    std::vector<std::string> resolved;
    if (Resolve(parsed, true, host, &resolved) != ResolveOk) return false;
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // Stored after all checks have passed, so a failed change keeps the old directory. The on-disk
    // spelling is stored, which lets later relative paths take the exact match in FindEntry.
    drives[parsed.drive].current = resolved;
    return true;
}

// Does not look at the disk: a missing file or an unmounted drive still gives a path. It is empty
// only for a malformed drive prefix.
std::string DosFullPath(const char* dosPath) {
    ParsedPath parsed;
    if (!ParseDosPath(dosPath, parsed)) return "";
    return FormatDosPath(parsed.drive, parsed.components);
}

bool DosToHostPath(const char* dosPath, std::string& hostPath, bool mustExist) {
    ParsedPath parsed;
    if (!ParseDosPath(dosPath, parsed)) return false;
    // A local string, so hostPath is left untouched when the translation fails.
    std::string host;
    if (Resolve(parsed, mustExist, host) != ResolveOk) return false;
    hostPath = host;
    return true;
}

std::string DosFromHostPath(const std::string& hostPath) {
    Load();
    if (hostPath.empty()) return "";
    std::string real = RealHost(hostPath);
    int best = -1;
    size_t bestLength = 0;
    std::vector<std::string> components, bestComponents;
    for (int d = 0; d < kDriveCount; ++d) {
        const std::string& root = drives[d].root;
        if (root.empty() || !ComponentsBelow(root, real, components)) continue;
        // The deepest mount wins: with C: on "/" and D: on "/home/u/dos", the file
        // "/home/u/dos/a.scn" is "D:\A.SCN". Of two drives with the same root the first letter is
        // kept.
        if (best < 0 || root.size() > bestLength) {
            best = d;
            bestLength = root.size();
            bestComponents = components;
        }
    }
    if (best < 0) return "";
    return FormatDosPath(best, bestComponents);
}

// Stays set until cleared; a later call that succeeds does not reset it.
bool DosCriticalError() { return criticalError; }
void DosClearCriticalError() { criticalError = false; }

void DosResetForTests() {
    // Must be cleared before Load, which would otherwise return at once. Load then rebuilds every
    // drive and picks the start drive again.
    loaded = false;
    criticalError = false;
    Load();
}
