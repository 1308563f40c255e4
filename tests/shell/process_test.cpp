// The real modeller, and MIRDAN around it, run headless in a fresh
// installation and driven by input scripts: start-up, the environment
// dialog, the questions before leaving, the exits to the tools.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/main_menu.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "platform/testing.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/ui/colors.h"
#include "platform/dos.h"
#include "shared/interface_palette.h"
#include "platform/process.h"
#include "shell/shell_fixture.h"
#include "support/installation.h"
#include "support/png_image.h"
#include "support/temp_folder.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output, errors;
};

class ModellerProcess : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(MIRDAN_SOURCE_DIR "/data", home.path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(home / "SCENE");
        dosHome = DosFromHostPath(std::filesystem::canonical(home.path()).string());
    }
    // The settings file: the required ones (unless left out) and the extra lines.
    void Settings(const std::string& extra, bool required = true) {
        std::string text = "MIRDAN version 1.0 - Configuration file.\r\n";
        if (required)
            text += "UserName=TEST\r\nRaytracerPath=" + dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome +
                    "\\TEXTURE\\MIRDAN.TEX\r\n";
        home.Write("SYSTEM/MODELLER.CFG", text + extra);
    }
    std::string Cfg() const { return home.Read("SYSTEM/MODELLER.CFG"); }
    // A scene of two spheres written by the modeller's own writer.
    void WriteScene(const std::string& relative) {
        EmptyScene();
        AllocateScratchObject();
        CreateSceneObject(ObjSphere, 0);
        CreateSceneObject(ObjSphere, 0);
        const std::string dos = DosFromHostPath(std::filesystem::canonical(home.path()).string() + "/" + relative);
        ASSERT_EQ(WriteSceneFile(dos.c_str(), 0, nullptr), 1);
        EmptyScene();
    }
    // A program file the modeller finds and the launcher runs: a shell script.
    std::string Program(const std::string& name, const std::string& body) {
        home.Write(name, "#!/bin/sh\n" + body);
        chmod((home / name).c_str(), 0755);
        return DosFromHostPath(std::filesystem::canonical(home / name).string());
    }
    ProgramRun Start(const std::string& program, const std::vector<std::string>& arguments, const std::string& script,
                     const std::vector<std::string>& extraEnvironment = {}) {
        home.Write("script.txt", script);
        ProcRequest request;
        request.program = program;
        request.arguments = arguments;
        request.directory = home.path();
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + home.path(), "MIRDAN_VIDEO=headless",
                               "MIRDAN_INPUT=" + (home / "script.txt"), "MIRDAN_POLL_BUDGET=200000"};
        request.environment.insert(request.environment.end(), extraEnvironment.begin(), extraEnvironment.end());
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (EnvHas(pass)) request.environment.push_back(std::string(pass) + "=" + EnvGet(pass));
        request.stdinFile = "/dev/null";
        request.stdoutFile = home / "out.txt";
        request.stderrFile = home / "err.txt";
        ProgramRun run;
        EXPECT_EQ(ProcRunAndWait(request, run.status), ProcOk);
        run.output = home.Read("out.txt");
        run.errors = home.Read("err.txt");
        return run;
    }
    ProgramRun Modeller(const std::vector<std::string>& arguments, const std::string& script) {
        return Start(MIRDAN_MODELLER_EXE, arguments, script);
    }
    std::string Shot(const std::string& name) const {
        std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
        return std::string("shot ") + MIRDAN_TEST_OUTPUT_DIR + "/" + name + "\nwait 20\n";
    }
    // A fresh installation from the built programs, as the run command makes it.
    static bool Install(const std::string& folder) { return InstallFromBuild(folder); }
    // Alt-X, then Enter for the one question that follows.
    static std::string Quit() { return "wait 200\nkey Alt-X\nwait 600\nkey Enter\n"; }

    TempFolder home;
    std::string dosHome;
};

TEST_F(ModellerProcess, StartWithoutTheLauncherAndQuitAnEmptyScene) {
    Settings("DebugMode=1\r\n");
    ProgramRun run = Modeller({}, "wait 2000\n" + Shot("process-start.png") + Quit());
    EXPECT_EQ(run.status, 150) << run.errors;
    EXPECT_EQ(run.output.find("Initializing"), std::string::npos);
    PngImage shot;
    ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/process-start.png", shot));
    EXPECT_EQ(shot.width, 640);
    // The configuration is written whole.
    const std::string cfg = Cfg();
    EXPECT_NE(cfg.find("UserName=TEST\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("PathToLastScene=NONAME.SCN\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("LoadMirdanScn=1\r\n"), std::string::npos);
    const std::string log = home.Read("MIRDAN.LOG");
    for (const char* line : {"Nb Args : 1", "Arg [0] : <", "DEBUG mode : YES", "OldChemin : ",
                             "Windows 0 85 6 356 202 271 196", "Windows 3 362 208 633 404 271 196",
                             "Open window [4]:MESSAGE", "Close window [4]"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

// The scene read at start-up shows in the views at once: the spheres' lines
// are in the front view, which an empty scene leaves without them.
TEST_F(ModellerProcess, TheStartingSceneShowsInTheViews) {
    Settings("SaveWhenExit=0\r\n");
    ProgramRun empty = Modeller({}, "wait 2000\n" + Shot("process-views-empty.png") + Quit());
    EXPECT_EQ(empty.status, 150) << empty.errors;
    WriteScene("SCENE/TWO.SCN");
    const std::string scene = DosFromHostPath(std::filesystem::canonical(home.path()).string() + "/SCENE/TWO.SCN");
    ProgramRun loaded = Modeller({scene}, "wait 2000\n" + Shot("process-views-scene.png") + Quit());
    EXPECT_EQ(loaded.status, 150) << loaded.errors;
    PngImage a, b;
    ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/process-views-empty.png", a));
    ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/process-views-scene.png", b));
    // Pixels of the new objects' colour inside the front view.
    const uint8_t* grey = InitialInterfacePalette[InterfaceColorTable{}.objectDefault];
    const uint32_t objectRgb = (uint32_t{grey[0]} << 16) | (uint32_t{grey[1]} << 8) | grey[2];
    auto count = [&](const PngImage& image) {
        int n = 0;
        for (int y = 7; y < 202; ++y)
            for (int x = 86; x < 356; ++x) n += image.At(x, y) == objectRgb;
        return n;
    };
    EXPECT_EQ(count(a), 0);
    EXPECT_GT(count(b), 200);
}

// A scene edited by hand with a bad camera line: the note about it comes
// while the screen is still dark at start-up, and must be seen to be
// answered (the user saw a black screen that waited for a key).
TEST_F(ModellerProcess, ANoteOnTheStartingSceneIsShownOnAScreenThatCanBeSeen) {
    Settings("SaveWhenExit=0\r\n");
    WriteScene("SCENE/BROKEN.SCN");
    std::string text = home.Read("SCENE/BROKEN.SCN");
    const size_t at = text.find("[EndInitSection]");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "Camera: 0 0 nan 0 0 0 75 5 0 0 25 2 0 0.9 0\r\n");
    home.Write("SCENE/BROKEN.SCN", text);
    const std::string scene = DosFromHostPath(std::filesystem::canonical(home.path()).string() + "/SCENE/BROKEN.SCN");
    ProgramRun run = Modeller({scene}, "wait 1500\n" + Shot("process-dark-note.png") + "key Enter\nwait 1500\n" + Quit());
    EXPECT_EQ(run.status, 150) << run.errors;
    PngImage shot;
    ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/process-dark-note.png", shot));
    // The box's face is in the interface colour, not black.
    const uint8_t* face = InitialInterfacePalette[InterfaceColorTable{}.ColorInterface];
    const uint32_t faceRgb = (uint32_t{face[0]} << 16) | (uint32_t{face[1]} << 8) | face[2];
    int n = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) n += shot.At(x, y) == faceRgb;
    EXPECT_GT(n, 2000);
}

// A bad settings line of the starting scene, or a starting scene that is a
// folder: the box waits until the interface is drawn (with the scene's
// objects in the views), and the settings' note comes in one box with the
// objects' notes.
TEST_F(ModellerProcess, NotesOnTheStartingSceneComeOnTheBuiltScreen) {
    const struct {
        const char* name;
        bool folder;
    } cases[] = {{"BADSET", false}, {"FOLDER", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings("SaveWhenExit=0\r\nDebugMode=1\r\n");
        home.Write("MIRDAN.LOG", "");
        const std::string relative = std::string("SCENE/") + c.name + ".SCN";
        if (c.folder) {
            std::filesystem::create_directories(home / relative);
        } else {
            WriteScene(relative);
            std::string text = home.Read(relative);
            const size_t at = text.find("CurrentViewport=");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, text.find("\r\n", at) - at, "CurrentViewport=9");
            home.Write(relative, text);
        }
        const std::string scene = DosFromHostPath(std::filesystem::canonical(home.path()).string() + "/" + relative);
        const std::string shotName = std::string("process-note-") + c.name + ".png";
        ProgramRun run = Modeller({scene}, "wait 1500\n" + Shot(shotName) + "key Enter\nwait 1500\n" + Quit());
        EXPECT_EQ(run.status, 150) << run.errors;
        PngImage shot;
        ASSERT_TRUE(ReadPngFile(std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + shotName, shot));
        auto rgb = [](uint8_t index) {
            const uint8_t* v = InitialInterfacePalette[index];
            return (uint32_t{v[0]} << 16) | (uint32_t{v[1]} << 8) | v[2];
        };
        const InterfaceColorTable colours{};
        // The button column and the first view stand beside the box; the
        // spheres are drawn in the front view.
        EXPECT_EQ(shot.At(CommandColumnX + 3, 250), rgb(colours.ColorInterface));
        EXPECT_EQ(shot.At(100, 20), rgb(colours.ColorViewport));
        int sphere = 0;
        for (int y = 7; y < 202; ++y)
            for (int x = 86; x < 200; ++x) sphere += shot.At(x, y) == rgb(colours.objectDefault);
        if (!c.folder) {
            EXPECT_GT(sphere, 50);
        }
        // One box.
        const std::string log = home.Read("MIRDAN.LOG");
        const size_t box = log.find("Open window [4]:ERROR MIRDAN");
        ASSERT_NE(box, std::string::npos) << log;
        EXPECT_EQ(log.find("Open window [4]:ERROR MIRDAN", box + 1), std::string::npos) << log;
    }
}

TEST_F(ModellerProcess, TheLaunchersStartOpensTheStartingSceneAndAsksToSaveIt) {
    Settings("SaveWhenExit=0\r\nDebugMode=1\r\n");
    WriteScene("SCENE/MIRDAN.SCN");
    // The about box closes with Enter; Enter again answers Ok to the save
    // question, which is the only question asked.
    ProgramRun run = Modeller({"/Ok"}, "wait 2500\n" + Shot("process-about.png") + "key Enter\nwait 500\n" + Quit());
    EXPECT_EQ(run.status, 150) << run.errors;
    EXPECT_NE(run.output.find("  - Initializing...\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("  - Loaded scene : SCENE\\MIRDAN.SCN\n"), std::string::npos) << run.output;
    EXPECT_TRUE(home.Exists("SCENE/MIRDAN.BAK"));   // saved again, the old one kept
    const std::string log = home.Read("MIRDAN.LOG");
    EXPECT_NE(log.find("Open window [4]:ABOUT MIRDAN"), std::string::npos);
    EXPECT_NE(log.find("Open window [4]:SAVE THE CURRENT SCENE"), std::string::npos);
    EXPECT_EQ(log.find("Do you really want to quit"), std::string::npos);
    EXPECT_EQ(log.find(":MESSAGE"), std::string::npos);
    EXPECT_NE(log.find("2 objects allocated -> "), std::string::npos) << log;
    EXPECT_NE(Cfg().find("PathToLastScene=SCENE\\MIRDAN.SCN\r\n"), std::string::npos);
}

TEST_F(ModellerProcess, SaveWhenExitSavesWithoutAQuestion) {
    Settings("SaveWhenExit=1\r\nDebugMode=1\r\n");
    WriteScene("SCENE/HOUSE.SCN");
    ProgramRun run = Modeller({dosHome + "\\SCENE\\HOUSE.SCN"}, "wait 2000\nkey Alt-X\nwait 600\nkey Esc\n");
    EXPECT_EQ(run.status, 150) << run.errors;
    EXPECT_TRUE(home.Exists("SCENE/HOUSE.BAK"));
    EXPECT_EQ(home.Read("MIRDAN.LOG").find("SAVE THE CURRENT SCENE"), std::string::npos);
}

TEST_F(ModellerProcess, AMissingRequiredSettingShowsTheEnvironmentDialogAndCancelEnds) {
    Settings("RaytracerPath=" + dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome + "\\TEXTURE\\MIRDAN.TEX\r\n", false);
    ProgramRun run = Modeller({}, "wait 2000\n" + Shot("process-environment.png") + "key Esc\n");
    EXPECT_EQ(run.status, 150) << run.errors;
    const std::string cfg = Cfg();
    EXPECT_NE(cfg.find("UserName=\r\n"), std::string::npos);
    EXPECT_NE(cfg.find("Date="), std::string::npos);
    std::string upper = dosHome;   // text settings are held in upper case
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_NE(cfg.find("RaytracerPath=" + upper + "\\POVRAY\\\r\n"), std::string::npos) << cfg;
}

TEST_F(ModellerProcess, ExitsToTheToolsWriteTheConfigurationFirst) {
    const std::string tool = Program("TOOL", "exit 0\n");
    for (int n = 0; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // The user name typed into the environment dialog exists only in the
        // modeller's memory until the configuration is written again.
        Settings("PathToViewerImage=" + tool + "\r\nPathToViewerScene=" + tool + "\r\nPathToEditor=" + tool + "\r\n" +
                     "RaytracerPath=" + dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome + "\\TEXTURE\\MIRDAN.TEX\r\n",
                 false);
        const std::string name = "USER" + std::to_string(n);
        const std::string fkey = "F" + std::to_string(n + 1);
        // (290, 209) lies inside the "User name" field at 640 x 480.
        ProgramRun run = Modeller({}, "wait 2000\nmove 290 209\nwait 30\ndown left\nwait 40\nup left\nwait 40\n" + TypeKeys(name) +
                                   "key Enter\nwait 100\nkey Enter\nwait 1500\nkey " + fkey + "\nwait 800\nkey Esc\n");
        EXPECT_EQ(run.status, 100 + n) << run.errors;
        EXPECT_NE(Cfg().find("UserName=" + name + "\r\n"), std::string::npos) << Cfg();
    }
}

TEST_F(ModellerProcess, AMissingToolKeepsTheModellerRunning) {
    Settings("PathToViewerImage=" + dosHome + "\\NO\\VIEWER\r\nDebugMode=1\r\n");
    ProgramRun run = Modeller({}, "wait 2000\nkey F2\nwait 800\nkey Enter\n" + Quit());
    EXPECT_EQ(run.status, 150) << run.errors;
    const std::string log = home.Read("MIRDAN.LOG");
    EXPECT_NE(log.find("Open window [4]:ERROR MIRDAN"), std::string::npos) << log;
    EXPECT_NE(log.find("Open window [4]:MESSAGE"), std::string::npos) << log;
}

TEST_F(ModellerProcess, TheLauncherRunsTheRealModellerThroughAnExitAndBack) {
    const std::string install = home / "inst";
    ASSERT_TRUE(Install(install));
    // The picture viewer leaves a mark and gives the next modeller start a
    // script that quits.
    const std::string viewer = Program("VIEWER", "echo viewed >> '" + (home / "viewed") + "'\nprintf 'wait 2000\\nkey Alt-X\\nwait 600\\nkey Enter\\n' > '" +
                                                     (home / "script.txt") + "'\n");
    {
        FILE* file = std::fopen((install + "/SYSTEM/MODELLER.CFG").c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "PathToViewerImage=%s\r\n", viewer.c_str());
        std::fclose(file);
    }
    // First start: "/Ok", the about box (Enter), then F2.
    ProgramRun run = Start(install + "/MIRDAN", {}, "wait 2500\nkey Enter\nwait 800\nkey F2\n");
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(home.Read("viewed"), "viewed\n");
    EXPECT_NE(run.output.find("  - Initializing...\n"), std::string::npos) << run.output;
    EXPECT_NE(ReadHostFile(install + "/SYSTEM/MODELLER.CFG").find("PathToViewerImage="), std::string::npos);
}

// Every tool exit through MIRDAN: the modeller leaves with 100..104, MIRDAN
// runs what its table says with the argument it names, starts the modeller
// again, and ends when the modeller quits with 150.
TEST_F(ModellerProcess, TheLauncherRunsEveryToolExitAndEndsOnQuit) {
    struct Case {
        int code;
        const char* key;
        const char* argumentEnd;  // how the tool's argument ends ("" for none)
        const char* answers;      // keys for the questions before leaving
    } cases[] = {
        {100, "F1", "", ""},
        {101, "F2", "", ""},
        // "Generate .POV source": Ok writes it before the viewer runs.
        {102, "F3", "MIRDAN.POV", "wait 800\nkey Enter\n"},
        {103, "F4", "MIRDAN.TEX", ""},
        {104, "F5", "MIRDAN.INC", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string install = home / ("inst" + std::to_string(c.code));
        ASSERT_TRUE(Install(install));
        // The tool records its arguments and gives the next modeller start a
        // script that quits.
        const std::string record = home / ("ran" + std::to_string(c.code));
        const std::string tool = Program("TOOL" + std::to_string(c.code),
                                         "echo \"ran $*\" >> '" + record + "'\nprintf 'wait 2000\\nkey Alt-X\\nwait 600\\nkey Enter\\n' > '" +
                                             (home / "script.txt") + "'\n");
        {
            FILE* file = std::fopen((install + "/SYSTEM/MODELLER.CFG").c_str(), "ab");
            ASSERT_NE(file, nullptr);
            std::fprintf(file, "PathToViewerImage=%s\r\nPathToViewerScene=%s\r\nPathToEditor=%s\r\n", tool.c_str(),
                         tool.c_str(), tool.c_str());
            std::fclose(file);
        }
        const std::string toolHost = std::filesystem::canonical(home / ("TOOL" + std::to_string(c.code))).string();
        // First start: "/Ok", the about box (Enter), then the tool's key.
        ProgramRun run = Start(install + "/MIRDAN", {}, std::string("wait 2500\nkey Enter\nwait 800\nkey ") + c.key + "\n" + c.answers,
                               {"COMSPEC=" + toolHost});
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
        const std::string ran = ReadHostFile(record);
        ASSERT_EQ(ran.rfind("ran", 0), 0u) << run.output << run.errors;
        EXPECT_EQ(std::count(ran.begin(), ran.end(), '\n'), 1) << ran;
        std::string argument = ran.substr(std::min<size_t>(ran.size(), 4));
        while (!argument.empty() && (argument.back() == '\n' || argument.back() == ' ')) argument.pop_back();
        if (*c.argumentEnd) {
            std::string upper = argument;
            for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(upper.size() >= std::strlen(c.argumentEnd) &&
                        upper.compare(upper.size() - std::strlen(c.argumentEnd), std::string::npos, c.argumentEnd) == 0)
                << argument;
            EXPECT_EQ(argument[0], '/') << "a host path: " << argument;
            EXPECT_TRUE(std::filesystem::exists(argument)) << argument;
        }
        // The modeller wrote its configuration before leaving, and ran twice.
        const std::string cfg = ReadHostFile(install + "/SYSTEM/MODELLER.CFG");
        EXPECT_NE(cfg.find("MIRDAN version"), std::string::npos) << cfg;
        EXPECT_EQ(run.output.find("Loader error"), std::string::npos) << run.output;
    }
}

}  // namespace

// The Camera and Light columns of the real modeller: a camera and a
// spotlight created with the mouse are drawn and saved with the scene.
TEST_F(ModellerProcess, CamerasAndLightsCreatedFromTheColumnsAreSaved) {
    Settings("SaveWhenExit=1\r\nDebugMode=1\r\n");
    WriteScene("SCENE/HOUSE.SCN");
    // The main buttons where the modeller will lay them out.
    TestResetPlatform();
    TestSetTextEcho(false);
    ResetConfigDefaults();
    Config.GraphicMode = "640";
    InitGraphics();
    ComputeLayoutValues(0);
    DrawMainMenuButtons();
    const Button camera = Buttons[2], light = Buttons[3];
    auto click = [](int32_t x, int32_t y) {
        return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown left\nwait 40\nup left\nwait 300\n";
    };
    auto row = [&](int n) { return click(camera.x + 10, CommandColumnTop + 15 * n + 7); };
    const std::string script = "wait 2000\n" + click(camera.x + 10, camera.y + 10) + row(0) +   // Camera, Create
                               click(light.x + 10, light.y + 10) + row(1) + row(4) +              // Light, Spot..., Create
                               Shot("process-camera-and-spot.png") + "key Alt-X\nwait 600\nkey Esc\n";
    ProgramRun run = Modeller({dosHome + "\\SCENE\\HOUSE.SCN"}, script);
    EXPECT_EQ(run.status, 150) << run.errors;
    const std::string scene = home.Read("SCENE/HOUSE.SCN");
    EXPECT_NE(scene.find("CurrentCamera=1"), std::string::npos) << scene;
    EXPECT_NE(scene.find("Camera: "), std::string::npos);
    EXPECT_NE(scene.find("Spot 001: "), std::string::npos);
    EXPECT_EQ(scene.find("Spot 002: "), std::string::npos);
}
