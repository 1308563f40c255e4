// "Texture parameters" (the fourteen finish overrides of objects) and
// "Texture setup".
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/selection.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/slider.h"
#include "modeller/ui/window.h"
#include "modeller/views/picking.h"

namespace {

// One row of the dialog, in FinishItem order: slider i and toggle 11 + i.
struct FinishRow {
    const char* label;        // the slider's help text
    float maximum;
    float step;
    const char* toggle;
    const char* toggleHelp;
};

// The row's position links everything: row i describes FinishItem i, slider i and toggle 11 + i,
// so a row moved here without the enum would edit the wrong property.
constexpr FinishRow FinishRows[FinishItemCount] = {
    {"Indice of refraction", 5, 0.01f, "Ior actived", "Indice of refraction actived"},
    {"Amonth of refraction", 100, 1, "Refraction actived", "Amonth of refraction actived"},
    {"Amonth of reflection", 100, 1, "Reflection actived", "Amonth of reflection actived"},
    {"Diffuse", 100, 1, "Diffusion actived", "Diffuse actived"},
    {"Ambient", 100, 1, "Ambiance actived", "Ambient actived"},
    {"Crand", 100, 1, "Crand actived", "Crand actived"},
    {"Phong", 100, 1, "Phong actived", "Phong actived"},
    {"Phong size", 100, 1, "Phong size actived", "Phong size actived"},
    {"Caustics", 100, 1, "Caustics actived", "Caustics actived"},
    {"Fade_Distance", 1000, 1, "Fade_Distance actived", "Fade distance size actived"},
    {"Fade_Power", 1000, 1, "Fade_Power actived", "Fade power actived"},
    {"Roughness", 100, 1, "Roughness actived", "Roughness actived"},
    {"Brilliance", 100, 1, "Brilliance actived", "Brilliance actived"},
    {"Specular", 100, 1, "Specular actived", "Specular actived"},
};

// Toggles 11 to 24 serve the fourteen rows, while the sliders use 0 to 13.
constexpr int FirstFinishToggle = 11;

bool ToggleOn(int id) { return ToggleBoxes[id].state == 1 || ToggleBoxes[id].state == 2; }

}  // namespace

// Settles the target first (the given object, the selection or a picked object), then gathers a
// switch and a value for each finish item, and writes to objects only after the dialog is
// confirmed. Leaving at any earlier point changes nothing. A positive start skips the selection
// check, since the target is already known.
uint8_t EditTextureFinish(int32_t start) {
    if (WarnIfNoObjects(1)) return 0;
    if (start <= 0 && !RequireSelection()) return 0;
    PrintStatusLine("Modify some texture finish properties");
    bool selection = false;
    int32_t object = 0;
    if (start > 0) {
        if (start > ObjectCount) return 0;
        object = start;
    } else if (SelectionMode()) {
        if (!WaitForViewportClick()) return 0;
        selection = true;
    } else {
        object = PickObject(0, 3, 1);
        if (object == 0) return 0;
    }

    // The dialog starts from the object's values, or from zero with every
    // switch off for a selection.
    ObjectFinish values{};
    uint8_t switches[FinishItemCount] = {};
    if (!selection) {
        values = ObjectTable[object]->finish;
        for (int i = 0; i < FinishItemCount; ++i) switches[i] = ObjectTable[object]->finishOn[i];
    }
    const int32_t x1 = ScreenCentreX - 180, y1 = ScreenCentreY - 175, x2 = ScreenCentreX + 180, y2 = ScreenCentreY + 175;
    bool on[FinishItemCount];
    double chosen[FinishItemCount];
    // These arrays hold the result from here on. If the dialog is skipped they still carry the
    // starting state, so storing them gives a single object its own values back and leaves a
    // selection unchanged.
    for (int i = 0; i < FinishItemCount; ++i) {
        on[i] = switches[i] != 0;
        chosen[i] = FinishValue(values, static_cast<FinishItem>(i));
    }
    // A negative value means no automatic answer, so the dialog is shown; otherwise the value
    // stands in for the user's choice.
    int choice = DialogAutoAnswer();
    if (choice < 0) {
        HideMouseCursor();
        OpenCloseWindow(x1, y1, x2, y2, "Texture parameters", 1);
        float shown[FinishItemCount];
        for (int i = 0; i < FinishItemCount; ++i) {
            const FinishRow& row = FinishRows[i];
            // Rows are 20 pixels apart and centred: row 0 lies 130 above the screen centre and row
            // 13 lies 130 below it, inside the window's 175 either way.
            const int32_t y = ScreenCentreY - 130 + 20 * i;
            DefineSlider(i, ScreenCentreX - 147, y, 100, 0, row.maximum, static_cast<float>(chosen[i]), row.step,
                         row.label);
            DefineToggleBox(FirstFinishToggle + i, ScreenCentreX + 40, y - 6, row.toggle, switches[i] ? 1 : 0,
                            row.toggleHelp);
            // Remembers what the slider itself holds after its definition, not the stored value,
            // because the two may differ. With a stored refraction index of 6 on a track ending at
            // 5, an untouched slider still equals shown[i], so chosen[i] stays 6.
            shown[i] = Sliders[i].value;
            DrawSlider(i);
            DrawToggleBox(FirstFinishToggle + i);
        }
        ShowMouseCursor();
        DialogControls controls;
        controls.sliderFirst = 0;
        controls.sliderLast = FinishItemCount - 1;
        controls.toggleFirst = FirstFinishToggle;
        controls.toggleLast = FirstFinishToggle + FinishItemCount - 1;
        choice = RunDialogLoop(x1, x2, y2, 1, controls);
        // A slider left alone keeps the value it started from, even one
        // beyond its track.
        for (int i = 0; i < FinishItemCount; ++i) {
            on[i] = ToggleOn(FirstFinishToggle + i);
            if (Sliders[i].value != shown[i]) chosen[i] = Sliders[i].value;
        }
        CloseDialogWindow(x1, y1, x2, y2);
    }
    // Choice 0 is the confirming button; any other result discards the edits.
    if (choice != 0) return 0;
    // A second question, asked only for a selection, because a single confirmation would otherwise
    // change many objects at once.
    if (selection &&
        ShowMessageBoxF(0, 0, 1, 1,
                        "Change finish statements|Do you really want to change the finish|statement of all %d selected "
                        "objects ?|",
                        SelectedCount) != 0)
        return 0;

    // For a single object both bounds are that object, so the body runs once; for a selection it
    // scans the whole table from 1, leaving out the scratch record at 0.
    for (int32_t k = selection ? 1 : object; k <= (selection ? ObjectCount : object); ++k) {
        SceneObject& o = *ObjectTable[k];
        if (o.hidden || (selection && !o.selected)) continue;
        for (int i = 0; i < FinishItemCount; ++i) {
            // A value is written only where its toggle is on. For a single object, switching a
            // toggle off clears the flag but keeps the old number for later.
            if (on[i]) SetFinishValue(o.finish, static_cast<FinishItem>(i), chosen[i]);
            // For a selection, a toggle that is off means "leave alone", not "switch off". With
            // only Phong on at 40, each selected visible object gets Phong 40 switched on, and its
            // other thirteen items keep their values and flags.
            if (!selection)
                o.finishOn[i] = on[i] ? 1 : 0;
            else if (on[i])
                o.finishOn[i] = 1;
        }
    }
    return 1;
}

// Works on a local copy of the switch and writes it to Config only when the choice is 0, so
// cancelling leaves the setting as it was. An automatic answer of 0 stores the present setting
// again, as 0 or 1.
void EditTextureSetup() {
    const int32_t x1 = ScreenCentreX - 95, y1 = ScreenCentreY - 40, x2 = ScreenCentreX + 95, y2 = ScreenCentreY + 40;
    int choice = DialogAutoAnswer();
    bool check = Config.AnalyseTexture != 0;
    if (choice < 0) {
        HideMouseCursor();
        OpenCloseWindow(x1, y1, x2, y2, "Texture setup", 1);
        // Uses the same toggle number, 11, as the first row of the finish dialog; each dialog
        // defines its toggles anew when it opens, so the two must not be open together.
        DefineToggleBox(11, x1 + 15, y1 + 28, "Check for missing textures", Config.AnalyseTexture ? 1 : 0,
                        "Check textures before render");
        DrawToggleBox(11);
        ShowMouseCursor();
        DialogControls controls;
        controls.toggleFirst = controls.toggleLast = 11;
        choice = RunDialogLoop(x1, x2, y2, 1, controls);
        check = ToggleOn(11);
        CloseDialogWindow(x1, y1, x2, y2);
    }
    if (choice == 0) Config.AnalyseTexture = check ? 1 : 0;
}
