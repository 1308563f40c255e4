// The mouse tools on cameras and lights, driven by input scripts: moves
// with TAB and Esc, the cone angle drags, field of view and roll limits,
// the distance pick.
#include <cmath>
#include <string>

#include "lights/lights_fixture.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"

namespace {

class DragTest : public LightsTest {
protected:
    // "move" to the screen centre shifted by (dx, dy), with a pause first.
    static std::string MoveBy(int dx, int dy) {
        return "wait 50\nmove " + std::to_string(ScreenCentreX + dx) + " " + std::to_string(ScreenCentreY + dy) + "\n";
    }
    static std::string MoveTo(int x, int y) {
        return "wait 50\nmove " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
};

TEST_F(DragTest, MovingALightFollowsTheMouseOverTheZoom) {
    CreateLight(LightOmni);
    CurrentViewport = ViewFront;
    Script(MoveBy(45, -90) + "wait 10\nclick left\n");
    MoveOmniLight(1);
    EXPECT_EQ(Status(), "X=+1.00 Y=+2.00");
    EXPECT_FLOAT_EQ(OmniLights[1].location[0], 1.0f);
    EXPECT_FLOAT_EQ(OmniLights[1].location[1], -2.0f);   // the user's y = 2
    EXPECT_FLOAT_EQ(OmniLights[1].location[2], 0.0f);
    EXPECT_TRUE(TestInputScriptDone());
}

TEST_F(DragTest, TabPutsThePointBackAndConstrainsTheDirection) {
    CreateLight(LightSpot);
    CurrentViewport = ViewTop;   // x across, z down
    MouseDirection = 4;
    Script(MoveBy(45, 45) + "wait 10\nkey Tab\n" + MoveBy(90, 45) + "wait 10\nclick left\n");
    MoveSpotLight(PickSpotPointAt, 1);
    EXPECT_EQ(MouseDirection, 2);   // horizontal only now
    EXPECT_FLOAT_EQ(SpotLights[1].pointAt[0], 2.0f);
    EXPECT_FLOAT_EQ(SpotLights[1].pointAt[2], 0.0f);
    EXPECT_FLOAT_EQ(SpotLights[1].location[1], -3.0f);   // the location stayed
}

TEST_F(DragTest, EscGivesBackTheStartingPlaceAndTheScreen) {
    CreateLight(LightArea);
    CurrentViewport = ViewLeft;
    const auto before = Screen();
    Script(MoveBy(30, 20) + "wait 10\nkey Esc\n");
    MoveAreaLight(1);
    EXPECT_EQ(AreaLights[1].location[2], 0.0f);
    EXPECT_EQ(AreaLights[1].location[1], 0.0f);
    EXPECT_EQ(Screen(), before);
}

TEST_F(DragTest, FalloffDragCarriesTheHotSpotAndEscRestoresBoth) {
    CreateLight(LightSpot);
    CurrentViewport = ViewFront;
    Script(MoveBy(-20, 0) + "wait 10\nclick left\n");
    DragSpotLightAngle(1, 1);
    EXPECT_FLOAT_EQ(SpotLights[1].falloff, 20.0f);
    EXPECT_FLOAT_EQ(SpotLights[1].radius, 20.0f);
    EXPECT_EQ(Status(), "Spotlight angle=+20.00");

    Script(MoveBy(40, 0) + "wait 10\nkey Esc\n");
    DragSpotLightAngle(1, 2);
    EXPECT_FLOAT_EQ(SpotLights[1].falloff, 20.0f);
    EXPECT_FLOAT_EQ(SpotLights[1].radius, 20.0f);
}

TEST_F(DragTest, CylinderAnglesReachAThousandSpotAnglesStopAt179) {
    CreateLight(LightSpot);
    CreateLight(LightCylindrical);
    CurrentViewport = ViewFront;
    std::string far;
    for (int i = 0; i < 8; ++i) far += MoveBy(300, 0);
    far += "wait 10\nclick left\n";

    Script(far);
    DragCylindricalLightAngle(1, 1);   // refused: the scene has no objects
    EXPECT_FLOAT_EQ(CylindricalLights[1].falloff, 30.0f);
    TestResetPlatform();
    Open("640", 256);

    AddObject(0, 0, 0);
    Script(far);
    DragCylindricalLightAngle(1, 1);
    EXPECT_FLOAT_EQ(CylindricalLights[1].falloff, 1000.0f);
    EXPECT_FLOAT_EQ(CylindricalLights[1].radius, 25.0f);

    Script(far);
    DragSpotLightAngle(1, 1);
    EXPECT_FLOAT_EQ(SpotLights[1].falloff, 179.0f);
}

TEST_F(DragTest, FieldOfViewStopsAtTenAnd180AndEscGivesItBack) {
    CreateCamera();
    AddObject(0, 0, 0);
    Script(MoveTo(0, ScreenCentreY) + "wait 10\nclick left\n");
    DragCameraFov(1);
    EXPECT_FLOAT_EQ(CameraTable[1].fov, 10.0f);

    Script(MoveTo(639, 479) + "wait 10\nclick left\n");
    DragCameraFov(1);
    EXPECT_FLOAT_EQ(CameraTable[1].fov, 180.0f);

    Script(MoveTo(0, 0) + "wait 10\nkey Esc\n");
    DragCameraFov(1);
    EXPECT_FLOAT_EQ(CameraTable[1].fov, 180.0f);
}

TEST_F(DragTest, RollStopsAtPlusAndMinus180) {
    CreateCamera();
    AddObject(0, 0, 0);
    // From the centre to a corner is (359 + 204) / 2 = 281.5 degrees.
    Script(MoveTo(0, 0) + "wait 10\nclick left\n");
    DragCameraRoll(1);
    EXPECT_FLOAT_EQ(CameraTable[1].roll, -180.0f);
    for (float expected : {97.5f, 180.0f}) {
        Script(MoveTo(639, 479) + "wait 10\nclick left\n");   // + (280 + 275) / 2 = 277.5
        DragCameraRoll(1);
        EXPECT_FLOAT_EQ(CameraTable[1].roll, expected);
    }
    Script(MoveBy(-50, 0) + "wait 10\nkey Esc\n");
    DragCameraRoll(1);
    EXPECT_FLOAT_EQ(CameraTable[1].roll, 180.0f);
}

TEST_F(DragTest, FovAndRollWithoutCameraOrObjectsAreRefused) {
    DragCameraFov(1);   // no camera: nothing waits for input
    CreateCamera();
    DragCameraRoll(1);   // no objects
    EXPECT_EQ(CameraTable[1].roll, 0.0f);
}

TEST_F(DragTest, MovingACameraEyeMakesItCurrent) {
    CreateCamera();
    CreateCamera();
    const float eye[3] = {-2, 0, 3};
    InitCamera(1, eye, CameraTable[1].lookAt);
    ShowHideCameras(1, 1, 2);
    ShowHideCameras(0, 1, 2);
    ASSERT_EQ(CurrentCamera, 2);
    // The move cursor's active point is its centre, 7 pixels from the driver position.
    const ScreenPoint p = ScreenOf(ViewFront, eye);
    Script(MoveTo(p.x - 7, p.y - 7) + "wait 10\nclick left\n" + MoveBy(45, 0) + "wait 10\nclick left\n" + MoveTo(5, 470) +
           "wait 10\ndown left\nwait 30\nup left\n");   // in the menu area: the command ends
    MoveCamera();
    EXPECT_EQ(CurrentCamera, 1);
    EXPECT_FLOAT_EQ(CameraTable[1].location[0], -1.0f);
    EXPECT_FLOAT_EQ(CameraTable[1].location[2], 3.0f);
    // The markers on screen are those of a fresh drawing.
    const auto now = Screen();
    ShowHideCameras(1, 1, 2);
    ShowHideCameras(0, 1, 2);
    EXPECT_EQ(Screen(), now);
}

TEST_F(DragTest, FromTheCameraViewTheEyeOrbitsAndTheLookAtShifts) {
    CreateCamera();
    const float eye[3] = {0, 0, 5}, at[3] = {0, 0, 0};
    InitCamera(1, eye, at);
    Script(MoveBy(90, 0) + "wait 10\nclick left\n");
    MoveCameraPoint(1);   // 90 degrees about Y: same distance, now on the X axis
    EXPECT_NEAR(std::fabs(CameraTable[1].location[0]), 5.0f, 1e-4);
    EXPECT_NEAR(CameraTable[1].location[2], 0.0f, 1e-4);
    EXPECT_EQ(CameraTable[1].lookAt[0], 0.0f);

    Script(MoveBy(10, -20) + "wait 10\nclick left\n");
    MoveCameraPoint(2);   // 0.1 unit a pixel, stored coordinates
    EXPECT_FLOAT_EQ(CameraTable[1].lookAt[0], 1.0f);
    EXPECT_FLOAT_EQ(CameraTable[1].lookAt[1], -2.0f);

    const Camera before = CameraTable[1];
    Script(MoveBy(40, 40) + "wait 10\nkey Esc\n");
    MoveCameraPoint(1);
    EXPECT_EQ(CameraTable[1].location[0], before.location[0]);
    EXPECT_EQ(CameraTable[1].location[2], before.location[2]);
}

TEST_F(DragTest, DistancePickCancelledGivesTheBaseDistance) {
    EXPECT_FLOAT_EQ(PickDistanceFromCamera(7.0f), 7.0f);   // no camera
    CreateCamera();
    // The direction cursor of a viewport click: active point 7 pixels from the driver's.
    const ScreenPoint p = ScreenOf(ViewFront, CameraTable[1].location);
    Script(MoveTo(p.x - 7, p.y - 7) + "wait 10\nclick left\n" + MoveBy(30, 0) + "wait 10\nkey Esc\n");
    EXPECT_FLOAT_EQ(PickDistanceFromCamera(0.0f), 0.1f);

    Script(MoveTo(p.x - 7, p.y - 7) + "wait 10\nclick left\n" + MoveBy(45, 0) + "wait 10\nclick left\n");
    // k = 1 + 45 * 0.5 / 45 = 1.5
    EXPECT_FLOAT_EQ(PickDistanceFromCamera(4.0f), 6.0f);
}

TEST_F(DragTest, FocalDistanceStartsFromOneWhenZero) {
    CreateCamera();
    AddObject(0, 0, 0);
    CameraTable[1].focalDistance = 0;
    const ScreenPoint p = ScreenOf(ViewFront, CameraTable[1].location);
    Script(MoveTo(p.x - 7, p.y - 7) + "wait 10\nclick left\n" + MoveBy(90, 0) + "wait 10\nclick left\n");
    DragCameraFocalDistance();
    EXPECT_FLOAT_EQ(CameraTable[1].focalDistance, 2.0f);   // k = 1 + 90 / 2 / 45
    EXPECT_EQ(CameraTable[1].focalBlur, 0);                // the drag does not switch blur on
}

}  // namespace
