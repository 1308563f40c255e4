#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "shared/colour_search.h"
#include "shared/interface_palette.h"

namespace {

void InterfacePalette6(uint8_t (&palette6)[256][3]) {
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 3; ++c) palette6[i][c] = static_cast<uint8_t>(InitialInterfacePalette[i][c] >> 2);
    }
}

}  // namespace

TEST(ColourSearch, NearestColourExactAndTies) {
    uint8_t palette6[256][3];
    InterfacePalette6(palette6);
    // Each distinct palette colour maps to the first entry that holds it.
    for (int i = 0; i < 256; ++i) {
        int first = 0;
        while (std::memcmp(palette6[first], palette6[i], 3) != 0) ++first;
        ASSERT_EQ(FindNearestPaletteColour(palette6, palette6[i][0], palette6[i][1], palette6[i][2]), first) << i;
    }
    // Equal distances go to the lowest index.
    uint8_t two[256][3] = {};
    for (auto& entry : two) std::memset(entry, 63, 3);
    two[3][0] = 10;
    two[3][1] = two[3][2] = 0;
    two[7][0] = 14;
    two[7][1] = two[7][2] = 0;
    EXPECT_EQ(FindNearestPaletteColour(two, 12, 0, 0), 3);
    EXPECT_EQ(FindNearestPaletteColour(two, 13, 0, 0), 7);
    EXPECT_EQ(FindNearestPaletteColour(two, 63, 63, 63), 0);
}

TEST(ColourSearch, NoiseGeneratorSequence) {
    NoiseRandom random;
    SeedNoiseRandom(random);
    const int expected[4] = {6613, 1551, 27308, 5166};
    for (int value : expected) EXPECT_EQ(NextNoiseRandom(random), value);
    // value + (6613 mod 8) - (1551 mod 8) = 100 + 5 - 7.
    SeedNoiseRandom(random);
    EXPECT_EQ(AddNoise(random, 100, 8), 98);
    SeedNoiseRandom(random);
    EXPECT_EQ(AddNoise(random, 0, 8), 0);   // clamped
    EXPECT_EQ(AddNoise(random, 77, 0), 77);
}

// A new node is the head when its blue is below the head's, else the tail.
TEST(ColourSearch, TableListDisciplineAndPoolLimit) {
    ColourTable table;
    for (int blue : {30, 10, 20, 5, 40}) ASSERT_NE(AddColourNode(table, 1, 2, blue, static_cast<uint16_t>(blue)), nullptr);
    std::vector<int> order;
    for (ColourNode* n = table.heads[1 * 64 + 2]; n != nullptr; n = n->next) order.push_back(n->blue);
    EXPECT_EQ(order, (std::vector<int>{5, 10, 30, 20, 40}));
    EXPECT_EQ(table.count, 5u);
    ASSERT_NE(FindColourNode(table, 1, 2, 20), nullptr);
    EXPECT_EQ(FindColourNode(table, 1, 2, 20)->value, 20);
    EXPECT_EQ(FindColourNode(table, 2, 1, 20), nullptr);

    // With the pool exhausted the index is still found, only not kept.
    uint8_t palette6[256][3];
    InterfacePalette6(palette6);
    ColourTable full;
    full.chunkLimit = 1;
    const size_t perChunk = kColourPoolChunk / sizeof(ColourNode);
    for (size_t i = 0; i < perChunk; ++i) {
        ASSERT_NE(AddColourNode(full, static_cast<int>(i / 64 % 64), static_cast<int>(i % 64), 0, 0), nullptr);
    }
    EXPECT_EQ(AddColourNode(full, 63, 63, 63, 0), nullptr);
    EXPECT_EQ(LookupCachedColour(full, palette6, 63, 63, 63), FindNearestPaletteColour(palette6, 63, 63, 63));
    EXPECT_EQ(FindColourNode(full, 63, 63, 63), nullptr);
}

namespace {

struct BlackWhite {
    uint8_t palette8[256][3] = {};
    BlackWhite() { std::memset(palette8[1], 255, 3); }
    static int Lookup(void*, int r, int, int) { return r >= 32 ? 1 : 0; }
};

std::vector<int> Diffuse(const std::vector<uint8_t>& grey, int width, int height, NoiseRandom* random, int amplitude) {
    static BlackWhite bw;
    ErrorDiffusion state;
    state.source = {grey.data(), grey.data(), grey.data(), 1, width, width, height};
    state.lookup = BlackWhite::Lookup;
    state.palette8 = bw.palette8;
    state.random = random;
    state.amplitude = amplitude;
    BeginErrorDiffusion(state);
    std::vector<int> out;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) out.push_back(ErrorDiffusionPixel(state, x, y));
    }
    EndErrorDiffusion(state);
    return out;
}

}  // namespace

// Mid grey on a black-and-white palette comes out about half white; without
// the diffusion it would be all white. Noise with the fixed seed repeats.
TEST(ColourSearch, ErrorDiffusionKeepsTheMeanAndRepeats) {
    const int w = 40, h = 40;
    std::vector<uint8_t> grey(w * h, 128);
    std::vector<int> plain = Diffuse(grey, w, h, nullptr, 0);
    int white = 0;
    for (int i : plain) white += i;
    EXPECT_GT(white, w * h * 4 / 10);
    EXPECT_LT(white, w * h * 6 / 10);

    NoiseRandom a, b;
    SeedNoiseRandom(a);
    SeedNoiseRandom(b);
    std::vector<int> first = Diffuse(grey, w, h, &a, 8);
    EXPECT_EQ(first, Diffuse(grey, w, h, &b, 8));
    EXPECT_NE(first, plain);

    // Narrow pictures quantise their end columns only.
    for (int width : {1, 2}) {
        std::vector<uint8_t> narrow(width * 3, 200);
        std::vector<int> out = Diffuse(narrow, width, 3, nullptr, 0);
        for (int i : out) EXPECT_EQ(i, 1);
    }
}
