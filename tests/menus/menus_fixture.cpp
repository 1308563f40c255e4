#include "menus/menus_fixture.h"

#include <cstring>
#include <filesystem>

#include "modeller/core/menu_commands.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "support/png_image.h"
#include "support/scene_invariants.h"

void MenusTest::SetUp() {
    UiTest::SetUp();
    std::string home = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
    StartDrive = home.substr(0, 2);
    StartDirectory = home.substr(2);
    EmptyScene();
    ResetSceneSettings();
    InitViewportDefaults();
    CurrentViewport = 0;
    FourViewports = 1;
    OmniLightsHidden = SpotLightsHidden = AreaLightsHidden = CylindricalLightsHidden = 0;
    CamerasHidden = 0;
    ResetWindowState();
    Open();
    SetInterfaceFont(1, 0);
    DrawInterface(0);
    TestClearTones();
    script.clear();
}

void MenusTest::TearDown() {
    // The scene the test's tools left saves and reloads as it was.
    ExpectSceneInvariants();
    ExpectSceneReloadsAsSaved();
    EmptyScene();
    SceneFileName = "NONAME.SCN";
    SceneDirectory.clear();
    UiTest::TearDown();
    StartDrive = "C:";
    StartDirectory.clear();
}

void MenusTest::UseInstallationOnD() {
    StartDrive = "D:";
    StartDirectory.clear();
    DosSetCurrentDrive(3);
    DosChangeDirectory("D:\\");
    Config.RaytracerPath = "D:\\POVRAY\\";
    Config.RaytracerExeName = "POVRAY";
    Config.PathToPovScene = Config.PathToRenderImage = "D:\\SCENE";
    Config.IncludeTexture = "D:\\TEXTURE\\MIRDAN.TEX";
}

void MenusTest::Move(int x, int y) { script += "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\n"; }

void MenusTest::Click(int x, int y, const char* button) {
    Move(x, y);
    script += std::string("down ") + button + "\nwait 40\nup " + button + "\nwait 40\n";
}

void MenusTest::Key(const std::string& name) { script += "key " + name + "\nwait 30\n"; }

void MenusTest::Wait(int ms) { script += "wait " + std::to_string(ms) + "\n"; }

void MenusTest::Shot(const std::string& file) {
    std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
    script += "shot " + std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + file + "\nwait 20\n";
}

void MenusTest::Positions(int menu, int item, int& x, int& y) {
    SetInterfaceFont(0, 2);
    BuildPullDownMenus();
    SetInterfaceFont(0, 0);
    const int h = GetFontHeight() + 7, rowHeight = h - 5;
    const PullDownMenu& m = PullDownMenus[menu];
    x = item < 0 ? (m.xLeft + m.xRight) / 2 : m.xLeft + 40;
    y = item < 0 ? 4 : h + 5 + item * rowHeight + rowHeight / 2;
}

void MenusTest::OpenMenu(int menu) {
    int x, y;
    Positions(menu, -1, x, y);
    Move(x, 0);
    Click(x, y);
}

void MenusTest::ClickItem(int menu, int item) {
    int x, y;
    Positions(menu, item, x, y);
    Click(x, y);
}

void MenusTest::LoadScript() {
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
}

int MenusTest::Dispatch() {
    // Off the bar at the end, so that the bar closes when nothing was chosen.
    Move(300, 300);
    Wait(50);
    script = "wait 20\n" + script;   // the bar is found before the first move
    LoadScript();
    // Onto the bar as the main loop finds it.
    int x, y;
    Positions(0, -1, x, y);
    TestMouseMove(x, 0);
    ShowMouseCursor();
    EXPECT_NE(IsMouseOnMenuBar(MouseCursorShape, 0), 0);
    const int result = DispatchMenuCommand();
    script.clear();
    return result;
}

bool MenusTest::Recorded(const char* part) {
    for (int i = 0; i < RecordedMessageCount(); ++i)
        if (std::strstr(RecordedMessageAt(i).text, part)) return true;
    return false;
}

// The arrow and its shadow lie where dx <= dy + 4, dx <= 12 and dy <= 14 of
// the 17 x 17 cursor box, some 100 pixels, in the text colour and black: at
// least 20 of them differ from the screen without the cursor whatever the
// colours (text on a view of the same colour still shows the shadow). The
// other shapes have pixels outside: the move crosses' arms ((7, 0), (14, 7)),
// the pick cross's corners; the small box has 16 pixels.
void ExpectArrowCursor(const PngImage& with, const PngImage& without, int x, int y) {
    int arrow = 0, elsewhere = 0;
    for (int dy = 0; dy < 17; ++dy)
        for (int dx = 0; dx < 17; ++dx) {
            if (with.At(x + dx, y + dy) == without.At(x + dx, y + dy)) continue;
            if (dx <= dy + 4 && dx <= 12 && dy <= 14) ++arrow;
            else ++elsewhere;
        }
    EXPECT_GE(arrow, 20) << "the arrow is not drawn at (" << x << ", " << y << ")";
    EXPECT_EQ(elsewhere, 0) << "another cursor than the arrow is drawn at (" << x << ", " << y << ")";
}

void CountSelectable(int& selectable, int& selected) {
    selectable = selected = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (o.hidden || o.frozen) continue;
        ++selectable;
        selected += o.selected;
    }
}
