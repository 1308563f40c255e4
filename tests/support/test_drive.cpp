/*
 * Mounts a temporary folder as a DOS drive through an environment variable, resetting the DOS
 * layer after each change to it.
 */
#include "support/test_drive.h"

#include <limits.h>

#include <cstdlib>

#include "platform/dos.h"

TestDrive::TestDrive(char letter) : variable_(std::string("MIRDAN_DRIVE_") + letter) {
    char buffer[PATH_MAX];
    // Symbolic links are resolved; if that fails, the path is used as given.
    root = realpath(folder.path().c_str(), buffer) ? buffer : folder.path();
    setenv(variable_.c_str(), root.c_str(), 1);
    DosResetForTests();
}

TestDrive::~TestDrive() {
    unsetenv(variable_.c_str());
    DosResetForTests();
}
