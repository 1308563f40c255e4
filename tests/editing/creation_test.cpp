// Creation by mouse and the "Properties" dialogs.
#include <gtest/gtest.h>

#include <cstring>

#include "editing/edit_fixture.h"
#include "modeller/edit/creation.h"
#include "modeller/views/mouse_tools.h"
#include "modeller/views/picking.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"

namespace {

using Creation = EditTest;

// Both radii are stored as fractions of the outer one. For outer 4 and inner 2, the ring's radius
// is (4+2)/2 = 3 and the tube's (4-2)/2 = 1, so shape holds 3/4 = 0.75 and 1/4 = 0.25.
TEST_F(Creation, TorusRadiiFromTheOuterAndInnerRadius) {
    const int32_t torus = Add(ObjTorus), quarter = Add(ObjQuarterTorus, 1, 0, 0);
    SetTorusRadii(torus, 4, 2, ViewFront);
    const SceneObject& t = Obj(torus);
    EXPECT_FLOAT_EQ(t.shape[0], 0.75f);
    EXPECT_FLOAT_EQ(t.shape[1], 0.25f);
    EXPECT_FLOAT_EQ(t.shape[2], 4);
    EXPECT_FLOAT_EQ(t.scale[0], 4);
    EXPECT_FLOAT_EQ(t.scale[1], 1);
    EXPECT_FLOAT_EQ(t.scale[2], 4);
    EXPECT_FLOAT_EQ(t.rotate[0], 90);
    // A quarter torus gets half the scale of a whole one, and its centre moves by the same 2
    // units, from x = 1 to x = -1.
    SetTorusRadii(quarter, 4, 2, ViewTop);
    EXPECT_FLOAT_EQ(Obj(quarter).scale[0], 2);
    EXPECT_FLOAT_EQ(Obj(quarter).translate[0], -1);
    EXPECT_FLOAT_EQ(Obj(quarter).rotate[0], 0);
}

// The hole is kept as inner/outer, 1/2 = 0.5, except for the disk, whose shape value stays 0. The
// view gives only the rotation. The quarter tube is scaled by half the outer radius and shifted by
// that 1 unit along both axes.
TEST_F(Creation, RoundShapesPerTypeAndView) {
    const struct {
        int type, view;
        float scale[3], shape0, rotate[3], translate[2];
    } cases[] = {
        {ObjTube, ViewFront, {2, 2, 1}, 0.5f, {0, 0, 0}, {0, 0}},
        {ObjRing, ViewLeft, {2, 2, 1}, 0.5f, {0, 90, 0}, {0, 0}},
        {ObjDisk, ViewTop, {2, 2, 1}, 0, {90, 0, 0}, {0, 0}},
        {ObjQuarterTube, ViewFront, {1, 1, 1}, 0.5f, {0, 0, 0}, {-1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const int32_t o = Add(c.type);
        // The depth gets a known value first, so the expected third scale of 1 does not depend on
        // the size Add gives.
        Obj(o).scale[2] = 1;
        SetRoundShapeRadii(o, c.type, 2, 1, c.view);
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(Obj(o).scale[k], c.scale[k]) << k;
            EXPECT_FLOAT_EQ(Obj(o).rotate[k], c.rotate[k]) << k;
        }
        EXPECT_FLOAT_EQ(Obj(o).shape[0], c.shape0);
        EXPECT_FLOAT_EQ(Obj(o).translate[0], c.translate[0]);
        EXPECT_FLOAT_EQ(Obj(o).translate[1], c.translate[1]);
    }
}

TEST_F(Creation, ATorusDrawnWithTheMouse) {
    // Centre (1, -1) in the front view, outer radius 4, inner radius: the
    // drag goes past the outer one and stops there.
    const Pixel centre = WorldPixel(ViewFront, 1, -1);
    Script s;
    // The click that chooses the view is also where the crosshair starts.
    s.Move(centre.x - ViewCursorHotSpot, centre.y - ViewCursorHotSpot).Wait().Click().Wait(150).Click().Wait(100);
    // The first drag and click fix the outer radius. The two drags of 150 then go further than the
    // 180 of the first, to run into the limit on the inner radius.
    s.Drag(180, 180).Click().Wait(100).Drag(150, 150).Drag(150, 150).Click().Wait(100);
    s.Load();
    ASSERT_EQ(CreateSceneObject(ObjTorus, 2), 1);
    const SceneObject& t = Obj(1);
    EXPECT_FLOAT_EQ(t.translate[0], 1);
    EXPECT_FLOAT_EQ(t.translate[1], -1);
    EXPECT_NEAR(t.scale[0], 4, 1e-4);
    EXPECT_NEAR(t.shape[1], 0, 1e-6);   // inner radius = outer radius
    EXPECT_NEAR(t.shape[0], 1, 1e-6);
}

TEST_F(Creation, TheCameraViewOrEscCancelsTheCreation) {
    Script s;
    s.ClickIn(ViewCamera);
    s.Load();
    EXPECT_EQ(CreateSceneObject(ObjTube, 2), 0);
    EXPECT_EQ(ObjectCount, 0);
    Script t;
    // Esc comes while the outer radius is being drawn, after the centre was clicked, so the count
    // of 0 below also shows that no half-made torus stays in the table.
    t.ClickIn(ViewFront).Wait(150).Click().Wait(100).Drag(45, 45).Key("Esc");
    t.Load();
    EXPECT_EQ(CreateSceneObject(ObjTorus, 2), 0);
    EXPECT_EQ(ObjectCount, 0);
    // Mode 0 creates without asking.
    EXPECT_EQ(CreateSceneObject(ObjDisk, 0), 1);
}

// The top is stored as top/base, 0.5/2 = 0.25, and the base multiplies the scale already there:
// 1.5 becomes 3 and 3 becomes 6. A base of 0 is refused, as it would be the divisor.
TEST_F(Creation, ConePropertiesKeepTheTopRelativeToTheBase) {
    const int32_t cone = Add(ObjTruncatedCone);
    Obj(cone).scale[0] = 1.5f, Obj(cone).scale[1] = 3;
    EXPECT_TRUE(ApplyConeRadii(cone, 0.5, 2));
    EXPECT_FLOAT_EQ(Obj(cone).shape[0], 0.25f);
    EXPECT_FLOAT_EQ(Obj(cone).scale[0], 3);
    EXPECT_FLOAT_EQ(Obj(cone).scale[1], 6);
    EXPECT_FALSE(ApplyConeRadii(cone, 0.5, 0));
    EXPECT_FLOAT_EQ(Obj(cone).shape[0], 0.25f);
    // Radii each a float whose ratio or product is none: nothing changes.
    const SceneObject before = Obj(cone);
    // 1e30 / 1e-30 is 1e60, and a scale of 3 times 3e38 is 9e38; both are past the largest float,
    // about 3.4e38.
    EXPECT_FALSE(ApplyConeRadii(cone, 1e30, 1e-30));
    EXPECT_FALSE(ApplyConeRadii(cone, 1, 3e38));
    EXPECT_EQ(std::memcmp(&before, &Obj(cone), sizeof before), 0);

    // The dialog itself: top 0.5, base 2 typed.
    MessageBoxAutoAnswer = -1;
    // Start values unlike the expected ones, so that the checks after the dialog can pass only if
    // it wrote its result.
    Obj(cone).shape[0] = 0.1f, Obj(cone).scale[0] = 1;
    Script s;
    s.Key("Tab").Key("End");
    // The old text is removed from its end first, or the typed digits would be added to it.
    for (int k = 0; k < 6; ++k) s.Key("Backspace");
    s.Type("0.5").Key("Tab").Key("End");
    for (int k = 0; k < 6; ++k) s.Key("Backspace");
    s.Type("2").Key("Enter");
    s.Load();
    EditConeRadii(cone);
    EXPECT_FLOAT_EQ(Obj(cone).shape[0], 0.25f);
    EXPECT_FLOAT_EQ(Obj(cone).scale[0], 2);
}

TEST_F(Creation, TheObjectsMenuCreationNamesAndDrawsTheObject) {
    const Viewport& front = Viewports[ViewFront];
    // Counts the pixels of the default object colour in the front view. The count taken before the
    // creation is the base line, since the empty view may already hold some.
    auto drawn = [&] {
        int n = 0;
        for (int y = front.screenTop; y < front.screenTop + front.height; ++y)
            for (int x = front.screenLeft; x < front.screenLeft + front.width; ++x)
                if (GetPixelColour(x, y) == InterfaceColors.objectDefault) ++n;
        return n;
    };
    const int before = drawn();
    ASSERT_EQ(CreateObjectOfType(ObjSphere), 1);   // the name dialog answered Ok
    EXPECT_STREQ(Obj(1).name, "Sphe0000");
    EXPECT_GT(drawn(), before + 100);
}

}  // namespace
