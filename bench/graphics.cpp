// The drawing primitives in pixels per second, beside a memset of the same
// bytes (the physical limit), and the cost of presenting one 1024x768 frame:
// the conversion through the DAC to RGB always, the SDL window as well when
// a display is there (run under xvfb-run for a virtual one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/dos.h"
#include "platform/font.h"
#include "platform/graph.h"
#include "platform/video.h"

namespace {

constexpr int Side = 256;   // boxes and images of 256 x 256 pixels

// Every benchmark in this file calls this first, so each starts from a freshly set mode. 0x105 is
// the VESA mode of 1024 x 768 in 256 colours; the coordinates and frame sizes below count on it.
void Screen(int mode = 0x105) {
    VideoSetMode(mode);
    GraphResetState();
}

void BM_Memset(benchmark::State& state) {
    Screen();
    for (auto _ : state) {
        std::memset(VideoPixels(), 7, Side * Side);
        // ClobberMemory makes the compiler assume that memory is read here, so the stores into the
        // screen cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Side * Side);
}

void BM_FilledBox(benchmark::State& state) {
    Screen();
    GraphSetPlotAction(state.range(0) ? GraphXor : GraphReplace);
    int colour = 1;
    for (auto _ : state) {
        GraphSetColour(colour++ & 0xFF);
        // The corners are inclusive, hence the - 1: 100 to 355 is 256 pixels each way, as the Side
        // * Side count expects.
        GraphRectangle(GraphFill, 100, 100, 100 + Side - 1, 100 + Side - 1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Side * Side);
    state.SetLabel(state.range(0) ? "xor" : "replace");
}

void BM_Lines(benchmark::State& state) {
    Screen();
    std::mt19937 rng(1);
    std::vector<int32_t> coords(4096);
    for (size_t i = 0; i < coords.size(); i += 2) {
        coords[i] = static_cast<int32_t>(rng() % 1024);
        coords[i + 1] = static_cast<int32_t>(rng() % 768);
    }
    int64_t pixels = 0;
    size_t k = 0;
    for (auto _ : state) {
        int32_t x1 = coords[k], y1 = coords[k + 1], x2 = coords[k + 2], y2 = coords[k + 3];
        // k runs 0, 4, ... 4088, and then 4092 % 4092 brings it back to 0, so k + 3 reaches at
        // most 4091 and stays inside the 4096 coordinates.
        k = (k + 4) % (coords.size() - 4);
        GraphSetColour(static_cast<int>(k & 0xFF));
        GraphLine(x1, y1, x2, y2);
        // Lines differ in length, so their pixels are summed: the longer axis plus one, 11 for a
        // line from (0,0) to (10,3).
        pixels += std::max(std::abs(x2 - x1), std::abs(y2 - y1)) + 1;
    }
    state.SetItemsProcessed(pixels);
}

void BM_Text(benchmark::State& state) {
    Screen();
    // The library may call this function several times to settle the iteration count; the flag
    // keeps the font file from being registered again.
    static bool registered = false;
    if (!registered) {
        registered = true;
        FontRegisterFile(DosFromHostPath(MIRDAN_SOURCE_DIR "/data/SYSTEM/MODELLER.FON").c_str());
    }
    FontSelect("h2t'MS Sans Serif'w2bp");
    const char* text = "The quick brown fox jumps over the lazy dog 0123456789";
    const int64_t area = int64_t{FontTextWidth(text)} * FontHeight();
    for (auto _ : state) {
        // Set in every pass, so that each one draws at the same place whatever GraphText does to
        // the current position.
        GraphMoveTo(10, 100);
        GraphText(text);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * area);
}

void BM_ImageGet(benchmark::State& state) {
    Screen();
    std::vector<uint8_t> block(GraphImageSize(0, 0, Side - 1, Side - 1));
    for (auto _ : state) {
        GraphGetImage(100, 100, 100 + Side - 1, 100 + Side - 1, block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Side * Side);
}

void BM_ImagePut(benchmark::State& state) {
    Screen();
    std::vector<uint8_t> block(GraphImageSize(0, 0, Side - 1, Side - 1));
    GraphGetImage(0, 0, Side - 1, Side - 1, block.data());
    for (auto _ : state) {
        GraphPutImage(100, 100, block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Side * Side);
}

void BM_ConvertFrame1024(benchmark::State& state) {
    Screen(0x105);
    std::vector<uint32_t> rgb(1024 * 768);
    for (auto _ : state) {
        VideoConvertToRgb(rgb.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}

void BM_PresentWindow1024(benchmark::State& state) {
    Screen(0x105);
    GraphSetColour(3);
    GraphRectangle(GraphFill, 0, 0, 1023, 767);
    for (auto _ : state) {
        // Nothing is drawn inside the loop, so the frame is marked dirty by hand before each
        // present.
        VideoMarkDirty();
        PlatformPresentIfDirty(true);
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}

}  // namespace

BENCHMARK(BM_Memset);
BENCHMARK(BM_FilledBox)->Arg(0)->Arg(1);
BENCHMARK(BM_Lines);
BENCHMARK(BM_Text);
BENCHMARK(BM_ImageGet);
BENCHMARK(BM_ImagePut);
BENCHMARK(BM_ConvertFrame1024);

int main(int argc, char** argv) {
    // MIRDAN_VIDEO is set before ActiveDisplay is asked for, and the 1 overwrites a value from
    // outside. An empty DISPLAY counts as none. The window benchmark is registered at run time,
    // only when the display is not headless.
    const char* display = std::getenv("DISPLAY");
    if (display && *display) {
        setenv("MIRDAN_VIDEO", "sdl", 1);
        if (!ActiveDisplay().Headless()) benchmark::RegisterBenchmark("BM_PresentWindow1024", BM_PresentWindow1024);
    } else {
        setenv("MIRDAN_VIDEO", "headless", 1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
