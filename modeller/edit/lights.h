// The light commands of the four kinds (omni, spot, area, cylindrical).
//
// Every operation is written once over light_family.h and takes the kind;
// the per-kind names below are the ones the menus, the viewport redraw, the
// scene loader and the render checks call.
//
// Marker modes: 0 draw in the light colour, 1 XOR highlight, 2 erase. A
// `view` of 0..2 draws in that orthographic viewport only; any other number
// draws in every orthographic viewport on screen and, in the four-view
// layout, the glyph in the camera viewport.
#pragma once
#include <cstdint>

#include "modeller/edit/light_data.h"

struct LightPick {
    uint8_t kind;      // LightPickKind; PickNothing when nothing was hit
    int32_t number;
};

// ---- One implementation for every kind ----------------------------------------
// "Create": a new light at the kind's default place, drawn with the others.
// With a full table the error tone and a status message; the scene and the
// screen stay as they were. 1 created, 0 not.
int CreateLight(LightKind kind);
// Draws light i; cone 1 adds the cone of a spot or cylindrical light.
void DrawLight(LightKind kind, int i, int view, int mode, int cone);
// The camera-viewport glyph of light i in a colour (four-view layout only):
// the light symbol, and for a spot or cylinder a box at the target and the
// segment to it.
void DrawLightInCamera(LightKind kind, int i, uint8_t colour);
// Clears the kind's hidden flag; hide 0 draws lights first..last, 1 erases
// them; then the hidden flag = hide.
void ShowHideLights(LightKind kind, int hide, int first, int last);
// The marker of the kind under the mouse in the current viewport (0..2):
// lower numbers first, the location before the target.
LightPick PickLightOfKind(LightKind kind);
// Drags the picked marker (location, or a spot's or cylinder's target) in
// the current viewport.
void MoveLight(uint8_t pick, int i);
// The question, then the light removed: links of objects that looked like
// it cleared, links to later lights of the kind renumbered.
void DeleteLight(LightKind kind, int i);
// Removes light i without asking or drawing, fixing the looks_like links.
void RemoveLight(LightKind kind, int i);
void AddLightsToExtents(LightKind kind, int view);
// False when the user refuses to render the first black light of first..last.
bool ConfirmBlackLights(LightKind kind, int first, int last);
// "Looks_Like" of the omni and area columns.
void AttachLooksLike(LightKind kind);
bool HasLooksLike(LightKind kind, int i);
void DetachLooksLike(LightKind kind, int i);
// An object's looks_like link to light i of a kind toggled: a mark of that
// kind goes, any other becomes it; the number is always set.
void ToggleLooksLike(int32_t object, LightKind kind, int i);
// The cone angle drag of a spot or cylindrical light: which 1 falloff, 2 hot spot.
void DragLightAngle(LightKind kind, int i, int which);
// The dialogs: marker size, colour and setup.
void EditLightSize(LightKind kind, int i);
void ChangeLightColour(LightKind kind, int i);
void EditLightSetup(LightKind kind, int i);

// One step of a cone angle drag from the starting angles f0, r0: the dragged
// angle (falloff for which 1, hot spot for 2) becomes its previous value +
// step, within 0.005..maxAngle, and the other one follows so that the hot
// spot stays within the falloff (radius = min(r0, falloff), falloff =
// max(f0, radius)).
void StepConeAngles(int which, float step, float f0, float r0, float maxAngle, float& falloff, float& radius);

// ---- The drawers of the viewport redraw ------------------------------------------------
inline void DrawOmniLight(int i, int view, int mode) { DrawLight(LightOmni, i, view, mode, 0); }
inline void DrawSpotLight(int i, int view, int mode, uint8_t cone) { DrawLight(LightSpot, i, view, mode, cone); }
inline void DrawAreaLight(int i, int view, int mode) { DrawLight(LightArea, i, view, mode, 0); }
inline void DrawCylindricalLight(int i, int view, int mode, uint8_t cone) {
    DrawLight(LightCylindrical, i, view, mode, cone);
}
inline void DrawSpotLightInCamera(int i, uint8_t colour) { DrawLightInCamera(LightSpot, i, colour); }
inline void DrawAreaLightInCamera(int i, uint8_t colour) { DrawLightInCamera(LightArea, i, colour); }
inline void DrawCylindricalLightSymbol(int i, uint8_t colour) { DrawLightInCamera(LightCylindrical, i, colour); }

// ---- The Light columns' commands ----------------------------------------------------
inline void CreateOmniLight() { CreateLight(LightOmni); }
inline void CreateSpotLight() { CreateLight(LightSpot); }
inline void CreateAreaLight() { CreateLight(LightArea); }
inline void CreateCylindricalLight() { CreateLight(LightCylindrical); }
inline void AttachOmniLightLooksLike() { AttachLooksLike(LightOmni); }
inline void AttachAreaLightLooksLike() { AttachLooksLike(LightArea); }

// ---- Show and hide (columns, hotkeys, menu bar) --------------------------------------
inline void ShowHideOmniLights(int hide, int first, int last) { ShowHideLights(LightOmni, hide, first, last); }
inline void ShowHideSpotLights(int hide, int first, int last) { ShowHideLights(LightSpot, hide, first, last); }
inline void ShowHideAreaLights(int hide, int first, int last) { ShowHideLights(LightArea, hide, first, last); }
inline void ShowHideCylindricalLights(int hide, int first, int last) {
    ShowHideLights(LightCylindrical, hide, first, last);
}
// Every light of the four kinds shown (the Light column opening).
void ShowAllLights();

// ---- Zoom to fit -----------------------------------------------------------------------
inline void AddOmniLightsToExtents(int view) { AddLightsToExtents(LightOmni, view); }
inline void AddSpotLightsToExtents(int view) { AddLightsToExtents(LightSpot, view); }
inline void AddAreaLightsToExtents(int view) { AddLightsToExtents(LightArea, view); }
inline void AddCylindricalLightsToExtents(int view) { AddLightsToExtents(LightCylindrical, view); }

// ---- Before a render or an export ------------------------------------------------------
inline bool ConfirmBlackOmniLights(int first, int last) { return ConfirmBlackLights(LightOmni, first, last); }
inline bool ConfirmBlackSpotLights(int first, int last) { return ConfirmBlackLights(LightSpot, first, last); }
inline bool ConfirmBlackAreaLights(int first, int last) { return ConfirmBlackLights(LightArea, first, last); }
inline bool ConfirmBlackCylindricalLights(int first, int last) {
    return ConfirmBlackLights(LightCylindrical, first, last);
}
// The questions of every kind in turn, omni, area, spot, cylindrical, each
// over all its lights: false when the user refuses one.
inline bool ConfirmBlackLightsOfEveryKind() {
    return ConfirmBlackOmniLights(1, OmniLightCount) && ConfirmBlackAreaLights(1, AreaLightCount) &&
           ConfirmBlackSpotLights(1, SpotLightCount) && ConfirmBlackCylindricalLights(1, CylindricalLightCount);
}

// ---- looks_like --------------------------------------------------------------------------
inline bool HasOmniLightLooksLike(int i) { return HasLooksLike(LightOmni, i); }
inline bool HasAreaLightLooksLike(int i) { return HasLooksLike(LightArea, i); }
inline void DetachOmniLightLooksLike(int i) { DetachLooksLike(LightOmni, i); }
inline void DetachAreaLightLooksLike(int i) { DetachLooksLike(LightArea, i); }

// ---- The members the dispatch runs on a picked light ---------------------------------------
inline void MoveOmniLight(int i) { MoveLight(PickOmni, i); }
inline void MoveSpotLight(uint8_t pick, int i) { MoveLight(pick, i); }
inline void MoveAreaLight(int i) { MoveLight(PickArea, i); }
inline void MoveCylindricalLight(uint8_t pick, int i) { MoveLight(pick, i); }
inline void EditOmniLightSize(int i) { EditLightSize(LightOmni, i); }
inline void EditSpotLightSize(int i) { EditLightSize(LightSpot, i); }
inline void EditAreaLightSize(int i) { EditLightSize(LightArea, i); }
inline void EditCylindricalLightSize(int i) { EditLightSize(LightCylindrical, i); }
inline void ChangeOmniLightColour(int i) { ChangeLightColour(LightOmni, i); }
inline void ChangeSpotLightColour(int i) { ChangeLightColour(LightSpot, i); }
inline void ChangeAreaLightColour(int i) { ChangeLightColour(LightArea, i); }
inline void ChangeCylindricalLightColour(int i) { ChangeLightColour(LightCylindrical, i); }
inline void DeleteOmniLight(int i) { DeleteLight(LightOmni, i); }
inline void DeleteSpotLight(int i) { DeleteLight(LightSpot, i); }
inline void DeleteAreaLight(int i) { DeleteLight(LightArea, i); }
inline void DeleteCylindricalLight(int i) { DeleteLight(LightCylindrical, i); }
inline void DragSpotLightAngle(int i, int which) { DragLightAngle(LightSpot, i, which); }
inline void DragCylindricalLightAngle(int i, int which) { DragLightAngle(LightCylindrical, i, which); }
inline void EditOmniLightSetup(int i) { EditLightSetup(LightOmni, i); }
inline void EditSpotLightSetup(int i) { EditLightSetup(LightSpot, i); }
inline void EditAreaLightSetup(int i) { EditLightSetup(LightArea, i); }
inline void EditCylindricalLightSetup(int i) { EditLightSetup(LightCylindrical, i); }

// ---- Picking and dispatch over the four kinds ------------------------------------------------
enum LightOperation : uint8_t {
    LightMove = 0,
    LightSize = 1,
    LightColour = 2,
    LightDelete = 3,
    LightFalloff = 4,
    LightHotSpot = 5,
};

// Clicks in the viewports until a light's marker is hit: area lights before
// spotlights, spotlights before omni lights, omni before cylindrical
// lights. (PickNothing, 0) on Esc, the right button or a click outside
// the viewports.
LightPick PickLight();
// One operation on lights picked one after the other until the user stops.
void ApplyLightOperation(int operation);
// "Setup": picks a light and opens its kind's setup dialog.
void PickLightForSetup();
// With no light of any kind: the error tone when beep is true, the status
// text "There's no light source in the scene ! Unavailable function..." and true.
bool WarnIfNoLights(int beep);
