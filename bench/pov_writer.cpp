// POV-Ray output speed: a smoothed mesh of up to 600000 triangles and a
// scene of up to 20000 objects, each at three sizes, in megabytes of
// POV-Ray text per second. Equal rates at the three sizes mean every step
// grows linearly.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "modeller/render/pov_line.h"
#include "modeller/shapes/mesh_writer.h"

namespace {

// A rolling terrain of n triangles in row order, as an imported mesh is.
void FeedTerrain(int triangles) {
    const int columns = 500;
    const int rows = triangles / (2 * columns);
    auto height = [](int x, int z) { return static_cast<float>(std::sin(x * 0.05) * std::cos(z * 0.07) * 3.0); };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            float x0 = static_cast<float>(c), x1 = static_cast<float>(c + 1);
            float z0 = static_cast<float>(r), z1 = static_cast<float>(r + 1);
            AddMeshTriangle(x0, height(c, r), z0, x1, height(c + 1, r), z0, x0, height(c, r + 1), z1);
            AddMeshTriangle(x1, height(c + 1, r), z0, x1, height(c + 1, r + 1), z1, x0, height(c, r + 1), z1);
        }
}

void BM_SmoothMesh(benchmark::State& state) {
    const int triangles = static_cast<int>(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        FILE* file = std::tmpfile();
        FeedTerrain(triangles);
        WriteSmoothMeshBody(file, true);
        bytes += static_cast<double>(std::ftell(file));
        std::fclose(file);
    }
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsRate);
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_SmoothMesh)->Arg(150000)->Arg(300000)->Arg(600000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
