// Stand-ins for marker_hooks.h until the cameras and lights land.
#include <cmath>

#include "modeller/core/dosutil.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/ui/window.h"
#include "modeller/views/marker_hooks.h"
#include "modeller/views/projection.h"
#include "modeller/views/viewport_data.h"

namespace {
// Works out the camera view's angles and perspective, grows orthographic bound boxes by camera and
// light positions, and warns when the scene has none; the drawing and moving calls do nothing.
// Each extents call skips a hidden kind, then passes its points through one shared helper that
// ignores views outside 0..2. Tables are read from index 1.
void GrowByPoint(int view, const float p[3]) {
    if (view < 0 || view > 2) return;
    GrowViewportBounds(view, p[ViewHorizontalAxis(view)], p[ViewVerticalAxis(view)]);
}
}  // namespace

void DrawCamera(int, int, int) {}

void ComputeCameraProjection(int i) {
    const Camera& camera = i >= 1 && i <= CameraCount ? CameraTable[i] : CameraViewCamera();
    double fov = CameraViewCamera().fov;
    // Written as a negated range so that NaN also becomes 75; a fov of 0 would make the tangent
    // below a zero divisor.
    if (!(fov > 0.0 && fov < 180.0)) fov = 75.0;
    const double w = Viewports[ViewCamera].width;
    // Negative because points before the eye have negative z, so f * x / z keeps the sign of x.
    // Width 800 at 90 degrees gives about -576.8.
    CameraViewPerspective = static_cast<float>(-(0.721 * w) / std::tan(fov * 0.0174532925199433 * 0.5));
    const double dx = static_cast<double>(camera.lookAt[0]) - camera.location[0];
    const double dy = static_cast<double>(camera.lookAt[1]) - camera.location[1];
    // Subtracted the other way round from dx and dy, so looking along negative z gives a positive
    // dz and yaw 0.
    const double dz = static_cast<double>(camera.location[2]) - camera.lookAt[2];
    const double r = std::sqrt(dx * dx + dz * dz);
    // A vertical line of sight would divide by zero in dy / r, so pitch becomes a quarter turn up
    // or down; coinciding eye and target give 0.
    if (r == 0.0) {
        CameraViewPitch = dy > 0 ? 1.5707964f : dy < 0 ? -1.5707964f : 0.0f;
        CameraViewYaw = 0.0f;
        return;
    }
    CameraViewPitch = static_cast<float>(std::atan(dy / r));
    CameraViewYaw = static_cast<float>(std::atan2(dx, dz));
}

void AddCamerasToExtents(int view) {
    if (CamerasHidden) return;
    for (int i = 1; i <= CameraCount && i <= CameraCapacity; ++i) {
        GrowByPoint(view, CameraTable[i].location);
        GrowByPoint(view, CameraTable[i].lookAt);
    }
}

bool WarnIfNoCamera(int beep) {
    if (CameraCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no camera in the scene ! Unavailable command...");
    return true;
}

void MoveCameraPoint(int) {}

void DrawOmniLight(int, int, int) {}
void DrawSpotLight(int, int, int, uint8_t) {}
void DrawAreaLight(int, int, int) {}
void DrawCylindricalLight(int, int, int, uint8_t) {}
void DrawSpotLightInCamera(int, uint8_t) {}
void DrawAreaLightInCamera(int, uint8_t) {}
void DrawCylindricalLightSymbol(int, uint8_t) {}

void AddOmniLightsToExtents(int view) {
    if (OmniLightsHidden) return;
    for (int i = 1; i <= OmniLightCount && i <= LightCapacity; ++i) GrowByPoint(view, OmniLights[i].location);
}

void AddSpotLightsToExtents(int view) {
    if (SpotLightsHidden) return;
    for (int i = 1; i <= SpotLightCount && i <= LightCapacity; ++i) {
        GrowByPoint(view, SpotLights[i].location);
        GrowByPoint(view, SpotLights[i].pointAt);
    }
}

void AddAreaLightsToExtents(int view) {
    if (AreaLightsHidden) return;
    for (int i = 1; i <= AreaLightCount && i <= LightCapacity; ++i) GrowByPoint(view, AreaLights[i].location);
}

void AddCylindricalLightsToExtents(int view) {
    if (CylindricalLightsHidden) return;
    for (int i = 1; i <= CylindricalLightCount && i <= LightCapacity; ++i) {
        GrowByPoint(view, CylindricalLights[i].location);
        GrowByPoint(view, CylindricalLights[i].pointAt);
    }
}

bool WarnIfNoLights(int beep) {
    // Hidden lights still count as present, since only the four counts are tested.
    if (OmniLightCount || SpotLightCount || AreaLightCount || CylindricalLightCount) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no light source in the scene ! Unavailable function...");
    return true;
}
