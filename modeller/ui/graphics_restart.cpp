// ChangeGraphicMode (declared in modeller/core/startup.h) until the start-up
// code defines it; this file goes then.
#include "modeller/core/config.h"
#include "modeller/core/startup.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"

void ChangeGraphicMode(const char* mode, uint8_t redraw) {
    if (mode) Config.GraphicMode = mode;
    InitGraphics();
    if (redraw) DrawInterface(0);
}
