// A scene made through the camera and light commands (creation, mouse
// moves, a setup dialog, looks_like) is written and rendered by POV-Ray 3.7.
#include <gtest/gtest.h>

#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "scene_fixture.h"

namespace {

// A drag of (dx, dy) pixels from the screen centre, then a click.
void Drag(int dx, int dy) {
    const std::string script = "wait 50\nmove " + std::to_string(ScreenCentreX + dx) + " " +
                               std::to_string(ScreenCentreY + dy) + "\nwait 50\nclick left\n";
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
}

TEST(LightCommandsRender, TwoCamerasAndEveryLightKind) {
    PovScene scene;
    TestResetPlatform();
    TestSetTextEcho(false);
    Config.GraphicMode = "640";
    InitGraphics();
    InitViewportDefaults();
    ComputeLayoutValues(0);
    ResetMouseState();
    ASSERT_EQ(AllocateScratchObject(), 1);
    const int ball = scene.Add(ObjSphere, 0, 0, 0, 1);
    scene.Add(ObjPlaneY, 0, -1, 0, 1);

    CreateCamera();
    CreateCamera();   // current: eye 5 units in front, looking at the origin
    CurrentViewport = ViewFront;   // 45 pixels a unit
    CreateOmniLight();
    Drag(90, -180);
    MoveOmniLight(1);   // to (2, 4, 0)
    CreateSpotLight();   // 3 above the origin, pointing at it
    CreateAreaLight();
    Drag(-135, -180);
    MoveAreaLight(1);   // to (-3, 4, 0)
    CurrentViewport = ViewTop;
    Drag(0, -135);
    MoveAreaLight(1);   // and 3 towards the camera (stored z -3)
    CreateCylindricalLight();
    SpotLights[1].areaLight = 1;
    ToggleLooksLike(ball, LightOmni, 1);
    CreateOmniLight();
    DeleteOmniLight(1);   // the sphere's link follows light 2 down to number 1
    ASSERT_EQ(ObjectTable[ball]->looksLike, 0);   // the deleted light's own link went
    ToggleLooksLike(ball, LightOmni, 1);

    EXPECT_FLOAT_EQ(AreaLights[1].location[0], -3.0f);
    EXPECT_FLOAT_EQ(AreaLights[1].location[1], -4.0f);
    EXPECT_FLOAT_EQ(AreaLights[1].location[2], -3.0f);
    const std::string text = scene.Write();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("looks_like"), std::string::npos);
    EXPECT_NE(text.find("area_light"), std::string::npos);
    EXPECT_NE(text.find("cylinder"), std::string::npos);
    const PovRayRun run = scene.Render();
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(run.parseError) << Describe(run);
    const std::vector<std::string> unexpected = UnexpectedWarnings(run);
    EXPECT_TRUE(unexpected.empty()) << (unexpected.empty() ? "" : unexpected.front()) << "\n" << Describe(run);
}

}  // namespace
