// The .SCN scene file: writing the whole scene or its selection, reading it
// in its two passes (settings, objects) or merging its objects.
#pragma once
#include <cstdint>
#include <string>

// The save command: names the scene when needed, asks before overwriting
// (unless noConfirm), writes SceneDirectory + SceneFileName through a new
// file and keeps the previous version as ".BAK". 1 written / 0 not.
int SaveSceneFile(int noConfirm, int selectionOnly);

// Writes the scene (or its selected, visible objects) to a DOS path: the
// file is replaced only when the whole write succeeded, the old one then
// becomes `backupPath` (none when null). 1 / 0; a failure is reported.
int WriteSceneFile(const char* dosPath, int selectionOnly, const char* backupPath);

// The ".BAK" name of a scene path: the file name's extension replaced.
std::string SceneBackupPath(const std::string& scenePath);

// Reads a scene. path null = SceneDirectory + SceneFileName; askFile opens
// the file selector on SCENE below the home ("Loading a scene", *.SCN) and
// reads the file chosen (returns 0 when it is cancelled); merge appends the
// file's objects to the scene; settingsPass empties the scene and reads the
// settings section. 1 done (also when there was nothing to read), 0
// cancelled, not opened, or no scene file (not one line of a scene in it;
// the scene in memory stays, with a box). Broken lines are reported in one box at the end
// and leave the rest of the scene loaded; the notes on the settings wait for
// the objects pass after them and come in its box, on a screen that shows
// the scene.
int LoadSceneFile(const char* path, int askFile, int merge, int settingsPass);
// While set (start-up, before the interface is drawn), the box of a settings
// pass that cannot open its file waits too, for ShowWaitingSceneNotes.
extern bool SceneBoxesWaitForScreen;
void ShowWaitingSceneNotes();

// Both passes, as the start-up and the "Load" command run them.
int LoadWholeScene(const char* path);

// Empties the scene: objects, triangle stores, B-spline paths, lights,
// cameras, selection.
void EmptyScene();

// Set by the last LoadSceneFile: number of problems reported.
extern int SceneLoadProblemCount;
