// Exit codes of the modeller, as the launcher acts on them.
#pragma once

enum ModellerExitCode : int {
    ExitShell = 100,          // run a command shell
    ExitPictureViewer = 101,  // run the picture viewer
    ExitSceneViewer = 102,    // run the scene viewer on the scene's .POV file
    ExitTextEditor = 103,     // edit the texture library list
    ExitFileEditor = 104,     // edit the include file named in the list's first line
    ExitQuit = 150,           // the launcher ends
    ExitRunPovRay = 200,      // run POV-Ray with MIRDAN.INI
};
