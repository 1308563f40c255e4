// Calls of the render command and of the scene-settings dialogs whose owner
// (the cameras and lights) has not landed yet. render_standins.cpp answers them as their owners will, so
// that a render works end to end meanwhile; each goes when its owner lands.
#pragma once
#include <cstdint>

// True when there is no light of any kind; then, with beep, the error tone,
// and the status text "There's no light source in the scene ! Unavailable
// function...".
bool WarnIfNoLights(uint8_t beep);
// True when there is no camera; then, with beep, the error tone, and the
// status text "There's no camera in the scene ! Unavailable command...".
bool WarnIfNoCamera(uint8_t beep);

// The black-light questions: true at once when the kind has no light; else
// the first light of first..last whose colour is 0,0,0 raises its kind's
// question, whose Ok gives true and Cancel false; true without a black light.
bool ConfirmBlackOmniLights(int first, int last);
bool ConfirmBlackSpotLights(int first, int last);
bool ConfirmBlackAreaLights(int first, int last);
bool ConfirmBlackCylindricalLights(int first, int last);

// A distance picked from a camera; the given one when nothing was picked.
// Until the camera tools land nothing can be picked: no camera gives the
// no-camera warning, otherwise the status line says the tool is not there.
float PickDistanceFromCamera(float distance);
