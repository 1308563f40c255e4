// Every mouse tool, creation by mouse and pick, started the way a user starts
// it (a column button, the menu bar, the toolbar, a hotkey) in the running
// main loop and ended by a left click, Esc or the right button. Afterwards
// the interface works as before: the cursor is the arrow, touching the top
// edge drops the menu bar and its items work, and a column button works.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "menus/menus_fixture.h"
#include "modeller/core/main_menu.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/selection.h"
#include "modeller/edit/view_marks.h"
#include "modeller/render/render_command.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_edit.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "support/png_image.h"
#include "support/test_drive.h"

namespace {

enum { General, File, Display, Interface, Tools, Objects, Help };

// How a tool is started.
enum class Start {
    Column,     // main button `a`, then row `b` of its column
    Light,      // the Light column, kind button `a`, then row `b` of the kind's column
    Menu,       // menu `a`, item `b` of the menu bar
    Toolbar,    // toolbar button `a`
    Key,        // the hotkey `key`
    Extruder,   // Tools / "Extruder", its "Create"; "Generate" after the ending
    Right,      // the right button in a view, set to function `a` ("Configure mouse")
};

enum : uint8_t {
    NoEffect = 1,   // a left-click ending changes no more than the selection, or only what a dialog would
    Render = 2,     // needs an installation that can render
    Dialog = 4,     // the last stage opens a dialog, which Esc closes
};

// Where each stage of a tool clicks (in the front view unless said):
//   o  the left edge of object 1      p  the left edge of object 2
//   c  the camera's eye               O S A C  the omni, spot, area, cylindrical light
//   v  an empty spot of the view      d  a move away from where the drags put the mouse
//   b  the B-spline path's first vertex, picked; w  the same vertex and
//   s  the middle of its first segment, clicked with the small box cursor
//   k  the camera view
struct ToolCase {
    const char* name;
    Start start;
    int a, b;
    const char* stages;
    uint8_t flags = 0;
    const char* key = nullptr;
};

const ToolCase Cases[] = {
    {"CameraDelete", Start::Column, 2, 1, "c"},
    {"CameraTranslate", Start::Column, 2, 2, "cd"},
    {"CameraPlace", Start::Column, 2, 3, "c", NoEffect | Dialog},
    {"CameraFov", Start::Column, 2, 7, "d"},
    {"CameraRoll", Start::Column, 2, 8, "d"},
    {"CameraFocalBlur", Start::Column, 2, 9, "cd"},
    {"OmniDelete", Start::Light, 0, 5, "O"},
    {"OmniTranslate", Start::Light, 0, 6, "Od"},
    {"OmniColour", Start::Light, 0, 7, "O", NoEffect | Dialog},
    {"OmniSize", Start::Light, 0, 8, "O", NoEffect | Dialog},
    {"OmniLooksLike", Start::Light, 0, 9, "Oo"},
    {"OmniSetup", Start::Light, 0, 10, "O", NoEffect | Dialog},
    {"SpotTranslate", Start::Light, 1, 6, "Sd"},
    {"SpotFalloff", Start::Light, 1, 9, "Sd"},
    {"SpotHotSpot", Start::Light, 1, 10, "Sd"},
    {"AreaTranslate", Start::Light, 2, 6, "Ad"},
    {"CylindricalFalloff", Start::Light, 3, 9, "Cd"},
    {"SelectObject", Start::Column, 9, 0, "o", NoEffect},
    {"SelectZone", Start::Column, 9, 4, "vd", NoEffect},
    {"TextureAcquire", Start::Column, 10, 1, "o"},
    {"TextureAssign", Start::Column, 10, 2, "o"},
    {"TextureRotate", Start::Column, 10, 3, "od"},
    {"TextureScale2D", Start::Column, 10, 4, "od"},
    {"TextureScale3D", Start::Column, 10, 5, "od"},
    {"TextureTranslate", Start::Column, 10, 6, "od"},
    {"TextureReinit", Start::Column, 10, 7, "o"},
    {"TextureFinish", Start::Column, 10, 8, "o", NoEffect | Dialog},
    {"Mapping", Start::Column, 10, 10, "o", NoEffect | Dialog},
    {"RenderRegion", Start::Column, 11, 4, "kd", NoEffect | Render},
    {"Rotate", Start::Column, 13, 0, "od"},
    {"Scale2D", Start::Column, 13, 1, "od"},
    {"Scale3D", Start::Column, 13, 2, "od"},
    {"Translate", Start::Column, 13, 3, "od"},
    {"Copy", Start::Column, 13, 4, "od"},
    {"Delete", Start::Column, 13, 5, "o"},
    {"CenterXYZ", Start::Column, 13, 6, "o"},
    {"Reinit", Start::Column, 13, 7, "o"},
    {"Manual", Start::Column, 13, 8, "o", NoEffect | Dialog},
    {"ObjectColour", Start::Column, 13, 9, "o", NoEffect | Dialog},
    {"Smooth", Start::Column, 13, 10, "o", NoEffect},
    {"Mirror", Start::Column, 13, 11, "od"},
    {"Hide", Start::Column, 15, 0, "o"},
    {"FastDisplay", Start::Column, 15, 7, "o"},
    {"Freeze", Start::Column, 15, 9, "o"},
    {"Ignore", Start::Column, 15, 10, "o"},
    {"Difference", Start::Column, 18, 0, "op"},
    {"Union", Start::Column, 18, 1, "op"},
    {"CsgInverse", Start::Column, 18, 4, "o", NoEffect},   // object 1 is no operand: its flag stays
    {"RemoveCsg", Start::Column, 18, 5, "o", NoEffect},
    {"ZoomWindow", Start::Toolbar, 7, 0, "vd"},
    {"Pan", Start::Toolbar, 12, 0, "vd"},
    {"CreateTorus", Start::Menu, Objects, 5, "vvdd"},
    {"CreateTube", Start::Menu, Objects, 6, "vvdd"},
    {"CreateTruncatedCone", Start::Menu, Objects, 4, "vvdd"},
    {"CreateRing", Start::Menu, Objects, 11, "vvdd"},
    {"CreateDisk", Start::Menu, Objects, 12, "vvd"},
    {"CreateQuarterTorus", Start::Menu, Objects, 14, "vvdd"},
    {"CreateQuarterTube", Start::Menu, Objects, 18, "vvdd"},
    {"RescaleViewports", Start::Menu, Display, 2, "d"},
    {"CopyByTranslation", Start::Menu, Tools, 0, "o", NoEffect | Dialog},
    {"CopyByRotation", Start::Menu, Tools, 1, "o", NoEffect | Dialog},
    {"Extruder", Start::Extruder, 0, 0, "dddddd"},
    {"ObjectAlign", Start::Menu, Tools, 5, "o", NoEffect | Dialog},
    {"CreateBSpline", Start::Menu, Tools, 10, "vdddddd"},
    {"MoveBSplineVertex", Start::Menu, Tools, 12, "bwd"},
    {"DeleteBSplineVertex", Start::Menu, Tools, 13, "bw"},
    {"AddBSplineVertex", Start::Menu, Tools, 14, "bs"},
    {"EditBSplineVertex", Start::Menu, Tools, 15, "bwd"},
    {"HotkeyTranslate", Start::Key, 0, 0, "od", 0, "Alt-J"},
    {"RightButtonPan", Start::Right, 10, 0, "vd"},
    {"HotkeyZone", Start::Key, 0, 0, "vd", NoEffect, "Alt-G"},
};

void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }

enum class Ending { Left, Esc, Right };

class ToolEndings : public MenusTest, public ::testing::WithParamInterface<ToolCase> {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        TestSetPollBudget(40000);
    }
    void TearDown() override {
        TestSetPollBudget(0);
        if (drive) {
            RenderHandOverHook = nullptr;
            SceneFileName = "NONAME.SCN";
            SceneDirectory.clear();
            DosSetCurrentDrive(2);
            drive.reset();
        }
        MenusTest::TearDown();
    }

    // Drive D: with POV-Ray's program file and a scene folder; the render's
    // hand-over to the launcher does nothing.
    void InstallRenderer() {
        drive = std::make_unique<TestDrive>('D');
        for (const char* folder : {"POVRAY", "SCENE", "SYSTEM", "TEXTURE"})
            std::filesystem::create_directories(drive->root + "/" + folder);
        drive->folder.Write("POVRAY/POVRAY", "#!/bin/sh\n");
        const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/";
        for (const char* file : {"TEXTURE/MIRDAN.TEX", "TEXTURE/MIRDAN.INC", "SYSTEM/MODELLER.FON"})
            std::filesystem::copy_file(data + file, drive->root + "/" + file);
        UseInstallationOnD();
        SceneFileName = "TEST.SCN";
        SceneDirectory = "D:\\SCENE\\";
        RenderHandOverHook = [] {};
    }

    std::unique_ptr<TestDrive> drive;

    // Two spheres, a camera, a light of each kind and a B-spline path, each
    // at its own place in the front view, drawn on a fresh screen.
    static void BuildScene() {
        EmptyScene();
        OmniLightCount = SpotLightCount = AreaLightCount = CylindricalLightCount = 0;
        CameraCount = 0;
        const float spheres[2][3] = {{0, 0, 0}, {4, 1, 0}};
        for (const auto& at : spheres) {
            ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
            std::memcpy(ObjectTable[ObjectCount]->translate, at, sizeof at);
        }
        // Textures and turns that Acquire, Assign and the two Reinit change.
        SceneObject& first = *ObjectTable[1];
        SetText(first.texture, "Gold_Bright");
        first.textureScale[0] = 2;
        first.rotate[1] = 10;
        first.translate[2] = 1;
        SetText(CurrentTexture.identifier, "Default");
        ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
        SceneObject& path = *ObjectTable[ObjectCount];
        path.translate[0] = -3, path.translate[1] = 3;
        const float eye[3] = {5, 4, 5}, origin[3] = {0, 0, 0};
        CameraCount = 1;
        InitCamera(1, eye, origin);
        CurrentCamera = 1;
        const float omni[3] = {-3, -3, 0}, spot[3] = {3, -3, -3}, spotAt[3] = {3, -1, -3};
        const float area[3] = {-3, 3, 3}, cylinder[3] = {1, -4, 3}, cylinderAt[3] = {1, -2, 3};
        OmniLightCount = SpotLightCount = AreaLightCount = CylindricalLightCount = 1;
        InitOmniLight(1, omni);
        InitSpotLight(1, spot, spotAt);
        InitAreaLight(1, area);
        InitCylindricalLight(1, cylinder, cylinderAt);
        UseSelection = 0;
        ToggleBoxes[0].state = 0;
        MouseDirection = 4;
        CurrentViewport = ViewFront;
        for (int v = ViewFront; v <= ViewTop; ++v) Viewports[v].zoom = 20;
        DrawInterface(0);
        RedrawViewports(AllViewports, 1);
    }

    // What a tool may change: objects, cameras, lights, the views, the
    // current texture, the paths' vertices. Not the selection, which the
    // checks after the tool set.
    static std::string Fingerprint() {
        std::string f;
        auto add = [&f](double v) { f += std::to_string(v) + " "; };
        auto add3 = [&](const float* v) { add(v[0]), add(v[1]), add(v[2]); };
        add(ObjectCount);
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const SceneObject& o = *ObjectTable[i];
            add3(o.translate), add3(o.scale), add3(o.rotate), add3(o.shape);
            add3(o.textureScale), add3(o.textureRotate), add3(o.textureTranslate);
            add(o.hidden), add(o.frozen), add(o.ignored), add(o.displayMode), add(o.smooth);
            add(o.csgRole), add(o.csgPartner), add(o.csgInverse), add(o.looksLike), add(o.looksLikeKind);
            f += o.texture;
            if (o.type == ObjBSplinePath && o.dataIndex >= 0 && BSplinePaths[o.dataIndex]) {
                const BSplinePath& path = *BSplinePaths[o.dataIndex];
                for (int k = 0; k <= path.lastVertex; ++k)
                    add(path.vertices[k].x), add(path.vertices[k].y), add(path.vertices[k].z), add(path.vertices[k].radius);
            }
            f += "\n";
        }
        add(CameraCount);
        for (int i = 1; i <= CameraCount; ++i) {
            const Camera& c = CameraTable[i];
            add3(c.location), add3(c.lookAt), add(c.fov), add(c.roll), add(c.focalDistance);
        }
        add(OmniLightCount), add(SpotLightCount), add(AreaLightCount), add(CylindricalLightCount);
        if (OmniLightCount) add3(OmniLights[1].location);
        if (SpotLightCount) add3(SpotLights[1].location), add3(SpotLights[1].pointAt), add(SpotLights[1].falloff), add(SpotLights[1].radius);
        if (AreaLightCount) add3(AreaLights[1].location);
        if (CylindricalLightCount) add3(CylindricalLights[1].location), add(CylindricalLights[1].falloff);
        for (int v = 0; v < ViewportCount; ++v) {
            const Viewport& V = Viewports[v];
            add(V.zoom), add(V.panX), add(V.panY), add(V.width), add(V.height);
        }
        f += CurrentTexture.identifier;
        return f;
    }

    // Screen pixel of a stored point in the front view.
    static void FrontPixel(const float point[3], int& x, int& y) {
        const ScreenPoint p = ViewPoint(ViewFront, point);
        x = Viewports[ViewFront].screenLeft + p.x;
        y = Viewports[ViewFront].screenTop + p.y;
    }

    // The driver position that puts the active point of the direction
    // cursor (hot spot 7) on the place of a stage.
    static void StagePlace(char stage, int index, int& x, int& y) {
        const Viewport& V = Viewports[ViewFront];
        switch (stage) {
        case 'o':
        case 'p': {
            const SceneObject& o = *ObjectTable[stage == 'o' ? 1 : 2];
            const float edge[3] = {o.translate[0] - o.scale[0], o.translate[1], 0};
            FrontPixel(edge, x, y);
            break;
        }
        case 'b':
        case 'w':
        case 's': {
            const SceneObject& o = *ObjectTable[3];
            const BSplinePath& path = *BSplinePaths[o.dataIndex];
            BSplineVertex v = path.vertices[0];
            if (stage == 's') {
                v.x = (v.x + path.vertices[1].x) / 2;
                v.y = (v.y + path.vertices[1].y) / 2;
            }
            const float at[3] = {o.translate[0] + v.x * o.scale[0], o.translate[1] + v.y * o.scale[1], 0};
            FrontPixel(at, x, y);
            if (stage != 'b') {   // the small box's active point is (2, 2)
                x -= 2;
                y -= 2;
                return;
            }
            break;
        }
        case 'k': {
            const Viewport& K = Viewports[ViewCamera];
            x = K.screenLeft + K.width / 3;
            y = K.screenTop + K.height / 3;
            break;
        }
        case 'c': FrontPixel(CameraTable[1].location, x, y); break;
        case 'O': FrontPixel(OmniLights[1].location, x, y); break;
        case 'S': FrontPixel(SpotLights[1].location, x, y); break;
        case 'A': FrontPixel(AreaLights[1].location, x, y); break;
        case 'C': FrontPixel(CylindricalLights[1].location, x, y); break;
        case 'd':   // a different place at each stage, so that the corners drawn differ
            x = ScreenCentreX + 23 + (index % 2) * 40;
            y = ScreenCentreY + 17 + (index / 2) * 30;
            return;
        default:   // the lower right corner of the view
            x = V.screenLeft + V.width - 20;
            y = V.screenTop + V.height - 20;
            break;
        }
        x -= 7;
        y -= 7;
    }

    void MainButton(int id) { Click(Buttons[id].x + 10, Buttons[id].y + 10); }
    void ColumnButton(int row) { Click(CommandColumnX + 15, CommandColumnTop + 15 * row + 7); }

    void StartTool(const ToolCase& c) {
        switch (c.start) {
        case Start::Column:
            MainButton(c.a);
            ColumnButton(c.b);
            break;
        case Start::Light:
            MainButton(3);
            ColumnButton(c.a);
            ColumnButton(c.b);
            break;
        case Start::Menu:
            Choose(c.a, c.b);
            break;
        case Start::Toolbar:
            MainButton(c.a);
            break;
        case Start::Key:
            Move(ScreenCentreX, ScreenCentreY);
            Key(c.key);
            break;
        case Start::Right: {
            Config.MouseMenu = static_cast<uint8_t>(c.a);
            int x, y;
            StagePlace('v', 0, x, y);
            Click(x, y, "right");
            break;
        }
        case Start::Extruder:
            Choose(Tools, 3);
            Wait(150);
            Click(CommandColumnX + 15, 40);   // "Create"
            break;
        }
        Wait(150);
    }

    // The tool's stages clicked in turn, the last one ended the given way;
    // then whatever the tool still waits for is ended the same way (the
    // left button outside the views).
    void EndTool(const ToolCase& c, Ending ending) {
        const size_t n = std::strlen(c.stages);
        for (size_t i = 0; i < n; ++i) {
            int x, y;
            StagePlace(c.stages[i], static_cast<int>(i), x, y);
            if (i + 1 < n || ending == Ending::Left) {
                Click(x, y);
            } else if (ending == Ending::Esc) {
                Move(x, y);
                Key("Esc");
            } else {
                Click(x, y, "right");
            }
            Wait(150);
        }
        if (ending == Ending::Left && (c.flags & Dialog)) {
            Key("Esc");
            Wait(150);
        }
        for (int k = 0; k < 2; ++k) {
            if (ending == Ending::Left)
                Click(CommandColumnX + 30, MessageRowY - 40);
            else if (ending == Ending::Esc || c.start == Start::Right)   // a right click would start it again
                Key("Esc");
            else
                Click(CommandColumnX + 30, MessageRowY - 40, "right");
            Wait(150);
        }
        if (c.start == Start::Extruder) {
            Click(CommandColumnX + 15, 140);   // "Generate"
            Wait(300);
        }
    }

    std::string ShotPath(const char* what) const {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        return "tool-ending-" + name + "-" + what + ".png";
    }
};

TEST_P(ToolEndings, TheInterfaceWorksAsBefore) {
    const ToolCase& c = GetParam();
    if (c.flags & Render) InstallRenderer();
    for (Ending ending : {Ending::Left, Ending::Esc, Ending::Right}) {
        const char* how = ending == Ending::Left ? "left" : ending == Ending::Esc ? "esc" : "right";
        SCOPED_TRACE(how);
        BuildScene();
        if (HasFailure()) return;
        const uint8_t axes = Config.DisplayAxis;
        const std::string before = Fingerprint();
        script.clear();
        StartTool(c);
        EndTool(c, ending);

        // The cursor over a view, then the same place without it.
        const Viewport& V = Viewports[ViewTop];
        const int qx = V.screenLeft + V.width / 2 + 30, qy = V.screenTop + 30;
        Move(qx, qy);
        Wait(60);
        Shot(ShotPath(how));
        Move(qx + 40, qy + 40);
        Wait(60);
        Shot(ShotPath((std::string(how) + "-bare").c_str()));
        // The menu bar from the top edge: Display / "Display axes".
        Choose(Display, 4);
        Wait(150);
        // A column button: Selection / All.
        MainButton(9);
        ColumnButton(1);
        Wait(100);
        Key("Esc");
        Key("Esc");
        Key("Alt-X");
        LoadScript();
        EXPECT_EQ(RunMainMenu(), -2);
        EXPECT_TRUE(TestInputScriptDone());
        PngImage with, without;
        ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + ShotPath(how), with));
        ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + ShotPath((std::string(how) + "-bare").c_str()), without));
        ExpectArrowCursor(with, without, qx, qy);
        if (ending == Ending::Left && !(c.flags & NoEffect)) {
            EXPECT_NE(Fingerprint(), before) << "the tool did nothing";
        }
        EXPECT_NE(Config.DisplayAxis, axes) << "the menu bar did not drop or its item did nothing";
        int selectable = 0, selected = 0;
        CountSelectable(selectable, selected);
        EXPECT_GT(selectable, 0);
        EXPECT_EQ(selected, selectable) << "the column button did nothing";
        Config.DisplayAxis = axes;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolEndings, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

}  // namespace
