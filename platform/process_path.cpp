// Looking a program up along PATH.
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos.h"
#include "platform/process.h"

namespace {

// stat follows symbolic links, so a link to a regular file passes. The regular-file test keeps out
// folders, for which X_OK means only leave to search them.
bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The first entry of the folder named one of the names (case-insensitively)
// that is an executable file; in name order, so the result never depends on
// the folder's order.
std::string FindIn(const std::string& folder, const std::string& name, const std::string& stem) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        const char* candidate = entry->d_name;
        // With an empty stem only the full name counts; for "Tool.EXE" the stem is "Tool", so both
        // "tool.exe" and "TOOL" match.
        if (strcasecmp(candidate, name.c_str()) != 0 && (stem.empty() || strcasecmp(candidate, stem.c_str()) != 0))
            continue;
        std::string path = folder + "/" + candidate;
        // The comparison is by bytes: capitals come before small letters, and "TOOL" before
        // "TOOL.EXE".
        if (IsExecutableFile(path) && (found.empty() || path < found)) found = path;
    }
    closedir(dir);
    return found;
}

}  // namespace

// Returns an empty string when nothing matches. Directory entries hold no slash, so a name with
// one is never found.
std::string ProcSearchPath(const char* name) {
    if (name == nullptr || name[0] == '\0') return {};
    const std::string file = name;
    std::string stem;
    // The size test keeps a bare ".EXE" from giving an empty stem.
    if (file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".EXE") == 0) stem = file.substr(0, file.size() - 4);

    // The current folder is tried before PATH, as DOS does.
    std::string current;
    if (DosToHostPath(".", current, true)) {
        std::string found = FindIn(current, file, stem);
        if (!found.empty()) return found;
    }
    const std::string path = EnvGet("PATH");
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string folder = path.substr(start, end - start);
        // Empty and relative entries are passed over, so an empty PATH gives one harmless pass.
        if (!folder.empty() && folder[0] == '/') {
            std::string found = FindIn(folder, file, stem);
            if (!found.empty()) return found;
        }
        start = end + 1;
    }
    return {};
}
