/*
 * Builds and takes down the installation and scene that the render tests share. SetUp makes the
 * folders on a test drive, points the global configuration at them, then adds one sphere, a camera
 * and an omni light. The tests act on those globals, and the helpers read back the files, message
 * boxes and the count of hand-overs. TearDown checks the scene as the test left it before it
 * empties it, and puts the drive, directory and scene name to neutral values so that the next test
 * does not start on this one's.
 */
#include "render_rig.h"

#include <filesystem>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/render_command.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "modeller/ui/palette.h"
#include "support/scene_invariants.h"

namespace fs = std::filesystem;

namespace {
// The hand-over hook captures nothing, so it reaches the running fixture through this pointer. It
// must be set for as long as the hook is installed.
RenderRig* current = nullptr;
}  // namespace

void RenderRig::SetUp() {
    UiTest::SetUp();
    drive = new TestDrive('D');
    current = this;
    RenderHandOverHook = [] { ++current->handOvers; };
    EmptyScene();
    ResetSceneSettings();
    ClearRenderOptionFlags();
    NbRendu = 0;
    PovOutputDialect = PovDialect37;
    for (const char* folder : {"POVRAY", "SCENE", "SYSTEM", "TEXTURE", "MAPS"}) fs::create_directories(Host(folder));
    drive->folder.Write("POVRAY/POVRAY", "#!/bin/sh\n");
    fs::permissions(Host("POVRAY/POVRAY"), fs::perms::owner_all);
    const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/";
    fs::copy_file(data + "TEXTURE/MIRDAN.TEX", Host("TEXTURE/MIRDAN.TEX"));
    fs::copy_file(data + "TEXTURE/MIRDAN.INC", Host("TEXTURE/MIRDAN.INC"));
    fs::copy_file(data + "SYSTEM/MODELLER.FON", Host("SYSTEM/MODELLER.FON"));
    StartDrive = "D:";
    StartDirectory.clear();
    // Drives count from 0 for A:, so 3 is D: here and the 2 in TearDown is C:.
    DosSetCurrentDrive(3);
    DosChangeDirectory("D:\\");
    Config.UserName = "TESTER";
    Config.RaytracerPath = "D:\\POVRAY\\";
    Config.RaytracerExeName = "POVRAY";
    Config.PathToPovScene = "D:\\SCENE";
    Config.PathToRenderImage = "D:\\SCENE";
    Config.IncludeTexture = "D:\\TEXTURE\\MIRDAN.TEX";
    Config.Library[0] = "D:\\MAPS";
    Config.LastImage = "D:\\SCENE\\OLD.TGA";
    SceneFileName = "TEST.SCN";
    SceneDirectory = "D:\\SCENE\\";
    AllocateScratchObject();
    AddSphere(0, 0, 0);
    AddCamera(0, 2, -6);
    AddOmni(3, 6, -5);
}

void RenderRig::TearDown() {
    // The hook goes first, because it dereferences current, which is nulled further down.
    RenderHandOverHook = nullptr;
    // The scene the test's tools left saves and reloads as it was.
    ExpectSceneInvariants();
    ExpectSceneReloadsAsSaved();
    EmptyScene();
    ResetSceneSettings();
    ClearRenderOptionFlags();
    SceneFileName = "NONAME.SCN";
    SceneDirectory.clear();
    StartDrive = "C:";
    StartDirectory.clear();
    DosSetCurrentDrive(2);
    delete drive;
    drive = nullptr;
    current = nullptr;
    UiTest::TearDown();
}

int RenderRig::AddSphere(float x, float y, float z) {
    EXPECT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    SceneObject& o = *ObjectTable[ObjectCount];
    // Y and Z change sign between user and stored coordinates: a height of 2 is stored as -2. The
    // new object is the last one, so ObjectCount is its index.
    SetObjectVector(ObjectCount, x, -y, -z, 2);
    (void)o;
    return ObjectCount;
}

int RenderRig::AddOmni(float x, float y, float z) {
    const float p[3] = {x, -y, -z};
    // The count is raised first, and the new count is then the index of the light to fill in.
    EXPECT_TRUE(IncrementOmniLightCount());
    InitOmniLight(OmniLightCount, p);
    return OmniLightCount;
}

void RenderRig::AddCamera(float x, float y, float z) {
    const float p[3] = {x, -y, -z}, t[3] = {0, 0, 0};
    EXPECT_TRUE(IncrementCameraCount());
    InitCamera(CameraCount, p, t);
    CurrentCamera = CameraCount;
}

void RenderRig::OpenInterface() {
    Open();
    RestorePalette();
    SetInterfaceFont(1, 0);
    InitMouse(320, 240);
    SetMouseCursorShape(1);
}

void RenderRig::Play(const std::string& script) {
    std::string error;
    // A fatal failure here leaves Play but not the test that called it.
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
}

std::string RenderRig::ClickAt(int32_t x, int32_t y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 20\ndown left\nwait 40\nup left\nwait 40\n";
}

bool RenderRig::HostExists(const std::string& relative) const { return fs::exists(Host(relative)); }

void RenderRig::ExpectNothingWritten() const {
    for (const char* file : {"SCENE/TEST.POV", "SCENE/TEST.INC", "POVRAY/MIRDAN.INI", "SYSTEM/MODELLER.CFG",
                             "SCENE/TEST.SCN"})
        EXPECT_FALSE(HostExists(file)) << file;
    // These are the values SetUp gave, so the check holds for a test that has neither changed them
    // nor completed a render.
    EXPECT_EQ(Config.LastImage, "D:\\SCENE\\OLD.TGA");
    EXPECT_EQ(NbRendu, 0);
    EXPECT_EQ(handOvers, 0);
}

std::string RenderRig::Messages() const {
    std::string text;
    for (int i = 0; i < RecordedMessageCount(); ++i) text += std::string(RecordedMessageAt(i).text) + "\n";
    return text;
}
