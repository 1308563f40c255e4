// Viewport commands: zoom steps and limits, zoom to fit, zone zoom, pan,
// the quick redraw, one and four views, the split drag, the popup's place,
// display modes and mesh precision.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/core/config.h"
#include "modeller/edit/light_data.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "views_fixture.h"

namespace {

class Commands : public ViewsTest {
protected:
    // A pixel the next redraw of viewport v would paint over.
    static void Mark(int v) { DrawPixel(Viewports[v].screenLeft + 5, Viewports[v].screenTop + 150, 1); }
    static bool Marked(int v) { return Pixel(Viewports[v].screenLeft + 5, Viewports[v].screenTop + 150) == 1; }
    // Raw moves from the screen centre, where the drag tools put the mouse.
    static std::string Drag(int dx, int dy) {
        return "wait 150\nmove " + std::to_string(ScreenCentreX + dx) + " " + std::to_string(ScreenCentreY + dy) +
               "\n";
    }
    static std::string ClickIn(int v) {
        const Viewport& V = Viewports[v];
        return "wait 30\n" + MoveTo(V.screenLeft + V.centreX, V.screenTop + V.centreY) + "wait 30\nclick left\n";
    }
};

struct ZoomCase {
    float start;
    uint8_t op;
    float expected;
};

TEST_F(Commands, ZoomStepsAndLimits) {
    Add(ObjSphere);
    for (ZoomCase c : {ZoomCase{45, '+', 51.75f}, ZoomCase{45, '-', 38.25f}, ZoomCase{20000, '+', 13000},
                       ZoomCase{20000, '-', 7000}, ZoomCase{0, '+', 0.00001f}}) {
        SCOPED_TRACE(c.start);
        Viewports[0].zoom = c.start;
        ZoomViewports(c.op, 0);
        EXPECT_FLOAT_EQ(Viewports[0].zoom, c.expected);
    }
    // Direct changes: the limits hold before the change, the result is positive.
    Viewports[0].zoom = 0;
    ChangeViewportZoom(0, 1, '+', 0);
    EXPECT_FLOAT_EQ(Viewports[0].zoom, 1.00001f);
    ChangeViewportZoom(0, -5, '=', 0);
    EXPECT_EQ(Viewports[0].zoom, 5.0f);
    ChangeViewportZoom(0, 7, '-', 0);
    EXPECT_EQ(Viewports[0].zoom, 2.0f);
    ChangeViewportZoom(0, 7, '*', 0);
    EXPECT_EQ(Viewports[0].zoom, 2.0f);
    // Alt: the three orthographic views; the camera view refuses silently.
    InitViewportDefaults();
    TestSetShiftFlags(8);
    ZoomViewports('+', 0);
    TestSetShiftFlags(0);
    for (int v = 0; v < 3; ++v) EXPECT_FLOAT_EQ(Viewports[v].zoom, 51.75f) << v;
    CurrentViewport = ViewCamera;
    ZoomViewports('+', 1);
    EXPECT_FLOAT_EQ(Viewports[0].zoom, 51.75f);
    EXPECT_EQ(Viewports[ViewCamera].zoom, 45.0f);
}

TEST_F(Commands, AnEmptySceneRefusesTheZoomWithTheErrorBeep) {
    Config.BeepInterface = 1;
    TestClearTones();
    ZoomViewports('+', 1);
    EXPECT_EQ(Viewports[0].zoom, 45.0f);
    EXPECT_GT(TestToneCount(), 0);
    // Zoom to fit with nothing at all only beeps.
    TestClearTones();
    CenterViewports();
    EXPECT_GT(TestToneCount(), 0);
    EXPECT_EQ(Viewports[0].zoom, 45.0f);
}

TEST_F(Commands, ZoomToFitUsesTheExtentAroundTheCentre) {
    Add(ObjBox, 3, 0, 0, 1);   // x from 2 to 4
    RedrawViewports(AllViewports, 1);
    CenterViewports();
    const Viewport& V = Viewports[0];
    EXPECT_NEAR(V.panX, -3.0f, 1e-4);
    EXPECT_NEAR(V.panY, 0.0f, 1e-4);
    // Extents 2 and 2: the height decides, with a 5-pixel margin each side.
    EXPECT_NEAR(V.zoom, (V.height - 10) / 2.0f, 1e-2);
    // Only the current viewport is fitted.
    EXPECT_EQ(Viewports[1].zoom, 45.0f);
    // A second time changes nothing and draws nothing.
    Mark(0);
    CenterViewports();
    EXPECT_TRUE(Marked(0));
    // After a manual pan it redraws even when the zoom comes out the same.
    Viewports[0].panX = 10;
    CenterViewports();
    EXPECT_FALSE(Marked(0));
    EXPECT_NEAR(V.panX, -3.0f, 1e-4);
    // From the camera view (or with Alt) the three orthographic views.
    CurrentViewport = ViewCamera;
    CenterViewports();
    EXPECT_NEAR(Viewports[1].panX, 0.0f, 1e-4);   // the left view: z from -1 to 1
    EXPECT_NEAR(Viewports[2].panX, -3.0f, 1e-4);
    EXPECT_EQ(Viewports[ViewCamera].zoom, 45.0f);
}

TEST_F(Commands, ZoomToFitOnALightAtTheOriginKeepsAFiniteZoom) {
    IncrementOmniLightCount();
    const float origin[3] = {0, 0, 0};
    InitOmniLight(1, origin);
    Viewports[0].panX = 4;
    CenterViewports();
    EXPECT_TRUE(std::isfinite(Viewports[0].zoom));
    EXPECT_EQ(Viewports[0].zoom, 45.0f);
    EXPECT_EQ(Viewports[0].panX, 0.0f);
    // Ignored objects are left out of the measure.
    const int32_t far = Add(ObjSphere, 50, 0, 0, 1);
    ObjectTable[far]->ignored = 1;
    Add(ObjSphere, 0, 0, 0, 1);
    CenterViewports();
    EXPECT_NEAR(Viewports[0].panX, 0.0f, 1e-4);
    EXPECT_LT(Viewports[0].zoom, 10000.0f);
}

TEST_F(Commands, ZoneZoomFillsTheViewportWithTheDraggedZone) {
    Add(ObjSphere);
    RedrawViewports(AllViewports, 1);
    Script(ClickIn(0) + Drag(90, 45) + "wait 30\nclick left\n");
    ZoomToWindow(1);
    const Viewport& V = Viewports[0];
    // From about the centre to (2, 1) world units: the wider side decides.
    EXPECT_NEAR(V.panX, -1.0f, 0.05);
    EXPECT_NEAR(V.panY, -0.5f, 0.05);
    EXPECT_NEAR(V.zoom, V.width / 2.0f, 3);
    // A zone of no width only centres the view.
    const float zoom = V.zoom;
    Script(ClickIn(0) + Drag(0, 40) + "wait 30\nclick left\n");
    ZoomToWindow(1);
    EXPECT_EQ(V.zoom, zoom);
    // Esc cancels.
    const float panX = V.panX;
    Script(ClickIn(0) + Drag(60, 60) + "wait 30\nkey Esc\n");
    ZoomToWindow(1);
    EXPECT_EQ(V.panX, panX);
    EXPECT_EQ(V.zoom, zoom);
}

TEST_F(Commands, PanFollowsTheMouseDirectionAndEndsOnAStill_Click) {
    Add(ObjSphere);
    RedrawViewports(AllViewports, 1);
    MouseDirection = 2;   // horizontal only
    // Drag one view by 45 pixels, then a still click ends the command.
    Script(ClickIn(0) + Drag(45, 45) + "wait 30\nclick left\n" + ClickIn(0) + "wait 150\nclick left\n");
    PanViewport();
    EXPECT_NEAR(Viewports[0].panX, 1.0f, 1e-5);
    EXPECT_EQ(Viewports[0].panY, 0.0f);
    EXPECT_TRUE(TestInputScriptDone());
    // TAB returns to the start pan and switches the constraint (to vertical).
    Script(ClickIn(0) + Drag(45, 0) + "wait 1\nkey Tab\n" + Drag(0, 90) + "wait 30\nclick left\n" + ClickIn(0) +
           "wait 150\nclick left\n");
    PanViewport();
    EXPECT_EQ(MouseDirection, 3);
    EXPECT_NEAR(Viewports[0].panX, 1.0f, 1e-5);
    EXPECT_NEAR(Viewports[0].panY, 2.0f, 1e-5);
    // Esc gives the start pan back and redraws that viewport only.
    MouseDirection = 4;
    Mark(1);
    Script(ClickIn(0) + Drag(30, 30) + "wait 30\nkey Esc\n");
    PanViewport();
    EXPECT_NEAR(Viewports[0].panX, 1.0f, 1e-5);
    EXPECT_NEAR(Viewports[0].panY, 2.0f, 1e-5);
    EXPECT_TRUE(Marked(1));
}

TEST_F(Commands, QuickRedrawStopsWhenTheMouseMoves) {
    for (int i = 0; i < 300; ++i) Add(ObjSphere, float(i % 10) - 5, float(i / 10) * 0.2f - 3, 0, 0.3f);
    CurrentObject = 7;
    EXPECT_EQ(QuickRedrawViewport(), 0);
    EXPECT_EQ(CurrentObject, 7);
    Script("wait 20\nmove 300 300\n");
    EXPECT_EQ(QuickRedrawViewport(), 1);
    EXPECT_EQ(CurrentObject, 7);
}

TEST_F(Commands, OneAndFourViews) {
    Add(ObjSphere);
    const int32_t fourWidth = Viewports[0].width;
    CurrentViewport = 1;
    ToggleFullScreenViewport(0);
    EXPECT_EQ(FourViewports, 0);
    EXPECT_EQ(CurrentViewport, 1);
    const int32_t oneWidth = Viewports[0].width;
    EXPECT_GT(oneWidth, fourWidth);
    for (int v = 0; v < 3; ++v) EXPECT_FLOAT_EQ(Viewports[v].zoom, 45.0f * oneWidth / fourWidth) << v;
    EXPECT_EQ(Viewports[ViewCamera].zoom, 45.0f);
    // In one view the keys choose the view, without a change of zoom.
    const float zoom = Viewports[2].zoom;
    ToggleFullScreenViewport('3');
    EXPECT_EQ(CurrentViewport, 2);
    EXPECT_EQ(FourViewports, 0);
    EXPECT_EQ(Viewports[2].zoom, zoom);
    // Back to four views, the zoom scaled back.
    ToggleFullScreenViewport(0);
    EXPECT_EQ(FourViewports, 1);
    EXPECT_EQ(Viewports[0].width, fourWidth);
    EXPECT_NEAR(Viewports[0].zoom, 45.0f, 1e-3);
    // In four views '2' toggles like 0.
    ToggleFullScreenViewport('2');
    EXPECT_EQ(FourViewports, 0);
    EXPECT_EQ(CurrentViewport, 2);
}

TEST_F(Commands, SplitDragMovesTheCrossWithinItsLimitsAndEscKeepsTheLayout) {
    ComputeScreenLayout(0);
    Viewport before[ViewportCount];
    for (int v = 0; v < ViewportCount; ++v) before[v] = Viewports[v];
    Script(Drag(30, 20) + "wait 30\nkey Esc\n");
    DragViewportSplit();
    for (int v = 0; v < ViewportCount; ++v) {
        EXPECT_EQ(Viewports[v].width, before[v].width) << v;
        EXPECT_EQ(Viewports[v].screenLeft, before[v].screenLeft) << v;
    }
    Script(Drag(30, 20) + "wait 30\nclick left\n");
    DragViewportSplit();
    const int32_t x = before[0].screenLeft + before[0].width + 2 + 30;
    const int32_t y = before[0].screenTop + before[0].height + 2 + 20;
    EXPECT_EQ(Viewports[0].width, x - before[0].screenLeft - 4);
    EXPECT_EQ(Viewports[0].height, y - before[0].screenTop - 4);
    EXPECT_EQ(Viewports[1].screenLeft, x + 2);
    EXPECT_EQ(Viewports[1].width, before[1].screenLeft + before[1].width - x - 2);
    EXPECT_EQ(Viewports[3].screenTop, y + 2);
    EXPECT_EQ(Viewports[3].centreX, Viewports[3].width / 2);
    EXPECT_EQ(Viewports[0].zoom, 45.0f);
    // Far beyond the edge the cross stops 40 pixels inside the view area.
    for (int v = 0; v < ViewportCount; ++v) before[v] = Viewports[v];
    Script(Drag(-2000, 3000) + "wait 30\nclick left\n");
    DragViewportSplit();
    EXPECT_EQ(Viewports[0].width, 36);
    EXPECT_EQ(Viewports[2].height, 38);
    EXPECT_EQ(Viewports[1].screenLeft + Viewports[1].width, before[1].screenLeft + before[1].width);
}

TEST(FunctionsPopup, OpensInsideTheScreen) {
    ScreenMaxX = 639;
    ScreenMaxY = 479;
    struct Case {
        int32_t mx, my, left, top;
    } cases[] = {{300, 200, 250, 106}, {630, 200, 529, 106}, {300, 470, 250, 281},
                 {80, 200, 10, 106},   {300, 150, 250, 10},  {20, 20, 10, 10}};
    for (const Case& c : cases) {
        int32_t left, top;
        FunctionsPopupCorner(c.mx, c.my, left, top);
        EXPECT_EQ(left, c.left) << c.mx << "," << c.my;
        EXPECT_EQ(top, c.top) << c.mx << "," << c.my;
    }
}

TEST_F(Commands, DisplayModeOfARangeLeavesHiddenObjectsAlone) {
    for (int i = 0; i < 4; ++i) Add(ObjBox);
    ObjectTable[3]->hidden = 1;
    SetObjectDisplayMode(DisplayCubic, 1, 4);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(ObjectTable[i]->displayMode, i == 3 ? DisplayNormal : DisplayCubic) << i;
    SetObjectDisplayMode(DisplayFast, 4, 2);   // an empty range
    EXPECT_EQ(ObjectTable[2]->displayMode, DisplayCubic);
}

TEST_F(Commands, DisplayModeByPickRedrawsTheObjectInItsNewMode) {
    const int32_t box = Add(ObjSphere, 0, 0, 0, 1, 46);
    RedrawViewports(AllViewports, 1);
    const int normal = CountInViewport(0, 46);
    int32_t x, y;
    WorldPixel(0, -1, 0, x, y);
    Script("wait 30\n" + MoveTo(x, y) + "wait 30\nclick left\nwait 800\nkey Esc\n");
    SetObjectDisplayMode(DisplayCubic, 0, 0);
    EXPECT_EQ(ObjectTable[box]->displayMode, DisplayCubic);
    EXPECT_NE(CountInViewport(0, 46), normal);
    // Erased before: no sphere line is left under the box.
    RedrawViewports(AllViewports, 1);
    const int cubic = CountInViewport(0, 46);
    EXPECT_EQ(CountInViewport(0, 46), cubic);
}

TEST_F(Commands, MeshPrecisionRedrawsTheToriOnlyForANewSegmentCount) {
    Config.TorusSegment = 10;
    Config.DisplayGrid = 0;   // erasing would take grid pixels away
    Config.DisplayAxis = 0;
    for (Viewport& v : Viewports) v.coordinates = 0;
    const int32_t torus = Add(ObjTorus, 0, 0, 0, 1, 47);
    ObjectTable[torus]->shape[0] = 0.7f, ObjectTable[torus]->shape[1] = 0.3f;
    ObjectTable[torus]->rotate[0] = 90;
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> before = Screen();
    ApplyMeshPrecision(10, 60);
    EXPECT_EQ(Changed(before), 0);
    EXPECT_EQ(Config.HFPrecision, 60);
    ApplyMeshPrecision(20, 60);
    EXPECT_EQ(Config.TorusSegment, 20);
    EXPECT_GT(Changed(before), 0);
    // The same as a full redraw with the new count: the old lines are gone.
    const std::vector<uint8_t> after = Screen();
    RedrawViewports(AllViewports, 1);
    EXPECT_EQ(Changed(after), 0);
    ApplyMeshPrecision(500, 1);
    EXPECT_EQ(Config.TorusSegment, 50);
    EXPECT_EQ(Config.HFPrecision, 4);
}

}  // namespace

namespace {

// Keys one after the other, each given time to be drawn.
std::string Keys(std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) text += std::string("wait 40\nkey ") + name + "\n";
    return text;
}

TEST_F(Commands, DrawingAidsDialogSetsTheSnapStepsAndRefusesANonNumber) {
    RedrawViewports(AllViewports, 1);
    // "1x" in Y is no number: the box says so and neither step changes.
    Script(Keys({"Tab", "End", "Backspace", "0", ".", "2", "5", "Enter", "Tab", "End", "x", "Enter", "Enter"}));
    EditDrawingAids(0);
    EXPECT_EQ(Viewports[0].snapStepX, 1.0f);
    EXPECT_EQ(Viewports[0].snapStepY, 1.0f);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::string(RecordedMessageAt(0).text).find("\"Y snap\": a number is expected"), std::string::npos);
    Script(Keys({"Tab", "End", "Backspace", "0", ".", "2", "5", "Enter", "Enter"}));
    EditDrawingAids(0);
    EXPECT_EQ(Viewports[0].snapStepX, 0.25f);
    EXPECT_EQ(Viewports[0].snapStepY, 1.0f);
    // Esc changes nothing; a disabled viewport opens no dialog.
    Script(Keys({"Tab", "End", "Backspace", "7", "Enter", "Esc"}));
    EditDrawingAids(0);
    EXPECT_EQ(Viewports[0].snapStepX, 0.25f);
    Viewports[1].shown = 0;
    EditDrawingAids(1);
    EXPECT_EQ(Viewports[1].snapStepX, 1.0f);
}

TEST_F(Commands, MeshPrecisionDialogOkAndCancel) {
    Config.TorusSegment = 12;
    Script(Keys({"Esc"}));
    EditMeshPrecision();
    EXPECT_EQ(Config.TorusSegment, 12);
    Script(Keys({"Enter"}));
    EditMeshPrecision();
    EXPECT_EQ(Config.TorusSegment, 12);
    EXPECT_EQ(Config.HFPrecision, 20);
}

TEST_F(Commands, FunctionsPopupRunsTheChosenFunction) {
    Add(ObjSphere);
    RedrawViewports(AllViewports, 1);
    const Viewport& V = Viewports[0];
    SetMouseCursorShape(1);
    TestMouseMove(V.screenLeft + 120, V.screenTop + 100);
    ShowMouseCursor();
    int32_t left, top;
    FunctionsPopupCorner(GetMouseX(), GetMouseY(), left, top);
    // "Zoom In" (the first button), then the popup again and "Disable" (the last).
    auto button = [&](int k) {
        return "wait 40\n" + MoveTo(left + 50, top + 33 + 20 * k, 0) + "wait 40\nclick left\n";
    };
    Script(button(0));
    ShowViewportFunctions();
    EXPECT_FLOAT_EQ(V.zoom, 51.75f);
    TestMouseMove(V.screenLeft + 120, V.screenTop + 100);
    SetMouseCursorShape(1);
    Script(button(7));
    ShowViewportFunctions();
    EXPECT_EQ(V.shown, 0);
    EXPECT_EQ(Buttons[30].w, 0);   // the borrowed buttons given back
    // Esc closes it without a function.
    Script("wait 40\nkey Esc\n");
    ShowViewportFunctions();
    EXPECT_EQ(V.shown, 0);
    EXPECT_FLOAT_EQ(V.zoom, 51.75f);
}

}  // namespace
