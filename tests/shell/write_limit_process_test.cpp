// The programs run as a user runs them under "ulimit -f" (prlimit): a write
// past the limit is a failed write that each one reports; none dies of
// SIGXFSZ (status 153), and the files on disk stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "platform/dos.h"
#include "platform/process.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct LimitedRun {
    int status = -1;
    std::string output;
};

// `program` with its arguments under a file-size limit, in `folder`; what it
// prints goes through a pipe, which the limit does not bind.
LimitedRun UnderLimit(const TempFolder& folder, long bytes, const std::string& program,
                      const std::vector<std::string>& arguments, const std::string& input = "",
                      const std::vector<std::string>& environment = {}) {
    folder.Write("input.txt", input);
    ProcRequest request;
    request.program = "/bin/bash";
    request.arguments = {"-c", "set -o pipefail; /usr/bin/prlimit --fsize=" + std::to_string(bytes) +
                                   " \"$@\" < input.txt 2>&1 | cat > output.txt",
                         "bash", program};
    request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
    request.directory = folder.path();
    request.environment = {"PATH=/usr/bin:/bin", "HOME=" + folder.path()};
    request.environment.insert(request.environment.end(), environment.begin(), environment.end());
    for (const char* pass : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (EnvHas(pass)) request.environment.push_back(std::string(pass) + "=" + EnvGet(pass));
    LimitedRun run;
    EXPECT_EQ(ProcRunAndWait(request, run.status), ProcOk);
    run.output = folder.Read("output.txt");
    return run;
}

// Hidden files beside the program's files: temps left by a save.
std::vector<std::string> HiddenFiles(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename().string()[0] == '.' && entry.path().filename() != ".keep")
            hidden.push_back(entry.path().filename());
    return hidden;
}

TEST(WriteLimitProcess, TheModellerReportsAFailedSaveAndKeepsTheScene) {
    TempFolder home;
    fs::copy(MIRDAN_SOURCE_DIR "/data", home.path(), fs::copy_options::recursive);
    const std::string dosHome = DosFromHostPath(fs::canonical(home.path()).string());
    home.Write("SYSTEM/MODELLER.CFG", "MIRDAN version 1.0 - Configuration file.\r\nUserName=TEST\r\nRaytracerPath=" +
                                          dosHome + "\\POVRAY\\\r\nIncludeTexture=" + dosHome +
                                          "\\TEXTURE\\MIRDAN.TEX\r\nDebugMode=1\r\nSaveWhenExit=1\r\n");
    // A scene far larger than the limit, written by the modeller's own writer.
    EmptyScene();
    AllocateScratchObject();
    for (int i = 0; i < 300; ++i) CreateSceneObject(ObjSphere, 0);
    const std::string scene = dosHome + "\\SCENE\\BIG.SCN";
    ASSERT_EQ(WriteSceneFile(scene.c_str(), 0, nullptr), 1);
    EmptyScene();
    const std::string before = home.Read("SCENE/BIG.SCN");
    ASSERT_GT(before.size(), 65536u);

    const std::string shots = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/WriteLimitProcess";
    fs::create_directories(shots);
    // Alt-S fails and says so; the box closes and the modeller goes on, with
    // every object; leaving saves on exit, which fails too and keeps it
    // running, until the script runs dry.
    const std::string shot = "wait 600\nshot " + shots + "/";
    home.Write("script.txt", "wait 3000\nkey Alt-S\nwait 600\nkey Enter\n" + shot + "failed-save.png\nwait 20\nkey Enter\n" +
                                 shot + "after-failed-save.png\nwait 20\nkey Alt-X\n" + shot + "failed-save-on-exit.png\n"
                                 "wait 20\nkey Enter\n" + shot + "still-running.png\n");
    LimitedRun run = UnderLimit(home, 65536, MIRDAN_MODELLER_EXE, {scene},
                         "", {"MIRDAN_VIDEO=headless", "MIRDAN_INPUT=" + (home / "script.txt"), "MIRDAN_POLL_BUDGET=20000"});
    EXPECT_EQ(run.status, 124) << run.output;   // still waiting for input: alive
    EXPECT_TRUE(fs::exists(shots + "/still-running.png"));
    EXPECT_EQ(home.Read("SCENE/BIG.SCN"), before);
    EXPECT_FALSE(home.Exists("SCENE/BIG.BAK"));
    EXPECT_EQ(HiddenFiles(home / "SCENE"), std::vector<std::string>{});
    const std::string log = home.Read("MIRDAN.LOG");
    size_t boxes = 0;
    for (size_t at = log.find(":ERROR"); at != std::string::npos; at = log.find(":ERROR", at + 1)) ++boxes;
    EXPECT_EQ(boxes, 2u) << log;   // Alt-S and the save on exit
}

TEST(WriteLimitProcess, TovraskAndGalmerinReportAFailedWrite) {
    TempFolder folder;
    // A 256 x 256 true-colour Targa of noise: its GIF is far over the
    // limit, which leaves room for what TOVRASK prints.
    std::string targa(18, '\0');
    targa[2] = 2;
    targa[13] = 1, targa[15] = 1, targa[16] = 24, targa[17] = 0x20;
    uint32_t noise = 12345;
    for (int i = 0; i < 256 * 256 * 3; ++i) {
        noise = noise * 1103515245u + 12345u;
        targa += static_cast<char>(noise >> 24);
    }
    folder.Write("PIC.TGA", targa);
    folder.Write("PIC.GIF", "old picture");
    LimitedRun tovrask = UnderLimit(folder, 24 * 1024, MIRDAN_TOVRASK_EXE, {folder / "PIC"});
    EXPECT_EQ(tovrask.status, 1) << tovrask.output;
    EXPECT_NE(tovrask.output.find("Erreur pendant l'écriture du fichier cible !"), std::string::npos) << tovrask.output;
    EXPECT_EQ(folder.Read("PIC.GIF"), "old picture");

    // GALMERIN: the scene of the thumbnail does not fit.
    folder.Write("TEXTURE/MIRDAN.INC", "#declare Red_Plain = texture { pigment { color rgb <1,0,0> } }\r\n");
    folder.Write("TEXTURE/MIRDAN.TEX", "TEXTURE\\MIRDAN.INC\r\nRed_Plain TEXTURE\\TEX0000.GIF Red\r\n");
    fs::create_directories(folder / "POVRAY");
    fs::create_symlink("/usr/bin/povray", folder / "POVRAY/POVRAY");
    folder.Write("TEXTURE.POV", "old scene");
    LimitedRun galmerin = UnderLimit(folder, 400, MIRDAN_GALMERIN_EXE, {"-PPOVRAY", "-ITEXTURE\\MIRDAN.TEX"}, "\r");
    EXPECT_EQ(galmerin.status, 1) << galmerin.output;
    EXPECT_NE(galmerin.output.find("Can write file TEXTURE.POV"), std::string::npos) << galmerin.output;
    EXPECT_EQ(folder.Read("TEXTURE.POV"), "old scene");
    EXPECT_EQ(HiddenFiles(folder.path()), std::vector<std::string>{});
}

}  // namespace
