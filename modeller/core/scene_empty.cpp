/*
 * Frees the object records before the triangle stores and paths they index, so no live record
 * points at freed data.
 */
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"

void EmptyScene() {
    FreeAllSceneObjects();
    FreeAllTriangleStores();
    FreeAllBSplinePaths();
    ResetLights();
    ResetCameras();
    SelectedCount = 0;
}
