// The full redraw with the left, top and camera views on helper threads
// against the same redraw on one thread (itself pinned by the golden
// frames), each view drawn by one helper or placed and drawn by two: the
// same frame pixel for pixel, the same pen and colour after it,
// the same polls (the headless clock moves one millisecond a poll), and an
// Esc that stops one view at the same object whichever view it lands in.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "demo_scene.h"
#include "support/test_random.h"
#include "views_fixture.h"

namespace {

using Random = TestRandom;

// What a redraw leaves: the frame, the pen and colour, the clock.
struct Outcome {
    std::vector<uint8_t> frame;
    int32_t penX = 0, penY = 0;
    int colour = 0;
    uint64_t clock = 0;
    bool keyLeft = false;   // a key still waiting after the redraw
};

class RedrawThreads : public ViewsTest {
protected:
    void TearDown() override {
        SetRedrawThreadMinimum(-1);
        SetRedrawPipelines(-1);
        ViewsTest::TearDown();
    }

    static void Lights() {
        const float omni[3] = {-3, -7, 5}, eye[3] = {3, -4, 16}, look[3] = {0.5f, 0, 0};
        AddDemoLights();
        IncrementOmniLightCount();
        InitOmniLight(OmniLightCount, omni);
        IncrementCameraCount();
        InitCamera(CameraCount, eye, look);
        CurrentCamera = CameraCount;
        CameraTable[CurrentCamera].roll = 11;
    }

    // `count` objects of the fixed kinds in every state the drawers know.
    static void FixedKinds(int count, uint64_t seed, float spread) {
        static const uint8_t kinds[] = {ObjCylinder, ObjSphere, ObjBox,      ObjCone,          ObjPlaneX,
                                        ObjPlaneY,   ObjPlaneZ, ObjDisk,     ObjFalsePrism,    ObjPyramid,
                                        ObjHalfSphere, ObjSuperellipsoid, ObjSphericalBlob, ObjCylindricalBlob};
        Random r{seed};
        for (int n = 0; n < count; ++n) {
            if (!CreateSceneObject(kinds[r.Next() % (sizeof kinds)], 0)) break;
            SceneObject& o = *ObjectTable[ObjectCount];
            for (int k = 0; k < 3; ++k) {
                o.translate[k] = r.Uniform(-spread, spread);
                o.scale[k] = r.Uniform(0.1f, 2.5f) * (r.Next() % 9 == 0 ? -1.0f : 1.0f);
                o.rotate[k] = r.Next() % 4 == 0 ? 0.0f : r.Uniform(-400, 400);
            }
            o.color = static_cast<uint8_t>(r.Next() % 256);
            GiveDrawingState(o, r.Next());
        }
    }

    // `count` objects of the kinds built from parameters and vertices, the
    // tori with `segments` segments; the patches' squares hidden (they are
    // drawn on the main thread when shown).
    static void BuiltKinds(int count, uint64_t seed, float spread, int segments) {
        Config.ShowControlPoint = 0;
        Config.TorusSegment = segments;
        AddRandomBuiltKinds(count, seed, spread);
    }

    static void Stores(int stores, int triangles) {
        const int32_t first = ObjectCount + 1;
        AddRandomTriangleStores(stores, triangles, 99, 9);
        ASSERT_EQ(ObjectCount, first + stores - 1);
        ObjectTable[first + 1]->selected = 1;
        if (stores > 2) ObjectTable[first + 2]->csgPartner = 1;
    }

    // The redraw of the scene `build` makes, with helper threads from
    // `minimum` points on; `input` runs before it.
    static Outcome Redraw(const char* mode, int colours, const std::function<void()>& build, int32_t minimum,
                          const std::string& input = "") {
        EmptyScene();
        Open(mode, colours);
        RestorePalette();
        SetInterfaceFont(1, 0);
        InitViewportDefaults();
        ComputeLayoutValues(0);
        build();
        SetRedrawThreadMinimum(minimum);
        if (!input.empty()) Script(input);
        Outcome out;
        const uint64_t before = ClockMilliseconds();
        RedrawViewports(AllViewports, 1);
        out.clock = ClockMilliseconds() - before;
        out.keyLeft = KeyWaiting();
        KeyFlush();
        out.frame = Screen();
        GraphGetPosition(out.penX, out.penY);
        out.colour = GraphGetColour();
        return out;
    }

    static void EscStops(const std::function<void()>& build);

    static void ExpectSame(const Outcome& one, const Outcome& helped, const std::string& what) {
        EXPECT_EQ(one.frame.size(), helped.frame.size()) << what;
        size_t differing = 0;
        for (size_t i = 0; i < one.frame.size() && i < helped.frame.size(); ++i) differing += one.frame[i] != helped.frame[i];
        EXPECT_EQ(differing, 0u) << what << ": pixels that differ";
        if (differing) Shot("threads-" + what + ".png");
        EXPECT_EQ(one.penX, helped.penX) << what;
        EXPECT_EQ(one.penY, helped.penY) << what;
        EXPECT_EQ(one.colour, helped.colour) << what;
        EXPECT_EQ(one.clock, helped.clock) << what << ": polls";
        EXPECT_EQ(one.keyLeft, helped.keyLeft) << what;
    }
};

struct SceneCase {
    const char* name;
    const char* mode;
    int colours;
    std::function<void()> build;
};

TEST_F(RedrawThreads, FramesAsOnOneThread) {
    const SceneCase scenes[] = {
        {"fixed-kinds-640", "640", 256, [] { FixedKinds(300, 1, 9), Lights(); }},
        {"fixed-kinds-1024-16", "1024", 16, [] { FixedKinds(300, 2, 9), Lights(); }},
        {"fixed-kinds-320", "320", 256, [] { FixedKinds(200, 3, 12); }},
        {"zoomed-in", "800", 256,
         [] {
             FixedKinds(250, 4, 6), Lights();
             for (int v = 0; v < 3; ++v) Viewports[v].zoom = 140, Viewports[v].panX = 1.3f, Viewports[v].panY = -0.7f;
         }},
        {"camera-inside", "640", 256,
         [] {
             FixedKinds(250, 5, 4), Lights();
             Camera& c = CameraTable[CurrentCamera];
             c.location[0] = 0.3f, c.location[1] = -0.2f, c.location[2] = 0.5f;
             c.lookAt[0] = -3, c.lookAt[1] = 1, c.lookAt[2] = -2;
             c.fov = 110;
         }},
        {"far-and-broken", "640", 256,
         [&] {
             FixedKinds(120, 6, 9), Lights();
             GiveFarAndBrokenValues();
         }},
        {"stores", "1024", 256, [] { Stores(3, 3000), Lights(); }},
        {"stores-and-kinds", "640", 256, [] { FixedKinds(100, 7, 9), Stores(2, 2500); }},
        {"left-view-off", "640", 256, [] { FixedKinds(200, 8, 9), Lights(), Viewports[ViewLeft].shown = 0; }},
        {"camera-view-off", "640", 256, [] { FixedKinds(200, 9, 9), Viewports[ViewCamera].shown = 0; }},
        {"no-lights-no-camera", "640", 256, [] { FixedKinds(200, 10, 9); }},
        {"built-kinds", "800", 256, [] { BuiltKinds(300, 12, 9, 10), Lights(); }},
        {"built-kinds-1024-16", "1024", 16, [] { BuiltKinds(250, 13, 7, 50), Lights(); }},
        {"built-kinds-camera-inside", "640", 256,
         [] {
             BuiltKinds(250, 14, 4, 3), Lights();
             Camera& c = CameraTable[CurrentCamera];
             c.location[0] = 0.3f, c.location[1] = -0.2f, c.location[2] = 0.5f;
             c.fov = 100;
         }},
        {"every-kind-and-stores", "640", 256,
         [] { FixedKinds(150, 15, 9), BuiltKinds(150, 16, 9, 10), Stores(2, 2000), Lights(); }},
    };
    for (const SceneCase& s : scenes) {
        const Outcome one = Redraw(s.mode, s.colours, s.build, INT32_MAX);
        for (int pipelines : {0, 1}) {
            SetRedrawPipelines(pipelines);
            const uint64_t helpedBefore = RedrawsWithHelpers();
            const Outcome helped = Redraw(s.mode, s.colours, s.build, 0);
            const std::string name = s.name + std::string(pipelines ? "-pipelined" : "");
            EXPECT_EQ(RedrawsWithHelpers(), helpedBefore + 1) << name << ": drawn without helpers";
            ExpectSame(one, helped, name);
        }
    }
}

// An Esc typed after n polls of the redraw stops the view being polled
// then; the others are drawn whole, and the rest of the polls are made.
TEST_F(RedrawThreads, EscStopsTheSameView) {
    EscStops([] { FixedKinds(400, 11, 9), Lights(); });
    EscStops([] { FixedKinds(150, 17, 9), BuiltKinds(250, 18, 9, 10), Lights(); });
}

void RedrawThreads::EscStops(const std::function<void()>& build) {
    const Outcome whole = Redraw("640", 256, build, INT32_MAX);
    ASSERT_GT(whole.clock, 1600u);
    const uint64_t front = whole.clock / 4;
    for (uint64_t at : {uint64_t{3}, front - 1, front + 5, 2 * front + 100, 3 * front + 7, whole.clock - 40}) {
        const std::string input = "wait " + std::to_string(at) + "\nkey esc\n";
        const Outcome one = Redraw("640", 256, build, INT32_MAX, input);
        EXPECT_NE(one.frame, whole.frame) << "Esc after " << at;
        EXPECT_FALSE(one.keyLeft) << at;
        for (int pipelines : {0, 1}) {
            SetRedrawPipelines(pipelines);
            ExpectSame(one, Redraw("640", 256, build, 0, input), "esc-after-" + std::to_string(at) + (pipelines ? "-pipelined" : ""));
        }
    }
    // Two keys: one view stopped by each.
    const std::string twice = "wait " + std::to_string(front / 2) + "\nkey esc\nwait " + std::to_string(2 * front) +
                              "\nkey esc\n";
    const Outcome one = Redraw("640", 256, build, INT32_MAX, twice);
    for (int pipelines : {0, 1}) {
        SetRedrawPipelines(pipelines);
        ExpectSame(one, Redraw("640", 256, build, 0, twice), pipelines ? "esc-twice-pipelined" : "esc-twice");
    }
    SetRedrawPipelines(-1);
}

}  // namespace
