// Projections: bound boxes in world units whatever the zoom and pan, the
// pixel/world round trip, hidden and cubic objects, the views' axes, and
// the camera view's points at or behind the eye.
#include <gtest/gtest.h>

#include <cfloat>

#include "modeller/edit/camera_data.h"
#include "modeller/edit/camera_tools.h"
#include "modeller/edit/cameras.h"
#include "modeller/edit/lights.h"
#include "modeller/ui/mouse.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"
#include "platform/testing.h"
#include "views_fixture.h"

namespace {

using Projection = ViewsTest;

struct ZoomPan {
    float zoom, panX, panY;
};

TEST_F(Projection, BoundBoxIsInWorldUnitsWhateverTheZoomAndPan) {
    const int32_t sphere = Add(ObjSphere, 3, 0, 0, 2);
    for (ZoomPan z : {ZoomPan{45, 0, 0}, ZoomPan{7.5f, 12, -3}, ZoomPan{1000, -0.5f, 0.25f}, ZoomPan{0.01f, 300, 300}}) {
        SCOPED_TRACE(z.zoom);
        for (int v = 0; v < 3; ++v) Viewports[v].zoom = z.zoom, Viewports[v].panX = z.panX, Viewports[v].panY = z.panY;
        ResetViewportBounds();
        EXPECT_EQ(ProjectObjectFront(sphere, 1), 0);
        const float tolerance = 1e-4f * (1 + 1 / z.zoom) + 2e-6f * (z.panX < 0 ? -z.panX : z.panX);
        EXPECT_NEAR(Viewports[0].boundMinX, 1.0f, tolerance);
        EXPECT_NEAR(Viewports[0].boundMaxX, 5.0f, tolerance);
        EXPECT_NEAR(Viewports[0].boundMinY, -2.0f, tolerance);
        EXPECT_NEAR(Viewports[0].boundMaxY, 2.0f, tolerance);
        // The left view shows z and y, the top view x and z.
        ProjectObjectLeft(sphere, 1);
        ProjectObjectTop(sphere, 1);
        EXPECT_NEAR(Viewports[1].boundMinX, -2.0f, tolerance);
        EXPECT_NEAR(Viewports[1].boundMaxX, 2.0f, tolerance);
        EXPECT_NEAR(Viewports[2].boundMinX, 1.0f, tolerance);
        EXPECT_NEAR(Viewports[2].boundMaxY, 2.0f, tolerance);
    }
}

TEST_F(Projection, HiddenObjectsProjectNothingAndCubicOnesTheirBox) {
    const int32_t sphere = Add(ObjSphere, 0, 0, 0, 1);
    ObjectTable[sphere]->hidden = 1;
    ResetViewportBounds();
    EXPECT_EQ(ProjectObjectFront(sphere, 1), 0);
    EXPECT_EQ(Viewports[0].boundMaxX, -FLT_MAX);
    EXPECT_EQ(Viewports[0].boundMinY, FLT_MAX);
    ObjectTable[sphere]->hidden = 0;

    // A click on the corner of the unit box: no line of the sphere there,
    // but the cubic display draws, tests and measures the box.
    const Viewport& V = Viewports[0];
    const int32_t cornerX = V.screenLeft + V.centreX + 45, cornerY = V.screenTop + V.centreY + 45;
    SetMouseCursorShape(1);   // the arrow: its active point is the driver position
    TestMouseMove(cornerX, cornerY);
    ShowMouseCursor();
    EXPECT_EQ(ProjectObjectFront(sphere, 0), 0);
    ObjectTable[sphere]->displayMode = DisplayCubic;
    EXPECT_EQ(ProjectObjectFront(sphere, 0), 1);

    ObjectTable[sphere]->displayMode = DisplayNormal;
}

TEST_F(Projection, ScreenToWorldAndThePlacementRoundTrip) {
    for (int v = 0; v < 3; ++v) {
        Viewport& V = Viewports[v];
        V.zoom = 37.5f, V.panX = 1.25f, V.panY = -2.5f;
        for (float sx : {0.0f, 100.0f, 333.0f})
            for (float sy : {5.0f, 150.0f}) {
                float a, b, px, py;
                ScreenToWorld(v, sx, sy, a, b);
                WorldToScreen(v, a, b, px, py);
                EXPECT_NEAR(px + V.screenLeft, sx, 1e-3) << v;
                EXPECT_NEAR(py + V.screenTop, sy, 1e-3) << v;
            }
    }
    // An object at the world point lands on the same pixel.
    const int32_t box = Add(ObjBox, 0, 0, 0, 0);
    float a, b;
    ScreenToWorld(0, 200, 100, a, b);
    ObjectTable[box]->translate[0] = a, ObjectTable[box]->translate[1] = b;
    ASSERT_GE(PlaceObjectOrthographic(box, 0, false), 0);
    EXPECT_NEAR(WireBuffer[0].x + Viewports[0].screenLeft, 200.0f, 1e-3);
    EXPECT_NEAR(WireBuffer[0].y + Viewports[0].screenTop, 100.0f, 1e-3);
}

TEST_F(Projection, CameraViewNeverUsesPointsAtOrBehindTheEye) {
    // The default camera: eye at stored z = 5, looking at the origin.
    PrepareCameraView();
    SceneObject& scratch = *ObjectTable[0];
    const float zero[3] = {0, 0, 0};
    // A segment from the origin (in view) to a point behind the eye.
    scratch.type = ObjSegment;
    for (int k = 0; k < 3; ++k) scratch.rotate[k] = zero[k], scratch.translate[k] = zero[k];
    scratch.hidden = 0, scratch.displayMode = DisplayNormal;
    auto segment = [&](float z1, float z2) {
        scratch.shape[0] = 0, scratch.shape[1] = 0, scratch.shape[2] = z1;
        scratch.scale[0] = 1, scratch.scale[1] = 0, scratch.scale[2] = z2;
    };
    segment(0, 10);
    ASSERT_EQ(PlaceObjectCamera(0, false, true), 1);
    EXPECT_LT(WireBuffer[0].z, 0.0f);
    EXPECT_GT(WireBuffer[1].z, 0.0f);
    // Its mirrored end would cross the viewport centre; it is never hit.
    const Viewport& V = Viewports[ViewCamera];
    CurrentViewport = ViewCamera;
    SetMouseCursorShape(1);
    ShowMouseCursor();
    for (int dx = -30; dx <= 30; dx += 3) {
        TestMouseMove(V.screenLeft + V.centreX + dx, V.screenTop + V.centreY);
        segment(0, 10);
        EXPECT_EQ(ProjectObjectCamera(0, 0), 0) << dx;
    }
    // The eye's own depth (0) measures nothing either.
    segment(5.00001f, 5.00001f);
    scratch.shape[0] = 1;
    ResetViewportBounds();
    ProjectObjectCamera(0, 1);
    EXPECT_EQ(Viewports[ViewCamera].boundMaxX, -FLT_MAX);
    // A segment wholly in front is measured in pixels and can be hit.
    segment(0, 0);
    scratch.shape[0] = -1, scratch.scale[0] = 1;
    ResetViewportBounds();
    ProjectObjectCamera(0, 1);
    EXPECT_LT(Viewports[ViewCamera].boundMinX, V.centreX);
    EXPECT_GT(Viewports[ViewCamera].boundMaxX, V.centreX);
    EXPECT_NEAR(Viewports[ViewCamera].boundMinY, V.centreY, 1e-3);
    TestMouseMove(V.screenLeft + V.centreX, V.screenTop + V.centreY);
    segment(0, 0);
    scratch.shape[0] = -1, scratch.scale[0] = 1;
    EXPECT_EQ(ProjectObjectCamera(0, 0), 1);
}

TEST_F(Projection, ClipAndOriginFollowTheViewport) {
    SetClipToViewport(2);
    EXPECT_EQ(ViewOriginX, Viewports[2].screenLeft);
    EXPECT_EQ(ViewOriginY, Viewports[2].screenTop);
    // Drawing stops at width - 2, height - 2 from the corner.
    ViewDrawBox(-50, -50, 5000, 5000, 3, 1);
    const Viewport& V = Viewports[2];
    EXPECT_EQ(Pixel(V.screenLeft, V.screenTop), 3);
    EXPECT_EQ(Pixel(V.screenLeft + V.width - 2, V.screenTop + V.height - 2), 3);
    EXPECT_NE(Pixel(V.screenLeft + V.width - 1, V.screenTop), 3);
    EXPECT_NE(Pixel(V.screenLeft - 1, V.screenTop), 3);
    SetClipToViewport(AllViewports);
    EXPECT_EQ(ViewOriginX, 0);
    // Pixels far outside are clamped, never wrapped.
    EXPECT_EQ(ViewPixel(3.0e30f), 100000000);
    EXPECT_EQ(ViewPixel(-3.0e30f), -100000000);
    EXPECT_EQ(ViewPixel(-7.9f), -7);
    EXPECT_EQ(ViewPixel(0.0f / 0.0f), 0);
}

}  // namespace
