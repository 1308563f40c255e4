// The run lock of a folder: flock on the folder itself, which a read-only
// folder takes as well as a writable one.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/dos.h"
#include "platform/process.h"

namespace {

int lockFd = -1;

std::string UserOf(long pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 4, "Uid:") != 0) continue;
        std::istringstream fields(line.substr(4));
        long uid = -1;
        fields >> uid;
        if (uid < 0) return "";
        if (const passwd* entry = getpwuid(static_cast<uid_t>(uid))) return entry->pw_name;
        return std::to_string(uid);
    }
    return "";
}

// The process holding a flock on the file: /proc/locks lists each lock with
// its process and the file's device and inode.
std::string HolderOf(const struct stat& st) {
    std::ifstream locks("/proc/locks");
    std::string line;
    char device[32];
    std::snprintf(device, sizeof device, "%02x:%02x:%lu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long>(st.st_ino));
    const std::string inode = ":" + std::to_string(static_cast<unsigned long>(st.st_ino));
    long fallback = -1;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long pid = -1;
        fields >> number >> kind;
        if (kind == "->") fields >> kind;   // a waiting lock
        fields >> mode >> access >> pid >> file;
        if (kind != "FLOCK" || pid <= 0) continue;
        if (file == device) {
            const std::string user = UserOf(pid);
            return "process " + std::to_string(pid) + (user.empty() ? "" : " of user " + user);
        }
        // The device numbers a stacked file system shows differ: the inode alone.
        if (file.size() > inode.size() && file.compare(file.size() - inode.size(), inode.size(), inode) == 0)
            fallback = pid;
    }
    if (fallback < 0) return "";
    const std::string user = UserOf(fallback);
    return "process " + std::to_string(fallback) + (user.empty() ? "" : " of user " + user);
}

}  // namespace

bool ProcLockFolder(const std::string& folder, std::string& holder) {
    holder.clear();
    std::string host = folder;
    // A folder that cannot be opened or locked is not refused for it.
    if (host.empty() || (host[0] != '/' && !DosToHostPath(folder.c_str(), host, true))) return true;
    const int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat held, wanted;
    if (lockFd >= 0 && fstat(lockFd, &held) == 0 && fstat(fd, &wanted) == 0 && held.st_dev == wanted.st_dev &&
        held.st_ino == wanted.st_ino) {
        close(fd);   // this process holds it already
        return true;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        if (lockFd >= 0) close(lockFd);
        lockFd = fd;
        return true;
    }
    const int error = errno;
    struct stat st;
    if (error == EWOULDBLOCK && fstat(fd, &st) == 0) holder = HolderOf(st);
    close(fd);
    return error != EWOULDBLOCK;
}
