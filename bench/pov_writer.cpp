// POV-Ray output speed: a smoothed mesh of up to 600000 triangles and a
// scene of up to 20000 objects, each at three sizes, in megabytes of
// POV-Ray text per second. Equal rates at the three sizes mean every step
// grows linearly. The largest of each is also timed beside its yardstick in
// the same iterations: std::to_chars making the numbers the writer made, with
// the same precisions, into a file; the counters give the ratio (goal 1.3).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/pov_line.h"
#include "modeller/render/pov_writer.h"
#include "modeller/shapes/mesh_writer.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "yardsticks.h"

namespace {

// A rolling terrain of n triangles in row order, as an imported mesh is,
// made once; the writer is fed from it as from a triangle store.
using Triangle = std::array<float, 9>;
const std::vector<Triangle>& Terrain(int triangles) {
    static std::map<int, std::vector<Triangle>> made;
    std::vector<Triangle>& terrain = made[triangles];
    if (!terrain.empty()) return terrain;
    const int columns = 500;
    const int rows = triangles / (2 * columns);
    auto height = [](int x, int z) { return static_cast<float>(std::sin(x * 0.05) * std::cos(z * 0.07) * 3.0); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float x0 = static_cast<float>(c), x1 = static_cast<float>(c + 1);
            float z0 = static_cast<float>(r), z1 = static_cast<float>(r + 1);
            terrain.push_back({x0, height(c, r), z0, x1, height(c + 1, r), z0, x0, height(c, r + 1), z1});
            terrain.push_back({x1, height(c + 1, r), z0, x1, height(c + 1, r + 1), z1, x0, height(c, r + 1), z1});
        }
    return terrain;
}

// The terrain through the mesh writer into a scratch file buffered as the
// POV-Ray file is; returns the bytes written.
double WriteTerrain(int triangles) {
    const std::vector<Triangle>& terrain = Terrain(triangles);
    FILE* file = std::tmpfile();
    std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
    ReserveMeshTriangles(static_cast<int32_t>(terrain.size()));
    for (const Triangle& t : terrain) AddMeshTriangle(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8]);
    WriteSmoothMeshBody(file, true);
    const double bytes = static_cast<double>(std::ftell(file));
    std::fclose(file);
    return bytes;
}

void BM_SmoothMesh(benchmark::State& state) {
    const int triangles = static_cast<int>(state.range(0));
    double bytes = 0;
    Terrain(triangles);
    for (auto _ : state) bytes += WriteTerrain(triangles);
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_SmoothMesh)->Arg(150000)->Arg(300000)->Arg(600000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SmoothMeshBesideToChars(benchmark::State& state) {
    const std::string scratch = std::filesystem::temp_directory_path().string() + "/mirdan_bench_mesh.txt";
    const std::vector<FormattedNumber> numbers = NumbersOf([] { WriteTerrain(600000); });
    double writer = 0, yardstick = 0;
    for (auto _ : state) {
        writer += Seconds([] { WriteTerrain(600000); });
        yardstick += Seconds([&] { ToCharsPass(numbers, scratch); });
    }
    ReportBeside(state, "writer", writer, "to_chars", yardstick, numbers.size());
    std::filesystem::remove(scratch);
}
BENCHMARK(BM_SmoothMeshBesideToChars)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// A scene of n objects of the common kinds, each with a transform, half
// with a library texture, on drive C: below a scratch folder. Textures are
// checked against the shipped library, as they are by default.
void BuildScene(int objects, const std::string& folder) {
    EmptyScene();
    std::filesystem::create_directories(folder + "/POV");
    std::filesystem::create_directories(folder + "/IMAGES");
    std::filesystem::create_directories(folder + "/TEXTURE");
    std::filesystem::copy_file(MIRDAN_SOURCE_DIR "/data/TEXTURE/MIRDAN.TEX", folder + "/TEXTURE/MIRDAN.TEX",
                               std::filesystem::copy_options::overwrite_existing);
    std::string dos = DosFromHostPath(folder);
    Config.PathToPovScene = dos + "\\POV";
    Config.PathToRenderImage = dos + "\\IMAGES";
    Config.IncludeTexture = dos + "\\TEXTURE\\MIRDAN.TEX";
    Config.AnalyseTexture = 1;
    SceneFileName = "BENCH.SCN";
    const float eye[3] = {0, -5, 30}, target[3] = {0, 0, 0};
    IncrementCameraCount();
    InitCamera(1, eye, target);
    CurrentCamera = 1;
    const float light[3] = {10, -20, 20};
    IncrementOmniLightCount();
    InitOmniLight(1, light);
    const int types[] = {ObjSphere, ObjBox, ObjCylinder, ObjCone, ObjTorus, ObjSuperellipsoid, ObjTube, ObjHalfSphere};
    for (int i = 0; i < objects; ++i) {
        CreateSceneObject(types[i % 8], 0);
        SceneObject& o = *ObjectTable[ObjectCount];
        o.translate[0] = static_cast<float>(i % 100);
        o.translate[1] = -static_cast<float>((i / 100) % 100);
        o.translate[2] = static_cast<float>(i / 10000);
        o.rotate[1] = static_cast<float>(i % 360);
        o.scale[0] = 0.4f;
        o.shape[0] = 0.5f;
        o.shape[1] = 0.2f;
        if (i % 2) SetText(o.texture, "Gold_Bright");
    }
}

void BM_SceneFile(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    std::string folder = std::filesystem::temp_directory_path().string() + "/mirdan_bench_pov_" + std::to_string(objects);
    BuildScene(objects, folder);
    // The writer polls for a user abort at every object; no input comes here.
    // The clock is a screen's (see BM_SceneFileBesideToChars).
    TestSetPollBudget(UINT64_MAX);
    TestSetHeadlessRealClock(true);
    double bytes = 0;
    for (auto _ : state) {
        if (!WritePovScene()) state.SkipWithError("scene not written");
        bytes += static_cast<double>(std::filesystem::file_size(folder + "/POV/BENCH.POV"));
    }
    TestSetHeadlessRealClock(false);
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["objects"] = objects;
    EmptyScene();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SceneFile)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writer is timed twice in each iteration. First with the clock of a
// screen (the headless clock made to follow the host's): the status line
// "Generating object..." is then drawn once a frame, as a person at the
// screen sees it and waits for it ("ratio"). Then with the headless virtual
// clock the tests use, where each poll counts a millisecond and a status line
// goes out every 16 polls ("ratio virtual clock"). The status lines each way
// are counted too.
void BM_SceneFileBesideToChars(benchmark::State& state) {
    std::string folder = std::filesystem::temp_directory_path().string() + "/mirdan_bench_pov_yardstick";
    BuildScene(20000, folder);
    TestSetPollBudget(UINT64_MAX);
    const std::vector<FormattedNumber> numbers = NumbersOf([] { WritePovScene(); });
    double writer = 0, writerVirtual = 0, yardstick = 0;
    uint64_t lines = 0, linesVirtual = 0;
    auto timed = [](double& seconds, uint64_t& statusLines) {
        const uint64_t before = StatusLinesPrinted();
        seconds += Seconds([] { WritePovScene(); });
        statusLines += StatusLinesPrinted() - before;
    };
    for (auto _ : state) {
        TestSetHeadlessRealClock(true);
        timed(writer, lines);
        TestSetHeadlessRealClock(false);
        timed(writerVirtual, linesVirtual);
        yardstick += Seconds([&] { ToCharsPass(numbers, folder + "/NUMBERS.TXT"); });
    }
    ReportBeside(state, "writer", writer, "to_chars", yardstick, numbers.size());
    const double n = static_cast<double>(state.iterations());
    state.counters["ratio virtual clock"] = writerVirtual / yardstick;
    state.counters["status lines"] = static_cast<double>(lines) / n;
    state.counters["status lines virtual clock"] = static_cast<double>(linesVirtual) / n;
    EmptyScene();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SceneFileBesideToChars)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
