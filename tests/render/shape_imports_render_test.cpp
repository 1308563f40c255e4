// What the shape commands make renders in Debian's POV-Ray 3.7: the sample
// raw file, lathe, patches and height-field picture of data/OBJECTS, an entry
// of the superellipsoid library and a 3D text, each alone in the scene, seen
// as something other than the background.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/targa_reader.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/superellipsoid.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "scene_fixture.h"

namespace {

namespace fs = std::filesystem;

// The function makes the shape in the current tables and tells whether it succeeded. The name also
// becomes part of the test name and of the saved picture's file name, so it must be unique and
// hold only letters, digits or underscores.
struct ImportCase {
    const char* name;
    bool (*make)();
};

// The expected result differs by command: the patch file must return 3, the raw and lathe files 1.
// The last two commands are judged by the object table, which must hold exactly one object.
const ImportCase ImportCases[] = {
    {"Knot", [] { return ImportRawFile("D:\\MIRDAN\\OBJECTS\\KNOT.RAW", 1) == 1; }},
    {"Vase", [] { return ReadLatheFile("D:\\MIRDAN\\OBJECTS\\VASE.LTH") == 1; }},
    {"Waves", [] { return ReadBezierPatchFile("D:\\MIRDAN\\OBJECTS\\WAVES.PPF") == 3; }},
    {"Hills", [] { return BuildHeightField("D:\\MIRDAN\\OBJECTS\\HILLS.GIF", 1); }},
    {"Superellipsoid",
     [] {
         ChooseSuperellipsoid(ObjSuperellipsoid);
         return ObjectCount == 1 && ObjectTable[1]->type == ObjSuperellipsoid;
     }},
    {"Text",
     [] {
         // The font maker's state is global, so it is reset before use and again afterwards to
         // keep this text out of later tests.
         FontMaker = FontMakerState();
         FontMaker.fontName = "DEJAVU.TTF";
         FontMaker.text = "Mir";
         Config.TrueTypePath = "D:\\FONTS";
         RunFontMaker();
         FontMaker = FontMakerState();
         return ObjectCount == 1;
     }},
};

class ShapeImportRender : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ShapeImportRender, RendersAlone) {
    const ImportCase& c = GetParam();
    PovScene scene;
    fs::copy(std::string(MIRDAN_SOURCE_DIR) + "/data/OBJECTS", scene.Host("MIRDAN/OBJECTS"),
             fs::copy_options::recursive | fs::copy_options::skip_existing);
    // The text case looks for this font in D:\FONTS, so it must be written before the shape is
    // made.
    scene.drive.folder.Write("FONTS/DEJAVU.TTF", ReadHostFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    scene.AddDefaultView();
    ASSERT_TRUE(c.make()) << "nothing made";
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        // Doubled so that small shapes cover enough of the picture for the pixel count below.
        ObjectTable[i]->scale[0] *= 2, ObjectTable[i]->scale[1] *= 2, ObjectTable[i]->scale[2] *= 2;
        SetText(ObjectTable[i]->texture, "Default");
    }
    ASSERT_FALSE(scene.Write().empty());
    PovRayRun run = scene.Render();
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(run.parseError) << Describe(run);
    std::vector<std::string> unexpected = UnexpectedWarnings(run);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(unexpected.empty()) << unexpected.front() << "\n" << Describe(run);

    // The object covers a good part of the 64 x 48 picture.
    TargaImage image;
    ASSERT_TRUE(ReadTargaImage(image, Config.LastImage.c_str())) << Config.LastImage;
    int covered = 0;
    // The first pixel stands for the background, and a pixel counts when any channel differs from
    // it.
    for (size_t k = 0; k < image.red.size(); ++k)
        covered += image.red[k] != image.red[0] || image.green[k] != image.green[0] || image.blue[k] != image.blue[0];
    // 64 * 48 / 20 is 153 in whole numbers, so at least 154 pixels, about 5 percent, must differ.
    EXPECT_GT(covered, 64 * 48 / 20) << "the object hardly shows";
    std::string host;
    if (DosToHostPath(Config.LastImage.c_str(), host, true)) {
        fs::create_directories(MIRDAN_TEST_OUTPUT_DIR);
        fs::copy_file(host, std::string(MIRDAN_TEST_OUTPUT_DIR) + "/shape-" + c.name + ".tga",
                      fs::copy_options::overwrite_existing);
    }
}

INSTANTIATE_TEST_SUITE_P(ShapeImports, ShapeImportRender, ::testing::ValuesIn(ImportCases),
                         [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

}  // namespace
