// A full redraw of the four viewports (background, grid, axes, rulers,
// every object in the three orthographic views and the camera view) at
// 1024 x 768: 20000 objects of every kind, and 30 full triangle stores.
// Frames per second, and line pixels per second: the pixels of the
// objects' segments inside the viewports, counted once outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/projection.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "modeller/views/wire_buffer.h"
#include "platform/testing.h"

namespace {

void OpenScreen() {
    setenv("MIRDAN_VIDEO", "headless", 1);
    TestResetPlatform();
    TestSetTextEcho(false);
    TestSetPollBudget(~0ULL >> 1);
    Config.GraphicMode = "1024";
    Config.PaletteInterface = 256;
    InitGraphics();
    RestorePalette();
    FourViewports = 1;
    CurrentViewport = 0;
    ComputeLayoutValues(0);
    InitViewportDefaults();
    for (int v = 0; v < 3; ++v) Viewports[v].zoom = 20;
    AllocateScratchObject();
}

void EveryKind(int count) {
    EmptyScene();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-10, 10), size(0.1f, 0.6f), turn(0, 360);
    const uint8_t kinds[] = {ObjCylinder, ObjSphere, ObjBox,   ObjCone,    ObjTorus,   ObjTube,
                             ObjPlaneY,   ObjDisk,   ObjPyramid, ObjHalfSphere, ObjRing, ObjTruncatedCone};
    for (int i = 0; i < count; ++i) {
        if (!CreateSceneObject(kinds[i % (sizeof kinds)], 0)) break;
        SceneObject& o = *ObjectTable[ObjectCount];
        o.translate[0] = place(rng), o.translate[1] = place(rng), o.translate[2] = place(rng);
        o.scale[0] = o.scale[1] = o.scale[2] = size(rng);
        o.rotate[0] = turn(rng), o.rotate[1] = turn(rng);
        o.color = static_cast<uint8_t>(10 + i % 200);
        o.shape[0] = 0.5f, o.shape[1] = 0.25f;
    }
}

void FullStores() {
    EmptyScene();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    for (int s = 0; s < TriangleStoreCapacity; ++s) {
        if (!CreateSceneObject(ObjRawTriangles, 0) || !ReserveTriangleStore()) break;
        SceneObject& o = *ObjectTable[ObjectCount];
        o.translate[0] = static_cast<float>(s % 6) * 2.5f - 6, o.translate[1] = static_cast<float>(s / 6) * 2.5f - 5;
        for (int t = 0; t < TrianglesPerStore; ++t) {
            const float a[3] = {unit(rng), unit(rng), unit(rng)};
            const float b[3] = {a[0] + 0.05f, a[1], a[2]}, c[3] = {a[0], a[1] + 0.05f, a[2]};
            StoreRawTriangle(a, b, c, t);
        }
        o.dataIndex = LastTriangleStore;
    }
}

// Pixels of a segment inside the box 0..w, 0..h (Liang-Barsky clip, then
// the longer side of what is left, plus one).
int64_t ClippedPixels(double x1, double y1, double x2, double y2, double w, double h) {
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x1, w - x1, y1, h - y1};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return 0;
            continue;
        }
        const double r = q[k] / p[k];
        if (p[k] < 0 && r > t0) t0 = r;
        if (p[k] > 0 && r < t1) t1 = r;
    }
    if (t0 > t1) return 0;
    const double ax = std::fabs(dx * (t1 - t0)), ay = std::fabs(dy * (t1 - t0));
    return static_cast<int64_t>(ax > ay ? ax : ay) + 1;
}

// Pixels of every object segment a redraw draws.
int64_t LinePixels() {
    int64_t pixels = 0;
    for (int v = 0; v < ViewportCount; ++v) {
        if (v == ViewCamera) PrepareCameraView();
        const double w = Viewports[v].width - 2, h = Viewports[v].height - 2;
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            const int32_t last = v == ViewCamera ? PlaceObjectCamera(i, false, true) : PlaceObjectOrthographic(i, v, false);
            const int hAxis = v == ViewCamera ? 0 : ViewHorizontalAxis(v), vAxis = v == ViewCamera ? 1 : ViewVerticalAxis(v);
            for (int32_t k = 1; k <= last; ++k) {
                const WirePoint &a = WireBuffer[k - 1], &b = WireBuffer[k];
                if (b.penUp || (v == ViewCamera && (a.z >= 0 || b.z >= 0))) continue;
                const float* pa = &a.x;
                const float* pb = &b.x;
                pixels += ClippedPixels(ViewPixel(pa[hAxis]), ViewPixel(pa[vAxis]), ViewPixel(pb[hAxis]), ViewPixel(pb[vAxis]), w, h);
            }
        }
    }
    return pixels;
}

void Redraw(benchmark::State& state) {
    const int64_t pixels = LinePixels();
    for (auto _ : state) {
        RedrawViewports(AllViewports, 1);
        benchmark::ClobberMemory();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["line px/s"] =
        benchmark::Counter(static_cast<double>(pixels) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["line px/frame"] = static_cast<double>(pixels);
}

void BM_RedrawEveryKind(benchmark::State& state) {
    OpenScreen();
    EveryKind(static_cast<int>(state.range(0)));
    Redraw(state);
    EmptyScene();
}

void BM_RedrawFullTriangleStores(benchmark::State& state) {
    OpenScreen();
    FullStores();
    Redraw(state);
    EmptyScene();
}

}  // namespace

BENCHMARK(BM_RedrawEveryKind)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawFullTriangleStores)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
