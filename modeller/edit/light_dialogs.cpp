// The light dialogs: marker size, colour and the setup of each kind with its
// lens flare.
//
// The setup windows are wider than the text widths of the interface font
// need (every label stays inside its window).
//
// Setup widget ids, shared by the four kinds: check boxes 11 fade, 12
// atmosphere, 13 attenuation, 14 shadows, 15 on, 16 show cone (spot and
// cylinder) or jitter (area), 17 jitter and 18 area (spot); options 11 and
// 12 the fade power; edit 0 the fade distance, 1-3 the location, then the
// kind's own fields; sliders 0 and 1 the area sizes; button 59 the flare.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "modeller/core/dosutil.h"
#include "modeller/edit/light_family.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/setup_dialog.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/input.h"

namespace {

constexpr int FlareButton = 59;
constexpr uint8_t LabelColour = 15;

bool IsLight(LightKind kind, int i) { return i >= 1 && i <= LightCountOf(kind); }
uint8_t OwnCone(const LightFields& f) { return f.showCone ? *f.showCone : 0; }

// ---- Size --------------------------------------------------------------------------------

// The star of half-size g at (cx, cy) in the light colour, and the rest of
// its eight rays out to 60 pixels in the interface colour, wiping out a
// larger star drawn before.
void DrawSizePreview(int32_t cx, int32_t cy, int32_t g) {
    static const int32_t Rays[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    HideMouseCursor();
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    for (const auto& ray : Rays) {
        DrawLine(cx, cy, cx + ray[0] * g, cy + ray[1] * g, InterfaceColors.helpText);
        DrawLine(cx + ray[0] * (g + 1), cy + ray[1] * (g + 1), cx + ray[0] * 60, cy + ray[1] * 60,
                 InterfaceColors.ColorInterface);
    }
}

// ---- Setup ---------------------------------------------------------------------------------

// Where a dialog puts the groups every kind has.
struct SetupLayout {
    int32_t commonX, commonY;    // fade group and check boxes
    int32_t locationX, locationY; // edits 1-3 (and 4-6 below them for a target)
    int32_t flareX, flareY, flareWidth;
};

void DefineCommon(const LightFields& f, const SetupLayout& at) {
    const int32_t x = at.commonX, y = at.commonY;
    DefineToggleBox(11, x, y, "Fade source", *f.fade ? 1 : 0, "Light fading or not");
    DefineNumberField(0, x + 115, y + 20, "Fade distance", *f.fadeDistance, "%.4g", 7, "Set fading distance");
    DefineOptionButton(11, x, y + 42, "Fade power linear", *f.fadePower != FadeQuadratic ? 1 : 0, "Use linear algo");
    DefineOptionButton(12, x, y + 60, "Fade power quadratic", *f.fadePower == FadeQuadratic ? 1 : 0,
                       "Use uadradic algo");
    DefineToggleBox(12, x, y + 84, "Use atmospheric effect", *f.atmosphere ? 1 : 0, "With atmosphere");
    DefineToggleBox(13, x, y + 102, "Atmospheric attenuation", *f.atmosphericAttenuation ? 1 : 0, "With atmosphere");
    DefineToggleBox(14, x, y + 120, "Cast shadows", *f.shadows ? 1 : 0, "Cast shadows on objects");
    DefineToggleBox(15, x, y + 138, "Light on", *f.on ? 1 : 0, "Switch light on/off");
    if (f.showCone) DefineToggleBox(16, x, y + 156, "Show cone", *f.showCone ? 1 : 0, "Show light cone or not");
    for (int id = 11; id <= (f.showCone ? 16 : 15); ++id) DrawToggleBox(id);
    DrawOptionButton(11);
    DrawOptionButton(12);

    static const char* const Labels[6] = {"Location X", "Location Y", "Location Z", "Point at X", "Point at Y",
                                          "Point at Z"};
    static const char* const Helps[6] = {"Set X location", "Set Y location", "Set Z location", "Set point at on X",
                                         "Set point at on Y", "Set point at on Z"};
    for (int k = 0; k < (f.pointAt ? 6 : 3); ++k) {
        const float* point = k < 3 ? f.location : f.pointAt;
        // Y and Z negated exactly, so that an untouched field reads back
        // bit for bit; a 0 shows without a sign all the same.
        const double shown = (k % 3 == 0) ? point[0] : -static_cast<double>(point[k % 3]);
        DefineNumberField(1 + k, at.locationX, at.locationY + 20 * k + (k >= 3 ? 6 : 0), Labels[k], shown, "%.4g", 7,
                          Helps[k]);
    }

    DrawText(at.flareX, at.flareY + 4, "Lens Flare", LabelColour);
    DefineFlareButton(FlareButton, at.flareX + 90, at.flareY, at.flareWidth, f.flare->c_str());
    DrawButton(FlareButton);
}

// The area group of spot and area lights: axes in edits axisId..axisId + 5,
// sizes in sliders 0 and 1, the adaptive depth and the jitter box.
struct AreaWidgets {
    int axisId, adaptiveId, adaptiveWidth, jitterBox;
    int32_t axisY, sliderY, adaptiveY, jitterY;
    const char* size1;   // slider help texts
    const char* size2;
};

void DefineAreaWidgets(const LightFields& f, int32_t x, const AreaWidgets& a) {
    static const char* const Labels[6] = {"Axis 1 X", "Axis 1 Y", "Axis 1 Z", "Axis 2 X", "Axis 2 Y", "Axis 2 Z"};
    static const char* const Helps[6] = {"Set X lenght 1", "Set Y lenght 1", "Set Z lenght 1",
                                         "Set X lenght 2", "Set Y lenght 2", "Set Z lenght 2"};
    for (int k = 0; k < 6; ++k)
        DefineNumberField(a.axisId + k, x + 85, a.axisY + 20 * k + (k >= 3 ? 6 : 0), Labels[k],
                          (k < 3 ? f.axis1 : f.axis2)[k % 3], "%.4g", 7, Helps[k]);
    DrawText(x, a.sliderY - 6, "Size1", LabelColour);
    DrawText(x, a.sliderY + 19, "Size2", LabelColour);
    DefineSlider(0, x + 65, a.sliderY, 40, 0, 30, static_cast<float>(*f.size1), 1, a.size1);
    DefineSlider(1, x + 65, a.sliderY + 25, 40, 0, 30, static_cast<float>(*f.size2), 1, a.size2);
    DrawSlider(0);
    DrawSlider(1);
    DefineNumberField(a.adaptiveId, x + 85, a.adaptiveY, "Adaptive", *f.adaptive, "%.4g",
                      static_cast<uint8_t>(a.adaptiveWidth), "");
    DefineToggleBox(a.jitterBox, x, a.jitterY, "Jitter", *f.jitter ? 1 : 0, "");
    DrawToggleBox(a.jitterBox);
}

// Every field read back: numbers into a copy first, so that a refused value
// leaves the light as it was. Y and Z of points are shown negated.
struct SetupValues {
    float fadeDistance, location[3], pointAt[3], axis1[3], axis2[3], adaptive;
    // The check boxes 11 to 18 (by id), the fade power pair and the sizes.
    bool box[19];
    bool quadratic;
    int32_t size1, size2;
};

bool ReadPoint(int firstId, float point[3]) {
    for (int k = 0; k < 3; ++k) {
        if (!ReadNumberField(firstId + k, point[k])) return false;
        if (k > 0) point[k] = -point[k];
    }
    return true;
}

bool ReadAxis(int firstId, float axis[3]) {
    for (int k = 0; k < 3; ++k)
        if (!ReadNumberField(firstId + k, axis[k])) return false;
    return true;
}

bool ReadSetup(const LightFields& f, int axisId, int adaptiveId, SetupValues& v) {
    if (!ReadNumberField(0, v.fadeDistance) || !ReadPoint(1, v.location)) return false;
    if (f.pointAt && !ReadPoint(4, v.pointAt)) return false;
    if (f.axis1 && (!ReadAxis(axisId, v.axis1) || !ReadAxis(axisId + 3, v.axis2) ||
                    !ReadNumberField(adaptiveId, v.adaptive)))
        return false;
    // POV-Ray renders no area light of zero lights along an axis.
    const bool area = f.kind == LightArea || (f.areaLight && ToggleBoxes[18].state == 1);
    if (f.axis1 && area && (static_cast<int>(Sliders[0].value) < 1 || static_cast<int>(Sliders[1].value) < 1)) {
        ShowErrorBox("An area light needs at least one|light along each axis (Size1, Size2) !");
        return false;
    }
    for (int id = 11; id <= 18; ++id) v.box[id] = ToggleBoxes[id].state == 1;
    v.quadratic = FindSelectedOption(11, 12) == 12;
    v.size1 = static_cast<int32_t>(Sliders[0].value);
    v.size2 = static_cast<int32_t>(Sliders[1].value);
    return true;
}

void StoreSetup(LightFields& f, const SetupValues& v, int jitterBox) {
    *f.fade = v.box[11];
    *f.fadeDistance = v.fadeDistance;
    *f.fadePower = v.quadratic ? FadeQuadratic : FadeLinear;
    *f.atmosphere = v.box[12];
    *f.atmosphericAttenuation = v.box[13];
    *f.shadows = v.box[14];
    *f.on = v.box[15];
    if (f.showCone) *f.showCone = v.box[16];
    for (int k = 0; k < 3; ++k) f.location[k] = v.location[k];
    if (f.pointAt)
        for (int k = 0; k < 3; ++k) f.pointAt[k] = v.pointAt[k];
    if (!f.axis1) return;
    for (int k = 0; k < 3; ++k) {
        f.axis1[k] = v.axis1[k];
        f.axis2[k] = v.axis2[k];
    }
    *f.size1 = v.size1;
    *f.size2 = v.size2;
    *f.adaptive = v.adaptive;
    if (jitterBox >= 11 && jitterBox <= 18) *f.jitter = v.box[jitterBox];
    if (f.areaLight) *f.areaLight = v.box[18];
}

}  // namespace

void EditLightSize(LightKind kind, int i) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    if (!info || !IsLight(kind, i)) return;
    LightFields f = GetLightFields(kind, i);
    const DialogBox box = OpenDialog(240, 215, info->sizeTitle);
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    DrawBevelRect(cx - 62, cy - 71, cx + 62, cy + 53, 1);
    DefineSlider(0, cx - 90, cy + 68, 120, 1, LightMaxMarkerSize, *f.size, 1, info->sizeSlider);
    DrawSlider(0);
    DefineButton(ButtonOk, cx - 25, box.bottom - 26, 50, 20, "Ok", 1, 0, info->sizeHelp);
    DrawButton(ButtonOk);
    DrawSizePreview(cx, cy - 9, *f.size);
    FlushKeyboard();
    bool accepted = false;
    for (;;) {
        if (PollSliders(0, 0) == 0) DrawSizePreview(cx, cy - 9, static_cast<int32_t>(Sliders[0].value));
        if (PollButtons(ButtonOk, ButtonOk) == ButtonOk) {
            accepted = true;
            break;
        }
        if (CheckUserAbort()) break;
        if (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 0 && KeyWaiting()) KeyRead();   // the scan code of an extended key
            accepted = key == 13;
            break;
        }
    }
    const uint8_t size = static_cast<uint8_t>(Sliders[0].value);
    CloseDialog(box);
    DrawLight(kind, i, AllViewports, 2, OwnCone(f));
    if (accepted) *f.size = size;
    DrawLight(kind, i, AllViewports, 0, OwnCone(f));
}

void ChangeLightColour(LightKind kind, int i) {
    const LightKindInfo* info = GetLightKindInfo(kind);
    if (!info || !IsLight(kind, i)) return;
    LightFields f = GetLightFields(kind, i);
    EditRgbColour(*f.red, *f.green, *f.blue, info->colourTitle);
}

void EditLightSetup(LightKind kind, int i) {
    if (!IsLight(kind, i)) return;
    LightFields f = GetLightFields(kind, i);
    // The flare chosen with its button is the dialog's until Ok stores it.
    PathText* const storedFlare = f.flare;
    PathText flare = *storedFlare;
    UpperCaseFlare(flare);
    f.flare = &flare;
    char title[64];
    SetupControls controls;
    controls.editFirst = 0;
    controls.toggleFirst = 11;
    controls.optionFirst[0] = 11;
    controls.optionLast[0] = 12;
    controls.flareButton = FlareButton;
    controls.flare = f.flare;
    AreaWidgets area{};
    DialogBox box{};
    switch (kind) {
    case LightOmni: {
        std::snprintf(title, sizeof title, "%s #%d setup", "Omnilight", i);
        box = OpenDialog(220, 355, title);
        DefineCommon(f, {box.left + 10, box.top + 28, box.left + 125, box.top + 200, box.left + 10, box.top + 290, 100});
        controls.editLast = 3;
        controls.toggleLast = 15;
        break;
    }
    case LightSpot: {
        std::snprintf(title, sizeof title, "Spotlight #%d setup", i);
        box = OpenDialog(420, 410, title);
        DefineCommon(f, {box.left + 10, box.top + 28, box.left + 125, box.top + 212, box.left + 220, box.top + 338, 96});
        DefineToggleBox(18, box.left + 220, box.top + 28, "Area", *f.areaLight ? 1 : 0, "");
        DrawToggleBox(18);
        area = {7, 13, 4, 17, box.top + 52, box.top + 204, box.top + 256, box.top + 282, "Sources for arealight",
                "Sources for arealight"};
        DefineAreaWidgets(f, box.left + 220, area);
        controls.editLast = 13;
        controls.toggleLast = 18;
        controls.sliderLast = 1;
        break;
    }
    case LightArea: {
        std::snprintf(title, sizeof title, "Arealight #%d setup", i);
        box = OpenDialog(420, 320, title);
        DefineCommon(f, {box.left + 10, box.top + 28, box.left + 125, box.top + 194, box.left + 220, box.top + 258, 106});
        area = {4, 10, 7, 16, box.top + 76, box.top + 34, box.top + 208, box.top + 232, "# points in H",
                "# points in W"};
        DefineAreaWidgets(f, box.left + 220, area);
        controls.editLast = 10;
        controls.toggleLast = 16;
        controls.sliderLast = 1;
        break;
    }
    case LightCylindrical: {
        std::snprintf(title, sizeof title, "Cyllight #%d setup", i);
        box = OpenDialog(420, 260, title);
        DefineCommon(f, {box.left + 10, box.top + 28, box.left + 310, box.top + 30, box.left + 220, box.top + 188, 100});
        controls.editLast = 6;
        controls.toggleLast = 16;
        break;
    }
    default:
        return;
    }
    SetupValues values{};
    if (f.axis1) controls.sliderLast = 1;
    const int8_t choice = RunDialog(box, controls, [&] { return ReadSetup(f, area.axisId, area.adaptiveId, values); });
    CloseDialog(box);
    if (choice != 0) return;
    DrawLight(kind, i, AllViewports, 2, OwnCone(f));
    StoreSetup(f, values, area.jitterBox);
    // The name shown in capitals is the same flare: an untouched Ok keeps it as it was.
    if (strcasecmp(storedFlare->c_str(), flare.c_str()) != 0) *storedFlare = flare;
    *LightHiddenField(kind) = 0;
    DrawLight(kind, i, AllViewports, 0, OwnCone(f));
}
