// 3D text: glyphs laid out and triangulated per second, and raw triangles
// written per second, for a paragraph of DejaVuSans with bevels at three
// text lengths.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "modeller/shapes/text3d_run.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kParagraph =
    "The quick brown fox jumps over the lazy dog while a raytracer renders the scene, "
    "casting rays through every pixel, bouncing light from walls of text with bevelled edges. ";

TrueTypeFont& Font() {
    static TrueTypeFont font;
    static bool opened = false;
    if (!opened) {
        OpenTrueTypeFont(font, kFont, 3, 1, 1033);
        opened = true;
    }
    return font;
}

FontOptions ParagraphOptions(size_t length) {
    FontOptions o;
    std::string text;
    while (text.size() < length) text += kParagraph;
    text.resize(length);
    for (char c : text) o.text.push_back(static_cast<unsigned char>(c));
    o.textLength = static_cast<uint16_t>(length);
    o.depth = 1.0;
    o.outputFormat = FontOutputRaw;
    o.precision = 4;
    o.frontBevelInset = o.backBevelInset = o.frontBevelDepth = o.backBevelDepth = 0.012;
    return o;
}

void BM_TriangulateParagraph(benchmark::State& state) {
    TrueTypeFont& font = Font();
    if (font.status != TrueTypeReady) {
        state.SkipWithError("DejaVuSans.ttf cannot be opened");
        return;
    }
    FontOptions o = ParagraphOptions(static_cast<size_t>(state.range(0)));
    size_t triangles = 0;
    for (auto _ : state) {
        TextShapeLists lists;
        benchmark::DoNotOptimize(LayOutTextShape(font, o, lists));
        triangles = lists.frontFaces.triangles.size() + lists.backFaces.triangles.size() +
                    lists.frontBevels.triangles.size() + lists.backBevels.triangles.size() +
                    lists.sideWalls.triangles.size();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["glyphs/s"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate);
    state.counters["triangles"] = static_cast<double>(triangles);
}

void BM_WriteParagraph(benchmark::State& state) {
    TrueTypeFont& font = Font();
    if (font.status != TrueTypeReady) {
        state.SkipWithError("DejaVuSans.ttf cannot be opened");
        return;
    }
    FontOptions o = ParagraphOptions(static_cast<size_t>(state.range(0)));
    TextShapeLists lists;
    LayOutTextShape(font, o, lists);
    FILE* out = std::fopen("/dev/null", "wb");
    int64_t written = 0;
    for (auto _ : state) {
        written += WriteRawTriangleList(out, lists.frontFaces, o.precision);
        written += WriteRawTriangleList(out, lists.backFaces, o.precision);
        written += WriteRawTriangleList(out, lists.frontBevels, o.precision);
        written += WriteRawTriangleList(out, lists.backBevels, o.precision);
        written += WriteRawTriangleList(out, lists.sideWalls, o.precision);
    }
    std::fclose(out);
    state.SetItemsProcessed(written);
    state.counters["triangles/s"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TriangulateParagraph)->Arg(16)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteParagraph)->Arg(16)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
