// "RENDERING PARAMETERS FOR POV-RAY": the switches of the "Final" and
// "Region" renders and the radiosity settings.
#include <cstdio>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/render/dialog_fields.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"

// The columns follow the struct, not the order of the fields on screen; FillRadiosityFields does
// the reordering. "2Bounce" differs from "Normal" only in its recursion limit, 2 instead of 1.
const RadiosityPresetValues RadiosityPresets[6] = {
    {200, 0.3f, 0.5f, 10.0f, 0.75f, 7, 0.017f, 3.3f, 1},   // "Manual": changes no field
    {10, 0.3f, 0.0f, 10.0f, 0.8f, 1, 0.015f, 3.3f, 1},     // "Debug"
    {80, 0.4f, 0.6f, 10.0f, 0.9f, 5, 0.025f, 3.3f, 1},     // "Fast"
    {200, 0.3f, 0.5f, 10.0f, 0.75f, 7, 0.017f, 3.3f, 1},   // "Normal"
    {200, 0.3f, 0.5f, 10.0f, 0.75f, 7, 0.017f, 3.3f, 2},   // "2Bounce"
    {800, 0.2f, 0.5f, 4.0f, 0.7f, 9, 0.01f, 3.3f, 1},      // "Final"
};

namespace {

// Control ids.
constexpr int ToggleFirstLeft = 10, ToggleLastLeft = 14;   // buffer .. ascii report
// Toggles, option buttons and edit fields live in separate arrays, so the same number may serve in
// more than one of them: 21 is both the antialiasing toggle and the "Other resolution" option.
constexpr int ToggleAntialias = 21, ToggleLightBuffer = 22, ToggleVistaBuffer = 23;
constexpr int TogglePause = 27, ToggleBoundingBoxes = 28, ToggleRadiosity = 29;
constexpr int OptionResolutionFirst = 15, OptionResolutionOther = 21;   // 15..20 fixed sizes, 21 other
// Id 22 belongs to no option, which is why the drawing loop steps over it.
constexpr int OptionQualityFirst = 23, OptionQualityLast = 26;
// The preset's index is its id less 27, so "Normal", id 30, is entry 3 of RadiosityPresets.
constexpr int OptionPresetFirst = 27, OptionPresetLast = 32;            // Manual .. Final
constexpr int FieldThreshold = 0, FieldJitter = 1, FieldDepth = 2;
constexpr int FieldRadiosityFirst = 3, FieldRadiosityLast = 11;
// Id 12 is left out between the radiosity fields and these two.
constexpr int FieldWidth = 13, FieldHeight = 14;

// The radiosity fields in id order: 3 brightness, 4 count, 5 distance
// maximum, 6 error bound, 7 gray threshold, 8 low error factor, 9 minimum
// reuse, 10 nearest count, 11 recursion limit.
void FillRadiosityFields(const RadiosityPresetValues& p, bool draw) {
    // Everything becomes a double here so that one loop can fill the nine fields. The position in
    // this array decides the field: values[2], the distance maximum, goes to field 5.
    const double values[9] = {p.brightness,    static_cast<double>(p.count), p.distanceMaximum,
                              p.errorBound,    p.grayThreshold,             p.lowErrorFactor,
                              p.minimumReuse,  static_cast<double>(p.nearestCount),
                              static_cast<double>(p.recursionLimit)};
    for (int i = 0; i < 9; ++i) {
        const int id = FieldRadiosityFirst + i;
        // The count, the nearest count and the recursion limit are whole numbers and are shown
        // without decimals; the others get three.
        const bool integer = id == 4 || id == 10 || id == 11;
        std::snprintf(EditFields[id].value, sizeof EditFields[id].value, integer ? "%.0f" : "%.3f", values[i]);
        // The text and the number of a field are set together, so a preset does not leave the two
        // disagreeing. The text is rounded, the number is passed on as it is.
        SetEditFieldNumber(id, values[i]);
        if (draw) DrawEditField(id);
    }
}

// Everything the Ok button stores, read and checked first: nothing is
// stored unless every field holds a valid number.
bool ReadFields(double& threshold, double& jitter, int32_t& depth, int32_t& width, int32_t& height,
                RadiositySettings& radiosity) {
    // Holds the six float fields 3, 5, 6, 7, 8 and 9 in that order; the gaps are the integer
    // fields, which have variables of their own.
    float f[6];
    int32_t count = 0, nearest = 0, recursion = 0;
    // The chain stops at the first bad field. The width and height must be valid even when a fixed
    // resolution is chosen, and the radiosity values even when radiosity is off. The plain outputs
    // may already be changed when a later field fails, so the caller must not use them after
    // false.
    if (!ReadDoubleField(FieldThreshold, threshold) || !ReadDoubleField(FieldJitter, jitter) ||
        !ReadIntegerField(FieldDepth, 1, 9, depth) || !ReadIntegerField(FieldWidth, 1, 32767, width) ||
        !ReadIntegerField(FieldHeight, 1, 32767, height) || !ReadFloatField(3, f[0]) ||
        !ReadIntegerField(4, 1, 1000000, count) || !ReadFloatField(5, f[1]) || !ReadFloatField(6, f[2]) ||
        !ReadFloatField(7, f[3]) || !ReadFloatField(8, f[4]) || !ReadFloatField(9, f[5]) ||
        !ReadIntegerField(10, 1, 1000000, nearest) || !ReadIntegerField(11, 1, 1000000, recursion))
        return false;
    // Reached only when all fields are good, so the structure is never half filled. The on and
    // preset members are left for the caller, which takes them from the controls.
    radiosity.brightness = f[0];
    radiosity.count = count;
    radiosity.distanceMaximum = f[1];
    radiosity.errorBound = f[2];
    radiosity.grayThreshold = f[3];
    radiosity.lowErrorFactor = f[4];
    radiosity.minimumReuse = f[5];
    radiosity.nearestCount = nearest;
    radiosity.recursionLimit = recursion;
    return true;
}

}  // namespace

uint8_t EditRenderOptions() {
    // This has to come before the controls are defined, because they take their first state from
    // the flags. "Continue image" and the three resolutions therefore open unselected whatever the
    // configuration held.
    for (int flag : {FlagContinueTrace, FlagResolutionOther, FlagResolution800x600, FlagResolution1024x768})
        SetRenderOptionFlag(flag, 0);
    FlushKeyboard();
    // Remembered so that the cursor is shown again at the end only if it was visible on entry.
    const bool cursorWasShown = MouseCursorState == 1;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    // The window is 480 by 315 around the centre of the screen, and every control is placed from
    // its edges. With the centre at 320,240 it runs from 80,85 to 560,400.
    const int32_t x1 = cx - 240, y1 = cy - 155, x2 = cx + 240, y2 = cy + 160;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "RENDERING PARAMETERS FOR POV-RAY", 1);
    // The result is ignored here; only the call in the loop, with 0 as the fourth argument,
    // decides how the dialog ends.
    PollChoiceButtons(x1, x2, y2, 1, 1);
    // A read-only view for the first states; changes go through SetRenderOptionFlag, which keeps
    // the flags at 0 or 1.
    const uint8_t* flags = RenderOptionFlags;

    // Left column: the buffers and displays, then antialiasing in its box.
    struct Toggle {
        int id, flag;
        const char* label;
        const char* help;
    };
    // The same table serves again after Ok to store the states, so a row ties an id to its flag in
    // both directions.
    const Toggle left[5] = {
        {10, FlagBufferImage, "Buffer enabled", "Image buffer fixed to 128 Kb"},
        {11, FlagContinueTrace, "Continue image", "Continue abordted trace"},
        {12, FlagVideoDisable, "No graphic mode", "Just display number lines"},
        {13, FlagLevelOfGray, "64 levels of gray", "Graphic in gray levels"},
        {14, FlagAsciiReport, "Ascii Report", "Generate a ascii report"},
    };
    const int32_t lx = x1 + 12;
    for (int i = 0; i < 5; ++i)
        DefineToggleBox(left[i].id, lx, y1 + 30 + 19 * i, left[i].label, flags[left[i].flag], left[i].help);
    DrawBevelRect(x1 + 8, y1 + 126, x1 + 152, y1 + 226, 1);
    DefineToggleBox(ToggleAntialias, lx, y1 + 134, "Antialiasing", flags[FlagAntialiasing], "Enabled antialiasing");
    DefineNumberField(FieldThreshold, x1 + 100, y1 + 158, "Threshold", "%.1f", Config.AntiAliasValue, 4,
                      "Set antialiasing");
    DefineNumberField(FieldJitter, x1 + 100, y1 + 180, "Jitter", "%.1f", Config.JitterValue, 4, "Set jitter value");
    DefineIntegerField(FieldDepth, x1 + 100, y1 + 202, "Depth", Config.AntiAliasDepth, 4, "Set antialiasing depth");

    // Middle column: the resolutions, the other size, the helpers.
    const char* const sizes[7][2] = {
        {"Resolution 128x96", "Render in 128x96 pixels"},     {"Resolution 320x200", "Render in 320x200 pixels"},
        {"Resolution 320x240", "Render in 320x240 pixels"},   {"Resolution 640x480", "Render in 640x480 pixels"},
        {"Resolution 800x600", "Render in 800x600 pixels"},   {"Resolution 1024x768", "Render in 1024x768 pixels"},
        {"Other resolution", "Render in a specific resolution"},
    };
    const int32_t mx = x1 + 162;
    for (int i = 0; i < 7; ++i) {
        // Option 21 ("Other") is flag 15; options 15..20 are flags 16..21.
        const int flag = i == 6 ? FlagResolutionOther : FlagResolution128x96 + i;
        DefineOptionButton(OptionResolutionFirst + i, mx, y1 + 30 + 17 * i, sizes[i][0], flags[flag], sizes[i][1]);
    }
    // The two sizes are shown at all times but can be edited only while "Other resolution" is
    // selected.
    DefineIntegerField(FieldWidth, mx + 70, y1 + 154, "Width X", Config.ResolutionX, 4, "Set X width");
    DefineIntegerField(FieldHeight, mx + 70, y1 + 174, "Height Y", Config.ResolutionY, 4, "Set Y height");
    DefineToggleBox(TogglePause, mx, y1 + 198, "Pause after trace", flags[FlagPauseAfterTrace], "Hit a key to continue...");
    DefineToggleBox(ToggleBoundingBoxes, mx, y1 + 215, "Bounding boxes", flags[FlagBoundingBoxes], "Optimize rendering speed");
    DefineToggleBox(ToggleLightBuffer, mx, y1 + 232, "Light buffer", flags[FlagLightBuffer], "Use light buffer");
    DefineToggleBox(ToggleVistaBuffer, mx, y1 + 249, "Vista buffer", flags[FlagVistaBuffer], "Use vista buffer");

    // Bottom row: the qualities.
    DrawBevelRect(x1 + 8, y2 - 36, x1 + 312, y2 - 12, 1);
    const char* const qualities[4][2] = {
        {"Quick", "Just colors"}, {"ambiante", "With shadows"}, {"textures", "With textures"},
        {"Best", "Best, reflexion & refraction"}};
    // Relies on the four quality flags being consecutive: option 23 + i stands for flag 22 + i, so
    // "Best", option 26, is flag 25.
    for (int i = 0; i < 4; ++i)
        DefineOptionButton(OptionQualityFirst + i, x1 + 14 + 75 * i, y2 - 30, qualities[i][0],
                           flags[FlagQualityQuick + i], qualities[i][1]);

    // Right column: radiosity.
    const int32_t rx = x1 + 322, fx = x2 - 50;
    DrawBevelRect(rx - 4, y1 + 24, x2 - 8, y1 + 276, 1);
    DefineToggleBox(ToggleRadiosity, rx, y1 + 30, "Radiosity", Radiosity.on, "Enabled radiosity rendering");
    // The rows must stay in the order of the field ids used by FillRadiosityFields. "Depth" here
    // is the distance maximum, not the antialiasing depth of field 2.
    const struct {
        const char* label;
        const char* help;
    } radiosityFields[9] = {
        {"Brightness level", "Radiosity brightness"}, {"Count", "Set radiosity count"},
        {"Depth", "Set radiosity distance max"},      {"Error Bound", "Set radiosity error bound"},
        {"Gray threshold", "Set radiosity gray threshold"}, {"Low error factor", "Set Radiosity low err factor"},
        {"Minimum reuse", "Set radiosity min reuse"}, {"Nearest count", "Set radiosity nearest count"},
        {"Recursion limit", "Set radiosity recursion limit"},
    };
    // The fields start empty; they must exist before FillRadiosityFields can write into them.
    for (int i = 0; i < 9; ++i)
        DefineEditField(FieldRadiosityFirst + i, fx, y1 + 50 + 18 * i, radiosityFields[i].label, "", 4,
                        radiosityFields[i].help);
    // The present settings are put in the form of a preset so that the same function can fill the
    // fields. Nothing is drawn yet, as all the controls are drawn together below.
    const RadiosityPresetValues current = {Radiosity.count,          Radiosity.errorBound,     Radiosity.grayThreshold,
                                           Radiosity.distanceMaximum, Radiosity.lowErrorFactor, Radiosity.nearestCount,
                                           Radiosity.minimumReuse,    Radiosity.brightness,     Radiosity.recursionLimit};
    FillRadiosityFields(current, false);
    const char* const presets[6][2] = {{"Manual", "Set radiosity manually"}, {"Debug", "Debug radiosity mode"},
                                       {"Fast", "Fast radiosity mode"},      {"Normal", "Normal radiosity mode"},
                                       {"2Bounce", "Quite good quality"},    {"Final", "Final quality mode"}};
    // Two columns of three: "2Bounce" is i = 4, so it lands in column 1, row 1, at rx + 72 and y1
    // + 234.
    for (int i = 0; i < 6; ++i)
        DefineOptionButton(OptionPresetFirst + i, rx + 72 * (i / 3), y1 + 216 + 18 * (i % 3), presets[i][0],
                           Radiosity.preset == i ? 1 : 0, presets[i][1]);

    // Drawing waits until every control is defined. The ids are listed because they have gaps, and
    // a new control must be added here as well to appear.
    for (int id : {10, 11, 12, 13, 14, 21, 22, 23, 27, 28, 29}) DrawToggleBox(id);
    for (int id = OptionResolutionFirst; id <= OptionPresetLast; ++id)
        if (id != 22) DrawOptionButton(id);
    for (int id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14}) DrawEditField(id);
    ShowMouseCursor();

    // Starting from the selected button means that opening the dialog is not taken for a change of
    // preset, which would overwrite the stored values with those of the table.
    int preset = FindSelectedOption(OptionPresetFirst, OptionPresetLast);
    int8_t choice = -1;
    double threshold = 0, jitter = 0;
    int32_t depth = 0, width = 0, height = 0;
    // A working copy: the global settings are replaced in one assignment after Ok, so the other
    // ways out leave them alone.
    RadiositySettings radiosity = Radiosity;
    for (;;) {
        PollOptionButtons(OptionResolutionFirst, OptionResolutionOther);
        PollToggleBoxes(ToggleFirstLeft, ToggleLastLeft);
        PollOptionButtons(OptionQualityFirst, OptionQualityLast);
        PollOptionButtons(OptionPresetFirst, OptionPresetLast);
        const int chosen = FindSelectedOption(OptionPresetFirst, OptionPresetLast);
        // The fields are refilled only when the selection changes, not on every pass. Choosing
        // "Fast" gives id 29, index 2, and a count of 80. "Manual" is index 0 and keeps the
        // numbers on screen as a starting point for editing.
        if (chosen != preset) {
            preset = chosen;
            const int index = preset - OptionPresetFirst;
            if (index >= 1 && index <= 5) FillRadiosityFields(RadiosityPresets[index], true);
        }
        PollToggleBoxes(ToggleAntialias, ToggleVistaBuffer);
        PollToggleBoxes(TogglePause, ToggleRadiosity);
        PollEditFields(FieldThreshold, FieldDepth);
        // Under a named preset the radiosity fields are not polled, so its values can't be edited
        // while its button is selected.
        if (preset == OptionPresetFirst) PollEditFields(FieldRadiosityFirst, FieldRadiosityLast);
        if (OptionButtons[OptionResolutionOther].state == 1) PollEditFields(FieldWidth, FieldHeight);
        choice = PollChoiceButtons(x1, x2, y2, 0, 1);
        // Comes last in the pass, when every active control has been polled and no choice was
        // made.
        if (choice == -1) DropStrayKey();
        // Ok counts only if every field can be read; otherwise the loop goes on with the controls
        // as they are.
        if (choice == 0 && !ReadFields(threshold, jitter, depth, width, height, radiosity)) {
            choice = -1;   // a field is wrong: the box said which; the dialog stays
            continue;
        }
        if (choice != -1) break;
    }

    if (choice == 0) {
        // From here on nothing can fail: the fields were checked in the loop, and the remaining
        // states come straight from the controls.
        for (int i = 0; i < 5; ++i) SetRenderOptionFlag(left[i].flag, ToggleBoxes[left[i].id].state);
        SetRenderOptionFlag(FlagPauseAfterTrace, ToggleBoxes[TogglePause].state);
        SetRenderOptionFlag(FlagBoundingBoxes, ToggleBoxes[ToggleBoundingBoxes].state);
        SetRenderOptionFlag(FlagLightBuffer, ToggleBoxes[ToggleLightBuffer].state);
        SetRenderOptionFlag(FlagVistaBuffer, ToggleBoxes[ToggleVistaBuffer].state);
        SetRenderOptionFlag(FlagAntialiasing, ToggleBoxes[ToggleAntialias].state);
        // Every resolution flag is rewritten, so the previous size is cleared along with the new
        // one being set. "Resolution 640x480" is i = 3, option 18, and goes to flag 19.
        SetRenderOptionFlag(FlagResolutionOther, OptionButtons[OptionResolutionOther].state);
        for (int i = 0; i < 6; ++i)
            SetRenderOptionFlag(FlagResolution128x96 + i, OptionButtons[OptionResolutionFirst + i].state);
        for (int i = 0; i < 4; ++i)
            SetRenderOptionFlag(FlagQualityQuick + i, OptionButtons[OptionQualityFirst + i].state);
        // The locals hold the values of the last successful ReadFields, the one that let the loop
        // end with Ok.
        Config.AntiAliasValue = threshold;
        Config.JitterValue = jitter;
        Config.AntiAliasDepth = depth;
        Config.ResolutionX = width;
        Config.ResolutionY = height;
        radiosity.on = ToggleBoxes[ToggleRadiosity].state != 0 ? 1 : 0;
        // When no preset button is selected the preset is stored as 0, "Manual".
        radiosity.preset = static_cast<uint8_t>(preset >= OptionPresetFirst ? preset - OptionPresetFirst : 0);
        Radiosity = radiosity;
    }
    // Waiting for the release keeps the click that closed the dialog from acting on what lies
    // under it.
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    if (cursorWasShown) ShowMouseCursor();
    // The loop ends only with a choice other than -1, so the conversion to unsigned does not turn
    // "no choice" into 255.
    return static_cast<uint8_t>(choice);
}
