// A full redraw of the four viewports (background, grid, axes, rulers,
// every object in the three orthographic views and the camera view) at
// 1024 x 768, for 20000 spheres, 20000 boxes, 20000 objects of every kind
// and 30 full triangle stores, beside its yardstick: a plain Bresenham
// drawing the same frame's segments (recorded from one redraw and cut to
// their visible parts beforehand) into the same framebuffer. Both run in every
// iteration, one after the other, and the counters give each one's time
// per frame and their ratio (redraw / plain, the goal being at most 1.2).
// The redraw runs as the program runs it (helper threads for the left, top
// and camera views, each placed on one and drawn on another where there
// are cores enough), with one helper per view ("unpipelined") and on one
// thread ("1-core").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/palette.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/testing.h"
#include "platform/video.h"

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

// `count` objects of the kinds given, at random places, sizes and turns.
void Objects(int count, const std::vector<uint8_t>& kinds) {
    EmptyScene();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-10, 10), size(0.1f, 0.6f), turn(0, 360);
    for (int i = 0; i < count; ++i) {
        if (!CreateSceneObject(kinds[static_cast<size_t>(i) % kinds.size()], 0)) break;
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

// The visible part of each recorded segment (Liang-Barsky against its clip,
// the ends rounded and kept inside the clip); invisible ones are dropped.
std::vector<TestDrawnSegment> VisibleParts(const std::vector<TestDrawnSegment>& segments) {
    std::vector<TestDrawnSegment> visible;
    visible.reserve(segments.size());
    for (const TestDrawnSegment& s : segments) {
        const double x0 = s.x1, y0 = s.y1, dx = static_cast<double>(s.x2) - s.x1, dy = static_cast<double>(s.y2) - s.y1;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {x0 - s.clipX1, s.clipX2 - x0, y0 - s.clipY1, s.clipY2 - y0};
        double t0 = 0, t1 = 1;
        bool outside = false;
        for (int k = 0; k < 4 && !outside; ++k) {
            if (p[k] == 0) {
                outside = q[k] < 0;
                continue;
            }
            const double r = q[k] / p[k];
            if (p[k] < 0 && r > t0) t0 = r;
            if (p[k] > 0 && r < t1) t1 = r;
        }
        if (outside || t0 > t1) continue;
        auto clampX = [&](double v) { return static_cast<int32_t>(std::clamp(std::lround(v), long{s.clipX1}, long{s.clipX2})); };
        auto clampY = [&](double v) { return static_cast<int32_t>(std::clamp(std::lround(v), long{s.clipY1}, long{s.clipY2})); };
        TestDrawnSegment c = s;
        c.x1 = clampX(x0 + t0 * dx), c.y1 = clampY(y0 + t0 * dy);
        c.x2 = clampX(x0 + t1 * dx), c.y2 = clampY(y0 + t1 * dy);
        visible.push_back(c);
    }
    return visible;
}

// The yardstick: the textbook Bresenham over segments already cut to their
// visible parts, replace mode.
int64_t PlainBresenham(const std::vector<TestDrawnSegment>& segments) {
    uint8_t* pixels = VideoPixels();
    const int32_t stride = VideoWidth();
    int64_t drawn = 0;
    for (const TestDrawnSegment& s : segments) {
        int32_t x = s.x1, y = s.y1;
        const int32_t dx = std::abs(s.x2 - s.x1), dy = -std::abs(s.y2 - s.y1);
        const int32_t sx = s.x1 < s.x2 ? 1 : -1, sy = s.y1 < s.y2 ? 1 : -1;
        int32_t error = dx + dy;
        for (;;) {
            pixels[static_cast<size_t>(y) * stride + x] = s.colour;
            ++drawn;
            if (x == s.x2 && y == s.y2) break;
            const int32_t e2 = 2 * error;
            if (e2 >= dy) error += dy, x += sx;
            if (e2 <= dx) error += dx, y += sy;
        }
    }
    return drawn;
}

void Compare(benchmark::State& state) {
    std::vector<TestDrawnSegment> segments;
    TestRecordSegments(&segments);
    RedrawViewports(AllViewports, 1);
    TestRecordSegments(nullptr);
    segments = VisibleParts(segments);
    double redraw = 0, oneCore = 0, plain = 0, onePerView = 0;
    int64_t pixels = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        SetRedrawThreadMinimum(-1);
        const auto t0 = Clock::now();
        RedrawViewports(AllViewports, 1);
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        pixels = PlainBresenham(segments);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        SetRedrawThreadMinimum(INT32_MAX);
        RedrawViewports(AllViewports, 1);
        benchmark::ClobberMemory();
        const auto t3 = Clock::now();
        SetRedrawThreadMinimum(-1);
        SetRedrawPipelines(0);
        RedrawViewports(AllViewports, 1);
        benchmark::ClobberMemory();
        SetRedrawPipelines(-1);
        onePerView += std::chrono::duration<double>(Clock::now() - t3).count();
        redraw += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
        oneCore += std::chrono::duration<double>(t3 - t2).count();
    }
    // Each view's objects alone, on one thread: the longest is about the
    // least a redraw on helper threads can take.
    SetRedrawThreadMinimum(INT32_MAX);
    static const char* const views[4] = {"front ms", "left ms", "top ms", "camera ms"};
    for (int k = 0; k < 4; ++k) {
        const auto t0 = Clock::now();
        for (int round = 0; round < 3; ++round) RedrawViewports(k, 0);
        state.counters[views[k]] = std::chrono::duration<double>(Clock::now() - t0).count() / 3 * 1e3;
    }
    SetRedrawThreadMinimum(-1);
    const double n = static_cast<double>(state.iterations());
    state.counters["redraw ms"] = redraw / n * 1e3;
    state.counters["plain ms"] = plain / n * 1e3;
    state.counters["ratio"] = redraw / plain;
    state.counters["1-core ms"] = oneCore / n * 1e3;
    state.counters["1-core ratio"] = oneCore / plain;
    state.counters["unpipelined ratio"] = onePerView / plain;
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["px/segment"] = static_cast<double>(pixels) / static_cast<double>(segments.size());
}

void BM_RedrawSpheres(benchmark::State& state) {
    OpenScreen();
    Objects(20000, {ObjSphere});
    Compare(state);
    EmptyScene();
}

void BM_RedrawBoxes(benchmark::State& state) {
    OpenScreen();
    Objects(20000, {ObjBox});
    Compare(state);
    EmptyScene();
}

void BM_RedrawEveryKind(benchmark::State& state) {
    OpenScreen();
    Objects(20000, {ObjCylinder, ObjSphere, ObjBox, ObjCone, ObjTorus, ObjTube, ObjPlaneY, ObjDisk, ObjPyramid,
                    ObjHalfSphere, ObjRing, ObjTruncatedCone});
    Compare(state);
    EmptyScene();
}

void BM_RedrawFullTriangleStores(benchmark::State& state) {
    OpenScreen();
    FullStores();
    Compare(state);
    EmptyScene();
}

}  // namespace

BENCHMARK(BM_RedrawSpheres)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RedrawBoxes)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RedrawEveryKind)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RedrawFullTriangleStores)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_MAIN();
