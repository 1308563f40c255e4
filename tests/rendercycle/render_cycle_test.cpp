// The whole render cycle, headless, driven by one input script whose
// position carries across the programs of the run: MIRDAN starts the
// modeller; the script opens the Render column and chooses a render; the
// modeller leaves with 200; MIRDAN runs Debian's POV-Ray 3.7 on
// "MIRDAN.INI" and starts the modeller again, which reopens the scene; the
// rest of the script shows the last render in the viewer, takes a
// screenshot and quits.
//
// POV-Ray is reached through the installation's POVRAY\POVRAY: here a
// script that runs the real povray with -d -p (no display and no pause).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "modeller/core/main_menu.h"
#include "modeller/render/targa_reader.h"
#include "modeller/core/program.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/control_stack.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "support/installation.h"
#include "support/png_image.h"
#include "support/temp_folder.h"
#include "ui/ui_fixture.h"

namespace {

struct MirdanRun {
    int status = -1;
    std::string output, errors;
};

std::string Click(int32_t x, int32_t y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 30\ndown left\nwait 60\nup left\nwait 60\n";
}

class RenderCycle : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Where the controls lie at 640 x 480: the layout the modeller computes.
        Open();
        ComputeLayoutValues(0);
        DrawMainMenuButtons();
        renderButton = Buttons[11];
        camera = Viewports[ViewCamera];
        centreX = ScreenCentreX;
        centreY = ScreenCentreY;

        Install("MIRDAN");
    }
    // A fresh installation in a folder below the test's own (relative path),
    // POV-Ray behind the wrapper; the Final and Region renders at 128 x 96;
    // the debug log on.
    // `environment` sets the drives (MIRDAN_DRIVE_x) for the setup and the runs.
    void Install(const std::string& relative, const std::vector<std::string>& environment = {}) {
        installRelative = relative;
        install = home / relative;
        drives = environment;
        ASSERT_TRUE(InstallFromBuild(install, environment));
        ASSERT_TRUE(std::filesystem::exists(install + "/SCENE/MIRDAN.SCN")) << "the sample scene is installed";
        const std::string povray = install + "/POVRAY/POVRAY";
        std::filesystem::remove(povray);
        home.Write(relative + "/POVRAY/POVRAY", "#!/bin/sh\nexec /usr/bin/povray \"$@\" -d -p\n");
        chmod(povray.c_str(), 0755);
        AppendSettings("Resolution=1\r\nDebugMode=1\r\n");
    }
    void AppendSettings(const std::string& lines) {
        const std::string path = install + "/SYSTEM/MODELLER.CFG";
        home.Write(installRelative + "/SYSTEM/MODELLER.CFG", ReadHostFile(path) + lines);
    }
    std::string Setting(const std::string& key) const {
        const std::string cfg = ReadHostFile(install + "/SYSTEM/MODELLER.CFG");
        const size_t at = cfg.find("\n" + key + "=");
        if (at == std::string::npos) return "";
        const size_t from = at + key.size() + 2;
        return cfg.substr(from, cfg.find('\r', from) - from);
    }
    // MIRDAN driven by one script from its start to its end; `wrapper`, when
    // given, is the argument vector that runs it (MIRDAN's path follows).
    MirdanRun Mirdan(const std::string& script, const std::vector<std::string>& arguments = {},
                     std::vector<std::string> wrapper = {}) {
        home.Write("script.txt", script);
        ProcRequest request;
        wrapper.push_back(install + "/MIRDAN");
        wrapper.insert(wrapper.end(), arguments.begin(), arguments.end());
        request.program = wrapper.front();
        request.arguments.assign(wrapper.begin() + 1, wrapper.end());
        request.directory = install;
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + home.path(), "MIRDAN_VIDEO=headless",
                               "MIRDAN_INPUT=" + (home / "script.txt"), "MIRDAN_POLL_BUDGET=300000"};
        request.environment.insert(request.environment.end(), drives.begin(), drives.end());
        for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
            if (EnvHas(pass)) request.environment.push_back(std::string(pass) + "=" + EnvGet(pass));
        request.stdinFile = "/dev/null";
        request.stdoutFile = home / "out.txt";
        request.stderrFile = home / "err.txt";
        MirdanRun run;
        EXPECT_EQ(ProcRunAndWait(request, run.status), ProcOk);
        run.output = home.Read("out.txt");
        run.errors = home.Read("err.txt");
        return run;
    }
    // The first start: the about box, then the Render column's button.
    std::string ChooseRender(int button) const {
        return "wait 2500\nkey Enter\nwait 800\n" +
               Click(renderButton.x + renderButton.w / 2, renderButton.y + renderButton.h / 2) + "wait 500\n" +
               Click(CommandColumnX + 5 + 33, CommandColumnTop + 15 * (button - 30) + 7) + "wait 500\n";
    }
    // After POV-Ray, the modeller again: the last render in the viewer, a
    // screenshot, quit.
    std::string ViewAndQuit(const std::string& shot) const {
        return "wait 2500\nkey Alt-R\nwait 1500\nshot " + shot + "\nwait 50\nkey Enter\nwait 500\nkey Alt-X\nwait 800\nkey Enter\n";
    }
    // Settings that send POV-Ray's folder, the .POV and the picture to `work`
    // (a copy of the installation's POVRAY folder there), with "Save on exit"
    // off and the scene to come back to SCENE\MIRDAN.SCN; the host path of
    // `work`.
    std::string SendOutputsTo(const TempFolder& work) {
        const std::string workHost = std::filesystem::canonical(work.path()).string();
        std::filesystem::copy(install + "/POVRAY", workHost + "/POVRAY");
        const std::string dosWork = DosFromHostPath(workHost);
        AppendSettings("RaytracerPath=" + dosWork + "\\POVRAY\\\r\nPathToPovScene=" + dosWork + "\r\nPathToRenderImage=" +
                       dosWork + "\r\nSaveWhenExit=0\r\nPathToLastScene=SCENE\\MIRDAN.SCN\r\n");
        return workHost;
    }
    // The installation read-only for real, root included: a read-only bind
    // mount in a mount namespace of its own (the wrapper that runs MIRDAN so)
    // where the host allows one, the folder's modes otherwise. False when
    // neither can be had.
    bool MakeReadOnly(std::vector<std::string>& wrapper) {
        wrapper.clear();
        if (geteuid() != 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(install))
                if (entry.is_directory()) chmod(entry.path().c_str(), 0555);
            chmod(install.c_str(), 0555);
            return true;
        }
        const std::string mount = "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\"";
        ProcRequest probe;
        probe.program = "/usr/bin/unshare";
        probe.arguments = {"-m", "/bin/sh", "-c", mount, install};
        probe.stdinFile = "/dev/null";
        probe.stdoutFile = probe.stderrFile = home / "probe.txt";
        int status = -1;
        if (ProcRunAndWait(probe, status) != ProcOk || status != 0) return false;
        wrapper = {"/usr/bin/unshare", "-m", "/bin/sh", "-c", mount + " && exec \"$@\"", install};
        return true;
    }
    std::string Shot(const std::string& name) const {
        std::filesystem::create_directories(MIRDAN_TEST_OUTPUT_DIR);
        return std::string(MIRDAN_TEST_OUTPUT_DIR) + "/" + name;
    }

    TempFolder home;
    std::string install, installRelative;
    std::vector<std::string> drives;   // MIRDAN_DRIVE_x settings of the installation
    Button renderButton{};
    Viewport camera{};
    int32_t centreX = 0, centreY = 0;
};

TEST_F(RenderCycle, APovRayFailureKeepsTheSceneAndShowsPovRaysReport) {
    // The user's own include file, which the scene file includes, is broken.
    home.Write("MIRDAN/SCENE/USER.INC", "// mine\r\n#declare Thing = sphere { 0, 1\r\n#declare\r\n");
    AppendSettings("PathToSpecificInc=" + DosFromHostPath(std::filesystem::canonical(install).string()) +
                   "\\SCENE\\USER.INC\r\n");
    const std::string before = ReadHostFile(install + "/SCENE/MIRDAN.SCN");
    const std::string shot = Shot("render-cycle-failure.png");
    const MirdanRun run = Mirdan(ChooseRender(30) + ViewAndQuit(shot));
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.errors.find("Parse Error"), std::string::npos) << "POV-Ray's own words on the console\n" << run.errors;
    EXPECT_FALSE(std::filesystem::exists(install + "/SCENE/MIRDAN.TGA"));
    // The modeller came back on the same scene and showed the report.
    const std::string log = ReadHostFile(install + "/MIRDAN.LOG");
    EXPECT_NE(log.find("Open window [4]:RENDER FAILED"), std::string::npos) << log;
    const size_t povray = log.find("Run POV");
    ASSERT_NE(povray, std::string::npos) << log;
    EXPECT_NE(log.find("Read file: SCENE\\-MIRDAN.SCN", povray), std::string::npos) << "read again after POV-Ray\n" << log;
    EXPECT_NE(log.find("5 objects allocated", povray), std::string::npos) << log;
    const std::string after = ReadHostFile(install + "/SCENE/MIRDAN.SCN");
    for (const char* name : {"Play0000", "Sphe0000", "Cube0000", "Cone0000", "Tore0000"}) {
        EXPECT_NE(before.find(name), std::string::npos) << name;
        EXPECT_NE(after.find(name), std::string::npos) << name;
    }
    const std::string report = ReadHostFile(install + "/SCENE/MIRDAN.LOG");
    EXPECT_NE(report.find("Parse Error"), std::string::npos) << report;
    PngImage png;
    EXPECT_TRUE(ReadPngFile(shot, png));
}

// One script drives a whole run of MIRDAN: it starts on a new scene, builds
// it (a sphere from the Objects menu, a camera, an omni light), renders a
// preview, comes back, shows the picture in the viewer and quits, which
// saves the scene.
TEST_F(RenderCycle, OneScriptBuildsRendersViewsAndQuits) {
    // Where the menu bar's items and the columns' rows lie.
    const std::string data = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
    StartDrive = data.substr(0, 2);
    StartDirectory = data.substr(2);
    SetInterfaceFont(1, 2);
    BuildPullDownMenus();
    SetInterfaceFont(0, 0);
    const int32_t rowHeight = GetFontHeight() + 2;
    const PullDownMenu& objects = PullDownMenus[5];
    ASSERT_STREQ(objects.itemText[1], "Sphere");
    const int32_t objectsX = (objects.xLeft + objects.xRight) / 2;
    StartDrive = "C:";
    StartDirectory.clear();
    const Button cameraButton = Buttons[2], lightButton = Buttons[3];
    auto row = [](int n) { return Click(CommandColumnX + 5 + 33, CommandColumnTop + 15 * n + 7); };

    const std::string shot = Shot("render-cycle-built.png");
    std::filesystem::remove(shot);
    const std::string script =
        "wait 2500\nkey Enter\nwait 800\nmove " + std::to_string(objectsX) + " 0\nwait 100\n" + Click(objectsX, 4) + "wait 200\n" +
        Click(objects.xLeft + 40, rowHeight + 5 + rowHeight + rowHeight / 2) + "wait 300\nkey Enter\nwait 300\n" +
        Click(cameraButton.x + 10, cameraButton.y + 10) + row(0) + "wait 300\n" +   // Camera, Create
        Click(lightButton.x + 10, lightButton.y + 10) + row(0) + row(4) + "wait 300\n" +   // Light, Omni..., Create
        Click(renderButton.x + renderButton.w / 2, renderButton.y + renderButton.h / 2) + "wait 300\n" +
        row(0) + "wait 500\n" +   // Preview: the modeller leaves, POV-Ray renders, the modeller comes back
        ViewAndQuit(shot);
    const MirdanRun run = Mirdan(script, {"SCENE\\BUILT.SCN"});
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_NE(run.output.find("Rendering scene named             : BUILT.SCN"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("\a"), std::string::npos) << "nothing failed\n" << run.output;

    const std::string scene = ReadHostFile(install + "/SCENE/BUILT.SCN");
    EXPECT_NE(scene.find("Sphe0000"), std::string::npos) << scene;
    EXPECT_NE(scene.find("Camera: "), std::string::npos) << scene;
    EXPECT_NE(scene.find("Omni 001: "), std::string::npos) << scene;
    TargaImage picture;
    ASSERT_TRUE(ReadTargaImage(picture, (DosFromHostPath(install) + "\\SCENE\\BUILT.TGA").c_str())) << run.errors;
    ASSERT_EQ(picture.width, 128);
    ASSERT_EQ(picture.height, 96);
    ASSERT_EQ(picture.red.size(), 128u * 96u);
    // The sphere (lit from inside, by the light made at the origin) stands
    // out of the background in the middle of the picture.
    const size_t middle = 48 * 128 + 64, corner = 2 * 128 + 2;
    EXPECT_NE(picture.red[middle] + picture.green[middle] + picture.blue[middle],
              picture.red[corner] + picture.green[corner] + picture.blue[corner]);
    PngImage png;
    ASSERT_TRUE(ReadPngFile(shot, png)) << "the viewer's screenshot, taken after the restart\n" << run.errors;
    EXPECT_NE(png.At(centreX, centreY - 10), png.At(centreX - 55, centreY - 50)) << "the picture in the viewer: " << shot;
}

// Whatever the installation's folder is called, POV-Ray finds its files
// (it runs in POVRAY/ and is given paths relative to it where the absolute
// ones would be misread): a real render in folders whose names hold blanks,
// "é" in UTF-8 and in Latin-1, quotes, "$(...)" and ";", none of which
// reaches a shell.
TEST_F(RenderCycle, ARenderWorksWhateverTheInstallationFolderIsCalled) {
    const char* const names[] = {"with blanks", "jos\xC3\xA9", "jos\xE9", "say \"cheese\"", "$(touch PWNED)", "a;b",
                                 "all of \xC3\xA9\xE9 \"$(touch PWNED)\";x"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Install(std::string(name) + "/MIRDAN");
        const std::string shot = Shot("render-cycle-folder.png");
        std::filesystem::remove(shot);
        const MirdanRun run = Mirdan(ChooseRender(30) + ViewAndQuit(shot));
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
        EXPECT_EQ(run.output.find("\a"), std::string::npos) << run.output;
        TargaImage picture;
        EXPECT_TRUE(ReadTargaImage(picture, (DosFromHostPath(install) + "\\SCENE\\MIRDAN.TGA").c_str()))
            << run.output << run.errors;
        EXPECT_EQ(picture.width, 128);
        // Absolute paths where POV-Ray takes them as they stand (a blank is
        // quoted), relative ones otherwise.
        const bool plain = std::string(name) == "with blanks";
        const std::string scene = plain ? install + "/SCENE/MIRDAN" : "../SCENE/MIRDAN";
        const std::string ini = ReadHostFile(install + "/POVRAY/MIRDAN.INI");
        EXPECT_NE(ini.find(plain ? " -i\"" + scene + ".POV\"\r\n" : " -i" + scene + ".POV\r\n"), std::string::npos) << ini;
        const std::string pov = ReadHostFile(install + "/SCENE/MIRDAN.POV");
        EXPECT_NE(pov.find("#include \"" + scene + ".INC\""), std::string::npos) << pov.substr(0, 600);
        PngImage png;
        EXPECT_TRUE(ReadPngFile(shot, png));
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
        EXPECT_NE(entry.path().filename(), "PWNED") << entry.path();
}

struct Mode {
    const char* name;
    int button;        // Render column button
    int width, height; // of the picture POV-Ray makes
};

class RenderCycleMode : public RenderCycle, public ::testing::WithParamInterface<Mode> {};

TEST_P(RenderCycleMode, RenderThenTheViewerShowsThePicture) {
    const Mode& mode = GetParam();
    std::string first = ChooseRender(mode.button);
    if (mode.button == 33) first += "key Enter\nwait 500\n";   // Ok to the options dialog
    if (mode.button == 34) {
        // A zone dragged in the camera view from its centre towards the lower right.
        const int32_t x = camera.screenLeft + camera.centreX, y = camera.screenTop + camera.centreY;
        first += Click(x - 40, y - 30) + "wait 300\nmove 379 299\nwait 100\n" + Click(379, 299);
    }
    const std::string shot = Shot(std::string("render-cycle-") + mode.name + ".png");
    std::filesystem::remove(shot);
    const MirdanRun run = Mirdan(first + ViewAndQuit(shot));
    EXPECT_EQ(run.status, 0) << run.output << run.errors;

    // The modeller left for POV-Ray with its banner, and came back.
    EXPECT_NE(run.output.find(" RENDER SCENE WITH POV-RAY"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Rendering scene named             : MIRDAN.SCN"), std::string::npos);
    EXPECT_NE(run.output.find("Running POV-Ray"), std::string::npos) << run.output;
    const std::string log = ReadHostFile(install + "/MIRDAN.LOG");
    EXPECT_NE(log.find("5 objects allocated"), std::string::npos) << "the scene is open again\n" << log;

    // The picture where "LastImage" says, of the mode's size.
    std::string expected = DosFromHostPath(std::filesystem::canonical(install).string()) + "\\SCENE\\MIRDAN.TGA";
    for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));   // settings are upper case
    EXPECT_EQ(Setting("LastImage"), expected)
        << ReadHostFile(install + "/SYSTEM/MODELLER.CFG");
    EXPECT_EQ(Setting("ModeLastTrace"), std::to_string(mode.button - 30));
    TargaImage picture;
    ASSERT_TRUE(ReadTargaImage(picture, Setting("LastImage").c_str())) << run.output << run.errors;
    EXPECT_EQ(picture.width, mode.width);
    EXPECT_EQ(picture.height, mode.height);

    // The viewer's window shows it: many colours where the picture lies.
    PngImage png;
    ASSERT_TRUE(ReadPngFile(shot, png)) << run.errors;
    int32_t w = mode.width, h = mode.height;
    while (w > 400 || h > 300) {
        w = static_cast<int32_t>(w / 1.1);
        h = static_cast<int32_t>(h / 1.1);
    }
    const int32_t window = w + 20 < 120 ? 120 : w + 20;
    const int32_t left = centreX - window / 2 + (window - w) / 2, top = centreY - (h + 70) / 2 + 30;
    std::set<uint32_t> colours;
    for (int32_t y = top; y < top + h; ++y)
        for (int32_t x = left; x < left + w; ++x) colours.insert(png.At(x, y));
    EXPECT_GT(colours.size(), 12u) << "the rendered picture, not a blank window: " << shot;
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderCycleMode,
                         ::testing::Values(Mode{"preview", 30, 128, 96}, Mode{"quick", 31, 320, 240},
                                           Mode{"optimum", 32, 640, 480}, Mode{"final", 33, 128, 96},
                                           Mode{"region", 34, 128, 96}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

// An installation of any depth on a drive other than C: renders and comes
// back on its scene: its home is the folder whole, on the drive it lies on.
TEST_F(RenderCycle, AnInstallationOfAnyLengthOnAnotherDriveRenders) {
    TempFolder elsewhere;
    const std::string root = std::filesystem::canonical(home.path()).string();
    for (const size_t length : {143u, 144u, 255u, 300u, 1000u}) {
        SCOPED_TRACE("installation of " + std::to_string(length) + " characters");
        const std::string relative = PathOfDosLength(2, length);
        Install(relative, {"MIRDAN_DRIVE_D=" + root, "MIRDAN_DRIVE_C=" + elsewhere.path()});
        std::string dos = "D:\\" + relative;
        for (char& c : dos)
            if (c == '/') c = '\\';
        ASSERT_EQ(dos.size(), length);
        const MirdanRun run = Mirdan(ChooseRender(30) + ViewAndQuit(Shot("render-cycle-deep.png")));
        EXPECT_EQ(run.status, 0) << run.output << run.errors;
        EXPECT_NE(run.output.find("Running POV-Ray"), std::string::npos) << run.output;
        const std::string log = ReadHostFile(install + "/MIRDAN.LOG");
        const size_t povray = log.find("Run POV");
        ASSERT_NE(povray, std::string::npos) << log;
        EXPECT_NE(log.find("5 objects allocated", povray), std::string::npos) << "the scene is open again\n" << log;
        EXPECT_EQ(Setting("RaytracerPath").substr(0, 3), "D:\\");
        EXPECT_EQ(Setting("LastImage").size(), length + std::string("\\SCENE\\MIRDAN.TGA").size());
        TargaImage picture;
        EXPECT_TRUE(ReadTargaImage(picture, (install + "/SCENE/MIRDAN.tga").c_str())) << run.output << run.errors;
        EXPECT_EQ(picture.width, 128);
    }
}

// One run at a time in an installation: a second MIRDAN says which process
// holds it and touches nothing; once the holder has gone, MIRDAN runs.
TEST_F(RenderCycle, ASecondRunOfTheInstallationIsRefused) {
    const std::string quit = "wait 2500\nkey Enter\nwait 500\nkey Alt-X\nwait 800\nkey Enter\n";
    {
        // A holder that ends: a child process keeps the lock while it sleeps.
        ProcRequest holder;
        holder.program = "/usr/bin/flock";
        holder.arguments = {install, "-c", "sleep 0"};
        holder.stdinFile = "/dev/null";
        int status = -1;
        if (ProcRunAndWait(holder, status) != ProcOk || status != 0) GTEST_SKIP() << "no flock command";
    }
    std::string holder;
    ASSERT_TRUE(ProcLockFolder(install, holder)) << holder;   // this test's process holds it now
    const std::string log = ReadHostFile(install + "/MIRDAN.LOG");
    const MirdanRun refused = Mirdan(quit);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("is already running in"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("(process " + std::to_string(getpid())), std::string::npos) << refused.output;
    EXPECT_EQ(ReadHostFile(install + "/MIRDAN.LOG"), log) << "the first run's log is kept";
}

// A read-only installation whose settings send POV-Ray's folder, the .POV
// and the picture to a writable folder renders (when its settings on disk
// would bring the next start to another scene, the next test).
TEST_F(RenderCycle, AReadOnlyInstallationRendersWhenItsSettingsServe) {
    TempFolder work;
    const std::string workHost = SendOutputsTo(work);
    std::vector<std::string> readOnly;
    if (!MakeReadOnly(readOnly)) GTEST_SKIP() << "no read-only bind mount here";
    const std::string cfg = ReadHostFile(install + "/SYSTEM/MODELLER.CFG");
    // The quick render asks whether the scene is saved (Ok), then whether to
    // save it (no: the middle button of the box at the screen's centre).
    const std::string first = ChooseRender(30) + "key Enter\nwait 800\n" + Click(386, 229) + "wait 800\n";
    MirdanRun rendered = Mirdan(first + ViewAndQuit(Shot("render-cycle-read-only.png")), {}, readOnly);
    EXPECT_NE(rendered.output.find("Running POV-Ray"), std::string::npos) << rendered.output << rendered.errors;
    TargaImage picture;
    EXPECT_TRUE(ReadTargaImage(picture, (workHost + "/MIRDAN.tga").c_str())) << rendered.output;
    EXPECT_EQ(ReadHostFile(install + "/SYSTEM/MODELLER.CFG"), cfg) << "the installation is read-only";
}

// The same read-only installation started on another scene than the one its
// settings on disk bring the next start back to: the render cannot go ahead
// (the settings cannot be written), and one box says so and why; POV-Ray
// never runs, the modeller goes on and quits as asked. The box is the one
// the modeller draws for that text, pixel for pixel.
TEST_F(RenderCycle, AReadOnlyInstallationSaysWhyTheRenderDidNotStart) {
    TempFolder work;
    const std::string workHost = SendOutputsTo(work);
    std::filesystem::copy_file(install + "/SCENE/MIRDAN.SCN", install + "/SCENE/OTHER.SCN");
    std::vector<std::string> readOnly;
    if (!MakeReadOnly(readOnly)) GTEST_SKIP() << "no read-only bind mount here";
    const std::string cfg = ReadHostFile(install + "/SYSTEM/MODELLER.CFG");
    const std::string shot = Shot("render-cycle-read-only-refused.png");
    std::filesystem::remove(shot);
    // The quick render's questions as in the test above; then the box, Enter,
    // and the modeller is quit without saving (the middle button), which says
    // that the settings could not be written (Enter).
    const std::string script = ChooseRender(30) + "key Enter\nwait 800\n" + Click(386, 229) + "wait 800\nmove 5 " +
                               std::to_string(MessageRowY + 30) + "\nwait 300\nshot " + shot +
                               "\nwait 50\nkey Enter\nwait 800\nkey Alt-X\nwait 800\n" + Click(386, 229) +
                               "wait 800\nkey Enter\n";
    const MirdanRun run = Mirdan(script, {"SCENE\\OTHER.SCN"}, readOnly);
    EXPECT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_EQ(run.output.find("Running POV-Ray"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(workHost + "/OTHER.tga"));
    EXPECT_EQ(ReadHostFile(install + "/SYSTEM/MODELLER.CFG"), cfg) << "the installation is read-only";

    // The box as the modeller draws this text.
    const std::string data = DosFromHostPath(MIRDAN_SOURCE_DIR "/data");
    StartDrive = data.substr(0, 2);
    StartDirectory = data.substr(2);
    SetInterfaceFont(1, 0);
    StartDrive = "C:";
    StartDirectory.clear();
    RestorePalette();
    const std::string configPath = DosFromHostPath(std::filesystem::canonical(install).string()) + "\\SYSTEM\\MODELLER.CFG";
    const std::string oracle = Shot("render-cycle-read-only-box.png");
    std::string error;
    ASSERT_TRUE(TestLoadInputScript("move 5 " + std::to_string(MessageRowY + 30) + "\nwait 300\nshot " + oracle +
                                        "\nwait 50\nkey Enter\n",
                                    error))
        << error;
    MessageBoxAutoAnswer = -1;
    ShowErrorBox("%s did not start:|the configuration file %s|can't be written, and the one on disk|names another %s:|%s",
                 "The render", configPath.c_str(), "scene to come back to", "SCENE\\MIRDAN.SCN");
    MessageBoxAutoAnswer = 0;
    const DialogControlState& box = LastClosedDialogControls();
    PngImage shown, expected;
    ASSERT_TRUE(ReadPngFile(shot, shown)) << "no screenshot: the script stopped before the box\n" << run.output << run.errors;
    ASSERT_TRUE(ReadPngFile(oracle, expected));
    int differ = 0;
    std::string first;
    for (int32_t y = box.windowTop; y <= box.windowBottom; ++y)
        for (int32_t x = box.windowLeft; x <= box.windowRight; ++x)
            if (shown.At(x, y) != expected.At(x, y) && differ++ == 0)
                first = std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(shown.At(x, y)) + " against " +
                        std::to_string(expected.At(x, y));
    EXPECT_EQ(differ, 0) << "the box on the modeller's screen is not this one, first at " << first << ": " << shot
                         << " against " << oracle;
}

}  // namespace
