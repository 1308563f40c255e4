/*
 * Fills the global object, camera and light tables with scenes for drawing tests, from one of each
 * object kind to seeded random ones. The builders share one pattern: create an object, find it at
 * the new ObjectCount, then set its placement, colour and shape data through ObjectTable. Lights
 * and cameras likewise increment a count and initialise the entry it now names. The random
 * builders draw from a generator seeded by the caller, and GiveDrawingState and
 * GiveFarAndBrokenValues alter objects that already exist.
 */
#include "demo_scene.h"
#include "support/test_random.h"

#include <limits>

#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"

// Numbering starts at 1 and i must not be lower, since 0 would index before the table. Colours
// repeat after 30: 1 and 31 both give 10, 30 gives 189.
uint8_t DemoColour(int32_t i) {
    static const uint8_t colours[30] = {10,  11,  12,  26,  44,  45,  59,  60,  61,  63,  64,  68,  72,  75,  92,
                                        108, 122, 140, 156, 165, 168, 172, 192, 210, 239, 241, 252, 253, 231, 189};
    return colours[(i - 1) % 30];
}

void BuildEveryKindScene() {
    int k = 0;
    for (uint8_t type : SceneObjectTypes) {
        // A kind that cannot be created takes no grid cell, because k advances only after a
        // success.
        if (!CreateSceneObject(type, 0)) continue;
        const int32_t slot = ObjectCount;
        SceneObject& o = *ObjectTable[slot];
        // For k = 7, column and row are both 1, which puts the object at x -3.9, y -2.6, z 0.3.
        const float column = static_cast<float>(k % 6), row = static_cast<float>(k / 6);
        o.translate[0] = column * 2.6f - 6.5f;
        o.translate[1] = row * 2.6f - 5.2f;
        o.translate[2] = column * 1.3f - row * 1.0f;
        o.scale[0] = o.scale[1] = o.scale[2] = 1;
        o.rotate[0] = 20, o.rotate[1] = 30, o.rotate[2] = 0;
        o.color = DemoColour(slot);
        ++k;
        switch (type) {
        case ObjTorus:
        case ObjQuarterTorus:
            o.shape[0] = 0.75f, o.shape[1] = 0.25f;
            o.scale[1] = 0.25f;
            break;
        case ObjTube:
        case ObjRing:
        case ObjQuarterTube: o.shape[0] = 0.5f; break;
        case ObjTruncatedCone: o.shape[0] = 0.4f; break;
        case ObjExtruded: {
            // Outer points and inner notches alternate around the outline, making a five-pointed
            // star.
            const float star[10][2] = {{0, -1},     {0.22f, -0.3f}, {0.95f, -0.3f}, {0.36f, 0.1f}, {0.59f, 0.8f},
                                       {0, 0.38f},  {-0.59f, 0.8f}, {-0.36f, 0.1f}, {-0.95f, -0.3f}, {-0.22f, -0.3f}};
            for (const auto& p : star) AppendObjectVertex(slot, p[0], p[1], 0);
            break;
        }
        case ObjLathe:
        case ObjSurfaceOfRevolution: {
            const float vase[6][2] = {{0.3f, 1}, {0.9f, 0.6f}, {1, 0}, {0.6f, -0.5f}, {0.35f, -0.8f}, {0.6f, -1}};
            for (const auto& p : vase) AppendObjectVertex(slot, p[0], p[1], 0);
            break;
        }
        case ObjBezierPatch:
            // A 4 x 4 control net over -1..1 in x and z. The four inner points (q = 5, 6, 9, 10)
            // get y = 1 and the rim -0.6, so the patch is curved, not flat.
            for (int q = 0; q < 16; ++q) {
                const float x = (q % 4) / 1.5f - 1, z = (q / 4) / 1.5f - 1;
                const bool inner = (q % 4 == 1 || q % 4 == 2) && (q / 4 == 1 || q / 4 == 2);
                AppendObjectVertex(slot, x, inner ? 1.0f : -0.6f, z);
            }
            o.shape[0] = 0.01f, o.shape[1] = 3, o.shape[2] = 3;
            break;
        case ObjBSplinePath:
            // A path is made only if creation attached none, and the index is tested again because
            // this call may leave it negative.
            if (o.dataIndex < 0) CreateDefaultBSplinePath(slot);
            if (o.dataIndex >= 0) {
                BSplinePath& path = *BSplinePaths[o.dataIndex];
                // lastVertex is itself a valid index, hence <=. Alternating y turns the path into
                // a zigzag.
                for (int j = 0; j <= path.lastVertex; ++j) {
                    path.vertices[j].y = (j % 2 ? 0.8f : -0.8f);
                    path.vertices[j].radius = 0.15f;
                }
            }
            break;
        case ObjRawTriangles:
        case ObjHeightField:
            if (ReserveTriangleStore()) {
                // A small pyramid of four faces.
                const float apex[3] = {0, -1, 0}, c[4][3] = {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}};
                // The modulo closes the ring: face 3 joins corners 3 and 0. The base stays open.
                for (int t = 0; t < 4; ++t) StoreRawTriangle(apex, c[t], c[(t + 1) % 4], t);
                // Ties the object to the store just filled; this must happen before another store
                // is reserved.
                o.dataIndex = LastTriangleStore;
            }
            break;
        default: break;
        }
    }
    const float eye[3] = {4, -7, 18}, at[3] = {0, 0, 0}, lamp[3] = {-5, -7, 6};
    IncrementCameraCount();
    InitCamera(CameraCount, eye, at);
    CurrentCamera = CameraCount;
    IncrementOmniLightCount();
    InitOmniLight(OmniLightCount, lamp);
}

void AddDemoLights() {
    // spotAt is the target of both the spot and the cylindrical light; the area light takes only a
    // position.
    const float spotAt[3] = {0, 0, 0}, spot[3] = {6, -6, 4}, area[3] = {-6, -4, -3}, cyl[3] = {2, -8, -6};
    IncrementSpotLightCount();
    InitSpotLight(SpotLightCount, spot, spotAt);
    IncrementAreaLightCount();
    InitAreaLight(AreaLightCount, area);
    IncrementCylindricalLightCount();
    InitCylindricalLight(CylindricalLightCount, cyl, spotAt);
}

void AddRandomTriangleStores(int stores, int triangles, uint64_t seed, float depthSpread) {
    TestRandom r{seed};
    for (int s = 0; s < stores; ++s) {
        // Either failure ends the whole run, so fewer than `stores` objects may get triangles.
        if (!CreateSceneObject(ObjRawTriangles, 0) || !ReserveTriangleStore()) return;
        SceneObject& o = *ObjectTable[ObjectCount];
        o.translate[0] = static_cast<float>(s) * 3 - 3;
        o.rotate[1] = static_cast<float>(s) * 25;
        o.scale[0] = o.scale[1] = o.scale[2] = 1.5f;
        // Colours go 40, 70, 100 and so on; from s = 8 the cast wraps, 280 becoming 24.
        o.color = static_cast<uint8_t>(40 + s * 30);
        for (int t = 0; t < triangles; ++t) {
            const float a[3] = {r.Uniform(-1, 1), r.Uniform(-1, 1), r.Uniform(-1, 1)};
            // b keeps the z of a, and c keeps its x, so the triangles stay small except for the
            // depth of c.
            const float b[3] = {a[0] + r.Uniform(-0.2f, 0.2f), a[1] + r.Uniform(-0.2f, 0.2f), a[2]};
            const float c[3] = {a[0], a[1] + r.Uniform(-0.2f, 0.2f), a[2] + r.Uniform(-depthSpread, depthSpread)};
            StoreRawTriangle(a, b, c, t);
        }
        o.dataIndex = LastTriangleStore;
    }
}

void AddRandomBuiltKinds(int count, uint64_t seed, float spread) {
    static const uint8_t kinds[] = {ObjTorus, ObjQuarterTorus, ObjRing,    ObjTruncatedCone,       ObjTube,
                                    ObjQuarterTube, ObjLathe,  ObjExtruded, ObjSurfaceOfRevolution, ObjBezierPatch};
    TestRandom r{seed};
    for (int n = 0; n < count; ++n) {
        // sizeof equals the number of kinds only because each element is one byte.
        const uint8_t type = kinds[r.Next() % sizeof kinds];
        if (!CreateSceneObject(type, 0)) return;
        const int32_t slot = ObjectCount;
        SceneObject& o = *ObjectTable[slot];
        for (int k = 0; k < 3; ++k) {
            o.translate[k] = r.Uniform(-spread, spread);
            // About one scale in nine is negative, which mirrors the object along that axis.
            o.scale[k] = r.Uniform(0.1f, 2.0f) * (r.Next() % 9 == 0 ? -1.0f : 1.0f);
            // A quarter of the angles are exactly zero; the others may exceed a full turn either
            // way.
            o.rotate[k] = r.Next() % 4 == 0 ? 0.0f : r.Uniform(-400, 400);
        }
        o.shape[0] = r.Uniform(0.1f, 1.2f), o.shape[1] = r.Uniform(0.05f, 0.6f);
        o.color = static_cast<uint8_t>(r.Next() % 256);
        // A patch needs its full 16 points; the other vertex kinds get 0 to 8, so empty outlines
        // occur too.
        const int vertices = type == ObjBezierPatch ? 16 : static_cast<int>(r.Next() % 9);
        if (type == ObjLathe || type == ObjSurfaceOfRevolution || type == ObjExtruded || type == ObjBezierPatch) {
            // Clears whatever list the object has, so it ends up with exactly `vertices` points.
            FreeObjectVertexList(slot);
            for (int k = 0; k < vertices; ++k)
                AppendObjectVertex(slot, r.Uniform(-1, 1), r.Uniform(-1, 1), type == ObjBezierPatch ? r.Uniform(-1, 1) : 0);
        }
        GiveDrawingState(o, r.Next());
    }
}

// Fields are only set, never cleared, so states add up if applied twice to one object. A pick of
// 13 leaves 5, the combined case; remainders 6 and 7 change nothing.
void GiveDrawingState(SceneObject& o, uint32_t pick) {
    switch (pick % 8) {
    case 0: o.selected = 1; break;
    case 1: o.frozen = 1; break;
    case 2: o.csgPartner = 1, o.csgRole = CsgUnion; break;
    case 3: o.displayMode = DisplayCubic; break;
    case 4: o.hidden = 1; break;
    case 5: o.frozen = 1, o.csgPartner = 2, o.selected = 1; break;
    default: break;
    }
}

// Slot 9 is the highest touched, so at least nine objects must exist; 7 and 8 keep their values as
// unbroken neighbours.
void GiveFarAndBrokenValues() {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    ObjectTable[1]->scale[0] = 1e7f;
    ObjectTable[2]->translate[1] = 3e9f;
    ObjectTable[3]->scale[1] = inf;
    ObjectTable[4]->rotate[0] = nan;
    ObjectTable[5]->translate[0] = -2e5f;
    ObjectTable[6]->scale[2] = 4e4f;
    ObjectTable[9]->translate[2] = -inf;
}
