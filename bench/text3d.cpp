// 3D text: glyphs laid out and triangulated per second, and raw triangles
// written per second, for a paragraph of DejaVuSans with bevels at three
// text lengths; and the front faces of DejaVuSans's printable ASCII glyphs
// against earcut on the same outlines (run by node when it and the npm
// package earcut are there: npm install --prefix bench/earcut).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "modeller/shapes/glyph_faces.h"
#include "modeller/shapes/glyph_mesh.h"
#include "modeller/shapes/text3d_run.h"
#include "platform/process.h"

namespace {

// The path is fixed, so on a machine without this font the benchmarks that need it skip themselves
// with an error instead of timing an unopened font.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kParagraph =
    "The quick brown fox jumps over the lazy dog while a raytracer renders the scene, "
    "casting rays through every pixel, bouncing light from walls of text with bevelled edges. ";

// The font is opened on the first call and shared by the benchmarks here. The flag is set whether
// or not the open succeeds, so a failure is not retried; callers must look at status before using
// the font.
TrueTypeFont& Font() {
    static TrueTypeFont font;
    static bool opened = false;
    if (!opened) {
        OpenTrueTypeFont(font, kFont, 3, 1, 1033);
        opened = true;
    }
    return font;
}

// The length must fit the 16-bit textLength, so at most 65535; the largest registered below is
// 1024.
FontOptions ParagraphOptions(size_t length) {
    FontOptions o;
    std::string text;
    while (text.size() < length) text += kParagraph;
    // The loop adds whole paragraphs and so overshoots; the cut makes the text exactly as long as
    // asked. A length of 16 gives "The quick brown " with its final blank.
    text.resize(length);
    // Going through unsigned char keeps a byte above 127 from turning into a negative code where
    // char is signed.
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
        // The lists are made anew in each iteration, so every layout starts empty, and the cost of
        // growing and freeing them is part of the measured time.
        TextShapeLists lists;
        benchmark::DoNotOptimize(LayOutTextShape(font, o, lists));
        triangles = lists.frontFaces.triangles.size() + lists.backFaces.triangles.size() +
                    lists.frontBevels.triangles.size() + lists.backBevels.triangles.size() +
                    lists.sideWalls.triangles.size();
    }
    // The rate counts characters of the text, blanks included, not only glyphs that yield
    // triangles.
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
    // The layout is done once, before the loop, so that only the writing is timed.
    LayOutTextShape(font, o, lists);
    // Writing to the null device leaves the formatting and stream calls in the measurement but
    // keeps the disk out of it.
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
    // The item count is the sum of what the writer returned over all iterations, so it needs no
    // multiplying by the iteration count.
    state.SetItemsProcessed(written);
    state.counters["triangles/s"] = benchmark::Counter(static_cast<double>(written), benchmark::Counter::kIsRate);
}

// ---- Front faces against earcut ---------------------------------------------

constexpr int kFirstCode = 33, kLastCode = 126;

FontOptions FaceOptions() {
    FontOptions o;
    o.depth = 1.0;
    o.precision = 4;  // as the dialog writes it
    o.backFaces = 0;
    return o;
}

using Regions = std::vector<std::vector<std::vector<GridPoint>>>;

// The outlines are built once and kept. Index g stands for character code 33 + g, so 'A' (65) is
// at 32. The font must be ready before the first call, since whatever that call produces is what
// later calls get.
const std::vector<Regions>& AsciiRegions() {
    static std::vector<Regions> glyphs;
    if (glyphs.empty())
        for (int code = kFirstCode; code <= kLastCode; ++code)
            glyphs.push_back(GlyphFaceRegions(Font(), MapCharToGlyph(Font(), code), FaceOptions()));
    return glyphs;
}

// Even-odd test: counts the edges crossed by a ray from p towards larger x. For the square (0,0)
// (4,0) (4,4) (0,4) and p = (1,2), the edge at x = 4 is crossed and the one at x = 0 is not, so
// the result is true. An empty ring gives false, as the loop does not run.
bool Inside(const std::vector<GridPoint>& ring, const GridPoint& p) {
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const GridPoint &a = ring[i], &b = ring[j];
        // Comparing strictly on both ends counts a vertex lying on the ray for one side only, and
        // it also ensures that b.y differs from a.y, so the division below cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y) &&
            p.x < a.x + static_cast<double>(b.x - a.x) * static_cast<double>(p.y - a.y) / static_cast<double>(b.y - a.y))
            in = !in;
    }
    return in;
}

// The outlines as earcut takes them: each outline with the holes inside it.
std::string EarcutJson() {
    // The nesting is glyphs, polygons, rings, then a flat run of x,y pairs. A single glyph made of
    // one square comes out as [[[[0,0,4,0,4,4,0,4]]]].
    std::ostringstream out;
    out << "[";
    for (size_t g = 0; g < AsciiRegions().size(); ++g) {
        out << (g ? ",[" : "[");
        bool firstPolygon = true;
        for (const auto& rings : AsciiRegions()[g])
            for (const auto& outer : rings) {
                // The sign of the area tells the rings apart: a positive one opens a polygon, the
                // others are considered as its holes.
                if (GridRingArea2(outer) <= 0) continue;
                out << (firstPolygon ? "[" : ",[");
                firstPolygon = false;
                bool firstRing = true;
                for (const auto& ring : rings) {
                    // Another positive ring gets a polygon of its own. A hole is placed by its
                    // first point alone, which suffices as long as outlines do not cross. The
                    // address comparison works because both loops refer to elements of the same
                    // vector.
                    if (&ring != &outer && (GridRingArea2(ring) > 0 || !Inside(outer, ring[0]))) continue;
                    out << (firstRing ? "[" : ",[");
                    firstRing = false;
                    for (size_t k = 0; k < ring.size(); ++k)
                        out << (k ? "," : "") << ring[k].x << "," << ring[k].y;
                    out << "]";
                }
                out << "]";
            }
        out << "]";
    }
    out << "]";
    return out.str();
}

// earcut's time a glyph in microseconds, or a negative value (with the
// reason printed once) when node or the package is missing.
double EarcutMicroseconds() {
    // Zero means not tried yet, -1 tried without a result, and a positive value is the time. Node
    // is thus started at most once, however often the benchmark functions are called.
    static double measured = 0;
    if (measured != 0) return measured;
    measured = -1;
    const std::string folder = std::string(MIRDAN_SOURCE_DIR) + "/bench/earcut";
    if (access((folder + "/node_modules/earcut/package.json").c_str(), R_OK) != 0) {
        std::fprintf(stderr, "earcut comparison skipped: the npm package earcut is not installed "
                             "(npm install --prefix bench/earcut)\n");
        return measured;
    }
    // mkdtemp writes the final name into this array, so it cannot be a pointer to a literal.
    char dir[] = "/tmp/mirdan-earcut-XXXXXX";
    if (!mkdtemp(dir)) return measured;
    const std::string input = std::string(dir) + "/glyphs.json", output = std::string(dir) + "/earcut.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before node reads it.
    std::ofstream(input) << EarcutJson();
    ProcRequest request;
    request.program = "/usr/bin/node";
    request.arguments = {folder + "/earcut_bench.mjs", input};
    request.environment = EnvSnapshot();
    request.directory = folder;
    request.stdoutFile = output;
    int exitCode = -1;
    if (ProcRunAndWait(request, exitCode) != ProcOk || exitCode != 0) {
        std::fprintf(stderr, "earcut comparison skipped: node (/usr/bin/node) did not run earcut\n");
    } else {
        std::ifstream in(output);
        std::string word;
        double value = 0;
        // Output in another form, or a time that is not positive, leaves -1 in place.
        if (in >> word >> value && word == "earcut_us_per_glyph" && value > 0) measured = value;
    }
    // rmdir removes only an empty directory, so both files have to go first.
    std::remove(input.c_str());
    std::remove(output.c_str());
    rmdir(dir);
    return measured;
}

// Takes the seconds of one pass over all the glyphs: 0.00094 s for 94 glyphs is 10 us a glyph, and
// against 5 us for earcut the ratio is 2. Without an earcut time only the first counter is set.
void ReportAgainstEarcut(benchmark::State& state, double seconds, size_t glyphs) {
    const double ours = seconds * 1e6 / static_cast<double>(glyphs);
    state.counters["us/glyph"] = ours;
    const double earcut = EarcutMicroseconds();
    if (earcut > 0) {
        state.counters["earcut us/glyph"] = earcut;
        state.counters["x earcut"] = ours / earcut;
    }
}

// The sweep triangulation alone, on the outlines earcut gets.
void BM_FrontFacesTriangulated(benchmark::State& state) {
    if (Font().status != TrueTypeReady) {
        state.SkipWithError("DejaVuSans.ttf cannot be opened");
        return;
    }
    // Fetched before the clock starts, so flattening and grid work stay out of the triangulation
    // time.
    const std::vector<Regions>& glyphs = AsciiRegions();
    std::vector<std::array<int, 3>> triangles;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (const Regions& regions : glyphs)
            for (const auto& rings : regions) {
                // Clearing keeps the vector's capacity, so later regions seldom pay for
                // allocation.
                triangles.clear();
                benchmark::DoNotOptimize(TriangulateGridRegion(rings, triangles));
            }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportAgainstEarcut(state, seconds / static_cast<double>(state.iterations()), glyphs.size());
}

// The whole front face of each glyph: flattening, the grid, the outline
// check and the cut.
void BM_FrontFacesBuilt(benchmark::State& state) {
    if (Font().status != TrueTypeReady) {
        state.SkipWithError("DejaVuSans.ttf cannot be opened");
        return;
    }
    const FontOptions o = FaceOptions();
    // Both ends are included: 126 - 33 + 1 = 94 glyphs, the same number as AsciiRegions holds.
    const size_t count = kLastCode - kFirstCode + 1;
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int code = kFirstCode; code <= kLastCode; ++code) {
            TriangleList front, back;
            // The character lookup and the fresh lists fall inside the timed span here, unlike in
            // BM_FrontFacesTriangulated.
            benchmark::DoNotOptimize(BuildGlyphCaps(Font(), MapCharToGlyph(Font(), code), o, Point3d{}, front, back));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    ReportAgainstEarcut(state, seconds / static_cast<double>(state.iterations()), count);
}

}  // namespace

// Arg supplies the text length that the paragraph benchmarks read through state.range(0); the
// front face benchmarks take no argument.
BENCHMARK(BM_TriangulateParagraph)->Arg(16)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontFacesTriangulated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontFacesBuilt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteParagraph)->Arg(16)->Arg(128)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
