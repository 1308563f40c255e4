// A random user in the running main loop: every menu item of the bar, the
// main, toolbar and column buttons, the hotkeys and the right button, with
// clicks and drags in the views, keys, bursts and typed values, commands
// started and left midway (dialogs, mouse tools, picks, the extruder and
// B-spline editors). After each seed's ending (Esc and the right button until
// nothing is open) the interface works as before and the scene is valid.
#include <gtest/gtest.h>

#include <cmath>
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
#include "modeller/render/render_command.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/tool_scope.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/input.h"
#include "support/monkey.h"
#include "support/png_image.h"
#include "support/scene_invariants.h"
#include "support/test_drive.h"

namespace {

enum { Display = 2 };

// A command left for the launcher (ProcExit): the run ends there.
struct HandedOver {
    int code;
};

class MainLoopMonkey : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        // An installation of its own on D:, copied from the repository's
        // data, with a POV-Ray that is never started: the render's hand-over
        // to the launcher does nothing.
        drive = std::make_unique<TestDrive>('D');
        std::filesystem::copy(std::string(MIRDAN_SOURCE_DIR) + "/data", drive->root,
                              std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(drive->root + "/POVRAY");
        drive->folder.Write("POVRAY/POVRAY", "#!/bin/sh\n");
        RenderHandOverHook = [] {};
    }

    // A fresh platform and interface for a seed (the one before may have
    // left for the launcher in text mode, with keys still queued), the
    // installation on D: the current folder.
    void Restart() {
        MenusTest::SetUp();
        ResetConfigDefaults();
        UseInstallationOnD();
    }
    void TearDown() override {
        TestSetInputFeeder(nullptr);
        TestSetExitHook(nullptr);
        TestSetPollBudget(0);
        RenderHandOverHook = nullptr;
        DosSetCurrentDrive(2);
        drive.reset();
        MenusTest::TearDown();
    }

    // The outside tools name programs that are not there, so that they are
    // refused before leaving.
    static void Configure() {
        Config.PathToViewerImage = "D:\\TOOLS\\VIEWER";
        Config.PathToViewerScene = "D:\\TOOLS\\POVVIEW";
        Config.PathToEditor = "D:\\TOOLS\\EDITOR";
        Config.TrueTypePath = DosFromHostPath("/usr/share/fonts/truetype/dejavu");
        if (!Config.TrueTypePath.empty()) Config.TrueTypePath += "\\";
    }

    // The sample scene with a camera, a light of each kind and a B-spline
    // path added, drawn on a fresh screen.
    void BuildScene(uint64_t seed) {
        Restart();
        Configure();   // after the reset of the settings
        Config.MouseMenu = static_cast<uint8_t>(seed % 11);   // each function of the right button in turn
        EmptyScene();
        ResetSceneSettings();
        InitViewportDefaults();
        ResetWindowState();
        // The three screen sizes, 16 and 256 colours, buttons left and right.
        static const char* const modes[] = {"640", "800", "1024"};
        Config.RightButtons = static_cast<uint8_t>(seed / 3 % 2);
        Open(modes[seed % 3], seed / 6 % 4 == 3 ? 16 : 256);
        SetInterfaceFont(1, 0);
        SceneFileName = "MIRDAN.SCN";
        SceneDirectory = "D:\\SCENE\\";
        ASSERT_EQ(LoadWholeScene("D:\\SCENE\\MIRDAN.SCN"), 1);
        ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
        ObjectTable[ObjectCount]->translate[0] = -3;
        const float eye[3] = {5, 4, 5}, origin[3] = {0, 0, 0};
        if (CameraCount == 0) {
            CameraCount = 1;
            InitCamera(1, eye, origin);
            CurrentCamera = 1;
        }
        const float omni[3] = {-3, -3, 0}, spot[3] = {3, -3, -3}, spotAt[3] = {3, -1, -3};
        const float area[3] = {-3, 3, 3}, cylinder[3] = {1, -4, 3}, cylinderAt[3] = {1, -2, 3};
        InitOmniLight(++OmniLightCount, omni);
        InitSpotLight(++SpotLightCount, spot, spotAt);
        InitAreaLight(++AreaLightCount, area);
        InitCylindricalLight(++CylindricalLightCount, cylinder, cylinderAt);
        DrawInterface(0);
        RedrawViewports(AllViewports, 1);
        ExpectSceneInvariants();
    }

    // What tool_endings_test checks after a tool, each step once the one
    // before has ended: the cursor over a view, then the same place without
    // it; the menu bar from the top edge (Display / "Display axes"); a column
    // button (Selection / All); the quit.
    void AddChecks(Monkey& monkey) {
        checked = false;
        monkey.after = [this] {
            script.clear();
            const Viewport& V = Viewports[FourViewports ? ViewTop : CurrentViewport % ViewportCount];
            qx = V.screenLeft + V.width / 2 + 30, qy = V.screenTop + 30;
            Move(qx, qy);
            Wait(60);
            Shot(shot + ".png");
            Move(qx + 40, qy + 40);
            Wait(60);
            Shot(shot + "-bare.png");
            return script;
        };
        // Each step shows the screen it starts from (to look at when a check fails).
        auto step = [this](auto add) {
            return [this, add] {
                script.clear();
                Shot(shot + "-step" + std::to_string(++steps) + ".png");
                add();
                return script;
            };
        };
        steps = 0;
        // A click, then a pause and a move on the spot: the next step comes
        // only once an event after the command's start has played (the
        // feeder is called when the script has no event left, and a button
        // waits for its release before its command begins).
        auto click = [this](int x, int y) {
            Click(x, y);
            Wait(200);
            Move(x, y);
        };
        monkey.steps = {
            step([this, click] {
                axes = Config.DisplayAxis;
                OpenMenu(Display);
                int x, y;
                Positions(Display, 4, x, y);
                click(x, y);
            }),
            step([click] { click(Buttons[9].x + 10, Buttons[9].y + 10); }),
            step([click] { click(CommandColumnX + 15, CommandColumnTop + 15 + 7); }),
            step([this] {
                Key("Esc");
                Key("Esc");
                Key("Alt-X");
                checked = true;
            }),
        };
    }

    void ExpectInterfaceWorks() {
        PngImage with, without;
        ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + shot + ".png", with));
        ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + shot + "-bare.png", without));
        ExpectArrowCursor(with, without, qx, qy);
        EXPECT_NE(Config.DisplayAxis, axes) << "the menu bar did not drop or its item did nothing";
        int selectable = 0, selected = 0;
        CountSelectable(selectable, selected);
        EXPECT_EQ(selected, selectable) << "the column button did nothing";
    }

    std::unique_ptr<TestDrive> drive;
    int32_t qx = 0, qy = 0;
    uint8_t axes = 0;
    bool checked = false;
    std::string shot;   // the screenshots' name
    int steps = 0;
};

// Every number of the records the views, the scene file and the .POV use.
void ExpectFiniteNumbers() {
    auto finite = [](const float* v, int n, const std::string& what) {
        for (int k = 0; k < n; ++k) EXPECT_TRUE(std::isfinite(v[k])) << what << "[" << k << "] = " << v[k];
    };
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        const std::string name = std::string("object ") + o.name + " ";
        finite(o.translate, 3, name + "translate");
        finite(o.scale, 3, name + "scale");
        finite(o.rotate, 3, name + "rotate");
        finite(o.shape, 3, name + "shape");
        finite(o.textureScale, 3, name + "texture scale");
        finite(o.textureRotate, 3, name + "texture rotate");
        finite(o.textureTranslate, 3, name + "texture translate");
    }
    for (int i = 1; i <= CameraCount; ++i) {
        const Camera& c = CameraTable[i];
        finite(c.location, 3, "camera location");
        finite(c.lookAt, 3, "camera look-at");
        finite(&c.fov, 1, "camera fov");
        finite(&c.roll, 1, "camera roll");
    }
    for (int i = 1; i <= OmniLightCount; ++i) finite(OmniLights[i].location, 3, "omni");
    for (int i = 1; i <= SpotLightCount; ++i) finite(SpotLights[i].location, 3, "spot"), finite(SpotLights[i].pointAt, 3, "spot at");
    for (int i = 1; i <= AreaLightCount; ++i) finite(AreaLights[i].location, 3, "area light");
    for (int i = 1; i <= CylindricalLightCount; ++i) finite(CylindricalLights[i].location, 3, "cylindrical light");
    for (int v = 0; v < ViewportCount; ++v) {
        const Viewport& V = Viewports[v];
        finite(&V.zoom, 1, "zoom"), finite(&V.panX, 1, "pan x"), finite(&V.panY, 1, "pan y");
    }
}

// MIRDAN_MONKEY_SEEDS="first count" for a longer run (see the README).
TEST_F(MainLoopMonkey, EveryCommandEndsAndLeavesAValidScene) {
    uint64_t first = 1;
    int count = 30;
    MonkeySeeds(first, count);
    for (uint64_t seed = first; seed < first + uint64_t(count); ++seed) {
        BuildScene(seed);
        if (HasFailure()) return;
        TestSetPollBudget(40000);
        Monkey monkey(seed * 104729 + 17, 300, true);
        monkey.mainLoop = true;
        monkey.busy = [&monkey] {
            // Keys typed ahead (a burst) still to run count as busy too.
            return monkey.Acting() || OpenWindowCount() > 0 || MouseToolScopeDepth() > 0 || MenuBarShown() ||
                   KeyWaiting();
        };
        shot = "main-loop-monkey-" + std::to_string(seed);
        AddChecks(monkey);
        std::string error;
        ASSERT_TRUE(TestLoadInputScript("wait 50\n", error)) << error;
        monkey.Install();
        TestSetExitHook([](int code) { throw HandedOver{code}; });
        int handed = -1, result = 0;
        try {
            result = RunMainMenu();
        } catch (const HandedOver& h) {
            handed = h.code;
        }
        TestSetExitHook(nullptr);
        TestSetInputFeeder(nullptr);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", fed:\n" + monkey.Log());
        if (handed >= 0) {
            // A command left for the launcher (the DOS shell): the records
            // are freed, the screen is in text mode. Nothing more to check.
            const std::string& log = monkey.Log();
            std::fprintf(stderr, "seed %llu: left for the launcher (status %d) after %d actions, the last:\n%s\n",
                         static_cast<unsigned long long>(seed), handed, monkey.Fed(),
                         log.substr(log.size() > 300 ? log.size() - 300 : 0).c_str());
            continue;
        }
        EXPECT_EQ(result, -2);
        EXPECT_FALSE(monkey.Stuck());
        EXPECT_EQ(OpenWindowCount(), 0);
        EXPECT_EQ(DialogControlDepth(), 0);
        EXPECT_EQ(MouseToolScopeDepth(), 0);
        EXPECT_FALSE(MenuBarShown());
        // Every screen area a window, a menu or a button saved is given back.
        for (int slot = 0; slot < ImageSlotCount; ++slot) EXPECT_EQ(ImageSlots[slot].size, 0u) << "screen slot " << slot;
        if (checked) {
            EXPECT_TRUE(TestInputScriptDone());
            ExpectInterfaceWorks();
        } else {
            std::fprintf(stderr, "seed %llu: quit after %d actions\n", static_cast<unsigned long long>(seed), monkey.Fed());
        }
        ExpectSceneInvariants();
        ExpectFiniteNumbers();
        ExpectSceneReloadsAsSaved();
        if (HasFailure()) return;
    }
}

}  // namespace
