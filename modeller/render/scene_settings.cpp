/*
 * Holds the scene-wide settings as plain globals and puts them at their starting values.
 * ResetSceneSettings runs ResetFogLayers first and then fills the remaining records. A file-local
 * object calls it once during static initialisation, so start-up and later resets go through the
 * same code.
 */
#include "modeller/render/scene_settings.h"

#include <cstring>

FogLayer FogLayers[FogLayerCount];
AtmosphereSettings Atmosphere;
RayGlobalSettings RayGlobal;
RadiositySettings Radiosity;
RgbColour BackgroundColour = {50, 50, 60};
int32_t CurrentFogLayer = 1;
int32_t NbRendu = 0;
CurrentTextureState CurrentTexture;
uint8_t UseSelection = 0;

namespace {

// Initial values at program start, before anything reads a scene.
struct InitialSettings {
    // This object must stay below the globals: objects in one source file are constructed in
    // definition order, and CurrentTexture holds a std::string that has to exist before the reset
    // assigns to it.
    InitialSettings() { ResetSceneSettings(); }
} initialSettings;

}  // namespace

void ResetFogLayers() {
    for (FogLayer& layer : FogLayers) {
        layer.on = 0;
        layer.type = FogConstant;
        layer.offset = 0.0f;
        layer.altitude = 1.0f;
        layer.turbDepth = 0.0f;
        layer.turbulence = 0.0f;
        layer.distance = 10.0f;
        layer.r = layer.g = layer.b = 255;
    }
}

void ResetSceneSettings() {
    ResetFogLayers();
    Atmosphere = AtmosphereSettings{};
    Atmosphere.on = 0;
    Atmosphere.type = AtmosIsotropic;
    Atmosphere.distance = 10.0f;
    Atmosphere.scattering = 0.1f;
    Atmosphere.eccentricity = 0.0f;
    Atmosphere.samples = 20;
    Atmosphere.jitter = 0.25f;
    Atmosphere.aaThreshold = 0.1f;
    Atmosphere.aaLevel = 8;
    Atmosphere.r = Atmosphere.g = Atmosphere.b = 255;

    // About 0.0039, one step of an 8-bit colour channel.
    RayGlobal.adcBailout = 1.0f / 255.0f;
    RayGlobal.assumedGamma = 2.2f;
    RayGlobal.iridWavelength[0] = 0.25f;
    RayGlobal.iridWavelength[1] = 0.18f;
    RayGlobal.iridWavelength[2] = 0.14f;
    RayGlobal.maxTraceLevel = 4;
    RayGlobal.maxIntersections = 64;
    RayGlobal.numberOfWaves = 10;

    Radiosity.on = 0;
    Radiosity.preset = RadiosityNormal;
    Radiosity.brightness = 3.3f;
    Radiosity.count = 200;
    Radiosity.distanceMaximum = 10.0f;
    Radiosity.errorBound = 0.3f;
    Radiosity.grayThreshold = 0.5f;
    Radiosity.lowErrorFactor = 0.75f;
    Radiosity.minimumReuse = 0.017f;
    Radiosity.nearestCount = 7;
    Radiosity.recursionLimit = 1;

    BackgroundColour = {50, 50, 60};
    CurrentFogLayer = 1;
    NbRendu = 0;
    // Empties the thumbnail and zeroes rotation and translation, but zeroes the scale too, so the
    // loop below has to bring it back to 1.
    CurrentTexture = CurrentTextureState{};
    std::strcpy(CurrentTexture.identifier, "Default");
    for (int k = 0; k < 3; ++k) CurrentTexture.scale[k] = 1.0f;
    UseSelection = 0;
}
