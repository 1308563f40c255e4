// The hotkeys, their help boxes and the right mouse button.
//
//   keys .............. ReadKeyFlagExtended, the plain and extended tables,
//                       DispatchShortcutKey
//   help .............. ShowShortcutHelp
//   right button ...... MouseMenuLabels, RunMouseMenu and its dialog
#include "modeller/core/hotkeys.h"

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/edit_dialog.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"
#include "modeller/render/image_window.h"
#include "modeller/render/render_command.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/input.h"

// ---- Keys ----------------------------------------------------------------------

uint8_t ReadKeyFlagExtended(uint8_t& extended) {
    // A zero first byte announces an extended key, whose code is the next byte. An ordinary key is
    // complete with this one read.
    const int key = KeyRead();
    extended = key == 0 ? 1 : 0;
    if (key != 0) return static_cast<uint8_t>(key);
    // A prefix whose code was taken (a one-byte push-back) stands for no key.
    return static_cast<uint8_t>(KeyWaiting() ? KeyRead() : 0);
}

namespace {

void RedrawCurrentViewport() { RedrawViewports(CurrentViewport, 1); }

void DisplayModeForAll(uint8_t mode) {
    // The mode is set on the objects first and the views are drawn afterwards, so one redraw shows
    // the change everywhere.
    SetObjectDisplayMode(mode, 0, ObjectCount);
    RedrawViewports(AllViewports, 1);
}

// Shifts only the current viewport and redraws it at once. The amounts are added to the pan
// already there, so repeated arrow keys build up.
void PanCurrentViewport(float dx, float dy) {
    Viewports[CurrentViewport].panX += dx;
    Viewports[CurrentViewport].panY += dy;
    RedrawCurrentViewport();
}

// Each light kind on its own flag: a shown kind is hidden, a hidden one shown.
void FlipLightKinds() {
    // The first argument is 1 to hide and 0 to show, hence the reversed flag. With omni lights
    // shown and spot lights hidden, one call swaps them rather than bringing both to the same
    // state.
    ShowHideOmniLights(OmniLightsHidden ? 0 : 1, 1, OmniLightCount);
    ShowHideAreaLights(AreaLightsHidden ? 0 : 1, 1, AreaLightCount);
    ShowHideSpotLights(SpotLightsHidden ? 0 : 1, 1, SpotLightCount);
    ShowHideCylindricalLights(CylindricalLightsHidden ? 0 : 1, 1, CylindricalLightCount);
}

void UnfreezeAll() {
    // Objects are numbered from 1 up to and including ObjectCount, and a slot in between may be
    // null.
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        if (!ObjectTable[i]) continue;
        ObjectTable[i]->frozen = 0;
        // Drawn one at a time, after the flag is cleared, so each object appears in its unfrozen
        // state.
        DrawObjects(i, i);
    }
}

// Runs the command of an ordinary key. A key without a case does nothing, and the caller still
// counts it as handled.
void RunPlainKey(uint8_t key) {
    // Letters are folded to upper case, so the cases below need only capitals and Shift or Caps
    // Lock makes no difference.
    if (key >= 'a' && key <= 'z') key = static_cast<uint8_t>(key - 'a' + 'A');
    switch (key) {
    case ' ':
        // Space flips the first toggle box. The flag is synchronised after that, as it has to
        // follow the box's new state.
        SetToggleState(0, ToggleBoxes[0].state == 0 ? 1 : 0);
        SyncSelectionOnlyFlag();
        break;
    case '+': ZoomViewports('+', 1); break;
    case '-': ZoomViewports('-', 1); break;
    // The character itself is passed on, '1' to '3', not the number 1 to 3; the F key passes 0
    // instead.
    case '1': case '2': case '3': ToggleFullScreenViewport(key); break;
    case 'A': RedrawViewports(AllViewports, 1); break;
    case 'C': CenterViewports(); break;
    case 'F': ToggleFullScreenViewport(0); break;
    case 'G': ChangeSelection(2); break;
    case 'M': PanViewport(); break;
    case 'O': EditObjectParameters(); break;
    case 'P': EditTextureFinish(0); break;
    case 'R': RedrawCurrentViewport(); break;
    case 'S': {
        // A reference, so the flip changes the viewport itself, and the message then tells the new
        // state.
        uint8_t& snap = Viewports[CurrentViewport].snap;
        snap = snap ? 0 : 1;
        PrintStatusLine("%s", snap ? "Snap enable" : "Snap disable");
        break;
    }
    case 'T': ChooseTexture(); break;
    case 'U': UnfreezeAll(); break;
    default: break;
    }
}

// Extended keys by their code. -2 for the quit keys, else 1.
int32_t RunExtendedKey(uint8_t scan) {
    // The codes are those that follow a zero byte, and they are unrelated to the characters in
    // RunPlainKey: 0x1F here is Alt-S, while a plain S snaps. An unknown code, or the 0 of a lost
    // one, does nothing and gives 1.
    switch (scan) {
    // With Alt
    case 0x12: ScaleObject2DByMouse(0, 0); break;          // Alt-E
    // The argument chooses between the last render, 0, and a picture the user picks, 1.
    case 0x13: ViewImageFile(0); break;                    // Alt-R: the last render
    case 0x14: ScaleObject3DByMouse(0, 0); break;          // Alt-T
    case 0x16: ChangeSelection(0); break;                  // Alt-U
    case 0x17: ViewImageFile(1); break;                    // Alt-I: a picture the user chooses
    case 0x1E: ChangeSelection(1); break;                  // Alt-A
    case 0x1F: SaveSceneFile(0, 0); break;                 // Alt-S
    case 0x20: RotateObjectByMouse(0, 0); break;           // Alt-D
    case 0x21: DisplayModeForAll(DisplayFast); break;      // Alt-F
    case 0x22: SelectByZone(); break;                      // Alt-G
    case 0x23: ShowShortcutHelp(); break;                  // Alt-H
    case 0x24: TranslateObjectByMouse(0, 0); break;        // Alt-J
    case 0x26: FlipLightKinds(); break;                    // Alt-L
    // Passed up unchanged by DispatchShortcutKey, as the same answer the window's close gives.
    // Nothing is shut down or saved here; that is left to the caller.
    case 0x2D: return -2;                                  // Alt-X
    // Works like the light keys: 1 hides and 0 shows, for cameras 1 to CameraCount.
    case 0x2E: ShowHideCameras(CamerasHidden ? 0 : 1, 1, CameraCount); break;   // Alt-C
    case 0x30: DisplayModeForAll(DisplayCubic); break;     // Alt-B
    case 0x31: DisplayModeForAll(DisplayNormal); break;    // Alt-N
    case 0x68: AlignObjects(); break;                      // Alt-F1
    case 0x6B: return -2;                                  // Alt-F4
    // Without Alt
    case 0x3B: case 0x3C: case 0x3D: case 0x3E: case 0x3F:   // F1..F5
        // Turns the five consecutive codes into tool numbers 0 to 4, so F3, 0x3D, runs tool 2.
        RunExternalTool(static_cast<uint8_t>(scan - 0x3B));
        break;
    // Up lowers panY and Down raises it, each by one unit; Left and Right do the same to panX.
    case 0x48: PanCurrentViewport(0.0f, -1.0f); break;     // Up
    case 0x4B: PanCurrentViewport(-1.0f, 0.0f); break;     // Left
    case 0x4D: PanCurrentViewport(1.0f, 0.0f); break;      // Right
    case 0x50: PanCurrentViewport(0.0f, 1.0f); break;      // Down
    case 0x53: DeletePickedObject(); break;                // Del
    default: break;
    }
    return 1;
}

}  // namespace

// Takes at most one key per call. The answer is -2 to quit, 0 when no key was waiting and 1 when
// one was taken, even if it has no command.
int32_t DispatchShortcutKey() {
    // The window's close, once whatever was open has ended: the quit keys.
    if (WindowTakeCloseRequest()) return -2;
    // Tested before reading, so a call with no key pending returns at once and the caller's loop
    // keeps running.
    if (!KeyWaiting()) return 0;
    uint8_t extended = 0;
    const uint8_t key = ReadKeyFlagExtended(extended);
    // Lives until the function returns and so covers the whole command, whichever table runs it.
    // It must stay a named variable: a temporary would end on this line.
    const MouseToolScope scope;
    if (extended) return RunExtendedKey(key);
    RunPlainKey(key);
    return 1;
}

// ---- Help ----------------------------------------------------------------------

void ShowShortcutHelp() {
    // The text is split over two boxes, the second shown after the first call returns. It is kept
    // by hand, so a key added to RunPlainKey or RunExtendedKey needs its own line here. The '|'
    // separates lines.
    ShowMessageBoxF(0, 0, 0, 1, "%s",
                    "Help for shortkeys|"
                    "A : Redraw all viewports|"
                    "C : Re-center current viewport|"
                    "F : Toggle (no) full screen viewport|"
                    "G : Selection object|"
                    "M : Pan viewport|"
                    "O : Object attribute|"
                    "P : Extra texture parameters|"
                    "R : Redraw the current viewport|"
                    "O : Show object's dialog box|"
                    "S : Snap to current snap value|"
                    "T : Show texture's dialog box|"
                    "U : Unfreeze all unfrozen objects|"
                    "1/2/3 : Change view front/left/top in full screen| |"
                    "+ : Zoom in current viewport|"
                    "- : Zoom out current viewport|"
                    "Space : Use selection|"
                    "Up/down : Move scene to up/down|"
                    "Left/right : Move scene to left/right| |"
                    "Alt-A : Select all objects|"
                    "Alt-B : Box display|"
                    "Alt-C : Hide/show camera(s)");
    ShowMessageBoxF(0, 0, 0, 1, "%s",
                    "Help for shortkeys|"
                    "Alt-D : Rotation object|"
                    "Alt-E : 2D scale object|"
                    "Alt-F : Fast display|"
                    "Alt-G : Zone selection with mouse|"
                    "Alt-H : Show this help screen|"
                    "Alt-J : Translation object|"
                    "Alt-L : Hide/show light(s)|"
                    "Alt-N : Normal display|"
                    "Alt-R : View last image|"
                    "Alt-S : Save the scene on disk|"
                    "Alt-T : 3D scale object|"
                    "Alt-U : Deselect all objects|"
                    "Alt-X : Quit MIRDAN|"
                    "Alt-F1 : Align objects|"
                    "Alt-F4 : Quit MIRDAN| |"
                    "F1 : Shell to MS-DOS|"
                    "F2 : Run the pictures viewer|"
                    "F3 : Run the .pov viewer|"
                    "F4 : Run .TEX manual editor|"
                    "F5 : Run .INC manual editor| |"
                    "Tab : Switch between cursor direction|"
                    "Del : Delete an object / selection");
}

// ---- Right button ----------------------------------------------------------------

const char* const MouseMenuLabels[MouseMenuCount] = {
    "None",
    "Dialog box options",
    "Recentering viewport",
    "Save file",
    "No selection",
    "Texture dialog box",
    "Render parameters",
    "Fast preview in 320x240",
    "Zoom in viewport",
    "Zoom out viewport",
    "Pan in viewport",
};

namespace {

void ConfigureMouseMenu() {
    PrintStatusLine("Assign one of this functions to the right mouse button");
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    // A window of 180 by 240 around the screen centre, whatever the graphic mode.
    const int32_t x1 = cx - 90, y1 = cy - 120, x2 = cx + 90, y2 = cy + 120;
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "FUNCTIONS FOR MOUSE", 1);
    for (int v = 0; v < MouseMenuCount; ++v) {
        // Button 10 + v stands for function v, and the present choice starts selected. Rows are 15
        // apart, so function 10 sits at cy + 60, well above the bottom edge at cy + 120.
        DefineOptionButton(10 + v, cx - 60, cy - 90 + 15 * v, MouseMenuLabels[v], v == Config.MouseMenu ? 1 : 0, "");
        DrawOptionButton(10 + v);
    }
    ShowMouseCursor();
    DialogControls controls;
    // The dialog loop must be given the same range of numbers as the buttons defined above, or
    // some of them would not respond as one group.
    controls.optionFirst = 10;
    controls.optionLast = 10 + MouseMenuCount - 1;
    const int choice = RunDialogLoop(x1, x2, y2, 1, controls);
    // The selection is read while the dialog's buttons are still in place, before the window is
    // closed.
    const int chosen = FindSelectedOption(10, 10 + MouseMenuCount - 1);
    WaitForNoMouseButton();
    HideMouseCursor();
    OpenCloseWindow(x1, y1, x2, y2, "", 0);
    ShowMouseCursor();
    // Stored only when the loop ended with 0 and a button was selected. Taking off the 10 turns
    // the button number back into the function: button 13 gives 3, "Save file". The change stays
    // in memory until the configuration file is next written.
    if (choice == 0 && chosen >= 10) Config.MouseMenu = static_cast<uint8_t>(chosen - 10);
}

}  // namespace

void RunMouseMenu(uint8_t mode) {
    const MouseToolScope scope;
    // Mode 14 opens the dialog that assigns the function; another value runs the function
    // assigned.
    if (mode == 14) {
        ConfigureMouseMenu();
        return;
    }
    // The press that led here has to end first, or a command that reads the mouse could take it
    // for its own click.
    WaitForNoMouseButton();
    // The cases follow the order of MouseMenuLabels, where 3 is "Save file". The number is kept in
    // the configuration file, so new functions go at the end; inserting one would change what
    // saved settings mean. 0 and unknown values do nothing.
    switch (Config.MouseMenu) {
    case 1: ShowViewportFunctions(); break;
    case 2: CenterViewports(); break;
    case 3: SaveSceneFile(0, 0); break;
    case 4: ChangeSelection(0); break;
    case 5: ChooseTexture(); break;
    case 6: RenderScene(RenderFinal, 1); break;
    case 7: RenderScene(RenderQuick, 1); break;
    case 8: ZoomViewports('+', 1); break;
    case 9: ZoomViewports('-', 1); break;
    case 10: PanViewport(); break;
    default: break;
    }
}
