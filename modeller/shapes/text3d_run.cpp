// The 3D text generator run, the layout of the text and the raw output.
#include "modeller/shapes/text3d_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "modeller/shapes/glyph_mesh.h"
#include "modeller/shapes/text3d_files.h"
#include "modeller/ui/window.h"

namespace {

// Turns option lines and a TrueType font into a file of triangles, one text per run.
// GenerateFontShape gathers the options, opens the font and then the output file, and hands both
// to BuildTextShape, which has the text laid out and meshed before it writes the lists. A text is
// walked twice: the first pass measures it, because the alignment offset must be known before the
// second pass can place the pens. Builder results travel up unchanged, with 0 as success, while
// write errors stay in the stream until the end of the run.
struct GlyphBox {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Box of a glyph index in em units; zeros beyond the font's glyphs.
GlyphBox BoxOf(const TrueTypeFont& font, uint16_t index) {
    if (index >= font.glyphs.size()) return {};
    const FontGlyph& g = font.glyphs[index];
    // A double, so that the divisions keep their fractions: 1024 of 2048 units gives 0.5, not 0.
    double u = font.unitsPerEm;
    return GlyphBox{g.xMin / u, g.yMin / u, g.xMax / u, g.yMax / u};
}

const FontGlyph* GlyphAt(const TrueTypeFont& font, uint16_t index) {
    return index < font.glyphs.size() ? &font.glyphs[index] : nullptr;
}

// Returns the shift that brings the chosen edge or the middle of low..high to 0. For 0.1..0.7 the
// low code gives -0.1, centre -0.4 and any other code -0.7, so an unknown code acts as right or
// top.
double AlignOffset(uint16_t align, double low, double high, uint16_t lowCode) {
    if (align == lowCode) return -low;
    if (align == FontAlignCentre) return -(low + high) * 0.5;
    return -high;
}

// The baseline is already y = 0 in glyph coordinates, so it needs no shift.
double AlignYOffset(uint16_t align, double low, double high) {
    if (align == FontAlignBaseline) return 0;
    return AlignOffset(align, low, high, FontAlignBottom);
}

// Leaves polygonFailures alone, because BuildTextShape still reads it after a failed layout has
// emptied the lists.
void FreeLists(TextShapeLists& lists) {
    FreeTriangleList(lists.frontFaces);
    FreeTriangleList(lists.backFaces);
    FreeTriangleList(lists.frontBevels);
    FreeTriangleList(lists.backBevels);
    FreeTriangleList(lists.sideWalls);
}

// The result only points into `lists`, which must outlive the mesh building.
TextMeshLists AllLists(TextShapeLists& lists) {
    TextMeshLists m;
    m.frontFaces = &lists.frontFaces;
    m.backFaces = &lists.backFaces;
    m.frontBevels = &lists.frontBevels;
    m.backBevels = &lists.backBevels;
    m.sideWalls = &lists.sideWalls;
    return m;
}

int LayOut(TrueTypeFont& font, const FontOptions& o, TextShapeLists& lists) {
    double u = font.unitsPerEm;
    // The smaller of the two lengths keeps the loops inside `text` when textLength disagrees with
    // it. With 0 characters the default character is aligned by its own box instead of by
    // bearings.
    size_t n = std::min<size_t>(o.textLength, o.text.size());
    if (n == 0) {
        uint16_t index = MapCharToGlyph(font, o.defaultChar);
        GlyphBox box = BoxOf(font, index);
        Point3d pen{AlignOffset(o.alignX, box.xMin, box.xMax, FontAlignLeft), AlignYOffset(o.alignY, box.yMin, box.yMax),
                    0};
        return BuildTextMesh(font, {PlacedGlyph{index, pen}}, o, AllLists(lists), &lists.polygonFailures);
    }

    std::vector<uint16_t> glyphs(n);
    for (size_t j = 0; j < n; ++j) glyphs[j] = MapCharToGlyph(font, o.text[j]);
    const FontGlyph* first = GlyphAt(font, glyphs[0]);
    const FontGlyph* last = GlyphAt(font, glyphs[n - 1]);
    // The visible left edge, measured from a first pen at x = 0; `width` below becomes the
    // matching right edge.
    double left = first ? first->leftSideBearing / u : 0;
    double width = 0;
    double minY = 0, maxY = 0;
    for (size_t j = 0; j < n; ++j) {
        const FontGlyph* g = GlyphAt(font, glyphs[j]);
        width += (g ? g->advanceWidth : 0) / u;
        if (j + 1 < n) width += GetKerningValue(font, glyphs[j], glyphs[j + 1]) / u;
        GlyphBox box = BoxOf(font, glyphs[j]);
        // The first glyph seeds both limits. Starting from 0 instead would always stretch the
        // range to the baseline, even for text that lies wholly above it.
        if (j == 0 || box.yMin < minY) minY = box.yMin;
        if (j == 0 || box.yMax > maxY) maxY = box.yMax;
    }
    // The last advance includes blank space after the glyph, which must not count in the
    // alignment. Two glyphs with advance 0.6, bearings 0.05 and kerning -0.1 give 0.6 - 0.1 + 0.6
    // - 0.05 = 1.05; centred, the first pen is at -(0.05 + 1.05) / 2 = -0.55 and the second at
    // -0.05.
    width -= (last ? last->rightSideBearing : 0) / u;

    // The glyphs at their pens make one mesh: glyphs that touch or overlap
    // are joined.
    Point3d pen{AlignOffset(o.alignX, left, width, FontAlignLeft), AlignYOffset(o.alignY, minY, maxY), 0};
    std::vector<PlacedGlyph> placed;
    ShowProgressWindow(0, 1, 0, 0, "Scanning string");
    // The pen must advance by the same sums as the measuring loop, or the aligned edge would miss
    // its place.
    for (size_t j = 0; j < n; ++j) {
        placed.push_back(PlacedGlyph{glyphs[j], pen});
        const FontGlyph* g = GlyphAt(font, glyphs[j]);
        pen.x += (g ? g->advanceWidth : 0) / u;
        if (j + 1 < n) pen.x += GetKerningValue(font, glyphs[j], glyphs[j + 1]) / u;
        ShowProgressWindow(0, 14, static_cast<int32_t>(j), static_cast<int32_t>(n), "");
    }
    int result = BuildTextMesh(font, placed, o, AllLists(lists), &lists.polygonFailures);
    ShowProgressWindow(0, 0, 0, 0, "");
    return result;
}

bool WriteAll(FILE* out, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), out) == text.size();
}

}  // namespace

int FormatRawNumber(double value, int precision, char* text) {
    if (precision < 0) precision = 0;
    // At 100 digits the longest text, with sign, point and exponent, is 107 characters and fits
    // the 127 offered below; the last byte is kept for the terminator.
    if (precision > 100) precision = 100;
    value += 0.0;  // -0 is written as 0
    auto [end, error] = std::to_chars(text, text + 127, value, std::chars_format::general, precision);
    if (error != std::errc()) end = text;
    *end = '\0';
    return static_cast<int>(end - text);
}

int WriteRawTriangleList(FILE* out, const TriangleList& list, int precision) {
    ShowProgressWindow(2, 1, 0, 0, "Computing faces");
    int written = 0;
    int32_t total = static_cast<int32_t>(list.triangles.size());
    std::string line;
    char number[128];
    for (size_t k = 0; k < list.triangles.size(); ++k) {
        ShowProgressWindow(2, 14, static_cast<int32_t>(k), total, "");
        const TextTriangle& t = list.triangles[k];
        double ax = t.v[1].x - t.v[0].x, ay = t.v[1].y - t.v[0].y, az = t.v[1].z - t.v[0].z;
        double bx = t.v[2].x - t.v[0].x, by = t.v[2].y - t.v[0].y, bz = t.v[2].z - t.v[0].z;
        double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
        // The length is twice the area. Legs of 1e-5 at a right angle give 1e-10 and are skipped;
        // legs of 1e-4 give 1e-8 and are written. Skipped triangles are not in the returned count.
        if (std::sqrt(cx * cx + cy * cy + cz * cz) < 1e-9) continue;  // degenerate
        line.clear();
        for (int v = 0; v < 3; ++v) {
            const double coordinates[3] = {t.v[v].x, t.v[v].y, t.v[v].z};
            for (int c = 0; c < 3; ++c) {
                if (v + c > 0) line += ' ';
                line.append(number, static_cast<size_t>(FormatRawNumber(coordinates[c], precision, number)));
            }
        }
        line += "\r\n";
        // The result is not needed here: a failed write sets the error flag of the stream, which
        // GenerateFontShape reads before closing it.
        WriteAll(out, line);
        ++written;
    }
    ShowProgressWindow(2, 0, 0, 0, "");
    return written;
}

int LayOutTextShape(TrueTypeFont& font, const FontOptions& options, TextShapeLists& lists) {
    int result;
    try {
        result = LayOut(font, options, lists);
    } catch (const std::bad_alloc&) {
        // The same code as a builder's own lack of memory, so callers handle both alike.
        result = 1;
    }
    if (result != 0) FreeLists(lists);
    return result;
}

int BuildTextShape(FILE* out, TrueTypeFont& font, const FontOptions& o, int* polygonFailures) {
    TextShapeLists lists;
    int result = LayOutTextShape(font, o, lists);
    // Copied before the result is tested, so the caller gets the count for a failed build too.
    if (polygonFailures) *polygonFailures = lists.polygonFailures;
    if (result != 0) return result;
    // With any other format, including the default 1, the result is still 0 and no triangle lines
    // follow the heading.
    if (o.outputFormat == FontOutputRaw) {
        WriteRawTriangleList(out, lists.frontFaces, o.precision);
        WriteRawTriangleList(out, lists.backFaces, o.precision);
        WriteRawTriangleList(out, lists.frontBevels, o.precision);
        WriteRawTriangleList(out, lists.backBevels, o.precision);
        if (o.sides) WriteRawTriangleList(out, lists.sideWalls, o.precision);
    }
    FreeLists(lists);
    return 0;
}

int GenerateFontShape(int argc, const char* const* argv) {
    FontOptions o;
    int stopCode = 0, applied = 0;
    {
        int count = 0;
        std::vector<std::string> lines;
        // A missing option file is no error: the defaults stay and the run goes on.
        int read = ReadFontOptionLines(Text3dPath(FontOptionFileName).c_str(), count, lines);
        if (read == FontOptionsNoMemory) {
            ShowErrorBox("Plus de m\x82moire.|Augmentez la taille de la m\x82moire virtuelle.");
            return FontShapeFailed;
        }
        if (read == FontOptionsRead) ParseFontOptions(lines, o, stopCode, applied);
    }
    // Applied after the file, so an argument overrides the same key there. A bad line ends only
    // its own source; what was applied before it stays in use.
    if (argc > 1 && argv) ParseFontOptions(argc - 1, argv + 1, o, stopCode, applied);

    TrueTypeFont font;
    const uint16_t* ids = o.charMapKind == FontCharMapMacintosh ? TrueTypeMacintoshIds : TrueTypeMicrosoftIds;
    OpenTrueTypeFont(font, Text3dPath(o.fontFile.c_str()).c_str(), ids[0], ids[1], ids[2]);
    switch (font.status) {
    case TrueTypeReady: break;
    case TrueTypeNoMemory: ShowErrorBox("No more memory.|Please add more virtual memory."); return FontShapeFailed;
    case TrueTypeBadTable: ShowErrorBox("Something is missing or bad in TT font."); return FontShapeFailed;
    case TrueTypeBadCharMap:
        ShowErrorBox("Invalid or unsupported character coding method !|Change or check your font.");
        return FontShapeFailed;
    case TrueTypeCannotOpen: ShowErrorBox("Unable to open TTF font file %s", o.fontFile.c_str()); return FontShapeFailed;
    default: ShowErrorBox("Unable to read TTF file."); return FontShapeFailed;
    }

    // Opened after the font has passed its checks, so a font error leaves an earlier output file
    // untouched. Binary mode keeps the written CR LF pairs as they are.
    FILE* out = OpenText3dFile(Text3dPath(o.outputFile.c_str()).c_str(), "wb");
    if (!out) {
        ShowErrorBox("Unable to open tmpfile");
        return FontShapeFailed;
    }
    PrintStatusLine("Generating font shape with %s, please wait...", font.fullName.c_str());
    WriteAll(out, "TRUETYPE\r\n");

    int failures = 0;
    int result = BuildTextShape(out, font, o, &failures);
    // The flag must be read while the stream is open. Closing can fail as well, since it writes
    // out what is still buffered.
    bool writeFailed = std::ferror(out) != 0;
    if (std::fclose(out) != 0) writeFailed = true;
    // A build error takes precedence and gets its own message below.
    if (result == 0 && writeFailed) {
        ShowErrorBox("Unable to write tmpfile");
        return FontShapeFailed;
    }
    if (result == 0) {
        PrintStatusLine("Font shape created !");
        // Faces cut short do not change the result: the file is complete and 0 is returned after
        // the warning.
        if (failures > 0) ShowErrorBox("Can't polygonize this TTF file !|Font shape will be probably corrupted.");
    } else if (result == 1) {
        ShowErrorBox("Out Of Memory.|Font shape will be probably corrupted.");
    } else if (result == FontShapePolygonFailure) {
        ShowErrorBox("Can't polygonize this TTF file !|Font shape will be probably corrupted.");
    } else {
        ShowErrorBox("Fatal or unknown error.|Font shape will be probably corrupted.");
    }
    return result;
}
