/*
 * Holds the program's identity, its home directory and the current scene's name, and builds full
 * paths from that home, which has to be set before HomePath is used.
 */
#include "modeller/core/program.h"

#include "platform/dos.h"

const char* const ProgramName = "MIRDAN";
const char* const ProgramVersion = "1.0";

std::string StartDrive = "C:";
std::string StartDirectory;
std::string SceneFileName = "NONAME.SCN";
std::string SceneDirectory;
std::string ScenePath;

std::string HomePath(const char* relative) {
    std::string path = StartDrive + StartDirectory + "\\";
    path += relative;
    return path;
}

void SetStartDirectoryFromCurrent() {
    int drive = DosGetCurrentDrive();
    StartDrive = std::string(1, static_cast<char>('A' + drive)) + ":";
    StartDirectory = DosGetCurrentDirectory(drive);
    // HomePath adds its own backslash, so a root kept as "\" would double it.
    if (StartDirectory == "\\") StartDirectory.clear();
}
