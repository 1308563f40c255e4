// Picking a light of any kind and running a Light column command on it.
#include "modeller/core/dosutil.h"
#include "modeller/edit/light_family.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/window.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"

namespace {

// The kinds in the order they are asked: where markers overlap, an area
// light wins over a spotlight, a spotlight over an omni light and an omni
// light over a cylindrical light.
constexpr LightKind PickOrder[4] = {LightArea, LightSpot, LightOmni, LightCylindrical};

LightPick PickLightUnderMouse() {
    for (LightKind kind : PickOrder) {
        if (*LightCountField(kind) == 0) continue;
        const LightPick pick = PickLightOfKind(kind);
        if (pick.number != 0) return pick;
    }
    return {PickNothing, 0};
}

// Clicks until a light is hit; (PickNothing, 0) when the user gives up.
LightPick WaitForLight() {
    for (;;) {
        if (CheckUserAbort() || !WaitForViewportClick()) return {PickNothing, 0};
        const LightPick pick = PickLightUnderMouse();
        if (pick.number != 0) return pick;
        WaitMouseRelease();
    }
}

}  // namespace

bool WarnIfNoLights(int beep) {
    for (LightKind kind : LightKinds)
        if (*LightCountField(kind) != 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no light source in the scene ! Unavailable function...");
    return true;
}

LightPick PickLight() {
    PrintStatusLine("Please, select a spotlight, an omnilight or an arealight");
    const LightPick pick = WaitForLight();
    SetMouseCursorShape(1);
    return pick;
}

void ApplyLightOperation(int operation) {
    if (WarnIfNoLights(false)) return;
    for (;;) {
        WaitMouseRelease();
        SetMouseCursorShape(operation == LightMove ? MouseDirection : 0);
        const LightPick pick = PickLight();
        if (pick.number == 0) break;
        const LightKind kind = KindOfPick(pick.kind);
        switch (operation) {
        case LightMove: MoveLight(pick.kind, pick.number); break;
        case LightSize: EditLightSize(kind, pick.number); break;
        case LightColour: ChangeLightColour(kind, pick.number); break;
        case LightDelete: DeleteLight(kind, pick.number); break;
        case LightFalloff:
        case LightHotSpot:
            if (GetLightFields(kind, pick.number).falloff)
                DragLightAngle(kind, pick.number, operation == LightFalloff ? 1 : 2);
            break;
        default: return;
        }
    }
    SetMouseCursorShape(1);
}

void PickLightForSetup() {
    if (WarnIfNoLights(true)) return;
    PrintStatusLine("Pick a light source");
    SetMouseCursorShape(0);
    const LightPick pick = WaitForLight();
    SetMouseCursorShape(1);
    if (pick.number != 0) EditLightSetup(KindOfPick(pick.kind), pick.number);
}
