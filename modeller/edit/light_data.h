// The four light tables (omni, spot, area, cylindrical): records, counts,
// defaults, the load-time slot grant and the after-load checks.
//
// Each table has 31 records: lights are numbered 1..30 and slot 0 is no
// light; of slot 0 only `hidden` is used, as the kind's hidden flag.
// Positions are stored with Y and Z negated, as every modeller position.
#pragma once
#include <cstdint>

#include "modeller/core/path_text.h"

// Kind of a light: the POV-Ray writer's kind argument and the looks_like mark
// of an object (SceneObject.looksLikeKind).
enum LightKind : uint8_t {
    LightNone = 0,
    LightOmni = 24,
    LightSpot = 25,
    LightCylindrical = 29,
    LightArea = 46,
};

// What a light picker hit.
enum LightPickKind : uint8_t {
    PickNothing = 0,
    PickCylinderLocation = 10,
    PickCylinderPointAt = 11,
    PickSpotLocation = 12,
    PickSpotPointAt = 13,
    PickOmni = 24,
    PickArea = 46,
};

enum FadePower : uint8_t {
    FadeLinear = 1,
    FadeQuadratic = 2,
};

constexpr int LightCapacity = 30;     // lights of each kind
constexpr int LightMaxMarkerSize = 52;

struct OmniLight {
    float location[3];
    uint8_t hidden;               // slot 0: OmniLightsHidden
    uint8_t red, green, blue;
    uint8_t size;                 // marker half-size, 1..52
    uint8_t on;
    uint8_t shadows;              // 0 writes "shadowless"
    float fadeDistance;
    uint8_t fadePower;            // FadePower
    uint8_t fade;
    uint8_t atmosphere;
    uint8_t atmosphericAttenuation;
    PathText flare;               // "None" or a ".FLR" file name
};

struct SpotLight {
    float location[3];
    float pointAt[3];
    uint8_t hidden;               // slot 0: SpotLightsHidden
    uint8_t red, green, blue;
    uint8_t size;
    float falloff;                // degrees, 0.005..179
    float radius;                 // hot-spot degrees, 0.005..179
    uint8_t on;
    uint8_t shadows;
    float fadeDistance;
    uint8_t fadePower;
    uint8_t fade;
    uint8_t atmosphere;
    uint8_t atmosphericAttenuation;
    uint8_t showCone;
    uint8_t areaLight;            // 1 = area spotlight
    float axis1[3];               // area axes: vectors, not negated
    float axis2[3];
    int32_t size1;                // lights along axis 1
    int32_t size2;
    uint8_t jitter;
    float adaptive;
    PathText flare;
};

struct AreaLight {
    float location[3];
    uint8_t hidden;               // slot 0: AreaLightsHidden
    uint8_t red, green, blue;
    uint8_t size;
    float radius;                 // world radius of the drawn circle; not written to POV-Ray
    uint8_t on;
    uint8_t shadows;
    float fadeDistance;
    uint8_t fadePower;
    uint8_t fade;
    uint8_t atmosphere;
    uint8_t atmosphericAttenuation;
    float axis1[3];
    float axis2[3];
    int32_t size1;
    int32_t size2;
    uint8_t jitter;
    float adaptive;
    PathText flare;
};

// A spotlight without the area group; the angles range over 0.005..1000.
struct CylindricalLight {
    float location[3];
    float pointAt[3];
    uint8_t hidden;               // slot 0: CylindricalLightsHidden
    uint8_t red, green, blue;
    uint8_t size;
    float falloff;
    float radius;
    uint8_t on;
    uint8_t shadows;
    float fadeDistance;
    uint8_t fadePower;
    uint8_t fade;
    uint8_t atmosphere;
    uint8_t atmosphericAttenuation;
    uint8_t showCone;
    PathText flare;
};

extern OmniLight OmniLights[LightCapacity + 1];
extern SpotLight SpotLights[LightCapacity + 1];
extern AreaLight AreaLights[LightCapacity + 1];
extern CylindricalLight CylindricalLights[LightCapacity + 1];

extern uint8_t OmniLightCount;
extern uint8_t SpotLightCount;
extern uint8_t AreaLightCount;
extern uint8_t CylindricalLightCount;

// The kinds' hidden flags (slot 0 of each table).
extern uint8_t& OmniLightsHidden;
extern uint8_t& SpotLightsHidden;
extern uint8_t& AreaLightsHidden;
extern uint8_t& CylindricalLightsHidden;

// Defaults: colour white, size 3, on, shadows, fade distance 100, linear
// fade off, no atmosphere, flare "None"; spot and cylinder angles 30 and 25;
// area axes (-0.5,-0.5,-0.5) and (0.5,0.5,0.5), 3 x 3 lights, jitter,
// adaptive 1. `hidden` is not touched; an area light's radius keeps its value.
void InitOmniLight(int i, const float location[3]);
void InitSpotLight(int i, const float location[3], const float pointAt[3]);
void InitAreaLight(int i, const float location[3]);
void InitCylindricalLight(int i, const float location[3], const float pointAt[3]);

// Scene loading: count + 1 and true when below 30; false (nothing changed)
// when the table is full.
bool IncrementOmniLightCount();
bool IncrementSpotLightCount();
bool IncrementAreaLightCount();
bool IncrementCylindricalLightCount();

// After-load checks: a marker size of 0 or above 52 becomes 3; an area
// light's negative radius becomes 1.0.
void FixOmniLightAfterLoad(int i);
void FixSpotLightAfterLoad(int i);
void FixAreaLightAfterLoad(int i);
void FixCylindricalLightAfterLoad(int i);

// Removes light i of a kind: later records move down one slot, the count
// drops by one. Slot 0 (the hidden flag) is untouched. False when i is not
// a light of that kind.
bool RemoveLightRecord(LightKind kind, int i);

// Number of lights of a kind (0 for LightNone or an unknown code).
int LightCountOf(LightKind kind);

// Every table emptied and shown (counts 0, hidden flags 0).
void ResetLights();
