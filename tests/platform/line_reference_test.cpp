// The line drawer against a reference kept here: the drawer as it stood
// before it was made faster (the pixels inside the clip found by 128-bit
// arithmetic, then every pixel tested against the clip and the line style).
// Random lines short and long, inside, across and far outside clips at every
// edge, every style, replace and exclusive-or, 256 and 16 colours, through
// GraphLine, GraphLineTo, GraphSegments and outlined rectangles: the
// framebuffer must come out byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graph.h"
#include "platform/testing.h"
#include "platform/video.h"

namespace {

using Wide = __int128;

// Both corners belong to the clip. The fields are 64 bits wide so that subtracting any two int32_t
// coordinates cannot overflow.
struct Clip {
    int64_t x1, y1, x2, y2;
};

// C++ division cuts towards zero, so a negative quotient with a remainder is one too high: -7 / 2
// gives -3 and is lowered to -4. The divisor must be positive.
Wide FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b) != 0 && a < 0) --q;
    return q;
}
Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// The reference: one line into `frame` (width `stride`).
void ReferenceLine(std::vector<uint8_t>& frame, int32_t stride, const Clip& c, uint8_t colour, bool exclusive,
                   int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t style) {
    // Two int32_t ends can lie 4294967295 apart, which fits in 64 bits but not in 32.
    const int64_t dx = x1 >= x0 ? x1 - x0 : x0 - x1;
    const int64_t dy = y1 >= y0 ? y1 - y0 : y0 - y1;
    const bool xMajor = dx >= dy;
    // From here a is the coordinate along the longer axis and b the one across it, so one loop
    // serves flat and steep lines. Step i lies at a0 + sa * i and b0 + sb * q.
    const int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
    const int64_t sa = (xMajor ? x1 >= x0 : y1 >= y0) ? 1 : -1;
    const int64_t sb = (xMajor ? y1 >= y0 : x1 >= x0) ? 1 : -1;
    const int64_t n = xMajor ? dx : dy;
    const int64_t m = xMajor ? dy : dx;
    const int64_t aLo = xMajor ? c.x1 : c.y1, aHi = xMajor ? c.x2 : c.y2;
    const int64_t bLo = xMajor ? c.y1 : c.x1, bHi = xMajor ? c.y2 : c.x2;
    // The range lo to hi holds the steps that can lie inside the clip. It starts as the whole line
    // and is narrowed first along the longer axis, then across it.
    Wide lo = 0, hi = n;
    if (sa > 0) {
        lo = std::max<Wide>(lo, aLo - a0);
        hi = std::min<Wide>(hi, aHi - a0);
    } else {
        lo = std::max<Wide>(lo, a0 - aHi);
        hi = std::min<Wide>(hi, a0 - aLo);
    }
    // The values of q from qa to qb keep the line inside the clip across the longer axis. A
    // falling line counts from the opposite edge.
    const Wide qa = sb > 0 ? bLo - b0 : b0 - bHi;
    const Wide qb = sb > 0 ? bHi - b0 : b0 - bLo;
    // A line parallel to an axis keeps q = 0, so it is inside or outside as a whole. Handling it
    // here also avoids dividing by zero below.
    if (m == 0) {
        if (qa > 0 || qb < 0) return;
    } else {
        // Solves q = floor((2im + n) / 2n) for i. The line (0,0)-(7,3) in rows 1 to 2 gives lo =
        // ceil(7 / 6) = 2 and hi = floor(34 / 6) = 5, and steps 2 to 5 do lie on rows 1, 1, 2, 2.
        // The product 2 * n * qa can pass 64 bits, hence the wide type.
        lo = std::max<Wide>(lo, CeilDiv(2 * static_cast<Wide>(n) * qa - n, 2 * static_cast<Wide>(m)));
        hi = std::min<Wide>(hi, FloorDiv(2 * static_cast<Wide>(n) * (qb + 1) - n - 1, 2 * static_cast<Wide>(m)));
    }
    if (lo > hi) return;
    const int64_t first = static_cast<int64_t>(lo), last = static_cast<int64_t>(hi);
    // A single point has n = 0 and a numerator of 0. The divisor 1 then gives q = 0 and r = 0
    // without dividing by zero.
    const int64_t twoN = n == 0 ? 1 : 2 * n;
    // Sets q and r as if the steps before the first had been walked. In the example above, step 2
    // gives 19 / 14, so q = 1 and r = 5.
    const Wide num = 2 * lo * m + n;
    int64_t q = static_cast<int64_t>(num / twoN);
    int64_t r = static_cast<int64_t>(num % twoN);
    const int64_t twoM = 2 * m;
    int64_t a = a0 + sa * first;
    for (int64_t i = first; i <= last; ++i, a += sa) {
        // The step number counts from the true start of the line, not from the clip's edge, so
        // clipping does not shift the style.
        if ((style >> (15 - static_cast<int>(i & 15))) & 1) {
            const int64_t b = b0 + sb * q;
            const int64_t x = xMajor ? a : b, y = xMajor ? b : a;
            if (x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2) {
                uint8_t& p = frame[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
                p = exclusive ? static_cast<uint8_t>(p ^ colour) : colour;
            }
        }
        // Since m is at most n, r grows by no more than 2n and one subtraction brings it back
        // below 2n. From r = 5 at step 2 it goes to 11, then to 17, which becomes 3 while q rises
        // to 2.
        r += twoM;
        if (r >= twoN) {
            r -= twoN;
            ++q;
        }
    }
}

// A linear congruential generator whose state wraps at 64 bits. The result is the top 31 bits,
// because the low bits of such a generator repeat after short periods. The same seed gives the
// same sequence with every standard library.
struct Random {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    int32_t Between(int32_t low, int32_t high) {
        // The span is worked out in 64 bits, as high - low can pass the range of int32_t. Next
        // stays below 2^31, so the remainder fits the signed type. The caller must pass low <=
        // high.
        return low + static_cast<int32_t>(Next() % static_cast<uint32_t>(static_cast<int64_t>(high) - low + 1));
    }
};

class LineReference : public ::testing::Test {
protected:
    void SetUp() override { TestResetPlatform(); }

    // A coordinate: mostly near the clip, sometimes far away or extreme.
    static int32_t Coordinate(Random& r, int32_t low, int32_t high) {
        // Six draws in ten fall within 40 pixels of the clip. Case 3 lands on an edge or up to two
        // pixels beyond it, where errors by one show, and case 1 within three of the ends of
        // int32_t.
        switch (r.Next() % 10) {
        case 0: return r.Between(-3000000, 3000000);
        case 1: return r.Next() % 2 ? INT32_MAX - r.Between(0, 3) : INT32_MIN + r.Between(0, 3);
        case 2: return r.Between(-(1 << 30), 1 << 30);
        case 3: return r.Next() % 2 ? low - r.Between(0, 2) : high + r.Between(0, 2);
        default: return r.Between(low - 40, high + 40);
        }
    }

    static uint16_t Style(Random& r) {
        static const uint16_t styles[] = {0xFFFF, 0xFFFF, 0xFFFF, 0xCCCC, 0xF0F0, 0x8000, 0x0001, 0x0000, 0xAAAA};
        // Nine results pick from the table, where the solid line stands three times, and the tenth
        // takes random bits. The table includes a style that draws nothing and two with one pixel
        // in 16, the first or the last.
        const uint32_t k = r.Next() % 10;
        return k < 9 ? styles[k] : static_cast<uint16_t>(r.Next());
    }

    // Keeps a second framebuffer, expected, in step with the real one by drawing each line in
    // both. Neither is cleared between rounds, so later rounds draw over the results of earlier
    // ones, and the comparison after each round tells where the two parted.
    void Sweep(int mode, uint64_t seed) {
        ASSERT_TRUE(VideoSetMode(mode));
        GraphResetState();
        const int32_t w = VideoWidth(), h = VideoHeight();
        const uint8_t mask = VideoColourMask();
        Random r{seed};
        std::vector<uint8_t> expected(static_cast<size_t>(w) * h);
        // The noise is masked like drawn colours. On such a background stray pixels show up, and
        // exclusive-or gives other results than replace.
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<uint8_t>(r.Next()) & mask;
        std::memcpy(VideoPixels(), expected.data(), expected.size());
        for (int round = 0; round < 2000; ++round) {
            // A clip anywhere, sometimes the whole screen, sometimes one pixel wide.
            int32_t cx1 = r.Between(0, w - 1), cx2 = r.Between(0, w - 1), cy1 = r.Between(0, h - 1), cy2 = r.Between(0, h - 1);
            if (r.Next() % 5 == 0) cx1 = 0, cy1 = 0, cx2 = w - 1, cy2 = h - 1;
            if (r.Next() % 9 == 0) cx2 = cx1;
            GraphSetClip(cx1, cy1, cx2, cy2);
            int32_t gx1, gy1, gx2, gy2;
            // The corners above are drawn in any order, so the reference takes the clip that is
            // really in force and not the one asked for.
            GraphGetClip(gx1, gy1, gx2, gy2);
            const Clip clip{gx1, gy1, gx2, gy2};
            const bool exclusive = r.Next() % 3 == 0;
            GraphSetPlotAction(exclusive ? GraphXor : GraphReplace);
            const uint16_t style = Style(r);
            GraphSetLineStyle(style);
            // One way of drawing for the whole round: 0 is GraphLine, 1 is GraphLineTo, 2 is a
            // batch of segments and 3 is outlines.
            const int how = static_cast<int>(r.Next() % 4);
            std::vector<GraphSegment> batch;
            const int lines = 1 + static_cast<int>(r.Next() % 40);
            for (int k = 0; k < lines; ++k) {
                const int32_t x0 = Coordinate(r, gx1, gx2), y0 = Coordinate(r, gy1, gy2);
                int32_t x1 = Coordinate(r, gx1, gx2), y1 = Coordinate(r, gy1, gy2);
                // The limit of a million keeps x0 + 3 and y0 - 3 from overflowing when a start
                // lies at the end of int32_t.
                if (r.Next() % 4 == 0 && x0 > -1000000 && x0 < 1000000 && y0 > -1000000 && y0 < 1000000)
                    x1 = x0 + r.Between(-3, 3), y1 = y0 + r.Between(-3, 3);   // short ones
                const int colour = static_cast<int>(r.Next() % 256);
                if (how == 3) {
                    // An outline: its four sides, each pixel once.
                    const int64_t ax = std::min(x0, x1), bx = std::max(x0, x1), ay = std::min(y0, y1), by = std::max(y0, y1);
                    // A skipped outline is drawn in neither buffer, so the two stay equal.
                    if (bx - ax > 5000 || by - ay > 5000) continue;
                    GraphSetColour(colour);
                    GraphRectangle(GraphOutline, x0, y0, x1, y1);
                    const uint8_t c = static_cast<uint8_t>(colour) & mask;
                    // The rows own the corners and the columns run between them, each side
                    // starting the style anew from its left or upper end. The conditions leave out
                    // sides that coincide, since a second exclusive-or would undo the first.
                    ReferenceLine(expected, w, clip, c, exclusive, ax, ay, bx, ay, style);
                    if (by != ay) ReferenceLine(expected, w, clip, c, exclusive, ax, by, bx, by, style);
                    if (by - ay >= 2) {
                        ReferenceLine(expected, w, clip, c, exclusive, ax, ay + 1, ax, by - 1, style);
                        if (bx != ax) ReferenceLine(expected, w, clip, c, exclusive, bx, ay + 1, bx, by - 1, style);
                    }
                    continue;
                }
                // The reference draws at once, even when the segment goes into a batch drawn
                // later. The two agree only if the batch keeps its order, as under replace a later
                // line covers an earlier one.
                ReferenceLine(expected, w, clip, static_cast<uint8_t>(colour) & mask, exclusive, x0, y0, x1, y1, style);
                if (how == 0) {
                    GraphSetColour(colour);
                    GraphLine(x0, y0, x1, y1);
                } else if (how == 1) {
                    GraphSetColour(colour);
                    GraphMoveTo(x0, y0);
                    GraphLineTo(x1, y1);
                    int32_t px, py;
                    GraphGetPosition(px, py);
                    ASSERT_EQ(px, x1);
                    ASSERT_EQ(py, y1);
                } else {
                    batch.push_back({x0, y0, x1, y1, static_cast<uint8_t>(colour)});
                }
            }
            if (!batch.empty()) {
                // Segments carry their own colours, so the current colour must still be 77
                // afterwards. That holds in 16 colours too, where 77 is above the mask.
                GraphSetColour(77);
                GraphSegments(batch.data(), batch.size());
                ASSERT_EQ(GraphGetColour(), 77);
            }
            // Compares the whole screen, so a pixel written outside the clip fails as well.
            ASSERT_EQ(std::memcmp(VideoPixels(), expected.data(), expected.size()), 0)
                << "mode " << std::hex << mode << std::dec << ", round " << round << ", way " << how;
        }
    }
};

TEST_F(LineReference, SameFramesIn256Colours) { Sweep(0x101, 1); }
TEST_F(LineReference, SameFramesAt1024) { Sweep(0x105, 2); }
// The colour mask here is 0x0F, so colours up to 255 are cut to four bits in both buffers: 0x37
// draws as 7.
TEST_F(LineReference, SameFramesIn16Colours) { Sweep(0x12, 3); }

}  // namespace
