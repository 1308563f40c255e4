/*
 * Takes a render request from the menu to the hand-over to POV-Ray, which runs after this program
 * has ended. RenderScene holds the checks and questions that can still stop the request;
 * LaunchRender then writes the scene file, the option file and the configuration, and leaves with
 * an exit code. For a region, SelectRenderZone stores the dragged rectangle in CurrentRenderZone,
 * from which the option text is built, so it has to run first. Config carries the last mode and
 * the last image name from one render to the next.
 */
#include "modeller/render/render_command.h"

#include <string>

#include "modeller/core/config.h"
#include "modeller/core/config_file.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/lights.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_files.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/video.h"
#include "shared/exit_codes.h"

// When set, LaunchRender calls this after its files are written and returns 1; when null, it ends
// the process instead.
void (*RenderHandOverHook)() = nullptr;

namespace {

// The render size the zone is measured in: the first resolution flag set.
// With none set the render has no size switch; the camera view's own size
// then stands in, which leaves the zone's fractions as drawn.
void ZoneRenderSize(const Viewport& view, int32_t& width, int32_t& height) {
    // Rows follow the order of the seven flags from FlagResolutionOther on. Row 0 is a
    // placeholder, since that size comes from Config.
    static const int32_t sizes[7][2] = {{0, 0}, {128, 96}, {320, 200}, {320, 240}, {640, 480}, {800, 600}, {1024, 768}};
    for (int n = 0; n < 7; ++n) {
        if (!RenderOptionFlags[FlagResolutionOther + n]) continue;
        width = n == 0 ? Config.ResolutionX : sizes[n][0];
        height = n == 0 ? Config.ResolutionY : sizes[n][1];
        // A configured size of zero or less is passed over and the search goes on to the later
        // flags, then to the view's size.
        if (width >= 1 && height >= 1) return;
    }
    // At least 1, because SelectRenderZone divides by both values.
    width = view.width > 0 ? view.width : 1;
    height = view.height > 0 ? view.height : 1;
}

// Keeps a fraction in 0 to 0.999: column 640 of 640 gives 1.0 and becomes 0.999. A zone dragged
// wholly past one edge gets two equal ends, which the caller then refuses as empty.
float ClampZoneFraction(float value) {
    if (value < 0.0f) return 0.0f;
    if (value >= 1.0f) return 0.999f;
    return value;
}

// Leaves the graphics for good: text screen, banner, records freed, exit.
[[noreturn]] void LeaveModellerForRender(bool radiosityOn) {
    ReturnToStartDirectory();
    HideMouseCursor();
    ReleaseMouse();
    LoadInterfacePattern(0);
    BlackOutPalette();
    ReleaseFonts();
    SetTextMode();
    // The banner prints the scene's counts, so it comes before the records are freed.
    PrintRenderBanner(radiosityOn);
    SetTextCursorShape(6, 7);
    FreeAllSceneObjects();
    if (ObjectTable[0] != nullptr) {
        FreeObjectRecord(0);
        ObjectTable[0] = nullptr;
    }
    FreeAllTriangleStores();
    FreeAllBSplinePaths();
    ProcExit(ExitRunPovRay);
}

}  // namespace

// Returns 0 when a check fails or the user declines. The comparisons rely on the numeric order of
// the modes, with RenderRegion the highest.
int RenderScene(uint8_t mode, uint8_t askOptions) {
    if (mode > RenderRegion) return 0;
    // Stored before the checks, so RenderInLastMode repeats this mode even if the render is
    // refused below.
    Config.ModeLastTrace = mode;
    if (WarnIfNoLights(0) && ShowMessageBoxF(0, 0, 1, 1, "Error|There no light(s). Continue anyway ?") != 0) return 0;
    if (WarnIfNoCamera(0) && ShowMessageBoxF(0, 0, 1, 1, "Error|There no camera. Continue anyway ?") != 0) return 0;
    if (WarnIfNoObjects(1)) return 0;
    if (!CheckRenderFiles()) return 0;
    if (!EnsureSceneNamed()) return 0;
    if (mode <= RenderOptimum && !Config.SaveWhenExit &&
        ShowMessageBoxF(0, 0, 1, 1,
                        "Attention|Do you really want to render the scene ?|Have you saved your modifications in the|"
                        "scene file %s ?",
                        SceneFileName.c_str()) != 0)
        return 0;
    // A region skips the texture steps here; LaunchRender does them once the zone is chosen, so a
    // cancelled selection writes no include.
    if (mode <= RenderFinal && !CheckTexturesInLibrary(0)) return 0;
    if (!ConfirmBlackLightsOfEveryKind()) return 0;
    if (mode <= RenderFinal && !WriteSceneTextureInclude()) return 0;
    return LaunchRender(mode, askOptions);
}

// Passes 0 for askOptions, so the options dialog stays closed.
int RenderInLastMode() { return RenderScene(Config.ModeLastTrace, 0); }

// Returns 0 when stopped and 1 only after the hook has run; without a hook, a successful launch
// doesn't return.
int LaunchRender(uint8_t mode, uint8_t askOptions) {
    std::string program = Config.RaytracerPath;
    if (!program.empty() && program.back() != '\\' && program.back() != '/') program += '\\';
    program += Config.RaytracerExeName;
    // A blank program name keeps this state and is reported as missing without a file check.
    uint8_t state = ProgramMissing;
    if (Config.RaytracerExeName.find_first_not_of(" \t") != std::string::npos) state = CheckProgramFile(program.c_str());
    if (state != ProgramRunnable) {
        ShowMessageBoxF(0, 0, 1, 0, "Invalid path|%s|Please, check your config file|in the sub-path SYSTEM :|%s",
                        state == ProgramMissing ? "The directory for POV-Ray isn't valid !"
                                                : "The program for POV-Ray can't be run !",
                        program.c_str());
        return 0;
    }
    const bool quick = mode <= RenderOptimum;
    if (mode == RenderRegion) {
        if (!SelectRenderZone()) return 0;
        if (!CheckTexturesInLibrary(0)) return 0;
        if (!WriteSceneTextureInclude()) return 0;
    }
    // The dialog comes before the option text is built, so that its changes are included. The zone
    // is held as fractions, so it still fits if the resolution is changed here.
    if (mode >= RenderFinal && askOptions && EditRenderOptions() != 0) return 0;

    // A stop from here on keeps the image the viewer shows as the last render.
    const std::string previousImage = Config.LastImage;
    BeginPovPathCheck();
    const std::string options = BuildRenderOptionText(mode, CurrentRenderZone);
    // Building the option text also puts the new image's name in Config.LastImage; it is held here
    // until the files are written.
    const std::string newImage = Config.LastImage;
    Config.LastImage = previousImage;
    if (!PovPathTooLong().empty()) {
        ShowErrorBox("The render did not start:|POV-Ray can't open a scene file|whose name is longer than %d characters:|%s",
                     static_cast<int>(PovInputNameMax), PovPathTooLong().c_str());
        return 0;
    }
    if (!PovPathUnreadable().empty()) {
        ShowErrorBox("The render did not start:|POV-Ray can't read the path|%s|(a double quote or a control character).",
                     PovUnreadablePathText().c_str());
        return 0;
    }
    if (!WritePovScene(quick)) return 0;
    if (!AskSaveBeforeExit()) return 0;
    if (!WriteRenderOptionFile(options)) return 0;
    // Set before the configuration is written so that the new name is saved with it, and put back
    // if that write fails.
    Config.LastImage = newImage;
    if (!WriteConfigForHandOver("The render", {"RaytracerPath", "RaytracerExeName", "POVForWindows"})) {
        Config.LastImage = previousImage;
        return 0;
    }
    // Mirrors the flag given to WritePovScene, so the banner agrees with the scene file.
    const bool radiosityOn = !quick && Radiosity.on;
    if (RenderHandOverHook != nullptr) {
        RenderHandOverHook();
        return 1;
    }
    LeaveModellerForRender(radiosityOn);
}

// On true, CurrentRenderZone holds the new zone; on false it keeps its former value.
bool SelectRenderZone() {
    if (WarnIfNoObjects(1)) return false;
    if (!FourViewports) {
        ShowErrorBox("This function doesn't work in full screen mode !");
        return false;
    }
    SetMouseCursorShape(1);
    if (!WaitForViewportClick()) return false;
    if (CurrentViewport == ViewFront) return false;
    if (CurrentViewport != ViewCamera) {
        ShowErrorBox("Please select the camera viewport !");
        return false;
    }
    // Otherwise the click that chose the viewport could end the drag at once.
    WaitForNoMouseButton();
    PrintStatusLine("Move the mouse to select a zone");
    HideMouseCursor();
    Viewport& view = Viewports[ViewCamera];
    view.zoom = 1.0f;
    int32_t renderWidth = 0, renderHeight = 0;
    ZoneRenderSize(view, renderWidth, renderHeight);
    // Render pixels per view pixel: a 640 wide render in a 320 wide view gives 2, so view column
    // 100 becomes 200.
    const float sx = static_cast<float>(renderWidth) / static_cast<float>(view.width > 0 ? view.width : 1);
    const float sy = static_cast<float>(renderHeight) / static_cast<float>(view.height > 0 ? view.height : 1);

    // Corners relative to the view's centre; the second one follows the mouse.
    const float ax = static_cast<float>(GetMouseRawX() - view.screenLeft - view.centreX);
    const float ay = static_cast<float>(GetMouseRawY() - view.screenTop - view.centreY);
    float bx = ax, by = ay;
    // Drawing again at the same corners removes the rectangle, so calls go in pairs: once before a
    // corner moves, once after, and once more on leaving.
    auto drawZone = [&] {
        DrawRubberRectangle(view.centreX + ax, view.centreY + ay, view.centreX + bx, view.centreY + by, 0, 0, 1);
    };
    int32_t parkedX = 0, parkedY = 0;
    // Returning the pointer to mid-screen after each step keeps the screen edge from stopping the
    // drag. The position is read back because movement is measured against what the mouse reports.
    auto park = [&] {
        SetMousePosition(ScreenMaxX / 2, ScreenMaxY / 2);
        parkedX = GetMouseRawX();
        parkedY = GetMouseRawY();
    };
    drawZone();
    park();
    ClockDelay(100);
    for (;;) {
        const uint32_t buttons = GetMouseButtons();
        // Only button 1 alone accepts; with both pressed the value is 3 and the drag is cancelled.
        if (buttons == 1) break;
        if ((buttons & 2) != 0 || CheckUserAbort()) {
            drawZone();
            WaitForNoMouseButton();
            ShowMouseCursor();
            return false;
        }
        const int32_t x = GetMouseRawX(), y = GetMouseRawY();
        if (x != parkedX || y != parkedY) {
            drawZone();
            bx += static_cast<float>(x - parkedX);
            by += static_cast<float>(y - parkedY);
            drawZone();
            park();
            PrintStatusLine("X:%d Y:%d", static_cast<int>((view.centreX + bx) * sx),
                            static_cast<int>((view.centreY + by) * sy));
        }
        ClockDelay(5);
    }
    drawZone();
    int32_t x1 = static_cast<int32_t>((view.centreX + ax) * sx), y1 = static_cast<int32_t>((view.centreY + ay) * sy);
    int32_t x2 = static_cast<int32_t>((view.centreX + bx) * sx), y2 = static_cast<int32_t>((view.centreY + by) * sy);
    // Ordering the corners lets the user drag up or to the left.
    if (x1 > x2) SwapInts(&x1, &x2);
    if (y1 > y2) SwapInts(&y1, &y2);
    RenderZone zone;
    // For a 640 wide render, columns 160 to 480 become 0.25 and 0.75.
    zone.startColumn = ClampZoneFraction(static_cast<float>(x1) / static_cast<float>(renderWidth));
    zone.startRow = ClampZoneFraction(static_cast<float>(y1) / static_cast<float>(renderHeight));
    zone.endColumn = ClampZoneFraction(static_cast<float>(x2) / static_cast<float>(renderWidth));
    zone.endRow = ClampZoneFraction(static_cast<float>(y2) / static_cast<float>(renderHeight));
    WaitForNoMouseButton();
    ShowMouseCursor();
    // Also catches a click without movement, where both corners are equal.
    if (zone.endColumn <= zone.startColumn || zone.endRow <= zone.startRow) {
        ShowErrorBox("The zone to render is empty !|Drag the mouse to select a zone.");
        return false;
    }
    CurrentRenderZone = zone;
    return true;
}

// Expects text mode to be set already, as LeaveModellerForRender does.
void PrintRenderBanner(bool radiosityOn) {
    auto onOff = [](bool on) { return on ? "On" : "Off"; };
    char line[160];
    VideoTextSetColours(15, 1);
    VideoTextSetCursor(0, 0);
    std::snprintf(line, sizeof line, "%-79s", " RENDER SCENE WITH POV-RAY");
    VideoTextWrite(line);
    VideoTextSetColours(7, 0);
    VideoTextSetCursor(1, 0);
    // Each line starts with its own line feed. Text beyond 139 characters, such as a long scene
    // name, is cut, and the result still fits in line.
    auto print = [&](const char* format, auto... values) {
        char text[140];
        std::snprintf(text, sizeof text, format, values...);
        std::snprintf(line, sizeof line, "\n\376%s", text);
        VideoTextWrite(line);
    };
    print(" Rendering scene named             : %s", SceneFileName.c_str());
    print(" Rendering in radiosity            : %s", onOff(radiosityOn));
    for (int i = 0; i < FogLayerCount; ++i) print(" Rendering fog layer #%d        : %s", i, onOff(FogLayers[i].on != 0));
    print(" Rendering atmosphere              : %s", onOff(Atmosphere.on != 0));
    print(" Number of objects in scene        : %04d", static_cast<int>(ObjectCount));
    print(" Number of omnilights sources      : %03d", static_cast<int>(OmniLightCount));
    print(" Number of spotlights sources      : %03d", static_cast<int>(SpotLightCount));
    print(" Number of cylindrical lights      : %03d", static_cast<int>(CylindricalLightCount));
    print(" Number of arealights sources      : %03d", static_cast<int>(AreaLightCount));
    // LastTriangleStore is an index, so -1 prints as 000.
    print(" Number of polygones in scene      : %03d", static_cast<int>(LastTriangleStore + 1));
    VideoTextWrite("\n\n");
}
