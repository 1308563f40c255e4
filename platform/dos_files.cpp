// Files, safe saving, find first/next and free space on the mounted drives.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/dos.h"
#include "platform/dos_internal.h"

using namespace dosfs;

namespace {

// Opens, removes, saves, lists and measures files for callers that pass DOS paths. A path is first
// turned into a host path by DosToHostPath, or by ParseDosPath and Resolve for a search, and POSIX
// calls do the rest. A save is a fixed sequence: DosBeginSave creates a locked temp file beside
// the target, the caller writes to save.file, then DosCommitSave or DosAbortSave ends it. A search
// reads the whole folder into a DosFindState in DosFindFirst; DosFindNext hands out its entries
// until the state is freed, at the end of the list or by DosFindClose.
bool HostStat(const std::string& host, struct stat& st) { return stat(host.c_str(), &st) == 0; }

// DOS's read-only attribute: a file or folder nobody may write. Writes to
// such a file fail as DOS failed them, for root too (permissions do not
// bind root).
bool ReadOnlyAttribute(const struct stat& st) { return (st.st_mode & 0222) == 0; }
// Limited to regular files because write bits on a folder do not decide whether a file can be
// opened for writing.
bool ReadOnlyFile(const struct stat& st) { return S_ISREG(st.st_mode) && ReadOnlyAttribute(st); }

// The folder part without its trailing slash: "/a/b" gives "/a", "/b" gives "/" and a bare "b"
// gives ".", so JoinHost can build a sibling from the result.
std::string HostFolder(const std::string& host) {
    size_t slash = host.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host.substr(0, slash);
}

std::string HostBaseName(const std::string& host) {
    size_t slash = host.rfind('/');
    return slash == std::string::npos ? host : host.substr(slash + 1);
}

// A unique new file beside `near`, named from its base name: ".NAME.XXXXXX"
// (six letters or digits). Its writer holds a lock on it while it lives,
// which ends with the writer's process however that ends.
int MakeTempBeside(const std::string& near, std::string& tempHost) {
    // The temp file must share the target's folder: rename() replaces a file in one step only
    // within one file system.
    std::string pattern = JoinHost(HostFolder(near), "." + HostBaseName(near) + ".XXXXXX");
    // mkostemp writes the chosen letters over the X's, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) return fd;
    tempHost = buffer.data();
    // RemoveStaleTemps tries for this same lock, so a temp file whose writer still runs is left
    // alone. LOCK_NB keeps the call from waiting.
    flock(fd, LOCK_EX | LOCK_NB);
    return fd;
}

// True when `entry` is a name MakeTempBeside gives for `base`.
bool IsTempNameOf(const std::string& entry, const std::string& base) {
    // The dot in front, the base name and the dot after it. For base "A.SCN" head is 7, so
    // ".A.SCN.x1Y2z3" has the required 13 characters, with the second dot at index 6.
    const size_t head = base.size() + 2;
    if (entry.size() != head + 6 || entry[0] != '.' || entry.compare(1, base.size(), base) != 0 || entry[head - 1] != '.')
        return false;
    for (size_t i = head; i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i]))) return false;
    return true;
}

// Removes the temp files a save of `near` left behind when it was killed:
// regular files of this user named as MakeTempBeside names them, which no
// living writer holds locked.
void RemoveStaleTemps(const std::string& near) {
    const std::string folder = HostFolder(near), base = HostBaseName(near);
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    // Names are gathered first and removed after closedir, so the folder does not change while it
    // is being read.
    std::vector<std::string> stale;
    while (dirent* e = readdir(dir))
        if (IsTempNameOf(e->d_name, base)) stale.push_back(JoinHost(folder, e->d_name));
    closedir(dir);
    for (const std::string& temp : stale) {
        // The name alone does not prove what the entry is: O_NOFOLLOW refuses a link and
        // O_NONBLOCK keeps a FIFO from stalling the open. The checks below then use the open
        // descriptor, not the name.
        int fd = open(temp.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        // The lock is tried last, once type and owner fit. Getting it means that no writer holds
        // the file any more; close() below releases it again.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlink(temp.c_str());
        close(fd);
    }
}

// The umask can only be read by setting it, so it is set to 0 and put straight back. A mask of 022
// gives 0644, the mode an ordinary newly created file would have.
mode_t DefaultFileMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

// ---- Files -------------------------------------------------------------------

FILE* DosOpenFile(const char* dosPath, const char* mode) {
    if (!mode || !*mode) return nullptr;
    const bool update = std::strchr(mode, '+') != nullptr;
    // The starting value serves 'w' and 'a', which add their creation flags to it; 'r' replaces
    // it, since without '+' it must not ask for write access.
    int flags = update ? O_RDWR : O_WRONLY;
    switch (mode[0]) {
        case 'r': flags = update ? O_RDWR : O_RDONLY; break;
        case 'w': flags |= O_CREAT | O_TRUNC; break;
        case 'a': flags |= O_CREAT | O_APPEND; break;
        default: return nullptr;
    }
    if (std::strchr(mode, 'x')) flags |= O_EXCL;
    std::string hostMode;
    // 't' and 'x' are dropped from the text given to fdopen; 'x' has already become O_EXCL, which
    // takes effect at open().
    for (const char* m = mode; *m; ++m)
        if (*m != 't' && *m != 'x') hostMode += *m;
    std::string host;
    // Only 'r' needs the file to be there; 'w' and 'a' may name a new one in an existing folder.
    if (!DosToHostPath(dosPath, host, mode[0] == 'r')) return nullptr;
    // Only a regular file, or a new one: a folder, FIFO, device or socket is
    // refused before it is opened, and the open never waits (a FIFO that
    // turns up in between is refused after it).
    struct stat st;
    const bool exists = HostStat(host, st);
    if (exists && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    // Tested here because open() would let root write regardless of the mode bits, and 'w' would
    // already have emptied the file.
    if (exists && (flags & O_ACCMODE) != O_RDONLY && ReadOnlyFile(st)) {
        errno = EACCES;
        return nullptr;
    }
    int fd = open(host.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    // The file is checked again through its descriptor, as the name may have come to mean
    // something else since HostStat. O_NONBLOCK was needed for the open alone and is cleared
    // before the stream is used.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    FILE* file = fdopen(fd, hostMode.c_str());
    // fdopen takes over the descriptor only on success; on failure it must be closed here.
    if (!file) close(fd);
    return file;
}

bool DosFileExists(const char* dosPath) {
    std::string host;
    return DosToHostPath(dosPath, host, true);
}

bool DosIsRegularFile(const char* dosPath) {
    std::string host;
    struct stat st;
    return DosToHostPath(dosPath, host, true) && HostStat(host, st) && S_ISREG(st.st_mode) &&
           access(host.c_str(), R_OK) == 0;
}

bool DosIsDirectory(const char* dosPath) {
    std::string host;
    struct stat st;
    return DosToHostPath(dosPath, host, true) && HostStat(host, st) && S_ISDIR(st.st_mode);
}

bool DosRemoveFile(const char* dosPath) {
    std::string host;
    struct stat st;
    // lstat looks at the link itself, so a link to a folder counts as a file here and unlink
    // removes the link, not what it points to.
    if (!DosToHostPath(dosPath, host, true) || lstat(host.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return unlink(host.c_str()) == 0;
}

bool DosRenameFile(const char* fromDosPath, const char* toDosPath) {
    std::string from, to;
    if (!DosToHostPath(fromDosPath, from, true) || !DosToHostPath(toDosPath, to, false)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool DosMakeDirectory(const char* dosPath) {
    std::string host;
    if (!DosToHostPath(dosPath, host, false)) return false;
    // mkdir fails on a name already in use, so making a folder that exists returns false.
    return mkdir(host.c_str(), 0777) == 0;
}

int64_t DosFileSize(const char* dosPath) {
    std::string host;
    struct stat st;
    if (!DosToHostPath(dosPath, host, true) || !HostStat(host, st)) return -1;
    // A folder that exists has size 0, which keeps it apart from the -1 of a missing path.
    return S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0;
}

// ---- Saving --------------------------------------------------------------------

bool DosBeginSave(const char* dosPath, DosSave& save) {
    // This overwrites the fields without closing anything, so an earlier save in the same object
    // must have been committed or aborted first.
    save = DosSave{};
    std::string target;
    if (!DosToHostPath(dosPath, target, false)) return false;
    struct stat st;
    bool exists = HostStat(target, st);
    if (exists && !S_ISREG(st.st_mode)) return false;
    if (exists && ReadOnlyFile(st)) {
        errno = EACCES;
        return false;
    }
    if (exists) {
        // Save through a link into the file it names.
        char real[PATH_MAX];
        // Without this the final rename would replace the link with a plain file and leave the
        // file it names unchanged.
        if (realpath(target.c_str(), real)) target = real;
    }
    // Runs before the new temp file is made, and on the real target, since temp names derive from
    // that file's folder and base name.
    RemoveStaleTemps(target);
    std::string temp;
    int fd = MakeTempBeside(target, temp);
    if (fd < 0) return false;
    // mkostemp creates the file for its owner alone. The new file takes over the old one's
    // permission bits, or the usual default when there was none.
    fchmod(fd, exists ? (st.st_mode & 07777) : DefaultFileMode());
    // A second descriptor keeps the lock until the new file has its name.
    const int lock = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    FILE* file = lock >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        // Without a stream nothing owns the descriptors, so both are closed and the empty temp
        // file is removed before failing.
        close(fd);
        if (lock >= 0) close(lock);
        unlink(temp.c_str());
        return false;
    }
    std::setvbuf(file, nullptr, _IOFBF, 1 << 16);   // large files go out in few writes
    save.file = file;
    save.lock = lock;
    save.targetHost = target;
    save.tempHost = temp;
    return true;
}

// Ends a save from any state: each field is tested, so a default or finished DosSave does nothing.
// DosCommitSave uses it for its failures too, which is why it clears save.file once it has closed
// the stream.
void DosAbortSave(DosSave& save) {
    if (save.file) std::fclose(save.file);
    if (!save.tempHost.empty()) unlink(save.tempHost.c_str());
    if (save.lock >= 0) close(save.lock);
    save = DosSave{};
}

bool DosCommitSave(DosSave& save, const char* backupDosPath) {
    if (!save.file) {
        DosAbortSave(save);
        return false;
    }
    // The order matters: fflush hands buffered text to the system, ferror recalls an earlier
    // failed write, and fsync forces the data to disk before the new file can take the old one's
    // name.
    bool written = std::fflush(save.file) == 0 && !std::ferror(save.file) && fsync(fileno(save.file)) == 0;
    // fclose stands first so that it runs even when a write has failed; written after the &&, it
    // would be skipped and the stream leaked.
    written = std::fclose(save.file) == 0 && written;
    save.file = nullptr;
    if (!written) {
        DosAbortSave(save);
        return false;
    }

    struct stat st;
    // Asked again at commit time, since the target may have appeared or gone while the caller was
    // writing. With no old file there is nothing to back up, and an older backup stays.
    bool oldExists = HostStat(save.targetHost, st);
    std::string backup;
    bool movedOld = false;  // the old file was renamed to the backup (no hard links here)
    if (backupDosPath && oldExists) {
        if (!DosToHostPath(backupDosPath, backup, false)) {
            DosAbortSave(save);
            return false;
        }
        // A backup path that resolves to the target itself is ignored, since the backup would be
        // overwritten by the new file at once.
        if (backup != save.targetHost) {
            // A second name for the old file first, so the target never goes
            // missing; then that name replaces the older backup.
            RemoveStaleTemps(backup);
            std::string link;
            int fd = MakeTempBeside(backup, link);
            if (fd < 0) {
                DosAbortSave(save);
                return false;
            }
            close(fd);
            // MakeTempBeside is used for its unique name; link() refuses a name that exists, so
            // the placeholder must go first.
            unlink(link.c_str());
            // While both names exist the target can still be opened. Where the file system has no
            // hard links, the old file is renamed instead, which leaves the target name vacant
            // until the last rename.
            if (::link(save.targetHost.c_str(), link.c_str()) == 0) {
                if (std::rename(link.c_str(), backup.c_str()) != 0) {
                    unlink(link.c_str());
                    DosAbortSave(save);
                    return false;
                }
            } else if (std::rename(save.targetHost.c_str(), backup.c_str()) == 0) {
                movedOld = true;
            } else {
                DosAbortSave(save);
                return false;
            }
        }
    }
    if (std::rename(save.tempHost.c_str(), save.targetHost.c_str()) != 0) {
        // After a plain move the target name is empty, so the old file is moved back. When it was
        // linked, the target was never touched.
        if (movedOld) std::rename(backup.c_str(), save.targetHost.c_str());
        DosAbortSave(save);
        return false;
    }
    // Released after the rename: the temp name is gone by then, so a cleanup by another save can
    // no longer find it.
    if (save.lock >= 0) close(save.lock);
    save = DosSave{};
    return true;
}

// ---- Find first / find next ------------------------------------------------------

struct DosFindState {
    // Sorted and filtered by DosFindFirst. The entries' own state pointers stay null; TakeNext
    // sets the pointer in the copy it hands out.
    std::vector<DosFindData> entries;
    size_t next = 0;
};

namespace {

// One field (name or extension) of an 8.3 match: '?' takes one character or
// the padding after the end, '*' the rest of the field.
bool MatchField(const std::string& name, const std::string& pattern) {
    // j counts the characters of name used so far, and all must be used at the end. "A?" matches
    // "A" (j stays 1) and "AB" (j becomes 2), but "ABC" leaves one over and fails.
    size_t j = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (p == '?') {
            if (j < name.size()) ++j;
            continue;
        }
        if (j >= name.size() || std::toupper(static_cast<unsigned char>(name[j])) != std::toupper(static_cast<unsigned char>(p)))
            return false;
        ++j;
    }
    return j == name.size();
}

void SplitAtLastDot(const std::string& s, std::string& base, std::string& ext) {
    size_t dot = s.rfind('.');
    // "." and ".." are kept whole as a base without extension, so "*" finds them. Other names
    // split even at a leading dot: ".git" becomes an empty base and "git".
    if (s == "." || s == ".." || dot == std::string::npos) {
        base = s;
        ext.clear();
    } else {
        base = s.substr(0, dot);
        ext = s.substr(dot + 1);
    }
}

bool MatchDosPattern(const std::string& name, const std::string& pattern) {
    std::string nameBase, nameExt, patternBase, patternExt;
    SplitAtLastDot(name, nameBase, nameExt);
    SplitAtLastDot(pattern, patternBase, patternExt);
    return MatchField(nameBase, patternBase) && MatchField(nameExt, patternExt);
}

// Date bits are year since 1980, month and day; time bits are hour, minute and seconds halved.
// 2024-03-15 gives 44<<9 | 3<<5 | 15 = 0x586F, and 13:45:30 gives 13<<11 | 45<<5 | 15 = 0x6DAF.
// Earlier dates become 1980-01-01, and the year stops at 2107, the most seven bits hold.
void PackDateTime(time_t when, uint16_t& date, uint16_t& time) {
    struct tm local;
    if (!localtime_r(&when, &local) || local.tm_year < 80) {
        date = (1 << 5) | 1;  // 1980-01-01
        time = 0;
        return;
    }
    int year = std::min(local.tm_year - 80, 127);
    date = static_cast<uint16_t>((year << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    time = static_cast<uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

bool MakeEntry(const std::string& host, const std::string& name, DosFindData& data) {
    struct stat st;
    // stat follows links, so a link is listed as the file or folder it names, and one that leads
    // nowhere is left out.
    if (stat(host.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) return false;
    data.name = ShowName(name);
    data.attributes = S_ISDIR(st.st_mode) ? DosAttrDirectory : DosAttrArchive;
    if (ReadOnlyAttribute(st)) data.attributes |= DosAttrReadOnly;
    if (name[0] == '.' && name != "." && name != "..") data.attributes |= DosAttrHidden;
    // Sizes past 32 bits are shown as 0xFFFFFFFF, not wrapped to a small number.
    data.size = S_ISREG(st.st_mode) ? static_cast<uint32_t>(std::min<int64_t>(st.st_size, 0xFFFFFFFFll)) : 0;
    PackDateTime(st.st_mtime, data.date, data.time);
    return true;
}

int TakeNext(DosFindData& data) {
    DosFindState* state = data.state;
    if (!state || state->next >= state->entries.size()) {
        // Frees the state at the end of the list, so a further DosFindNext finds a null state and
        // returns 18 again.
        DosFindClose(data);
        return 18;
    }
    DosFindData found = state->entries[state->next++];
    found.state = state;
    data = found;
    return 0;
}

}  // namespace

int DosFindFirst(const char* dosPattern, unsigned attributeMask, DosFindData& data) {
    // Frees a search still held in data. data.state must therefore be null or a live state on
    // entry; a default DosFindData qualifies.
    DosFindClose(data);
    std::string text = dosPattern ? dosPattern : "";
    size_t split = text.find_last_of("\\/");
    std::string folder, pattern;
    if (split != std::string::npos) {
        // The separator stays with the folder: "\*.SCN" must search "\", the root, while an empty
        // folder would mean the current directory.
        folder = text.substr(0, split + 1);
        pattern = text.substr(split + 1);
    } else if (text.size() >= 2 && text[1] == ':') {
        // "D:*.SCN" searches the current directory of D:, which ParseDosPath supplies for a bare
        // "D:".
        folder = text.substr(0, 2);
        pattern = text.substr(2);
    } else {
        pattern = text;
    }
    ParsedPath parsed;
    if (!ParseDosPath(folder.c_str(), parsed)) return 15;
    std::string host;
    switch (Resolve(parsed, true, host)) {
        case ResolveOk: break;
        case ResolveDriveFailed: return 15;
        default: return 3;
    }
    struct stat st;
    if (!HostStat(host, st) || !S_ISDIR(st.st_mode)) return 3;
    if (pattern.empty()) return 18;

    // Only these three bits can keep an entry out. With mask 0x10 a folder ".git" (0x12) still has
    // 0x02 uncovered and is dropped; a read-only file has none of them and passes.
    const unsigned hiddenMask = attributeMask & (DosAttrHidden | DosAttrSystem | DosAttrDirectory);
    auto wanted = [&](const DosFindData& entry) {
        unsigned special = entry.attributes & (DosAttrHidden | DosAttrSystem | DosAttrDirectory);
        return (special & ~hiddenMask) == 0 && MatchDosPattern(entry.name, pattern);
    };

    auto* state = new DosFindState;
    if (DIR* dir = opendir(host.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            DosFindData entry;
            if (MakeEntry(JoinHost(host, name), name, entry) && wanted(entry)) state->entries.push_back(entry);
        }
        closedir(dir);
    }
    std::sort(state->entries.begin(), state->entries.end(),
              [](const DosFindData& a, const DosFindData& b) { return a.name < b.name; });
    // No components means the drive's root, which has no "." or "..". They are added after the
    // sort, since names such as "!A" would sort before them.
    if (!parsed.components.empty()) {
        // "." and ".." below a root come first, as DOS lists them.
        const char* dots[] = {".", ".."};
        std::vector<DosFindData> front;
        for (const char* dot : dots) {
            DosFindData entry;
            if (MakeEntry(JoinHost(host, dot), dot, entry) && wanted(entry)) front.push_back(entry);
        }
        state->entries.insert(state->entries.begin(), front.begin(), front.end());
    }
    data.state = state;
    return TakeNext(data);
}

int DosFindNext(DosFindData& data) { return TakeNext(data); }

void DosFindClose(DosFindData& data) {
    delete data.state;
    data.state = nullptr;
}

// ---- Free space ------------------------------------------------------------------

uint32_t DosDiskFree(int drive) {
    if (drive < 0) drive = DosGetCurrentDrive();
    if (!DriveUsable(drive)) return 0;
    struct statvfs vfs;
    if (statvfs(DosDriveRoot(drive).c_str(), &vfs) != 0) {
        SetCriticalError();
        return 0;
    }
    // Widened before multiplying so the product cannot overflow: 2,000,000 blocks of 4096 bytes
    // make 8,192,000,000, which is then capped to 0xFFFFFFFF.
    unsigned long long bytes = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}
