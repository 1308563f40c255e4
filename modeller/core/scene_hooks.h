// Interactive steps of object creation, naming and saving that the viewports,
// editing and scene-command code provide. Until those land, scene_standins.cpp
// answers each at once without asking (the stand-ins go with them).
#pragma once
#include <cstdint>

// The mouse interaction a new object of some types needs (torus radii,
// inner radii, drawing a B-spline path) for object `slot`, already filled
// with its defaults. 1 go on / 0 cancelled (the creation is undone).
// Stand-in: keeps the defaults; a B-spline path object gets a default path.
int RunCreationInteraction(int32_t slot);

// The object's name dialog; pickFlag 0 = for `slot` without picking.
// 1 Ok / 0 cancel. Stand-in: accepts the name as it is.
int RenameObject(int pickFlag, int32_t slot);

// "Naming new objects": true = automatic names. Asked through the message box.
bool AskAutoNaming();

// The scene name dialog (sets SceneFileName, clears SceneDirectory); 1 on Ok.
// Stand-in: 0 (cancelled).
uint8_t AskSceneName(const char* title);

// 1 when the scene is named, asking with "RENAME SCENE" while it is not.
int32_t EnsureSceneNamed();

// "** Function ended ** %s" on the status line (and the attention beep).
void ReportFunctionEnded(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Rebuilds a height field's triangles from its source image while a scene is
// read; the object's dataIndex names the store filled. 1 / 0 (the object is
// then left out). Stand-in: reserves an empty store for it.
int BuildHeightFieldForLoad(int32_t slot);
