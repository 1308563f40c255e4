// The render column's settings dialogs: the POV-Ray options of the "Final"
// and "Region" renders with the radiosity settings, the fog layers, the
// atmosphere, the global render setup, the display card of the quick
// renders and the soft-tab width of the POV-Ray output.
#pragma once
#include <cstdint>

// "RENDERING PARAMETERS FOR POV-RAY": 0 Ok (flags and values stored),
// 1 Cancel, 2 abort (nothing stored; flags 3, 15, 20 and 21, cleared when
// the dialog opens, stay cleared).
uint8_t EditRenderOptions();

// A radiosity preset's values, as the dialog fills its fields with them.
struct RadiosityPresetValues {
    int32_t count;
    float errorBound;
    float grayThreshold;
    float distanceMaximum;
    float lowErrorFactor;
    int32_t nearestCount;
    float minimumReuse;
    float brightness;
    int32_t recursionLimit;
};
// Indexed by RadiosityPreset 1..5 ("Debug" .. "Final"); entry 0 ("Manual")
// is unused.
extern const RadiosityPresetValues RadiosityPresets[6];

// "Fog parameters": the five layers, one at a time.
void EditFogLayers();
// "Atmosphere parameters".
void EditAtmosphere();
// "Render setup": POV-Ray's global settings and "GenerateHidden"; nothing
// without a camera.
void EditRenderSetup();
// "Available graphic cards": the display letter of the quick renders.
void ChooseRenderDisplayCard();
// "Format output": the soft-tab width of the POV-Ray file, 1..5.
void EditPovOutputFormat();
