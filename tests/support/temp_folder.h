// A fresh host folder for one test, removed with everything in it at the end.
#pragma once
#include <string>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file below the folder (making its folders); reads one back
    // ("" when missing).
    void Write(const std::string& relative, const std::string& content) const;
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

private:
    std::string path_;
};

// Whole contents of a host file, "" when it cannot be read.
std::string ReadHostFile(const std::string& path);

// A path below a folder whose DOS form is `prefixLength` characters long
// ("D:" for a drive's root, "D:\MIRDAN" for a folder on it), such that the
// DOS form of the folder plus the path is exactly `length` characters: names
// of at most 100 characters joined by '/'. Empty when `length` leaves no
// room for one name.
std::string PathOfDosLength(size_t prefixLength, size_t length);
