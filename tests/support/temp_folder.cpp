/*
 * Makes a uniquely named host folder, reads and writes files below it, and removes it when the
 * object is destroyed. It also holds the whole-file reader that TempFolder::Read uses and a
 * builder of paths with an exact DOS length.
 */
#include "support/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/mirdan-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy. If it
    // fails, path_ stays empty and the destructor does nothing.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempFolder::~TempFolder() {
    if (path_.empty()) return;
    std::error_code error;
    // Folders a test made read-only must become writable again to be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // The mode changes before the iterator's increment tries to enter the folder.
        if (it->is_directory(error)) chmod(it->path().c_str(), 0755);
    }
    // The iterator does not visit the top folder itself.
    chmod(path_.c_str(), 0755);
    std::filesystem::remove_all(path_, error);
}

void TempFolder::Write(const std::string& relative, const std::string& content) const {
    std::filesystem::path full = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
}

std::string TempFolder::Read(const std::string& relative) const { return ReadHostFile(path_ + "/" + relative); }

bool TempFolder::Exists(const std::string& relative) const {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return lstat((path_ + "/" + relative).c_str(), &st) == 0;
}

std::string ReadHostFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string PathOfDosLength(size_t prefixLength, size_t length) {
    if (length < prefixLength + 2) return "";
    size_t left = length - prefixLength;   // a separator and a name, again and again
    std::string path;
    char letter = 'a';
    while (left > 0) {
        // Each step takes its separator and a name; the last ones leave at
        // least a separator and one letter.
        size_t name = std::min<size_t>(left - 1, 100);
        // One character left over would fit a separator but no name. For prefix 2 and length 104,
        // left is 102: a name of 100 would leave 1, so it takes 99 and leaves 2 for "/b".
        if (left - 1 - name == 1) --name;
        if (!path.empty()) path += '/';
        path += std::string(name, letter);
        letter = letter == 'z' ? 'a' : static_cast<char>(letter + 1);
        left -= name + 1;
    }
    return path;
}
