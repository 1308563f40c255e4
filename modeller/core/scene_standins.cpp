// Stand-ins for the interactive steps of scene_hooks.h until the viewports,
// editing and height-field code provide them.
#include "modeller/core/program.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"

int RunCreationInteraction(int32_t slot) {
    if (ObjectTable[slot]->type == ObjBSplinePath) return CreateDefaultBSplinePath(slot);
    return 1;
}

int RenameObject(int, int32_t) { return 1; }

bool AskAutoNaming() {
    return ShowMessageBoxF(320, 240, 1, 1,
                           "Naming new objects|Do you want the new names to be automatic|(%s choose the name for "
                           "you) or to specify a new|name in the dialog box for each new object ?|Auto naming ?",
                           ProgramName) == 0;
}

int BuildHeightFieldForLoad(int32_t slot) {
    if (!ReserveTriangleStore()) return 0;
    ObjectTable[slot]->dataIndex = LastTriangleStore;
    return 1;
}
