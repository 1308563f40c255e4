// The extruder driven by scripted mouse input in the headless display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "modeller/core/scene_file.h"
#include "modeller/shapes/extruder.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "shapes2/render_check.h"
#include "shapes2/shapes_fixture.h"
#include "support/png_image.h"

namespace {

using Extruder = ShapesTest;

// Where the extruder's column buttons are (its view fills the view area).
ScreenPixel ColumnButton(int id) {
    static const int tops[] = {10, 30, 50, 70, 90, 110, 130, 160};
    return {CommandColumnX + 5 + 33, tops[id - 41] + 10};
}

// Pixels of world points in the extruder's view: the front view alone at
// zoom 20 without pan. The layout is put back afterwards.
ScreenPixel ExtruderPixel(float a, float b) {
    const uint8_t four = FourViewports;
    const Viewport kept = Viewports[0];
    FourViewports = 0;
    CurrentViewport = 0;
    Viewports[0].zoom = 20;
    Viewports[0].panX = Viewports[0].panY = 0;
    ComputeLayoutValues(0);
    const ScreenPixel p = PixelOf(0, a, b);
    FourViewports = four;
    Viewports[0] = kept;
    ComputeLayoutValues(0);
    return p;
}

// The edge case's triangle: a start click, for each further corner a click
// that fixes it and one that starts the next segment, then the right button
// while the last segment is shown.
Input& DrawTriangle(Input& in, ScreenPixel start) {
    return in.At(start).Left().Drag(40, 0).Left().Left().Drag(-20, 40).Left().Left().Drag(5, 5).Right();
}

void ExpectPoint(int i, float x, float y) {
    EXPECT_NEAR(ExtruderShape.x[i], x, 1e-4) << "point " << i;
    EXPECT_NEAR(ExtruderShape.y[i], y, 1e-4) << "point " << i;
}

TEST_F(Extruder, ATriangleIsClosedCentredAndGeneratedAsAPrism) {
    Input in;
    in.Press(ColumnButton(42));
    DrawTriangle(in, ExtruderPixel(-3, 2)).Press(ColumnButton(47));
    in.Play();
    EXPECT_EQ(RunExtruder(), 1);

    ASSERT_EQ(ExtruderShape.n, 3);
    ExpectPoint(0, -1, -1);
    ExpectPoint(1, 1, -1);
    ExpectPoint(2, 0, 1);
    ExpectPoint(3, -1, -1);

    ASSERT_EQ(ObjectCount, 1);
    const SceneObject& o = Obj(1);
    EXPECT_EQ(o.type, ObjExtruded);
    EXPECT_STREQ(o.name, "Extr0000");
    EXPECT_EQ(o.splineKind, 0);
    EXPECT_EQ(o.shape[0], 0.0f);
    ASSERT_EQ(o.vertexCount, 4);
    for (int k = 0; k < 4; ++k) {
        float x, y, z;
        GetObjectVertex(1, k, x, y, z);
        EXPECT_NEAR(x * o.scale[0], ExtruderShape.x[k], 1e-4) << k;
        EXPECT_NEAR(y * o.scale[2], ExtruderShape.y[k], 1e-4) << k;
    }
    EXPECT_FALSE(DosFileExists("D:\\EXTRUDE.$$$"));
    // The screen is the main one again.
    EXPECT_EQ(FourViewports, 1);
    EXPECT_EQ(CurrentViewport, 0);
    EXPECT_EQ(Viewports[0].zoom, 45);
}

// A shape of the table from points (x, y) pairs; closed when the last
// point repeats the first.
void SetShape(std::initializer_list<float> xy) {
    int32_t i = 0;
    for (auto p = xy.begin(); p != xy.end(); p += 2, ++i) {
        ExtruderShape.x[i] = p[0];
        ExtruderShape.y[i] = p[1];
    }
    ExtruderShape.n = i - 1;
}

// The four-view front viewport at zoom 45: one world unit is 45 pixels.
TEST_F(Extruder, TheRightButtonWithNoSegmentShownLeavesTheShapeOpen) {
    ExtruderShape.n = 0;
    Input in;
    in.At(PixelOf(0, 1, 1)).Left().Drag(90, 0).Left().Left().Drag(0, 90).Left().Right();
    in.Play();
    EXPECT_EQ(AppendExtruderVertices(0), 1);
    ASSERT_EQ(ExtruderShape.n, 2);
    ExpectPoint(0, 1, 1);
    ExpectPoint(1, 3, 1);
    ExpectPoint(2, 3, 3);
}

TEST_F(Extruder, FewerThanThreePointsAreDiscardedAndAnAbortBeforeAnyClickChangesNothing) {
    ExtruderShape.n = 0;
    Input in;
    in.At(PixelOf(0, 0, 0)).Left().Drag(45, 0).Left().Left().Drag(10, 10).Key("Esc");
    in.Play();
    EXPECT_EQ(AppendExtruderVertices(0), 1);
    EXPECT_EQ(ExtruderShape.n, 0);

    SetShape({0, 0, 1, 0, 1, 1});
    Input esc;
    esc.Key("Esc");
    esc.Play();
    EXPECT_EQ(AppendExtruderVertices(0), 0);
    EXPECT_EQ(ExtruderShape.n, 2);
}

TEST_F(Extruder, MovingAnEndOfAClosedShapeMovesBothEnds) {
    const struct {
        bool closed;
        int vertex;
    } cases[] = {{true, 0}, {true, 4}, {false, 0}, {false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.closed ? "closed" : "open") + ", vertex " + std::to_string(c.vertex));
        if (c.closed)
            SetShape({-1, -1, 1, -1, 1, 1, -1, 1, -1, -1});
        else
            SetShape({-1, -1, 1, -1, 1, 1, -1, 1, -1, 0});
        const float x = ExtruderShape.x[c.vertex], y = ExtruderShape.y[c.vertex];
        Input in;
        in.At(PixelOf(0, x, y)).Left().Drag(45, -45).Left().Right();
        in.Play();
        MoveExtruderVertex(0);
        ExpectPoint(c.vertex, x + 1, y - 1);
        const int other = c.vertex == 0 ? 4 : 0;
        if (c.closed)
            ExpectPoint(other, x + 1, y - 1);
        else
            EXPECT_NE(ExtruderShape.x[other], x + 1);
        ExpectPoint(2, 1, 1);
    }
}

TEST_F(Extruder, InsertBreaksTheClickedSegmentAndDeleteTakesTheClickedPoint) {
    SetShape({-1, -1, 1, -1, 1, 1, -1, -1});
    Input in;
    in.At(PixelOf(0, 0, -1)).Left().Right();
    in.Play();
    InsertExtruderVertex(0);
    ASSERT_EQ(ExtruderShape.n, 4);
    ExpectPoint(1, 0, -1);
    ExpectPoint(2, 1, -1);
    ExpectPoint(4, -1, -1);

    Input del;
    del.At(PixelOf(0, 1, 1)).Left().At(PixelOf(0, 5, 5)).Left().Key("Esc");
    del.Play();
    DeleteExtruderVertex(0);
    ASSERT_EQ(ExtruderShape.n, 3);
    ExpectPoint(2, 1, -1);
    ExpectPoint(3, -1, -1);
    EXPECT_STREQ(StatusTextShown, "Vertex n\xb0" "3 deleted");
}

TEST_F(Extruder, CommandsOnAnEmptyShapeAreRefused) {
    void (*const commands[])(int32_t) = {InsertExtruderVertex, DeleteExtruderVertex, MoveExtruderVertex};
    for (auto command : commands) {
        ExtruderShape.n = 0;
        TestClearTones();
        PrintStatusLine("-");
        command(0);
        EXPECT_STREQ(StatusTextShown, "Sorry, there's no vertices...");
        EXPECT_GT(TestToneCount(), 0);
        EXPECT_EQ(ExtruderShape.n, 0);
    }
    EXPECT_EQ(GenerateExtrudedObject(0), 0);
    EXPECT_EQ(ObjectCount, 0);
}

TEST_F(Extruder, AFullShapeTakesNoMorePoint) {
    for (int i = 0; i < ExtruderPointCapacity; ++i) {
        ExtruderShape.x[i] = static_cast<float>(i % 2);
        ExtruderShape.y[i] = static_cast<float>(i) * 0.01f;
    }
    ExtruderShape.n = ExtruderPointCapacity - 1;
    InsertExtruderVertex(0);
    EXPECT_EQ(ExtruderShape.n, ExtruderPointCapacity - 1);

    Input in;
    in.At(PixelOf(0, 0, 0)).Left().Drag(20, 0).Left().Right();
    in.Play();
    AppendExtruderVertices(0);
    EXPECT_EQ(ExtruderShape.n, ExtruderPointCapacity - 1);
}

// The last slot of the table is the closing point's: a drawing stops one
// point earlier and closes; a full open shape (points inserted since) is
// closed when generated.
TEST_F(Extruder, AShapeDrawnToTheLimitIsClosedAndGeneratedClosed) {
    for (int i = 0; i < ExtruderPointCapacity; ++i) {
        const double a = 6.2831853 * i / ExtruderPointCapacity;
        ExtruderShape.x[i] = static_cast<float>(3 * std::cos(a));
        ExtruderShape.y[i] = static_cast<float>(3 * std::sin(a));
    }
    ExtruderShape.n = ExtruderPointCapacity - 3;
    Input in;
    in.At(PixelOf(0, 0, 0)).Left().Drag(20, 0).Left().Left().Drag(0, 20).Left().Left().Drag(-5, 5).Right();
    in.Play();
    AppendExtruderVertices(0);
    EXPECT_EQ(ExtruderShape.n, ExtruderPointCapacity - 1);
    ExpectPoint(ExtruderShape.n, ExtruderShape.x[0], ExtruderShape.y[0]);

    ExtruderShape.x[ExtruderShape.n] += 1;   // open again, with the table full
    for (uint8_t kind = 0; kind < 3; ++kind) {
        ASSERT_EQ(GenerateExtrudedObject(0), 1);
        SceneObject& o = Obj(ObjectCount);
        EXPECT_EQ(o.vertexCount, ExtruderPointCapacity + 1);
        float x0, y0, z0, x, y, z;
        GetObjectVertex(ObjectCount, 0, x0, y0, z0);
        GetObjectVertex(ObjectCount, o.vertexCount - 1, x, y, z);
        EXPECT_EQ(x, x0);
        EXPECT_EQ(y, y0);
        o.splineKind = kind;
        o.translate[0] = static_cast<float>(kind - 1) * 7;
    }
    const double eye[3] = {0, 14, -12}, target[3] = {0, 0, 0};
    const ShapeRender r = RenderSceneObjects(Output(), eye, target);
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_NE(r.pov.find("cubic_spline\r\n  1,-1,503,"), std::string::npos);
    EXPECT_EQ(r.output.find("Prism not closed"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Too few points"), std::string::npos) << r.output;
}

TEST_F(Extruder, CancelInTheFirstDialogStillOpensTheEditorWithAnEmptyShape) {
    SetShape({0, 0, 1, 0, 1, 1, 0, 0});
    // With the top view current, both it and the front view come back as
    // they were.
    CurrentViewport = ViewTop;
    Viewports[ViewFront].zoom = 30;
    Viewports[ViewFront].panX = 2;
    Viewports[ViewTop].zoom = 12;
    MessageBoxAutoAnswer = 1;
    Input in;
    in.Press(ColumnButton(48));
    in.Play();
    EXPECT_EQ(RunExtruder(), 0);
    EXPECT_EQ(ExtruderShape.n, 0);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(CurrentViewport, ViewTop);
    EXPECT_EQ(FourViewports, 1);
    EXPECT_EQ(Viewports[ViewFront].zoom, 30);
    EXPECT_EQ(Viewports[ViewFront].panX, 2);
    EXPECT_EQ(Viewports[ViewTop].zoom, 12);
}

TEST_F(Extruder, NewAndCreateAskBeforeErasingTheShape) {
    Input in;
    in.Press(ColumnButton(41)).Press(ColumnButton(42));
    DrawTriangle(in, ExtruderPixel(0, 0)).Press(ColumnButton(42)).Key("Esc").Press(ColumnButton(48));
    in.Play();
    EXPECT_EQ(RunExtruder(), 0);
    EXPECT_EQ(ExtruderShape.n, 0);
    std::vector<std::string> asked;
    for (int i = 0; i < RecordedMessageCount(); ++i) asked.push_back(RecordedMessageAt(i).text);
    EXPECT_EQ(asked, (std::vector<std::string>{"ERASE|Delete the current shape ?", "EXTRUDE|Delete the current shape ?"}));
}

// A profile left of the axis keeps its orientation, and its height becomes
// the object's Z scale.
TEST_F(Extruder, AProfileLeftOfTheAxisIsNotMirrored) {
    SetShape({-3, 0, -1, 0, -1, 4, -3, 0});
    ASSERT_EQ(GenerateExtrudedObject(0), 1);
    const SceneObject& o = Obj(1);
    EXPECT_FLOAT_EQ(o.scale[0], 3);
    EXPECT_FLOAT_EQ(o.scale[2], 2);
    for (int k = 0; k < 4; ++k) {
        float x, y, z;
        GetObjectVertex(1, k, x, y, z);
        EXPECT_NEAR(x * o.scale[0], ExtruderShape.x[k], 1e-4) << k;
        EXPECT_NEAR(y * o.scale[2] + 2, ExtruderShape.y[k], 1e-4) << k;
    }
}

// The Ok of a dialog whose window has this right and bottom edge (the
// choice row of Ok and Cancel).
ScreenPixel OkOf(int32_t right, int32_t bottom) { return {right - 100, bottom - 19}; }

TEST_F(Extruder, EditingAnObjectLoadsItsProfileAndKeepsItsPlace) {
    SetShape({-2, -1, 2, -1, 2, 1, -2, 1, -2, -1});
    ASSERT_EQ(GenerateExtrudedObject(0), 1);
    SceneObject& o = Obj(1);
    o.translate[0] = 1.5f;
    o.translate[1] = -0.5f;
    o.rotate[0] = 30;
    o.splineKind = 2;
    o.shape[0] = 1;
    const int32_t sphere = (CreateSceneObject(ObjSphere, 0), ObjectCount);
    Obj(sphere).translate[0] = -4;
    ExtruderShape.n = 0;

    MessageBoxAutoAnswer = -1;
    const int32_t cx = ScreenCentreX, cy = ScreenCentreY;
    Input in;
    // "Edit existant extruded object", Ok, then a click on the object's
    // vertical edge at x = -2 (+1.5) in the front view.
    in.Press({cx - 70 + 6, cy - 2 + 6}).Press(OkOf(cx + 90, cy + 53));
    in.At(PixelOf(0, -0.5f, -0.5f), 7).Left().Wait(200);
    // "Generate" and the dialog's Ok: the cubic kind and the open flag stay.
    in.Press(ColumnButton(47)).Press(OkOf(cx + 80, cy + 67));
    in.Play();
    EXPECT_EQ(RunExtruder(), 1);

    ASSERT_EQ(ObjectCount, 2);
    EXPECT_EQ(ExtruderShape.n, 4);
    ExpectPoint(0, -2, -1);
    ExpectPoint(2, 2, 1);
    EXPECT_EQ(o.type, ObjExtruded);
    EXPECT_EQ(o.vertexCount, 5);
    EXPECT_EQ(o.splineKind, 2);
    EXPECT_EQ(o.shape[0], 1.0f);
    EXPECT_FLOAT_EQ(o.translate[0], 1.5f);
    EXPECT_FLOAT_EQ(o.translate[1], -0.5f);
    EXPECT_FLOAT_EQ(o.rotate[0], 30);
    EXPECT_FLOAT_EQ(o.scale[0], 2);
    EXPECT_FLOAT_EQ(o.scale[2], 1);

    // Picking the sphere ends the tool with the error box.
    ClearRecordedMessages();
    MessageBoxAutoAnswer = -1;
    Input pick;
    pick.Press({cx - 70 + 6, cy - 2 + 6}).Press(OkOf(cx + 90, cy + 53));
    pick.At(PixelOf(0, -5, 0), 7).Left().Wait(200).Key("Enter");
    pick.Play();
    EXPECT_EQ(RunExtruder(), 0);
    ASSERT_EQ(RecordedMessageCount(), 1);
    EXPECT_NE(std::string(RecordedMessageAt(0).text).find("This is not an extruded object !"), std::string::npos);
    EXPECT_EQ(ObjectCount, 2);
}

// A closed profile generated with each spline kind, open and closed,
// renders in POV-Ray 3.7 as a solid seen from above.
TEST_F(Extruder, GeneratedPrismsRenderInPovRay) {
    const std::string folder = Output();
    // A plus sign, generated as a linear closed prism and as quadratic and
    // cubic ones.
    const uint8_t kinds[3] = {0, 1, 2};
    for (int i = 0; i < 3; ++i) {
        SetShape({-1, -3, 1, -3, 1, -1, 3, -1, 3, 1, 1, 1, 1, 3, -1, 3, -1, 1, -3, 1, -3, -1, -1, -1, -1, -3});
        ASSERT_EQ(GenerateExtrudedObject(0), 1);
        SceneObject& o = Obj(ObjectCount);
        o.splineKind = kinds[i];
        o.shape[0] = i == 1 ? 1.0f : 0.0f;
        o.translate[0] = static_cast<float>(i - 1) * 7;
        o.color = 12;
    }
    const double eye[3] = {0, 14, -12}, target[3] = {0, 0, 0};
    const ShapeRender r = RenderSceneObjects(folder, eye, target);
    ASSERT_TRUE(r.ran) << r.output;
    EXPECT_NE(r.pov.find("quadratic_spline"), std::string::npos);
    EXPECT_NE(r.pov.find("cubic_spline"), std::string::npos);
    EXPECT_NE(r.pov.find("open"), std::string::npos);
    // Three shapes across the picture.
    EXPECT_GT(r.lit, 600) << folder;
    EXPECT_LT(r.litLeft, 20);
    EXPECT_GT(r.litRight, 75);
}

}  // namespace
