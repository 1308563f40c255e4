// Commands on the scene as a whole and the ways out of the modeller: a new
// scene, the scene's name, the questions before leaving, the completion
// report, the statistics and the exits to the launcher's tools.
#pragma once
#include <cstdint>

// Empties the scene (records, stores, paths, lights, cameras, fog and
// atmosphere switches, views' zoom and pan). With ask, the "NEW SCENE"
// question first and afterwards the scene is SCENE\NONAME.SCN below the
// home. Nothing happens to an empty scene. Always -1.
int NewScene(uint8_t ask);

// The scene name dialog. On Ok: SceneFileName = the name typed (only the
// characters a DOS file name may hold, upper case, cut at its first "." and
// at 9 characters, then ".SCN"), SceneDirectory emptied; an empty name asks
// again. 1 on Ok, 0 on Cancel or Abort. While MessageBoxAutoAnswer answers
// boxes at once (headless tests), it is cancelled at once.
uint8_t AskSceneName(const char* title);

// 1 when the scene is named, asking with "RENAME SCENE" while it is not;
// 0 when the user cancels.
int32_t EnsureSceneNamed();

// The question before every exit: 1 = the modeller may leave. An empty
// scene leaves at once; with "SaveWhenExit" the scene is saved without a
// question; else "SAVE THE CURRENT SCENE" (Ok saves, Cancel leaves without
// saving, Abort stays). A failed save stays.
int32_t AskSaveBeforeExit();

// The main loop's quit question: -2 quit, 0 stay. Only an empty scene is
// asked; otherwise the save question of AskSaveBeforeExit follows.
int32_t AskQuit();

// "** Function ended ** %s" on the status line, and the attention beep
// when "BeepInterface" is set.
void ReportFunctionEnded(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Counts the objects per kind and estimates vertices and faces: the totals
// on the status line, the counts in a box.
void ShowSceneStatistics();
// The totals ShowSceneStatistics reports.
void CountSceneVerticesAndFaces(unsigned long& vertices, unsigned long& faces);

// Tool 0 shell, 1 picture viewer, 2 scene viewer, 3 editor on the texture
// list, 4 editor on its include file. Ends the program with 100 + tool
// after the save question and the configuration; returns when the tool's
// program is missing or the user stays.
void RunExternalTool(uint8_t tool);

// Arrow cursor over the message row and the command column (result 1),
// else the given shape (0).
uint8_t UpdateMouseCursorForArea(uint8_t shape);

// True when the scene holds objects, lights or a camera.
bool SceneHasContent();
