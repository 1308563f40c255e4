#include "modeller/render/mapping_check.h"

#include <string>

#include "modeller/core/scene_object.h"
#include "modeller/render/mapping_output.h"
#include "modeller/ui/window.h"

uint8_t CheckMappingFiles() {
    std::string found;
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        const SceneObject& o = *ObjectTable[k];
        if (o.imageMap.on && !FindMapFile(o.imageMap.file, found)) {
            ShowErrorBox("The mapping path for object \"%s\"|isn't valid. Verify the libraries !", o.name);
            return 0;
        }
    }
    for (int32_t k = 1; k <= ObjectCount; ++k) {
        const SceneObject& o = *ObjectTable[k];
        if (o.bumpMap.on && !FindMapFile(o.bumpMap.file, found)) {
            ShowErrorBox("The bump mapping path for object \"%s\"|isn't valid. Verify the libraries !", o.name);
            return 0;
        }
    }
    return 1;
}
