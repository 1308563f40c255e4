/*
 * Lets code handle the four light kinds alike, without knowing their record types. GetLightFields
 * gathers pointers into one table record, and a group the kind lacks stays unset, which callers
 * test before using it. The fixed texts, limits and pick codes of each kind come from one table of
 * rows, searched by kind or by pick code. The pointers lead straight to the live tables, so a
 * write through them changes the light at once.
 */
#include "modeller/edit/light_family.h"

// The kind codes are not consecutive (24, 25, 46, 29), so a loop over the kinds walks this list
// instead of counting.
const LightKind LightKinds[4] = {LightOmni, LightSpot, LightArea, LightCylindrical};

namespace {

// Rows are filled by position, so their values must stay in the member order of LightKindInfo.
// Null texts and a limit of 0 mark what a kind does not have. In the strings the percent sign ends
// the \xF8 escape; a hex digit right after it would be read as part of the code.
const LightKindInfo KindInfos[] = {
    {LightOmni, "omni lights", "New omni light n\xF8%d created", "OMNILIGHT SIZE", "omnilight size",
     "Validate the size", "OMNILIGHT'S COLOR", "Delete an omnilight|Do you really want|to delete the omnilight n\xF8%d ?",
     "SWITCHED OFF OMNILIGHT|Do you really want the|omnilight n\xF8%d to diffuse|nothing (blacklight - RVB=0,0,0) ?",
     "Pick a omnilight source for looks_like", nullptr, 0.0f, PickOmni, PickNothing},
    {LightSpot, "spotlights", "New spotlight n\xF8%d created", "SPOTLIGHT SIZE", "Size of spotlight", "Validate size",
     "SPOT COLOR", "Delete a spotlight|Do you really want to delete|the spotlight n\xF8%d ?",
     "SWITCH OFF SPOTLIGHT|Do you really want the spotlight n\xF8%d|to diffuse a null black light (RGB=0,0,0) ?",
     nullptr, "Spotlight angle=%+.2lf", 179.0f, PickSpotLocation, PickSpotPointAt},
    {LightArea, "area lights", "New area light created", "WIDTH/HEIGHT OF AN AREA LIGHT",
     "Width and height of the area light", "Validate the choice", "Area light color",
     "Light destruction|Do you really want to|delete the area light n\xF8%d ?",
     "SWITCHED OFF AREA LIGHT|Do you really want the area light n\xF8%d|to diffuse no light (RVB=0,0,0) ?",
     "Pick a arealight source for looks_like", nullptr, 0.0f, PickArea, PickNothing},
    {LightCylindrical, "cylindrical lights", "New cylindrical light n\xF8%d created", "LIGHT SIZE",
     "Size of cylindrical light", "Validate size", "LIGHT COLOR",
     "Delete a cylindrical light|Do you really want to delete|the light n\xF8%d ?",
     "SWITCH OFF CYLINDRICAL LIGHT|Do you really want the cylindrical light n\xF8%d|to diffuse a null black light "
     "(RGB=0,0,0) ?",
     nullptr, "CylLightlight angle=%+.2lf", 1000.0f, PickCylinderLocation, PickCylinderPointAt},
};

// The pointers belong to the slot, not to the light: after a removal lower in the table they show
// the light that moved into it. Fetch them again after any removal.
template <class Light>
LightFields Common(LightKind kind, int i, Light& light) {
    LightFields f{};
    f.kind = kind;
    f.number = i;
    f.location = light.location;
    f.red = &light.red;
    f.green = &light.green;
    f.blue = &light.blue;
    f.size = &light.size;
    f.on = &light.on;
    f.shadows = &light.shadows;
    f.fadeDistance = &light.fadeDistance;
    f.fadePower = &light.fadePower;
    f.fade = &light.fade;
    f.atmosphere = &light.atmosphere;
    f.atmosphericAttenuation = &light.atmosphericAttenuation;
    f.flare = &light.flare;
    return f;
}

// The record's radius is the hot-spot angle here, whereas an area light's radius is a drawn circle
// and goes into circleRadius instead.
template <class Light>
void Cone(LightFields& f, Light& light) {
    f.pointAt = light.pointAt;
    f.showCone = &light.showCone;
    f.falloff = &light.falloff;
    f.hotSpot = &light.radius;
}

template <class Light>
void Area(LightFields& f, Light& light) {
    f.axis1 = light.axis1;
    f.axis2 = light.axis2;
    f.size1 = &light.size1;
    f.size2 = &light.size2;
    f.jitter = &light.jitter;
    f.adaptive = &light.adaptive;
}

}  // namespace

LightFields GetLightFields(LightKind kind, int i) {
    LightFields f{};
    // Checks the table bounds only, not the count, so slot 0 and unused slots are accepted. A
    // caller that needs an existing light must compare i with the count first.
    if (i < 0 || i > LightCapacity) return f;
    switch (kind) {
    case LightOmni:
        return Common(kind, i, OmniLights[i]);
    case LightSpot: {
        SpotLight& light = SpotLights[i];
        f = Common(kind, i, light);
        Cone(f, light);
        Area(f, light);
        f.areaLight = &light.areaLight;
        return f;
    }
    case LightArea: {
        AreaLight& light = AreaLights[i];
        f = Common(kind, i, light);
        Area(f, light);
        f.circleRadius = &light.radius;
        return f;
    }
    case LightCylindrical: {
        CylindricalLight& light = CylindricalLights[i];
        f = Common(kind, i, light);
        Cone(f, light);
        return f;
    }
    default:
        return f;
    }
}

const LightKindInfo* GetLightKindInfo(LightKind kind) {
    for (const LightKindInfo& info : KindInfos)
        if (info.kind == kind) return &info;
    return nullptr;
}

// Both ends of a light lead to its kind: 12 and 13 each give LightSpot. Omni and area rows hold
// PickNothing as their target, so without the test for it a pick of 0 would match the first row
// and return LightOmni.
LightKind KindOfPick(uint8_t pick) {
    for (const LightKindInfo& info : KindInfos)
        if (pick != PickNothing && (info.pickLocation == pick || info.pickTarget == pick)) return info.kind;
    return LightNone;
}

// Gives write access to the count itself, past the capacity test of the Increment functions; a
// value above 30 would lead outside the table.
uint8_t* LightCountField(LightKind kind) {
    switch (kind) {
    case LightOmni: return &OmniLightCount;
    case LightSpot: return &SpotLightCount;
    case LightArea: return &AreaLightCount;
    case LightCylindrical: return &CylindricalLightCount;
    default: return nullptr;
    }
}

// One flag serves the whole kind, not a single light. The result is null for an unknown kind, so
// check the kind before writing through it.
uint8_t* LightHiddenField(LightKind kind) {
    switch (kind) {
    case LightOmni: return &OmniLightsHidden;
    case LightSpot: return &SpotLightsHidden;
    case LightArea: return &AreaLightsHidden;
    case LightCylindrical: return &CylindricalLightsHidden;
    default: return nullptr;
    }
}
