// Program identity and the start-up place: what every relative path of the
// modeller hangs on.
#pragma once
#include <string>

extern const char* const ProgramName;     // "MIRDAN"
extern const char* const ProgramVersion;

// Home of the modeller: the drive and directory current at start-up.
// StartDrive is "C:", StartDirectory "\MIRDAN" (no trailing backslash; ""
// at the root), so StartDrive + StartDirectory + "\SYSTEM\MODELLER.CFG"
// names the configuration file.
extern std::string StartDrive;
extern std::string StartDirectory;

// Scene identity: "NONAME.SCN" while unnamed.
extern std::string SceneFileName;
extern std::string SceneDirectory;        // ends with a backslash
extern std::string ScenePath;

// StartDrive + StartDirectory + "\" + relative ("SYSTEM\MODELLER.FON").
std::string HomePath(const char* relative);

// Takes the current DOS drive and directory as the home (start-up and tests).
void SetStartDirectoryFromCurrent();
