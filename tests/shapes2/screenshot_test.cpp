// Pictures of the extruder, a drawn B-spline path, a plugin's dialog and
// their objects rendered by POV-Ray, over the whole interface, for a person
// to look at (under the test output folder); each also checks that the
// picture holds what it should.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/extruder.h"
#include "modeller/shapes/plugins.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "shapes2/render_check.h"
#include "shapes2/shapes_fixture.h"
#include "support/png_image.h"
#include "support/viewport_pixels.h"
#include "support/temp_folder.h"

namespace {

using Screenshots = ShapesTest;

// The five corners are the first click, at (-60, 60) from the screen centre, and the running sums
// of the four moves: (60, 60), (60, -20), (0, -80) and (-60, -20). Each move is scripted from the
// centre, where the tool puts the mouse back after a step, so the offsets are relative to the
// previous corner.
TEST_F(Screenshots, TheExtruderWithAHouseProfile) {
    const std::string folder = Output();
    DrawInterface(0);
    Input in;
    // Given as coordinates because Press by id looks the button up while the script is being
    // built, before RunExtruder has put up its own column.
    in.Press({CommandColumnX + 5 + 33, 30 + 10});
    in.At({ScreenCentreX - 60, ScreenCentreY + 60}).Left();
    const int moves[][2] = {{120, 0}, {0, -80}, {-60, -60}, {-60, 60}};
    for (const auto& m : moves) in.Drag(m[0], m[1]).Left().Left();
    in.Drag(3, 3).Right();
    in.text += "shot " + folder + "/extruder.png\n";
    in.Press({CommandColumnX + 5 + 33, 160 + 10});
    // The script is loaded first, because RunExtruder takes its input from it and returns only
    // when the scripted steps have ended the tool.
    in.Play();
    RunExtruder();
    ASSERT_EQ(ExtruderShape.n, 5);
    PngImage shot;
    ASSERT_TRUE(ReadPngFile(folder + "/extruder.png", shot));
    EXPECT_EQ(shot.width, 640);
    // Back on the main screen: the column's main buttons again.
    EXPECT_EQ(Buttons[2].y, 10);
    EXPECT_EQ(FourViewports, 1);
}

TEST_F(Screenshots, ADrawnPathInTheFourViews) {
    const std::string folder = Output();
    CreateSceneObject(ObjBox, 0);
    SetObjectVector(ObjectCount, 0.6f, 0.6f, 0.6f, 0);
    SetObjectVector(ObjectCount, 0, 1, 0, 2);
    DrawInterface(0);
    RedrawViewports(AllViewports, 1);
    Input in;
    // Both clicks aim at the same point; the hot spot goes from 7 to the default 2 because the
    // cursor shape has changed by the second one.
    in.At(PixelOf(0, -2, 0), 7).Left();
    in.At(PixelOf(0, -2, 0)).Left();
    const int moves[][2] = {{40, -70}, {50, 60}, {40, -60}, {40, 50}};
    for (const auto& m : moves) in.Drag(m[0], m[1]).Left().Left();
    in.Drag(2, 2).Right();
    in.Play();
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 1), 1);
    // ObjectCount is also the index of the newest object, here the path just drawn.
    const int32_t path = ObjectCount;
    BSplinePath& p = *BSplinePaths[Obj(path).dataIndex];
    p.vertices[1].radius = 0.5f;
    p.vertices[2].radius = 0.7f;
    p.vertices[4].radius = 0.4f;
    RedrawViewports(AllViewports, 1);
    const std::string shot = Shot("paths");
    // The curve is drawn in palette index 4 in the front and top views.
    EXPECT_GT(CountColourInViewport(0, 4), 50);
    EXPECT_GT(CountColourInViewport(2, 4), 20);
    PngImage image;
    EXPECT_TRUE(ReadPngFile(shot, image));

    const double eye[3] = {1, 4, -10}, target[3] = {1, 0.5, 0};
    const ShapeRender r = RenderSceneObjects(folder, eye, target, 320, 240);
    ASSERT_TRUE(r.ran) << r.output;
    // The picture has 320 * 240 = 76800 pixels, so about 6.5 percent of them must be lit.
    EXPECT_GT(r.lit, 5000);
}

TEST_F(Screenshots, APluginDialogAndWhatItMakes) {
    const std::string folder = Output();
    ::mkdir(Home("PLUGINS").c_str(), 0755);
    const std::string program = ReadHostFile(MIRDAN_PLUGIN_STAIRS);
    ASSERT_FALSE(program.empty());
    FILE* f = std::fopen(Home("PLUGINS/STAIRS.EXE").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(program.data(), 1, program.size(), f);
    std::fclose(f);
    ::chmod(Home("PLUGINS/STAIRS.EXE").c_str(), 0755);
    DrawInterface(0);
    RedrawViewports(AllViewports, 1);

    MessageBoxAutoAnswer = -1;
    const int32_t left = ScreenCentreX - 160, top = ScreenCentreY - 105;
    const int32_t right = ScreenCentreX + 160, bottom = ScreenCentreY + 105;
    Input in;
    in.Press({left + 210 + 6, top + 68 + 6}).At({left + 150, top + 160}, 0);
    // The shot is a step of the script because the dialog is on screen only while RunPlugin runs;
    // the press after it closes the window.
    in.text += "shot " + folder + "/dialog.png\n";
    in.Press({right - 100, bottom - 19});
    in.Play();
    ASSERT_EQ(RunPlugin("D:\\PLUGINS\\STAIRS"), 1);
    // The count can be exact because the fixture starts each test with an empty scene.
    ASSERT_EQ(ObjectCount, 21);
    PngImage dialog;
    ASSERT_TRUE(ReadPngFile(folder + "/dialog.png", dialog));
    // The window stood where the views show the staircase now.
    PngImage after;
    ASSERT_TRUE(ReadPngFile(Shot("stairs"), after));
    int differ = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) differ += dialog.At(x, y) != after.At(x, y);
    // The loops include both edges and compare 321 * 211 = 67731 pixels; more than 320 * 210 / 2 =
    // 33600 must differ, about half of the window's area.
    EXPECT_GT(differ, (right - left) * (bottom - top) / 2);

    const double eye[3] = {4, 6, -8}, target[3] = {0, 1.2, 0};
    const ShapeRender r = RenderSceneObjects(folder, eye, target, 320, 240);
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_GT(r.lit, 5000);
}

}  // namespace
