// The scene-wide settings of the Render column: "Fog parameters",
// "Atmosphere parameters" and "Render setup".
#include <cstdio>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/window.h"
#include "shared/interface_palette.h"

namespace {

// The fog and atmosphere dialogs share these ids. They are neighbours so that one PollButtons call
// covers both.
constexpr int ButtonColour = 30, ButtonUseMouse = 31;

// Push button 30: a framed swatch of the colour through the preview entry.
void DrawColourButton(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b) {
    // The swatch is drawn with one shared palette entry, so giving that entry a new colour also
    // changes whatever on screen already uses it. That is why the dialogs save it in a
    // PreviewEntry before the first call here.
    const uint8_t entry = RgbPreviewEntry();
    SetPaletteEntry(entry, r, g, b);
    DefineButton(ButtonColour, x, y, 40, 20, "", 1, 0, "Change the color");
    DrawButton(ButtonColour);
    // Leaves a margin of five pixels between the swatch and the edge of the 40 by 20 button.
    DrawFramedBox(x + 5, y + 5, x + 34, y + 14, entry, InterfaceColors.dark);
}

// The preview entry as it was before a dialog used it.
struct PreviewEntry {
    // Must stay declared before saved: members are initialised in order of declaration, and saved
    // reads the palette at this index.
    uint8_t index = RgbPreviewEntry();
    uint8_t saved[3] = {InterfacePalette[index][0], InterfacePalette[index][1], InterfacePalette[index][2]};
    // Works only for an object made before the entry was changed, so the dialogs create it ahead
    // of their first window.
    void Restore() const { SetPaletteEntry(index, saved[0], saved[1], saved[2]); }
};

// ---- Fog -------------------------------------------------------------------------------

constexpr int OptionLayerFirst = 11, OptionLayerLast = 15;
// Toggle ids 11 and 12 do not clash with the layer options 11..15, as the two sorts of control are
// kept apart.
constexpr int ToggleUseFog = 11, ToggleLayered = 12;

void DefineFogControls(int32_t x1, int32_t y1, int32_t x2) {
    // Layers are numbered from 1 and the array from 0. All the controls are loaded from this
    // layer, so calling this again is how the dialog shows another layer, and it replaces whatever
    // the fields held.
    FogLayer& layer = FogLayers[CurrentFogLayer - 1];
    for (int k = 1; k <= 5; ++k) {
        char label[4], help[20];
        std::snprintf(label, sizeof label, "#%d", k);
        std::snprintf(help, sizeof help, "Select layer #%d", k);
        // Layer k has id 10 + k and stands 46 pixels after the one before: layer 3 is option 13 at
        // x1 + 106.
        DefineOptionButton(OptionLayerFirst + k - 1, x1 + 14 + 46 * (k - 1), y1 + 30, label,
                           k == CurrentFogLayer ? 1 : 0, help);
    }
    DefineToggleBox(ToggleUseFog, x1 + 14, y1 + 52, "Use fog", layer.on, "enable fog in the scene");
    DefineToggleBox(ToggleLayered, x1 + 14, y1 + 70, "Layered", layer.type == FogLayered ? 1 : 0,
                    "Enable layered fog in the scene");
    const int32_t fx = x2 - 110;
    // Four significant digits are shown, so a distance of 1234.56 appears as 1235.
    DefineNumberField(0, fx, y1 + 88, "Fog distance", "%.4g", layer.distance, 10, "Modify fog's distance");
    DefineNumberField(1, fx, y1 + 106, "Fog altitude", "%.4g", layer.altitude, 10, "Modify fog's altitude");
    DefineNumberField(2, fx, y1 + 124, "Fog offset", "%.4g", layer.offset, 10, "Modify fog's offset");
    DefineNumberField(3, fx, y1 + 142, "Fog turbulence", "%.4g", layer.turbulence, 10, "Modify fog's turbulence");
    DefineNumberField(4, fx, y1 + 160, "Fog turb depth", "%.4g", layer.turbDepth, 10, "Modify fog's turbulence depth");
    DefineButton(ButtonUseMouse, x2 - 100, y1 + 52, 88, 20, "Use mouse", 1, 0, "Visual distance with mouse");
}

void DrawFogControls(int32_t x1, int32_t y1, int32_t x2) {
    // The cursor is hidden while drawing so that it is not drawn over and does not leave its old
    // background behind.
    HideMouseCursor();
    for (int id = OptionLayerFirst; id <= OptionLayerLast; ++id) DrawOptionButton(id);
    DrawToggleBox(ToggleUseFog);
    DrawToggleBox(ToggleLayered);
    for (int id = 0; id <= 4; ++id) DrawEditField(id);
    DrawButton(ButtonUseMouse);
    const FogLayer& layer = FogLayers[CurrentFogLayer - 1];
    // The colour has no field of its own; it is taken from the layer, where the colour dialog
    // writes it directly.
    DrawColourButton(x2 - 150, y1 + 52, layer.r, layer.g, layer.b);
    (void)x1;
    ShowMouseCursor();
}

// The fields into the current layer (Ok and a switch to another layer):
// on, type and distance always, the other values of a layered fog only.
bool StoreFogFields() {
    FogLayer& layer = FogLayers[CurrentFogLayer - 1];
    const uint8_t type = ToggleBoxes[ToggleLayered].state ? FogLayered : FogConstant;
    // Starts from the stored values, so the entries that are not read below still hold something
    // valid.
    float values[5] = {layer.distance, layer.altitude, layer.offset, layer.turbulence, layer.turbDepth};
    const int read = type == FogLayered ? 5 : 1;
    // Every needed field is read before anything is stored, so a bad one leaves the whole layer
    // unchanged, its on switch and type included.
    for (int id = 0; id < read; ++id)
        if (!ReadFloatField(id, values[id])) return false;
    layer.on = ToggleBoxes[ToggleUseFog].state ? 1 : 0;
    layer.type = type;
    layer.distance = values[0];
    // A constant fog keeps its old altitude, offset and turbulence, which are there again if
    // "Layered" is switched back on.
    if (type == FogLayered) {
        layer.altitude = values[1];
        layer.offset = values[2];
        layer.turbulence = values[3];
        layer.turbDepth = values[4];
    }
    return true;
}

// ---- Atmosphere ----------------------------------------------------------------------------

constexpr int ToggleUseAtmosphere = 11;
constexpr int OptionTypeFirst = 11, OptionTypeLast = 15;

void DefineAtmosphereControls(int32_t x1, int32_t y1, int32_t x2) {
    // The values are loaded from the global settings each time the window opens, so a distance
    // just picked with the mouse shows in field 0.
    DefineToggleBox(ToggleUseAtmosphere, x1 + 14, y1 + 32, "Use atmosphere", Atmosphere.on,
                    "enable atmosphere in the scene");
    const int32_t fx = x2 - 100;
    DefineNumberField(0, fx, y1 + 84, "Atmosphere distance", "%.4g", Atmosphere.distance, 10,
                      "Modify atmosphere's distance");
    DefineNumberField(1, fx, y1 + 104, "Scattering", "%.4g", Atmosphere.scattering, 10, "");
    DefineNumberField(2, fx, y1 + 124, "Eccentricity", "%.4g", Atmosphere.eccentricity, 10, "");
    DefineIntegerField(3, fx, y1 + 144, "Samples", Atmosphere.samples, 10, "");
    DefineNumberField(4, fx, y1 + 164, "Aa threshold", "%.4g", Atmosphere.aaThreshold, 10, "");
    DefineIntegerField(5, fx, y1 + 184, "Aa level", Atmosphere.aaLevel, 10, "");
    DefineNumberField(6, fx, y1 + 204, "Jitter", "%.4f", Atmosphere.jitter, 10, "");
    const char* const types[5][2] = {{"Isotropic", "Use isotropic scheme"},
                                     {"Mie hazy", "Use Mie hazy scheme"},
                                     {"Mie murky", "Use Mie murky scheme"},
                                     {"Rayleigh", "Use Rayleigh scheme"},
                                     {"Henyey greenstein", "Use Henyey greenstein scheme"}};
    // The stored type counts from 1 while i counts from 0: "Rayleigh" is i = 3, option 14, type 4.
    // Ok turns the id back by taking 10 away.
    for (int i = 0; i < 5; ++i)
        DefineOptionButton(OptionTypeFirst + i, x1 + 20, y1 + 230 + 17 * i, types[i][0],
                           Atmosphere.type == i + 1 ? 1 : 0, types[i][1]);
    DefineButton(ButtonUseMouse, x1 + 14, y1 + 54, 88, 20, "Use mouse", 1, 0, "Visual distance with mouse");
}

}  // namespace

void EditFogLayers() {
    // Has to come first, since the layer number is used as an index without further checks.
    if (CurrentFogLayer < 1 || CurrentFogLayer > FogLayerCount) CurrentFogLayer = 1;
    FogLayer copies[FogLayerCount];
    // The layers are changed while the dialog is open, by a switch of layer, the colour dialog and
    // the distance tool, so an abort needs these copies to go back to.
    for (int i = 0; i < FogLayerCount; ++i) copies[i] = FogLayers[i];
    const PreviewEntry preview;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - 130, y1 = cy - 100, x2 = cx + 130, y2 = cy + 114;
    int8_t choice = -1;
    bool again = true;
    // One round per opening of the window. "Use mouse" closes it and asks for another round; any
    // other way out of the inner loop ends both.
    while (again) {
        again = false;
        HideMouseCursor();
        OpenCloseWindow(x1, y1, x2, y2, "Fog parameters", 1);
        PollChoiceButtons(x1, x2, y2, 1, 1);
        DefineFogControls(x1, y1, x2);
        DrawFogControls(x1, y1, x2);
        for (;;) {
            PollToggleBoxes(ToggleUseFog, ToggleLayered);
            // A constant fog uses the distance alone, so only field 0 can be edited; the range
            // matches what StoreFogFields reads.
            PollEditFields(0, ToggleBoxes[ToggleLayered].state ? 4 : 0);
            const int layer = PollOptionButtons(OptionLayerFirst, OptionLayerLast);
            // A negative result means no option was clicked, and a click on the layer already
            // shown is ignored. Option 14 asks for layer 4.
            if (layer >= 0 && layer - OptionLayerFirst + 1 != CurrentFogLayer) {
                // The fields go into the old layer before the number changes, or they would land
                // in the new one. If one is invalid the layer stays, and the calls below put its
                // button and stored values back on screen.
                if (StoreFogFields()) CurrentFogLayer = layer - OptionLayerFirst + 1;
                DefineFogControls(x1, y1, x2);
                DrawFogControls(x1, y1, x2);
            }
            const int button = PollButtons(ButtonColour, ButtonUseMouse);
            if (button == ButtonColour) {
                FogLayer& f = FogLayers[CurrentFogLayer - 1];
                // The colour is edited in the layer itself, not in a copy, so it does not wait for
                // Ok.
                EditRgbColour(f.r, f.g, f.b, "Fog's color");
                HideMouseCursor();
                DrawColourButton(x2 - 150, y1 + 52, f.r, f.g, f.b);
                ShowMouseCursor();
            } else if (button == ButtonUseMouse) {
                // The window is closed before the picking starts so that it does not cover the
                // view, and the next round opens it again with the new distance.
                HideMouseCursor();
                OpenCloseWindow(x1, y1, x2, y2, "", 0);
                FogLayer& f = FogLayers[CurrentFogLayer - 1];
                f.distance = PickDistanceFromCamera(f.distance);
                SetMouseCursorShape(1);
                again = true;
                break;
            }
            choice = PollChoiceButtons(x1, x2, y2, 0, 1);
            if (choice == -1) DropStrayKey();
            // An invalid field keeps the dialog open: continue skips the test that would end the
            // loop, and choice is set afresh on the next pass.
            if (choice == 0 && !StoreFogFields()) continue;
            if (choice != -1) break;
        }
    }
    // Puts back all the layers, not just the one on display, because a switch may have stored
    // several of them.
    if (choice == 2)
        for (int i = 0; i < FogLayerCount; ++i) FogLayers[i] = copies[i];
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    // Restored after the window is gone, so the swatch is not seen changing colour.
    preview.Restore();
    ShowMouseCursor();
}

void EditAtmosphere() {
    // The replacement is made in the settings themselves, before the fields are defined, so that
    // the dialog opens with 10 in its distance field.
    if (Atmosphere.distance == 0) Atmosphere.distance = 10.0f;
    const PreviewEntry preview;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - 110, y1 = cy - 180, x2 = cx + 110, y2 = cy + 180;
    int8_t choice = -1;
    bool again = true;
    // The same scheme as the fog dialog: another round only after "Use mouse".
    while (again) {
        again = false;
        HideMouseCursor();
        OpenCloseWindow(x1, y1, x2, y2, "Atmosphere parameters", 1);
        PollChoiceButtons(x1, x2, y2, 1, 0);
        DefineAtmosphereControls(x1, y1, x2);
        DrawToggleBox(ToggleUseAtmosphere);
        for (int id = 0; id <= 6; ++id) DrawEditField(id);
        for (int id = OptionTypeFirst; id <= OptionTypeLast; ++id) DrawOptionButton(id);
        DrawButton(ButtonUseMouse);
        DrawColourButton(x2 - 60, y1 + 32, Atmosphere.r, Atmosphere.g, Atmosphere.b);
        ShowMouseCursor();
        for (;;) {
            PollToggleBoxes(ToggleUseAtmosphere, ToggleUseAtmosphere);
            PollEditFields(0, 6);
            PollOptionButtons(OptionTypeFirst, OptionTypeLast);
            const int button = PollButtons(ButtonColour, ButtonUseMouse);
            if (button == ButtonColour) {
                // The colour goes straight into the settings, while the numbers, the switch and
                // the type stay in their controls until Ok.
                EditRgbColour(Atmosphere.r, Atmosphere.g, Atmosphere.b, "Atmosphere's color");
                HideMouseCursor();
                DrawColourButton(x2 - 60, y1 + 32, Atmosphere.r, Atmosphere.g, Atmosphere.b);
                ShowMouseCursor();
            } else if (button == ButtonUseMouse) {
                HideMouseCursor();
                OpenCloseWindow(x1, y1, x2, y2, "", 0);
                Atmosphere.distance = PickDistanceFromCamera(Atmosphere.distance);
                SetMouseCursorShape(1);
                again = true;
                break;
            }
            choice = PollChoiceButtons(x1, x2, y2, 0, 0);
            if (choice == -1) DropStrayKey();
            if (choice == 0) {
                // Read into locals first, so that an invalid field leaves every setting as it was.
                float distance = 0, scattering = 0, eccentricity = 0, threshold = 0, jitter = 0;
                int32_t samples = 0, level = 0;
                if (!ReadFloatField(0, distance) || !ReadFloatField(1, scattering) || !ReadFloatField(2, eccentricity) ||
                    !ReadIntegerField(3, 0, 255, samples) || !ReadFloatField(4, threshold) ||
                    !ReadIntegerField(5, 0, 255, level) || !ReadFloatField(6, jitter))
                    continue;
                Atmosphere.distance = distance;
                Atmosphere.scattering = scattering;
                Atmosphere.eccentricity = eccentricity;
                // The range 0..255 demanded above is what makes this narrowing keep the value.
                Atmosphere.samples = static_cast<uint8_t>(samples);
                Atmosphere.aaThreshold = threshold;
                Atmosphere.aaLevel = static_cast<uint8_t>(level);
                Atmosphere.jitter = jitter;
                Atmosphere.on = ToggleBoxes[ToggleUseAtmosphere].state ? 1 : 0;
                const int type = FindSelectedOption(OptionTypeFirst, OptionTypeLast);
                // Ids 11..15 become types 1..5, "Mie murky" being 13 - 10 = 3. Without a selected
                // option the type is left alone.
                if (type >= 0) Atmosphere.type = static_cast<uint8_t>(type - 10);
            }
            if (choice != -1) break;
        }
    }
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    preview.Restore();
    ShowMouseCursor();
}

void EditRenderSetup() {
    // Tested before anything is opened or hidden, so this return has nothing to put back.
    if (WarnIfNoCamera(1)) return;
    SetMouseCursorShape(1);
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    const int32_t x1 = cx - 95, y1 = cy - 120, x2 = cx + 95, y2 = cy + 125;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "Render setup", 1);
    PollChoiceButtons(x1, x2, y2, 1, 1);
    PrintStatusLine("Please read the POV-Ray documentation for more information");
    const int32_t fx = x2 - 70;
    DefineNumberField(0, fx, y1 + 32, "Adaptive depth ctrl", "%.4g", RayGlobal.adcBailout, 7, "");
    DefineNumberField(1, fx, y1 + 52, "Assumed gamma", "%.1f", RayGlobal.assumedGamma, 7, "");
    DefineIntegerField(2, fx, y1 + 72, "Max trace level", RayGlobal.maxTraceLevel, 7, "");
    DefineIntegerField(3, fx, y1 + 92, "Max intersection", RayGlobal.maxIntersections, 7, "");
    DefineIntegerField(4, fx, y1 + 112, "Number of waves", RayGlobal.numberOfWaves, 7, "");
    const char* const waves[3] = {"Irid wavelenght R", "Irid wavelenght G", "Irid wavelenght B"};
    // Fields 5, 6 and 7 are the red, green and blue wavelengths, elements 0, 1 and 2 of the array;
    // the storing below follows the same order.
    for (int i = 0; i < 3; ++i)
        DefineNumberField(5 + i, fx, y1 + 132 + 20 * i, waves[i], "%.3f", RayGlobal.iridWavelength[i], 7, "");
    DefineToggleBox(11, x1 + 14, y1 + 196, "Generate hidden objects", Config.GenerateHidden,
                    "Generate or not hidden objects");
    for (int id = 0; id <= 7; ++id) DrawEditField(id);
    DrawToggleBox(11);
    ShowMouseCursor();
    int8_t choice = -1;
    // No control here writes to the settings while the loop runs, so leaving without Ok needs no
    // copy to restore.
    for (;;) {
        PollEditFields(0, 7);
        PollToggleBoxes(11, 11);
        choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        if (choice == -1) DropStrayKey();
        if (choice == 0) {
            float bailout = 0, gamma = 0, waveR = 0, waveG = 0, waveB = 0;
            // Inside this block waves is the number typed in field 4 and hides the array of labels
            // with the same name.
            int32_t trace = 0, intersections = 0, waves = 0;
            // Nothing is stored until all eight fields are good. The gamma is held between
            // AssumedGammaMin and AssumedGammaMax, and the integers have a lower limit of 1, so a
            // zero is refused.
            if (!ReadFloatField(0, bailout) || !ReadFloatFieldWithin(1, AssumedGammaMin, AssumedGammaMax, gamma) || !ReadIntegerField(2, 1, 256, trace) ||
                !ReadIntegerField(3, 1, 1000000, intersections) || !ReadIntegerField(4, 1, 1000, waves) ||
                !ReadFloatField(5, waveR) || !ReadFloatField(6, waveG) || !ReadFloatField(7, waveB))
                continue;
            RayGlobal.adcBailout = bailout;
            RayGlobal.assumedGamma = gamma;
            RayGlobal.maxTraceLevel = trace;
            RayGlobal.maxIntersections = intersections;
            RayGlobal.numberOfWaves = waves;
            RayGlobal.iridWavelength[0] = waveR;
            RayGlobal.iridWavelength[1] = waveG;
            RayGlobal.iridWavelength[2] = waveB;
            // This switch belongs to the configuration, unlike the numbers above, which are
            // POV-Ray's global settings.
            Config.GenerateHidden = ToggleBoxes[11].state ? 1 : 0;
        }
        if (choice != -1) break;
    }
    // The button must be up before the window goes, or the same press could reach the screen
    // underneath.
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    SetMouseCursorShape(1);
    ShowMouseCursor();
}
