// The selection: flagged objects the editing tools work on together, the
// Selection menu operations, the selection-only guard, and the selection
// pivot that stands for the whole selection in the scratch record 0 while a
// mouse tool moves, turns, scales or mirrors it.
//
// SelectedCount (modeller/core/scene_object.h) always equals the number of
// objects 1..ObjectCount whose selected flag is set; every call here keeps it
// so. UseSelection (modeller/render/scene_settings.h) is the selection-only
// mode that follows the "Selection" check box.
#pragma once
#include <cstdint>

// Sets or clears one object's flag, adjusting SelectedCount by the change.
void SetObjectSelected(int32_t object, uint8_t selected);
// SelectedCount from the flags (after operations that change many).
void RecountSelection();

// False, after the error box "No object are selected|and the selection case
// is checked !", when UseSelection is 1 and nothing is selected.
bool RequireSelection();
// True when the editing tools work on the selection: UseSelection is 1 and
// at least one object is selected.
bool SelectionMode();

// Selection menu: 0 deselect all, 1 select all (neither hidden nor frozen,
// until an abort), 2 toggle picked objects, 3 invert (visible objects,
// frozen ones too), 4 toggle the last object, 5 select by name. Ends with
// SyncSelectionOnlyFlag.
void ChangeSelection(int operation);
// "SELECT BY NAME" over the visible unselected objects: 1 confirmed (the
// objects of the ticked entries marked through csgLink = 1, every other
// csgLink 0), 0 cancelled or nothing to offer (csgLink left 0).
int SelectByName(int32_t x, int32_t y);
// "SELECTION BY TEXTURE": true when no texture list was shown.
bool SelectByTexture();
// Loops on rubber rectangles: every unfrozen object whose box lies inside
// one has its flag inverted.
void SelectByZone();
// Inverts the flag of every unfrozen object whose box in viewport v (world
// units) lies entirely inside the rectangle; redraws each. The count follows.
int InvertSelectionInZone(int v, float x1, float y1, float x2, float y2);
void ChangeSelectionColour();
// UseSelection from the "Selection" check box (toggle box 0).
void SyncSelectionOnlyFlag();

// Object 0 becomes the pivot (type ObjSelectionPivot, named "S\x82lection",
// current object) over the box of the selected visible objects seen in the
// front and left views: scale the half extents (0 becomes 1), translation the
// centre. With nothing to measure the pivot is a unit box at the origin.
// The box stays in the bound fields of viewports 0 (X, Y) and 1 (Z).
// Returns 0, the pivot's number.
int32_t BuildSelectionPivot();

// Carries the pivot's change over to every selected visible object:
// 0 scale about the box centre, 1 rotation about it, 2 translation,
// 4 mirror (moved, then turned by 180 degrees about the mirror axis of the
// current viewport and MouseDirection, around the pivot centre).
void ApplyPivotToSelection(int operation);

// The selection box measured by the last BuildSelectionPivot.
struct SelectionBox {
    float min[3], max[3];
    float centre[3];
    float half[3];     // half extents, 0 replaced by 1
};
extern SelectionBox PivotBox;

// The mirror axis (0 X, 1 Y, 2 Z) for a direction (2 horizontal,
// 3 vertical, 4 free) in viewport 0, 1 or 2.
int MirrorAxis(int direction, int viewport);
