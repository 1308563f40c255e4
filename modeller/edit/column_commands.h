// The Camera and Light columns' buttons as command handlers of the main
// menu (modeller/core/main_menu.h): each runs its command and returns 0.
#pragma once

// Camera column.
int CameraCreateCommand();
int CameraDeleteCommand();
int CameraTranslateCommand();
int CameraPlaceCommand();
int CameraColourCommand();
int CameraHideCommand();
int CameraShowCommand();
int CameraFovCommand();
int CameraRollCommand();
int CameraFocalBlurCommand();
int CameraSetupCommand();

// Light kind columns: the create and looks_like buttons of each kind, and
// the operations every kind's column shares (any light can be clicked).
int OmniCreateCommand();
int SpotCreateCommand();
int AreaCreateCommand();
int CylindricalCreateCommand();
int OmniLooksLikeCommand();
int AreaLooksLikeCommand();
int LightDeleteCommand();
int LightTranslateCommand();
int LightColourCommand();
int LightSizeCommand();
int LightFalloffCommand();
int LightHotSpotCommand();
int LightSetupCommand();
