// The four light kinds: creation and its limit, deletion with the
// looks_like links, markers, picking across kinds, cone angles, black
// lights and extents.
#include <cstring>

#include "lights/lights_fixture.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/light_family.h"
#include "modeller/edit/lights.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"

namespace {

// Exercises the light code through its own calls and checks what they leave behind: the light
// tables, the objects' links, the status line, the recorded boxes and the viewport pixels. A test
// creates lights, overwrites their fields with Place and Aim, and hides and shows them again where
// the pixels matter. Light and object numbers start at 1. A function that waits for the mouse runs
// inside the call, so its clicks and keys have to be queued before it starts.
class LightTest : public LightsTest {};

// Writes straight into the table through the pointer GetLightFields hands back. Nothing is
// redrawn, so the marker on screen still belongs to the old place until the test hides and shows
// the light.
void Place(LightKind kind, int i, float x, float y, float z) {
    float* p = GetLightFields(kind, i).location;
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// The same for the target. The tests call it for spotlights and cylindrical lights, the kinds that
// have a target as well as a location.
void Aim(LightKind kind, int i, float x, float y, float z) {
    float* p = GetLightFields(kind, i).pointAt;
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

TEST_F(LightTest, NewLightsTakeTheirKindsDefaults) {
    // An assertion that stops the test, since everything below reads entry 1 of each table.
    for (LightKind kind : LightKinds) ASSERT_EQ(CreateLight(kind), 1);
    EXPECT_EQ(OmniLights[1].location[1], 0);
    EXPECT_EQ(AreaLights[1].location[1], 0);
    // Spot and cylinder stand 3 units above the origin (stored y -3) and point at it.
    EXPECT_EQ(SpotLights[1].location[1], -3);
    EXPECT_EQ(SpotLights[1].pointAt[1], 0);
    EXPECT_EQ(CylindricalLights[1].location[1], -3);
    EXPECT_EQ(SpotLights[1].falloff, 30);
    EXPECT_EQ(SpotLights[1].radius, 25);
    EXPECT_STREQ(OmniLights[1].flare.c_str(), "None");
    for (LightKind kind : LightKinds) {
        EXPECT_EQ(LightCountOf(kind), 1);
        EXPECT_EQ(*LightHiddenField(kind), 0);
    }
    // The markers are counted by their colour. No redraw was asked for, so creation itself must
    // have drawn them.
    EXPECT_GT(CountColour(InterfaceColors.helpText), 0);
}

TEST_F(LightTest, AFullTableRefusesAndLeavesSceneAndScreenAsTheyWere) {
    for (LightKind kind : LightKinds) {
        for (int i = 0; i < LightCapacity; ++i) ASSERT_EQ(CreateLight(kind), 1);
        // Marks light 7 with a value of its own, so that a refused creation which wrote over or
        // reset the table would show at the check of red below.
        GetLightFields(kind, 7).red[0] = 12;
        // Screen() leaves out the message row, which is why the refusal text written there does
        // not upset the comparison.
        const auto before = Screen();
        // Drops the tones sounded while the table was filled; the count of 1 further down then
        // belongs to the refusal alone.
        TestClearTones();
        EXPECT_EQ(CreateLight(kind), 0);
        EXPECT_EQ(LightCountOf(kind), LightCapacity);
        EXPECT_EQ(*GetLightFields(kind, 7).red, 12);
        EXPECT_EQ(*LightHiddenField(kind), 0);
        EXPECT_EQ(Screen(), before);
        EXPECT_EQ(TestToneCount(), 1);
        EXPECT_EQ(Status(), std::string("Too many ") + GetLightKindInfo(kind)->plural +
                                " in the scene (30 maximum) ! Unavailable command...");
    }
}

TEST_F(LightTest, CreationMessages) {
    // The literals are split after \xB0 because a hex escape takes in every hex digit that
    // follows: unsplit, the 1 would become part of the escape.
    const struct {
        LightKind kind;
        const char* message;
    } cases[] = {
        {LightOmni, "New omni light n\xB0" "1 created"},
        {LightSpot, "New spotlight n\xB0" "1 created"},
        {LightArea, "New area light created"},   // no number
        {LightCylindrical, "New cylindrical light n\xB0" "1 created"},
    };
    for (const auto& c : cases) {
        // Each round creates the first light of another kind, so the number stays 1 although the
        // scene fills up: numbers run per kind.
        CreateLight(c.kind);
        EXPECT_EQ(Status(), c.message);   // shown in Latin-1
    }
}

// Deleting light 2 of 3 has three outcomes for links of that kind: a link to 2 is cleared, a link
// to 3 becomes 2 because the light moved down, and a link to 1 stays. Links to other kinds must
// not move, even with the same number.
TEST_F(LightTest, DeletingALightDetachesItsObjectsAndRenumbersLaterLinks) {
    for (int i = 0; i < 3; ++i) CreateLight(LightOmni);
    CreateLight(LightArea);
    CreateLight(LightArea);
    const int32_t onTwo = AddObject(0, 0, 0), onThree = AddObject(1, 0, 0), onOne = AddObject(2, 0, 0);
    const int32_t areaTwo = AddObject(3, 0, 0), unmarked = AddObject(4, 0, 0);
    ToggleLooksLike(onTwo, LightOmni, 2);
    ToggleLooksLike(onThree, LightOmni, 3);
    ToggleLooksLike(onOne, LightOmni, 1);
    ToggleLooksLike(areaTwo, LightArea, 2);
    ObjectTable[unmarked]->looksLike = 3;   // a number without a kind mark stays as it is
    // Tags light 3, so that finding 7 in entry 2 afterwards proves the entry itself moved down and
    // not just the count.
    OmniLights[3].red = 7;

    DeleteLight(LightOmni, 2);

    ASSERT_EQ(OmniLightCount, 2);
    EXPECT_EQ(OmniLights[2].red, 7);
    EXPECT_EQ(ObjectTable[onTwo]->looksLike, 0);
    EXPECT_EQ(ObjectTable[onTwo]->looksLikeKind, 0);
    EXPECT_EQ(ObjectTable[onThree]->looksLike, 2);
    EXPECT_EQ(ObjectTable[onThree]->looksLikeKind, LightOmni);
    EXPECT_EQ(ObjectTable[onOne]->looksLike, 1);
    // This area link has the number of the omni light just deleted. It survives because the kind
    // is compared as well as the number.
    EXPECT_EQ(ObjectTable[areaTwo]->looksLike, 2);
    EXPECT_EQ(ObjectTable[areaTwo]->looksLikeKind, LightArea);
    EXPECT_EQ(ObjectTable[unmarked]->looksLike, 3);
    // The query must follow the renumbering: the link once held by light 3 is now found under 2,
    // and nothing is left under 3.
    EXPECT_TRUE(HasOmniLightLooksLike(2));
    EXPECT_FALSE(HasOmniLightLooksLike(3));
    ASSERT_EQ(RecordedMessageCount(), 1);
    // Box texts carry the byte F8 before the number where the status line has B0, so the two need
    // different literals.
    EXPECT_STREQ(RecordedMessageAt(0).text,
                 "Delete an omnilight|Do you really want|to delete the omnilight n\xF8" "2 ?");
}

TEST_F(LightTest, DeleteCancelledKeepsTheLight) {
    CreateLight(LightSpot);
    // Answer 1 is Cancel. The question has to come before any change to the table, or the light
    // would be gone by the time it is refused.
    MessageBoxAutoAnswer = 1;
    DeleteLight(LightSpot, 1);
    EXPECT_EQ(SpotLightCount, 1);
}

TEST_F(LightTest, DeletingSpotlightTwoOfFourRenumbersTheMarkers) {
    for (int i = 1; i <= 4; ++i) {
        CreateLight(LightSpot);
        // Gives x = -1, 1, 3 and 5 for lights 1 to 4. With light 2 (x = 1) deleted, entry 2 must
        // hold x = 3, the former light 3.
        Place(LightSpot, i, -3.0f + 2 * i, 0, 0);
    }
    ShowHideLights(LightSpot, 1, 1, 4);
    ShowHideLights(LightSpot, 0, 1, 4);
    DeleteLight(LightSpot, 2);
    ASSERT_EQ(SpotLightCount, 3);
    EXPECT_EQ(SpotLights[2].location[0], 3.0f);
    // What stays on screen is exactly the three lights drawn afresh.
    const auto now = Screen();
    // The second argument is 1 to hide and 0 to show, followed by the first and last number. The
    // range ends at 3 now that one light is gone.
    ShowHideLights(LightSpot, 1, 1, 3);
    ShowHideLights(LightSpot, 0, 1, 3);
    EXPECT_EQ(Screen(), now);
}

// A link is two fields, the number and the kind. Toggling the attached kind again clears just the
// kind; toggling another kind replaces it in one step, with no need to detach first.
TEST_F(LightTest, LooksLikeTogglesAndSwitchesKinds) {
    CreateLight(LightOmni);
    CreateLight(LightArea);
    const int32_t o = AddObject(0, 0, 0);
    ToggleLooksLike(o, LightOmni, 1);
    EXPECT_EQ(ObjectTable[o]->looksLikeKind, LightOmni);
    ToggleLooksLike(o, LightOmni, 1);   // twice: the mark goes, the number stays
    EXPECT_EQ(ObjectTable[o]->looksLikeKind, 0);
    EXPECT_EQ(ObjectTable[o]->looksLike, 1);
    ToggleLooksLike(o, LightArea, 1);
    ToggleLooksLike(o, LightOmni, 1);   // an area link attached to an omni light
    EXPECT_EQ(ObjectTable[o]->looksLikeKind, LightOmni);
    ToggleLooksLike(o, LightArea, 1);
    EXPECT_EQ(ObjectTable[o]->looksLikeKind, LightArea);
    EXPECT_TRUE(HasAreaLightLooksLike(1));
    // Unlike a second toggle, detaching through the light clears the number too.
    DetachAreaLightLooksLike(1);
    EXPECT_EQ(ObjectTable[o]->looksLike, 0);
    EXPECT_EQ(ObjectTable[o]->looksLikeKind, 0);
}

TEST_F(LightTest, LooksLikeAttachesThePickedObjectToThePickedLight) {
    CreateLight(LightArea);
    CreateLight(LightArea);
    const float second[3] = {-2, -2, 0};
    Place(LightArea, 2, second[0], second[1], second[2]);
    const int32_t ball = AddObject(3, 0, 0);   // picked on its outline's leftmost point
    const float edge[3] = {2, 0, 0};
    // The script is loaded before the call because AttachAreaLightLooksLike waits inside itself
    // for both picks, first the light and then the object. Light 1 keeps its default place, so the
    // result 2 shows that the light under the mouse was taken and not the first one.
    auto attach = [&] {
        // The direction cursor's active point is 7 pixels right of and below the driver's.
        ScreenPoint light = ScreenOf(ViewFront, second), object = ScreenOf(ViewFront, edge);
        light.x -= 7;
        light.y -= 7;
        object.x -= 7;
        object.y -= 7;
        Script("wait 20\nmove " + std::to_string(light.x) + " " + std::to_string(light.y) +
               "\nwait 5\nclick left\nwait 30\nmove " + std::to_string(object.x) + " " +
               std::to_string(object.y) + "\nwait 5\nclick left\n");
        AttachAreaLightLooksLike();
        // An unfinished script would mean the command gave up before the second click, for
        // instance because the first one missed the light.
        EXPECT_TRUE(TestInputScriptDone());
    };
    attach();
    EXPECT_EQ(ObjectTable[ball]->looksLike, 2);
    EXPECT_EQ(ObjectTable[ball]->looksLikeKind, LightArea);
    attach();   // again: the link goes
    EXPECT_EQ(ObjectTable[ball]->looksLikeKind, 0);
}

TEST_F(LightTest, LooksLikeIsRefusedWithoutLightsOrObjects) {
    const auto before = Screen();
    // No script is loaded in this test, so both calls have to return by themselves before they
    // start to wait for a pick.
    AttachOmniLightLooksLike();   // no light: nothing waits for input
    CreateLight(LightOmni);
    AttachOmniLightLooksLike();   // no object
    EXPECT_EQ(Status(), "There's no object in the scene ! Unavailable function...");
}

TEST_F(LightTest, MarkersOfEveryKindDrawnTwiceInXorLeaveTheScreenUnchanged) {
    for (LightKind kind : LightKinds) CreateLight(kind);
    Place(LightArea, 1, 1, 1, 1);
    AreaLights[1].radius = 0.7f;
    Place(LightCylindrical, 1, -2, -1, 1);
    Aim(LightCylindrical, 1, 1, 2, -1);
    // The cone flag is set in the light, while DrawLight below also takes the cone as an argument;
    // both argument values are tried for each kind.
    SpotLights[1].showCone = 1;
    for (LightKind kind : LightKinds) ShowHideLights(kind, 0, 1, 1);
    for (LightKind kind : LightKinds) {
        for (int cone = 0; cone <= 1; ++cone) {
            const auto before = Screen();
            DrawLight(kind, 1, AllViewports, 1, cone);
            // Without this check a DrawLight that drew nothing would pass the next one, as the
            // screen would then be unchanged for the wrong reason.
            EXPECT_NE(Screen(), before) << kind;
            DrawLight(kind, 1, AllViewports, 1, cone);
            EXPECT_EQ(Screen(), before) << kind << " cone " << cone;
        }
    }
}

TEST_F(LightTest, AreaLightsShowTheirCircle) {
    CreateLight(LightArea);
    // Counted with the default radius, this is the star alone and the baseline for both checks
    // below.
    const int star = CountColour(InterfaceColors.helpText);
    // The marker is hidden before the radius changes. Drawing is XOR, so erasing with another
    // radius than the one drawn would leave the old circle behind and add a new one.
    ShowHideLights(LightArea, 1, 1, 1);
    AreaLights[1].radius = 1.0f;
    ShowHideLights(LightArea, 0, 1, 1);
    // A circle of radius 45 is about 283 pixels round, so asking for 200 in each of the three
    // views leaves a margin.
    EXPECT_GT(CountColour(InterfaceColors.helpText), star + 3 * 200);   // 45-pixel circles in three views
    ShowHideLights(LightArea, 1, 1, 1);
    AreaLights[1].radius = 1e9f;   // far larger than any screen: left out
    ShowHideLights(LightArea, 0, 1, 1);
    // The count must fall back to the star exactly: the oversized circle adds no pixel, yet does
    // not suppress the star.
    EXPECT_EQ(CountColour(InterfaceColors.helpText), star);
}

TEST_F(LightTest, HiddenKindsDrawNothingButArePicked) {
    CreateLight(LightOmni);
    // Hiding sets the flag of the whole kind and takes the marker off the screen, but the light
    // keeps its place in the table, and picking works from that.
    ShowHideOmniLights(1, 1, 1);
    EXPECT_EQ(OmniLightsHidden, 1);
    EXPECT_EQ(CountColour(InterfaceColors.helpText), 0);
    ShowMouseCursor();
    CurrentViewport = ViewTop;
    const ScreenPoint p = ScreenOf(ViewTop, OmniLights[1].location);
    // The mouse goes exactly onto the point. PickLightOfKind is called directly, without the
    // viewport click that would bring the direction cursor and its 7-pixel shift.
    TestMouseMove(p.x, p.y);
    const LightPick pick = PickLightOfKind(LightOmni);
    EXPECT_EQ(pick.kind, PickOmni);
    EXPECT_EQ(pick.number, 1);
}

TEST_F(LightTest, PickPrecedenceAcrossKinds) {
    // One spot on screen; lights of several kinds on it: the winner by the
    // order area, spot, omni, cylindrical, then number, then location first.
    struct Case {
        bool area, spot, omni, cylinder;
        uint8_t expected;
    } cases[] = {
        {true, false, true, false, PickArea},
        {false, true, true, false, PickSpotLocation},
        {false, false, true, true, PickOmni},
        {false, false, false, true, PickCylinderLocation},
        {true, true, true, true, PickArea},
    };
    for (const Case& c : cases) {
        // Starts each case without lights, so every light created is number 1 of its kind and the
        // kind alone tells the winner.
        EmptyScene();
        const float here[3] = {1, -1, 0};
        auto add = [&](LightKind kind, bool wanted) {
            if (!wanted) return;
            CreateLight(kind);
            Place(kind, 1, here[0], here[1], here[2]);
        };
        add(LightArea, c.area);
        add(LightSpot, c.spot);
        add(LightOmni, c.omni);
        add(LightCylindrical, c.cylinder);
        // Queued first, since PickLight waits for the click. ClickAt allows for the shift of the
        // direction cursor.
        ClickAt(ViewFront, here);
        const LightPick pick = PickLight();
        EXPECT_EQ(pick.kind, c.expected);
        EXPECT_EQ(pick.number, 1);
        ClockDelay(50);   // the click is over before the next one
    }
}

// Two spotlights meet at the origin: light 1 with its default target, light 2 with its location.
// Light 1's target is the one picked, so the lower number decides first, and location comes before
// target just within one light.
TEST_F(LightTest, TargetsArePickedAfterLocationsAndNeverInTheCameraView) {
    CreateLight(LightSpot);
    CreateLight(LightSpot);
    Place(LightSpot, 2, 0, 0, 0);   // light 2's location on light 1's target
    CurrentViewport = ViewFront;
    ShowMouseCursor();
    const ScreenPoint p = ScreenOf(ViewFront, SpotLights[1].pointAt);
    TestMouseMove(p.x, p.y);
    LightPick pick = PickLightOfKind(LightSpot);
    EXPECT_EQ(pick.kind, PickSpotPointAt);
    EXPECT_EQ(pick.number, 1);
    CurrentViewport = ViewCamera;
    // The mouse has not moved; the current viewport alone has changed. Number 0 means that nothing
    // was picked.
    pick = PickLightOfKind(LightSpot);
    EXPECT_EQ(pick.number, 0);
}

// After a step of the falloff the radius is the smaller of its start value and the new falloff;
// after a step of the radius the falloff is the larger of its start value and the new radius. In
// the fifth row the radius goes from 35 to 27, and the falloff returns to its start of 30, not to
// the 28 it had before the push.
TEST_F(LightTest, ConeAnglesStayCoupled) {
    // (which, step) applied in order from falloff 30, radius 25.
    struct Step {
        // 1 steps the falloff, 2 the radius.
        int which;
        float step, falloff, radius;
    } steps[] = {
        {1, -10, 20, 20},    // the radius follows the falloff down
        {1, 4, 24, 24},
        {1, 4, 28, 25},      // and back only up to where it started
        {2, 10, 35, 35},     // the hot spot pushes the falloff up
        {2, -8, 30, 27},     // which comes back to its start
        {1, -100, 0.005f, 0.005f},
        {1, 1000, 179, 25},
    };
    // Both angles carry over from step to step, so a row cannot be moved or dropped without
    // working out the later ones again. The start values 30 and 25 passed below stay fixed.
    float falloff = 30, radius = 25;
    for (const Step& s : steps) {
        StepConeAngles(s.which, s.step, 30, 25, 179, falloff, radius);
        EXPECT_FLOAT_EQ(falloff, s.falloff) << s.which << " " << s.step;
        EXPECT_FLOAT_EQ(radius, s.radius) << s.which << " " << s.step;
    }
}

TEST_F(LightTest, BlackLightWarningAsksAboutTheFirstOnly) {
    for (LightKind kind : LightKinds) {
        ClearRecordedMessages();
        EXPECT_TRUE(ConfirmBlackLights(kind, 1, LightCapacity));   // no lights at all
        for (int i = 0; i < 3; ++i) CreateLight(kind);
        // Lights 1 and 2 become black and light 3 keeps its default colour, which gives one range
        // with two black lights, one with a single one and one with none.
        for (int i = 1; i <= 2; ++i) {
            LightFields f = GetLightFields(kind, i);
            *f.red = *f.green = *f.blue = 0;
        }
        MessageBoxAutoAnswer = 0;
        EXPECT_TRUE(ConfirmBlackLights(kind, 1, 3));
        // One box although two lights are black: after an Ok for the first the rest of the range
        // is not asked about.
        ASSERT_EQ(RecordedMessageCount(), 1);
        EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "n\xF8" "1"), nullptr) << RecordedMessageAt(0).text;
        MessageBoxAutoAnswer = 1;
        // With Cancel as the answer a range holding a black light is refused. The next line still
        // gets true, because light 3 is not black and no question is put.
        EXPECT_FALSE(ConfirmBlackLights(kind, 2, 3));
        EXPECT_TRUE(ConfirmBlackLights(kind, 3, 3));
    }
    // The records are cleared at the start of each round, so after the loop the first one is the
    // cylindrical light's, the last kind in LightKinds.
    EXPECT_STREQ(RecordedMessageAt(0).text,
                 "SWITCH OFF CYLINDRICAL LIGHT|Do you really want the cylindrical light n\xF8"
                 "1|to diffuse a null black light (RGB=0,0,0) ?");
}

TEST_F(LightTest, ExtentsTakeLocationsAndTargets) {
    CreateLight(LightSpot);
    Place(LightSpot, 1, 5, -2, 1);
    Aim(LightSpot, 1, -4, 3, 0);
    CreateLight(LightOmni);
    Place(LightOmni, 1, 7, 0, 0);
    Viewport& front = Viewports[ViewFront];
    // The bounds start inside out, so the first point added replaces them all. The front view
    // takes x and y: location (5, -2) and target (-4, 3) give -4 to 5 across and -2 to 3 down.
    front.boundMaxX = front.boundMaxY = -1e30f;
    front.boundMinX = front.boundMinY = 1e30f;
    AddSpotLightsToExtents(ViewFront);
    EXPECT_EQ(front.boundMaxX, 5);
    EXPECT_EQ(front.boundMinX, -4);
    EXPECT_EQ(front.boundMaxY, 3);
    EXPECT_EQ(front.boundMinY, -2);
    ShowHideOmniLights(1, 1, 1);
    AddOmniLightsToExtents(ViewFront);   // hidden: nothing
    // Had the hidden omni light at x = 7 been counted, the maximum would have risen from 5 to 7,
    // as it does once the light is shown.
    EXPECT_EQ(front.boundMaxX, 5);
    ShowHideOmniLights(0, 1, 1);
    AddOmniLightsToExtents(ViewFront);
    EXPECT_EQ(front.boundMaxX, 7);
}

TEST_F(LightTest, CommandsInAnEmptySceneDoNothing) {
    TestClearTones();
    EXPECT_TRUE(WarnIfNoLights(1));
    EXPECT_EQ(TestToneCount(), 1);
    EXPECT_EQ(Status(), "There's no light source in the scene ! Unavailable function...");
    const auto before = Screen();
    // Neither command has input queued, so each must notice the empty scene and return before
    // waiting for a click.
    ApplyLightOperation(LightDelete);
    PickLightForSetup();
    EXPECT_EQ(Screen(), before);
    CreateLight(LightCylindrical);
    EXPECT_FALSE(WarnIfNoLights(1));
}

TEST_F(LightTest, DispatchRunsTheFamilyOfTheLightClicked) {
    CreateLight(LightOmni);
    Place(LightOmni, 1, -2, 0, 0);
    CreateLight(LightSpot);
    Place(LightSpot, 1, 2, 0, 0);
    // "Delete" of any column on the spotlight's marker, then Esc.
    const ScreenPoint spot = ScreenOf(ViewFront, SpotLights[1].location);   // 7: the direction cursor
    Script("move " + std::to_string(spot.x - 7) + " " + std::to_string(spot.y - 7) +
           "\nwait 5\nclick left\nwait 50\nkey Esc\n");
    // The operation names no kind; the light under the click settles which family's delete runs.
    // The command then waits for another light until Esc ends it.
    ApplyLightOperation(LightDelete);
    EXPECT_EQ(SpotLightCount, 0);
    EXPECT_EQ(OmniLightCount, 1);
    EXPECT_TRUE(TestInputScriptDone());
}

TEST_F(LightTest, FalloffOnAnOmniLightWaitsForTheNextClick) {
    CreateLight(LightOmni);
    const ScreenPoint omni = ScreenOf(ViewFront, OmniLights[1].location);
    Script("move " + std::to_string(omni.x) + " " + std::to_string(omni.y) +
           "\nwait 5\nclick left\nwait 50\nkey Esc\n");
    const auto before = Screen();
    ApplyLightOperation(LightFalloff);
    EXPECT_EQ(Screen(), before);
    // The script ends with Esc, so a finished script shows that the command was still waiting for
    // input after the click.
    EXPECT_TRUE(TestInputScriptDone());
}

}  // namespace
