// TrueType font reader: the file image, the tables the 3D text generator
// needs (head, maxp, name, loca, cmap, glyf, hhea, hmtx, kern) and the
// look-ups of the layout.
//
// Sections: bounded reads; decoding steps, composite glyphs among them; the
// table directory; opening; look-ups.
#include "modeller/shapes/truetype.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "modeller/shapes/text3d_files.h"

namespace {

// ---- Bounded reads ---------------------------------------------------------

// A window on the file image. A read outside it returns 0 and marks the
// window bad; callers test `bad` once after a group of reads.
struct Span {
    const uint8_t* data = nullptr;
    size_t size = 0;
    bool bad = false;

    bool Fits(size_t at, size_t length) const { return at <= size && size - at >= length; }
    uint8_t U8(size_t at) {
        if (!Fits(at, 1)) { bad = true; return 0; }
        return data[at];
    }
    uint16_t U16(size_t at) {
        if (!Fits(at, 2)) { bad = true; return 0; }
        return static_cast<uint16_t>(data[at] << 8 | data[at + 1]);
    }
    int8_t S8(size_t at) { return static_cast<int8_t>(U8(at)); }
    int16_t S16(size_t at) { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) {
        if (!Fits(at, 4)) { bad = true; return 0; }
        return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
               static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    }
    // A window inside this one; a window that does not fit is empty and bad.
    Span Sub(size_t at, size_t length) {
        if (!Fits(at, length)) { bad = true; return Span{nullptr, 0, true}; }
        return Span{data + at, length, false};
    }
};

Span ImageSpan(const TrueTypeFont& font) { return Span{font.image.data(), font.image.size(), false}; }

// The table of a tag as a window, or a bad window (status 2 set).
Span TableSpan(TrueTypeFont& font, const char tag[4]) {
    uint32_t checksum = 0, offset = 0, length = 0;
    FindTrueTypeTable(font, tag, checksum, offset, length);
    if (font.status != TrueTypeReady) return Span{nullptr, 0, true};
    return ImageSpan(font).Sub(offset, length);
}

// ---- Decoding steps ----------------------------------------------------------
// Each returns false with font.status set when it stops the opening.

bool Fail(TrueTypeFont& font, uint16_t status) {
    font.status = status;
    return false;
}

bool ReadHead(TrueTypeFont& font) {
    Span head = TableSpan(font, "head");
    if (head.bad) return Fail(font, TrueTypeBadTable);
    font.unitsPerEm = head.U16(18);
    font.indexToLocFormat = static_cast<uint16_t>(head.S16(50));
    // Every coordinate is divided by unitsPerEm.
    if (head.bad || font.unitsPerEm == 0) return Fail(font, TrueTypeBadTable);
    return true;
}

bool ReadMaxp(TrueTypeFont& font) {
    Span maxp = TableSpan(font, "maxp");
    font.numGlyphs = maxp.U16(4);
    if (maxp.bad) return Fail(font, TrueTypeBadTable);
    return true;
}

bool ReadName(TrueTypeFont& font) {
    Span name = TableSpan(font, "name");
    uint16_t count = name.U16(2);
    uint16_t strings = name.U16(4);
    if (name.bad) return Fail(font, TrueTypeBadTable);
    for (uint32_t k = 0; k < count; ++k) {
        size_t record = 6 + 12 * static_cast<size_t>(k);
        uint16_t platform = name.U16(record);
        uint16_t encoding = name.U16(record + 2);
        uint16_t language = name.U16(record + 4);
        uint16_t nameId = name.U16(record + 6);
        uint16_t length = name.U16(record + 8);
        uint16_t offset = name.U16(record + 10);
        if (name.bad) return Fail(font, TrueTypeBadTable);
        if (platform != font.platformId || encoding != font.encodingId || language != font.languageId ||
            nameId != 4)
            continue;
        Span text = name.Sub(static_cast<size_t>(strings) + offset, length);
        if (text.bad) return Fail(font, TrueTypeBadTable);
        font.fullName.clear();
        if (platform == 3) {
            for (size_t i = 1; i < text.size; i += 2) font.fullName += static_cast<char>(text.data[i]);
        } else {
            font.fullName.assign(reinterpret_cast<const char*>(text.data), text.size);
        }
    }
    return true;
}

bool ReadLoca(TrueTypeFont& font) {
    Span loca = TableSpan(font, "loca");
    if (loca.bad) return Fail(font, TrueTypeBadTable);
    font.glyphOffsets.assign(static_cast<size_t>(font.numGlyphs) + 1, 0);
    for (size_t g = 0; g <= font.numGlyphs; ++g)
        font.glyphOffsets[g] = font.indexToLocFormat != 0 ? loca.U32(4 * g) : 2u * loca.U16(2 * g);
    if (loca.bad) return Fail(font, TrueTypeBadTable);
    return true;
}

bool ReadCmap(TrueTypeFont& font) {
    Span cmap = TableSpan(font, "cmap");
    uint16_t count = cmap.U16(2);
    if (cmap.bad) return Fail(font, TrueTypeBadTable);
    for (uint32_t k = 0; k < count; ++k) {
        size_t record = 4 + 8 * static_cast<size_t>(k);
        uint16_t platform = cmap.U16(record);
        uint16_t encoding = cmap.U16(record + 2);
        uint32_t offset = cmap.U32(record + 4);
        if (cmap.bad) return Fail(font, TrueTypeBadTable);
        if (platform != font.platformId || encoding != font.encodingId) continue;
        uint16_t format = cmap.U16(offset);
        uint16_t length = cmap.U16(static_cast<size_t>(offset) + 2);
        if (cmap.bad) return Fail(font, TrueTypeBadTable);
        if (format != 0 && format != 4) return Fail(font, TrueTypeBadCharMap);
        // The copy stops at the end of the table; the look-ups check their
        // own reads against the copy.
        size_t copied = std::min<size_t>(length, cmap.size - offset);
        font.charMapFormat = format;
        font.charMap.assign(cmap.data + offset, cmap.data + offset + copied);
        return true;
    }
    return Fail(font, TrueTypeNoCharMap);
}

// The x (or y) values of a simple glyph: a flag's short bit gives one
// unsigned byte, its same bit the sign (set: positive); without the short
// bit, the same bit repeats the previous value, else a 16-bit delta follows.
void ReadCoordinates(Span& g, size_t& at, const std::vector<uint8_t>& flags, uint8_t shortBit, uint8_t sameBit,
                     std::vector<GlyphPoint>& points, int16_t GlyphPoint::*coordinate) {
    int32_t value = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        uint8_t flag = flags[i];
        if (flag & shortBit) {
            int32_t d = g.U8(at++);
            value += (flag & sameBit) ? d : -d;
        } else if (!(flag & sameBit)) {
            value += g.S16(at);
            at += 2;
        }
        points[i].*coordinate = static_cast<int16_t>(value);
    }
}

// One simple glyph from its own region of "glyf". False when the outline does
// not fit its region.
bool ReadSimpleGlyph(Span g, FontGlyph& glyph) {
    int count = glyph.contourCount;
    std::vector<uint16_t> ends(static_cast<size_t>(count));
    int previous = -1;
    for (int k = 0; k < count; ++k) {
        ends[k] = g.U16(10 + 2 * static_cast<size_t>(k));
        if (g.bad || static_cast<int>(ends[k]) < previous) return false;
        previous = ends[k];
    }
    size_t n = static_cast<size_t>(previous) + 1;
    size_t at = 10 + 2 * static_cast<size_t>(count);
    uint16_t instructions = g.U16(at);
    at += 2 + static_cast<size_t>(instructions);
    if (g.bad || at > g.size) return false;

    std::vector<uint8_t> flags(n);
    for (size_t i = 0; i < n;) {
        uint8_t flag = g.U8(at++);
        flags[i++] = flag;
        if (flag & 0x08) {
            uint8_t repeat = g.U8(at++);
            for (; repeat > 0 && i < n; --repeat) flags[i++] = flag;
        }
        if (g.bad) return false;
    }
    std::vector<GlyphPoint> points(n);
    ReadCoordinates(g, at, flags, 0x02, 0x10, points, &GlyphPoint::x);
    ReadCoordinates(g, at, flags, 0x04, 0x20, points, &GlyphPoint::y);
    for (size_t i = 0; i < n; ++i) points[i].kind = (flags[i] & 0x01) ? GlyphPointOnCurve : GlyphPointOffCurve;
    if (g.bad) return false;

    glyph.contours.resize(static_cast<size_t>(count));
    size_t first = 0;
    for (int k = 0; k < count; ++k) {
        size_t last = ends[k];
        if (last + 1 > first) glyph.contours[k].points.assign(points.begin() + first, points.begin() + last + 1);
        first = last + 1;
    }
    return true;
}

// ---- Composite glyphs ----------------------------------------------------------
// A glyph whose contour count is below 0 is a list of components: other
// glyphs, each placed by an offset or by matching one of its points to a
// point already placed, and scaled, mirrored or turned by a 2x2 matrix on the
// way. Its outline is decomposed at opening: the components' points are
// transformed in double precision, nested composites included, and rounded
// to whole font units at the end (as fontTools decomposes them).

enum : uint16_t {
    ComponentArgsAreWords = 0x0001,
    ComponentArgsAreOffsets = 0x0002,  // else they are two point numbers
    ComponentRoundOffset = 0x0004,     // ROUND_XY_TO_GRID
    ComponentHasScale = 0x0008,
    ComponentMore = 0x0020,
    ComponentHasXYScale = 0x0040,
    ComponentHasTwoByTwo = 0x0080,
    ComponentUseMyMetrics = 0x0200,
    ComponentScaledOffset = 0x0800,
    ComponentUnscaledOffset = 0x1000,
};

// Nested composites deeper than this are refused (Debian's fonts go to 5).
constexpr int kMaxComponentDepth = 16;
// A glyph's points and contours fit the format's own counts.
constexpr uint32_t kMaxGlyphPoints = 65535;
constexpr uint32_t kMaxGlyphContours = 32767;
// Points copied plus components visited to decompose every composite of a
// font (FreeSerif needs 0.2 million): a font that multiplies its components
// beyond it is refused rather than filling the memory.
constexpr uint64_t kMaxCompositeWork = uint64_t{1} << 22;

struct Component {
    uint16_t flags = 0;
    uint16_t glyph = 0;
    int32_t arg1 = 0, arg2 = 0;  // the offset x, y; or the point numbers (placed, component)
    bool transformed = false;
    double xx = 1, xy = 0, yx = 0, yy = 1;  // x' = x·xx + y·yx, y' = x·xy + y·yy
};

// What opening keeps of the composites until their outlines are built.
struct Composites {
    std::vector<std::vector<Component>> components;  // per glyph; empty for a simple glyph
    std::vector<int32_t> metricsFrom;                // USE_MY_METRICS component per glyph, else -1
    struct Extent {
        uint32_t points = 0, contours = 0, depth = 0;
        uint64_t work = 0;
        uint8_t state = 0;  // 0 not measured, 1 being measured, 2 measured
    };
    std::vector<Extent> extents;
};

double F2Dot14(int16_t value) { return value / 16384.0; }

// The component records of one composite glyph. False when a record runs
// past the glyph or names a glyph the font does not have.
bool ReadComponents(Span g, uint16_t numGlyphs, std::vector<Component>& out, int32_t& metricsFrom) {
    size_t at = 10;
    for (;;) {
        Component c;
        c.flags = g.U16(at);
        c.glyph = g.U16(at + 2);
        at += 4;
        const bool offsets = c.flags & ComponentArgsAreOffsets;
        if (c.flags & ComponentArgsAreWords) {
            c.arg1 = offsets ? g.S16(at) : g.U16(at);
            c.arg2 = offsets ? g.S16(at + 2) : g.U16(at + 2);
            at += 4;
        } else {
            c.arg1 = offsets ? g.S8(at) : g.U8(at);
            c.arg2 = offsets ? g.S8(at + 1) : g.U8(at + 1);
            at += 2;
        }
        if (c.flags & ComponentHasScale) {
            c.xx = c.yy = F2Dot14(g.S16(at));
            at += 2;
            c.transformed = true;
        } else if (c.flags & ComponentHasXYScale) {
            c.xx = F2Dot14(g.S16(at));
            c.yy = F2Dot14(g.S16(at + 2));
            at += 4;
            c.transformed = true;
        } else if (c.flags & ComponentHasTwoByTwo) {
            c.xx = F2Dot14(g.S16(at));
            c.xy = F2Dot14(g.S16(at + 2));
            c.yx = F2Dot14(g.S16(at + 4));
            c.yy = F2Dot14(g.S16(at + 6));
            at += 8;
            c.transformed = true;
        }
        if (g.bad || c.glyph >= numGlyphs) return false;
        if (c.flags & ComponentUseMyMetrics) metricsFrom = c.glyph;  // the last one counts
        out.push_back(c);
        if (!(c.flags & ComponentMore)) return true;
    }
}

uint32_t PointCount(const FontGlyph& glyph) {
    uint32_t n = 0;
    for (const GlyphContour& c : glyph.contours) n += static_cast<uint32_t>(c.points.size());
    return n;
}

// Points, contours, nesting depth and decomposing work of a composite, with
// every component checked: no loop, not nested too deep, point numbers that
// exist, counts within the limits. `level` is 1 for the glyph decomposed.
bool MeasureComposite(const TrueTypeFont& font, Composites& all, uint16_t index, int level) {
    Composites::Extent& extent = all.extents[index];
    if (extent.state == 2) return true;
    if (extent.state == 1 || level > kMaxComponentDepth) return false;  // a loop, or nested too deep
    extent.state = 1;
    uint64_t points = 0, contours = 0, work = 0;
    uint32_t depth = 1;
    for (const Component& c : all.components[index]) {
        uint32_t childPoints, childContours, childDepth = 0;
        uint64_t childWork = 0;
        if (!all.components[c.glyph].empty()) {
            if (!MeasureComposite(font, all, c.glyph, level + 1)) return false;
            const Composites::Extent& child = all.extents[c.glyph];
            childPoints = child.points;
            childContours = child.contours;
            childDepth = child.depth;
            childWork = child.work;
        } else {
            childPoints = PointCount(font.glyphs[c.glyph]);
            childContours = static_cast<uint32_t>(font.glyphs[c.glyph].contours.size());
        }
        if (!(c.flags & ComponentArgsAreOffsets) &&
            (static_cast<uint64_t>(c.arg1) >= points || static_cast<uint32_t>(c.arg2) >= childPoints))
            return false;  // a point number beyond the points placed, or beyond the component's
        points += childPoints;
        contours += childContours;
        depth = std::max(depth, childDepth + 1);
        work += 1 + childWork + childPoints;
        if (points > kMaxGlyphPoints || contours > kMaxGlyphContours || depth > kMaxComponentDepth ||
            work > kMaxCompositeWork)
            return false;
    }
    extent = Composites::Extent{static_cast<uint32_t>(points), static_cast<uint32_t>(contours), depth, work, 2};
    return true;
}

// A decomposed outline in font units, not yet rounded.
struct Outline {
    std::vector<double> x, y;
    std::vector<uint8_t> kind;
    std::vector<uint32_t> ends;  // one past each contour's last point

    void Clear() {
        x.clear();
        y.clear();
        kind.clear();
        ends.clear();
    }
    void Transform(size_t from, const Component& c) {
        for (size_t i = from; i < x.size(); ++i) {
            const double px = x[i] * c.xx + y[i] * c.yx;
            const double py = x[i] * c.xy + y[i] * c.yy;
            x[i] = px;
            y[i] = py;
        }
    }
    void Translate(size_t from, double dx, double dy) {
        for (size_t i = from; i < x.size(); ++i) {
            x[i] += dx;
            y[i] += dy;
        }
    }
};

// Appends a glyph's outline (a measured composite decomposed, or a simple
// glyph's points) to `out`.
void AppendOutline(const TrueTypeFont& font, const Composites& all, uint16_t index, Outline& out) {
    if (all.components[index].empty()) {
        for (const GlyphContour& contour : font.glyphs[index].contours) {
            for (const GlyphPoint& p : contour.points) {
                out.x.push_back(p.x);
                out.y.push_back(p.y);
                out.kind.push_back(p.kind);
            }
            out.ends.push_back(static_cast<uint32_t>(out.x.size()));
        }
        return;
    }
    const size_t base = out.x.size();
    for (const Component& c : all.components[index]) {
        const size_t from = out.x.size();
        AppendOutline(font, all, c.glyph, out);
        if (!(c.flags & ComponentArgsAreOffsets)) {
            // Point numbers, checked by MeasureComposite: the component's point
            // arg2 (transformed) lands on the glyph's point arg1.
            if (c.transformed) out.Transform(from, c);
            const size_t placed = base + static_cast<size_t>(c.arg1), moved = from + static_cast<size_t>(c.arg2);
            out.Translate(from, out.x[placed] - out.x[moved], out.y[placed] - out.y[moved]);
        } else if (!c.transformed) {
            out.Translate(from, c.arg1, c.arg2);
        } else if ((c.flags & ComponentScaledOffset) && !(c.flags & ComponentUnscaledOffset)) {
            // The offset is transformed with the points.
            if (c.flags & ComponentRoundOffset) {
                out.Transform(from, c);
                out.Translate(from, std::floor(c.arg1 * c.xx + c.arg2 * c.yx + 0.5),
                              std::floor(c.arg1 * c.xy + c.arg2 * c.yy + 0.5));
            } else {
                out.Translate(from, c.arg1, c.arg2);
                out.Transform(from, c);
            }
        } else {
            out.Transform(from, c);
            out.Translate(from, c.arg1, c.arg2);
        }
    }
}

// Builds the contours of every composite glyph; false when one is broken.
bool DecomposeComposites(TrueTypeFont& font, Composites& all) {
    all.extents.assign(font.numGlyphs, Composites::Extent{});
    uint64_t work = 0;
    Outline outline;
    for (size_t index = 0; index < font.numGlyphs; ++index) {
        if (all.components[index].empty()) continue;
        const uint16_t glyphIndex = static_cast<uint16_t>(index);
        if (!MeasureComposite(font, all, glyphIndex, 1)) return false;
        work += all.extents[index].work;
        if (work > kMaxCompositeWork) return false;
        outline.Clear();
        AppendOutline(font, all, glyphIndex, outline);
        FontGlyph& glyph = font.glyphs[index];
        glyph.contours.assign(outline.ends.size(), GlyphContour{});
        size_t first = 0;
        for (size_t k = 0; k < outline.ends.size(); ++k) {
            std::vector<GlyphPoint>& points = glyph.contours[k].points;
            points.reserve(outline.ends[k] - first);
            for (size_t i = first; i < outline.ends[k]; ++i) {
                const double x = std::floor(outline.x[i] + 0.5), y = std::floor(outline.y[i] + 0.5);
                if (!(x >= -32768 && x <= 32767 && y >= -32768 && y <= 32767)) return false;  // off the 16-bit grid
                points.push_back(GlyphPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), outline.kind[i]});
            }
            first = outline.ends[k];
        }
        glyph.contourCount = static_cast<int16_t>(glyph.contours.size());
    }
    return true;
}

bool ReadGlyphOutlines(TrueTypeFont& font, Composites& composites) {
    Span glyf = TableSpan(font, "glyf");
    if (glyf.bad) return Fail(font, TrueTypeBadTable);
    font.glyphs.assign(font.numGlyphs, FontGlyph{});
    composites.components.assign(font.numGlyphs, {});
    composites.metricsFrom.assign(font.numGlyphs, -1);
    bool anyComposite = false;
    for (size_t index = 0; index < font.numGlyphs; ++index) {
        uint32_t start = font.glyphOffsets[index];
        uint32_t end = std::min<uint32_t>(font.glyphOffsets[index + 1], static_cast<uint32_t>(glyf.size));
        if (start == font.glyphOffsets[index + 1]) continue;  // empty glyph
        if (start >= end) return Fail(font, TrueTypeBadTable);
        Span g = glyf.Sub(start, end - start);
        FontGlyph& glyph = font.glyphs[index];
        int16_t contours = g.S16(0);
        glyph.xMin = g.S16(2);
        glyph.yMin = g.S16(4);
        glyph.xMax = g.S16(6);
        glyph.yMax = g.S16(8);
        if (g.bad) return Fail(font, TrueTypeBadTable);
        if (contours < 0) {
            if (!ReadComponents(g, font.numGlyphs, composites.components[index], composites.metricsFrom[index]))
                return Fail(font, TrueTypeBadTable);
            anyComposite = true;
            continue;
        }
        if (contours == 0) continue;  // no outline
        glyph.contourCount = contours;
        if (!ReadSimpleGlyph(g, glyph)) return Fail(font, TrueTypeBadTable);
    }
    if (anyComposite && !DecomposeComposites(font, composites)) return Fail(font, TrueTypeBadTable);
    return true;
}

bool ReadMetrics(TrueTypeFont& font, const Composites& composites) {
    Span hhea = TableSpan(font, "hhea");
    font.numberOfHMetrics = hhea.U16(34);
    if (hhea.bad) return Fail(font, TrueTypeBadTable);
    Span hmtx = TableSpan(font, "hmtx");
    if (hmtx.bad) return Fail(font, TrueTypeBadTable);
    if (font.numGlyphs > 0 && font.numberOfHMetrics == 0) return Fail(font, TrueTypeBadTable);
    size_t metrics = std::min<size_t>(font.numberOfHMetrics, font.numGlyphs);
    uint16_t advance = 0;
    for (size_t index = 0; index < font.numGlyphs; ++index) {
        FontGlyph& glyph = font.glyphs[index];
        if (index < metrics) {
            advance = hmtx.U16(4 * index);
            glyph.leftSideBearing = hmtx.S16(4 * index + 2);
        } else {
            glyph.leftSideBearing = hmtx.S16(4 * metrics + 2 * (index - metrics));
        }
        glyph.advanceWidth = advance;
    }
    if (hmtx.bad) return Fail(font, TrueTypeBadTable);
    // USE_MY_METRICS: a composite advances as its component does, through
    // nested composites (their nesting is checked and has no loop).
    std::vector<uint16_t> advances;
    if (!composites.metricsFrom.empty()) {
        advances.resize(font.numGlyphs);
        for (size_t index = 0; index < font.numGlyphs; ++index) advances[index] = font.glyphs[index].advanceWidth;
        for (size_t index = 0; index < font.numGlyphs; ++index) {
            size_t from = index;
            for (int step = 0; step <= kMaxComponentDepth && composites.metricsFrom[from] >= 0; ++step)
                from = static_cast<size_t>(composites.metricsFrom[from]);
            font.glyphs[index].advanceWidth = advances[from];
        }
    }
    for (FontGlyph& glyph : font.glyphs)
        glyph.rightSideBearing =
            static_cast<int16_t>(glyph.advanceWidth - glyph.leftSideBearing - (glyph.xMax - glyph.xMin));
    return true;
}

// Optional: any failure leaves the font without kerning.
void ReadKerning(TrueTypeFont& font) {
    font.kernPairs.clear();
    font.kernPairCount = 0;
    Span kern = TableSpan(font, "kern");
    if (kern.bad) {
        font.status = TrueTypeReady;
        return;
    }
    uint8_t format = kern.U8(8);
    uint8_t coverage = kern.U8(9);
    uint16_t count = kern.U16(10);
    if (kern.bad || format != 0 || (coverage & 0x02)) {
        font.status = TrueTypeReady;  // TrueTypeKernUnread, not an error
        return;
    }
    size_t room = kern.size > 18 ? (kern.size - 18) / 6 : 0;
    size_t pairs = std::min<size_t>(count, room);
    font.kernPairs.resize(pairs);
    for (size_t k = 0; k < pairs; ++k) {
        size_t at = 18 + 6 * k;
        font.kernPairs[k] = KernPair{kern.U16(at), kern.U16(at + 2), kern.S16(at + 4)};
    }
    // Real fonts ship their pairs unsorted; the look-up is a binary search.
    std::stable_sort(font.kernPairs.begin(), font.kernPairs.end(), [](const KernPair& a, const KernPair& b) {
        return (static_cast<uint32_t>(a.left) << 16 | a.right) < (static_cast<uint32_t>(b.left) << 16 | b.right);
    });
    font.kernPairCount = static_cast<uint16_t>(pairs);
}

void DecodeTrueTypeFont(TrueTypeFont& font) {
    Span file = ImageSpan(font);
    font.numTables = file.U16(4);
    if (file.bad || !file.Fits(12, 16 * static_cast<size_t>(font.numTables))) {
        font.status = TrueTypeBadTable;
        return;
    }
    Composites composites;
    if (ReadHead(font) && ReadMaxp(font) && ReadName(font) && ReadLoca(font) && ReadCmap(font) &&
        ReadGlyphOutlines(font, composites) && ReadMetrics(font, composites))
        ReadKerning(font);
}

void ResetFont(TrueTypeFont& font, uint16_t platformId, uint16_t encodingId, uint16_t languageId) {
    font = TrueTypeFont{};
    font.platformId = platformId;
    font.encodingId = encodingId;
    font.languageId = languageId;
}

void DecodeImage(TrueTypeFont& font) {
    try {
        DecodeTrueTypeFont(font);
    } catch (const std::bad_alloc&) {
        font.status = TrueTypeNoMemory;
    }
    if (font.status != TrueTypeReady) {
        font.glyphs.clear();
        font.charMap.clear();
        font.kernPairs.clear();
        font.kernPairCount = 0;
    }
    std::vector<uint8_t>().swap(font.image);
}

}  // namespace

// ---- The table directory ------------------------------------------------------

void FindTrueTypeTable(TrueTypeFont& font, const char tag[4], uint32_t& checksum, uint32_t& offset,
                       uint32_t& length) {
    Span file = ImageSpan(font);
    for (size_t k = 0; k < font.numTables; ++k) {
        size_t entry = 12 + 16 * k;
        if (!file.Fits(entry, 16)) break;
        if (std::equal(tag, tag + 4, file.data + entry)) {
            checksum = file.U32(entry + 4);
            offset = file.U32(entry + 8);
            length = file.U32(entry + 12);
            font.status = file.Fits(offset, length) ? TrueTypeReady : TrueTypeBadTable;
            return;
        }
    }
    font.status = TrueTypeBadTable;
}

// ---- Opening ----------------------------------------------------------------

void LoadTrueTypeFile(TrueTypeFont& font, const char* fileName) {
    font.image.clear();
    FILE* file = OpenText3dFile(fileName, "rb");
    if (!file) {
        font.status = TrueTypeCannotOpen;
        return;
    }
    font.status = TrueTypeReady;
    try {
        uint8_t block[65536];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) font.image.insert(font.image.end(), block, block + got);
        if (std::ferror(file)) font.status = TrueTypeCannotOpen;
    } catch (const std::bad_alloc&) {
        font.status = TrueTypeNoMemory;
    }
    std::fclose(file);
    if (font.status != TrueTypeReady) std::vector<uint8_t>().swap(font.image);
}

void OpenTrueTypeFont(TrueTypeFont& font, const char* fileName, uint16_t platformId, uint16_t encodingId,
                      uint16_t languageId) {
    ResetFont(font, platformId, encodingId, languageId);
    LoadTrueTypeFile(font, fileName);
    if (font.status != TrueTypeReady) return;
    DecodeImage(font);
}

void OpenTrueTypeFontFromMemory(TrueTypeFont& font, const uint8_t* data, size_t size, uint16_t platformId,
                                uint16_t encodingId, uint16_t languageId) {
    ResetFont(font, platformId, encodingId, languageId);
    try {
        font.image.assign(data, data + size);
    } catch (const std::bad_alloc&) {
        font.status = TrueTypeNoMemory;
        return;
    }
    DecodeImage(font);
}

// ---- Look-ups -----------------------------------------------------------------

uint16_t MapCharToGlyph(TrueTypeFont& font, uint32_t code) {
    if (font.charMap.empty()) {
        font.status = TrueTypeNoMapLoaded;
        return 0;
    }
    Span map{font.charMap.data(), font.charMap.size(), false};
    if (font.charMapFormat == 0) {
        if (code >= 256) return 0;
        uint8_t glyph = map.U8(6 + code);
        return map.bad ? 0 : glyph;
    }
    size_t segCount = map.U16(6) / 2;
    size_t endCounts = 14, startCounts = 16 + 2 * segCount, idDeltas = 16 + 4 * segCount,
           idRangeOffsets = 16 + 6 * segCount;
    for (size_t s = 0; s < segCount; ++s) {
        uint16_t endCode = map.U16(endCounts + 2 * s);
        if (map.bad) return 0;
        if (endCode < code) continue;
        uint16_t startCode = map.U16(startCounts + 2 * s);
        uint16_t delta = map.U16(idDeltas + 2 * s);
        size_t rangeAt = idRangeOffsets + 2 * s;
        uint16_t rangeOffset = map.U16(rangeAt);
        if (map.bad || code < startCode) return 0;
        if (rangeOffset == 0) return static_cast<uint16_t>(code + delta);
        uint16_t glyph = map.U16(rangeAt + rangeOffset + 2 * (code - startCode));
        if (map.bad || glyph == 0) return 0;
        return static_cast<uint16_t>(glyph + delta);
    }
    return 0;
}

const FontGlyph* GetGlyphForChar(TrueTypeFont& font, uint32_t code) {
    uint16_t index = MapCharToGlyph(font, code);
    if (index >= font.glyphs.size()) return nullptr;
    return &font.glyphs[index];
}

int16_t GetKerningValue(const TrueTypeFont& font, uint16_t left, uint16_t right) {
    uint32_t key = static_cast<uint32_t>(left) << 16 | right;
    size_t low = 0, high = font.kernPairCount;
    while (low < high) {
        size_t mid = (low + high) / 2;
        const KernPair& pair = font.kernPairs[mid];
        uint32_t pairKey = static_cast<uint32_t>(pair.left) << 16 | pair.right;
        if (pairKey < key) low = mid + 1;
        else high = mid;
    }
    if (low < font.kernPairCount) {
        const KernPair& pair = font.kernPairs[low];
        if (pair.left == left && pair.right == right) return pair.value;
    }
    return 0;
}
