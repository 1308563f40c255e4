/*
 * Keeps the four light tables dense: the lights of a kind fill slots 1 up to its count with no
 * gap. The Increment functions raise a count within the capacity and the Init functions fill a
 * slot without looking at the count, so these are two separate steps. Removal closes the gap by
 * copying records down. Templates do the work that several record types share, and the public
 * functions pick the table and the count for them.
 */
#include "modeller/edit/light_data.h"

#include <cstring>

OmniLight OmniLights[LightCapacity + 1];
SpotLight SpotLights[LightCapacity + 1];
AreaLight AreaLights[LightCapacity + 1];
CylindricalLight CylindricalLights[LightCapacity + 1];

uint8_t OmniLightCount = 0;
uint8_t SpotLightCount = 0;
uint8_t AreaLightCount = 0;
uint8_t CylindricalLightCount = 0;

// References into slot 0, so a write here and a write to the table's slot 0 are the same store.
// Copying a whole record into slot 0 would overwrite the flag too.
uint8_t& OmniLightsHidden = OmniLights[0].hidden;
uint8_t& SpotLightsHidden = SpotLights[0].hidden;
uint8_t& AreaLightsHidden = AreaLights[0].hidden;
uint8_t& CylindricalLightsHidden = CylindricalLights[0].hidden;

namespace {

void Copy3(float destination[3], const float source[3]) {
    for (int k = 0; k < 3; ++k) destination[k] = source[k];
}

void Set3(float destination[3], float x, float y, float z) {
    destination[0] = x;
    destination[1] = y;
    destination[2] = z;
}

// The fields every kind shares, set to their defaults.
template <class Light>
void InitCommon(Light& light, const float location[3]) {
    Copy3(light.location, location);
    light.red = light.green = light.blue = 255;
    light.size = 3;
    light.on = 1;
    light.shadows = 1;
    light.fadeDistance = 100.0f;
    light.fadePower = FadeLinear;
    light.fade = 0;
    light.atmosphere = 0;
    light.atmosphericAttenuation = 0;
    light.flare.Set("None");
}

template <class Light>
void InitCone(Light& light, const float pointAt[3]) {
    Copy3(light.pointAt, pointAt);
    light.falloff = 30.0f;
    light.radius = 25.0f;
    light.showCone = 0;
}

template <class Light>
void InitArea(Light& light) {
    Set3(light.axis1, -0.5f, -0.5f, -0.5f);
    Set3(light.axis2, 0.5f, 0.5f, 0.5f);
    light.size1 = 3;
    light.size2 = 3;
    light.jitter = 1;
    light.adaptive = 1.0f;
}

// Tests before adding, so the count stops at 30, the last slot of the table. On success the new
// count is also the number of the slot gained: 4 becomes 5, and slot 5 is the one to fill.
bool Increment(uint8_t& count) {
    if (count >= LightCapacity) return false;
    ++count;
    return true;
}

template <class Light>
void FixSize(Light& light) {
    if (light.size == 0 || light.size > LightMaxMarkerSize) light.size = 3;
}

// With a count of 5 and i = 3, slot 4 is copied to 3 and slot 5 to 4, then the count becomes 4.
// Slot 5 keeps its old data but no longer counts as a light. Lights above i change number, so a
// number kept elsewhere needs the same shift.
template <class Light>
bool RemoveFrom(Light* table, uint8_t& count, int i) {
    if (i < 1 || i > count) return false;
    // Runs upward so that each record is read before it is overwritten; the highest slot read is
    // the count itself, at most 30.
    for (int k = i; k < count; ++k) table[k] = table[k + 1];
    --count;
    return true;
}

}  // namespace

void InitOmniLight(int i, const float location[3]) { InitCommon(OmniLights[i], location); }

void InitSpotLight(int i, const float location[3], const float pointAt[3]) {
    SpotLight& light = SpotLights[i];
    InitCommon(light, location);
    InitCone(light, pointAt);
    // The area values are set even with the area mode off, so turning it on later does not pick up
    // those of the slot's former light.
    light.areaLight = 0;
    InitArea(light);
}

void InitAreaLight(int i, const float location[3]) {
    AreaLight& light = AreaLights[i];
    InitCommon(light, location);
    InitArea(light);
}

void InitCylindricalLight(int i, const float location[3], const float pointAt[3]) {
    CylindricalLight& light = CylindricalLights[i];
    InitCommon(light, location);
    InitCone(light, pointAt);
}

bool IncrementOmniLightCount() { return Increment(OmniLightCount); }
bool IncrementSpotLightCount() { return Increment(SpotLightCount); }
bool IncrementAreaLightCount() { return Increment(AreaLightCount); }
bool IncrementCylindricalLightCount() { return Increment(CylindricalLightCount); }

void FixOmniLightAfterLoad(int i) { FixSize(OmniLights[i]); }
void FixSpotLightAfterLoad(int i) { FixSize(SpotLights[i]); }
void FixCylindricalLightAfterLoad(int i) { FixSize(CylindricalLights[i]); }

void FixAreaLightAfterLoad(int i) {
    FixSize(AreaLights[i]);
    if (AreaLights[i].radius < 0) AreaLights[i].radius = 1.0f;
}

bool RemoveLightRecord(LightKind kind, int i) {
    switch (kind) {
        case LightOmni: return RemoveFrom(OmniLights, OmniLightCount, i);
        case LightSpot: return RemoveFrom(SpotLights, SpotLightCount, i);
        case LightArea: return RemoveFrom(AreaLights, AreaLightCount, i);
        case LightCylindrical: return RemoveFrom(CylindricalLights, CylindricalLightCount, i);
        default: return false;
    }
}

int LightCountOf(LightKind kind) {
    switch (kind) {
        case LightOmni: return OmniLightCount;
        case LightSpot: return SpotLightCount;
        case LightArea: return AreaLightCount;
        case LightCylindrical: return CylindricalLightCount;
        default: return 0;
    }
}

// The records keep their contents; with the counts at 0 they are simply out of range until a slot
// is filled again.
void ResetLights() {
    OmniLightCount = SpotLightCount = AreaLightCount = CylindricalLightCount = 0;
    OmniLightsHidden = SpotLightsHidden = AreaLightsHidden = CylindricalLightsHidden = 0;
}
