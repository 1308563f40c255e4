// A scene whose objects got a library texture, finish overrides, a texture
// turn, image and bump maps and a map panel through the commands renders in
// POV-Ray 3.7.
#include <gtest/gtest.h>

#include <string>

#include "modeller/render/mapping_commands.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_commands.h"
#include "modeller/ui/screen_layout.h"
#include "platform/testing.h"
#include "textures/texture_fixture.h"

namespace {

class TextureRender : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        MessageBoxAutoAnswer = -1;
        DrawInterface(0);
    }
    static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(TextureRender, TexturesFinishesAndMapsGivenByTheCommandsRender) {
    const int32_t ball = Add(ObjSphere, -1.3f, 0, 0, 0.6f);
    const int32_t drum = Add(ObjCylinder, 1.3f, 0, 0, 0.6f);
    MouseDirection = 4;

    // The library's third texture, assigned to the ball.
    Script choose;
    choose.Key("PgUp").Key("Down").Key("Down").Key("Down").Key("Enter").Wait(100).Pick(ball, 0).Key("Enter").Wait(100).Key(
        "Esc");
    choose.Load();
    ASSERT_EQ(ChooseTexture(), 1);
    ASSERT_TRUE(TestInputScriptDone());
    ASSERT_STREQ(Obj(ball).texture, "Gold_Bright");

    // Its finish: phong 5 and fade distance 3 (in hundredths, written into the
    // interior for 3.7).
    const int phongY = ScreenCentreY - 130 + 20 * FinishPhong, fadeY = ScreenCentreY - 130 + 20 * FinishFadeDistance;
    const int arrow = ScreenCentreX - 147 + 112, tick = ScreenCentreX + 45;
    Script finish;
    ClickAt(finish, tick, phongY - 1);
    for (int i = 0; i < 5; ++i) ClickAt(finish, arrow, phongY);
    ClickAt(finish, tick, fadeY - 1);
    for (int i = 0; i < 3; ++i) ClickAt(finish, arrow, fadeY);
    finish.Key("Enter");
    finish.Load();
    ASSERT_EQ(EditTextureFinish(ball), 1);
    ASSERT_EQ(Obj(ball).finishOn[FinishPhong], 1);
    ASSERT_EQ(Obj(ball).finish.fadeDistance, 3);

    // A turn of its texture by 30 degrees.
    Script turn;
    turn.Pick(ball, 0).Drag(30, 0).Click().Wait(50).Key("Esc");
    turn.Load();
    TransformObjectTexture(1);
    ASSERT_NEAR(Obj(ball).textureRotate[2], 30, 1e-4);

    // The drum: the checker as image map (cylindrical) and as bump map.
    const int left = ScreenCentreX - 180 + 16, right = ScreenCentreX + 12, top = ScreenCentreY - 165;
    Script maps;
    maps.Pick(drum, 0).Wait(100);
    ClickAt(maps, left + 60, top + 40);
    maps.Wait(100).Key("Up").Key("Enter").Wait(100);
    ClickAt(maps, left + 5, top + 54 + 5);
    ClickAt(maps, left + 5, top + 118 + 5);
    ClickAt(maps, right + 60, top + 40);
    maps.Wait(100).Key("Up").Key("Enter").Wait(100);
    ClickAt(maps, right + 5, top + 54 + 5);
    for (int i = 0; i < 20; ++i) ClickAt(maps, right + 22 + 60 + 12, top + 205);
    maps.Key("Enter");
    maps.Load();
    ASSERT_EQ(EditObjectMapping(), 1);
    ASSERT_TRUE(TestInputScriptDone());
    ASSERT_STREQ(Obj(drum).imageMap.file, "CHECKER.TGA");
    ASSERT_EQ(Obj(drum).bumpMap.on, 1);

    // A map panel behind both.
    ASSERT_TRUE(CreateMapPanel("D:\\MAPS\\CHECKER.TGA"));
    const int32_t panel = ObjectCount;
    Obj(panel).translate[2] = -1.5f;   // stored negated: 1.5 behind the origin
    for (int k = 0; k < 2; ++k) Obj(panel).scale[k] *= 3;

    scene->AddDefaultView();
    const std::string pov = scene->Write();
    ASSERT_FALSE(pov.empty());
    EXPECT_TRUE(Has(pov, "Gold_Bright")) << pov;
    EXPECT_TRUE(Has(pov, "phong 0.05")) << pov;
    EXPECT_TRUE(Has(pov, "fade_distance 0.03")) << pov;
    EXPECT_TRUE(Has(pov, "rotate <0,0,-30>")) << pov;
    EXPECT_TRUE(Has(pov, "image_map {")) << pov;
    EXPECT_TRUE(Has(pov, "bump_map {")) << pov;
    EXPECT_TRUE(Has(pov, "map_type 2")) << pov;
    EXPECT_TRUE(Has(pov, "interpolate 2")) << pov;
    EXPECT_TRUE(Has(pov, "bump_size 0.2")) << pov;
    EXPECT_TRUE(Has(ReadHostFile(scene->Host("POV/FIXTURE.INC")), "#declare Gold_Bright")) << "the scene's include";

    const PovRayRun run = scene->Render();
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(run.parseError) << Describe(run);
    EXPECT_TRUE(UnexpectedWarnings(run).empty()) << Describe(run);
}

}  // namespace
