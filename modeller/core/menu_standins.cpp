// Stand-ins for the commands of menu_standins.h.
#include "modeller/core/menu_standins.h"

#include "modeller/core/main_menu.h"

void RunExtruder() { ReportNotAvailable("Extruder", "Power tools for creation"); }
// The 0 reads to the caller like a cancelled file selector, so nothing counts as loaded.
int ChoosePlugin() {
    ReportNotAvailable("Load Plugins", "External objects generators");
    return 0;
}
// The 0 says that no path changed, and the path commands after this one return it for the same
// reason. One that does edit a path has to return 1 instead, or its caller can't tell that
// anything changed.
int EditBSplineParameters() {
    ReportNotAvailable("Edit Spline", "Edit parameters for spline");
    return 0;
}
int MoveBSplineVertices() {
    ReportNotAvailable("Move vertex B-Sp", "Move points on B-Spline path");
    return 0;
}
int EraseBSplineVertices() {
    ReportNotAvailable("Delete vertex B-Sp", "Erase points on B-Spline path");
    return 0;
}
int InsertBSplineVertex() {
    ReportNotAvailable("Add vertex B-Sp", "Add points on B-Spline path");
    return 0;
}
int EditBSplineVertexRadius() {
    ReportNotAvailable("Edit vertex", "Edit radius for sphere");
    return 0;
}
int InterpolateBSplineRadii() {
    ReportNotAvailable("Smooth vertices", "Smooth between 0 and end vertices");
    return 0;
}
