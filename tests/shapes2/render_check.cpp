/*
 * Writes a POV-Ray scene from a fixed header and the modeller's own object writer, runs povray on
 * it as a child process and measures the lit pixels of the picture. The result is filled step by
 * step and returned early on failure. So ran tells whether povray succeeded, and a width of 0 with
 * ran true means its picture could not be read.
 */
#include "shapes2/render_check.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "modeller/core/config.h"
#include "modeller/render/pov_objects.h"
#include "platform/process.h"
#include "support/png_image.h"
#include "support/temp_folder.h"

ShapeRender RenderSceneObjects(const std::string& folder, const double eye[3], const double target[3], int width,
                               int height) {
    ShapeRender r;
    const std::string pov = folder + "/scene.pov";
    FILE* f = std::fopen(pov.c_str(), "wb");
    if (!f) return r;
    std::fprintf(f,
                 "#version 3.7;\nglobal_settings { assumed_gamma 1 }\n"
                 "camera { location <%g,%g,%g> look_at <%g,%g,%g> angle 50 }\n"
                 "light_source { <-20, 30, -25> color rgb 1 }\n"
                 "#declare Default = texture { pigment { color rgb 1 } }\n",
                 eye[0], eye[1], eye[2], target[0], target[1], target[2]);
    const uint8_t kept = Config.AnalyseTexture;
    Config.AnalyseTexture = 0;   // every object's own colour, no library
    WritePovObjects(f);
    Config.AnalyseTexture = kept;
    // Closed before the read below and before povray starts, since text still in the stdio buffer
    // would be absent from the file they open.
    std::fclose(f);
    r.pov = ReadHostFile(pov);

    ProcRequest request;
    request.program = "/usr/bin/povray";
    request.arguments = {"+I" + pov, "+O" + folder + "/scene.png", "+FN", "+W" + std::to_string(width), "+H" + std::to_string(height), "+A", "-D", "-P", "+WT2"};
    request.environment = {"HOME=" + folder, "PATH=/usr/bin:/bin", "LC_ALL=C"};
    request.directory = folder;
    request.stdoutFile = folder + "/povray.out";
    request.stderrFile = request.stdoutFile;
    int exitCode = -1;
    r.ran = ProcRunAndWait(request, exitCode) == ProcOk && exitCode == 0;
    r.output = ReadHostFile(request.stdoutFile);
    PngImage image;
    if (!r.ran || !ReadPngFile(folder + "/scene.png", image)) return r;
    r.width = image.width, r.height = image.height;
    // The bounds start inside out, so the first lit pixel sets all four; a black picture keeps
    // litLeft at the width and litRight at -1.
    r.litLeft = image.width, r.litTop = image.height, r.litRight = r.litBottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, y);
            // The three channels are summed: 20, 20, 20 makes 60 and counts as lit, 19, 20, 20
            // makes 59 and does not.
            if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 60) continue;
            ++r.lit;
            r.litLeft = std::min(r.litLeft, x), r.litRight = std::max(r.litRight, x);
            r.litTop = std::min(r.litTop, y), r.litBottom = std::max(r.litBottom, y);
        }
    return r;
}
