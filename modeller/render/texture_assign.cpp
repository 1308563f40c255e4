// The current texture and the objects: assignment, taking an object's
// texture, the status line of the current texture and the mouse transform of
// an object's texture through the texture gizmo.
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_marks.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/render/texture_library.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/picking.h"

namespace {

// The parameters are references to arrays, not pointers, so sizeof gives the size of all three
// floats and a wrong array length does not compile.
void Copy3(float (&to)[3], const float (&from)[3]) { std::memcpy(to, from, sizeof to); }
void Set3(float (&to)[3], float x, float y, float z) { to[0] = x, to[1] = y, to[2] = z; }

}  // namespace

std::string TextureDisplayName(const char* identifier) {
    if (identifier == nullptr) return "";
    if (identifier[0] != '#') return identifier;
    std::string name;
    // The leading '#' only marks an image texture, so the path proper starts one character further
    // on.
    GetPathPart(name, identifier + 1, 5);
    return name;
}

// Copies the whole current texture first and then, for an image texture, replaces the scale so
// that the picture keeps its proportions. Rotation and translation stay as copied. An index
// outside 1..ObjectCount is ignored, which also keeps the scratch record at index 0 out of reach.
void GiveCurrentTexture(int32_t k) {
    if (k < 1 || k > ObjectCount) return;
    SceneObject& o = *ObjectTable[k];
    SetText(o.texture, CurrentTexture.identifier);
    Copy3(o.textureScale, CurrentTexture.scale);
    Copy3(o.textureRotate, CurrentTexture.rotate);
    Copy3(o.textureTranslate, CurrentTexture.translate);
    int w = 0, h = 0;
    if (o.texture[0] == '#' && ReadImageSize(o.texture + 1, w, h)) {
        // The longer side keeps scale 1 and the shorter one shrinks: 640 x 480 gives (1, 0.75, 1),
        // 300 x 600 gives (0.5, 1, 1). The casts keep the division from being done in integers,
        // where 480 / 640 would be 0.
        if (w >= h)
            Set3(o.textureScale, 1, static_cast<float>(h) / static_cast<float>(w), 1);
        else
            Set3(o.textureScale, static_cast<float>(w) / static_cast<float>(h), 1, 1);
    }
}

// Searches the library from entry 1, since entry 0 is the "Default" line, and takes the first
// entry whose identifier matches.
void ShowCurrentTexture() {
    std::vector<TextureLibraryEntry> entries;
    std::string thumbnail;
    if (ReadTextureLibrary(entries, false, false))
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i].identifier == CurrentTexture.identifier) {
                thumbnail = entries[i].thumbnail;
                break;
            }
    // Assigned even when nothing matched, so a thumbnail left from the previous texture is cleared
    // and not shown with the new identifier.
    CurrentTexture.thumbnail = thumbnail;
    PrintStatusLine("Current texture : %s %s", CurrentTexture.identifier, CurrentTexture.thumbnail.c_str());
}

// Runs in one of two ways, chosen afresh on each pass. In selection mode one viewport click leads
// to one question for all objects, and the command then ends. Otherwise each pass picks one object
// and asks about it, until a pick returns 0.
void AssignTextureToObjects() {
    if (WarnIfNoObjects(1) || !RequireSelection()) return;
    const std::string shown = TextureDisplayName(CurrentTexture.identifier);
    for (;;) {
        PrintStatusLine("Select object to assign texture '%s'", shown.c_str());
        const bool selection = SelectionMode();
        int32_t k = 0;
        if (selection) {
            if (!WaitForViewportClick()) return;
        } else {
            k = PickObject(0, 3, 1);
            if (k == 0) return;
        }
        // In selection mode k is still 0, so only the single-object message may use it to index
        // ObjectTable. Answer 0 is the confirming one; any other leaves the objects as they are.
        const uint8_t answer =
            selection ? ShowMessageBoxF(0, 0, 1, 1,
                                        "Assign texture|Assign current texture :|\"%s\"|to all selected objects|in the "
                                        "current scene %s ?",
                                        CurrentTexture.identifier, SceneFileName.c_str())
                      : ShowMessageBoxF(0, 0, 1, 1,
                                        "Assign texture|Assign current texture :|\"%s\"|instead of \"%s\"|for object "
                                        "n\xF8%d \"%s\" ?",
                                        CurrentTexture.identifier, ObjectTable[k]->texture, k, ObjectTable[k]->name);
        if (answer == 0 && selection) {
            // Hidden objects are passed over even when they are selected.
            for (int32_t i = 1; i <= ObjectCount; ++i)
                if (ObjectTable[i]->selected && !ObjectTable[i]->hidden) GiveCurrentTexture(i);
        } else if (answer == 0) {
            GiveCurrentTexture(k);
        }
        if (selection) return;
        // Waits for the button to be released, so that a press still held is not taken as the next
        // pick.
        WaitForNoMouseButton();
    }
}

// The loop goes on after a successful pick, so when several objects are picked the last one
// supplies the current texture.
void PickTextureFromObject() {
    if (WarnIfNoObjects(1)) return;
    PrintStatusLine("Select object to get texture...");
    for (;;) {
        const int32_t k = PickObject(0, 3, 0);
        if (k == 0) return;
        const SceneObject& o = *ObjectTable[k];
        SetText(CurrentTexture.identifier, o.texture);
        Copy3(CurrentTexture.scale, o.textureScale);
        Copy3(CurrentTexture.rotate, o.textureRotate);
        Copy3(CurrentTexture.translate, o.textureTranslate);
        // Needed after the identifier changes: until this lookup, CurrentTexture.thumbnail still
        // belongs to the texture before.
        ShowCurrentTexture();
        PrintStatusLine("Current texture: %s", CurrentTexture.identifier);
        DrawStatusCounters();
        WaitForNoMouseButton();
    }
}

// Modes 0 to 3 load the object's texture transform into the gizmo in ObjectTable[0], let a mouse
// tool for ordinary objects change the gizmo, and copy the one affected field back. Mode 4 uses no
// tool and resets the transform after a question.
void TransformObjectTexture(int mode) {
    if (mode < 0 || mode > 4 || WarnIfNoObjects(1)) return;
    for (;;) {
        PrintStatusLine("Select an object");
        const int32_t k = PickObject(0, 2, 1);
        if (k == 0) return;
        SceneObject& o = *ObjectTable[k];
        if (!PrepareScratchObject(ObjTextureGizmo, o.textureScale, o.textureRotate, o.textureTranslate, o.color)) return;
        SceneObject& gizmo = *ObjectTable[0];
        SetText(gizmo.name, "Texture");
        if (mode < 4) {
            // The tool of the mode and the gizmo's field it changes.
            using Field = float (SceneObject::*)[3];
            // Indexed by mode, so the order is fixed by the callers' mode numbers. Each row pairs
            // the object's texture field with the gizmo field that its tool edits; modes 0 and 3
            // both end in textureScale.
            const struct {
                void (*run)(int, int32_t);
                Field texture, gizmo;
            } tools[4] = {
                {ScaleObject2DByMouse, &SceneObject::textureScale, &SceneObject::scale},
                {RotateObjectByMouse, &SceneObject::textureRotate, &SceneObject::rotate},
                {TranslateObjectByMouse, &SceneObject::textureTranslate, &SceneObject::translate},
                {ScaleObject3DByMouse, &SceneObject::textureScale, &SceneObject::scale},
            };
            const auto& tool = tools[mode];
            tool.run(1, 0);
            // Only the field belonging to the tool is compared and copied, so a rotation cannot
            // disturb scale or translation. One sizeof serves every row because Field admits only
            // arrays of three floats.
            if (std::memcmp(gizmo.*tool.gizmo, o.*tool.texture, sizeof o.textureScale) != 0)
                Copy3(o.*tool.texture, gizmo.*tool.gizmo);
            continue;
        }
        if (ShowMessageBoxF(0, 0, 1, 1,
                            "REINIT TEXTURE|Do you really want to reinit|textures parameters for selected "
                            "object|n\xF8%d \"%s\" ?",
                            k, o.name) == 0) {
            // The neutral transform: scale 1, no rotation, no shift. The identifier is kept, but
            // an image texture also loses its proportional scale, so (1, 0.75, 1) becomes (1, 1,
            // 1).
            Set3(o.textureScale, 1, 1, 1);
            Set3(o.textureRotate, 0, 0, 0);
            Set3(o.textureTranslate, 0, 0, 0);
        }
        WaitForNoMouseButton();
    }
}
