// Pictures: GIF encode and decode against giflib on the same 1024 x 768
// picture, TOVRASK's median cut (time and PSNR against the 24-bit source)
// against ImageMagick's "-colors 256", and Floyd-Steinberg throughput.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "modeller/render/gif_reader.h"
#include "platform/process.h"
#include "shared/colour_search.h"
#include "shared/interface_palette.h"
#include "tools/tga2gif/converter.h"

namespace {

// Runs a program from an argument vector in a folder, its output discarded;
// true when it ran and ended with status 0.
bool RunQuietly(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder) {
    ProcRequest request;
    request.program = program;
    request.arguments = arguments;
    request.directory = folder;
    request.environment = EnvSnapshot();
    request.stdinFile = "/dev/null";
    request.stdoutFile = "/dev/null";
    request.stderrFile = "/dev/null";
    // Starts as a failure, so only a status of 0 stored by the call can count as success.
    int status = -1;
    return ProcRunAndWait(request, status) == ProcOk && status == 0;
}

// The size of the one picture that all benchmarks here share. The +W and +H arguments given to
// povray repeat these numbers and must change with them, because a render of another size is
// dropped.
constexpr int kWidth = 1024, kHeight = 768;

// A POV-Ray render of the picture fixtures' scene at 1024 x 768, read from
// its PPM; empty when povray cannot run.
std::vector<uint8_t> RenderWithPovray() {
    std::vector<uint8_t> rgb;
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // string constant.
    char folder[] = "/tmp/mirdan-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return rgb;
    const std::string dir = folder;
    FILE* f = std::fopen((dir + "/s.pov").c_str(), "w");
    if (f == nullptr) return rgb;
    std::fputs("camera { location <0,1,-4> look_at <0,0.5,0> }\n"
               "light_source { <3,5,-4> rgb 1 }\n"
               "background { rgb <0.2,0.3,0.5> }\n"
               "sphere { <0,0.7,0>, 0.7 pigment { rgb <1,0.4,0.1> } }\n"
               "plane { y, 0 pigment { checker rgb 1 rgb <0,0.5,0> } }\n",
               f);
    std::fclose(f);
    // The file names are relative because the program runs inside dir. +fp asks for PPM output,
    // the format that the code below reads.
    if (RunQuietly("/usr/bin/povray", {"-d", "-p", "+W1024", "+H768", "+A0.3", "+fp", "+Or.ppm", "s.pov"}, dir) &&
        (f = std::fopen((dir + "/r.ppm").c_str(), "rb")) != nullptr) {
        // POV-Ray's PPM: "P6", a comment line, size, 255.
        char line[256];
        int w = 0, h = 0;
        bool sized = false;
        // Skips the lines that start with P or # and takes the first other line that holds two
        // numbers as the size, such as "1024 768".
        while (!sized && std::fgets(line, sizeof line, f) != nullptr) {
            if (line[0] != '#' && line[0] != 'P') sized = std::sscanf(line, "%d %d", &w, &h) == 2;
        }
        // The fgets comes last in the condition on purpose: it consumes the line with the maximum
        // value, which leaves the file at the first pixel byte for fread.
        if (sized && w == kWidth && h == kHeight && std::fgets(line, sizeof line, f) != nullptr) {
            rgb.resize(static_cast<size_t>(w) * h * 3);
            // A short read empties the result, so the caller falls back to the computed picture
            // instead of using half a render.
            if (std::fread(rgb.data(), 1, rgb.size(), f) != rgb.size()) rgb.clear();
        }
        std::fclose(f);
    }
    // Both files go first, since rmdir removes only an empty folder.
    std::remove((dir + "/s.pov").c_str());
    std::remove((dir + "/r.ppm").c_str());
    rmdir(folder);
    return rgb;
}

// The render, or without povray a picture with smooth shading, edges and a
// little grain.
const std::vector<uint8_t>& SourceRgb() {
    // Built once, on the first call. The benchmarks call this before their loops, so neither the
    // render nor the fallback is timed.
    static std::vector<uint8_t> rgb = [] {
        std::vector<uint8_t> render = RenderWithPovray();
        if (!render.empty()) return render;
        std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight * 3);
        uint32_t seed = 1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // A linear congruential generator with a fixed seed; the unsigned arithmetic
                // wraps, and the picture is the same in every run. The top three bits, 0 to 7,
                // less 4 give a grain of -4 to 3.
                seed = seed * 1664525u + 1013904223u;
                const int grain = static_cast<int>(seed >> 29) - 4;
                const double dx = x - 600.0, dy = y - 380.0;
                const bool ball = dx * dx + dy * dy < 200.0 * 200.0;
                const bool check = ((x / 64) + (y / 64)) % 2 == 0;
                double r, g, b;
                if (ball) {
                    // Light is full at (530, 310), up and left of the ball's centre at (600, 380),
                    // and falls in a straight line to 0.3 at 260 pixels from there: 130 pixels
                    // away it is 0.65.
                    const double light = 0.3 + 0.7 * std::max(0.0, 1.0 - std::hypot(dx + 70, dy + 70) / 260.0);
                    r = 255 * light, g = 100 * light, b = 30 * light;
                } else if (y > 400) {
                    r = check ? 230 : 20, g = check ? 230 : 140, b = check ? 230 : 20;
                } else {
                    r = 50 + y * 0.1, g = 80 + y * 0.15, b = 130 + y * 0.2;
                }
                uint8_t* p = &out[(static_cast<size_t>(y) * kWidth + x) * 3];
                // The grain can push a channel out of range, as 255 + 3 = 258; without the clamp
                // the cast to a byte would wrap that to 2.
                p[0] = static_cast<uint8_t>(std::clamp(static_cast<int>(r) + grain, 0, 255));
                p[1] = static_cast<uint8_t>(std::clamp(static_cast<int>(g) + grain, 0, 255));
                p[2] = static_cast<uint8_t>(std::clamp(static_cast<int>(b) + grain, 0, 255));
            }
        }
        return out;
    }();
    return rgb;
}

// Brings the 8-bit palette to the 6-bit scale by dropping two bits, so 255 becomes 63 and 128
// becomes 32.
void InterfacePalette6(uint8_t (&palette6)[256][3]) {
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) palette6[i][c] = static_cast<uint8_t>(InitialInterfacePalette[i][c] >> 2);
    }
}

// The picture as interface-palette indexes (what the encoders compress).
const std::vector<uint8_t>& SourceIndexes() {
    static std::vector<uint8_t> indexes = [] {
        uint8_t palette6[256][3];
        InterfacePalette6(palette6);
        ColourTable table;
        const std::vector<uint8_t>& rgb = SourceRgb();
        std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < out.size(); ++i) {
            // The pixel is shifted down like the palette, so that both sides of the search are on
            // the scale 0 to 63.
            out[i] = LookupCachedColour(table, palette6, rgb[i * 3] >> 2, rgb[i * 3 + 1] >> 2, rgb[i * 3 + 2] >> 2);
        }
        return out;
    }();
    return indexes;
}

// ---- Encoding ----------------------------------------------------------------

void BM_GifEncodeOurs(benchmark::State& state) {
    const std::vector<uint8_t>& pixels = SourceIndexes();
    static GifLzwEncoder encoder;
    size_t bytes = 0;
    for (auto _ : state) {
        char* data = nullptr;
        size_t size = 0;
        // Encoding into memory keeps the disk out of the time. The stream settles data and size
        // when it is closed, so size is read after fclose, and the buffer is then ours to free.
        FILE* f = open_memstream(&data, &size);
        BeginGifLzw(encoder, f, 8);
        for (uint8_t p : pixels) AddGifLzwPixel(encoder, p);
        EndGifLzw(encoder);
        std::fclose(f);
        bytes = size;
        std::free(data);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_GifEncodeOurs)->Unit(benchmark::kMillisecond);

// Stands in for a file with giflib: WriteToMemory appends to data, and ReadFromMemory takes bytes
// from position at onwards.
struct Memory {
    std::vector<uint8_t> data;
    size_t at = 0;
};
int WriteToMemory(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* m = static_cast<Memory*>(gif->UserData);
    m->data.insert(m->data.end(), bytes, bytes + length);
    return length;
}
int ReadFromMemory(GifFileType* gif, GifByteType* bytes, int length) {
    auto* m = static_cast<Memory*>(gif->UserData);
    // Near the end fewer bytes are handed over than asked for: with 10 left, a request for 255
    // returns 10 and the next one 0, which giflib sees as the end of the data.
    const size_t n = std::min<size_t>(static_cast<size_t>(length), m->data.size() - m->at);
    std::memcpy(bytes, m->data.data() + m->at, n);
    m->at += n;
    return static_cast<int>(n);
}

// The caller owns the map and must release it with GifFreeMapObject. GIF colours have 8 bits, so
// the palette goes in unshifted.
ColorMapObject* InterfaceColourMap() {
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    for (int i = 0; i < 256; ++i) {
        map->Colors[i].Red = InitialInterfacePalette[i][0];
        map->Colors[i].Green = InitialInterfacePalette[i][1];
        map->Colors[i].Blue = InitialInterfacePalette[i][2];
    }
    return map;
}

Memory EncodeWithGiflib(const std::vector<uint8_t>& pixels) {
    Memory memory;
    int error = 0;
    GifFileType* gif = EGifOpen(&memory, WriteToMemory, &error);
    ColorMapObject* map = InterfaceColourMap();
    EGifPutScreenDesc(gif, kWidth, kHeight, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kWidth, kHeight, false, nullptr);
    // EGifPutLine takes a pointer to non-const pixels, so each row goes through this copy and the
    // shared indexes stay untouched.
    std::vector<GifPixelType> row(kWidth);
    for (int y = 0; y < kHeight; ++y) {
        std::memcpy(row.data(), &pixels[static_cast<size_t>(y) * kWidth], kWidth);
        EGifPutLine(gif, row.data(), kWidth);
    }
    // Closing writes the end of the GIF through WriteToMemory, so memory is complete only after
    // this call.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return memory;
}

void BM_GifEncodeGiflib(benchmark::State& state) {
    const std::vector<uint8_t>& pixels = SourceIndexes();
    size_t bytes = 0;
    for (auto _ : state) bytes = EncodeWithGiflib(pixels).data.size();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}
BENCHMARK(BM_GifEncodeGiflib)->Unit(benchmark::kMillisecond);

// ---- Decoding ----------------------------------------------------------------

// The same GIF (made by giflib) for both decoders.
const Memory& EncodedPicture() {
    static Memory memory = EncodeWithGiflib(SourceIndexes());
    return memory;
}

void BM_GifDecodeOurs(benchmark::State& state) {
    // A copy of its own, because fmemopen wants a non-const buffer and the shared picture is
    // const.
    Memory memory = EncodedPicture();
    std::vector<uint8_t> buffer(static_cast<size_t>(kWidth) * kHeight + kImageBlockHeader);
    for (auto _ : state) {
        FILE* f = fmemopen(memory.data.data(), memory.data.size(), "rb");
        // SkipWithError does not leave the function, so the stream is still closed below; the loop
        // then ends.
        if (!ReadGifStream(f, buffer.data(), buffer.size(), false)) state.SkipWithError("decode failed");
        std::fclose(f);
    }
    // Checked after the loop, outside the timing, and so on the pixels of the last pass. They are
    // expected at the very start of buffer.
    if (std::memcmp(buffer.data(), SourceIndexes().data(), SourceIndexes().size()) != 0) {
        state.SkipWithError("pixels differ");
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_GifDecodeOurs)->Unit(benchmark::kMillisecond);

void BM_GifDecodeGiflib(benchmark::State& state) {
    Memory memory = EncodedPicture();
    for (auto _ : state) {
        // Rewinds the picture; otherwise the second pass would start at the end and read nothing.
        memory.at = 0;
        int error = 0;
        GifFileType* gif = DGifOpen(&memory, ReadFromMemory, &error);
        if (gif == nullptr || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib failed");
        DGifCloseFile(gif, &error);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_GifDecodeGiflib)->Unit(benchmark::kMillisecond);

// ---- Median cut --------------------------------------------------------------

double Psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // The mean squared error runs over all channel bytes of a, so b must be at least as long and a
    // must not be empty. An error of 1 gives about 48.1 dB; identical pictures give 99, as the
    // logarithm would be infinite.
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = static_cast<double>(a[i]) - b[i];
        sum += d * d;
    }
    const double mse = sum / static_cast<double>(a.size());
    return mse == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

// TOVRASK's median cut without dithering, in process; gives the mapped RGB.
std::vector<uint8_t> MedianCut(const std::vector<uint8_t>& rgb) {
    // Opened once and kept for the life of the process, since this function runs in every
    // iteration.
    static FILE* quiet = std::fopen("/dev/null", "w");
    Converter.out = quiet;
    Converter.paletteMode = PaletteMedianCut;
    // Converter is global and outlives the call, so without this the counts of the pass before
    // would be added to the new ones. The palette can be built only after all pixels have been
    // counted.
    ClearColourTable(Converter.table);
    for (size_t i = 0; i < rgb.size(); i += 3) CountColour(rgb[i] >> 2, rgb[i + 1] >> 2, rgb[i + 2] >> 2, 1);
    BuildMedianCutPalette();
    for (int i = 0; i < 256; ++i) {
        // Scales 0..63 to the full 0..255 with integer division: 63 gives 255 and 32 gives 129. A
        // shift by two would stop at 252.
        for (int c = 0; c < 3; ++c) Converter.palette8[i][c] = static_cast<uint8_t>(Converter.palette6[i][c] * 255 / 63);
    }
    MapTableToPalette();
    std::vector<uint8_t> out(rgb.size());
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // Uses the same 6-bit reduction as the counting loop, so each colour looked up here was
        // counted in the table before.
        const int index = MapColourToIndex(rgb[i] >> 2, rgb[i + 1] >> 2, rgb[i + 2] >> 2);
        std::memcpy(&out[i], Converter.palette8[index], 3);
    }
    return out;
}

void BM_MedianCutOurs(benchmark::State& state) {
    const std::vector<uint8_t>& rgb = SourceRgb();
    std::vector<uint8_t> mapped;
    // The time covers counting, building the palette and mapping every pixel; the PSNR is worked
    // out afterwards.
    for (auto _ : state) mapped = MedianCut(rgb);
    state.counters["PSNR_dB"] = Psnr(rgb, mapped);
}
BENCHMARK(BM_MedianCutOurs)->Unit(benchmark::kMillisecond)->Iterations(3);

// ImageMagick's convert -dither None -colors 256, run as a program on a PPM
// of the same picture (the time includes starting it).
void BM_MedianCutImageMagick(benchmark::State& state) {
    const std::vector<uint8_t>& rgb = SourceRgb();
    char folder[] = "/tmp/mirdan-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string in = std::string(folder) + "/in.ppm", out = std::string(folder) + "/out.ppm";
    // The input is written once, before the timed loop; each pass then converts the same file and
    // writes to the same output name.
    FILE* f = std::fopen(in.c_str(), "wb");
    std::fprintf(f, "P6\n%d %d\n255\n", kWidth, kHeight);
    std::fwrite(rgb.data(), 1, rgb.size(), f);
    std::fclose(f);
    for (auto _ : state) {
        if (!RunQuietly("/usr/bin/convert", {in, "-dither", "None", "-colors", "256", out}, folder))
            state.SkipWithError("convert failed");
    }
    std::vector<uint8_t> mapped(rgb.size());
    f = std::fopen(out.c_str(), "rb");
    int w = 0, h = 0, maxval = 0;
    if (f != nullptr && std::fscanf(f, "P6 %d %d %d", &w, &h, &maxval) == 3) {
        // fscanf stops right after the maximum value, so exactly one separator byte is left. A
        // blank at the end of the format would not do, as it could also swallow pixel bytes that
        // look like white space.
        std::fgetc(f);
        // The counter is set only when all pixels were read, so a missing or short output leaves
        // PSNR_dB out of the report.
        if (std::fread(mapped.data(), 1, mapped.size(), f) == mapped.size()) state.counters["PSNR_dB"] = Psnr(rgb, mapped);
    }
    if (f != nullptr) std::fclose(f);
    std::remove(in.c_str());
    std::remove(out.c_str());
    rmdir(folder);
}
BENCHMARK(BM_MedianCutImageMagick)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- Floyd-Steinberg ---------------------------------------------------------

void BM_FloydSteinberg(benchmark::State& state) {
    const std::vector<uint8_t>& rgb = SourceRgb();
    // The palette and the table are static so that the lookup lambda, which captures nothing, can
    // still reach them. The table also keeps its contents from one pass to the next.
    static uint8_t palette6[256][3];
    InterfacePalette6(palette6);
    static ColourTable table;
    NoiseRandom random;
    std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight);
    for (auto _ : state) {
        // Seeded anew in each pass, so that every pass starts from the same noise sequence.
        SeedNoiseRandom(random);
        ErrorDiffusion diffusion;
        // The three channel pointers start one byte apart in the interleaved picture; the next
        // pixel is 3 bytes on and the next row 3072.
        diffusion.source = {rgb.data(), rgb.data() + 1, rgb.data() + 2, 3, kWidth * 3, kWidth, kHeight};
        diffusion.lookup = [](void*, int r, int g, int b) { return static_cast<int>(LookupCachedColour(table, palette6, r, g, b)); };
        diffusion.palette8 = InitialInterfacePalette;
        diffusion.random = &random;
        diffusion.amplitude = 8;
        BeginErrorDiffusion(diffusion);
        // Rows run from top to bottom and pixels from left to right, because Floyd-Steinberg
        // passes the error of a pixel on to neighbours that are still to come.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) out[static_cast<size_t>(y) * kWidth + x] = static_cast<uint8_t>(ErrorDiffusionPixel(diffusion, x, y));
        }
        EndErrorDiffusion(diffusion);
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_FloydSteinberg)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
