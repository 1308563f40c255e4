// DOS file, directory and drive services on the host tree.
//
// Callers speak DOS: "C:\MIRDAN\SCENE\HOUSE.SCN", drive letters, backslashes
// (forward slashes are accepted too), any case. Each drive letter is mounted
// on a host directory: C: on the host root "/" unless MIRDAN_DRIVE_C names
// another directory; any other letter X: only when MIRDAN_DRIVE_X is set.
// A DOS path is resolved component by component, case-insensitively, against
// the host tree; a file that does not exist yet is created with the last
// component spelled as the caller spells it.
//
// A call on a drive that is not mounted or cannot be read fails and sets the
// critical-error flag (what the DOS critical-error handler did).
//
// Names: a host name that fits 8.3 (1-8 characters, an optional extension of
// 1-3, no blank or other character DOS refuses) is shown in upper case. A
// host name that does not fit ("My Scenes", "house.scene", ".git") is shown
// as it is spelled on disk, never shortened, and resolves back to itself.
// When two host names differ only in case, the caller's exact spelling wins,
// else the first in byte order. A path holding '*' or '?' names no file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// ---- Drives and the current directory ------------------------------------

// Drives are counted from 0 (0 = A:). The current drive starts as the drive
// the host's working directory lies on (the longest matching mount; C: when
// on none), and each drive holding it starts with it as current directory.
int DosGetCurrentDrive();
bool DosSetCurrentDrive(int drive);            // false (and the flag) when not mounted
bool DosDriveMounted(int drive);
std::string DosDriveRoot(int drive);           // host directory of a drive, "" if none

// Current directory of a drive (-1 = current drive), DOS form without the
// drive and with a leading backslash: "\MIRDAN\SCENE", "\" at the root.
std::string DosGetCurrentDirectory(int drive = -1);
bool DosChangeDirectory(const char* dosPath);  // may name a drive; does not change the current drive

// ---- Path translation ----------------------------------------------------

// Absolute DOS form of a path: drive, backslashes, "." and ".." folded,
// upper case: "c:scene\a.scn" -> "C:\MIRDAN\SCENE\A.SCN".
std::string DosFullPath(const char* dosPath);

// Host path for a DOS path. Existing components take their on-disk case; a
// component that does not exist keeps the caller's spelling (only the last
// one may be missing when mustExist is false). False when the drive is not
// mounted or a directory on the way is missing.
bool DosToHostPath(const char* dosPath, std::string& hostPath, bool mustExist = false);

// DOS form of a host path on a mounted drive ("" when on none).
std::string DosFromHostPath(const std::string& hostPath);

// ---- Files ---------------------------------------------------------------

// fopen() on the translated path; the mode is passed through ("t" removed,
// "x" for a file that must be new). Only regular files are opened: a folder,
// FIFO, device or socket gives null at once, for reading and writing alike,
// and the call never waits. A read-only file (no write permission at all, the
// DOS attribute) opens for reading only, for root too. Null when the path
// cannot be translated or opened.
FILE* DosOpenFile(const char* dosPath, const char* mode);
bool DosFileExists(const char* dosPath);       // file or directory reachable
// A regular file (a link followed) that this program may read: what may be
// handed on as a file to read (to POV-Ray, say).
bool DosIsRegularFile(const char* dosPath);
bool DosIsDirectory(const char* dosPath);
bool DosRemoveFile(const char* dosPath);
bool DosRenameFile(const char* fromDosPath, const char* toDosPath);  // replaces the target
bool DosMakeDirectory(const char* dosPath);
int64_t DosFileSize(const char* dosPath);      // -1 when absent

// Saving that never loses the old file: the text goes to a new file beside
// the target; DosCommitSave flushes and closes it and, only when every write
// succeeded, turns the old file into the backup (when a backup path is
// given, replacing an older backup) and renames the new file into place.
// On any failure the old file and its backup stay as they were. The new
// file is a hidden ".NAME.XXXXXX" beside the target, locked while its save
// lives; DosBeginSave first removes those a killed save of the same file
// left (of this user, unlocked, named exactly so), and DosCommitSave those of
// the backup's name. A read-only target is not replaced: DosBeginSave fails.
struct DosSave {
    FILE* file = nullptr;          // write here
    std::string targetHost;
    std::string tempHost;
    int lock = -1;                 // holds the new file's lock until it is renamed
};
bool DosBeginSave(const char* dosPath, DosSave& save);
bool DosCommitSave(DosSave& save, const char* backupDosPath = nullptr);
void DosAbortSave(DosSave& save);              // closes and removes the new file

// ---- Directory search (find first / find next) ----------------------------

enum : uint8_t {
    DosAttrReadOnly = 0x01,
    DosAttrHidden = 0x02,
    DosAttrSystem = 0x04,
    DosAttrVolume = 0x08,
    DosAttrDirectory = 0x10,
    DosAttrArchive = 0x20,
};

struct DosFindState;  // opaque
struct DosFindData {
    std::string name;      // as DOS shows it: upper case when it fits 8.3
    uint8_t attributes = 0;
    uint32_t size = 0;
    uint16_t date = 0;     // DOS packed date and time of the last change
    uint16_t time = 0;
    DosFindState* state = nullptr;
};

// The pattern's last component may hold DOS wildcards, matched as DOS
// matches 8.3 names: name and extension (split at the last dot) are matched
// apart; '?' takes one character or none at the end of its field, '*' the
// rest of its field. So "*.*" takes every name, "*" only names without an
// extension, "?.SCN" one- and no-letter names. Case never matters.
// Read-only and archive files always come back; hidden ones (host names
// starting with a dot) and directories only when their bit is in the mask
// ("." and ".." included below a root). Read-only means no write permission
// bit is set. Entries come sorted by the name DOS shows, "." and ".." first.
// Returns 0, or 18 (no more files), 3 (path not found), 15 (invalid drive).
// The search state is freed at the end (18) or by DosFindClose.
int DosFindFirst(const char* dosPattern, unsigned attributeMask, DosFindData& data);
int DosFindNext(DosFindData& data);
void DosFindClose(DosFindData& data);          // safe to call twice

// ---- Critical-error flag ---------------------------------------------------

bool DosCriticalError();
void DosClearCriticalError();

// ---- Free space ------------------------------------------------------------

// Bytes free on a drive (-1 current), capped to 32 bits; 0 when unreadable.
uint32_t DosDiskFree(int drive = -1);

// Forget the mounts and current directories so the next call reads the
// settings again (tests that change MIRDAN_DRIVE_x).
void DosResetForTests();
