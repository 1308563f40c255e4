// "SELECTION BY TEXTURE" and the selection colour.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/listbox.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "platform/clock.h"

namespace {

// Hidden and frozen objects neither contribute a texture to the list nor get selected through it.
bool Offered(const SceneObject& o) { return !o.hidden && !o.frozen; }

// Selects every offered object with exactly this texture; the number selected.
int SelectTexture(const std::string& texture) {
    int added = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        // Objects already selected are passed over, so the count covers only new ones. The
        // comparison is exact, including case.
        if (!Offered(o) || o.selected || texture != o.texture) continue;
        SetObjectSelected(i, 1);
        EraseOrDrawObject(i, 1);
        ++added;
    }
    return added;
}

}  // namespace

bool SelectByTexture() {
    // True is returned only when there was nothing to choose from, either here or with an empty
    // texture list. After a choice or a cancel the result is false.
    if (WarnIfNoObjects(1)) return true;
    std::vector<std::string> textures;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (Offered(o)) textures.emplace_back(o.texture);
    }
    // unique removes only neighbouring duplicates, so the sort must come first.
    std::sort(textures.begin(), textures.end());
    textures.erase(std::unique(textures.begin(), textures.end()), textures.end());
    if (textures.empty()) return true;
    // The list holds the first 500; the count line says how many there are.
    const int shown = std::min<int>(static_cast<int>(textures.size()), ListBoxCapacity);

    int choice = DialogAutoAnswer();
    // With an automatic answer of 0 this stays 0, which selects by the first texture in sorted
    // order.
    int32_t chosen = 0;
    if (choice < 0) {
        const int32_t x1 = ScreenCentreX - 161, y1 = ScreenCentreY - 125, x2 = ScreenCentreX + 161, y2 = ScreenCentreY + 125;
        OpenCloseWindow(x1, y1, x2, y2, "SELECTION BY TEXTURE", 1);
        char line[64];
        std::snprintf(line, sizeof line, "%d texture(s) found in the scene", static_cast<int>(textures.size()));
        DrawText(x1 + 15, y1 + 25, line, InterfaceColors.text);
        std::vector<const char*> entries;
        // These pointers refer to the strings in `textures`, which must not change while the list
        // box is in use.
        for (int k = 0; k < shown; ++k) entries.push_back(textures[static_cast<size_t>(k)].c_str());
        DefineListBox(0, x1 + 10, y1 + 10, 12, shown, entries.data(), 28);
        DrawListBox(0);
        PollChoiceButtons(x1, x2, y2, 1, 1);
        while (choice < 0) {
            const ListBoxResult r = PollListBox(0);
            // 13 is Enter and accepts; 27 is Esc and cancels.
            if (r.action == 13) choice = 0;
            if (r.action == 27) choice = 1;
            if (choice < 0) choice = PollChoiceButtons(x1, x2, y2, 0, 1);
            ClockDelay(1);
        }
        chosen = ListBoxes[0].current;
        OpenCloseWindow(x1, y1, x2, y2, "", 0);
    }
    // The range test covers a list position that names no shown entry.
    if (choice == 0 && chosen >= 0 && chosen < shown) SelectTexture(textures[static_cast<size_t>(chosen)]);
    DrawStatusCounters();
    return false;
}

void ChangeSelectionColour() {
    const int colour = PickPaletteColour();
    if (colour < 0) return;
    InterfaceColors.ColorSelection = static_cast<uint8_t>(colour);
    // The new colour is stored first, then each visible selected object is drawn again. Giving up
    // in the palette changes nothing.
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (o.selected && !o.hidden) EraseOrDrawObject(i, 1);
    }
}
