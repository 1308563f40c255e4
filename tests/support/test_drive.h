// A DOS drive letter mounted on a fresh folder for one test; the mounts are
// read again at the start and the end.
#pragma once
#include <string>

#include "support/temp_folder.h"

class TestDrive {
public:
    explicit TestDrive(char letter = 'D');
    ~TestDrive();
    TestDrive(const TestDrive&) = delete;
    TestDrive& operator=(const TestDrive&) = delete;

    TempFolder folder;
    std::string root;  // the folder's real host path

private:
    std::string variable_;
};
