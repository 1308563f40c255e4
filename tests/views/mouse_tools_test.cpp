// Mouse tools: snapping, the crosshair pick, the radius drag, and XOR
// figures that a second drawing takes away.
#include <gtest/gtest.h>

#include "modeller/core/dosutil.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/projection.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "views_fixture.h"

namespace {

class MouseTools : public ViewsTest {
protected:
    // The world point under the mouse of the current viewport, as the pick starts.
    static void ScreenToWorldStart(float& x, float& y) {
        ScreenToWorld(CurrentViewport, static_cast<float>(GetMouseX()), static_cast<float>(GetMouseY()), x, y);
    }
    static std::string Drag(int dx, int dy) {
        return "wait 150\nmove " + std::to_string(ScreenCentreX + dx) + " " + std::to_string(ScreenCentreY + dy) +
               "\n";
    }
};

TEST_F(MouseTools, SnapMovesInWholeStepsFromWhereItStarted) {
    Viewport& V = Viewports[0];
    V.snap = 1;
    V.zoom = 45;
    float snapped = 0.3f, raw = 0.3f;
    SnapMouseDelta(0, 18, 0, snapped, raw, 1.0f);   // 0.4 world units
    EXPECT_EQ(snapped, 0.3f);
    SnapMouseDelta(0, 27, 0, snapped, raw, 1.0f);   // 0.6 more
    EXPECT_FLOAT_EQ(snapped, 1.3f);
    EXPECT_EQ(raw, snapped);
    // At most one step per call, backwards as well.
    SnapMouseDelta(0, -450, 0, snapped, raw, 1.0f);
    EXPECT_FLOAT_EQ(snapped, 0.3f);
    // A step of 0 or less does not snap: the value follows every move.
    for (float step : {0.0f, -2.0f}) {
        snapped = raw = 0;
        SnapMouseDelta(0, 9, 0, snapped, raw, step);
        EXPECT_FLOAT_EQ(snapped, 0.2f) << step;
        SnapMouseDelta(0, 9, 0, snapped, raw, step);
        EXPECT_FLOAT_EQ(snapped, 0.4f) << step;
    }
    // Without the viewport's snap nothing moves.
    V.snap = 0;
    snapped = raw = 0;
    SnapMouseDelta(0, 45, 0, snapped, raw, 1.0f);
    EXPECT_EQ(snapped, 0.0f);
    EXPECT_EQ(raw, 0.0f);
}

TEST_F(MouseTools, CrosshairPickFollowsTheMouseAndEscLeavesTheScreenAsItWas) {
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> before = Screen();
    const Viewport& V = Viewports[0];
    TestMouseMove(V.screenLeft + V.centreX, V.screenTop + V.centreY);
    GetMouseButtons();
    Script(Drag(45, -90) + "wait 30\nkey Esc\n");
    PickPointWithCrosshair();
    EXPECT_EQ(PickedPointX, AbortedPick);
    EXPECT_EQ(ChangedInViews(before), 0);
    // A pick: one world unit right and two up (stored y negative) of the start.
    TestMouseMove(V.screenLeft + V.centreX, V.screenTop + V.centreY);
    Script(Drag(45, -90) + "wait 30\nclick left\n");
    PickPointWithCrosshair();
    float x0, y0;
    ScreenToWorldStart(x0, y0);
    EXPECT_NEAR(PickedPointX, x0 + 1, 1e-5);
    EXPECT_NEAR(PickedPointY, y0 - 2, 1e-5);
    EXPECT_EQ(ChangedInViews(before), 0);
}

TEST_F(MouseTools, CrosshairPickSnapsToSteps) {
    Viewport& V = Viewports[0];
    V.snap = 1;
    V.snapStepX = 1;
    V.snapStepY = 0.5f;
    TestMouseMove(V.screenLeft + V.centreX, V.screenTop + V.centreY);
    GetMouseButtons();
    float x0, y0;
    ScreenToWorldStart(x0, y0);
    // 0.4 then 0.6 world units right; 0.3 down (one 0.5 step needs 0.5).
    Script(Drag(18, 0) + Drag(27, 0) + Drag(0, 14) + "wait 30\nclick left\n");
    PickPointWithCrosshair();
    EXPECT_NEAR(PickedPointX, x0 + 1, 1e-5);
    EXPECT_NEAR(PickedPointY, y0, 1e-5);
}

TEST_F(MouseTools, RadiusDragStopsAtItsLimit) {
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> before = Screen();
    // Each move adds (dx + dy) / 2 / zoom: 5 world units for (225, 225).
    const std::string far = Drag(225, 225) + Drag(225, 225) + Drag(225, 225);   // 15
    Script(far + "wait 30\nclick left\n");
    EXPECT_FLOAT_EQ(DragRadius(0, 0, -10, 1, 1), 10.0f);
    EXPECT_EQ(ChangedInViews(before), 0);
    Script(Drag(45, 45) + "wait 30\nclick left\n");
    EXPECT_FLOAT_EQ(DragRadius(0, 0, 10, 1, 1), 2.0f);
    // Back under the limit only once the running value has come back.
    Script(far + Drag(-90, -90) + "wait 30\nclick left\n");
    EXPECT_FLOAT_EQ(DragRadius(0, 0, 10, 0, 1), 10.0f);   // 13
    Script(far + Drag(-90, -90) + Drag(-180, -180) + "wait 30\nclick left\n");
    EXPECT_NEAR(DragRadius(0, 0, 10, 0, 1), 9.0f, 1e-5);   // 9
    Script(Drag(45, 45) + "wait 30\nkey Esc\n");
    EXPECT_EQ(DragRadius(0, 0, 10, 1, 1), AbortedPick);
    EXPECT_EQ(ChangedInViews(before), 0);
}

TEST_F(MouseTools, FiguresDrawnTwiceLeaveTheScreenAsItWas) {
    Add(ObjSphere);
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> before = Screen();
    for (int v = 0; v < 3; ++v) {
        CurrentViewport = static_cast<uint8_t>(v);
        for (uint8_t style = 0; style < 4; ++style) {
            DrawRubberRectangle(-1, -0.5f, 2, 1.5f, 1, style, 0);
            EXPECT_GT(Changed(before), 0);
            DrawRubberRectangle(-1, -0.5f, 2, 1.5f, 1, style, 0);
            EXPECT_EQ(ChangedInViews(before), 0) << v << " " << int(style);
        }
        DrawCrosshair(10, 20, 0);
        DrawCrosshair(10, 20, 0);
        DrawCircleGhost(0.5f, 0.5f, 1.5f, 1);
        EXPECT_GT(Changed(before), 0);
        DrawCircleGhost(0.5f, 0.5f, 1.5f, 1);
        EXPECT_EQ(ChangedInViews(before), 0) << v;
    }
}

}  // namespace
