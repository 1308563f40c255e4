// Pictures of cameras, lights and their dialogs for a person to look at
// (written under the test output folder); each also checks that the
// picture holds what it should.
#include <string>

#include "lights/lights_fixture.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/light_family.h"
#include "modeller/edit/lights.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/video.h"
#include "support/png_image.h"
#include "support/viewport_pixels.h"

namespace {

class LightScreenshotTest : public LightsTest {};

void SetPoint(float* p, float x, float y, float z) {
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// Two cameras and two lights of every kind around the origin.
void BuildScene() {
    CreateCamera();
    CreateCamera();
    SetPoint(CameraTable[1].location, 4, -2, 6);
    SetPoint(CameraTable[2].location, -5, -3, -4);
    SetPoint(CameraTable[2].lookAt, 0, -0.5f, 0);
    for (LightKind kind : LightKinds) {
        CreateLight(kind);
        CreateLight(kind);
    }
    SetPoint(OmniLights[1].location, -3, -3, 2);
    SetPoint(OmniLights[2].location, 3, -4, -2);
    OmniLights[2].on = 0;
    SetPoint(SpotLights[1].location, 2, -4, 3);
    SpotLights[1].showCone = 1;
    SetPoint(SpotLights[2].pointAt, 1, 0, 1);
    SetPoint(SpotLights[2].location, -1, -4.5f, -3);
    SetPoint(AreaLights[1].location, -4, -1, -3);
    AreaLights[1].radius = 0.8f;
    SetPoint(AreaLights[2].location, 4, -1, 4);
    SetPoint(CylindricalLights[1].location, -2, -2, 4);
    SetPoint(CylindricalLights[1].pointAt, -1, 1, 1);
    CylindricalLights[1].showCone = 1;
    CylindricalLights[1].falloff = 10;
    CylindricalLights[1].radius = 6;
    SetPoint(CylindricalLights[2].location, 0, -4, -5);
}

// A few objects for the lights to shine on.
void AddObjects() {
    CreateSceneObject(ObjSphere, 0);
    SetObjectVector(ObjectCount, 0, -1, 0, 2);
    CreateSceneObject(ObjBox, 0);
    SetObjectVector(ObjectCount, 2.5f, -0.5f, 1, 2);
    SetObjectVector(ObjectCount, 0.5f, 0.5f, 0.5f, 0);
    CreateSceneObject(ObjCone, 0);
    SetObjectVector(ObjectCount, -2.5f, -1, -1, 2);
    CreateSceneObject(ObjPlaneY, 0);
    SetObjectVector(ObjectCount, 6, 1, 6, 0);
}

TEST_F(LightScreenshotTest, TwoCamerasAndLightsOfEveryKindInTheFourViews) {
    DrawInterface(0);
    for (int v = ViewFront; v <= ViewTop; ++v) Viewports[v].zoom = 18;
    AddObjects();
    BuildScene();
    RedrawViewports(AllViewports, 1);
    Shot("lights-viewports.png");
    for (int v = ViewFront; v <= ViewTop; ++v) {
        EXPECT_GT(CountColourInViewport(v, InterfaceColors.ColorCamera), 40) << v;
        EXPECT_GT(CountColourInViewport(v, InterfaceColors.helpText), 300) << v;
    }
    // The camera view shows the glyphs of the lights, not the cameras.
    EXPECT_GT(CountColourInViewport(ViewCamera, InterfaceColors.helpText), 50);
    EXPECT_EQ(CountColourInViewport(ViewCamera, InterfaceColors.ColorCamera), 0);
}

TEST_F(LightScreenshotTest, ThroughTheCurrentCamera) {
    AddObjects();
    BuildScene();
    FourViewports = 0;
    CurrentViewport = ViewCamera;
    DrawInterface(0);
    RedrawViewports(ViewCamera, 1);
    Shot("lights-camera-view.png");
    // The objects through camera 2; light glyphs show in the four-view layout only.
    EXPECT_GT(CountColourInViewport(ViewCamera, InterfaceColors.objectDefault), 1000);
    EXPECT_EQ(CountColourInViewport(ViewCamera, InterfaceColors.helpText), 0);
}

TEST_F(LightScreenshotTest, Dialogs) {
    DrawInterface(0);
    AddObjects();
    CreateCamera();
    for (LightKind kind : LightKinds) CreateLight(kind);
    RedrawViewports(AllViewports, 1);
    // The viewport click's direction cursor has its active point 7 pixels in.
    const ScreenPoint eye = ScreenOf(ViewFront, CameraTable[1].location);
    const std::string pick = "wait 20\nmove " + std::to_string(eye.x - 7) + " " + std::to_string(eye.y - 7) +
                             "\nwait 5\nclick left\nwait 20\n";
    const std::string folder = MIRDAN_TEST_OUTPUT_DIR;
    auto shot = [&](const char* name) { return "wait 50\nshot " + folder + "/" + name + "\nwait 20\nkey Esc\nwait 30\n"; };
    const struct {
        const char* name;
        bool pickFirst;
        void (*open)();
    } dialogs[] = {
        {"lights-camera-setup.png", true, [] { EditCameraSetup(); }},
        {"lights-camera-place.png", true, [] { PlaceCamera(); }},
        {"lights-omni-setup.png", false, [] { EditOmniLightSetup(1); }},
        {"lights-spot-setup.png", false, [] { EditSpotLightSetup(1); }},
        {"lights-area-setup.png", false, [] { EditAreaLightSetup(1); }},
        {"lights-cylinder-setup.png", false, [] { EditCylindricalLightSetup(1); }},
        {"lights-size.png", false, [] { EditSpotLightSize(1); }},
    };
    uint8_t r, g, b;
    VideoGetDacRegister(InterfaceColors.ColorInterface, r, g, b);
    const uint32_t grey = (uint32_t{r} * 255 / 63) << 16 | (uint32_t{g} * 255 / 63) << 8 | (uint32_t{b} * 255 / 63);
    for (const auto& d : dialogs) {
        Script((d.pickFirst ? pick : "") + shot(d.name));
        d.open();
        EXPECT_TRUE(TestInputScriptDone()) << d.name;
        // Every window is centred on the screen centre: the picture shows it there.
        PngImage image;
        ASSERT_TRUE(ReadPngFile(folder + "/" + d.name, image)) << d.name;
        int inside = 0;
        for (int y = ScreenCentreY - 40; y < ScreenCentreY + 40; ++y)
            for (int x = ScreenCentreX - 40; x < ScreenCentreX + 40; ++x) inside += image.At(x, y) == grey;
        EXPECT_GT(inside, 1600) << d.name;   // a quarter of the square at least
    }
}

}  // namespace
