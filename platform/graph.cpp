// The graph library's drawing operations over the framebuffer.
//
// Sections: state and the pixel-write path; clip and saved states; lines;
// rectangles; ellipses; pixels and images; text.
#include "platform/graph.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/font.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

using Wide = __int128;

struct Rect {
    int32_t x1 = 0, y1 = 0, x2 = -1, y2 = -1;   // inclusive; empty when x1 > x2
};

struct GraphState {
    Rect clip;
    Rect limit;                 // the widest clip allowed (the caller's, inside a saved state)
    int colour = 15;
    int action = GraphReplace;
    uint16_t style = 0xFFFF;
    int32_t posX = 0, posY = 0;
};

// Each drawing thread has its own state.
thread_local GraphState G;
thread_local std::vector<GraphState> Saved;

Rect ScreenRect() { return Rect{0, 0, VideoWidth() - 1, VideoHeight() - 1}; }

Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2), std::min(a.y2, b.y2)};
}

bool Empty(const Rect& r) { return r.x1 > r.x2 || r.y1 > r.y2; }

// The one pixel-write path: the plot action and the colour mask, for one
// pixel or a run of pixels of one row.
struct Writer {
    uint8_t* pixels;
    int32_t stride;
    uint8_t colour;
    bool exclusive;

    void Pixel(int32_t x, int32_t y) const {
        uint8_t* p = pixels + static_cast<size_t>(y) * stride + x;
        if (exclusive)
            *p ^= colour;
        else
            *p = colour;
    }
    void Span(int32_t y, int32_t xa, int32_t xb) const {   // xa <= xb, clipped by the caller
        uint8_t* p = pixels + static_cast<size_t>(y) * stride + xa;
        size_t n = static_cast<size_t>(xb - xa) + 1;
        if (exclusive)
            for (size_t i = 0; i < n; ++i) p[i] ^= colour;
        else
            std::memset(p, colour, n);
    }
};

// A writer for the current state, or false when nothing can be drawn.
bool MakeWriter(Writer& w) {
    uint8_t* pixels = VideoPixels();
    if (!pixels || Empty(G.clip)) return false;
    w.pixels = pixels;
    w.stride = VideoWidth();
    w.colour = static_cast<uint8_t>(G.colour) & VideoColourMask();
    w.exclusive = G.action == GraphXor;
    VideoMarkDirty();
    return true;
}

inline bool InClip(int64_t x, int64_t y) {
    return x >= G.clip.x1 && x <= G.clip.x2 && y >= G.clip.y1 && y <= G.clip.y2;
}

// Segments handed to the test recorder (platform/testing.h), when one is set.
std::vector<TestDrawnSegment>* SegmentRecorder = nullptr;

void RecordSegment(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t colour) {
    SegmentRecorder->push_back({x0, y0, x1, y1, colour, G.clip.x1, G.clip.y1, G.clip.x2, G.clip.y2});
}

template <typename T>
T FloorDiv(T a, T b) {   // b > 0
    T q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}

template <typename T>
T CeilDiv(T a, T b) {
    return -FloorDiv<T>(-a, b);
}

// Lines of fewer pixels than this are drawn without a loop.
constexpr int32_t ShortLine = 4;

// Both ends inside the clip: every pixel of the line is, as it lies in the
// box of its ends. The pixels of LineCore below, stepped by pointer, the
// minor step taken without a branch. Everything is passed by value: the
// pixel stores could alias anything held in memory.
template <bool Exclusive, bool Solid>
inline void InsideLine(uint8_t* pixels, ptrdiff_t stride, uint8_t colour, int32_t x0, int32_t y0, int32_t x1,
                       int32_t y1, uint16_t style) {
    const int32_t dx = x1 - x0, dy = y1 - y0;
    const int32_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const ptrdiff_t sx = dx < 0 ? -1 : 1;
    const ptrdiff_t sy = dy < 0 ? -stride : stride;
    const bool xMajor = adx >= ady;
    const int32_t n = xMajor ? adx : ady, m = xMajor ? ady : adx;
    const ptrdiff_t straight = xMajor ? sx : sy, minor = xMajor ? sy : sx;
    uint8_t* p = pixels + static_cast<ptrdiff_t>(y0) * stride + x0;
    const int32_t twoN = 2 * n, twoM = 2 * m;
    int32_t r = n - twoN;   // the remainder less 2n: a carry when it reaches 0
    if (Solid && n < ShortLine) {
        // Without a branch on the length: the steps past the end write to a
        // spare byte instead.
        uint8_t spare = 0;
        ptrdiff_t offset = 0;
        for (int32_t i = 0; i < ShortLine; ++i) {
            uint8_t* q = i <= n ? p + offset : &spare;
            if (Exclusive)
                *q ^= colour;
            else
                *q = colour;
            r += twoM;
            const int32_t carry = ~(r >> 31);
            r -= twoN & carry;
            offset += straight + (minor & carry);
        }
        return;
    }
    for (int32_t i = 0; i <= n; ++i) {
        if (Solid || ((style >> (15 - (i & 15))) & 1)) {
            if (Exclusive)
                *p ^= colour;
            else
                *p = colour;
        }
        r += twoM;
        const int32_t carry = ~(r >> 31);   // all ones when r >= 0
        r -= twoN & carry;
        p += straight + (minor & carry);
    }
}

// A line with an end outside the clip: the pixels inside it are found by
// arithmetic (in T: 64 bits while the coordinates allow, else 128), so a
// long line far off the screen costs nothing.
template <typename T>
void ClippedLine(const Writer& w, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t style) {
    // Both ends beyond one side of the clip: nothing to draw.
    if ((x0 < G.clip.x1 && x1 < G.clip.x1) || (x0 > G.clip.x2 && x1 > G.clip.x2) ||
        (y0 < G.clip.y1 && y1 < G.clip.y1) || (y0 > G.clip.y2 && y1 > G.clip.y2))
        return;
    const int64_t dx = x1 >= x0 ? x1 - x0 : x0 - x1;
    const int64_t dy = y1 >= y0 ? y1 - y0 : y0 - y1;
    const bool xMajor = dx >= dy;
    // Major axis a, minor axis b.
    const int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const int64_t sa = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
    const int64_t sb = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
    const int64_t n = xMajor ? dx : dy;
    const int64_t m = xMajor ? dy : dx;
    const int64_t aLo = xMajor ? G.clip.x1 : G.clip.y1, aHi = xMajor ? G.clip.x2 : G.clip.y2;
    const int64_t bLo = xMajor ? G.clip.y1 : G.clip.x1, bHi = xMajor ? G.clip.y2 : G.clip.x2;

    T lo = 0, hi = n;
    // Major axis: a0 + sa * i within [aLo, aHi].
    if (sa > 0) {
        lo = std::max<T>(lo, aLo - a0);
        hi = std::min<T>(hi, aHi - a0);
    } else {
        lo = std::max<T>(lo, a0 - aHi);
        hi = std::min<T>(hi, a0 - aLo);
    }
    // Minor axis: q(i) = floor((2 i m + n) / 2n) within [qa, qb].
    const T qa = sb > 0 ? bLo - b0 : b0 - bHi;
    const T qb = sb > 0 ? bHi - b0 : b0 - bLo;
    if (m == 0) {
        if (qa > 0 || qb < 0) return;
    } else {
        lo = std::max<T>(lo, CeilDiv<T>(2 * static_cast<T>(n) * qa - n, 2 * static_cast<T>(m)));
        hi = std::min<T>(hi, FloorDiv<T>(2 * static_cast<T>(n) * (qb + 1) - n - 1, 2 * static_cast<T>(m)));
    }
    if (lo > hi) return;

    // lo and hi lie within 0..n now: plain 64-bit steps from here.
    const int64_t first = static_cast<int64_t>(lo), last = static_cast<int64_t>(hi);
    const int64_t twoN = n == 0 ? 1 : 2 * n;
    const T num = 2 * lo * m + n;
    int64_t q = static_cast<int64_t>(num / twoN);
    int64_t r = static_cast<int64_t>(num % twoN);
    const int64_t twoM = 2 * m;
    int64_t a = a0 + sa * first;
    for (int64_t i = first; i <= last; ++i, a += sa) {
        if ((style >> (15 - static_cast<int>(i & 15))) & 1) {
            int64_t b = b0 + sb * q;
            int64_t x = xMajor ? a : b, y = xMajor ? b : a;
            if (InClip(x, y)) w.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
        }
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            ++q;
        }
    }
}

inline bool InsideClip(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) - static_cast<uint32_t>(G.clip.x1) <=
               static_cast<uint32_t>(G.clip.x2 - G.clip.x1) &&
           static_cast<uint32_t>(y) - static_cast<uint32_t>(G.clip.y1) <= static_cast<uint32_t>(G.clip.y2 - G.clip.y1);
}

// Coordinates small enough for the clip arithmetic in 64 bits.
inline bool Moderate(int64_t v) { return v > -(int64_t{1} << 29) && v < (int64_t{1} << 29); }

// A line of n + 1 pixels from (x0, y0): pixel i lies i steps along the major
// axis and round(i * minor / major) (halves up) along the minor one.
template <bool Exclusive, bool Solid>
inline void LineOf(const Writer& w, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t style) {
    if (Moderate(x0) && Moderate(y0) && Moderate(x1) && Moderate(y1)) {
        const int32_t ax = static_cast<int32_t>(x0), ay = static_cast<int32_t>(y0);
        const int32_t bx = static_cast<int32_t>(x1), by = static_cast<int32_t>(y1);
        if (InsideClip(ax, ay) && InsideClip(bx, by))
            InsideLine<Exclusive, Solid>(w.pixels, w.stride, w.colour, ax, ay, bx, by, style);
        else
            ClippedLine<int64_t>(w, x0, y0, x1, y1, style);
        return;
    }
    ClippedLine<Wide>(w, x0, y0, x1, y1, style);
}

void LineCore(const Writer& w, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t style) {
    if (w.exclusive) {
        if (style == 0xFFFF)
            LineOf<true, true>(w, x0, y0, x1, y1, style);
        else
            LineOf<true, false>(w, x0, y0, x1, y1, style);
    } else {
        if (style == 0xFFFF)
            LineOf<false, true>(w, x0, y0, x1, y1, style);
        else
            LineOf<false, false>(w, x0, y0, x1, y1, style);
    }
}

// A run of segments with one writer: the colour of each masked here. The
// clip is held in locals for the test of the ends.
template <bool Exclusive, bool Solid>
void SegmentRun(const Writer& writer, const GraphSegment* segments, size_t count, uint8_t mask, uint16_t style) {
    uint8_t* const pixels = writer.pixels;
    const ptrdiff_t stride = writer.stride;
    const uint32_t left = static_cast<uint32_t>(G.clip.x1), top = static_cast<uint32_t>(G.clip.y1);
    const uint32_t width = static_cast<uint32_t>(G.clip.x2 - G.clip.x1), height = static_cast<uint32_t>(G.clip.y2 - G.clip.y1);
    for (size_t k = 0; k < count; ++k) {
        const GraphSegment s = segments[k];
        const uint8_t colour = s.colour & mask;
        if (static_cast<uint32_t>(s.x1) - left <= width && static_cast<uint32_t>(s.y1) - top <= height &&
            static_cast<uint32_t>(s.x2) - left <= width && static_cast<uint32_t>(s.y2) - top <= height) {
            InsideLine<Exclusive, Solid>(pixels, stride, colour, s.x1, s.y1, s.x2, s.y2, style);
        } else {
            Writer w = writer;
            w.colour = colour;
            LineOf<Exclusive, Solid>(w, s.x1, s.y1, s.x2, s.y2, style);
        }
    }
}

void NormaliseBox(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
}

void FillBox(const Writer& w, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Rect r = Intersect(Rect{x1, y1, x2, y2}, G.clip);
    if (Empty(r)) return;
    for (int32_t y = r.y1; y <= r.y2; ++y) w.Span(y, r.x1, r.x2);
}

// Every pixel of the ellipse inscribed in the box, each once, by an integer
// midpoint method that handles even and odd sizes. Points outside the clip
// rows are dropped; for a fill the horizontal extent of each clip row is kept.
template <typename T>
void EllipsePoints(int64_t x0, int64_t y0, int64_t x1, int64_t y1, std::vector<std::pair<int64_t, int64_t>>& out) {
    T a = x1 - x0, b = y1 - y0;
    T b1 = b & 1;
    T dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
    T err = dx + dy + b1 * a * a, e2;
    int64_t ya = y0 + (static_cast<int64_t>(b) + 1) / 2;
    int64_t yb = ya - static_cast<int64_t>(b1);
    int64_t xa = x0, xb = x1;
    T aa = 8 * a * a, bb = 8 * b * b;
    auto add = [&](int64_t x, int64_t y) {
        if (y >= G.clip.y1 && y <= G.clip.y2) out.emplace_back(y, x);
    };
    do {
        add(xb, ya);
        add(xa, ya);
        add(xa, yb);
        add(xb, yb);
        e2 = 2 * err;
        if (e2 <= dy) {
            ++ya;
            --yb;
            dy += aa;
            err += dy;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++xa;
            --xb;
            dx += bb;
            err += dx;
        }
    } while (xa <= xb);
    while (ya - yb <= static_cast<int64_t>(b)) {   // the tips of very flat ellipses
        add(xa - 1, ya);
        add(xb + 1, ya++);
        add(xa - 1, yb);
        add(xb + 1, yb--);
    }
}

struct FontPlotContext {
    const Writer* writer;
    int64_t x, y;
};

void PlotTextPixel(int32_t x, int32_t y, void* context) {
    auto* c = static_cast<FontPlotContext*>(context);
    int64_t px = c->x + x, py = c->y + y;
    if (InClip(px, py)) c->writer->Pixel(static_cast<int32_t>(px), static_cast<int32_t>(py));
}

}  // namespace

// ---- State -------------------------------------------------------------------

void GraphResetState() {
    G = GraphState{};
    G.clip = G.limit = ScreenRect();
    G.colour = VideoColours() == 16 ? 15 : 255;
    Saved.clear();
}

void GraphSetColour(int colour) { G.colour = colour; }
int GraphGetColour() { return G.colour; }
void GraphSetPlotAction(int action) { G.action = action; }
int GraphGetPlotAction() { return G.action; }
void GraphSetLineStyle(uint16_t mask) { G.style = mask; }
uint16_t GraphGetLineStyle() { return G.style; }

// ---- Clip and saved states -----------------------------------------------------

void GraphSetClip(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    NormaliseBox(x1, y1, x2, y2);
    G.clip = Intersect(Intersect(Rect{x1, y1, x2, y2}, ScreenRect()), G.limit);
}

void GraphGetClip(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2) {
    x1 = G.clip.x1;
    y1 = G.clip.y1;
    x2 = G.clip.x2;
    y2 = G.clip.y2;
}

void GraphPushState() {
    Saved.push_back(G);
    G.limit = G.clip;
}

void GraphPopState() {
    if (Saved.empty()) return;
    G = Saved.back();
    Saved.pop_back();
}

// ---- Lines -----------------------------------------------------------------------

void GraphMoveTo(int32_t x, int32_t y) {
    G.posX = x;
    G.posY = y;
}

void GraphGetPosition(int32_t& x, int32_t& y) {
    x = G.posX;
    y = G.posY;
}

void GraphLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Writer w;
    if (!MakeWriter(w)) return;
    if (SegmentRecorder) RecordSegment(x1, y1, x2, y2, w.colour);
    LineCore(w, x1, y1, x2, y2, G.style);
}

void GraphSegments(const GraphSegment* segments, size_t count) {
    Writer w;
    if (count == 0 || !MakeWriter(w)) return;
    const uint8_t mask = VideoColourMask();
    if (SegmentRecorder)
        for (size_t k = 0; k < count; ++k)
            RecordSegment(segments[k].x1, segments[k].y1, segments[k].x2, segments[k].y2, segments[k].colour & mask);
    const uint16_t style = G.style;
    if (w.exclusive) {
        if (style == 0xFFFF)
            SegmentRun<true, true>(w, segments, count, mask, style);
        else
            SegmentRun<true, false>(w, segments, count, mask, style);
    } else {
        if (style == 0xFFFF)
            SegmentRun<false, true>(w, segments, count, mask, style);
        else
            SegmentRun<false, false>(w, segments, count, mask, style);
    }
}

void TestRecordSegments(std::vector<TestDrawnSegment>* into) { SegmentRecorder = into; }
bool TestRecordingSegments() { return SegmentRecorder != nullptr; }

GraphThreadState GraphGetThreadState() {
    return GraphThreadState{G.clip.x1, G.clip.y1, G.clip.x2, G.clip.y2, G.limit.x1, G.limit.y1, G.limit.x2,
                            G.limit.y2, G.colour, G.action, G.style, G.posX, G.posY};
}

void GraphSetThreadState(const GraphThreadState& s) {
    G.clip = Rect{s.clipX1, s.clipY1, s.clipX2, s.clipY2};
    G.limit = Rect{s.limitX1, s.limitY1, s.limitX2, s.limitY2};
    G.colour = s.colour;
    G.action = s.action;
    G.style = s.style;
    G.posX = s.posX;
    G.posY = s.posY;
}

void GraphLineTo(int32_t x, int32_t y) {
    GraphLine(G.posX, G.posY, x, y);
    G.posX = x;
    G.posY = y;
}

// ---- Rectangles ------------------------------------------------------------------

void GraphRectangle(int fill, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Writer w;
    if (!MakeWriter(w)) return;
    NormaliseBox(x1, y1, x2, y2);
    if (fill == GraphFill) {
        FillBox(w, x1, y1, x2, y2);
        return;
    }
    // Each pixel once, so that an outline drawn twice by exclusive-or is gone.
    LineCore(w, x1, y1, x2, y1, G.style);
    if (y2 != y1) LineCore(w, x1, y2, x2, y2, G.style);
    if (static_cast<int64_t>(y2) - y1 >= 2) {
        LineCore(w, x1, static_cast<int64_t>(y1) + 1, x1, static_cast<int64_t>(y2) - 1, G.style);
        if (x2 != x1) LineCore(w, x2, static_cast<int64_t>(y1) + 1, x2, static_cast<int64_t>(y2) - 1, G.style);
    }
}

// ---- Ellipses --------------------------------------------------------------------

void GraphEllipse(int fill, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Writer w;
    if (!MakeWriter(w)) return;
    NormaliseBox(x1, y1, x2, y2);
    std::vector<std::pair<int64_t, int64_t>> points;   // (y, x)
    int64_t big = std::max<int64_t>(static_cast<int64_t>(x2) - x1, static_cast<int64_t>(y2) - y1);
    if (big < (int64_t{1} << 14))
        EllipsePoints<int64_t>(x1, y1, x2, y2, points);
    else
        EllipsePoints<Wide>(x1, y1, x2, y2, points);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (fill == GraphFill) {
        for (size_t i = 0; i < points.size();) {
            size_t j = i;
            while (j + 1 < points.size() && points[j + 1].first == points[i].first) ++j;
            int64_t xa = std::max<int64_t>(points[i].second, G.clip.x1);
            int64_t xb = std::min<int64_t>(points[j].second, G.clip.x2);
            if (xa <= xb) w.Span(static_cast<int32_t>(points[i].first), static_cast<int32_t>(xa), static_cast<int32_t>(xb));
            i = j + 1;
        }
        return;
    }
    for (const auto& [y, x] : points)
        if (InClip(x, y)) w.Pixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

// ---- Pixels and images -----------------------------------------------------------

void GraphSetPixel(int32_t x, int32_t y) {
    Writer w;
    if (MakeWriter(w) && InClip(x, y)) w.Pixel(x, y);
}

int GraphGetPixel(int32_t x, int32_t y) {
    const uint8_t* pixels = VideoPixels();
    if (!pixels || x < 0 || y < 0 || x >= VideoWidth() || y >= VideoHeight()) return -1;
    return pixels[static_cast<size_t>(y) * VideoWidth() + x];
}

void GraphClearClip() {
    uint8_t* pixels = VideoPixels();
    if (!pixels || Empty(G.clip)) return;
    Writer w{pixels, VideoWidth(), 0, false};
    FillBox(w, G.clip.x1, G.clip.y1, G.clip.x2, G.clip.y2);
    VideoMarkDirty();
}

size_t GraphImageSize(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    NormaliseBox(x1, y1, x2, y2);
    int64_t w = static_cast<int64_t>(x2) - x1 + 1, h = static_cast<int64_t>(y2) - y1 + 1;
    if (w > 0xFFFF || h > 0xFFFF) return 6;
    return static_cast<size_t>(w * h) + 6;
}

void GraphGetImage(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t* block) {
    NormaliseBox(x1, y1, x2, y2);
    int64_t w = static_cast<int64_t>(x2) - x1 + 1, h = static_cast<int64_t>(y2) - y1 + 1;
    if (w > 0xFFFF || h > 0xFFFF) w = h = 0;
    block[0] = static_cast<uint8_t>(w);
    block[1] = static_cast<uint8_t>(w >> 8);
    block[2] = static_cast<uint8_t>(h);
    block[3] = static_cast<uint8_t>(h >> 8);
    uint8_t* out = block + 6;
    const uint8_t* pixels = VideoPixels();
    const int32_t sw = VideoWidth(), sh = VideoHeight();
    for (int64_t row = 0; row < h; ++row) {
        int64_t y = y1 + row;
        uint8_t* dst = out + row * w;
        if (!pixels || y < 0 || y >= sh) {
            std::memset(dst, 0, static_cast<size_t>(w));
            continue;
        }
        int64_t xa = std::max<int64_t>(x1, 0), xb = std::min<int64_t>(x2, sw - 1);
        if (xa > xb) {
            std::memset(dst, 0, static_cast<size_t>(w));
            continue;
        }
        if (xa > x1) std::memset(dst, 0, static_cast<size_t>(xa - x1));
        std::memcpy(dst + (xa - x1), pixels + y * sw + xa, static_cast<size_t>(xb - xa + 1));
        if (xb < x2) std::memset(dst + (xb - x1 + 1), 0, static_cast<size_t>(x2 - xb));
    }
}

void GraphPutImage(int32_t x, int32_t y, const uint8_t* block, int action) {
    uint8_t* pixels = VideoPixels();
    if (!pixels || Empty(G.clip)) return;
    const int64_t w = block[0] | (block[1] << 8), h = block[2] | (block[3] << 8);
    if (w == 0 || h == 0) return;
    Rect r = Intersect(Rect{x, y, static_cast<int32_t>(std::min<int64_t>(x + w - 1, INT32_MAX)),
                            static_cast<int32_t>(std::min<int64_t>(y + h - 1, INT32_MAX))},
                       G.clip);
    if (Empty(r)) return;
    const uint8_t* src = block + 6;
    const uint8_t mask = VideoColourMask();
    const int32_t sw = VideoWidth();
    const size_t n = static_cast<size_t>(r.x2 - r.x1) + 1;
    for (int64_t py = r.y1; py <= r.y2; ++py) {
        const uint8_t* s = src + (py - y) * w + (r.x1 - x);
        uint8_t* d = pixels + py * sw + r.x1;
        if (action == GraphXor) {
            for (size_t i = 0; i < n; ++i) d[i] ^= s[i] & mask;
        } else if (mask == 0xFF) {
            std::memcpy(d, s, n);
        } else {
            for (size_t i = 0; i < n; ++i) d[i] = s[i] & mask;
        }
    }
    VideoMarkDirty();
}

// ---- Text ------------------------------------------------------------------------

void GraphText(const char* text) {
    Writer w;
    if (MakeWriter(w)) {
        FontPlotContext context{&w, G.posX, G.posY};
        FontRenderText(text, PlotTextPixel, &context);
    }
    G.posX += FontTextWidth(text);
}
