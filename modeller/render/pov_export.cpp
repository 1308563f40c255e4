/*
 * Takes the scene through the checks it must pass before its POV-Ray text is written, ends with 0
 * at the first that fails or that the user declines, and returns the scene writer's own result
 * otherwise.
 */
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/lights.h"
#include "modeller/render/render_files.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/window.h"

uint8_t ExportPovSource(uint8_t mode) {
    (void)mode;
    if (!EnsureSceneNamed()) return 0;
    if (WarnIfNoObjects(0)) return 0;
    // The question comes up when the four counts add up to zero; an answer other than 0 ends the
    // export.
    if (OmniLightCount + SpotLightCount + AreaLightCount + CylindricalLightCount == 0 &&
        ShowMessageBoxF(0, 0, 0, 1, "Error|There no light(s). Continue anyway ?") != 0)
        return 0;
    if (CameraCount == 0 && ShowMessageBoxF(0, 0, 0, 1, "Error|There no camera. Continue anyway ?") != 0) return 0;
    if (!CheckRenderFiles()) return 0;
    if (!CheckTexturesInLibrary(0)) return 0;
    if (!WriteSceneTextureInclude()) return 0;
    if (!ConfirmBlackLightsOfEveryKind()) return 0;
    return WritePovScene();
}
