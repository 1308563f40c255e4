// Stand-ins for the calls of render_standins.h until their owners land.
#include "modeller/render/render_standins.h"

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/view_standins.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/input.h"

namespace {

template <typename Light>
bool ConfirmBlackLights(const Light* table, int count, int first, int last, const char* format) {
    if (count == 0) return true;
    if (first < 1) first = 1;
    if (last > count) last = count;
    for (int i = first; i <= last; ++i) {
        const Light& light = table[i];
        if (light.red == 0 && light.green == 0 && light.blue == 0) return ShowMessageBoxF(0, 0, 1, 1, format, i) == 0;
    }
    return true;
}

}  // namespace

bool WarnIfNoLights(uint8_t beep) {
    if (OmniLightCount + SpotLightCount + AreaLightCount + CylindricalLightCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no light source in the scene ! Unavailable function...");
    return true;
}

bool WarnIfNoCamera(uint8_t beep) {
    if (CameraCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no camera in the scene ! Unavailable command...");
    return true;
}

bool ConfirmBlackOmniLights(int first, int last) {
    return ConfirmBlackLights(OmniLights, OmniLightCount, first, last,
                              "SWITCHED OFF OMNILIGHT|Do you really want the|omnilight n\370%d to diffuse|"
                              "nothing (blacklight - RVB=0,0,0) ?");
}

bool ConfirmBlackSpotLights(int first, int last) {
    return ConfirmBlackLights(SpotLights, SpotLightCount, first, last,
                              "SWITCH OFF SPOTLIGHT|Do you really want the spotlight n\370%d|"
                              "to diffuse a null black light (RGB=0,0,0) ?");
}

bool ConfirmBlackAreaLights(int first, int last) {
    return ConfirmBlackLights(AreaLights, AreaLightCount, first, last,
                              "SWITCHED OFF AREA LIGHT|Do you really want the area light n\370%d|"
                              "to diffuse no light (RVB=0,0,0) ?");
}

bool ConfirmBlackCylindricalLights(int first, int last) {
    return ConfirmBlackLights(CylindricalLights, CylindricalLightCount, first, last,
                              "SWITCH OFF CYLINDRICAL LIGHT|Do you really want the cylindrical light n\370%d|"
                              "to diffuse a null black light (RGB=0,0,0) ?");
}

uint8_t WaitForViewportClick() {
    ShowMouseCursor();
    uint32_t buttons = 0;
    while ((buttons = GetMouseButtons()) == 0) {
        while (KeyWaiting()) {
            const int key = KeyRead();
            if (key == 27) {
                SetMouseCursorShape(1);
                return 0;
            }
            if (key == 9) CycleMouseDirection();
            if (key == 0) KeyRead();
        }
        GetMouseX();
        GetMouseY();
        ClockDelay(5);
    }
    if (buttons != 1) {
        SetMouseCursorShape(1);
        return 0;
    }
    const int32_t x = GetMouseX(), y = GetMouseY();
    bool inside = false;
    for (int i = 0; i < ViewportCount; ++i) {
        const Viewport& v = Viewports[i];
        if ((FourViewports || i == CurrentViewport) && v.screenLeft <= x && x < v.screenLeft + v.width &&
            v.screenTop <= y && y < v.screenTop + v.height)
            inside = true;
    }
    if (!inside && FourViewports) {
        // The menu area and the frames between the views.
        SetMouseCursorShape(1);
        return 0;
    }
    CurrentViewport = SelectViewportUnderMouse(0);
    return 1;
}

void DrawRubberRectangle(float x1, float y1, float x2, float y2, uint8_t withCrosshair, uint8_t lineStyle,
                         uint8_t screenUnits) {
    const Viewport& v = Viewports[CurrentViewport];
    if (!screenUnits) {
        x1 = (x1 + v.panX) * v.zoom + v.centreX;
        y1 = (y1 + v.panY) * v.zoom + v.centreY;
        x2 = (x2 + v.panX) * v.zoom + v.centreX;
        y2 = (y2 + v.panY) * v.zoom + v.centreY;
    }
    const int32_t left = v.screenLeft, top = v.screenTop;
    const int32_t ax = left + static_cast<int32_t>(x1), ay = top + static_cast<int32_t>(y1);
    const int32_t bx = left + static_cast<int32_t>(x2), by = top + static_cast<int32_t>(y2);
    const uint8_t colour = InterfaceColors.ColorViewport | InterfaceColors.text;
    SetLineStyle(lineStyle);
    SetXorMode(1);
    SetDrawArea(left, top, left + v.width - 1, top + v.height - 1);
    DrawLine(ax, ay, bx, ay, colour);
    DrawLine(bx, ay + 1, bx, by, colour);
    DrawLine(bx - 1, by, ax, by, colour);
    DrawLine(ax, by - 1, ax, ay + 1, colour);
    if (withCrosshair) {
        DrawLine(bx, top, bx, top + v.height, colour);
        DrawLine(left, by, left + v.width, by, InterfaceColors.ColorViewport | InterfaceColors.helpText);
    }
    SetLineStyle(0);
    SetXorMode(0);
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
}

float PickDistanceFromCamera(float distance) {
    if (WarnIfNoCamera(1)) return distance;
    PrintStatusLine("Picking a distance from a camera is not available yet");
    return distance;
}

int AskSaveBeforeExit() {
    if (ObjectCount == 0 && WarnIfNoLights(0) && WarnIfNoCamera(0)) return 1;
    if (!Config.SaveWhenExit) {
        if (Config.BeepInterface) PlayAttentionBeep();
        const uint8_t answer =
            ShowMessageBoxF(0, 0, 1, 2, "SAVE THE CURRENT SCENE|Do you want to save the scene %s|before exiting %s.%s ?",
                            SceneFileName.c_str(), ProgramName, ProgramVersion);
        if (answer == 1) return 1;
        if (answer != 0) return 0;
    }
    return SaveSceneFile(1, 0) ? 1 : 0;
}
