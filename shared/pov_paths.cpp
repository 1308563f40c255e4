/*
 * Tries a purely textual relative path first and touches the file system only when that would
 * climb with "..". Whenever no relative form can be made, the path comes back as it was given.
 */
#include "shared/pov_paths.h"

#include <cctype>
#include <cstring>
#include <filesystem>

namespace {

bool ClimbsUp(const std::filesystem::path& relative) {
    for (const std::filesystem::path& part : relative)
        if (part == "..") return true;
    return false;
}

}  // namespace

bool PovPlainPath(const std::string& hostPath) {
    for (const char c : hostPath) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The unsigned byte keeps isalnum's argument in its allowed range; a negative char would
        // be undefined there.
        if (byte >= 128 || (!std::isalnum(byte) && std::strchr("/._-+,=@~: ", c) == nullptr)) return false;
    }
    return true;
}

std::string PovPathFrom(const std::string& hostPath, const std::string& runFolder, size_t maxLength) {
    if (hostPath.empty() || hostPath[0] != '/' || (PovPlainPath(hostPath) && hostPath.size() <= maxLength))
        return hostPath;
    if (runFolder.empty() || runFolder[0] != '/') return hostPath;
    namespace fs = std::filesystem;
    // Normalised first, so that "/run/x/../tex/a.gif" against "/run" gives "tex/a.gif".
    const fs::path target = fs::path(hostPath).lexically_normal();
    const fs::path base = fs::path(runFolder).lexically_normal();
    // Straight down from the folder: no link on the way can matter.
    fs::path relative = target.lexically_relative(base);
    if (!relative.empty() && !ClimbsUp(relative)) return relative.string();
    // ".." climbs the folders as they really lie.
    std::error_code error;
    // The weak form accepts a target that does not exist yet: only the leading part that exists
    // has its links resolved.
    const fs::path realTarget = fs::weakly_canonical(target, error);
    if (error) return hostPath;
    const fs::path realBase = fs::weakly_canonical(base, error);
    if (error) return hostPath;
    relative = realTarget.lexically_relative(realBase);
    return relative.empty() ? hostPath : relative.string();
}
