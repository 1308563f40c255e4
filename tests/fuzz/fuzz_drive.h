// The fuzz targets' scratch drive: F: mounted on a fresh temporary folder
// (or on the folder MIRDAN_FUZZ_FOLDER names, to look at a run's files),
// message boxes answered at once.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "modeller/ui/window.h"
#include "platform/dos.h"

// The folder behind F:, made on the first call.
inline const std::string& FuzzDriveFolder() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/mirdan-fuzz-XXXXXX";
        const char* chosen = std::getenv("MIRDAN_FUZZ_FOLDER");
        folder = chosen != nullptr && chosen[0] != '\0' ? chosen : mkdtemp(pattern);
        setenv("MIRDAN_DRIVE_F", folder.c_str(), 1);
        DosResetForTests();
        MessageBoxAutoAnswer = 0;
    }
    return folder;
}
