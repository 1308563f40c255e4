// Scene commands and the exits to the launcher.
#include "modeller/core/scene_commands.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/config_file.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/views/view_draw.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "modeller/ui/window.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/process.h"
#include "shared/exit_codes.h"

// Atmosphere and fog don't count: a scene holding nothing else is empty for NewScene and for the
// exit questions.
bool SceneHasContent() {
    return ObjectCount > 0 || OmniLightCount + SpotLightCount + AreaLightCount + CylindricalLightCount > 0 ||
           CameraCount > 0;
}

namespace {

// The ten characters compared are the whole default name, and case matters.
bool SceneUnnamed() { return std::strncmp(SceneFileName.c_str(), "NONAME.SCN", 10) == 0; }

// The counts and the selection are not reset here. NewScene clears them right after the call, and
// RunExternalTool leaves the program.
void FreeSceneRecords() {
    FreeAllTriangleStores();
    FreeAllBSplinePaths();
    FreeAllSceneObjects();
}

// Characters a DOS file name may hold, besides letters and digits.
bool DosNameCharacter(unsigned char c) {
    return std::isalnum(c) || std::strchr("!#$%&'()-@^_`{}~", c) != nullptr || c >= 128;
}

}  // namespace

// Gives -1 on each path, also when there was nothing to clear or the user declined, so the result
// doesn't tell whether the scene was emptied.
int NewScene(uint8_t ask) {
    if (!SceneHasContent()) return -1;
    if (ask && ShowMessageBoxF(0, 0, 1, 1, "NEW SCENE|Do you really want to delete all|objects in the current scene ?") != 0)
        return -1;
    // The records go first and the counts follow at once, before anything is redrawn, so that no
    // drawing code walks slots whose records are gone.
    FreeSceneRecords();
    ObjectCount = 0;
    SelectedCount = 0;
    CameraCount = 0;
    CurrentCamera = 0;
    OmniLightCount = SpotLightCount = AreaLightCount = CylindricalLightCount = 0;
    Atmosphere.on = 0;
    for (FogLayer& layer : FogLayers) layer.on = 0;
    NbRendu = 0;
    for (int v = 0; v < 3; ++v) {
        Viewports[v].zoom = 45.0f;
        Viewports[v].panX = 0.0f;
        Viewports[v].panY = 0.0f;
    }
    // With ask at 0 the scene keeps its name and path and the screen is not redrawn; both are then
    // up to the caller.
    if (ask) {
        SceneDirectory = StartDrive + StartDirectory + "\\SCENE\\";
        SceneFileName = "NONAME.SCN";
        ScenePath = SceneDirectory + SceneFileName;
        RedrawViewports(5, 1);
        DrawStatusCounters();
    }
    LogMessage(0, "--> New scene");
    return -1;
}

// Gives 1 once the scene has a new name and 0 when the user cancels, which leaves name and path as
// they were. Nothing is written to disk here.
uint8_t AskSceneName(const char* title) {
    if (MessageBoxAutoAnswer >= 0) return 0;   // nothing can be typed: cancelled
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    for (;;) {
        const int32_t left = cx - 95, top = cy - 50, right = cx + 95, bottom = cy + 50;
        OpenCloseWindow(left, top, right, bottom, title, 1);
        DefineEditField(0, cx - 25, cy - 10, "File name", SceneFileName.c_str(), 10, "Name of the scene file");
        DrawEditField(0);
        PollChoiceButtons(left, right, bottom, 1, 1);
        int8_t choice = -1;
        while (choice == -1) {
            PollEditFields(0, 0);
            choice = PollChoiceButtons(left, right, bottom, 0, 1);
            if (choice == -1) DropStrayKey(true);   // a key no control took would block TAB, Enter and Esc
        }
        const std::string typed = EditFields[0].value;
        OpenCloseWindow(left, top, right, bottom, "", 0);
        // Choice 0 is the confirming button; any other one cancels.
        if (choice != 0) {
            SetMouseCursorShape(1);
            DrawStatusCounters();
            return 0;
        }
        SceneDirectory.clear();
        std::string name;
        // The name ends at the first dot, and characters DOS doesn't allow are dropped: "my
        // scene.old" becomes MYSCENE and the file MYSCENE.SCN.
        for (const char* c = typed.c_str(); *c && *c != '.'; ++c) {
            unsigned char u = static_cast<unsigned char>(*c);
            if (!DosNameCharacter(u)) continue;
            name += static_cast<char>(std::toupper(u));
        }
        if (name.size() > 9) name.resize(9);
        // When no character was usable, the window opens again with the current scene name in the
        // field.
        if (name.empty()) continue;
        SceneFileName = name + ".SCN";
        ScenePath = SceneDirectory + SceneFileName;
        SetMouseCursorShape(1);
        DrawStatusCounters();
        return 1;
    }
}

int32_t EnsureSceneNamed() {
    // Typing NONAME again leaves the scene unnamed, so the question returns until another name is
    // given or the user cancels.
    while (SceneUnnamed())
        if (!AskSceneName("RENAME SCENE")) return 0;
    return 1;
}

// Gives 1 when the caller may go on and leave, and 0 when it has to stay: the user cancelled or
// the save failed.
int32_t AskSaveBeforeExit() {
    if (!SceneHasContent()) return 1;
    // Asked to end from outside (SIGTERM, SIGHUP): nobody may be there to
    // answer, and the scene is kept as a save keeps it (the old file as .BAK).
    if (Config.SaveWhenExit || ProcTerminationSignal() != 0) return SaveSceneFile(1, 0) ? 1 : 0;
    if (Config.BeepInterface) PlayAttentionBeep();
    uint8_t choice = ShowMessageBoxF(0, 0, 1, 2, "SAVE THE CURRENT SCENE|Do you want to save the scene %s|before exiting %s.%s ?",
                                     SceneFileName.c_str(), ProgramName, ProgramVersion);
    // Answer 0 saves first, 1 leaves without saving, and any other answer stays in the modeller.
    if (choice == 0) return SaveSceneFile(1, 0) ? 1 : 0;
    return choice == 1 ? 1 : 0;
}

// Asks only when the scene is empty. With content it gives -2 unasked, because AskSaveBeforeExit
// has its own question for exactly that case, and the user isn't asked twice.
int32_t AskQuit() {
    if (SceneHasContent() || ProcTerminationSignal() != 0) return -2;
    uint8_t choice = ShowMessageBoxF(0, 0, 1, 1, "Message|Do you really want to quit|%s %s now and exit to dos ?",
                                     ProgramName, ProgramVersion);
    return choice == 0 ? -2 : 0;
}

void ReportFunctionEnded(const char* format, ...) {
    // The message is cut at 255 characters. It is formatted here and handed on through %s, so a
    // percent sign in the finished text is not taken for a format again.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    ConvertToLatin1(text);
    PrintStatusLine("** Function ended ** %s", text);
    if (Config.BeepInterface) PlayAttentionBeep();
}

// ---- Statistics --------------------------------------------------------------------

namespace {

// One line of the statistics box. Only the first typeCount entries of types are compared; the rest
// are zero filler and must not be matched.
struct StatisticRow {
    const char* label;
    uint8_t types[3];
    int typeCount;
    unsigned long vertices;   // per object; 0 with perElement
    unsigned long faces;
    bool perElement;          // 2n vertices and n faces of the store or path
};

// The order here is the order in the box. A type belongs in one row, since CountRows stops at the
// first match. A cube adds 8 vertices and 12 faces, so three cubes add 24 and 36; a superellipsoid
// is counted but adds nothing to the totals.
constexpr StatisticRow kStatistics[] = {
    {"CYLINDER", {ObjCylinder}, 1, 26, 48, false},
    {"SPHERE", {ObjSphere}, 1, 114, 224, false},
    {"CUBE", {ObjBox}, 1, 8, 12, false},
    {"CONE", {ObjCone}, 1, 26, 48, false},
    {"TORUS", {ObjTorus}, 1, 216, 232, false},
    {"TUBE", {ObjTube}, 1, 48, 96, false},
    {"PLANE-X", {ObjPlaneX}, 1, 441, 800, false},
    {"PLANE-Y", {ObjPlaneY}, 1, 441, 800, false},
    {"PLANE-Z", {ObjPlaneZ}, 1, 441, 800, false},
    {"TRIANGLE", {ObjRawTriangles}, 1, 0, 0, true},
    {"RING", {ObjRing}, 1, 24, 24, false},
    {"DISK", {ObjDisk}, 1, 13, 12, false},
    {"1/2 SPHERE", {ObjHalfSphere}, 1, 65, 126, false},
    {"1/4 TORUS", {ObjQuarterTorus}, 1, 74, 144, false},
    {"1/4 TUBE", {ObjQuarterTube}, 1, 16, 28, false},
    {"SPHERE BLOB", {ObjSphericalBlob}, 1, 114, 224, false},
    {"PRISM", {ObjFalsePrism}, 1, 8, 12, false},
    {"TRUNCATED CONE", {ObjTruncatedCone}, 1, 14, 24, false},
    {"PYRAMID", {ObjPyramid}, 1, 5, 6, false},
    {"HEIGHT-FIELD", {ObjHeightField}, 1, 0, 0, true},
    {"CYLINDER BLOB", {ObjCylindricalBlob}, 1, 26, 48, false},
    {"SUPERELLIPSOID", {ObjSuperellipsoid}, 1, 0, 0, false},
    {"SPLINE", {ObjBSplinePath}, 1, 0, 0, true},
};
constexpr int kStatisticRows = sizeof kStatistics / sizeof kStatistics[0];

// Triangles of the object's store, or vertices of its path; 0 when the
// index names none.
unsigned long ElementCount(const SceneObject& object) {
    const int32_t k = object.dataIndex;
    if (object.type == ObjBSplinePath) {
        if (k < 0 || k >= BSplinePathCapacity || !BSplinePaths[k]) return 0;
        // The record keeps the index of the last vertex, not a count: 11 means 12 vertices, and -1
        // gives 0.
        return static_cast<unsigned long>(BSplinePaths[k]->lastVertex + 1);
    }
    // Types other than the spline path index the triangle stores, so this function is meant for
    // perElement rows; for others dataIndex need not name a store.
    if (k < 0 || k >= TriangleStoreCapacity || !TriangleStores[k]) return 0;
    return static_cast<unsigned long>(TriangleStores[k]->lastTriangle + 1);
}

// Fills one count per row and both totals in a single pass over the objects. Slots start at 1,
// empty slots are skipped, and an object whose type has no row adds nothing.
void CountRows(int counts[kStatisticRows], unsigned long& vertices, unsigned long& faces) {
    vertices = faces = 0;
    for (int i = 0; i < kStatisticRows; ++i) counts[i] = 0;
    for (int32_t slot = 1; slot <= ObjectCount; ++slot) {
        const SceneObject* object = ObjectTable[slot];
        if (!object) continue;
        for (int i = 0; i < kStatisticRows; ++i) {
            const StatisticRow& row = kStatistics[i];
            bool match = false;
            for (int t = 0; t < row.typeCount; ++t) match = match || row.types[t] == object->type;
            if (!match) continue;
            ++counts[i];
            if (row.perElement) {
                const unsigned long n = ElementCount(*object);
                // A store of 100 triangles adds 200 vertices and 100 faces.
                vertices += 2 * n;
                faces += n;
            } else {
                vertices += row.vertices;
                faces += row.faces;
            }
            break;
        }
    }
}

}  // namespace

void CountSceneVerticesAndFaces(unsigned long& vertices, unsigned long& faces) {
    int counts[kStatisticRows];
    CountRows(counts, vertices, faces);
}

void ShowSceneStatistics() {
    int counts[kStatisticRows];
    unsigned long vertices, faces;
    CountRows(counts, vertices, faces);
    PrintStatusLine("Egual to %lu vertices and %lu faces...", vertices, faces);
    std::string text;
    for (int i = 0; i < kStatisticRows; ++i) {
        char line[48];
        // The longest labels have 14 characters, which fills the column exactly; a longer one
        // would push its line out of step with the others.
        std::snprintf(line, sizeof line, "     %04d : %-14s", counts[i], kStatistics[i].label);
        // The bar separates lines in a message box, so it goes between rows and not before the
        // first.
        if (i) text += "|";
        text += line;
    }
    ShowMessageBoxF(0, 0, 0, 0, "Scene's statistics|%s", text.c_str());
}

// ---- Exits -------------------------------------------------------------------------

void RunExternalTool(uint8_t tool) {
    // Tools are 0 for the shell, 1 the picture viewer, 2 the scene viewer, 3 and 4 the editor.
    // Until the configuration is handed over, every refusal shows the mouse cursor again and
    // returns to an unchanged modeller; after that there is no way back.
    if (tool > 4) return;
    HideMouseCursor();
    const std::string* program = tool == 1   ? &Config.PathToViewerImage
                                 : tool == 2 ? &Config.PathToViewerScene
                                 : tool >= 3 ? &Config.PathToEditor
                                             : nullptr;
    // The shell has no configured path, so there is nothing to check for it. For the others the
    // check comes before any question or save, and a bad path costs the user nothing.
    if (program != nullptr) {
        const uint8_t state = CheckProgramFile(program->c_str());
        if (state == ProgramMissing) ShowErrorBox("Can't find the file %s", program->c_str());
        if (state == ProgramNotRunnable) ShowErrorBox("Can't run the file %s|It is not an executable program", program->c_str());
        if (state != ProgramRunnable) {
            ShowMouseCursor();
            return;
        }
    }
    if (tool == 2 &&
        ShowMessageBoxF(0, 0, 0, 1,
                        "Generate .POV source|Would you like to regenerate the .POV source from|the scene before view it ?") ==
            0)
        ExportPovSource(3);
    // This has to come before the records are freed, as it may still write the scene.
    if (!AskSaveBeforeExit()) {
        ShowMouseCursor();
        return;
    }
    // Indexed by tool. Tools 3 and 4 share name, program and settings, and differ only in the exit
    // code.
    static const char* const names[5] = {"The DOS shell", "The picture viewer", "The scene viewer", "The text editor",
                                         "The text editor"};
    const bool handed = tool == 1   ? WriteConfigForHandOver(names[tool], {"PathToViewerImage"})
                        : tool == 2 ? WriteConfigForHandOver(names[tool], {"PathToViewerScene", "PathToPovScene", "SceneName"})
                        : tool >= 3 ? WriteConfigForHandOver(names[tool], {"PathToEditor", "IncludeTexture"})
                                    : WriteConfigForHandOver(names[tool], {});
    if (!handed) {
        ShowMouseCursor();
        return;
    }
    // From here on the scene is gone from memory, so nothing below may fail back into the
    // modeller. The palette fades while the graphics screen is still up, before the switch to text
    // mode.
    FreeSceneRecords();
    FadePalette(1);
    LoadInterfacePattern(0);
    ReleaseFonts();
    SetTextMode();
    // The exit code carries the tool number out of the program: the scene viewer leaves with
    // ExitShell + 2.
    ProcExit(ExitShell + tool);
}

// Shows the arrow (shape 1) below the message row and over the command column, and the given shape
// elsewhere. Gives 1 when the arrow was forced.
uint8_t UpdateMouseCursorForArea(uint8_t shape) {
    // The point tested is the mouse position less the hot spot plus 4: x = 200 with a hot spot of
    // 8 tests 196.
    const int32_t x = GetMouseX() - HotSpotX + 4, y = GetMouseY() - HotSpotY + 4;
    const bool arrow = y > MessageRowY || (CommandColumnX < x && x < ViewAreaLeft);
    const uint8_t wanted = arrow ? 1 : shape;
    // Setting the shape only on a change lets this be called repeatedly without setting the same
    // cursor again.
    if (MouseCursorShape != wanted) SetMouseCursorShape(wanted);
    return arrow ? 1 : 0;
}
