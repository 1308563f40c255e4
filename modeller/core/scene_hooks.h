// Interactive steps of object creation and naming (the editing code) and of
// loading height fields (the height-field code).
#pragma once
#include <cstdint>

#include "modeller/core/scene_commands.h"   // AskSceneName, EnsureSceneNamed, ReportFunctionEnded

// What a new object of some types needs (the torus radii or the inner
// radius drawn with the mouse, a B-spline path) for object `slot`, already
// filled with its defaults; `mode` is CreateSceneObject's (0 creates without
// asking anything: the defaults stay). 1 go on / 0 cancelled (the creation
// is undone).
int RunCreationInteraction(int32_t slot, int mode);

// The object's name dialog; pickFlag 0 = for `slot` without picking (0:
// the last object). 1 Ok / 0 cancel.
int RenameObject(int pickFlag, int32_t slot);

// "Naming new objects": true = automatic names.
bool AskAutoNaming();

// Rebuilds a height field's triangles from its source image while a scene is
// read; the object's dataIndex names the store filled and its saved scale
// stays. 1 / 0 (the object is then left out).
int BuildHeightFieldForLoad(int32_t slot);
