// The launcher's ten keys of SYSTEM\MODELLER.CFG.
#pragma once
#include <string>

struct LauncherSettingsRecord {
    std::string RaytracerPath;       // POV-Ray directory, ending with a backslash
    std::string RaytracerExeName;    // POV-Ray program file name
    std::string PathToViewerImage;   // picture viewer program
    std::string PathToViewerScene;   // scene viewer program
    std::string PathToEditor;        // text editor program
    std::string PathToPovScene;      // directory of the .POV output
    std::string SceneName;           // scene file name with ".SCN"
    std::string IncludeTexture;      // texture library list
    int POVForWindows = 0;           // wait for a key after POV-Ray
    int DebugMode = 0;               // 0: no log lines
};

// Values start empty or 0 and keep their last value when a key is missing.
extern LauncherSettingsRecord LauncherSettings;

// Reads SYSTEM\MODELLER.CFG of the home directory (made current first) into
// LauncherSettings. A key counts only at column 0 in exact case; the value is
// the rest of the line after the key and one character, upper-cased. A
// missing or unreadable file leaves every value as it was.
void ReadLauncherConfig();

// Parses the configuration text itself (CR LF or LF, stops at Ctrl-Z).
void ParseLauncherConfig(const std::string& text);
