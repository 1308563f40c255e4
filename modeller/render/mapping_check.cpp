#include "modeller/render/mapping_check.h"

#include <string>

#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_output.h"
#include "modeller/render/pov_writer.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

bool CheckMaps(bool bump) {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        if (!PovWritesObject(k)) continue;
        const SceneObject& o = *ObjectTable[k];
        const MapSlot& slot = bump ? o.bumpMap : o.imageMap;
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

bool CheckImageTextures() {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        const SceneObject& o = *ObjectTable[k];
        if (!PovWritesObject(k) || o.texture[0] != '#' || ImageTextureUsable(o.texture)) continue;
        if (o.texture[1] == '\0')
            ShowErrorBox("The texture of object \"%s\"|names no image file !", o.name);
        else if (!DosFileExists(o.texture + 1))
            ShowErrorBox("The image file %s for object \"%s\"|can't be found !", o.texture + 1, o.name);
        else
            ShowErrorBox("The image file %s for object \"%s\"|isn't a GIF, TGA, PNG or IFF picture !", o.texture + 1,
                         o.name);
        return false;
    }
    return true;
}

bool CheckHeightFields() {
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        const SceneObject& o = *ObjectTable[k];
        if (!PovWritesObject(k) || o.type != ObjHeightField) continue;
        ImageProbe picture;
        const bool read = ProbeImageFile(o.sourceFile, picture);
        if (read && (picture.format == ImageGif || picture.format == ImageTga)) continue;
        ShowErrorBox("The height field picture %s for object \"%s\"|can't be read !", o.sourceFile, o.name);
        return false;
    }
    return true;
}

}  // namespace

uint8_t CheckMappingFiles() {
    return CheckMaps(false) && CheckMaps(true) && CheckImageTextures() && CheckHeightFields() ? 1 : 0;
}
