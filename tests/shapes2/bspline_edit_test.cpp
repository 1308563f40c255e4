// B-spline paths drawn and edited in the viewports with scripted input.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/shapes/bspline_edit.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/extruder.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "shapes2/render_check.h"
#include "shapes2/shapes_fixture.h"
#include "support/png_image.h"

namespace {

using Paths = ShapesTest;

struct World {
    float x, y, z, r;
};

// A path object whose vertices are these world points (stored coordinates)
// and radii, normalised as a drawn path is.
int32_t MakePath(const std::vector<World>& points) {
    // With 0 the object is made at once; with 1, as in the drawing tests, the command reads the
    // scripted mouse.
    EXPECT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
    const int32_t slot = ObjectCount;
    BSplinePath& path = *BSplinePaths[Obj(slot).dataIndex];
    // lastVertex is an index, not a count: four points give 3.
    path.lastVertex = static_cast<int32_t>(points.size()) - 1;
    for (size_t i = 0; i < points.size(); ++i) path.vertices[i] = {points[i].x, points[i].y, points[i].z, points[i].r};
    NormaliseBSplinePath(slot, 0);
    // z is negated only after normalising. WorldVertex negates it again, so the two together give
    // back the z passed in.
    for (size_t i = 0; i < points.size(); ++i) path.vertices[i].z = -path.vertices[i].z;
    return slot;
}

BSplinePath& PathOf(int32_t slot) { return *BSplinePaths[Obj(slot).dataIndex]; }

// Vertex i where the scene has it: translation + rotation(scale * (x, y, -z)).
World WorldVertex(int32_t slot, int i) {
    const SceneObject& o = Obj(slot);
    const BSplineVertex& v = PathOf(slot).vertices[i];
    // Scale comes first, then the turns about x, y and z in that order, then the translation;
    // another order would put a turned path elsewhere.
    double p[3] = {v.x * o.scale[0], v.y * o.scale[1], -v.z * o.scale[2]};
    for (int axis = 0; axis < 3; ++axis) {
        if (o.rotate[axis] == 0) continue;
        const double a = o.rotate[axis] * 0.0174532925199433, c = std::cos(a), s = std::sin(a);
        // u and w are the two axes the turn mixes: y and z for axis 0, x and z for 1, x and y for
        // 2. A turn of 90 about z takes (1, 0) to (0, -1).
        const int u = axis == 0 ? 1 : 0, w = axis == 2 ? 1 : 2;
        // Both old values are kept, since p[u] is overwritten before p[w] is worked out.
        const double pu = p[u], pw = p[w];
        p[u] = pu * c + pw * s;
        p[w] = pw * c - pu * s;
    }
    return {static_cast<float>(p[0] + o.translate[0]), static_cast<float>(p[1] + o.translate[1]),
            static_cast<float>(p[2] + o.translate[2]), v.radius};
}

// The tolerance absorbs rounding in the trip through normalised floats. The radius is not
// compared; tests that care look at it themselves.
void ExpectWorld(int32_t slot, int i, float x, float y, float z) {
    const World w = WorldVertex(slot, i);
    EXPECT_NEAR(w.x, x, 2e-3) << "vertex " << i;
    EXPECT_NEAR(w.y, y, 2e-3) << "vertex " << i;
    EXPECT_NEAR(w.z, z, 2e-3) << "vertex " << i;
}

// The zig-zag of the tests in the front view: (-2, 0), (0, -2), (2, 0), (4, -2).
int32_t ZigZag() { return MakePath({{-2, 0, 0, 1}, {0, -2, 0, 3}, {2, 0, 0, 1}, {4, -2, 0, 1}}); }

// A pick of the path on its control polygon between vertices 0 and 1
// (the pickers show the cursor with hot spot 7).
Input& PickZigZag(Input& in) { return in.At(PixelOf(0, -1, -1), 7).Left().Wait(100); }

TEST_F(Paths, DrawingInTheFrontViewGivesANormalisedPath) {
    Input in;
    in.At(PixelOf(0, -1, 0), 7).Left();   // the viewport
    // At 45 pixels to the unit, and with stored y growing down the screen, a drag of (45, -45)
    // goes from (-1, 0) to (0, -1). The click that ends a segment is followed by another that
    // starts the next; the right button ends the path.
    in.At(PixelOf(0, -1, 0)).Left().Drag(45, -45).Left().Left().Drag(45, 45).Left().Left().Drag(45, -45).Left();
    in.Right();
    in.Play();
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 1), 1);
    ASSERT_EQ(ObjectCount, 1);
    const SceneObject& o = Obj(1);
    ASSERT_EQ(o.dataIndex, 0);
    const BSplinePath& path = PathOf(1);
    EXPECT_EQ(path.lastVertex, 3);
    EXPECT_EQ(path.order, 3);
    EXPECT_EQ(path.subdivision, 5);
    const float expected[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {2, -1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(path.vertices[i].z, 0) << i;
        EXPECT_EQ(path.vertices[i].radius, 1) << i;
        ExpectWorld(1, i, expected[i][0], expected[i][1], 0);
    }
    // Scale is half the extent and translation its centre: x runs from -1 to 2, giving 1.5 and
    // 0.5, and y from -1 to 0, giving 0.5 and -0.5.
    EXPECT_FLOAT_EQ(o.scale[0], 1.5f);
    EXPECT_FLOAT_EQ(o.scale[1], 0.5f);
    EXPECT_FLOAT_EQ(o.scale[2], 1);   // no extent in z
    EXPECT_FLOAT_EQ(o.translate[0], 0.5f);
    EXPECT_FLOAT_EQ(o.translate[1], -0.5f);
}

TEST_F(Paths, DrawingInTheTopViewLeavesYAtZero) {
    Input in;
    in.At(PixelOf(2, 0, 0), 7).Left();
    // In this view the vertical drag moves z, so 45 pixels down takes the third vertex to z 1.
    in.At(PixelOf(2, 0, 0)).Left().Drag(45, 0).Left().Left().Drag(0, 45).Left().Right();
    in.Play();
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 1), 1);
    ExpectWorld(1, 0, 0, 0, 0);
    ExpectWorld(1, 1, 1, 0, 0);
    ExpectWorld(1, 2, 1, 0, 1);
    EXPECT_FLOAT_EQ(Obj(1).scale[1], 1);
}

TEST_F(Paths, TooFewVerticesOrAFullTableCreateNothing) {
    Input in;
    in.At(PixelOf(0, 0, 0), 7).Left();
    // One segment gives two vertices, one short of the three a path needs.
    in.At(PixelOf(0, 0, 0)).Left().Drag(45, 0).Left().Right();
    in.Play();
    EXPECT_EQ(CreateSceneObject(ObjBSplinePath, 1), 0);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(LastBSplinePath, -1);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::string(RecordedMessageAt(0).text).find("You need to draw more than 2 vertices for a B-Spline"),
              std::string::npos);

    // A click in the camera view is no place for a path.
    Input camera;
    camera.At({Viewports[3].screenLeft + 20, Viewports[3].screenTop + 20}, 7).Left();
    camera.Play();
    EXPECT_EQ(CreateSceneObject(ObjBSplinePath, 1), 0);

    for (int i = 0; i < BSplinePathCapacity; ++i) ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
    // Cleared so that the count of 1 below is the full-table message alone. No script is loaded
    // for this call: it is refused before any drawing.
    ClearRecordedMessages();
    EXPECT_EQ(CreateSceneObject(ObjBSplinePath, 1), 0);
    EXPECT_EQ(ObjectCount, BSplinePathCapacity);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::string(RecordedMessageAt(0).text).find("The max number of B-Spline is 20"), std::string::npos);
}

TEST_F(Paths, MovingAVertexMovesItAloneInTheScene) {
    const int32_t slot = ZigZag();
    Input in;
    PickZigZag(in);
    in.At(PixelOf(0, 0, -2)).Left().Drag(45, 45).Left().Right();
    in.Play();
    EXPECT_EQ(MoveBSplineVertices(), 1);
    ExpectWorld(slot, 0, -2, 0, 0);
    ExpectWorld(slot, 1, 1, -1, 0);
    ExpectWorld(slot, 2, 2, 0, 0);
    ExpectWorld(slot, 3, 4, -2, 0);
    EXPECT_EQ(PathOf(slot).vertices[1].radius, 3);
}

// The vertices of a turned path stay where the scene shows them: the turn
// goes into the vertices and the object's rotation becomes 0.
TEST_F(Paths, EditingATurnedPathKeepsItsVerticesInPlace) {
    const int32_t slot = ZigZag();
    Obj(slot).rotate[2] = 90;
    World before[4];
    // Taken after the turn: about its centre (1, -1) the zig-zag becomes (2, 2), (0, 0), (2, -2),
    // (0, -4), so the click below falls on (1, 1) and vertex 2 ends at (1, -2).
    for (int i = 0; i < 4; ++i) before[i] = WorldVertex(slot, i);
    Input in;
    in.At(PixelOf(0, (before[0].x + before[1].x) / 2, (before[0].y + before[1].y) / 2), 7).Left().Wait(100);
    in.At(PixelOf(0, before[2].x, before[2].y)).Left().Drag(-45, 0).Left().Right();
    in.Play();
    EXPECT_EQ(MoveBSplineVertices(), 1);
    EXPECT_EQ(Obj(slot).rotate[2], 0);
    for (int i : {0, 1, 3}) ExpectWorld(slot, i, before[i].x, before[i].y, before[i].z);
    ExpectWorld(slot, 2, before[2].x - 1, before[2].y, before[2].z);
}

TEST_F(Paths, ErasingKeepsThreeVerticesAndAnOrderTheyCarry) {
    const int32_t slot = ZigZag();
    // A curve of order 4 needs four vertices, so erasing one must bring the order down to 3.
    PathOf(slot).order = 4;
    Input in;
    PickZigZag(in);
    // The first click erases vertex 2; the second, on vertex 1, is refused because only three are
    // left. Vertex 3 moves down to index 2.
    in.At(PixelOf(0, 2, 0)).Left().At(PixelOf(0, 0, -2)).Left().Key("Esc");
    in.Play();
    EXPECT_EQ(EraseBSplineVertices(), 1);
    const BSplinePath& path = PathOf(slot);
    ASSERT_EQ(path.lastVertex, 2);
    EXPECT_EQ(path.order, 3);
    ExpectWorld(slot, 0, -2, 0, 0);
    ExpectWorld(slot, 1, 0, -2, 0);
    ExpectWorld(slot, 2, 4, -2, 0);
    EXPECT_EQ(path.vertices[1].radius, 3);
    EXPECT_STREQ(StatusTextShown, "A B-Spline path keeps at least 3 vertices");
}

TEST_F(Paths, InsertingPutsTheMidpointOfTheSegmentAfterIt) {
    const int32_t slot = ZigZag();
    Input in;
    PickZigZag(in);
    in.At(PixelOf(0, -1, -1)).Left().Wait(100).Key("Esc");
    in.Play();
    EXPECT_EQ(InsertBSplineVertex(), 1);
    const BSplinePath& path = PathOf(slot);
    ASSERT_EQ(path.lastVertex, 4);
    ExpectWorld(slot, 0, -2, 0, 0);
    ExpectWorld(slot, 1, -1, -1, 0);
    ExpectWorld(slot, 2, 0, -2, 0);
    ExpectWorld(slot, 4, 4, -2, 0);
    // The new vertex takes the mean radius of its neighbours, (1 + 3) / 2 = 2, and old vertex 1
    // keeps its 3 at index 2.
    EXPECT_FLOAT_EQ(path.vertices[1].radius, 2);
    EXPECT_FLOAT_EQ(path.vertices[2].radius, 3);
}

TEST_F(Paths, AVertexRadiusIsScaledWithTheMouse) {
    const int32_t slot = ZigZag();
    Input in;
    PickZigZag(in);
    // Vertex 2, then the 3D scale drag: (45 + 45) / 2 pixels at zoom 45
    // adds 1 to the factor, so the radius doubles; Esc ends the command.
    in.At(PixelOf(0, 2, 0)).Left().Wait(100).Drag(45, 45).Left().Wait(100);
    // Vertex 3 is picked but Esc comes before any drag, so its radius stays 1.
    in.At(PixelOf(0, 4, -2)).Left().Wait(100).Key("Esc").Wait(100).Key("Esc");
    in.Play();
    EXPECT_EQ(EditBSplineVertexRadius(), 1);
    const BSplinePath& path = PathOf(slot);
    EXPECT_FLOAT_EQ(path.vertices[2].radius, 2);
    EXPECT_FLOAT_EQ(path.vertices[3].radius, 1);
    EXPECT_FLOAT_EQ(path.vertices[1].radius, 3);
    ExpectWorld(slot, 2, 2, 0, 0);
}

TEST_F(Paths, TheParametersDialogSetsOrderAndSubdivision) {
    const int32_t slot = ZigZag();
    // Turns off the automatic answer, so the dialog is really shown and takes the scripted
    // presses.
    MessageBoxAutoAnswer = -1;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    Input in;
    PickZigZag(in);
    // The order's right arrow once (3 -> 4: a cubic curve), the
    // subdivision's left arrow twice, Ok.
    in.Press({cx - 150 + 120 + 12, cy - 20}).Press({cx - 150 - 12, cy}).Press({cx - 150 - 12, cy});
    in.Press({cx + 180 - 100, cy + 55 - 19});
    in.Play();
    EXPECT_EQ(EditBSplineParameters(), 1);
    EXPECT_EQ(PathOf(slot).order, 4);
    EXPECT_EQ(PathOf(slot).subdivision, 3);

    // With three vertices the order goes no higher than 3.
    EmptyScene();
    const int32_t small = MakePath({{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 0, 0, 1}});
    Input more;
    more.At(PixelOf(0, 0.5f, 0.5f), 7).Left().Wait(100);
    more.Press({cx - 150 + 120 + 12, cy - 20}).Press({cx + 180 - 100, cy + 55 - 19});
    more.Play();
    EXPECT_EQ(EditBSplineParameters(), 1);
    EXPECT_EQ(PathOf(small).order, 3);
}

TEST_F(Paths, SmoothingRampsTheRadiiFromTheFirstToTheLast) {
    const int32_t slot = MakePath({{-2, 0, 0, 1}, {0, -2, 0, 5}, {2, 0, 0, 5}, {4, -2, 0, 3}});
    Input in;
    PickZigZag(in);
    in.Play();
    EXPECT_EQ(InterpolateBSplineRadii(), 1);
    const BSplinePath& path = PathOf(slot);
    // The step is (3 - 1) / 3, giving 1, 1.667, 2.333 and 3; the two 5s in between play no part.
    EXPECT_FLOAT_EQ(path.vertices[0].radius, 1);
    EXPECT_NEAR(path.vertices[1].radius, 1 + 2.0 / 3, 1e-5);
    EXPECT_NEAR(path.vertices[2].radius, 1 + 4.0 / 3, 1e-5);
    EXPECT_FLOAT_EQ(path.vertices[3].radius, 3);
}

TEST_F(Paths, TheCommandsAskForAPathObject) {
    // An empty scene: nothing happens.
    EXPECT_EQ(MoveBSplineVertices(), 0);
    EXPECT_STREQ(StatusTextShown, "There's no object in the scene ! Unavailable function...");

    CreateSceneObject(ObjSphere, 0);
    Input in;
    in.At(PixelOf(0, -1, 0), 7).Left().Wait(200).Key("Esc");
    in.Play();
    // Earlier tones are dropped, so the count shows that this command sounded one for the wrong
    // object type.
    TestClearTones();
    EXPECT_EQ(InterpolateBSplineRadii(), 0);
    EXPECT_GT(TestToneCount(), 0);
}

// A drawn path written as its sweep renders in POV-Ray 3.7.
TEST_F(Paths, ADrawnPathRendersAsATube) {
    const int32_t slot = ZigZag();
    PathOf(slot).vertices[3].radius = 0.5f;
    // Aimed at the path's middle: x runs from -2 to 4, and y from -2 to 0 is negated in the
    // rendered scene, so both centres are 1. The eye stands 14 units in front.
    const double eye[3] = {1, 1, -14}, target[3] = {1, 1, 0};
    const ShapeRender r = RenderSceneObjects(Output(), eye, target);
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_NE(r.pov.find("merge {"), std::string::npos);
    EXPECT_NE(r.pov.find("cone {"), std::string::npos);
    // The tube goes across the picture, higher on the left (y 0 is up there
    // as the user sees it: the stored y is negated).
    EXPECT_GT(r.lit, 500);
    EXPECT_LT(r.litLeft, 20);
    EXPECT_GT(r.litRight, 70);
}

}  // namespace
