// The modeller's entry until its shell lands: opens the graphics at 640x480
// in 256 colours, draws a picture of every drawing primitive, follows the
// mouse with the software cursor and quits on Esc or Alt-X. A left click
// changes the cursor shape; TAB cycles the move directions.
#include <cstdio>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/sampler.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/input.h"

int main() {
    SetStartDirectoryFromCurrent();
    Config.GraphicMode = "640";
    Config.PaletteInterface = 256;
    InitGraphics();
    BlackOutPalette();
    SetInterfaceFont(1, 0);
    // The first background pattern of the installation, when there is one.
    DosFindData found;
    if (DosFindFirst(HomePath("PATTERN\\*.GIF").c_str(), 0, found) == 0) {
        Config.PatternPath = HomePath(("PATTERN\\" + found.name).c_str());
        Config.DisplayPattern = 1;
    }
    DosFindClose(found);
    LoadInterfacePattern(2);
    DrawGraphicsSampler();
    SetBorderColour(InterfaceColors.dark);
    FadePalette(0);
    InitMouse(ScreenMaxX / 2, ScreenMaxY / 2);
    SetMouseCursorShape(1);

    bool done = false;
    while (!done) {
        GetMouseX();
        GetMouseY();
        if (GetMouseButtons() == 1) {
            SetMouseCursorShape(static_cast<uint8_t>((MouseCursorShape + 1) % 6));
            while (GetMouseButtons() != 0) ClockDelay(5);
        }
        while (KeyWaiting()) {
            int key = KeyRead();
            if (key == 27) done = true;
            if (key == 0 && KeyRead() == 45) done = true;   // Alt-X
            if (key == 9) CycleMouseDirection();
        }
        ClockDelay(10);
    }

    HideMouseCursor();
    FadePalette(1);
    LoadInterfacePattern(0);
    ReleaseFonts();
    SetTextMode();
    std::printf("%s %s: graphics demo ended.\n", ProgramName, ProgramVersion);
    return 150;
}
