// Stand-ins for the calls of render_standins.h until their owners land.
#include "modeller/render/render_standins.h"

#include "modeller/core/dosutil.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/ui/window.h"

namespace {

// The light kinds have different types, so a template shares the search; a type needs only red,
// green and blue. One question at most is asked: after Ok for the first black light, later ones in
// the range are not looked at.
template <typename Light>
bool ConfirmBlackLights(const Light* table, int count, int first, int last, const char* format) {
    if (count == 0) return true;
    // The tables count from 1. With three lights, a range of 0..10 becomes 1..3; a range left
    // empty asks nothing and gives true.
    if (first < 1) first = 1;
    if (last > count) last = count;
    for (int i = first; i <= last; ++i) {
        const Light& light = table[i];
        // The box answers 0 for Ok. Each format must hold exactly one %d, for the light's number.
        if (light.red == 0 && light.green == 0 && light.blue == 0) return ShowMessageBoxF(0, 0, 1, 1, format, i) == 0;
    }
    return true;
}

}  // namespace

bool WarnIfNoLights(uint8_t beep) {
    // One light of whatever kind is enough, even if it is black.
    if (OmniLightCount + SpotLightCount + AreaLightCount + CylindricalLightCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no light source in the scene ! Unavailable function...");
    return true;
}

bool WarnIfNoCamera(uint8_t beep) {
    if (CameraCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no camera in the scene ! Unavailable command...");
    return true;
}

bool ConfirmBlackOmniLights(int first, int last) {
    // The octal \370 is the degree sign in the DOS character set.
    return ConfirmBlackLights(OmniLights, OmniLightCount, first, last,
                              "SWITCHED OFF OMNILIGHT|Do you really want the|omnilight n\370%d to diffuse|"
                              "nothing (blacklight - RVB=0,0,0) ?");
}

bool ConfirmBlackSpotLights(int first, int last) {
    return ConfirmBlackLights(SpotLights, SpotLightCount, first, last,
                              "SWITCH OFF SPOTLIGHT|Do you really want the spotlight n\370%d|"
                              "to diffuse a null black light (RGB=0,0,0) ?");
}

bool ConfirmBlackAreaLights(int first, int last) {
    return ConfirmBlackLights(AreaLights, AreaLightCount, first, last,
                              "SWITCHED OFF AREA LIGHT|Do you really want the area light n\370%d|"
                              "to diffuse no light (RVB=0,0,0) ?");
}

bool ConfirmBlackCylindricalLights(int first, int last) {
    return ConfirmBlackLights(CylindricalLights, CylindricalLightCount, first, last,
                              "SWITCH OFF CYLINDRICAL LIGHT|Do you really want the cylindrical light n\370%d|"
                              "to diffuse a null black light (RGB=0,0,0) ?");
}

// Both paths give back the distance received, so a caller can assign the result without a test.
// The camera check comes first so that its warning is not replaced by the second message.
float PickDistanceFromCamera(float distance) {
    if (WarnIfNoCamera(1)) return distance;
    PrintStatusLine("Picking a distance from a camera is not available yet");
    return distance;
}
