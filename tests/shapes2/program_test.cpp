// The real modeller in a fresh installation, driven by an input script
// through the menu bar: a prism made with the extruder and a staircase
// from the STAIRS plugin end up in the saved scene.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "modeller/core/main_menu.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "support/temp_folder.h"
#include "ui/ui_fixture.h"

namespace {

class ModellerRun : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        std::filesystem::copy(MIRDAN_SOURCE_DIR "/data", home.path(), std::filesystem::copy_options::recursive);
        dosHome = DosFromHostPath(std::filesystem::canonical(home.path()).string());
        home.Write("SYSTEM/MODELLER.CFG", "MIRDAN version 1.0 - Configuration file.\r\nUserName=TEST\r\nRaytracerPath=" +
                                              dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome +
                                              "\\TEXTURE\\MIRDAN.TEX\r\nDebugMode=1\r\nSaveWhenExit=1\r\n");
        // An empty scene of its own, which the run saves when it ends.
        home.Write("SCENE/TEST.SCN", ";MIRDAN version 1.0 - ascii scene for 3D modeller.\r\nNb-Object: 0\r\n\r\n"
                                     "[EndInitSection]\r\n\r\nEnd of file: TEST.SCN\r\n");
        // The positions of the bar's titles and items in the program's own font.
        const std::string data = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
        StartDrive = data.substr(0, 2);
        StartDirectory = data.substr(2);
        Open("640");
        SetInterfaceFont(1, 0);
        ComputeLayoutValues(0);
    }
    void TearDown() override {
        StartDrive = "C:";
        StartDirectory.clear();
        UiTest::TearDown();
    }

    void Move(int x, int y) { script += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 40\n"; }
    void Click(int x, int y) {
        Move(x, y);
        script += "down left\nwait 120\nup left\nwait 60\n";
    }
    void Key(const char* name) { script += std::string("key ") + name + "\nwait 200\n"; }
    // Onto the bar, a click on the title of `menu`, then one on its item.
    void Choose(int menu, int item) {
        SetInterfaceFont(0, 2);
        BuildPullDownMenus();
        SetInterfaceFont(0, 0);
        const int h = GetFontHeight() + 7, row = h - 5;
        const PullDownMenu& m = PullDownMenus[menu];
        Move((m.xLeft + m.xRight) / 2, 0);
        Click((m.xLeft + m.xRight) / 2, 4);
        Click(m.xLeft + 40, h + 5 + item * row + row / 2);
        script += "wait 300\n";
    }

    int Run() {
        home.Write("script.txt", script);
        ProcRequest request;
        request.program = MIRDAN_MODELLER_EXE;
        request.arguments = {dosHome + "\\SCENE\\TEST.SCN"};
        request.directory = home.path();
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + home.path(), "MIRDAN_VIDEO=headless",
                               "MIRDAN_INPUT=" + (home / "script.txt"), "MIRDAN_POLL_BUDGET=200000"};
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (EnvHas(pass)) request.environment.push_back(std::string(pass) + "=" + EnvGet(pass));
        request.stdinFile = "/dev/null";
        request.stdoutFile = home / "out.txt";
        request.stderrFile = home / "err.txt";
        int status = -1;
        EXPECT_EQ(ProcRunAndWait(request, status), ProcOk);
        return status;
    }

    TempFolder home;
    std::string dosHome, script;
};

constexpr int ToolsMenu = 4;

TEST_F(ModellerRun, APrismAndAStaircaseFromTheToolsMenuAreSavedWithTheScene) {
    ::mkdir((home / "PLUGINS").c_str(), 0755);
    std::filesystem::copy_file(MIRDAN_PLUGIN_STAIRS, home / "PLUGINS/STAIRS.EXE");
    ::chmod((home / "PLUGINS/STAIRS.EXE").c_str(), 0755);
    const std::string shots = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/ModellerRun";
    std::filesystem::create_directories(shots);

    script = "wait 3000\n";
    // The extruder: Ok for a new shape, "Create", a triangle, "Generate"
    // and the kind dialog's Ok.
    Choose(ToolsMenu, 3);
    Key("Enter");
    Click(CommandColumnX + 38, 40);
    const int x = ScreenCentreX, y = ScreenCentreY;
    Click(x - 40, y + 40);
    const int corners[][2] = {{80, 0}, {-40, -80}};
    for (const auto& c : corners) {
        Move(ScreenCentreX + c[0], ScreenCentreY + c[1]);
        Click(ScreenCentreX + c[0], ScreenCentreY + c[1]);
        Click(ScreenCentreX + c[0], ScreenCentreY + c[1]);
    }
    Move(ScreenCentreX + 2, ScreenCentreY + 2);
    script += "down right\nwait 120\nup right\nwait 300\n";
    script += "shot " + shots + "/extruder.png\nwait 20\n";
    Click(CommandColumnX + 38, 140);
    Key("Enter");
    script += "wait 500\n";
    // The plugin: the file selector's last entry, Enter, the dialog's Ok.
    Choose(ToolsMenu, 8);
    Key("PgDn");
    Key("Enter");
    script += "wait 500\n";
    Key("Enter");
    script += "wait 1000\nshot " + shots + "/stairs.png\nwait 20\n";
    // Leaving: the scene is saved on exit.
    script += "key Alt-X\nwait 600\nkey Esc\nwait 600\n";
    EXPECT_EQ(Run(), 150) << home.Read("err.txt");

    const std::string scene = home.Read("SCENE/TEST.SCN");
    EXPECT_NE(scene.find(": Extr0000\r\n"), std::string::npos);
    EXPECT_NE(scene.find(": Step1\r\n"), std::string::npos);
    EXPECT_NE(scene.find(": Handrail11\r\n"), std::string::npos);
    // The exchange files stay with DebugMode, and the log names the run.
    EXPECT_TRUE(home.Exists("PLUGINS/STAIRS.PLG"));
    EXPECT_TRUE(home.Exists("PLUGINS/STAIRS.INC"));
    EXPECT_FALSE(home.Exists("EXTRUDE.$$$"));
    EXPECT_NE(home.Read("MIRDAN.LOG").find("STAIRS.EXE -> 10 2 0.2 0.35 1 0 "), std::string::npos);
}

// The window's close reaches the modeller whatever it is doing: what is open
// ends first, then the quit question of the main loop (here the save
// question, answered Ok), and the run ends on its own.
TEST_F(ModellerRun, ACloseRequestEndsWhatIsOpenThenAsksToQuit) {
    SetInterfaceFont(0, 2);
    BuildPullDownMenus();
    SetInterfaceFont(0, 0);
    const PullDownMenu& general = PullDownMenus[0];
    const int barX = (general.xLeft + general.xRight) / 2;
    home.Write("SYSTEM/MODELLER.CFG", home.Read("SYSTEM/MODELLER.CFG") + "SaveWhenExit=0\r\n");
    // A scene with something in it, so that leaving asks to save it.
    EmptyScene();
    AllocateScratchObject();
    CreateSceneObject(ObjSphere, 0);
    ASSERT_EQ(WriteSceneFile((dosHome + "\\SCENE\\TEST.SCN").c_str(), 0, nullptr), 1);
    EmptyScene();
    struct Case {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"the main loop", [] {}},
        // The bar dropped: the mouse stays at the top edge, on its way to the
        // window's close button.
        {"the menu bar", [&] { Move(barX, 0); }},
        {"a pull-down menu", [&] {
             Move(barX, 0);
             Click(barX, 4);
         }},
        {"a message box", [&] { Key("Alt-H"); }},
        {"a dialog", [&] { Choose(0, 2); }},   // General / Environment
        {"a mouse tool", [&] { Key("Alt-D"); }},
    };
    const std::string shots = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/ModellerRun";
    std::filesystem::create_directories(shots);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(home / "SCENE/TEST.BAK");
        std::filesystem::remove(home / "MIRDAN.LOG");
        script = "wait 3000\n";
        c.open();
        ++n;
        script += "wait 300\nshot " + shots + "/close-" + std::to_string(n) + "-open.png\nwait 20\nclose\nwait 600\nshot " +
                  shots + "/close-" + std::to_string(n) + "-asked.png\nwait 20\n";
        Key("Enter");
        script += "wait 600\n";
        EXPECT_EQ(Run(), 150) << home.Read("err.txt");
        const std::string log = home.Read("MIRDAN.LOG");
        EXPECT_NE(log.find("Open window [4]:SAVE THE CURRENT SCENE"), std::string::npos) << log;
        EXPECT_TRUE(home.Exists("SCENE/TEST.BAK"));   // saved on the way out
    }
}

// Every command of the menu bar and of the columns, started on the sample
// scene, then the window's close: whatever the command left open (a
// dialog, a selector, a mouse tool, an editor) ends, and the run ends on its
// own instead of waiting for input that will not come.
class CloseAfterEveryCommand : public ModellerRun, public ::testing::WithParamInterface<int> {
protected:
    // Ends the script: the close, then Enter for a question that may come
    // (a command may have switched "Save on exit" off).
    int CloseAndRun() {
        script += "wait 600\nclose\nwait 800\nkey Enter\nwait 800\n";
        return Run();
    }
    void Sample() { home.Write("SCENE/TEST.SCN", home.Read("SCENE/MIRDAN.SCN")); }
    // A run that ends with an exit code of its own (150 quit, 100-104 and 200
    // the hand-overs to the launcher), not the poll budget's 124 or a signal.
    static bool EndedByItself(int status) { return status == 150 || (status >= 100 && status <= 104) || status == 200; }
};

TEST_P(CloseAfterEveryCommand, OfTheMenu) {
    const int menu = GetParam();
    if (menu >= int{PullDownMenuCount}) GTEST_SKIP();
    SetInterfaceFont(0, 2);
    BuildPullDownMenus();
    SetInterfaceFont(0, 0);
    const PullDownMenu m = PullDownMenus[menu];
    for (int item = 0; item < m.count; ++item) {
        if (m.itemText[item][0] == '#') continue;
        SCOPED_TRACE(std::string(m.title) + " / " + m.itemText[item]);
        Sample();
        script = "wait 3000\n";
        Choose(menu, item);
        const int status = CloseAndRun();
        EXPECT_TRUE(EndedByItself(status)) << "status " << status << "\n" << home.Read("err.txt");
    }
}

TEST_P(CloseAfterEveryCommand, OfTheColumn) {
    // The main buttons from the top: Camera, Light, Material, Selection,
    // Render, Modify, Display, CSG; each column's buttons below them.
    const int column = GetParam();
    const int rows = column == 1 ? 4 + 12 : 12;   // the light kinds, then a kind's own buttons
    for (int row = 0; row < rows; ++row) {
        SCOPED_TRACE("column " + std::to_string(column) + ", row " + std::to_string(row));
        Sample();
        script = "wait 3000\n";
        Click(40, 20 + 20 * column);
        if (column == 1 && row >= 4) Click(40, CommandColumnTop + 7);   // the omni lights' column
        Click(40, CommandColumnTop + 7 + 15 * row);
        const int status = CloseAndRun();
        EXPECT_TRUE(EndedByItself(status)) << "status " << status << "\n" << home.Read("err.txt");
    }
}

// The seven menus of the bar, the eight columns.
INSTANTIATE_TEST_SUITE_P(Each, CloseAfterEveryCommand, ::testing::Range(0, 8));

}  // namespace
