// Stand-ins for the calls of interface_hooks.h until the screen layout, the
// start-up code and the viewports provide them.
#include "modeller/core/config.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/interface_hooks.h"
#include "modeller/ui/palette.h"

int32_t SelectViewportUnderMouse(uint8_t) { return 0; }

void DrawStatusCounters() {}

void DrawInterface(uint8_t) { RestorePalette(); }

void RedrawViewports(int32_t, uint8_t) {}

void ChangeGraphicMode(const char* mode, uint8_t redraw) {
    if (mode) Config.GraphicMode = mode;
    InitGraphics();
    if (redraw) DrawInterface(0);
}
