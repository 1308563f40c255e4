// Scene-wide settings that belong to no object: five fog layers, the
// atmosphere, POV-Ray's global settings, radiosity, the background colour,
// and the few scene values the scene file keeps beside them.
#pragma once
#include <cstdint>
#include <string>

enum FogType : uint8_t {
    FogConstant = 1,
    FogLayered = 2,
};

constexpr int FogLayerCount = 5;   // layers 0..4 (dialog buttons "#1".."#5")

struct FogLayer {
    uint8_t on;
    uint8_t type;          // FogType
    float offset;          // fog_offset
    float altitude;        // fog_alt
    float turbDepth;       // turb_depth
    float turbulence;
    float distance;
    uint8_t r, g, b;
};

enum AtmosphereType : uint8_t {
    AtmosIsotropic = 1,
    AtmosMieHazy = 2,
    AtmosMieMurky = 3,
    AtmosRayleigh = 4,
    AtmosHenyeyGreenstein = 5,
};

struct AtmosphereSettings {
    uint8_t on;
    uint8_t type;          // AtmosphereType
    float distance;
    float scattering;
    float eccentricity;
    uint8_t samples;
    float jitter;
    float aaThreshold;
    uint8_t aaLevel;
    uint8_t r, g, b;
};

// The assumed gamma POV-Ray takes without a complaint (below 1 it asks
// whether the inverse was meant; 0 or less stops it).
constexpr float AssumedGammaMin = 1.0f;
constexpr float AssumedGammaMax = 1000.0f;

struct RayGlobalSettings {
    float adcBailout;
    float assumedGamma;
    float iridWavelength[3];   // R, G, B
    int32_t maxTraceLevel;
    int32_t maxIntersections;
    int32_t numberOfWaves;
};

enum RadiosityPreset : uint8_t {
    RadiosityManual = 0,
    RadiosityDebug = 1,
    RadiosityFast = 2,
    RadiosityNormal = 3,
    RadiosityTwoBounce = 4,
    RadiosityFinal = 5,
};

struct RadiositySettings {
    uint8_t on;
    uint8_t preset;        // RadiosityPreset
    float brightness;
    int32_t count;
    float distanceMaximum;
    float errorBound;
    float grayThreshold;
    float lowErrorFactor;
    float minimumReuse;
    int32_t nearestCount;
    int32_t recursionLimit;
};

struct RgbColour {
    uint8_t r, g, b;
};

extern FogLayer FogLayers[FogLayerCount];
extern AtmosphereSettings Atmosphere;
extern RayGlobalSettings RayGlobal;
extern RadiositySettings Radiosity;
extern RgbColour BackgroundColour;     // initial 50, 50, 60
extern int32_t CurrentFogLayer;        // 1..5, the fog dialog's layer button; not saved

// Kept by the scene file beside the records above.
extern int32_t NbRendu;                // POV-Ray exports of this scene
extern uint8_t UseSelection;           // the "Selection" toggle

// The current texture: what assignment copies into objects. The scene file
// keeps its identifier ("CurrentTexture=").
struct CurrentTextureState {
    char identifier[33];   // "Default" at start
    std::string thumbnail; // thumbnail GIF of the library entry, "" at start
    float scale[3];        // texture transform copied with the identifier
    float rotate[3];
    float translate[3];
};
extern CurrentTextureState CurrentTexture;
// Initial values of the five layers: off, constant, offset 0, altitude 1,
// no turbulence, distance 10, white.
void ResetFogLayers();

// Every record above at its initial value (start-up; tests).
void ResetSceneSettings();
