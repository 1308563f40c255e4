// The object commands of the Modify and Display menus that act on picked
// objects or on the selection without dragging: delete, re-initialise,
// re-centre, colour, the Display operations, rename and the smooth switch.
// Each loops on picks until the pick is abandoned; in selection mode a
// click in a viewport stands for every selected visible object.
#pragma once
#include <cstdint>

void DeletePickedObject();
void ReinitObject();
void RecenterObject();
// With an object number: that object once, without prompt or redraw (the
// modify dialog); with 0 the command loops on picks.
void ChangeObjectColour(int32_t object);
// 0 show all, 1 hide all, 2 hide picked, 3 invert, 4 toggle the last
// object, 5 hide the selection, 6 freeze (Ctrl at a pick: unfreeze all),
// 7 ignore.
void ChangeObjectVisibility(int operation);
// Declared in modeller/core/scene_hooks.h: RenameObject(pickFlag, object).
void ToggleSmoothTriangles();

// Removes every object whose entry in `doomed` (indexed 1..ObjectCount) is
// nonzero in one pass: the selection count follows, operands of a removed
// base lose their relation, the partners of the others are renumbered
// through a map from old to new numbers, triangle stores, B-spline paths and
// vertex lists are freed with their last user. Returns the number removed.
int RemoveObjects(const uint8_t* doomed);

// The name rule of the rename dialog (IsValidObjectName): at most 12
// characters, not empty, no blank or control character. The text is cut to
// 12 characters in place; false when it breaks the rule.
bool CleanObjectName(char* name);
