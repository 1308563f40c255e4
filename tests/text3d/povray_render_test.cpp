// One word per font family (and one of composite glyphs), made from the
// dialog's option file and written as a plain POV-Ray mesh, is a closed solid
// and renders in Debian's POV-Ray 3.7, showing the text.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <sstream>

#include "modeller/core/program.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/shapes/text3d_run.h"
#include "modeller/ui/window.h"
#include "platform/process.h"
#include "support/test_drive.h"
#include "text3d_helpers.h"

namespace {

// Triangles of a result file as a POV-Ray mesh; false when a line is not
// nine numbers.
bool RawToPovMesh(const std::string& raw, std::string& scene, int& triangles) {
    std::istringstream in(raw);
    std::string line;
    if (!std::getline(in, line) || line != "TRUETYPE\r") return false;
    scene = "camera { location <0, 0, -4> look_at <0, 0, 0> angle 50 }\n"
            "light_source { <-3, 4, -6> color rgb 1 }\n"
            "background { color rgb 0 }\n"
            "mesh {\n";
    triangles = 0;
    while (std::getline(in, line)) {
        std::istringstream numbers(line);
        double v[9];
        for (double& x : v)
            if (!(numbers >> x)) return false;
        // The import stores y negated and the scene writer emits <x, -y, -z>:
        // POV-Ray gets z negated, the front face towards the camera.
        char text[256];
        std::snprintf(text, sizeof text, "  triangle { <%g,%g,%g>, <%g,%g,%g>, <%g,%g,%g> }\n", v[0], v[1], -v[2], v[3],
                      v[4], -v[5], v[6], v[7], -v[8]);
        scene += text;
        ++triangles;
    }
    scene += "  pigment { color rgb 1 } finish { ambient 0.3 diffuse 0.7 }\n}\n";
    return true;
}

// Pixels of an 8-bit RGB(A) PNG brighter than half grey; -1 when unreadable.
int BrightPixels(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return -1;
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return -1;
    int bright = 0;
    for (png_byte p : pixels) bright += p > 128;
    return bright;
}

struct RenderCase {
    const char* font;
    const char* word;
};

class PovRayRender : public ::testing::TestWithParam<RenderCase> {};

TEST_P(PovRayRender, AWordOfEachFamilyRenders) {
    const RenderCase& c = GetParam();
    TestDrive drive;
    std::string savedDrive = StartDrive, savedDirectory = StartDirectory;
    StartDrive = "D:";
    StartDirectory = "";
    MessageBoxAutoAnswer = 0;
    ClearRecordedMessages();
    std::string font = DebianFont(c.font);
    ASSERT_FALSE(font.empty()) << c.font << " is not installed (scripts/setup-deps.sh)";
    drive.folder.Write("FONT.TTF", ReadHostFile(font));
    FontMakerState dialog;
    dialog.fontName = "FONT.TTF";
    dialog.text = c.word;
    std::string options = FontMakerOptionText(dialog, "D:");
    drive.folder.Write("TRUETYPE.CMD", options);
    int result = GenerateFontShape(1, nullptr);
    StartDrive = savedDrive;
    StartDirectory = savedDirectory;
    MessageBoxAutoAnswer = -1;
    ASSERT_EQ(result, FontShapeDone);
    EXPECT_EQ(RecordedMessageCount(), 0);

    std::string raw = drive.folder.Read(FontResultFileName);
    TriangleList written;
    ASSERT_TRUE(ReadResultTriangles(raw, written));
    MeshCheck check = CheckMesh({&written});
    EXPECT_TRUE(check.Closed()) << check;

    std::string scene;
    int triangles = 0;
    ASSERT_TRUE(RawToPovMesh(raw, scene, triangles));
    EXPECT_GT(triangles, 1000);
    drive.folder.Write("word.pov", scene);

    ProcRequest request;
    request.program = "/usr/bin/povray";
    request.arguments = {"+I" + drive.root + "/word.pov", "+O" + drive.root + "/word.png", "+FN", "+W64", "+H48",
                         "-d", "-p"};
    request.environment = EnvSnapshot();
    request.directory = drive.root;
    request.stdoutFile = drive.root + "/povray.log";
    int exitCode = -1;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk) << "Debian's povray is needed";
    ASSERT_EQ(exitCode, 0) << drive.folder.Read("povray.log");
    int bright = BrightPixels(drive.root + "/word.png");
    EXPECT_GT(bright, 64 * 48 / 20) << "the text should cover part of the picture";
    EXPECT_LT(bright, 64 * 48 / 2);
}

INSTANTIATE_TEST_SUITE_P(Families, PovRayRender,
                         ::testing::Values(RenderCase{"DejaVuSans.ttf", "Hello"},
                                           RenderCase{"LiberationSerif-Regular.ttf", "Mirdan"},
                                           RenderCase{"FreeSerif.ttf", "Bevel&Co"},
                                           RenderCase{"NotoSerif-Italic.ttf", "Wavy"},
                                           // composites: the quotes, é typed in code page 437
                                           RenderCase{"NotoSerifDisplay-Regular.ttf", "\"Caf\x82\""}),
                         [](const auto& info) {
                             std::string name = info.param.font;
                             name = name.substr(0, name.find_first_of("-."));
                             return name;
                         });

}  // namespace
