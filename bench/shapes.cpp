// The waits of the shape imports: a .RAW file of one object at the limit of
// 20000 triangles (1.3 MB of text) read and fitted into the unit box, and a
// height field built from a 1024 x 1024 grey picture at the default grid (20)
// and the finest the mesh-precision dialog offers (100). bytes/s counts the
// file read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

std::string folder;

void Prepare() {
    if (!folder.empty()) return;
    char pattern[] = "/tmp/mirdan-bench-XXXXXX";
    folder = mkdtemp(pattern);
    setenv("MIRDAN_DRIVE_B", folder.c_str(), 1);
    DosResetForTests();
    std::freopen("/dev/null", "w", stderr);   // status lines of the text screen
    MessageBoxAutoAnswer = 0;                  // the unit box question: Ok

    FILE* raw = std::fopen((folder + "/BIG.RAW").c_str(), "wb");
    std::fputs("Big\r\n", raw);
    for (int t = 0; t < TrianglesPerStore; ++t)
        std::fprintf(raw, "%.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f %.4f\r\n", t * 0.001, -0.5, 0.25, 0.5,
                     t * 0.0001, -0.125, -0.75, 0.5, t * 0.00001);
    std::fclose(raw);

    FILE* picture = std::fopen((folder + "/HILL.TGA").c_str(), "wb");
    unsigned char header[18] = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 8, 0x20};
    std::fwrite(header, 1, sizeof header, picture);
    for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1024; ++x) std::fputc((x * 7 + y * 3) & 0xFF, picture);
    std::fclose(picture);
}

int64_t Bytes(const char* name) { return static_cast<int64_t>(std::filesystem::file_size(folder + "/" + name)); }

void BM_ImportRawFile(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        EmptyScene();
        if (ImportRawFile("B:\\BIG.RAW", 1) != 1) state.SkipWithError("import failed");
    }
    state.SetBytesProcessed(state.iterations() * Bytes("BIG.RAW"));
    EmptyScene();
}
BENCHMARK(BM_ImportRawFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildHeightField(benchmark::State& state) {
    Prepare();
    Config.HFPrecision = static_cast<int>(state.range(0));
    for (auto _ : state) {
        EmptyScene();
        if (!BuildHeightField("B:\\HILL.TGA", 1)) state.SkipWithError("build failed");
    }
    state.SetBytesProcessed(state.iterations() * Bytes("HILL.TGA"));
    state.counters["triangles"] = TriangleStores[0] ? TriangleStores[0]->lastTriangle + 1 : 0;
    EmptyScene();
}
BENCHMARK(BM_BuildHeightField)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
