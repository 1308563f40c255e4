// The start-up sequence, the main loop and the shut-down tail.
#include "modeller/core/startup.h"

#include "modeller/core/config.h"
#include "modeller/core/config_file.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/main_menu.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/settings_dialogs.h"
#include "modeller/views/view_draw.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/process.h"
#include "platform/video.h"
#include "shared/exit_codes.h"

namespace {

// The last step of both ways out, the normal shut-down and the failed start. The mode is switched
// between blanking the screen and showing it again, so the change is not seen.
void LeaveGraphics() {
    ReleaseFonts();
    BlankScreen(1);
    SetTextMode();
    BlankScreen(0);
}

}  // namespace

// InitGraphics takes no mode, so the new one has to be in Config before the call. With redraw 0
// the screen is left for the caller to draw.
void ChangeGraphicMode(const char* mode, uint8_t redraw) {
    Config.GraphicMode = mode;
    InitGraphics();
    if (redraw) DrawInterface(0);
}

// The counts are logged first, because the records they describe are freed right after.
int ShutDownModeller() {
    HideMouseCursor();
    if (Config.DebugMode) {
        if (ObjectCount != 0)
            LogMessage(0, "%d objects allocated -> %lu", ObjectCount,
                       static_cast<unsigned long>(ObjectCount) * sizeof(SceneObject));
        // This holds the last used index, not a count: -1 means none, and 4 means five stores. The
        // b-spline paths are counted the same way.
        if (LastTriangleStore >= 0)
            LogMessage(1, "%d polygonals allocated -> %lu", LastTriangleStore + 1,
                       static_cast<unsigned long>(LastTriangleStore + 1) * sizeof(TriangleStore));
        if (LastBSplinePath >= 0)
            LogMessage(2, "%d b-splines allocated -> %lu", LastBSplinePath + 1,
                       static_cast<unsigned long>(LastBSplinePath + 1) * sizeof(BSplinePath));
    }
    FreeAllSceneObjects();
    // Slot 0 is the scratch record, outside the scene's objects at 1 to ObjectCount, so it is
    // freed on its own and its pointer cleared.
    if (ObjectTable[0]) {
        FreeObjectRecord(0);
        ObjectTable[0] = nullptr;
    }
    FreeAllTriangleStores();
    FreeAllBSplinePaths();
    WriteConfigFile(1);
    FadePalette(1);
    LoadInterfacePattern(0);
    LeaveGraphics();
    return ExitQuit;
}

// The order matters early on: the command line is parsed after the configuration is read, because
// the last scene's path comes from it, and LaunchedByLauncher is tested only after that.
int ModellerMain(int count, const char* const* arguments) {
    CopyModellerArguments(count, arguments);
    RecordStartDirectory();
    ReadConfigFile();
    ParseCommandLine();
    // MIRDAN's end, however it ends, is a request to end (the scene is saved).
    if (LaunchedByLauncher) ProcEndWithParent();
    if (LaunchedByLauncher) VideoTextWrite("  - Initializing...\n");

    BlackOutPalette();
    InitGraphics();
    SetInterfaceFont(1, 0);
    FreeMemoryAtStart = GetLargestFreeBlock();
    // Needs graphics and font in place, as a failure is told in a box. That exit skips
    // ShutDownModeller, so no configuration is written.
    if (!AllocateScratchObject()) {
        ShowMessageBoxF(0, 0, 0, 0,
                        "ALLOCATE MEMORY FAILED|There's no more memory left|for new objects. Try to configure "
                        "more|virtual memory to get more free space.");
        LeaveGraphics();
        return ExitQuit;
    }
    InstallKeyboardHook();
    BlackOutPalette();
    // A file that exists already and cannot be written (a read-only
    // installation) is no news at every start; a missing one is.
    WriteConfigFile(0, !FileExists(HomePath("SYSTEM\\MODELLER.CFG").c_str()));
    // Defaults go in before the scene is loaded, so they cannot overwrite what the scene sets.
    ResetFogLayers();
    InitViewportDefaults();
    // A scene that cannot be opened is said once, on the built screen.
    SceneBoxesWaitForScreen = true;
    const int sceneOpened = LoadSceneFile(nullptr, 0, 0, 1);
    SceneBoxesWaitForScreen = false;
    LoadInterfacePattern(2);
    DrawInterface(1);
    ShowWaitingSceneNotes();

    // Ok with a required field still empty opens the dialog again; Cancel ends the program through
    // the normal shut-down.
    while (EnvironmentIncomplete())
        if (!EditEnvironment()) return ShutDownModeller();

    // The second pass, for the objects, runs only if the first could open the scene.
    if (sceneOpened) LoadSceneFile(nullptr, 0, 0, 0);
    // The mouse is put in the middle of viewport 0 just so that the next call selects that one.
    SetMousePosition(Viewports[0].width / 2, Viewports[0].height / 2);
    SelectViewportUnderMouse(1);
    SetMousePosition(ScreenMaxX / 2, ScreenMaxY / 2);
    DrawStatusCounters();
    if (LaunchedByLauncher) ShowAboutBox();
    SetMousePosition(CommandColumnX + (ViewAreaLeft - CommandColumnX) / 2, 0);

    // The menu runs at least once, and again each time the user decides not to leave.
    do RunMainMenu();
    while (!AskSaveBeforeExit());
    return ShutDownModeller();
}
