// Stand-ins for the interactive steps of scene_hooks.h until the height-field
// code provides them.
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/triangle_store.h"

int BuildHeightFieldForLoad(int32_t slot) {
    if (!ReserveTriangleStore()) return 0;
    ObjectTable[slot]->dataIndex = LastTriangleStore;
    return 1;
}
