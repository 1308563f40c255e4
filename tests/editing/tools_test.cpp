// The mouse tools driven by scripted input in the headless display.
#include <gtest/gtest.h>

#include <cstring>

#include "editing/edit_fixture.h"
#include "modeller/core/maths.h"
#include "modeller/core/scene_file.h"
#include "modeller/edit/edit_tools.h"
#include "modeller/edit/selection.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/viewport_data.h"

namespace {

using Tools = EditTest;

// Two rotations (degrees) turn points alike.
void ExpectSameTurn(const float a[3], const float b[3]) {
    Transform ta, tb;
    ResetTransform(&ta);
    ResetTransform(&tb);
    RotateTransform(&ta, Vector3{a[0], a[1], a[2]}, '+');
    RotateTransform(&tb, Vector3{b[0], b[1], b[2]}, '+');
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(ta.matrix[r][c], tb.matrix[r][c], 1e-5) << "(" << a[0] << "," << a[1] << "," << a[2]
                                                                 << ") against (" << b[0] << "," << b[1] << ","
                                                                 << b[2] << ")";
}

// Moving with a direction changes only the view's axes of that direction.
TEST_F(Tools, MoveFollowsTheDirectionOfEachView) {
    const struct {
        int view, direction;
        float dx[3];   // expected change of X, Y, Z for a drag of (+45, +90) pixels
    } cases[] = {
        {2, 2, {1, 0, 0}}, {2, 3, {0, 0, 2}}, {2, 4, {1, 0, 2}},
        {0, 2, {1, 0, 0}}, {0, 3, {0, 2, 0}}, {1, 2, {0, 0, 1}}, {1, 4, {0, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view) + " direction " + std::to_string(c.direction));
        EmptyScene();
        const int32_t box = Add(ObjBox, 0.5f, -0.25f, 0.125f);
        MouseDirection = static_cast<uint8_t>(c.direction);
        Script s;
        s.Pick(box, c.view, 7).Drag(45, 90).Click().Key("Esc");
        s.Load();
        TranslateObjectByMouse(0, 0);
        const float start[3] = {0.5f, -0.25f, 0.125f};
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(Obj(box).translate[k], start[k] + c.dx[k]) << "axis " << k;
        EXPECT_EQ(MouseDirection, c.direction);
    }
}

TEST_F(Tools, TabGoesBackToTheStartAndCyclesTheDirection) {
    const int32_t box = Add(ObjBox, 0, 0, 0);
    MouseDirection = 4;
    Script s;
    // Free move, TAB (back to the start, horizontal only), then a diagonal drag.
    s.Pick(box, 0, 7).Drag(45, 45).Key("Tab").Drag(90, 90).Click().Key("Esc");
    s.Load();
    TranslateObjectByMouse(0, 0);
    EXPECT_EQ(MouseDirection, 2);
    EXPECT_FLOAT_EQ(Obj(box).translate[0], 2);
    EXPECT_FLOAT_EQ(Obj(box).translate[1], 0);
}

TEST_F(Tools, MoveSnapsInWholeSteps) {
    const int32_t box = Add(ObjBox);
    Viewports[0].snap = 1;
    Viewports[0].snapStepX = 1;
    MouseDirection = 2;
    Script s;
    // 0.4 world units: no move; a further 0.6: exactly one step.
    s.Pick(box, 0, 7).Drag(18, 0).Click().Key("Esc");
    s.Load();
    TranslateObjectByMouse(0, 0);
    EXPECT_EQ(Obj(box).translate[0], 0);
    Script t;
    t.Pick(box, 0, 7).Drag(18, 0).Drag(27, 0).Click().Key("Esc");
    t.Load();
    TranslateObjectByMouse(0, 0);
    EXPECT_EQ(Obj(box).translate[0], 1);
}

TEST_F(Tools, RotationIsOneDegreeAPixelClampedToHalfATurn) {
    const struct {
        int moves, dx;
        const char* hold;
        double angle;   // about Z, the front view's first axis
    } cases[] = {{1, 30, nullptr, 30}, {1, 200, nullptr, 180}, {2, -150, nullptr, -180},
                 {3, 40, "alt", 15},   {2, 1, "alt", 10},      {1, 3, "shift", 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.moves) + " x " + std::to_string(c.dx) + (c.hold ? c.hold : ""));
        EmptyScene();
        const int32_t box = Add(ObjBox);
        Script s;
        s.Pick(box, 0);
        if (c.hold) s.Hold(c.hold);
        for (int k = 0; k < c.moves; ++k) s.Drag(c.dx, 0);
        if (c.hold) s.Release(c.hold);
        s.Click().Key("Esc");
        s.Load();
        RotateObjectByMouse(0, 0);
        const float expected[3] = {0, 0, static_cast<float>(c.angle)};
        ExpectSameTurn(Obj(box).rotate, expected);
    }
}

TEST_F(Tools, EnterTurnsAboutTheNextAxisFromWhereTheTurnGotTo) {
    const int32_t box = Add(ObjBox);
    Script s;
    s.Pick(box, 0).Drag(90, 0).Key("Enter").Drag(90, 0).Click().Key("Esc");
    s.Load();
    RotateObjectByMouse(0, 0);
    // 90 about Z, then 90 about X (Enter goes Z -> X).
    Transform t;
    ResetTransform(&t);
    RotateTransform(&t, Vector3{0, 0, 90}, '+');
    RotateTransform(&t, Vector3{90, 0, 0}, '+');
    Vector3 scale, shear, rotation, translation;
    DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
    const float expected[3] = {rotation.x, rotation.y, rotation.z};
    ExpectSameTurn(Obj(box).rotate, expected);
}

// Esc (and the right button) put back every field of the record.
TEST_F(Tools, CancelRestoresTheRecordBitForBit) {
    using ToolCall = void (*)();
    const struct {
        const char* name;
        ToolCall run;
        int hotSpot;
        const char* cancel;
    } tools[] = {
        {"move", [] { TranslateObjectByMouse(0, 0); }, 7, "Esc"},
        {"rotate", [] { RotateObjectByMouse(0, 0); }, 7, "Esc"},
        {"scale 2D", [] { ScaleObject2DByMouse(0, 0); }, 7, "Esc"},
        {"scale 3D", [] { ScaleObject3DByMouse(0, 0); }, 7, "right"},
        {"copy", [] { CopyObjectByMouse(); }, 7, "Esc"},
        {"mirror", [] { MirrorObjectByMouse(0); }, 7, "right"},
    };
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.name);
        EmptyScene();
        const int32_t plane = Add(ObjPlaneY, 0.1f, 0.2f, 0.3f);
        Obj(plane).rotate[0] = 12.5f, Obj(plane).rotate[2] = -33.25f;
        Obj(plane).scale[1] = 0.001f;
        const SceneObject before = Obj(plane);
        Script s;
        s.Pick(plane, 0, tool.hotSpot).Drag(30, 20).Key("Tab").Drag(-17, 41);
        if (std::strcmp(tool.cancel, "right") == 0)
            s.Click("right");
        else
            s.Key(tool.cancel);
        s.Key("Esc");
        s.Load();
        tool.run();
        EXPECT_EQ(ObjectCount, 1) << "nothing created";
        EXPECT_EQ(std::memcmp(&before, &Obj(plane), sizeof before), 0);
    }
}

TEST_F(Tools, CopyLeavesTheCopyWhereTheMouseLeftIt) {
    const int32_t box = Add(ObjBox, 1, 0, 0);
    MouseDirection = 2;
    Script s;
    s.Pick(box, 0, 7).Drag(90, 0).Click().Key("Esc");
    s.Load();
    CopyObjectByMouse();
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_FLOAT_EQ(Obj(1).translate[0], 1);
    EXPECT_FLOAT_EQ(Obj(2).translate[0], 3);
    EXPECT_STREQ(Obj(2).name, "Cube0001");
}

TEST_F(Tools, MirrorTurnsHalfATurnAboutTheAxisOfTheDirection) {
    // Front view: horizontal -> Y, vertical -> X, free -> Z.
    const struct {
        int direction, axis;
    } cases[] = {{2, 1}, {3, 0}, {4, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EmptyScene();
        const int32_t box = Add(ObjBox);
        MouseDirection = static_cast<uint8_t>(c.direction);
        Script s;
        s.Pick(box, 0, 7).Drag(45, 45).Click().Key("Esc");
        s.Load();
        MirrorObjectByMouse(0);
        float half[3] = {0, 0, 0};
        half[c.axis] = 180;
        ExpectSameTurn(Obj(box).rotate, half);
        const int h = c.direction == 3 ? 0 : 1, v = c.direction == 2 ? 0 : 1;
        EXPECT_FLOAT_EQ(Obj(box).translate[0], h);
        EXPECT_FLOAT_EQ(Obj(box).translate[1], v);
    }
}

TEST_F(Tools, ScalesFollowTheMouseAndPlanesStayThin) {
    const int32_t box = Add(ObjBox);
    MouseDirection = 2;
    Script s;
    // (dx + dy) / 2 / zoom: 45 pixels right add 0.5 to the factor.
    s.Pick(box, 0, 7).Drag(45, 0).Click().Key("Esc");
    s.Load();
    ScaleObject2DByMouse(0, 0);
    EXPECT_FLOAT_EQ(Obj(box).scale[0], 1.5f);
    EXPECT_FLOAT_EQ(Obj(box).scale[1], 1);
    EXPECT_FLOAT_EQ(Obj(box).scale[2], 1);

    const int32_t plane = Add(ObjPlaneY, 1.5f, 0, 0, 0.5f);
    Script t;
    t.Pick(plane, 0).Hold("alt").Drag(90, 0).Release("alt").Click().Key("Esc");
    t.Load();
    ScaleObject3DByMouse(0, 0);
    EXPECT_FLOAT_EQ(Obj(plane).scale[0], 0.55f);   // factor 1 + 1 x 0.1
    EXPECT_FLOAT_EQ(Obj(plane).scale[1], 0.001f);
    EXPECT_FLOAT_EQ(Obj(plane).scale[2], 0.55f);
}

TEST_F(Tools, MovingTheSelectionMovesEverySelectedObjectByThePivotOffset) {
    const int32_t a = Add(ObjBox, -2, 0, 0), b = Add(ObjBox, 2, 1, 0), c = Add(ObjBox, 0, 0, 5);
    Select(a), Select(b);
    SelectionOnly(true);
    MouseDirection = 4;
    Script s;
    // Esc only once the redraw after the move is over (it would abort it).
    s.ClickIn(0).Drag(45, -90).Click().Wait(400).Key("Esc");
    s.Load();
    TranslateObjectByMouse(0, 0);
    EXPECT_FLOAT_EQ(Obj(a).translate[0], -1);
    EXPECT_FLOAT_EQ(Obj(a).translate[1], -2);
    EXPECT_FLOAT_EQ(Obj(b).translate[0], 3);
    EXPECT_FLOAT_EQ(Obj(b).translate[1], -1);
    EXPECT_FLOAT_EQ(Obj(c).translate[0], 0);
    EXPECT_FLOAT_EQ(Obj(c).translate[2], 5);
}

// More than half the objects selected: one full redraw (which clears the
// views); otherwise the selected objects alone are erased and drawn again.
TEST_F(Tools, AMoveOfMostObjectsRedrawsEveryView) {
    for (int selected : {6, 5}) {
        SCOPED_TRACE(selected);
        EmptyScene();
        for (int i = 0; i < 10; ++i) Add(ObjBox, -2.5f + i * 0.5f, 0, 0, 0.2f);
        for (int i = 1; i <= selected; ++i) Select(i);
        SelectionOnly(true);
        const Viewport& top = Viewports[2];
        const int mx = top.screenLeft + 5, my = top.screenTop + 5;
        DrawPixel(mx, my, 3);
        Script s;
        s.ClickIn(0).Drag(9, 0).Click().Wait(400).Key("Esc");
        s.Load();
        TranslateObjectByMouse(0, 0);
        EXPECT_EQ(GetPixelColour(mx, my), selected == 6 ? InterfaceColors.ColorViewport : 3);
        EXPECT_FLOAT_EQ(Obj(1).translate[0], -2.3f);
    }
}

}  // namespace

namespace {

// A person's click: the button stays down a while after the program saw it.
const char* const HeldClick = "down left\nwait 120\nup left\nwait 60\n";

}  // namespace

// The click that validates a move is still held when the tool goes back to
// its pick: it must not pick the object again and start a second drag that
// follows the next mouse move.
TEST_F(Tools, AValidatingClickHeldLikeAPersonsDoesNotPickAgain) {
    const int32_t box = Add(ObjBox, 0, 0, 0);
    MouseDirection = 2;
    const Pixel p = LeftEdge(box, 0);
    Script s;
    s.Move(p.x - ViewCursorHotSpot, p.y - ViewCursorHotSpot).Wait().Text(HeldClick);
    s.Drag(45, 0).Text(HeldClick);
    // A move and a click that only a second drag would take.
    s.Drag(90, 0).Click().Key("Esc");
    s.Load();
    TranslateObjectByMouse(0, 0);
    EXPECT_FLOAT_EQ(Obj(box).translate[0], 1);
}

namespace {

// An Esc at any poll of a move's drag ends it with the object where it was:
// a later drag and click would have moved it had the Esc been lost.
TEST_F(Tools, AnEscAtAnyPollOfTheDragEndsIt) {
    TestSetPollBudget(20000);
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE("Esc at poll " + std::to_string(n));
        EmptyScene();
        const int32_t box = Add(ObjBox, 0, 0, 0);
        MouseDirection = 4;
        Script s;
        s.Pick(box, 0, 7);
        s.Load();
        int polls = 0;
        TestSetInputFeeder([&polls, n] {
            ++polls;
            if (polls == n) TestPushKeyName("Esc");
            if (polls == n + 300) TestMouseMove(ScreenCentreX + 90, ScreenCentreY + 90);
            if (polls == n + 320) TestMouseButton(1, true);
            if (polls == n + 330) TestMouseButton(1, false);
            if (polls >= n + 400 && polls % 50 == 0) TestPushKeyName("Esc");
        });
        TranslateObjectByMouse(0, 0);
        TestSetInputFeeder(nullptr);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Obj(box).translate[k], 0) << "the Esc was lost; axis " << k;
    }
    TestSetPollBudget(0);
}

}  // namespace
