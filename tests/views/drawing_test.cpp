// Drawing and redraw: shapes seen from every view, a scene file with every
// kind in all four viewports (screenshots for a person to look at), fast
// display, colours of selected, frozen and CSG objects, one-view redraw,
// grids, the XOR ghost, erasing, and an aborted redraw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "demo_scene.h"
#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/edit/view_marks.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"
#include "modeller/views/wireframes.h"
#include "platform/testing.h"
#include "support/test_drive.h"
#include "views_fixture.h"

namespace {

class Drawing : public ViewsTest {
protected:
    // Only the background in the viewports: no grid, axes or rulers.
    static void PlainViews() {
        Config.DisplayGrid = 0;
        Config.DisplayAxis = 0;
        for (Viewport& v : Viewports) v.coordinates = 0;
    }
};

TEST_F(Drawing, ASphereLooksLikeASphereFromEveryView) {
    const uint8_t colour = 40;
    Add(ObjSphere, 0, 0, 0, 1, colour);
    RedrawViewports(AllViewports, 1);
    Shot("sphere-640.png");
    for (int v = 0; v < ViewportCount; ++v) {
        SCOPED_TRACE(v);
        int x1, y1, x2, y2;
        ASSERT_TRUE(ColourBox(v, colour, x1, y1, x2, y2));
        const int w = x2 - x1, h = y2 - y1;
        EXPECT_NEAR(w, h, 2);   // as wide as high
        const Viewport& V = Viewports[v];
        EXPECT_NEAR((x1 + x2) / 2.0, V.screenLeft + V.centreX, 1.5);
        EXPECT_NEAR((y1 + y2) / 2.0, V.screenTop + V.centreY, 1.5);
        if (v < ViewCamera) {
            EXPECT_NEAR(w, 90, 2);   // a unit radius at zoom 45
        }
        // Round, not square: the box's corners stay empty.
        EXPECT_NE(Pixel(x1 + 2, y1 + 2), colour);
        EXPECT_NE(Pixel(x2 - 2, y2 - 2), colour);
    }
}

TEST_F(Drawing, EveryKindFromASceneFileShowsInAllFourViews) {
    TestDrive drive;
    BuildEveryKindScene();
    // The height field is rebuilt from its picture at the load: a grey ramp.
    std::string picture(18, '\0');
    picture[2] = 3, picture[12] = 32, picture[14] = 32, picture[16] = 8;
    for (int k = 0; k < 32 * 32; ++k) picture += static_cast<char>((k % 32) * 8);
    drive.folder.Write("HILL.TGA", picture);
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (ObjectTable[i]->type == ObjHeightField) ObjectTable[i]->sourceFile.Set("D:\\HILL.TGA");
    const int32_t count = ObjectCount;
    ASSERT_EQ(WriteSceneFile("D:\\VIEWS.SCN", 0, nullptr), 1);
    EmptyScene();
    ASSERT_EQ(LoadWholeScene("D:\\VIEWS.SCN"), 1);
    ASSERT_EQ(ObjectCount, count);
    ASSERT_EQ(CameraCount, 1);
    for (const char* mode : {"640", "1024"}) {
        SCOPED_TRACE(mode);
        FourViewports = 1;
        OpenScreen(mode);
        ComputeScreenLayout(0);
        CurrentViewport = ViewCamera;   // zoom to fit then fits the three others
        CenterViewports();
        RedrawViewports(AllViewports, 1);
        Shot(std::string("every-kind-") + mode + ".png");
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SCOPED_TRACE(ObjectTable[i]->name);
            for (int v = 0; v < ViewportCount; ++v) EXPECT_GT(CountInViewport(v, DemoColour(i)), 0) << v;
        }
    }
}

TEST_F(Drawing, FastDisplayKeepsOneSegmentInSix) {
    PlainViews();
    RedrawViewports(AllViewports, 1);
    const float scale[3] = {2, 2, 2}, zero[3] = {0, 0, 0};
    const uint8_t colour = 50;
    auto midpointDrawn = [&](int from) {
        // Points from and from + 1 of the 24-gon.
        BuildWireframe(ObjCircleXY, 0, 0);
        const WirePoint a = WireBuffer[from], b = WireBuffer[from + 1];
        const Viewport& V = Viewports[0];
        const int x = V.screenLeft + V.centreX + static_cast<int>((a.x + b.x) * 45);
        const int y = V.screenTop + V.centreY + static_cast<int>((a.y + b.y) * 45);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (Pixel(x + dx, y + dy) == colour) return true;
        return false;
    };
    for (uint8_t mode : {DisplayNormal, DisplayFast}) {
        SCOPED_TRACE(int(mode));
        RedrawViewports(0, 1);
        ASSERT_TRUE(PrepareScratchObject(ObjCircleXY, scale, zero, zero, colour));
        ObjectTable[0]->displayMode = mode;
        DrawObjectFront(0);
        for (int segment = 0; segment < 24; ++segment) {
            const bool kept = mode == DisplayNormal || (segment + 1) % 6 == 0;
            EXPECT_EQ(midpointDrawn(segment), kept) << segment;
        }
    }
}

struct ColourCase {
    uint8_t selected, frozen;
    int32_t csgPartner;
    uint8_t orthographic, camera;   // 0 own colour, 1 selection, 2 grid
};

TEST_F(Drawing, SelectionFrozenAndCsgColours) {
    PlainViews();
    const int32_t box = Add(ObjBox, 0, 0, 0, 1, 60);
    const uint8_t colours[3] = {60, InterfaceColors.ColorSelection, InterfaceColors.ColorGrid};
    // Frozen wins in the orthographic views; in the camera view a frozen
    // CSG operand keeps its own or the selection colour, dashed.
    const ColourCase cases[] = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 1, 1}, {0, 1, 0, 2, 2}, {1, 1, 0, 2, 2}, {1, 1, 1, 2, 1}, {0, 1, 1, 2, 0},
    };
    int solid = 0;
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.selected) << int(c.frozen) << c.csgPartner);
        SceneObject& o = *ObjectTable[box];
        o.selected = c.selected, o.frozen = c.frozen, o.csgPartner = c.csgPartner;
        RedrawViewports(AllViewports, 1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(CountInViewport(0, colours[k]) > 0, k == c.orthographic) << k;
            EXPECT_EQ(CountInViewport(ViewCamera, colours[k]) > 0, k == c.camera) << k;
        }
        const int camera = CountInViewport(ViewCamera, colours[c.camera]);
        if (c.csgPartner == 0 && solid == 0) solid = camera;
        if (c.csgPartner != 0) {
            EXPECT_LT(camera, solid);   // dashed
        }
    }
}

TEST_F(Drawing, OneViewRedrawsOnlyTheCurrentViewport) {
    PlainViews();
    FourViewports = 0;
    CurrentViewport = ViewTop;
    ComputeLayoutValues(0);
    Add(ObjBox, 3, 0, -2, 0.2f, 61);
    RedrawViewports(AllViewports, 1);
    int x1, y1, x2, y2;
    ASSERT_TRUE(ColourBox(ViewTop, 61, x1, y1, x2, y2));
    const Viewport& V = Viewports[ViewTop];
    // The top view: x across, stored z down.
    EXPECT_NEAR((x1 + x2) / 2.0, V.screenLeft + V.centreX + 3 * 45, 1.5);
    EXPECT_NEAR((y1 + y2) / 2.0, V.screenTop + V.centreY - 2 * 45, 1.5);
    // Any viewport number redraws the current one.
    const std::vector<uint8_t> top = Screen();
    RedrawViewports(ViewFront, 1);
    EXPECT_EQ(Changed(top), 0);
}

TEST_F(Drawing, GridsSpanTheirRanges) {
    Config.DisplayAxis = 0;
    Viewports[0].coordinates = 0;
    Config.GrilleType = 0;
    Viewports[0].zoom = 7;
    RedrawViewports(0, 1);
    EXPECT_EQ(CountInViewport(0, InterfaceColors.ColorGrid), 25 * 25);
    int x1, y1, x2, y2;
    ASSERT_TRUE(ColourBox(0, InterfaceColors.ColorGrid, x1, y1, x2, y2));
    EXPECT_EQ(x2 - x1, 24 * 7);
    // The line grid reaches -100 and 100 on both axes.
    Config.GrilleType = 1;
    Viewports[0].zoom = 0.9f;
    RedrawViewports(0, 1);
    ASSERT_TRUE(ColourBox(0, InterfaceColors.ColorGrid, x1, y1, x2, y2));
    EXPECT_NEAR(x2 - x1, 180, 1);
    EXPECT_NEAR(y2 - y1, 180, 1);
    // Axes run -100..100 too, rulers label the edges.
    Config.DisplayAxis = 1;
    Config.DisplayGrid = 0;
    RedrawViewports(0, 1);
    ASSERT_TRUE(ColourBox(0, InterfaceColors.ColorAxis, x1, y1, x2, y2));
    EXPECT_NEAR(x2 - x1, 180, 1);
}

TEST_F(Drawing, AnEditGhostDrawnTwiceLeavesTheScreenAsItWas) {
    BuildEveryKindScene();
    CurrentViewport = ViewCamera;
    CenterViewports();
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> before = Screen();
    for (int32_t i = 1; i <= ObjectCount; i += 4) {
        SCOPED_TRACE(i);
        CurrentObject = i;
        ObjectTable[i]->rotate[0] = ObjectTable[i]->rotate[1] = 0;   // the front view's frame
        ObjectTable[i]->rotate[2] = i % 8 == 1 ? 0.0f : 35.0f;
        for (auto range : {std::pair<int, int>{0, 3}, {255, 255}, {1, 2}}) {
            DrawEditGhost(static_cast<uint8_t>(range.first), static_cast<uint8_t>(range.second));
            EXPECT_GT(Changed(before), 0);
            DrawEditGhost(static_cast<uint8_t>(range.first), static_cast<uint8_t>(range.second));
            EXPECT_EQ(Changed(before), 0);
        }
    }
    // One view: the ghost goes to the current viewport whatever the range.
    FourViewports = 0;
    CurrentViewport = ViewLeft;
    ComputeLayoutValues(0);
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> one = Screen();
    CurrentObject = 3;
    DrawEditGhost(0, 14);
    EXPECT_GT(Changed(one), 0);
    DrawEditGhost(0, 14);
    EXPECT_EQ(Changed(one), 0);
}

TEST_F(Drawing, ErasingAnObjectGivesTheBackgroundBack) {
    PlainViews();
    BuildEveryKindScene();
    ResetCameras();   // markers would be taken away with the objects over them
    OmniLightCount = 0;
    const int32_t count = ObjectCount;
    RedrawViewports(AllViewports, 1);
    // Each object alone: drawn, then erased.
    ObjectCount = 0;
    RedrawViewports(AllViewports, 1);
    const std::vector<uint8_t> empty = Screen();
    ObjectCount = count;
    for (int32_t i = 1; i <= count; ++i) {
        SCOPED_TRACE(ObjectTable[i]->name);
        // At the centre, clear of the labels that an eraser would take away.
        for (int k = 0; k < 3; ++k) ObjectTable[i]->translate[k] = 0;
        DrawObjects(i, i);
        EXPECT_GT(Changed(empty), 0);
        EraseOrDrawObject(i, 0);
        EXPECT_EQ(Changed(empty), 0);   // B-spline curve, spheres and control squares too
    }
}

TEST_F(Drawing, AnAbortedRedrawLeavesTheRemainingObjectsOut) {
    PlainViews();
    Add(ObjBox, -2, 0, 0, 0.5f, 70);
    Add(ObjBox, 2, 0, 0, 0.5f, 71);
    IncrementOmniLightCount();
    const float lamp[3] = {0, -2, 0};
    InitOmniLight(1, lamp);
    TestPushKeyName("Esc");
    RedrawViewports(ViewFront, 1);
    EXPECT_GT(CountInViewport(0, 70), 0);
    EXPECT_EQ(CountInViewport(0, 71), 0);
    // The lights of that view are still drawn.
    EXPECT_GT(CountInViewport(0, InterfaceColors.helpText), 0);
}

TEST_F(Drawing, NothingAtOrBehindTheEyeIsDrawnInTheCameraView) {
    PlainViews();
    // The default camera's eye is at stored z = 5: these lie behind it.
    Add(ObjSphere, 0, 0, 9, 1, 72);
    Add(ObjBox, 0, 0, 5.00001f, 3, 73);   // around the eye
    RedrawViewports(ViewCamera, 1);
    EXPECT_EQ(CountInViewport(ViewCamera, 72), 0);
    // Of the box around the eye only the edges wholly in front could show:
    // every corner is at depth +-3, so no edge has both ends in front.
    int x1, y1, x2, y2;
    if (ColourBox(ViewCamera, 73, x1, y1, x2, y2)) {
        const Viewport& V = Viewports[ViewCamera];
        EXPECT_GE(x1, V.screenLeft);
        EXPECT_LE(x2, V.screenLeft + V.width);
    }
    // In front it shows.
    Add(ObjSphere, 0, 0, 0, 1, 74);
    RedrawViewports(ViewCamera, 1);
    EXPECT_GT(CountInViewport(ViewCamera, 74), 0);
}

TEST_F(Drawing, HighlightFrameFollowsTheViewportUnderTheMouse) {
    RedrawViewports(AllViewports, 1);
    SetMouseCursorShape(1);
    const Viewport& V2 = Viewports[2];
    TestMouseMove(V2.screenLeft + 10, V2.screenTop + 10);
    ShowMouseCursor();
    EXPECT_EQ(SelectViewportUnderMouse(0), 2);
    EXPECT_EQ(Pixel(V2.screenLeft - 2, V2.screenTop - 2), InterfaceColors.helpText);
    const Viewport& V0 = Viewports[0];
    EXPECT_EQ(Pixel(V0.screenLeft - 2, V0.screenTop - 2), InterfaceColors.ColorInterface);
    // Outside every viewport nothing changes.
    TestMouseMove(2, 2);
    EXPECT_EQ(SelectViewportUnderMouse(0), 2);
    EXPECT_EQ(SelectViewportUnderMouse(2), 2);
    EXPECT_EQ(Pixel(V2.screenLeft - 2, V2.screenTop - 2), InterfaceColors.ColorInterface);
    EXPECT_EQ(GetObjectTypeColour(24), InterfaceColors.helpText);
    EXPECT_EQ(GetObjectTypeColour(23), InterfaceColors.ColorCamera);
    EXPECT_EQ(GetObjectTypeColour(ObjSphere), InterfaceColors.objectDefault);
}

}  // namespace

namespace {

TEST_F(Drawing, BrokenNumbersDrawNothingAndNeverCrash) {
    const float nan = std::nanf(""), huge = 3.0e38f;
    Add(ObjSphere, nan, 0, 0, 1, 80);
    const int32_t b = Add(ObjBox, huge, -huge, huge, huge, 81);
    const int32_t c = Add(ObjTorus, 0, 0, 0, nan, 82);
    ObjectTable[c]->shape[0] = huge, ObjectTable[c]->shape[1] = nan;
    ObjectTable[b]->rotate[0] = huge;
    for (float zoom : {0.0f, 45.0f, 1.0e30f}) {
        for (int v = 0; v < 3; ++v) Viewports[v].zoom = zoom;
        RedrawViewports(AllViewports, 1);
        for (int v = 0; v < ViewportCount; ++v) {
            // The left view shows z and y: the broken x does not reach it.
            if (v != ViewLeft) {
                EXPECT_EQ(CountInViewport(v, 80), 0) << v;
            }
            EXPECT_EQ(CountInViewport(v, 82), 0) << v;
        }
        ResetViewportBounds();
        for (int32_t i = 1; i <= ObjectCount; ++i)
            for (int v = 0; v < ViewportCount; ++v) ProjectObject(i, v, 1);
        for (const Viewport& V : Viewports) {
            EXPECT_FALSE(std::isnan(V.boundMaxX));
            EXPECT_FALSE(std::isnan(V.boundMinY));
        }
    }
}

}  // namespace
