// Saving and loading a large scene: N objects of which 30 (or fewer, in
// proportion) carry a full triangle store of 20000 triangles. Sizes are a
// quarter, half and all of 20000 objects and 30 stores; bytes/s counts the
// scene file's size. BM_PlainRead reads the same file with fread alone: the
// limit the reader could reach. BM_SaveBesideToChars and
// BM_LoadBesideFromChars time the largest scene's save and load beside their
// yardsticks in the same iterations (std::to_chars making the numbers the
// save made, with the same precisions, into a file; a std::from_chars pass
// over every token of the file) and give the ratios (goals: 1.3 and 2). The
// load ends with the redraw of the four views that a load must make; it is
// also timed alone, and "ratio without redraw" leaves it out.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "yardsticks.h"

namespace {

std::string folder;

void MountDrive() {
    if (!folder.empty()) return;
    char pattern[] = "/tmp/mirdan-bench-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("MIRDAN_DRIVE_B", folder.c_str(), 1);
    DosResetForTests();
    TestSetPollBudget(~0ULL >> 1);   // the reader's progress polls the input
    std::freopen("/dev/null", "w", stderr);   // status lines and boxes of the stand-ins
}

void BuildScene(int32_t objects, int32_t stores) {
    EmptyScene();
    for (int32_t i = 1; i <= objects; ++i) {
        ++ObjectCount;
        AllocateObjectRecord(ObjectCount);
        SceneObject& o = *ObjectTable[i];
        bool raw = i <= stores;
        o.type = raw ? static_cast<uint8_t>(ObjRawTriangles) : SceneObjectTypes[i % 9];
        for (int k = 0; k < 3; ++k) {
            o.scale[k] = 1.0f + k * 0.25f;
            o.translate[k] = static_cast<float>(i % 97) * 0.37f - k;
            o.rotate[k] = static_cast<float>((i * 7 + k * 30) % 360);
            o.textureScale[k] = 1;
        }
        o.color = static_cast<uint8_t>(i % 256);
        SetText(o.texture, "T_Gold_1A");
        SetText(o.sourceFile, "@");
        std::snprintf(o.name, sizeof o.name, "%s%04d", ObjectTypePrefix(o.type), i);
        o.dataIndex = -1;
        o.castShadows = 1;
        o.scaleTexture = 1;
        if (raw) {
            ReserveTriangleStore();
            for (int32_t t = 0; t < TrianglesPerStore; ++t) {
                float a[3] = {t * 0.001f, -0.5f, 0.25f}, b[3] = {0.5f, t * 0.0001f, -0.125f},
                      c[3] = {-0.75f, 0.5f, t * 0.00001f};
                StoreRawTriangle(a, b, c, t);
            }
        }
    }
    SceneFileName = "BIG.SCN";
}

int64_t FileBytes() { return static_cast<int64_t>(std::filesystem::file_size(folder + "/BIG.SCN")); }

// Arguments: objects, stores.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({5000, 7})->Args({10000, 15})->Args({20000, 30})->Unit(benchmark::kMillisecond)->UseRealTime();
}

void BM_SaveScene(benchmark::State& state) {
    MountDrive();
    BuildScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    for (auto _ : state) WriteSceneFile("B:\\BIG.SCN", 0, nullptr);
    state.SetBytesProcessed(state.iterations() * FileBytes());
    state.counters["MB"] = static_cast<double>(FileBytes()) / 1e6;
}

void BM_LoadScene(benchmark::State& state) {
    MountDrive();
    BuildScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    WriteSceneFile("B:\\BIG.SCN", 0, nullptr);
    for (auto _ : state) LoadWholeScene("B:\\BIG.SCN");
    if (ObjectCount != state.range(0)) state.SkipWithError("the scene did not load whole");
    state.SetBytesProcessed(state.iterations() * FileBytes());
    state.counters["MB"] = static_cast<double>(FileBytes()) / 1e6;
}

void BM_PlainRead(benchmark::State& state) {
    MountDrive();
    BuildScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    WriteSceneFile("B:\\BIG.SCN", 0, nullptr);
    std::vector<char> buffer(65536);
    for (auto _ : state) {
        FILE* file = std::fopen((folder + "/BIG.SCN").c_str(), "rb");
        size_t total = 0, got;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), file)) > 0) total += got;
        std::fclose(file);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * FileBytes());
}

void BM_SaveBesideToChars(benchmark::State& state) {
    MountDrive();
    BuildScene(20000, 30);
    const std::vector<FormattedNumber> numbers = NumbersOf([] { WriteSceneFile("B:\\BIG.SCN", 0, nullptr); });
    double save = 0, yardstick = 0;
    for (auto _ : state) {
        save += Seconds([] { WriteSceneFile("B:\\BIG.SCN", 0, nullptr); });
        yardstick += Seconds([&] { ToCharsPass(numbers, folder + "/NUMBERS.TXT"); });
    }
    ReportBeside(state, "save", save, "to_chars", yardstick, numbers.size());
    state.counters["MB"] = static_cast<double>(FileBytes()) / 1e6;
}

void BM_LoadBesideFromChars(benchmark::State& state) {
    MountDrive();
    BuildScene(20000, 30);
    WriteSceneFile("B:\\BIG.SCN", 0, nullptr);
    double load = 0, yardstick = 0, redraw = 0;
    size_t tokens = 0;
    for (auto _ : state) {
        load += Seconds([] { LoadWholeScene("B:\\BIG.SCN"); });
        yardstick += Seconds([&] { tokens = FromCharsPass(folder + "/BIG.SCN"); });
        // The redraw the load ends with, timed alone.
        redraw += Seconds([] { RedrawViewports(AllViewports, 1); });
    }
    if (ObjectCount != 20000) state.SkipWithError("the scene did not load whole");
    ReportBeside(state, "load", load, "from_chars", yardstick, tokens);
    state.counters["redraw ms"] = redraw / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ratio without redraw"] = (load - redraw) / yardstick;
}

BENCHMARK(BM_SaveScene)->Apply(Sizes);
BENCHMARK(BM_SaveBesideToChars)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LoadBesideFromChars)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LoadScene)->Apply(Sizes);
BENCHMARK(BM_PlainRead)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
