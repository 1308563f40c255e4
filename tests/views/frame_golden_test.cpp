// Whole frames of fixed scenes, pixel for pixel: every object kind in every
// view, clipping at every viewport edge, dashed CSG operands, fast and
// cubic display, control points, selected and frozen colours, the XOR
// ghost drawn and taken away again, erasing, one full-size view, the line
// and dot grids, 16 colours and three screen sizes. Each frame is checked
// against the hash of the frame the drawer gave when these tests were
// written, so that a faster drawer must draw exactly the same pixels.
//
// On a mismatch the frame is saved as a PNG under the test output folder;
// MIRDAN_PRINT_GOLDEN=1 prints the table of hashes the drawer gives now.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "demo_scene.h"
#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/video.h"
#include "support/test_random.h"
#include "views_fixture.h"

namespace {

struct Golden {
    const char* name;
    uint64_t hash;
};

// Hashes of the frames (FNV-1a over width, height and every pixel).
constexpr Golden GoldenFrames[] = {
    {"every-kind-640", 0xa1cdb33f22997857ull},
    {"every-kind-1024", 0xe63500709eed5a9cull},
    {"every-kind-800-16", 0x9f2977190dbe9d62ull},
    {"every-kind-320", 0xdb171cdd0fb23403ull},
    {"states", 0xb4dc5afe7037127bull},
    {"edges", 0x61cad7de3c2e777aull},
    {"random", 0x70bd5cd6402e659dull},
    {"ghosts", 0xb25ffdc59a8536c7ull},
    {"erase", 0x026662751aec9c7cull},
    {"one-view", 0xc9023c97aa18568cull},
    {"camera-inside", 0x399188074a0a9affull},
    {"far-and-broken", 0x8838920261a1a166ull},
    {"triangles", 0xe82e35ed48654299ull},
    {"built-kinds", 0xb56cc70d799fbc51ull},
    {"every-kind-no-squares", 0x0d0104528269d8bdull},
};

uint64_t FrameHash() {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
    const int32_t w = VideoWidth(), ht = VideoHeight();
    for (int k = 0; k < 4; ++k) mix(static_cast<uint8_t>(w >> (8 * k)));
    for (int k = 0; k < 4; ++k) mix(static_cast<uint8_t>(ht >> (8 * k)));
    const uint8_t* p = VideoPixels();
    for (size_t i = 0; i < static_cast<size_t>(w) * ht; ++i) mix(p[i]);
    return h;
}

using Random = TestRandom;

class FrameGolden : public ViewsTest {
protected:
    void Check(const char* name) {
        const uint64_t hash = FrameHash();
        if (std::getenv("MIRDAN_PRINT_GOLDEN")) std::printf("    {\"%s\", 0x%016llxull},\n", name, static_cast<unsigned long long>(hash));
        for (const Golden& g : GoldenFrames) {
            if (std::string(g.name) != name) continue;
            if (g.hash != hash) {
                const std::string shot = Shot(std::string("golden-") + name + ".png");
                ADD_FAILURE() << name << ": frame hash 0x" << std::hex << hash << ", expected 0x" << g.hash
                              << " (frame saved as " << shot << ")";
            }
            return;
        }
        ADD_FAILURE() << "no golden hash for " << name;
    }

    static void EveryKind(const char* mode, int colours = 256) {
        Open(mode, colours);
        RestorePalette();
        SetInterfaceFont(1, 0);
        InitViewportDefaults();
        ComputeLayoutValues(0);
        BuildEveryKindScene();
        AddDemoLights();
    }
};

TEST_F(FrameGolden, EveryKindAtEachSize) {
    EveryKind("640");
    RedrawViewports(AllViewports, 1);
    Check("every-kind-640");

    EmptyScene();
    EveryKind("1024");
    RedrawViewports(AllViewports, 1);
    Check("every-kind-1024");

    EmptyScene();
    EveryKind("800", 16);
    RedrawViewports(AllViewports, 1);
    Check("every-kind-800-16");

    EmptyScene();
    EveryKind("320");
    RedrawViewports(AllViewports, 1);
    Check("every-kind-320");
}

TEST_F(FrameGolden, ObjectStates) {
    EveryKind("640");
    Config.GrilleType = 0;   // the dot grid
    Config.ShowControlPoint = 1;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        o.rotate[2] = static_cast<float>(i * 13);
        switch (i % 7) {
        case 0: o.selected = 1; break;
        case 1: o.frozen = 1; break;
        case 2: o.csgPartner = 1, o.csgRole = CsgDifference; break;
        case 3: o.displayMode = DisplayFast; break;
        case 4: o.displayMode = DisplayCubic; break;
        case 5: o.hidden = i % 2; break;
        default: break;
        }
    }
    RedrawViewports(AllViewports, 1);
    Check("states");
}

TEST_F(FrameGolden, ClippedAtEveryEdge) {
    EveryKind("640");
    // Zoomed in: most objects cross a viewport edge, some lie far outside.
    for (int v = 0; v < 3; ++v) Viewports[v].zoom = 140, Viewports[v].panX = 1.3f, Viewports[v].panY = -0.7f;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        o.scale[0] *= 1.8f, o.scale[2] *= 0.7f;
        if (i % 3 == 0) o.csgPartner = 2;
    }
    Config.ShowControlPoint = 1;
    RedrawViewports(AllViewports, 1);
    Check("edges");
}

TEST_F(FrameGolden, RandomScene) {
    OpenScreen("800");
    InitViewportDefaults();
    ComputeLayoutValues(0);
    Random r{12345};
    const int count = 400;
    for (int n = 0; n < count; ++n) {
        const uint8_t type = SceneObjectTypes[r.Next() % 27];
        if (type == ObjRawTriangles || type == ObjHeightField || type == ObjBSplinePath || type == ObjExtruded ||
            type == ObjLathe || type == ObjSurfaceOfRevolution || type == ObjBezierPatch)
            continue;   // kinds with data of their own are in the other scenes
        if (!CreateSceneObject(type, 0)) break;
        SceneObject& o = *ObjectTable[ObjectCount];
        for (int k = 0; k < 3; ++k) {
            o.translate[k] = r.Uniform(-9, 9);
            o.scale[k] = r.Uniform(0.1f, 2.5f) * (r.Next() % 9 == 0 ? -1.0f : 1.0f);
            o.rotate[k] = r.Next() % 4 == 0 ? 0.0f : r.Uniform(-400, 400);
        }
        o.shape[0] = r.Uniform(0.1f, 0.9f), o.shape[1] = r.Uniform(0.05f, 0.5f);
        o.color = static_cast<uint8_t>(r.Next() % 256);
        if (r.Next() % 11 == 0) o.csgPartner = 1;
        if (r.Next() % 13 == 0) o.selected = 1;
        if (r.Next() % 17 == 0) o.displayMode = DisplayFast;
    }
    const float eye[3] = {3, -4, 16}, at[3] = {0.5f, 0, 0};
    IncrementCameraCount();
    InitCamera(CameraCount, eye, at);
    CurrentCamera = CameraCount;
    CameraTable[CurrentCamera].roll = 17;
    RedrawViewports(AllViewports, 1);
    Check("random");
}

TEST_F(FrameGolden, GhostsDrawnAndTakenAway) {
    EveryKind("640");
    RedrawViewports(AllViewports, 1);
    // Ghosts of every object; every second one drawn twice (gone again).
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        CurrentObject = i;
        DrawEditGhost(0, 3);
        if (i % 2 == 0) DrawEditGhost(0, 3);
    }
    CurrentObject = 3;
    DrawEditGhost(255, 255);
    CurrentObject = 5;
    DrawEditGhost(1, 14);
    // A texture gizmo seen along each axis.
    CurrentObject = 7;
    ObjectTable[7]->rotate[0] = ObjectTable[7]->rotate[1] = ObjectTable[7]->rotate[2] = 0;
    const uint8_t type = ObjectTable[7]->type;
    ObjectTable[7]->type = ObjTextureGizmo;
    DrawEditGhost(0, 2);
    ObjectTable[7]->type = type;
    Check("ghosts");
}

TEST_F(FrameGolden, ErasedObjects) {
    EveryKind("640");
    RedrawViewports(AllViewports, 1);
    for (int32_t i = 1; i <= ObjectCount; i += 3) EraseOrDrawObject(i, 0);
    Check("erase");
}

TEST_F(FrameGolden, OneViewFullSize) {
    EveryKind("640");
    FourViewports = 0;
    CurrentViewport = ViewTop;
    ComputeLayoutValues(0);
    RedrawViewports(AllViewports, 1);
    Check("one-view");
    FourViewports = 1;
}

TEST_F(FrameGolden, CameraAmongTheObjects) {
    EveryKind("640");
    CameraTable[CurrentCamera].location[0] = 0.3f;
    CameraTable[CurrentCamera].location[1] = -0.2f;
    CameraTable[CurrentCamera].location[2] = 0.5f;
    CameraTable[CurrentCamera].lookAt[0] = -3;
    CameraTable[CurrentCamera].lookAt[1] = 1;
    CameraTable[CurrentCamera].lookAt[2] = -2;
    CameraTable[CurrentCamera].fov = 110;
    RedrawViewports(AllViewports, 1);
    Check("camera-inside");
}

TEST_F(FrameGolden, FarAndBrokenValues) {
    EveryKind("640");
    GiveFarAndBrokenValues();
    ObjectTable[8]->scale[0] = ObjectTable[8]->scale[1] = 900;
    RedrawViewports(AllViewports, 1);
    Check("far-and-broken");
}

TEST_F(FrameGolden, TriangleStores) {
    OpenScreen("1024");
    InitViewportDefaults();
    ComputeLayoutValues(0);
    AddRandomTriangleStores(3, 3000, 777, 0.2f);
    ASSERT_EQ(ObjectCount, 3);
    ObjectTable[2]->displayMode = DisplayFast;
    ObjectTable[3]->csgPartner = 1;
    RedrawViewports(AllViewports, 1);
    Check("triangles");
}

// Tori, tubes, rings, cones, lathes, extrusions and patches in every state,
// at two torus segment counts; the patches' squares are hidden, so that
// the redraw draws them straight from their points.
TEST_F(FrameGolden, BuiltKinds) {
    OpenScreen("800");
    InitViewportDefaults();
    ComputeLayoutValues(0);
    Config.ShowControlPoint = 0;
    Config.TorusSegment = 17;
    AddRandomBuiltKinds(150, 4242, 8);
    const float eye[3] = {2, -5, 15}, at[3] = {0, 0.5f, 0};
    IncrementCameraCount();
    InitCamera(CameraCount, eye, at);
    CurrentCamera = CameraCount;
    CameraTable[CurrentCamera].roll = -23;
    RedrawViewports(AllViewports, 1);
    Config.TorusSegment = 4;
    RedrawViewports(AllViewports, 0);
    Check("built-kinds");

    EmptyScene();
    Config.TorusSegment = 10;
    EveryKind("640");
    RedrawViewports(AllViewports, 1);
    Check("every-kind-no-squares");
}

}  // namespace
