/*
 * Walks the objects that will be written, once for image maps and once for bump maps, and stops
 * with an error box at the first bad file.
 */
#include "modeller/render/mapping_check.h"

#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/pov_writer.h"
#include "modeller/ui/window.h"

namespace {

bool CheckMaps(bool bump) {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        if (!PovWritesObject(k)) continue;
        const SceneObject& o = *ObjectTable[k];
        const MapSlot& slot = bump ? o.bumpMap : o.imageMap;
        // A slot that is off counts as readable, so an old or empty file name in it cannot block
        // the render.
        const MapFileState state = slot.on ? CheckMapFile(slot) : MapFileReadable;
        if (state == MapFileNotFound) {
            ShowErrorBox(bump ? "The bump mapping path for object \"%s\"|isn't valid. Verify the libraries !"
                              : "The mapping path for object \"%s\"|isn't valid. Verify the libraries !",
                         o.name);
            return false;
        }
        if (state == MapFileNotAPicture) {
            ShowErrorBox(bump ? "The bump mapping file %s for object \"%s\"|isn't a GIF, TGA, PNG or IFF picture !"
                              : "The mapping file %s for object \"%s\"|isn't a GIF, TGA, PNG or IFF picture !",
                         slot.file, o.name);
            return false;
        }
    }
    return true;
}

}  // namespace

// The bump pass is skipped when the image pass fails, so the user gets one error box at a time.
uint8_t CheckMappingFiles() { return CheckMaps(false) && CheckMaps(true) ? 1 : 0; }
