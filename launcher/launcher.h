// MIRDAN: the start-up checks, the loop that runs the modeller again and
// again, and the outside tools its exit codes ask for.
#pragma once
#include <string>

// The whole program; returns the exit status: 0 after the modeller's quit
// code, 1 for the syntax screen and a missing installation file, and for an
// exit code of the modeller outside the table its low byte (1 when that is
// 0), so that a failure never ends with 0.
int LauncherMain(int argc, const char* const* argv);

// Exit status for a modeller exit code the launcher does not know.
int LoaderErrorStatus(int code);

// True when the first argument asks for the syntax screen: a "?" anywhere,
// or an "H" as its second character (tested before upper-casing).
bool WantsSyntaxScreen(const std::string& firstArgument);

// PathToPovScene + "\" + SceneName cut at its first ".SCN", + ".POV".
std::string SceneViewerArgument(const std::string& pathToPovScene, const std::string& sceneName);

// Tool runners: each reads the configuration again first.
void RunRaytracer();
void RunPictureViewer();
void RunSceneViewer();
void RunTextEditor();
void RunFileEditor();
void RunCommandShell();
