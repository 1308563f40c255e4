// The main loop, the command column pattern, the Light column and the
// tables of every column.
//
//   tables ............ the columns' buttons, labels, help texts, handlers
//   drawing ........... DrawColumn, ClearColumnArea
//   loops ............. RunCommandColumn, RunLightColumn, RunMainMenu
#include "modeller/core/main_menu.h"

#include <cstdio>

#include "modeller/core/dosutil.h"
#include "modeller/core/menu_hooks.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/column_commands.h"
#include "modeller/edit/csg_commands.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/modify_dialogs.h"
#include "modeller/edit/object_commands.h"
#include "modeller/edit/selection.h"
#include "modeller/render/image_window.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/render_command.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_commands.h"

// ---- Tables --------------------------------------------------------------------

CommandColumn CameraColumn = {2, "Camera", 11, {
    {30, "Create", "Add new camera", CameraCreateCommand},
    {31, "Delete", "Delete camera from scene", CameraDeleteCommand},
    {32, "Translate", "Move camera along x,y,z", CameraTranslateCommand},
    {33, "Place", "Auto place camera", CameraPlaceCommand},
    {34, "Color", "Camera color in scene", CameraColourCommand},
    {35, "Hide", "Hide camera in scene", CameraHideCommand},
    {36, "Show", "Show camera in scene", CameraShowCommand},
    {37, "Fov", "Camera field of view", CameraFovCommand},
    {38, "Roll", "Side roll the camera", CameraRollCommand},
    {39, "Focal blur", "Control focal blur", CameraFocalBlurCommand},
    {40, "Setup", "Other parameters for camera", CameraSetupCommand},
}};

// The null handlers are never reached: RunLightColumn passes 30..33 to ColumnLoop as kind buttons,
// so a press ends the loop with the id before any handler is looked up. The id less 30 then
// indexes LightKindColumns, so 32 opens entry 2, the area lights. Both tables must keep the same
// order.
ColumnCommand LightKindButtons[4] = {
    {30, "Omni...", "Create a new omnilight", nullptr},
    {31, "Spot...", "Add new spot light", nullptr},
    {32, "Area...", "Edit aeralights", nullptr},
    {33, "Cylindrical...", "Edit cylindrical lights", nullptr},
};

// Ids start at 34 because these buttons are on screen together with the kind buttons 30..33. The
// kinds share the handlers for deleting, moving, colour, size and setup, and differ in creating,
// in attaching to an object and in the cone settings.
CommandColumn LightKindColumns[4] = {
    {3, "Omni", 7, {
        {34, "Create", "Add a new omnilight", OmniCreateCommand},
        {35, "Delete", "Delete an omnilight", LightDeleteCommand},
        {36, "Translate", "Move an omnilight along x,y,z", LightTranslateCommand},
        {37, "Color", "Change light color", LightColourCommand},
        {38, "Size", "Size of the light's symbol", LightSizeCommand},
        {39, "Looks_Like", "Attach a light to an object", OmniLooksLikeCommand},
        {40, "Setup", "Setup for omnilights", LightSetupCommand},
    }},
    {3, "Spot", 8, {
        {34, "Create", "Add a new spotlight", SpotCreateCommand},
        {35, "Delete", "Delete a spotlight", LightDeleteCommand},
        {36, "Translate", "Move a spotlight along x,y,z", LightTranslateCommand},
        {37, "Color", "Change light color", LightColourCommand},
        {38, "Size", "Size of the light's symbol", LightSizeCommand},
        {39, "Fall off", "Spotlight fall off", LightFalloffCommand},
        {40, "Hot spot", "Spotlight hot spot", LightHotSpotCommand},
        {41, "Setup", "Setup for spotlights", LightSetupCommand},
    }},
    {3, "Area", 7, {
        {34, "Create", "Add a new area light", AreaCreateCommand},
        {35, "Delete", "Delete an area light", LightDeleteCommand},
        {36, "Translate", "Move an area light along x,y,z", LightTranslateCommand},
        {37, "Color", "Change light color", LightColourCommand},
        {38, "Size", "Size of the light's symbol", LightSizeCommand},
        {39, "Looks_Like", "Attach a light to an object", AreaLooksLikeCommand},
        {40, "Setup", "Setup for arealights", LightSetupCommand},
    }},
    {3, "Cylindrical", 8, {
        {34, "Create", "Add a new cylindrical light", CylindricalCreateCommand},
        {35, "Delete", "Delete a cylindrical light", LightDeleteCommand},
        {36, "Translate", "Move a cylindrical light along x,y,z", LightTranslateCommand},
        {37, "Color", "Change light color", LightColourCommand},
        {38, "Size", "Size of the light's symbol", LightSizeCommand},
        {39, "Fall off", "Spotlight fall off", LightFalloffCommand},
        {40, "Hot spot", "Spotlight hot spot", LightHotSpotCommand},
        {41, "Setup", "Setup for cylindrical lights", LightSetupCommand},
    }},
};

// The ids must rise within a table, since LastId takes the last entry's id as the upper limit for
// polling. The wrappers return 0, which ColumnLoop reads as nothing to follow, so the column stays
// open after the command.
CommandColumn SelectionColumn = {9, "Selection", 10, {
    {30, "Object", "Select an object", [] { ChangeSelection(2); return 0; }},
    {31, "All", "Select all objects", [] { ChangeSelection(1); return 0; }},
    {32, "None", "Remove selection", [] { ChangeSelection(0); return 0; }},
    {33, "Invert", "Invert current selection", [] { ChangeSelection(3); return 0; }},
    {34, "Zone", "Select objects by area", [] { SelectByZone(); return 0; }},
    {35, "Last", "Select last created object", [] { ChangeSelection(4); return 0; }},
    {36, "Color", "Change selection color", [] { ChangeSelectionColour(); return 0; }},
    {37, "By name", "Select by object's name", [] { ChangeSelection(5); return 0; }},
    {38, "By texture", "Object selection by texture", [] { SelectByTexture(); return 0; }},
    {39, "Parameters", "Multii change object parameters", [] { EditSelectedAttributes(); return 0; }},
}};

CommandColumn MaterialColumn = {10, "Material", 12, {
    {30, "Texture", "Select objects by texture", [] { ChooseTexture(); return 0; }},
    {31, "Acquire", "Acquire texture from object", [] { PickTextureFromObject(); return 0; }},
    {32, "Assign", "Assign texture to object", [] { AssignTextureToObjects(); return 0; }},
    {33, "Rotate", "Rotate texture x,y,z", [] { TransformObjectTexture(1); return 0; }},
    {34, "Scale 2D", "Scale texture 2D", [] { TransformObjectTexture(0); return 0; }},
    {35, "Scale 3D", "Scale texture 3D", [] { TransformObjectTexture(3); return 0; }},
    {36, "Translate", "Translate texture x,y,z", [] { TransformObjectTexture(2); return 0; }},
    {37, "Reinit.", "Reset rotation, scale, ...", [] { TransformObjectTexture(4); return 0; }},
    {38, "Finish", "Texture finish properties", [] { EditTextureFinish(0); return 0; }},
    {39, "Setup", "Setup for general textures", [] { EditTextureSetup(); return 0; }},
    {40, "Mapping", "Add a map file to and object", [] { EditObjectMapping(); return 0; }},
    {41, "Library", "Mapping paths", [] { EditMappingLibraries(); return 0; }},
}};

// The render modes hand on RenderScene's result instead of 0, so a render can end the column: a
// main button's code or a value below -1 leaves ColumnLoop, while 0 and -1 stay in it. The dialogs
// return 0.
CommandColumn RenderColumn = {11, "Render", 12, {
    {30, "Preview", "Fast preview in 128x96", [] { return RenderScene(RenderPreview, 1); }},
    {31, "Quick", "Fast preview in 320x240", [] { return RenderScene(RenderQuick, 1); }},
    {32, "Optimum", "Fast preview in 640x480", [] { return RenderScene(RenderOptimum, 1); }},
    {33, "Final", "Final render parameters", [] { return RenderScene(RenderFinal, 1); }},
    {34, "Region", "Select camera area to render", [] { return RenderScene(RenderRegion, 0); }},
    {35, "Fog", "Fog Parameters", [] { EditFogLayers(); return 0; }},
    {36, "Atmosphere", "Manage atmosphere parameters", [] { EditAtmosphere(); return 0; }},
    {37, "Background", "Background trace color", [] { EditImageBackground(); return 0; }},
    {38, "Palette", "Select palette for rendering", [] { ChooseRenderPalette(); return 0; }},
    {39, "Video", "POV-Ray's inline options", [] { ChooseRenderDisplayCard(); return 0; }},
    {40, "View last", "View last rendered TGA image", [] { ViewImageFile(0); return 0; }},
    {41, "Setup", "Setup for rendering options", [] { EditRenderSetup(); return 0; }},
}};

CommandColumn ModifyColumn = {13, "Modify", 12, {
    {30, "Rotate", "Rotate object(s) x,y,z", [] { RotateObjectByMouse(0, 0); return 0; }},
    {31, "Scale 2D", "2D scale object(s)", [] { ScaleObject2DByMouse(0, 0); return 0; }},
    {32, "Scale 3D", "3D scale object(s) x,y,z", [] { ScaleObject3DByMouse(0, 0); return 0; }},
    {33, "Translate", "Translate object(s) x,y,z", [] { TranslateObjectByMouse(0, 0); return 0; }},
    {34, "Copy", "Copy object (clone)", [] { CopyObjectByMouse(); return 0; }},
    {35, "Delete", "Delete object from scene", [] { DeletePickedObject(); return 0; }},
    {36, "Center XYZ", "Center object on x=y=z=0", [] { RecenterObject(); return 0; }},
    {37, "Reinit.", "Re-init an object", [] { ReinitObject(); return 0; }},
    {38, "Manual", "Enter coordinates x,y,z", [] { EditObjectParameters(); return 0; }},
    {39, "Color", "Change color of an object", [] { ChangeObjectColour(0); return 0; }},
    {40, "Smooth", "Smooth or not a raw object", [] { ToggleSmoothTriangles(); return 0; }},
    {41, "Mirror", "Mirror object (TAB=Axis)", [] { MirrorObjectByMouse(0); return 0; }},
}};

CommandColumn DisplayColumn = {15, "Display", 11, {
    {30, "Hide", "Hide object in scene", [] { ChangeObjectVisibility(2); return 0; }},
    {31, "None", "Hide all objects in scene", [] { ChangeObjectVisibility(1); return 0; }},
    {32, "All", "Display all objects in scene", [] { ChangeObjectVisibility(0); return 0; }},
    {33, "Invert", "Invert show and hide", [] { ChangeObjectVisibility(3); return 0; }},
    {34, "Last", "Hide last object", [] { ChangeObjectVisibility(4); return 0; }},
    {35, "Selection", "Hide selection", [] { ChangeObjectVisibility(5); return 0; }},
    {36, "Normal", "Normal display for object", [] { SetObjectDisplayMode(0, 0, 0); return 0; }},
    {37, "Fast", "Fast object display", [] { SetObjectDisplayMode(1, 0, 0); return 0; }},
    {38, "Cubic", "Cubic diplay for object", [] { SetObjectDisplayMode(2, 0, 0); return 0; }},
    {39, "Freeze", "Freeze object - CTRL=unfreeze all ", [] { ChangeObjectVisibility(6); return 0; }},
    {40, "Ignore", "Ignore object while re-centering", [] { ChangeObjectVisibility(7); return 0; }},
}};

// The operation numbers do not follow the button order (Difference is 4, Union is 2) and 0 takes
// the operator away, so they cannot be worked out from the ids when a row is moved.
CommandColumn CsgColumn = {18, "CSG", 8, {
    {30, "Difference", "Boolean operation difference", [] { SetCsgOperation(4); return 0; }},
    {31, "Union", "Boolean operation union", [] { SetCsgOperation(2); return 0; }},
    {32, "Intersection", "Boolean operation intersection", [] { SetCsgOperation(3); return 0; }},
    {33, "Merge", "Boolean operation merge", [] { SetCsgOperation(5); return 0; }},
    {34, "Inverse", "CSG inverse operation", [] { ToggleCsgInverse(); return 0; }},
    {35, "Remove CSG", "Remove an CSG operator (not the object)", [] { SetCsgOperation(0); return 0; }},
    {36, "Show", "Show all CSG objects", [] { ShowHideCsgObjects(1); return 0; }},
    {37, "Hide", "Hide all CSG objects", [] { ShowHideCsgObjects(0); return 0; }},
}};

namespace {
// -1 is no button code, so the chain in RunToolbar ends here and RunMainMenu has nothing left to
// handle.
int SaveWholeScene() {
    SaveSceneFile(0, 0);
    return -1;
}
}  // namespace

// Indexed directly by toolbar code, so an entry's position is its meaning and an insertion would
// shift every later tool. The null places from 2 on belong to the main buttons, which OpenColumn
// handles, and 0 is no toolbar code.
CommandHandler ToolbarHandlers[22] = {
    nullptr,
    [] { RedrawAllViewports(); return 0; },          // 1
    nullptr, nullptr,
    [] { ZoomViewports('-', 1); return 0; },          // 4
    [] { ZoomViewports('+', 1); return 0; },          // 5
    [] { CenterViewports(); return 0; },              // 6
    [] { ZoomToWindow(1); return 0; },                // 7
    [] { EditObjectParameters(); return 0; },         // 8
    nullptr, nullptr, nullptr,
    [] { PanViewport(); return 0; },                  // 12
    nullptr,
    [] { ToggleFullScreenViewport(0); return 0; },    // 14
    nullptr,
    SaveWholeScene,     // 16
    RenderInLastMode,   // 17
    nullptr,
    [] { ModifyObjectNumeric(0); return 0; },   // 19
    [] { ModifyObjectNumeric(1); return 0; },   // 20
    [] { ModifyObjectNumeric(2); return 0; },   // 21
};

// ---- Helpers ---------------------------------------------------------------------

namespace {

// ClearColumnArea repeats the width as plain offsets (5 to 71 is 66), so both must change
// together. With a height of 15, twelve buttons from CommandColumnTop end at 180 + 180 = 360.
constexpr int32_t kButtonWidth = 66, kButtonHeight = 15;

// Together with IsMainMenuCode this splits 1..21 without overlap. It also guards the table: a code
// that passes is at most 21, the last index of ToolbarHandlers.
bool IsToolbarCode(int code) {
    return code == 1 || (code >= 4 && code <= 8) || code == 12 || code == 14 || code == 16 || code == 17 ||
           (code >= 19 && code <= 21);
}

// Clears the column area from y down to the "Selection" box.
void ClearColumnArea(int32_t y) {
    // The cursor is taken off before the box is painted over its place; for a column, ColumnLoop
    // shows it again when it starts.
    HideMouseCursor();
    // The draw area is set to the whole screen first, because the column lies outside the
    // viewports and a narrower area would cut the box off.
    SetDrawArea(0, 0, ScreenMaxX, ScreenMaxY);
    DrawBox(CommandColumnX + 5, y, CommandColumnX + 71, MessageRowY - 23, InterfaceColors.ColorInterface, -1);
}

// Columns reuse the same ids from 30 on, so this redefines the buttons of the column before.
// Button i starts at top + 15 * i, directly below its neighbour.
void DrawCommands(const ColumnCommand* commands, int count, int32_t top) {
    for (int i = 0; i < count; ++i) {
        const ColumnCommand& c = commands[i];
        DefineButton(c.id, CommandColumnX + 5, top + kButtonHeight * i, kButtonWidth, kButtonHeight, c.label, 1, 0,
                     c.help);
        DrawButton(c.id);
    }
}

// The highest id, provided the table is in rising order; 0 for an empty one.
int LastId(const ColumnCommand* commands, int count) { return count > 0 ? commands[count - 1].id : 0; }

// The check box and the right button, once a pass.
void PollCommonControls() {
    if (PollToggleBoxes(0, 0) == 0) SyncSelectionOnlyFlag();
    // Mode 0 waits for the button to be released before it runs the chosen function, so one press
    // is not taken again on the following passes.
    if (GetMouseButtons() == 2) RunMouseMenu(0);
}

// Runs a toolbar code and the toolbar codes it chains to; gives back the
// first code that is not a toolbar code (a main button's, or negative).
int RunToolbar(int code) {
    // For example, a tool that returns 6 has CenterViewports run next; one that returns 11 ends
    // the loop, and 11 goes back to the caller, which can open the Render column.
    while (IsToolbarCode(code)) {
        CommandHandler run = ToolbarHandlers[code];
        if (!run) {
            ReportNotAvailable("This tool", Buttons[code].help);
            return -1;
        }
        int next = RunInToolScope(run);
        // A tool that answers with its own code would otherwise be started again at once, without
        // end and without a look at the keys or the mouse.
        if (next == code) return -1;
        code = next;
    }
    return code;
}

// A command without a handler gives 0, so the message is shown and the column stays open.
int RunCommand(const ColumnCommand& command) {
    if (!command.run) {
        ReportNotAvailable(command.label, command.help);
        return 0;
    }
    return RunInToolScope(command.run);
}

// The loop shared by every column: keys, menu bar, buttons, the check box
// and the right button. kindFirst..kindLast are buttons that end the loop
// with their id (the Light column's kind buttons), or -1.
int ColumnLoop(uint8_t ownCode, const ColumnCommand* commands, int count, int kindFirst, int kindLast, int ownKind) {
    // This loop ends only by returning: a main button's code, a kind button's id, or a negative
    // value. It never opens another column itself. The result travels back through the column
    // function to RunMainMenu, so columns follow one another instead of nesting.
    ShowMouseCursor();
    // The upper limit keeps out buttons with higher ids that a longer column defined earlier. A
    // light kind with ids up to 41 polls to 41, the bare kind buttons to 33; the other columns
    // pass -1 for kindLast, so their own last id wins.
    const int lastId = LastId(commands, count) > kindLast ? LastId(commands, count) : kindLast;
    for (;;) {
        int r = DispatchShortcutKey();
        // The quit keys give -2. The question is not asked here but in RunMainMenu, after
        // HandleCode has cleared the column.
        if (r < 0) return r;
        if (IsMouseOnMenuBar(MouseCursorShape, 0)) {
            r = DispatchMenuCommand();
            // Any negative menu result leaves the column, -1 included, whereas -1 from a button's
            // command leaves it open.
            if (r < 0) return r;
        }
        int b = PollButtons(0, lastId);
        // Polled ahead of the test for a pressed button, since most passes have none and would
        // skip the check box and the right button.
        PollCommonControls();
        if (b < 0) continue;
        // The button of the column or light kind already open only beeps; returning its code would
        // close and redraw the same column. The test on ownKind keeps -1 as "no kind".
        if (b == ownCode || (b == ownKind && ownKind >= 0)) {
            PlayErrorBeep();
        } else if (IsMainMenuCode(b)) {
            return b;
        } else if (IsToolbarCode(b)) {
            int next = RunToolbar(b);
            // Only a main button's code or the quit request leaves the column. Any other result,
            // such as the -1 of SaveWholeScene, means the tool is finished and the column goes on.
            if (IsMainMenuCode(next) || next == -2) return next;
        } else if (kindFirst >= 0 && b >= kindFirst && b <= kindLast) {
            return b;
        } else {
            for (int i = 0; i < count; ++i) {
                if (commands[i].id != b) continue;
                int next = RunCommand(commands[i]);
                // -1 means nothing to do and stays in the loop, so the limit lies below it. A
                // render that gives -3 leaves the column here, and RunCommandColumn then turns it
                // into -1.
                if (next < -1 || IsMainMenuCode(next)) return next;
                if (IsToolbarCode(next)) {
                    // A command may name a tool as its follow-up. It runs from here so that the
                    // column stays open, unless the chain of tools itself ends in a main button or
                    // the quit request.
                    next = RunToolbar(next);
                    if (IsMainMenuCode(next) || next == -2) return next;
                }
                break;
            }
        }
    }
}

}  // namespace

bool IsMainMenuCode(int code) {
    return code == 2 || code == 3 || code == 9 || code == 10 || code == 11 || code == 13 || code == 15 || code == 18;
}

void ReportNotAvailable(const char* label, const char* help) {
    ShowHelpText(MessageRowY + 7, InterfaceColors.helpText, help, 0);
    PrintStatusLine("%s: not available yet", label);
}

// ---- Columns -------------------------------------------------------------------------

int RunCommandColumn(const CommandColumn& column) {
    // Nothing is cleared before drawing, as the new buttons cover the old ones. Only the space
    // below them needs wiping: after a column of twelve, the eleven Camera buttons end at 180 +
    // 165 = 345 and the old twelfth, from 345 to 360, would remain.
    DrawCommands(column.commands, column.count, CommandColumnTop);
    MarkCurrentMenuButton(column.code);
    ClearColumnArea(CommandColumnTop + kButtonHeight * column.count);
    if (column.code == 2) ShowHideCameras(0, 1, CameraCount);
    // The three -1 values switch the kind buttons off: kindFirst fails its test for >= 0, and so
    // does ownKind.
    int r = ColumnLoop(column.code, column.commands, column.count, -1, -1, -1);
    // The Render column hands a render's negative result on as -1.
    if (column.code == 11 && r < 0 && r != -2) r = -1;
    return r;
}

// Works in two stages. First the four kind buttons stand alone until one is pressed; then that
// kind's commands appear below them, and each further kind button swaps the lower part. The kind
// buttons are drawn once and stay on screen throughout.
int RunLightColumn() {
    DrawCommands(LightKindButtons, 4, CommandColumnTop);
    MarkCurrentMenuButton(3);
    ClearColumnArea(CommandColumnTop + kButtonHeight * 4);
    ShowAllLights();
    int kind = ColumnLoop(3, LightKindButtons, 4, 30, 33, -1);
    // Another kind's id goes round again, while a main button's code or a negative value ends the
    // loop and is passed back. If the first stage already ended that way, no kind column is drawn.
    while (kind >= 30 && kind <= 33) {
        const CommandColumn& column = LightKindColumns[kind - 30];
        // Below the four kind buttons: 180 + 60 = 240. A kind with eight commands then ends at
        // 360, level with a column of twelve.
        const int32_t top = CommandColumnTop + kButtonHeight * 4;
        // The clearing must come before the drawing here, since both start at the same top and the
        // box would wipe out the new buttons.
        ClearColumnArea(top);
        DrawCommands(column.commands, column.count, top);
        // Passing the open kind as ownKind makes its own button beep, while the three others
        // return their ids.
        kind = ColumnLoop(3, column.commands, column.count, 30, 33, kind);
    }
    return kind;
}

namespace {
// HandleCode asks IsMainMenuCode first, so the default is not reached from there. A new column
// needs its code in both places, and out of IsToolbarCode.
int OpenColumn(int code) {
    switch (code) {
    case 2: return RunCommandColumn(CameraColumn);
    case 3: return RunLightColumn();
    case 9: return RunCommandColumn(SelectionColumn);
    case 10: return RunCommandColumn(MaterialColumn);
    case 11: return RunCommandColumn(RenderColumn);
    case 13: return RunCommandColumn(ModifyColumn);
    case 15: return RunCommandColumn(DisplayColumn);
    case 18: return RunCommandColumn(CsgColumn);
    default: return -1;
    }
}

// Handles one code; its result is the code to handle next.
int HandleCode(int code) {
    if (IsMainMenuCode(code)) {
        int r = OpenColumn(code);
        // Only a negative result clears the column. With another main button's code the next
        // column is drawn over this one and marks its own button.
        if (r < 0) {
            // Leaving a column for the main loop: no column stays drawn.
            ClearColumnArea(CommandColumnTop);
            MarkCurrentMenuButton(0);
        }
        return r;
    }
    if (IsToolbarCode(code)) {
        CommandHandler run = ToolbarHandlers[code];
        if (!run) {
            ReportNotAvailable("This tool", Buttons[code].help);
            return -1;
        }
        // Runs one tool only, unlike RunToolbar; the code it returns goes back to RunMainMenu,
        // which follows the chain under its rule of rising codes.
        return RunInToolScope(run);
    }
    return -1;
}
}  // namespace

int RunMainMenu() {
    int pending = -1;
    for (;;) {
        // A code left from the pass before is taken once and its store emptied, so it cannot be
        // handled twice. While one waits, the button poll is skipped.
        int c = pending;
        pending = -1;
        // Keys are read even while a code waits, and the quit keys replace that code.
        if (DispatchShortcutKey() == -2) c = -2;
        if (c == -2) {
            // -2 confirms leaving and is the only way out of this loop. Any other answer is
            // treated as the next code, so a dialog can lead on to a command.
            int q = AskQuit();
            if (q == -2) return -2;
            c = q;
        }
        if (c != -2 && IsMouseOnMenuBar(MouseCursorShape, 0)) {
            int r = DispatchMenuCommand();
            // A negative menu result is kept and anything else becomes -1, which lets the buttons
            // be polled in this same pass. A quit chosen in the menu skips that poll, is stored in
            // pending at the end and leads to the question on the next pass.
            c = r < 0 ? r : -1;
        }
        // Stops at 21, so the buttons of a column that has been closed, with ids from 30, no
        // longer answer.
        if (c == -1) c = PollButtons(0, 21);
        PollCommonControls();
        // Codes in increasing order within a pass: a result at or below the
        // code just handled waits for the next pass.
        int handled = 0;
        // Light (3) followed by Render (11) runs within one pass. Render followed by Light fails c
        // > handled, so 3 is stored and opens on the next pass, after keys and menu have had their
        // turn. As the codes must rise, the inner loop cannot go round for ever.
        while (c >= 1 && c <= 21 && c > handled) {
            handled = c;
            c = HandleCode(c);
        }
        // Keeps a quit request or a button code for the next pass; 0, -1 and lower values are
        // dropped.
        if (c == -2 || (c >= 1 && c <= 21)) pending = c;
    }
}
