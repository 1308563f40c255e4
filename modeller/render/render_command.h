// The render command: the checks and questions before a render, the
// hand-over files ("MIRDAN.INI", the .POV and its .INC, the configuration),
// the statistics banner on the text screen and the exit with ExitRunPovRay
// (200), after which the launcher runs POV-Ray and starts the modeller again.
//
// Modes (RenderMode, option_file.h): 0 "Preview", 1 "Quick", 2 "Optimum"
// (fixed switches, radiosity off for that render only), 3 "Final" (the
// render option flags, the options dialog when asked), 4 "Region" (the
// flags and a zone picked in the camera viewport).
#pragma once
#include <cstdint>

#include "modeller/render/option_file.h"

// The Render column's commands and the right-button menu's. Returns 0 after
// a stop (the scene as it was, a message told why); on success the program
// ends with 200 and this never returns.
int RenderScene(uint8_t mode, uint8_t askOptions);
// The toolbar's render icon: RenderScene with ModeLastTrace, no dialog.
int RenderInLastMode();
// Everything after the scene checks: the POV-Ray program check, the zone
// (mode 4), the options dialog (modes 3 and 4 when asked), the .POV file,
// the save question, the configuration and "MIRDAN.INI", then the exit.
// Returns 0 only when it stops early.
int LaunchRender(uint8_t mode, uint8_t askOptions);

// Rubber-band choice of the render zone in the camera viewport; true with
// the zone stored in CurrentRenderZone. Refused: an empty scene, one view
// enlarged, a view other than the camera's, an abort, a zone of no area.
bool SelectRenderZone();

// The render's statistics on the text screen (the text mode must be set).
void PrintRenderBanner(bool radiosityOn);

// Test hook: when set, LaunchRender calls it where it would leave the
// graphics and end the program, and returns 1.
extern void (*RenderHandOverHook)();
