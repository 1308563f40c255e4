// The raw output of "Hello", written as a plain POV-Ray mesh, renders in
// Debian's POV-Ray 3.7 and shows the text.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <sstream>

#include "modeller/core/program.h"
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

TEST(PovRayRender, HelloInDejaVuSansRenders) {
    TestDrive drive;
    std::string savedDrive = StartDrive, savedDirectory = StartDirectory;
    StartDrive = "D:";
    StartDirectory = "";
    MessageBoxAutoAnswer = 0;
    std::string font = DebianFont("DejaVuSans.ttf");
    ASSERT_FALSE(font.empty());
    drive.folder.Write("DEJAVU.TTF", ReadHostFile(font));
    drive.folder.Write("TRUETYPE.CMD",
                       "Sortie=TRUETYPE.$$$\r\nTypeChanfrein=PLAT\r\nProfondeur=1.0\r\nFormatSortie=RAW\r\n"
                       "Pr\x82" "cision=4\r\nR\x82solution=5\r\nTypeTriangle=FACETTE\r\nPolice=D:\\DEJAVU.TTF\r\n"
                       "Texte=Hello\r\nC\x93t\x82s=1\r\nDevant=1\r\nFaceAvant=1\r\nFaceArri\x8Are=1\r\n"
                       "ChanfreinAvant=1\r\nChanfreinArri\x8Are=1\r\nChanfrein=1\r\nTailleChanfrein1=0.0120\r\n"
                       "TailleChanfrein2=0.0120\r\nTailleChanfrein3=0.0120\r\nTailleChanfrein4=0.0120\r\n"
                       "FormatTT=MS\r\n");
    int result = GenerateFontShape(1, nullptr);
    StartDrive = savedDrive;
    StartDirectory = savedDirectory;
    MessageBoxAutoAnswer = -1;
    ASSERT_EQ(result, FontShapeDone);

    std::string scene;
    int triangles = 0;
    ASSERT_TRUE(RawToPovMesh(drive.folder.Read(FontResultFileName), scene, triangles));
    EXPECT_GT(triangles, 1000);
    drive.folder.Write("hello.pov", scene);

    ProcRequest request;
    request.program = "/usr/bin/povray";
    request.arguments = {"+I" + drive.root + "/hello.pov", "+O" + drive.root + "/hello.png", "+FN", "+W64", "+H48",
                         "-d", "-p"};
    request.environment = EnvSnapshot();
    request.directory = drive.root;
    request.stdoutFile = drive.root + "/povray.log";
    int exitCode = -1;
    ASSERT_EQ(ProcRunAndWait(request, exitCode), ProcOk) << "Debian's povray is needed";
    ASSERT_EQ(exitCode, 0) << drive.folder.Read("povray.log");
    int bright = BrightPixels(drive.root + "/hello.png");
    EXPECT_GT(bright, 64 * 48 / 20) << "the text should cover part of the picture";
    EXPECT_LT(bright, 64 * 48 / 2);
}

}  // namespace
