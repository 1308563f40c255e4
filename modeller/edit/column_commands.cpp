/*
 * Adapts the camera and light editing functions to handlers that take no arguments and return an
 * int. Each handler passes its function, or a lambda supplying the arguments, to Run, which calls
 * it and returns 0. A cancelled or refused command therefore gives the menu the same result as a
 * finished one.
 */
#include "modeller/edit/column_commands.h"

#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"

namespace {
// Takes function pointers and lambdas alike; whatever the command returns is dropped.
template <class Command>
int Run(Command command) {
    command();
    return 0;
}
}  // namespace

int CameraCreateCommand() { return Run(CreateCamera); }
int CameraDeleteCommand() { return Run(DeleteCamera); }
int CameraTranslateCommand() { return Run(MoveCamera); }
int CameraPlaceCommand() { return Run(PlaceCamera); }
// The lambda reads CurrentCamera when the button is used, so it follows later changes of the
// current camera.
int CameraColourCommand() { return Run([] { ChangeCameraColour(CurrentCamera); }); }
// With no cameras the range 1..0 is empty and just CamerasHidden changes.
int CameraHideCommand() { return Run([] { ShowHideCameras(1, 1, CameraCount); }); }
int CameraShowCommand() { return Run([] { ShowHideCameras(0, 1, CameraCount); }); }
int CameraFovCommand() { return Run([] { DragCameraFov(CurrentCamera); }); }
int CameraRollCommand() { return Run([] { DragCameraRoll(CurrentCamera); }); }
int CameraFocalBlurCommand() { return Run(DragCameraFocalDistance); }
int CameraSetupCommand() { return Run(EditCameraSetup); }

int OmniCreateCommand() { return Run(CreateOmniLight); }
int SpotCreateCommand() { return Run(CreateSpotLight); }
int AreaCreateCommand() { return Run(CreateAreaLight); }
int CylindricalCreateCommand() { return Run(CreateCylindricalLight); }
int OmniLooksLikeCommand() { return Run(AttachOmniLightLooksLike); }
int AreaLooksLikeCommand() { return Run(AttachAreaLightLooksLike); }
// The light operations share one entry point and differ in the operation passed.
int LightDeleteCommand() { return Run([] { ApplyLightOperation(LightDelete); }); }
int LightTranslateCommand() { return Run([] { ApplyLightOperation(LightMove); }); }
int LightColourCommand() { return Run([] { ApplyLightOperation(LightColour); }); }
int LightSizeCommand() { return Run([] { ApplyLightOperation(LightSize); }); }
int LightFalloffCommand() { return Run([] { ApplyLightOperation(LightFalloff); }); }
int LightHotSpotCommand() { return Run([] { ApplyLightOperation(LightHotSpot); }); }
int LightSetupCommand() { return Run(PickLightForSetup); }
