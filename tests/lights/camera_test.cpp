// Cameras: creation and its limit, deletion with renumbering, picking
// precedence, markers, extents and the camera view's parameters.
#include <cmath>

#include "lights/lights_fixture.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/ui/colors.h"
#include "modeller/views/viewport_data.h"

namespace {

class CameraTest : public LightsTest {};

// Takes stored coordinates, in which y and z are the user's negated. It neither counts the camera
// nor makes it current; tests that skip CreateCamera set CameraCount themselves.
void PlaceCamera(int i, float ex, float ey, float ez, float ax, float ay, float az) {
    const float eye[3] = {ex, ey, ez}, at[3] = {ax, ay, az};
    InitCamera(i, eye, at);
}

TEST_F(CameraTest, FirstCameraLooksAtTheOriginFromFiveUnits) {
    CreateCamera();
    ASSERT_EQ(CameraCount, 1);
    EXPECT_EQ(CurrentCamera, 1);
    // Cameras are numbered from 1, and the number is also the index into the table.
    const Camera& c = CameraTable[1];
    EXPECT_FLOAT_EQ(c.location[2], 5.00001f);   // the user's z = -5.00001
    EXPECT_FLOAT_EQ(c.lookAt[0], 0.00001f);
    EXPECT_FLOAT_EQ(c.fov, 75.0f);
    EXPECT_NEAR(c.focalDistance, 5.0f, 1e-5);
    EXPECT_EQ(CamerasHidden, 0);
    EXPECT_GT(CountColour(InterfaceColors.ColorCamera), 0);
    // The literal is split because a hex escape takes every hex digit that follows: "\xB01" would
    // be read as one oversized character. The deletion message below is split for the same reason.
    EXPECT_EQ(Status(), "New camera n\xB0" "1 has been created");
}

TEST_F(CameraTest, EleventhCameraIsRefusedLeavingSceneAndScreenAsTheyWere) {
    for (int i = 0; i < CameraCapacity; ++i) CreateCamera();
    ASSERT_EQ(CameraCount, CameraCapacity);
    // Camera 4 gets its own lens and becomes current, so a refused creation that still reset a
    // slot or moved the current camera would be noticed.
    CameraTable[4].fov = 33;
    CurrentCamera = 4;
    const auto before = Screen();
    // Clears earlier tones, so that the count below comes from the refused call alone.
    TestClearTones();
    CreateCamera();
    EXPECT_EQ(CameraCount, CameraCapacity);
    EXPECT_EQ(CurrentCamera, 4);
    EXPECT_EQ(CameraTable[4].fov, 33);
    EXPECT_EQ(CamerasHidden, 0);
    EXPECT_EQ(Screen(), before);
    EXPECT_GT(TestToneCount(), 0);   // the error tone
    EXPECT_EQ(Status(), "Too many cameras in the scene (10 maximum) ! Unavailable command...");
}

TEST_F(CameraTest, DeletingCameraThreeOfFiveRenumbersTheLaterOnes) {
    // Each camera stands at its own x, with its look_at 3 units away, so the click on the eye of
    // camera 3 can meet no other marker.
    for (int i = 1; i <= 5; ++i) {
        CreateCamera();
        PlaceCamera(i, static_cast<float>(i), 0, 0, static_cast<float>(i), 3, 0);
    }
    ShowHideCameras(0, 1, CameraCount);
    // The lens values act as name tags: after the deletion, 44 must be found in slot 3 and 55 in
    // slot 4.
    CameraTable[4].fov = 44;
    CameraTable[5].fov = 55;
    ClickAt(ViewFront, CameraTable[3].location);
    DeleteCamera();
    ASSERT_EQ(CameraCount, 4);
    EXPECT_EQ(CameraTable[3].fov, 44);
    EXPECT_EQ(CameraTable[4].fov, 55);
    // Camera 5, the last created, was current; 4 is its number after the shift.
    EXPECT_EQ(CurrentCamera, 4);
    ASSERT_GE(RecordedMessageCount(), 1);
    EXPECT_STREQ(RecordedMessageAt(0).text, "Delete a camera|Do you really want to|delete the camera n\xF8" "3 ?");
}

TEST_F(CameraTest, DeleteCancelledOrMissedChangesNothing) {
    CreateCamera();
    CreateCamera();
    // Answer 1 declines the question and 0 accepts it. The second attempt accepts, so only the
    // missed click can keep the cameras there.
    MessageBoxAutoAnswer = 1;
    ClickAt(ViewFront, CameraTable[1].location);
    DeleteCamera();
    EXPECT_EQ(CameraCount, 2);
    MessageBoxAutoAnswer = 0;
    const float nowhere[3] = {3, -3, 0};
    ClickAt(ViewFront, nowhere);
    DeleteCamera();
    EXPECT_EQ(CameraCount, 2);
    // The one message is from the declined attempt: a click that hits no camera asks nothing.
    EXPECT_EQ(RecordedMessageCount(), 1);
}

TEST_F(CameraTest, PickingPrefersLowerNumbersThenEyeBeforeLookAt) {
    CameraCount = 2;   // counted without a current camera: no tool does
    reloadCheck = false;
    PlaceCamera(1, -3, 0, 0, 1, 1, 0);    // look_at of 1 at (1, 1)
    PlaceCamera(2, 1, 1, 0, 4, 4, 0);     // eye of 2 on it
    const float spot[3] = {1, 1, 0};
    CurrentViewport = ViewFront;
    ShowMouseCursor();   // the pickers run after a viewport click, cursor shown
    const ScreenPoint p = ScreenOf(ViewFront, spot);
    TestMouseMove(p.x, p.y);
    // The look_at of camera 1 and the eye of camera 2 share this spot. Camera 1 wins, so the
    // number is compared before the kind of point.
    CameraPick pick = PickCamera();
    EXPECT_EQ(pick.kind, PickCameraLookAt);
    EXPECT_EQ(pick.number, 1);

    // This is where camera 2 has its look_at, its eye being at (1, 1), hence the kind expected
    // below.
    const float eye2[3] = {4, 4, 0};
    const ScreenPoint q = ScreenOf(ViewFront, eye2);
    TestMouseMove(q.x, q.y);
    CamerasHidden = 1;   // hidden cameras are found too
    pick = PickCamera();
    EXPECT_EQ(pick.kind, PickCameraLookAt);
    EXPECT_EQ(pick.number, 2);

    CurrentViewport = ViewCamera;   // never in the camera view
    // Number 0 means nothing was picked, which is unambiguous because numbering starts at 1.
    EXPECT_EQ(PickCamera().number, 0);
}

TEST_F(CameraTest, MarkersDrawnTwiceInXorLeaveTheScreenUnchanged) {
    CreateCamera();
    CreateCamera();
    PlaceCamera(2, 2, -1, 3, -1, 0.5f, -2);
    ShowHideCameras(0, 1, 2);
    const auto before = Screen();
    // The last argument 1 selects XOR, which undoes itself: a pixel of 7 drawn over with 4 becomes
    // 3, then 7 again.
    DrawCamera(2, AllViewports, 1);
    // Without this check, a DrawCamera that drew nothing would pass the comparison below.
    EXPECT_NE(Screen(), before);
    DrawCamera(2, AllViewports, 1);
    EXPECT_EQ(Screen(), before);
}

TEST_F(CameraTest, HideErasesAndShowDrawsAgain) {
    CreateCamera();
    const int drawn = CountColour(InterfaceColors.ColorCamera);
    ASSERT_GT(drawn, 0);
    // The first argument is the new hidden state: 1 erases the markers, 0 draws them.
    ShowHideCameras(1, 1, CameraCount);
    EXPECT_EQ(CamerasHidden, 1);
    EXPECT_EQ(CountColour(InterfaceColors.ColorCamera), 0);
    DrawCamera(1, AllViewports, 0);   // hidden: nothing
    EXPECT_EQ(CountColour(InterfaceColors.ColorCamera), 0);
    ShowHideCameras(0, 1, CameraCount);
    EXPECT_EQ(CountColour(InterfaceColors.ColorCamera), drawn);
}

TEST_F(CameraTest, OneViewLayoutDrawsOnlyInTheCurrentView) {
    CreateCamera();
    // Erases the markers while all four views are still in use; any left over from CreateCamera
    // would spoil the counts below.
    ShowHideCameras(1, 1, 1);
    FourViewports = 0;
    CurrentViewport = ViewCamera;
    ShowHideCameras(0, 1, 1);
    EXPECT_EQ(CountColour(InterfaceColors.ColorCamera), 0);
    CurrentViewport = ViewTop;
    // The view asked for is not the current one, so nothing may appear.
    DrawCamera(1, ViewFront, 0);
    EXPECT_EQ(CountColour(InterfaceColors.ColorCamera), 0);
    DrawCamera(1, ViewTop, 0);
    EXPECT_GT(CountColour(InterfaceColors.ColorCamera), 0);
}

TEST_F(CameraTest, ExtentsTakeEyesAndLookAtsInEachViewsAxes) {
    CameraCount = 1;   // counted without a current camera: no tool does
    reloadCheck = false;
    // Six different values, so each limit below shows which axis it came from: the left view has z
    // across, the top view has z down.
    PlaceCamera(1, 1, 2, 3, -4, -5, -6);
    for (int v = ViewFront; v <= ViewTop; ++v) {
        // An inside-out box, which the first point added replaces on every side.
        Viewports[v].boundMaxX = Viewports[v].boundMaxY = -1e30f;
        Viewports[v].boundMinX = Viewports[v].boundMinY = 1e30f;
        AddCamerasToExtents(v);
    }
    EXPECT_EQ(Viewports[ViewLeft].boundMaxX, 3);
    EXPECT_EQ(Viewports[ViewLeft].boundMinX, -6);
    EXPECT_EQ(Viewports[ViewTop].boundMaxY, 3);
    EXPECT_EQ(Viewports[ViewTop].boundMinY, -6);
    EXPECT_EQ(Viewports[ViewFront].boundMaxY, 2);
    // Hidden cameras must not widen a view, so the limit put back to -1e30 has to stay.
    CamerasHidden = 1;
    Viewports[0].boundMaxX = -1e30f;
    AddCamerasToExtents(ViewFront);
    EXPECT_EQ(Viewports[0].boundMaxX, -1e30f);
}

TEST_F(CameraTest, ViewParametersFollowTheDirection) {
    // Pitch follows y and yaw follows x and z, with dz taken as eye minus look_at. Yaw is not
    // wrapped to half a turn: looking from the origin to (1, 0, 1) gives atan(-1) - pi, about
    // -3.927. With both points equal there is no direction, and both angles are 0.
    struct Case {
        float eye[3], at[3];
        float pitch, yaw;
    } cases[] = {
        {{0, 0, 0}, {0, 3, 0}, 1.5707964f, 0},         // straight down the stored y
        {{0, 0, 0}, {0, -3, 0}, -1.5707964f, 0},
        {{0, 0, 5}, {0, 0, 0}, 0, 0},                  // dz > 0
        {{0, 0, 0}, {2, 0, 0}, 0, 1.5707964f},         // dz = 0
        {{0, 0, 0}, {-2, 0, 0}, 0, -1.5707964f},
        {{0, 0, 0}, {0, 0, 4}, 0, 3.1415927f},         // dz < 0, dx = 0
        {{0, 0, 0}, {1, 0, 1}, 0, static_cast<float>(std::atan(-1.0) - 3.14159265358979)},
        {{0, 0, 0}, {-1, 0, 1}, 0, static_cast<float>(std::atan(1.0) + 3.14159265358979)},
        {{0, 0, 0}, {0, 0, 0}, 0, 0},                  // eye on its look_at
    };
    CameraCount = 1;
    CurrentCamera = 1;
    for (const Case& c : cases) {
        InitCamera(1, c.eye, c.at);
        ComputeCameraProjection(1);
        EXPECT_NEAR(CameraViewPitch, c.pitch, 1e-6) << c.at[0] << " " << c.at[1] << " " << c.at[2];
        EXPECT_NEAR(CameraViewYaw, c.yaw, 1e-6) << c.at[0] << " " << c.at[1] << " " << c.at[2];
    }
    // The tangent takes half the lens angle in radians: tan(37.5 degrees) is about 0.767, so the
    // result is roughly -0.94 times the view's width.
    const double expected = -(0.721 * Viewports[ViewCamera].width) / std::tan(75 * 0.0174532925199433 / 2);
    EXPECT_NEAR(CameraViewPerspective, expected, 1e-3);
    // Used as it is, an angle of 0 would put tan(0) = 0 under the division.
    CameraTable[1].fov = 0;   // only a scene file holds this: the default lens
    ComputeCameraProjection(1);
    EXPECT_NEAR(CameraViewPerspective, expected, 1e-3);
}

TEST_F(CameraTest, ColourFromThePalettePickerEscKeepsIt) {
    CreateCamera();
    std::string error;
    // The script must be loaded before the call, since the picker takes its input from it.
    ASSERT_TRUE(TestLoadInputScript("wait 30\nkey Esc\n", error)) << error;
    ChangeCameraColour(1);
    EXPECT_EQ(InterfaceColors.ColorCamera, 4);
    // A click anywhere takes the colour under the mouse.
    ASSERT_TRUE(TestLoadInputScript("wait 30\nmove 320 240\nwait 20\nclick left\n", error)) << error;
    ChangeCameraColour(1);
    // The colour under the mouse depends on how the picker is laid out, so the test asks only that
    // it is no longer 4.
    EXPECT_NE(InterfaceColors.ColorCamera, 4);
    EXPECT_GT(CountColour(InterfaceColors.ColorCamera), 0);
}

TEST_F(CameraTest, WarningOnlyWithoutCameras) {
    TestClearTones();
    EXPECT_TRUE(WarnIfNoCamera(1));
    EXPECT_EQ(TestToneCount(), 1);
    // The argument controls only the tone; the answer is still true, and the tone count stays at
    // 1.
    EXPECT_TRUE(WarnIfNoCamera(0));
    EXPECT_EQ(TestToneCount(), 1);
    CreateCamera();
    EXPECT_FALSE(WarnIfNoCamera(1));
}

}  // namespace
