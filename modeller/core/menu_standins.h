// Commands that the menu bar, the hotkeys and the right mouse button call
// but that the modeller does not have yet. Each stand-in shows its help
// text and "not available yet" on the status line, as the columns do, and
// changes nothing.
//
// When a command lands, its definition goes from menu_standins.cpp and its
// declaration from here; the command's own header takes its place in the
// callers (modeller/core/hotkeys.cpp, modeller/core/menu_commands.cpp).
#pragma once
#include <cstdint>

// The extruder, B-spline paths and plugins. The path commands give 1 when
// they changed a path.
void RunExtruder();
int ChoosePlugin();                         // 0 when the file selector was cancelled
int EditBSplineParameters();
int MoveBSplineVertices();
int EraseBSplineVertices();
int InsertBSplineVertex();
int EditBSplineVertexRadius();
int InterpolateBSplineRadii();
