// Interactive steps of object creation, naming and saving that the viewports,
// editing and scene-command code provide. Until those land, scene_standins.cpp
// answers each at once without asking (the stand-ins go with them).
#pragma once
#include <cstdint>

#include "modeller/core/scene_commands.h"   // AskSceneName, EnsureSceneNamed, ReportFunctionEnded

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

// Rebuilds a height field's triangles from its source image while a scene is
// read; the object's dataIndex names the store filled. 1 / 0 (the object is
// then left out). Stand-in: reserves an empty store for it.
int BuildHeightFieldForLoad(int32_t slot);
