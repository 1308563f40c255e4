// The sample scene of the installation, data/SCENE/MIRDAN.SCN, is made by
// this test: with MIRDAN_UPDATE_SAMPLES=1 it writes the file anew, otherwise
// it checks that the file is still what the code below makes. The scene
// renders with POV-Ray 3.7 into a picture that is not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/option_file.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/targa_reader.h"
#include "modeller/render/texture_library.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "render_rig.h"

namespace {

using SampleSceneTest = RenderRig;

// In user coordinates (Y up, Z away from the camera); stored negated.
void Place(int k, float x, float y, float z, float sx, float sy, float sz, const char* texture) {
    // The last argument picks the vector: 0 is the scale, 2 the position. Only the position has Y
    // and Z negated; sizes go in as they are.
    SetObjectVector(k, sx, sy, sz, 0);
    SetObjectVector(k, x, -y, -z, 2);
    SetText(ObjectTable[k]->texture, texture);
}

int Add(int type) {
    EXPECT_EQ(CreateSceneObject(type, 0), 1);
    return ObjectCount;
}

// A table of textured shapes on a checkered floor, a camera, two lights.
void BuildTableScene() {
    // The rig's SetUp has already put in a sphere, a camera and a light. They must go first,
    // because the code below counts on the camera and lights it adds having index 1.
    EmptyScene();
    ResetSceneSettings();
    Place(Add(ObjPlaneY), 0, 0, 0, 1, 1, 1, "Tiles_Checker");
    Place(Add(ObjSphere), -1.6f, 1, 0.3f, 1, 1, 1, "Chrome_Polished");
    const int box = Add(ObjBox);
    // For the sphere, the box and the cone the height equals the Y scale, so a shape that reaches
    // one unit below its origin stands on the floor at 0.
    Place(box, 1.5f, 0.7f, 0.6f, 0.7f, 0.7f, 0.7f, "Wood_Oak");
    ObjectTable[box]->rotate[1] = -25;
    Place(Add(ObjCone), 0.4f, 0.9f, 2.4f, 0.6f, 0.9f, 0.6f, "Plastic_Red");
    // A torus of radii 1 and 0.3; its Y scale carries the small radius.
    const int torus = Add(ObjTorus);
    Place(torus, 0.2f, 0.24f, -1.9f, 0.8f, 0.3f, 0.8f, "Gold_Bright");
    SetObjectVector(torus, 1, 0.3f, 0, 3);
    // Camera and light points skip Place and are given in stored form, already negated: this eye
    // is (0, 2.8, -8) in user coordinates.
    const float eye[3] = {0, -2.8f, 8}, at[3] = {0, -0.8f, -0.5f};
    IncrementCameraCount();
    InitCamera(1, eye, at);
    CurrentCamera = 1;
    const float omni[3] = {-6, -9, 7};
    IncrementOmniLightCount();
    InitOmniLight(1, omni);
    const float spot[3] = {6, -8, 3}, target[3] = {0, 0, 0};
    IncrementSpotLightCount();
    InitSpotLight(1, spot, target);
    BackgroundColour = {90, 120, 170};
}

std::string WithoutDateAndTime(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        // rfind with position 0 tests for a prefix only. Each line keeps its line end, so the text
        // left over is otherwise byte for byte the same, and a last line without a newline is kept
        // too.
        if (line.rfind(";Date=", 0) != 0 && line.rfind(";Time=", 0) != 0) out += line;
        at = end;
    }
    return out;
}

TEST_F(SampleSceneTest, TheInstalledSampleIsTheTableScene) {
    Config.UserName = "MIRDAN";
    // A fixed clock keeps the date and time lines of a rewritten sample from changing at every
    // update. The comparison below leaves those lines out anyway, so a sample with another date
    // still passes.
    ClockSetFixed({2024, 3, 15, 5, 14, 30, 5, 0});
    BuildTableScene();
    ASSERT_EQ(WriteSceneFile("D:\\SCENE\\MIRDAN.SCN", 0, nullptr), 1);
    ClockClearFixed();
    const std::string made = ReadHostFile(Host("SCENE/MIRDAN.SCN"));
    const std::string installed = MIRDAN_SOURCE_DIR "/data/SCENE/MIRDAN.SCN";
    const char* update = std::getenv("MIRDAN_UPDATE_SAMPLES");
    if (update && std::string(update) == "1") {
        // The temporary stream closes at the end of this statement, so the comparison below reads
        // the complete new file.
        std::ofstream(installed, std::ios::binary) << made;
    }
    EXPECT_EQ(WithoutDateAndTime(ReadHostFile(installed)), WithoutDateAndTime(made))
        << "data/SCENE/MIRDAN.SCN is out of date: run this test with MIRDAN_UPDATE_SAMPLES=1";

    // Read back, written for POV-Ray 3.7 and rendered.
    EmptyScene();
    // The installed file is loaded, not the one just made, so the render exercises what users get.
    std::filesystem::copy_file(installed, Host("SCENE/SAMPLE.SCN"));
    ASSERT_EQ(LoadWholeScene("D:\\SCENE\\SAMPLE.SCN"), 1);
    EXPECT_EQ(ObjectCount, 5);
    SceneFileName = "MIRDAN.SCN";
    ASSERT_EQ(WriteSceneTextureInclude(), 1);
    ASSERT_EQ(WritePovScene(), 1);
    // The flag must be set before the option text is built from it. It is also where the expected
    // picture width of 128 comes from.
    SetRenderOptionFlag(FlagResolution128x96, 1);
    ASSERT_EQ(WriteRenderOptionFile(BuildRenderOptionText(RenderFinal, CurrentRenderZone)), 1);
    ProcRequest request;
    request.program = "/usr/bin/povray";
    // The switches turn off the preview display and the pause at the end, which would hold up an
    // unattended test. The option file is named without a path, so the working directory has to be
    // the POVRAY folder.
    request.arguments = {"MIRDAN.INI", "-d", "-p"};
    request.directory = Host("POVRAY");
    request.environment = {"PATH=/usr/bin:/bin", "HOME=" + Host("POVRAY")};
    request.stdinFile = "/dev/null";
    request.stdoutFile = Host("POVRAY/out.txt");
    request.stderrFile = Host("POVRAY/err.txt");
    int status = -1;
    // A program that could not be run and one that ended with an error are told apart: the first
    // fails here, the second at the status check, which prints what it wrote to its error output.
    ASSERT_EQ(ProcRunAndWait(request, status), ProcOk);
    ASSERT_EQ(status, 0) << ReadHostFile(Host("POVRAY/err.txt"));
    TargaImage picture;
    ASSERT_TRUE(ReadTargaImage(picture, Config.LastImage.c_str())) << Config.LastImage;
    EXPECT_EQ(picture.width, 128);
    std::set<int> colours;
    // Red, green and blue are packed into one number per pixel, so the set counts distinct
    // colours. A picture of one flat colour would give 1, far below the limit of 200.
    for (size_t i = 0; i < picture.red.size(); ++i)
        colours.insert(picture.red[i] << 16 | picture.green[i] << 8 | picture.blue[i]);
    EXPECT_GT(colours.size(), 200u) << "shapes, textures and light, not a blank picture";
}

}  // namespace
