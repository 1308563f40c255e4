// The menu tables of the pull-down menu bar and the dispatch of the item
// chosen.
//
//   helpers ........... predicates, toggles and the shared actions
//   tables ............ General, File, Display, Interface, Tools, Objects, ?
//   building .......... BuildPullDownMenus
//   dispatch .......... RunMenuCommand, DispatchMenuCommand
#include "modeller/core/menu_commands.h"

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/hotkeys.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_commands.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/settings_dialogs.h"
#include "modeller/core/startup.h"
#include "modeller/edit/duplicate.h"
#include "modeller/edit/lights.h"
#include "modeller/render/image_window.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_dialogs.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_edit.h"
#include "modeller/shapes/extruder.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/plugins.h"
#include "modeller/shapes/shape_commands.h"
#include "modeller/shapes/superellipsoid.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/colour_dialogs.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/options.h"
#include "modeller/ui/pattern_chooser.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {

// One item: what the record shows and what choosing it runs. `param` is
// passed to the three functions; a null state is off, a null enabled is
// always, a null run does nothing (separators). run gives what the dispatch
// returns: 1 done, -1 redraw, -2 quit.
struct MenuEntry {
    const char* label;
    uint8_t kind;
    const char* help;
    int param;
    uint8_t (*state)(int);
    bool (*enabled)(int);
    int32_t (*run)(int);
};

// A title with its items. The entries stay in their own constant arrays, and the count is the
// bound within which an item index may be used.
struct MenuTable {
    const char* title;
    int count;
    const MenuEntry* entries;
};

// ---- Helpers ---------------------------------------------------------------------

constexpr uint8_t Plain = MenuItemPlain, Check = MenuItemCheck, Radio = MenuItemRadio;
// A separator is an ordinary row and takes up an item number. In the General menu "About Mirdan"
// is item 0, the separator item 1 and "Environment" item 2, so the separator must be counted when
// a command code is worked out by hand.
constexpr MenuEntry Separator = {"#", Plain, "", 0, nullptr, nullptr, nullptr};

// The unused parameter is there so that the function fits the enabled pointer of MenuEntry.
bool HasObjects(int) { return ObjectCount != 0; }

// Any nonzero setting counts as on and becomes 0; the result is always exactly 0 or 1.
void Flip(uint8_t& setting) { setting = setting ? 0 : 1; }

// Gives 1 rather than -1 because the viewports have already been redrawn here. Items that change
// what the views show can return this result directly.
int32_t RedrawAll() {
    RedrawViewports(AllViewports, 1);
    return 1;
}

// The tool number is the param of the table row: 0 is the DOS shell, 1 the picture viewer, 2 the
// .POV source, 3 the .TEX file and 4 the .INC file. A new external item needs a number that
// RunExternalTool knows.
int32_t ExternalTool(int tool) {
    RunExternalTool(static_cast<uint8_t>(tool));
    return -1;   // the tool could not start, or the user stayed
}

// The graphics restarted in `mode` (a copy: the setting itself changes).
// The new screen's "Selection" box shows the selection-only mode in force.
int32_t RestartGraphics(std::string mode) {
    // The order matters: the toggle box is set once the new screen exists, and the views are drawn
    // after that. The -1 then asks the caller for its own redraw too.
    ChangeGraphicMode(mode.c_str(), 1);
    SetToggleState(0, UseSelection ? 1 : 0);
    RedrawViewports(AllViewports, 1);
    return -1;
}

// Before another scene replaces this one: 1 go on, 0 stay. Ok saves, Cancel
// goes on without saving, Abort stays; a failed save stays.
int32_t AskSaveBeforeLoad() {
    // A scene without content has nothing to lose, so no question is asked and loading goes on.
    if (!SceneHasContent()) return 1;
    const uint8_t choice = ShowMessageBoxF(0, 0, 1, 2, "LOAD A SCENE|Do you want to save the scene %s|before loading another one ?",
                                           SceneFileName.c_str());
    // The choice is the button's number: 0 Ok, 1 Cancel, 2 Abort. Any number other than 0 and 1 is
    // treated like Abort and stays with the present scene, so an unexpected answer does not
    // discard work.
    if (choice == 0) return SaveSceneFile(1, 0) ? 1 : 0;
    return choice == 1 ? 1 : 0;
}

// The user's decision to stay is still a finished command, hence 1 and not an error value.
int32_t LoadScene(int) {
    if (!AskSaveBeforeLoad()) return 1;
    // The second call is made only if the first gives exactly 1. Neither result reaches the
    // dispatcher, which gets 1 in every case.
    if (LoadSceneFile(nullptr, 1, 0, 1) == 1) LoadSceneFile(nullptr, 0, 0, 0);
    return 1;
}

// Lights of one kind: the mark is on while they are shown; choosing hides
// shown ones and shows hidden ones.
uint8_t& LightsHidden(int kind) {
    // Gives a reference to the flag itself, not a copy, so a caller could also write through it.
    // Omni lights have no case of their own: they, and any kind not listed, end at the default.
    switch (kind) {
    case LightSpot: return SpotLightsHidden;
    case LightArea: return AreaLightsHidden;
    case LightCylindrical: return CylindricalLightsHidden;
    default: return OmniLightsHidden;
    }
}
// The flags say "hidden" while the menu mark says "shown", so the value is turned round. The
// result is exactly 0 or 1, which FlipLights relies on when it passes it on as an argument.
uint8_t LightsShown(int kind) { return LightsHidden(kind) ? 0 : 1; }
// Without a light of this kind the item is not available, so FlipLights is not run from the menu
// with the empty range 1 to 0.
bool LightsExist(int kind) { return LightCountOf(static_cast<LightKind>(kind)) > 0; }
int32_t FlipLights(int kind) {
    // The present shown state serves as the hide request. If spots are visible, LightsShown gives
    // 1 and they are hidden; if they are hidden it gives 0 and they are shown. The range runs from
    // 1 to the number of lights of that kind, so all of them change together.
    ShowHideLights(static_cast<LightKind>(kind), LightsShown(kind), 1, LightCountOf(static_cast<LightKind>(kind)));
    return 1;
}

// Looked up afresh at each call, so the menu functions follow a change of CurrentViewport. The
// index must be valid, as it is not checked here.
Viewport& Current() { return Viewports[CurrentViewport]; }

// The type of the last object of the table (the scratch record's while the
// scene is empty); 255 without a record.
int LastObjectType() { return ObjectTable[ObjectCount] ? ObjectTable[ObjectCount]->type : 255; }
// Drives the marks of the Objects menu: when the last object in the table is a sphere, the Sphere
// item is marked. The mark follows the table and not the last item chosen, so it also changes when
// the last object is removed or another scene is loaded.
uint8_t IsLastObjectType(int type) { return LastObjectType() == type ? 1 : 0; }
// One param serves two functions in the Objects rows: IsLastObjectType compares with it and this
// one creates from it, so mark and command cannot drift apart. The result is 1 whatever
// CreateSceneObject does.
int32_t CreateObject(int type) {
    CreateSceneObject(type, 1);
    return 1;
}

// ---- Tables ----------------------------------------------------------------------

const MenuEntry GeneralItems[] = {
    {"About Mirdan", Plain, "Display copyrights", 0, nullptr, nullptr, [](int) { ShowAboutBox(); return 1; }},
    Separator,
    {"Environment", Plain, "Modify directories, ...", 0, nullptr, nullptr, [](int) { EditEnvironment(); return 1; }},
    {"Virtual memory", Plain, "Memory manager", 0, nullptr, nullptr, [](int) { EditMemoryOptions(); return 1; }},
    {"Microsoft mouse", Check, "100% Microsoft compatible mouse", 0, [](int) { return Config.MicrosoftMouse; }, nullptr,
     [](int) { Flip(Config.MicrosoftMouse); return 1; }},
    {"Configure mouse", Plain, "Configure right mouse button", 0, nullptr, nullptr, [](int) { RunMouseMenu(14); return 1; }},
    {"Statistic scene", Plain, "Display scene parameters", 0, nullptr, HasObjects,
     [](int) { ShowSceneStatistics(); return 1; }},
    Separator,
    {"Run picture viewer", Plain, "Run your favorite pictures viewer", 1, nullptr, nullptr, ExternalTool},
    {"View .POV source", Plain, "View the MIRDAN's .POV source", 2, nullptr, HasObjects, ExternalTool},
    {"Edit manually .TEX", Plain, "Edit the texture lib database", 3, nullptr, nullptr, ExternalTool},
    {"Edit manually .INC", Plain, "Edit the POV lib include file", 4, nullptr, nullptr, ExternalTool},
    {"Ms-dos", Plain, "Shell to DOS", 0, nullptr, nullptr, ExternalTool},
    {"Quit", Plain, "Quit modeller", 0, nullptr, nullptr, [](int) { return -2; }},
};

// The position of a row is part of its command code, so inserting or moving a row changes the
// codes of the rows behind it. Load, for example, is item 3 of menu 1 and has the code 1 x 256 + 3
// + 1 = 260. "Save" and "Save selection" call the same function and differ in its second argument
// and in their conditions: objects in the scene for one, selected objects for the other.
const MenuEntry FileItems[] = {
    {"New", Plain, "Clear all (new scene)", 0, nullptr, nullptr, [](int) { NewScene(1); return 1; }},
    {"Rename", Plain, "Rename current scene", 0, nullptr, nullptr, [](int) { AskSceneName("NEW NAME"); return 1; }},
    Separator,
    {"Load", Plain, "Load a new scene", 0, nullptr, nullptr, LoadScene},
    {"Save", Plain, "Save current scene", 0, nullptr, HasObjects, [](int) { SaveSceneFile(0, 0); return 1; }},
    {"Save selection", Plain, "Save current selection", 0, nullptr, [](int) { return SelectedCount != 0; },
     [](int) { SaveSceneFile(0, 1); return 1; }},
    {"Merge .scn", Plain, "Merge .scn file with current scene", 0, nullptr, HasObjects,
     [](int) { LoadSceneFile(nullptr, 1, 1, 0); return 1; }},
    {"Save on exit", Check, "Save scene on exit", 0, [](int) { return Config.SaveWhenExit; }, nullptr,
     [](int) { Flip(Config.SaveWhenExit); return 1; }},
    {"Load MIRDAN.SCN", Check, "Load MIRDAN.SCN at startup", 0, [](int) { return Config.LoadMirdanScn; }, nullptr,
     [](int) { Flip(Config.LoadMirdanScn); return 1; }},
    Separator,
    {"Import Lathe", Plain, "Import a lathe from Kovrel", 0, nullptr, nullptr, [](int) { ImportLatheFile(); return 1; }},
    {"Import Bezier patch", Plain, "Import a bezier patch", 0, nullptr, nullptr,
     [](int) { ImportBezierPatches(); return 1; }},
    Separator,
    {"-> POV-Ray (.pov)", Plain, "Make POV-Ray script", 0, nullptr, HasObjects, [](int) { ExportPovSource(3); return 1; }},
    {"Set output tab", Plain, "Set output format for POV-Ray", 0, nullptr, nullptr,
     [](int) { EditPovOutputFormat(); return 1; }},
};

// Items that change how the views look end in RedrawAll; snap and "Trace selection" only store
// their setting. The dot grid mark is the reverse of its setting, since GrilleType 0 means dots,
// and the item can be chosen only while the grid is on. Coordinates and snap belong to the current
// viewport, the other check settings to the whole program. The display modes cover table slots 0
// to ObjectCount, so the scratch record in slot 0 is included. The four light rows share their
// functions and differ by param.
const MenuEntry DisplayItems[] = {
    {"Redraw view", Plain, "Redraw current viewport", 0, nullptr, HasObjects,
     [](int) { RedrawViewports(CurrentViewport, 1); return 1; }},
    {"Redraw viewports", Plain, "Redraw viewports", 0, nullptr, HasObjects, [](int) { return RedrawAll(); }},
    {"Rescale viewports", Plain, "Rescale viewports", 0, nullptr, [](int) { return FourViewports == 1; },
     [](int) { DragViewportSplit(); return 1; }},
    Separator,
    {"Display axes", Check, "Display or not axes", 0, [](int) { return Config.DisplayAxis; }, nullptr,
     [](int) { Flip(Config.DisplayAxis); return RedrawAll(); }},
    {"Display grid", Check, "Display or not grid", 0, [](int) { return Config.DisplayGrid; }, nullptr,
     [](int) { Flip(Config.DisplayGrid); return RedrawAll(); }},
    {"Display dot grid", Check, "Display a grid with dots", 0,
     [](int) { return static_cast<uint8_t>(Config.GrilleType == 0 ? 1 : 0); }, [](int) { return Config.DisplayGrid != 0; },
     [](int) { Flip(Config.GrilleType); return RedrawAll(); }},
    {"Show coordinates", Check, "Show coordinates in viewport", 0, [](int) { return Current().coordinates; }, nullptr,
     [](int) { Flip(Current().coordinates); return RedrawAll(); }},
    {"Snap translation", Check, "Snap translation to value", 0, [](int) { return Current().snap; }, nullptr,
     [](int) { Flip(Current().snap); return 1; }},
    {"Show control pts", Check, "Show bezier/spline control points", 0, [](int) { return Config.ShowControlPoint; },
     nullptr, [](int) { Flip(Config.ShowControlPoint); return RedrawAll(); }},
    Separator,
    {"Normal display", Plain, "Normal display for object", 0, nullptr, HasObjects,
     [](int) { SetObjectDisplayMode(DisplayNormal, 0, ObjectCount); return RedrawAll(); }},
    {"Fast display", Plain, "Fast object display", 0, nullptr, HasObjects,
     [](int) { SetObjectDisplayMode(DisplayFast, 0, ObjectCount); return RedrawAll(); }},
    {"Cubic display", Plain, "Cubic diplay for object", 0, nullptr, HasObjects,
     [](int) { SetObjectDisplayMode(DisplayCubic, 0, ObjectCount); return RedrawAll(); }},
    {"Trace selection", Check, "Show bounding box while searching", 0, [](int) { return Config.FollowSelection; },
     nullptr, [](int) { Flip(Config.FollowSelection); return 1; }},
    Separator,
    {"Display omni lights", Check, "Hide/show omnis in scene", LightOmni, LightsShown, LightsExist, FlipLights},
    {"Display spot lights", Check, "Hide/show spots in scene", LightSpot, LightsShown, LightsExist, FlipLights},
    {"Display area lights", Check, "Show/hide area lights in scene", LightArea, LightsShown, LightsExist, FlipLights},
    {"Display cyl lights", Check, "Display cyl lights", LightCylindrical, LightsShown, LightsExist, FlipLights},
    Separator,
    {"Mesh precision", Plain, "Mesh precision for objects", 0, nullptr, HasObjects,
     [](int) { EditMeshPrecision(); return 1; }},
    {"Image control", Plain, "Control the dithering type", 0, nullptr, nullptr, [](int) { ChooseDitherMode(); return 1; }},
    {"Drawing aids", Plain, "Configure snap etc...", 0, nullptr, [](int) { return Current().shown != 0; },
     [](int) { EditDrawingAids(CurrentViewport); return 1; }},
};

// The results matter here: colours and pattern give -1 only when the chooser reports a change, and
// an item that restarts the graphics gives -1 through RestartGraphics. The pattern is available
// only with the 256-colour interface. The three resolution rows are marked by comparing the mode
// text, so a GraphicMode other than "640", "800" or "1024" leaves all three unmarked.
const MenuEntry InterfaceItems[] = {
    {"Colors", Plain, "Modeller color scheme", 0, nullptr, nullptr,
     [](int) { return ChooseInterfaceColours() == 1 ? -1 : 1; }},
    {"256c interface", Check, "16 or 256 modeller color scheme", 0,
     [](int) { return static_cast<uint8_t>(Config.PaletteInterface == 256 ? 1 : 0); }, nullptr,
     [](int) {
         // Any value other than 256 goes to 256, so an odd setting is brought back to one of the
         // two known ones by the first choice.
         Config.PaletteInterface = Config.PaletteInterface == 256 ? 16 : 256;
         // The resolution stays the same. The graphics are restarted only after the new palette
         // setting has been stored.
         return RestartGraphics(Config.GraphicMode);
     }},
    {"Texturing interface", Check, "Interface texture", 0, [](int) { return Config.DisplayPattern; },
     [](int) { return Config.PaletteInterface == 256; }, [](int) { return ChoosePattern() ? -1 : 1; }},
    Separator,
    {"In line help", Check, "Enable online help (here)", 0, [](int) { return InLineHelp; }, nullptr,
     [](int) { Flip(InLineHelp); return 1; }},
    {"Beep on completion", Check, "Beep on command completion", 0, [](int) { return Config.BeepInterface; }, nullptr,
     [](int) { Flip(Config.BeepInterface); return 1; }},
    {"Fading palette", Check, "Fade when exit/enter modeller", 0, [](int) { return Config.FadeInterface; }, nullptr,
     [](int) { Flip(Config.FadeInterface); return 1; }},
    {"Right mouse button", Check, "Display buttons on right", 0, [](int) { return Config.RightButtons; }, nullptr,
     [](int) {
         // The side is stored first and the graphics then restarted in the same mode, so that the
         // whole screen is set up again and not just the views redrawn.
         Flip(Config.RightButtons);
         return RestartGraphics(Config.GraphicMode);
     }},
    Separator,
    {"640x480", Radio, "640x480 interface", 0, [](int) { return static_cast<uint8_t>(Config.GraphicMode == "640"); },
     nullptr, [](int) { return RestartGraphics("640"); }},
    {"800x600", Radio, "800x600 interface", 0, [](int) { return static_cast<uint8_t>(Config.GraphicMode == "800"); },
     nullptr, [](int) { return RestartGraphics("800"); }},
    {"1024x768", Radio, "1024x768 interface", 0, [](int) { return static_cast<uint8_t>(Config.GraphicMode == "1024"); },
     nullptr, [](int) { return RestartGraphics("1024"); }},
};

// Only the two copy items and "Object align" need objects; the others can be chosen in an empty
// scene too. "Create B-Spline" uses CreateObject with an object type like the Objects rows, but it
// is a plain item without a state function, so it never carries a mark.
const MenuEntry ToolsItems[] = {
    {"Copy by translation", Plain, "Align an create objects", 0, nullptr, HasObjects,
     [](int) { DuplicateObjectLinear(); return 1; }},
    {"Copy by rotation", Plain, "Copy objects by rotation", 0, nullptr, HasObjects,
     [](int) { DuplicateObjectByRotation(); return 1; }},
    Separator,
    {"Extruder", Plain, "Power tools for creation", 0, nullptr, nullptr, [](int) { RunExtruder(); return 1; }},
    Separator,
    {"Object align", Plain, "Align object top/bottom-left/right", 0, nullptr, HasObjects,
     [](int) { AlignObjects(); return 1; }},
    {"Make 3D fonts", Plain, "Create a 3D font", 0, nullptr, nullptr, [](int) { RunFontMaker(); return 1; }},
    Separator,
    {"Load Plugins", Plain, "External objects generators", 0, nullptr, nullptr, [](int) { ChoosePlugin(); return 1; }},
    Separator,
    {"Create B-Spline", Plain, "Prepare a B-Spline path", ObjBSplinePath, nullptr, nullptr, CreateObject},
    {"Edit Spline", Plain, "Edit parameters for spline", 0, nullptr, nullptr, [](int) { EditBSplineParameters(); return 1; }},
    {"Move vertex B-Sp", Plain, "Move points on B-Spline path", 0, nullptr, nullptr,
     [](int) { MoveBSplineVertices(); return 1; }},
    {"Delete vertex B-Sp", Plain, "Erase points on B-Spline path", 0, nullptr, nullptr,
     [](int) { EraseBSplineVertices(); return 1; }},
    {"Add vertex B-Sp", Plain, "Add points on B-Spline path", 0, nullptr, nullptr,
     [](int) { InsertBSplineVertex(); return 1; }},
    {"Edit vertex", Plain, "Edit radius for sphere", 0, nullptr, nullptr, [](int) { EditBSplineVertexRadius(); return 1; }},
    {"Smooth vertices", Plain, "Smooth between 0 and end vertices", 0, nullptr, nullptr,
     [](int) { InterpolateBSplineRadii(); return 1; }},
};

// Rows with the type as param are marked through IsLastObjectType. Raw, height field and
// superellipsoid keep that mark but run their own function in place of CreateObject, and "Automap
// square" has no state, so it stays unmarked. The label "Superellipso\x8B" "de" must stay in two
// pieces: d and e are hexadecimal digits, and in a single string the escape would swallow them.
const MenuEntry ObjectsItems[] = {
    {"Cylinder", Radio, "Create object 'cylinder'", ObjCylinder, IsLastObjectType, nullptr, CreateObject},
    {"Sphere", Radio, "Create object 'sphere'", ObjSphere, IsLastObjectType, nullptr, CreateObject},
    {"Box", Radio, "Create object 'cube'", ObjBox, IsLastObjectType, nullptr, CreateObject},
    {"Cone", Radio, "Create object 'simple cone'", ObjCone, IsLastObjectType, nullptr, CreateObject},
    {"Truncated cone", Radio, "Create a 'truncated cone'", ObjTruncatedCone, IsLastObjectType, nullptr, CreateObject},
    {"Torus", Radio, "Create object 'torus'", ObjTorus, IsLastObjectType, nullptr, CreateObject},
    {"Tube", Radio, "Create object 'tube'", ObjTube, IsLastObjectType, nullptr, CreateObject},
    {"X-plane (YZ)", Radio, "Create object 'X normal plane (on Y/Z)'", ObjPlaneX, IsLastObjectType, nullptr, CreateObject},
    {"Y-plane (XZ)", Radio, "Create object 'Y normal plane (on X/Z)'", ObjPlaneY, IsLastObjectType, nullptr, CreateObject},
    {"Z-plane (XY)", Radio, "Create object 'Z normal plane (on Y/X)'", ObjPlaneZ, IsLastObjectType, nullptr, CreateObject},
    {"Raw", Radio, "Load a raw triangles object", ObjRawTriangles, IsLastObjectType, nullptr,
     [](int) { ImportRawFile("?", 1); return 1; }},
    {"Ring", Radio, "Create object 'Ring'", ObjRing, IsLastObjectType, nullptr, CreateObject},
    {"Disk", Radio, "Create object 'Disk'", ObjDisk, IsLastObjectType, nullptr, CreateObject},
    {"1/2 sphere", Radio, "Create a 'hemi-sphere'", ObjHalfSphere, IsLastObjectType, nullptr, CreateObject},
    {"1/4 torus", Radio, "Create a 'quarter of torus'", ObjQuarterTorus, IsLastObjectType, nullptr, CreateObject},
    {"Spherical blob", Radio, "Create 'spherical blob'", ObjSphericalBlob, IsLastObjectType, nullptr, CreateObject},
    {"Cylindrical blob", Radio, "Create 'cylindric blob'", ObjCylindricalBlob, IsLastObjectType, nullptr, CreateObject},
    {"False prism", Radio, "Create a 'false prism'", ObjFalsePrism, IsLastObjectType, nullptr, CreateObject},
    {"1/4 tube", Radio, "Create a 'quarter of tube'", ObjQuarterTube, IsLastObjectType, nullptr, CreateObject},
    {"Pyramid", Radio, "Create a 'pyramid'", ObjPyramid, IsLastObjectType, nullptr, CreateObject},
    {"Height-field", Radio, "HF object from TGA or GIF", ObjHeightField, IsLastObjectType, nullptr,
     [](int) { BuildHeightField("?", 1); return 1; }},
    {"Superellipso\x8B" "de", Radio, "Superellipsoide objet", ObjSuperellipsoid, IsLastObjectType, nullptr,
     [](int type) { ChooseSuperellipsoid(static_cast<uint8_t>(type)); return 1; }},
    {"Automap square", Radio, "Automap square object", 0, nullptr, nullptr, [](int) { AddMapFilePanel(); return 1; }},
};

// The last menu, number 6, so its single item has the code 6 x 256 + 1 = 1537.
const MenuEntry HelpItems[] = {
    {"Help on keyboard", Plain, "Show assignations hotkeys", 0, nullptr, nullptr, [](int) { ShowShortcutHelp(); return 1; }},
};

// Takes the array by reference, so its length N comes from the compiler and a row can be added
// without updating a count. The table keeps a pointer into the array, which therefore has to live
// as long as the program.
template <size_t N>
constexpr MenuTable Table(const char* title, const MenuEntry (&entries)[N]) {
    // A menu with more rows than a pull-down record can hold stops the build instead of running
    // past the record.
    static_assert(N <= PullDownItemCapacity);
    return {title, static_cast<int>(N), entries};
}

// The order here gives the menu numbers in the command codes and the order from left to right in
// the bar. The number of rows must agree with PullDownMenuCount: more would not compile, while
// fewer would leave tables with a null title. Blanks in a title are part of the text whose width
// is measured.
const MenuTable Menus[PullDownMenuCount] = {
    Table("General", GeneralItems),     Table("File", FileItems),       Table(" Display", DisplayItems),
    Table("Interface", InterfaceItems), Table("Tools", ToolsItems),     Table("Objects", ObjectsItems),
    Table("?    ", HelpItems),
};

// Splits a command code, which is menu x 256 + item + 1. Code 260 gives menu 1 and item 3, "Load"
// in the File menu. The item part starts at 1 so that 0 is free to mean no command. Both outputs
// are set even when the result is null, and may then be out of range.
const MenuEntry* EntryOf(int32_t code, int& menu, int& item) {
    menu = code / 256;
    item = code % 256 - 1;
    // The menu number has to be tested before Menus[menu] is read. A multiple of 256, such as 512,
    // has no item part: it gives item -1 and is refused, as are zero and negative codes.
    if (code <= 0 || menu >= PullDownMenuCount || item < 0 || item >= Menus[menu].count) return nullptr;
    return &Menus[menu].entries[item];
}

}  // namespace

// ---- Building ----------------------------------------------------------------------

void BuildPullDownMenus() {
    // The old records are emptied first, so the function can be called again to take over changed
    // settings. Marks and availability are worked out at the moment of the build.
    ClearPullDownMenus();
    int32_t x = MenuBarLeft;
    for (int m = 0; m < PullDownMenuCount; ++m) {
        PullDownMenu& record = PullDownMenus[m];
        const MenuTable& table = Menus[m];
        // The title may be cut to fit the record. The width below is therefore measured on the
        // record's copy and not on the table's text.
        std::snprintf(record.title, sizeof record.title, "%s", table.title);
        // Each title starts 10 pixels after the end of the one before. With a first title 56 wide
        // it spans MenuBarLeft + 10 to + 66, and the second starts at + 76.
        record.xLeft = x + 10;
        record.xRight = record.xLeft + GetTextWidth(record.title);
        x = record.xRight;
        for (int i = 0; i < table.count; ++i) {
            const MenuEntry& e = table.entries[i];
            // The state and enabled functions get the param of their own row, which is how one
            // function serves several rows. Without them the item is unmarked and available.
            AddMenuItem(static_cast<uint8_t>(m), static_cast<uint8_t>(i), e.label, e.kind, e.state ? e.state(e.param) : 0,
                        e.enabled ? e.enabled(e.param) : 1, e.help);
        }
    }
}

// ---- Dispatch ----------------------------------------------------------------------

int32_t RunMenuCommand(int32_t code) {
    // Also the guard for codes that fit no row: they end with 1, as if the command were done, and
    // nothing is run or logged.
    int menu = 0, item = 0;
    const MenuEntry* e = EntryOf(code, menu, item);
    if (!e) return 1;
    // Logged before the availability test, so a command that is then refused also appears in the
    // log. The item is shown counted from 1, as in the code: 260 is logged as [1:4].
    LogMessage(0, "Go menu [%d:%d]:%s", menu, item + 1, e->label);
    // Availability is asked again because the scene may have changed since the menus were built; a
    // code for "Save" does nothing once the scene is empty. Separators stop here through their
    // null run.
    if (!e->run || (e->enabled && !e->enabled(e->param))) return 1;
    // The lambda copies only the pointer, which stays valid because the entries are constants that
    // live as long as the program.
    return RunInToolScope([e] { return e->run(e->param); });
}

// Gives 0 when the menu bar itself returns 0. No table entry returns 0, so the caller can tell
// this from a command that ran. A negative code from the bar counts as handled and gives 1 without
// running anything; a positive one is looked up and run.
int32_t DispatchMenuCommand() {
    const int32_t code = RunMenuBar();
    if (code == 0) return 0;
    if (code < 0) return 1;
    return RunMenuCommand(code);
}
