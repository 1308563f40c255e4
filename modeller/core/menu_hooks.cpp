// Stand-ins for the calls of menu_hooks.h.
#include "modeller/core/menu_hooks.h"

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/render/image_window.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "platform/input.h"

// The keyboard gives an extended key as two reads, a 0 and then the scan code. An ordinary key is
// taken off the queue and dropped with result 1, and 0 means that no key was waiting.
int32_t DispatchShortcutKey() {
    if (!KeyWaiting()) return 0;
    int key = KeyRead();
    if (key != 0) return 1;
    const int scan = KeyRead();
    switch (scan) {
    case 0x2D:   // Alt-X
    case 0x6B:   // Alt-F4
        return -2;
    case 0x1F:   // Alt-S
        SaveSceneFile(0, 0);
        return 1;
    case 0x13:   // Alt-R: the last render
    case 0x17:   // Alt-I: a picture the user chooses
        ViewImageFile(scan == 0x17 ? 1 : 0);
        return 1;
    // The five scan codes are consecutive, so the difference is the tool number: F1 gives 0, and
    // F3 (0x3D) gives 2, the scene viewer.
    case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F:   // F1..F5
        RunExternalTool(static_cast<uint8_t>(scan - 0x3B));
        return 1;
    default:
        return 1;
    }
}

int32_t IsMouseOnMenuBar(uint8_t, uint8_t) { return 0; }

int32_t DispatchMenuCommand() { return 0; }

void RunMouseMenu(uint8_t) {}


