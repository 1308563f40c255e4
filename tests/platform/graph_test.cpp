/*
 * Draws with the calls of graph.h and reads the framebuffer back to check which pixels changed.
 * The fixture resets the platform and enters mode 0x101 before each test, so a test starts without
 * leftover clip, colour, action or pen. Shape tests collect the non-zero pixels of a cleared
 * screen, while others fill it with noise and compare whole copies. Lines are checked against a
 * reference that works out each pixel on its own. Colour, style, clip and plot action stay set
 * from call to call, so loops that change them set them again.
 */
#include "platform/graph.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/testing.h"
#include "platform/video.h"

namespace {

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResetPlatform();
        // A failed assertion here makes the test framework skip the test body, so no test goes on
        // to read pixels of a mode that was not set.
        ASSERT_TRUE(VideoSetMode(0x101));
    }
    static int At(int x, int y) { return GraphGetPixel(x, y); }
    // Copies the framebuffer, so later drawing does not alter the result. It needs a graphics
    // mode, since VideoPixels is null in text mode, and it takes the rows as lying one after
    // another without padding.
    static std::vector<uint8_t> Snapshot() {
        return std::vector<uint8_t>(VideoPixels(), VideoPixels() + VideoWidth() * VideoHeight());
    }
    // A pixel counts as set when its value is not 0, so drawing in colour 0 goes unseen here and
    // anything left from an earlier case would be counted. Callers clear the screen first and use
    // a non-zero colour.
    static std::set<std::pair<int, int>> SetPixels() {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < VideoHeight(); ++y)
            for (int x = 0; x < VideoWidth(); ++x)
                if (At(x, y)) out.insert({x, y});
        return out;
    }
    // The generator's sequence is fixed by the C++ standard, so one seed gives the same picture on
    // every run. All 256 values can occur, which suits the 256-colour mode.
    static void Noise(unsigned seed) {
        std::mt19937 rng(seed);
        uint8_t* p = VideoPixels();
        for (int i = 0; i < VideoWidth() * VideoHeight(); ++i) p[i] = static_cast<uint8_t>(rng());
    }
};

// Pixel i of a line lies i steps along the major axis, round(i * minor / major)
// with halves up along the other: the rule, spelled out pixel by pixel.
std::set<std::pair<int, int>> ReferenceLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint16_t style,
                                            int w, int h) {
    std::set<std::pair<int, int>> out;
    int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    int64_t n = std::max(dx, dy);
    for (int64_t i = 0; i <= n; ++i) {
        int64_t x, y;
        if (dx >= dy) {
            // The line (0,0)-(7,3) has n = 7, and q = (6i + 7) / 14 gives y = 0, 0, 1, 1, 2, 2, 3,
            // 3. Halves round away from the start, so direction matters: (0,0)-(2,1) passes
            // through (1,1), but (2,1)-(0,0) passes through (1,0).
            x = x0 + (x1 >= x0 ? i : -i);
            // A single point has n = 0 and lands in this branch because 0 >= 0, so the division is
            // guarded here. The other branch has dy > dx and so n > 0.
            int64_t q = n ? (2 * i * dy + n) / (2 * n) : 0;
            y = y0 + (y1 >= y0 ? q : -q);
        } else {
            y = y0 + (y1 >= y0 ? i : -i);
            int64_t q = (2 * i * dx + n) / (2 * n);
            x = x0 + (x1 >= x0 ? q : -q);
        }
        // The highest style bit belongs to pixel 0 and the mask repeats every 16 pixels. Pixels
        // off the screen still advance i, so a line that enters from outside shows the mask in the
        // phase it had reached.
        if (((style >> (15 - (i & 15))) & 1) && x >= 0 && y >= 0 && x < w && y < h) out.insert({int(x), int(y)});
    }
    return out;
}

TEST_F(GraphTest, LineStyleRepeatsTheMaskFromEachLineStart) {
    GraphSetColour(9);
    GraphSetLineStyle(0xF0F0);   // "1111000011110000"
    // Both ends are included, so this is 32 pixels, two full turns of the mask: 100 to 103 on, 104
    // to 107 off, and so on.
    GraphLine(100, 50, 131, 50);
    for (int i = 0; i < 32; ++i) {
        bool on = (i / 4) % 2 == 0;
        EXPECT_EQ(At(100 + i, 50), on ? 9 : 0) << "pixel " << i;
    }
    // The next line starts the mask again.
    GraphLine(100, 60, 105, 60);
    EXPECT_EQ(At(100, 60), 9);
    EXPECT_EQ(At(104, 60), 0);
    // Dots: every other pixel from the first.
    GraphSetLineStyle(0xAAAA);
    GraphLine(10, 10, 10, 20);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(At(10, 10 + i), i % 2 == 0 ? 9 : 0);
}

TEST_F(GraphTest, LinesMatchTheRuleInsideAndOutsideTheClip) {
    struct Case {
        int64_t x0, y0, x1, y1;
    };
    // The fixed cases cover both directions, a single point, level and upright lines, steep and
    // flat slopes, and lines partly or wholly off the screen.
    std::vector<Case> cases = {
        {0, 0, 639, 479}, {639, 0, 0, 479}, {5, 5, 5, 5},       {-100, 240, 800, 240}, {320, -50, 320, 600},
        {-3000, -2000, 4000, 2500}, {700, 10, -60, 470}, {10, 470, 630, 10}, {0, 0, 7, 3}, {7, 3, 0, 0},
        {100, 100, 101, 300}, {-50, -50, -10, -10},
    };
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-1500, 2000);
    // Braced values are evaluated from left to right, so the four draws keep their order.
    for (int k = 0; k < 30; ++k) cases.push_back({coord(rng), coord(rng), coord(rng), coord(rng)});

    for (uint16_t style : {uint16_t(0xFFFF), uint16_t(0xCCCC)}) {
        for (const Case& c : cases) {
            for (bool clipped : {false, true}) {
                std::memset(VideoPixels(), 0, size_t(VideoWidth()) * VideoHeight());
                GraphSetLineStyle(style);
                GraphSetColour(1);
                // The clip outlives the line, so the unclipped case has to set the whole screen
                // again after the clipped case before it.
                if (clipped) GraphSetClip(50, 40, 400, 300);
                else GraphSetClip(0, 0, 639, 479);
                GraphLine(int32_t(c.x0), int32_t(c.y0), int32_t(c.x1), int32_t(c.y1));
                auto expected = ReferenceLine(c.x0, c.y0, c.x1, c.y1, style, 640, 480);
                // The reference is worked out for the whole screen and then cut down. A clipped
                // line must therefore be an exact subset of the unclipped one: clipping may
                // neither shift a pixel nor restart the style at the clip's edge.
                if (clipped) {
                    std::set<std::pair<int, int>> inside;
                    for (auto p : expected)
                        if (p.first >= 50 && p.first <= 400 && p.second >= 40 && p.second <= 300) inside.insert(p);
                    expected = inside;
                }
                ASSERT_EQ(SetPixels(), expected) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1
                                                 << (clipped ? " clipped" : "");
            }
        }
    }
}

TEST_F(GraphTest, HugeLinesCrossTheScreenWithoutWalkingEveryPixel) {
    GraphSetColour(3);
    // The length of 4000000000 is beyond the largest int32_t, 2147483647, so the difference of the
    // two ends needs a wider type.
    GraphLine(-2000000000, 100, 2000000000, 100);
    for (int x = 0; x < 640; ++x) ASSERT_EQ(At(x, 100), 3);
    // Both ends have x equal to y, so the line passes through (i, i) for every row of the screen.
    GraphLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);   // the diagonal through the origin
    for (int i = 0; i < 480; ++i) EXPECT_EQ(At(i, i), 3) << i;
    GraphLine(INT32_MIN, 0, INT32_MIN, 1000);                // wholly outside
}

TEST_F(GraphTest, LineToMovesThePenAndDrawsBothEnds) {
    GraphSetColour(4);
    GraphMoveTo(10, 10);
    GraphLineTo(20, 10);
    // The corner (20, 10) belongs to both lines. Drawing it twice does no harm under the replace
    // action, though exclusive-or would clear it again.
    GraphLineTo(20, 15);
    int32_t x, y;
    GraphGetPosition(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 15);
    EXPECT_EQ(At(10, 10), 4);
    EXPECT_EQ(At(20, 10), 4);
    EXPECT_EQ(At(20, 15), 4);
    EXPECT_EQ(At(21, 10), 0);
}

TEST_F(GraphTest, OutlinesDrawEveryPixelOnce) {
    struct Box {
        int x1, y1, x2, y2;
        // Expected number of distinct pixels. The first box is 11 wide and 6 high: two rows of 11
        // and two columns of 4 between them, 30 in all.
        size_t pixels;
    };
    // A box one pixel wide or high has coinciding sides, which must be drawn once: the single
    // point counts 1 and the single row 11, not 22.
    const Box boxes[] = {
        {10, 10, 20, 15, 2 * 11 + 2 * 4}, {30, 30, 30, 30, 1}, {40, 40, 50, 40, 11}, {60, 60, 60, 70, 11},
        {80, 80, 81, 81, 4},              {120, 100, 100, 90, 2 * 21 + 2 * 9},   // corners swapped
    };
    // Exclusive-or with colour 1 on a cleared screen exposes double drawing: a pixel hit twice
    // goes back to 0 and is missing from the count.
    GraphSetPlotAction(GraphXor);
    GraphSetColour(1);
    for (const Box& b : boxes) {
        std::memset(VideoPixels(), 0, size_t(VideoWidth()) * VideoHeight());
        GraphRectangle(GraphOutline, b.x1, b.y1, b.x2, b.y2);
        EXPECT_EQ(SetPixels().size(), b.pixels) << b.x1 << "," << b.y1;
    }
}

TEST_F(GraphTest, FilledBoxesIncludeBothCornersAndRespectTheClip) {
    GraphSetColour(7);
    GraphRectangle(GraphFill, 5, 6, 9, 8);
    EXPECT_EQ(SetPixels().size(), 15u);
    EXPECT_EQ(At(5, 6), 7);
    EXPECT_EQ(At(9, 8), 7);
    GraphSetClip(100, 100, 109, 104);
    GraphRectangle(GraphFill, 0, 0, 639, 479);
    // The first box has 5 columns by 3 rows. The second is cut to 10 by 5 and does not touch the
    // first, so the counts simply add.
    EXPECT_EQ(SetPixels().size(), 15u + 50u);
    EXPECT_EQ(At(99, 100), 0);
    EXPECT_EQ(At(110, 104), 0);
}

// Two equal exclusive-ors cancel whatever the pixel held, and their order does not matter, so
// overlapping shapes are restored too, provided both passes touch the same pixels equally often.
TEST_F(GraphTest, ExclusiveOrDrawnTwiceRestoresTheScreen) {
    Noise(3);
    auto before = Snapshot();
    // The header is six bytes: width 3 and height 2, low byte first, then two zero bytes. The
    // pixels follow row by row.
    static const uint8_t image[6 + 6] = {3, 0, 2, 0, 0, 0, 1, 2, 3, 4, 5, 6};
    GraphSetPlotAction(GraphXor);
    for (int pass = 0; pass < 2; ++pass) {
        GraphSetColour(0x5A);
        GraphLine(3, 4, 600, 470);
        GraphLine(600, 10, 20, 11);
        GraphRectangle(GraphOutline, 40, 40, 200, 120);
        GraphRectangle(GraphFill, 250, 40, 300, 90);
        GraphEllipse(GraphOutline, 100, 200, 180, 260);
        GraphEllipse(GraphFill, 300, 200, 341, 241);
        GraphEllipse(GraphOutline, 400, 300, 400, 300);
        GraphSetPixel(630, 470);
        // Setting the pen in each pass makes the text start at the same place both times.
        GraphMoveTo(10, 400);
        GraphText("Xor");
        GraphPutImage(500, 400, image, GraphXor);
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(GraphTest, EllipsesAreInscribedInTheirBox) {
    struct Box {
        int x1, y1, x2, y2;
    };
    const Box boxes[] = {{100, 100, 140, 140}, {100, 100, 141, 120}, {10, 10, 11, 11}, {10, 10, 10, 10},
                         {20, 20, 60, 21},     {20, 20, 21, 80},     {300, 200, 303, 400}, {50, 50, 250, 53}};
    for (const Box& b : boxes) {
        for (int fill : {GraphOutline, GraphFill}) {
            std::memset(VideoPixels(), 0, size_t(VideoWidth()) * VideoHeight());
            GraphSetColour(2);
            GraphEllipse(fill, b.x2, b.y2, b.x1, b.y1);   // corners in either order
            auto pixels = SetPixels();
            ASSERT_FALSE(pixels.empty());
            // The starting values lie outside the screen, so the first pixel replaces them. The
            // set was just checked not to be empty.
            int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
            for (auto [x, y] : pixels) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
            EXPECT_EQ(minX, b.x1);
            EXPECT_EQ(maxX, b.x2);
            EXPECT_EQ(minY, b.y1);
            EXPECT_EQ(maxY, b.y2);
            // Symmetric about the box centre.
            for (auto [x, y] : pixels) {
                // Mirroring as left + right - x avoids halves when the centre falls between
                // pixels: in the box from 100 to 141, column 100 pairs with 141 and 120 with 121.
                EXPECT_TRUE(pixels.count({b.x1 + b.x2 - x, y})) << x << "," << y;
                EXPECT_TRUE(pixels.count({x, b.y1 + b.y2 - y})) << x << "," << y;
            }
            if (fill == GraphFill) {   // no holes: each row one run
                for (int y = b.y1; y <= b.y2; ++y) {
                    int first = -1, last = -1, count = 0;
                    for (int x = b.x1; x <= b.x2; ++x)
                        if (At(x, y)) {
                            if (first < 0) first = x;
                            last = x;
                            ++count;
                        }
                    // A gap makes the count smaller than the span. A row without pixels fails as
                    // well: count is 0, while -1 - (-1) + 1 is 1.
                    EXPECT_EQ(count, last - first + 1) << "row " << y;
                }
            }
        }
    }
}

TEST_F(GraphTest, ClipNarrowsInsideASavedStateAndComesBack) {
    GraphSetClip(100, 100, 300, 200);
    GraphPushState();
    GraphSetClip(0, 0, 639, 479);   // cannot widen past the caller's
    int32_t x1, y1, x2, y2;
    GraphGetClip(x1, y1, x2, y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(y1, 100);
    EXPECT_EQ(x2, 300);
    EXPECT_EQ(y2, 200);
    // Inside a pushed state the new clip is intersected with the one in force at the push:
    // 250..400 by 150..400 against 100..300 by 100..200 leaves 250..300 by 150..200.
    GraphSetClip(250, 150, 400, 400);
    GraphGetClip(x1, y1, x2, y2);
    EXPECT_EQ(x1, 250);
    EXPECT_EQ(y1, 150);
    EXPECT_EQ(x2, 300);
    EXPECT_EQ(y2, 200);
    GraphSetColour(5);
    GraphSetPlotAction(GraphXor);
    // The pop must bring back the plot action along with the clip. No action was set before the
    // push, so the one expected is that left by the reset.
    GraphPopState();
    GraphGetClip(x1, y1, x2, y2);
    EXPECT_EQ(x1, 100);
    EXPECT_EQ(x2, 300);
    EXPECT_EQ(GraphGetPlotAction(), GraphReplace);
    // At the top level the whole screen comes back.
    GraphSetClip(0, 0, 639, 479);
    GraphGetClip(x1, y1, x2, y2);
    EXPECT_EQ(x2, 639);
    EXPECT_EQ(y2, 479);
}

TEST_F(GraphTest, ClearFillsTheClipWithColourZeroWhateverTheAction) {
    Noise(5);
    GraphSetClip(10, 10, 19, 19);
    // Exclusive-or with colour 0 would leave the noise unchanged, so this action shows whether the
    // clear ignores it.
    GraphSetPlotAction(GraphXor);
    GraphClearClip();
    int zeros = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool inside = x >= 10 && x <= 19 && y >= 10 && y <= 19;
            if (inside) {
                EXPECT_EQ(At(x, y), 0);
            }
            zeros += At(x, y) == 0;
        }
    // The clip holds 10 by 10 pixels. The noise around it may contain zeros too, hence at least
    // 100 and not exactly 100.
    EXPECT_GE(zeros, 100);
}

TEST_F(GraphTest, ImagesRoundTripWithTheirHeader) {
    Noise(11);
    // A width of 300 does not fit one byte, so both bytes of the header's width field are put to
    // the test.
    ASSERT_EQ(GraphImageSize(10, 20, 309, 21), 300u * 2 + 6);
    std::vector<uint8_t> block(GraphImageSize(10, 20, 309, 21));
    GraphGetImage(10, 20, 309, 21, block.data());
    EXPECT_EQ(block[0], 44);   // 300 = 1 * 256 + 44
    EXPECT_EQ(block[1], 1);
    EXPECT_EQ(block[2], 2);
    EXPECT_EQ(block[3], 0);
    EXPECT_EQ(block[6], At(10, 20));
    // Offset 605 is the last byte of the block: 6 for the header, 300 for the first row, 299 into
    // the second.
    EXPECT_EQ(block[6 + 300 + 299], At(309, 21));

    GraphPutImage(100, 300, block.data());
    for (int x = 0; x < 300; ++x) ASSERT_EQ(At(100 + x, 301), block[6 + 300 + x]);

    // Only the part inside the clip is drawn; off-screen parts read as 0.
    std::vector<uint8_t> edge(GraphImageSize(630, 470, 649, 489));
    GraphGetImage(630, 470, 649, 489, edge.data());
    EXPECT_EQ(edge[6 + 19], 0);
    EXPECT_EQ(edge[6], At(630, 470));
    // Of the 300 by 2 image put at (90, 90), columns 90 to 99 of both rows fall inside this clip.
    // The second row must still be read 300 bytes after the first, however little of it is drawn.
    GraphSetClip(0, 0, 99, 99);
    auto before = Snapshot();
    GraphPutImage(90, 90, block.data());
    auto after = Snapshot();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            size_t i = size_t(y) * 640 + x;
            if (x >= 90 && x <= 99 && y >= 90 && y <= 91)
                EXPECT_EQ(after[i], block[6 + (y - 90) * 300 + (x - 90)]);
            else
                ASSERT_EQ(after[i], before[i]) << x << "," << y;
        }
}

TEST_F(GraphTest, SixteenColourModesMaskEveryIndex) {
    ASSERT_TRUE(VideoSetMode(0x12));
    EXPECT_EQ(VideoColourMask(), 0x0F);
    // The mask keeps the low four bits: 0x1C is stored as 0x0C, and exclusive-or with 0xFF then
    // gives 0x0C ^ 0x0F = 0x03. Image bytes are cut in the same way.
    GraphSetColour(0x1C);
    GraphSetPixel(1, 1);
    EXPECT_EQ(At(1, 1), 0x0C);
    GraphSetPlotAction(GraphXor);
    GraphSetColour(0xFF);
    GraphSetPixel(1, 1);
    EXPECT_EQ(At(1, 1), 0x03);
    static const uint8_t image[6 + 2] = {2, 0, 1, 0, 0, 0, 0x37, 0xF1};
    GraphSetPlotAction(GraphReplace);
    GraphPutImage(5, 5, image);
    EXPECT_EQ(At(5, 5), 0x07);
    EXPECT_EQ(At(6, 5), 0x01);
}

TEST_F(GraphTest, NothingIsDrawnInTextMode) {
    ASSERT_TRUE(VideoSetMode(3));
    EXPECT_EQ(VideoPixels(), nullptr);
    // Without a framebuffer the drawing calls have to return without writing, and reading a pixel
    // gives -1, which is no colour value.
    GraphLine(0, 0, 10, 10);
    GraphRectangle(GraphFill, 0, 0, 10, 10);
    GraphEllipse(GraphFill, 0, 0, 10, 10);
    GraphText("x");
    EXPECT_EQ(GraphGetPixel(0, 0), -1);
}

}  // namespace
