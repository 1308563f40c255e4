/*
 * Turns RGB colours into palette indexes, by a squared-distance search, through a table that
 * remembers earlier answers, or by diffusing the error over a picture. LookupCachedColour tries
 * the table first, then the search, and keeps new answers in nodes cut from pooled chunks that are
 * freed together. Diffusion needs BeginErrorDiffusion, then ErrorDiffusionPixel with rows rising
 * from 0, then EndErrorDiffusion. It reaches the palette through the caller's lookup and keeps two
 * row sets that swap roles after each row.
 */
#include "shared/colour_search.h"

#include <cstdlib>
#include <cstring>

uint8_t FindNearestPaletteColour(const uint8_t (&palette6)[256][3], int red, int green, int blue) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        long dr = red - palette6[i][0];
        long dg = green - palette6[i][1];
        long db = blue - palette6[i][2];
        long distance = dr * dr + dg * dg + db * db;
        // The negative start value lets entry 0 in at any distance. The strict comparison keeps
        // the earlier of two equally near entries.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

void SeedNoiseRandom(NoiseRandom& random, uint32_t seed) { random.state = seed; }

int NextNoiseRandom(NoiseRandom& random) {
    // Unsigned arithmetic wraps modulo 2^32, which the generator relies on. From state 1 the new
    // state is 1103527590 and the value returned is 16838.
    random.state = random.state * 1103515245u + 12345u;
    return static_cast<int>((random.state >> 16) & 0x7FFF);
}

int AddNoise(NoiseRandom& random, int value, int amplitude) {
    if (amplitude <= 0) return value;
    // Two separate statements fix the order of the draws, so a seed reproduces the same picture.
    // Amplitude 8 shifts the value by -7 to 7.
    int plus = NextNoiseRandom(random) % amplitude;
    int minus = NextNoiseRandom(random) % amplitude;
    return ClampByte(value + plus - minus);
}

// Holds each value from -7 to 8 once.
const int OrderedDitherMatrix[4][4] = {
    {-7, 1, -5, 3},
    {5, -3, 7, -1},
    {-4, 4, -6, 2},
    {8, 0, 6, -2},
};

// ---- Colour table --------------------------------------------------------------

ColourTable::~ColourTable() { ClearColourTable(*this); }

void* AllocateColourPoolBlock(ColourTable& table, size_t size) {
    if (size > kColourPoolChunk) return nullptr;
    // A block never spans chunks: when it does not fit, the rest of the current chunk stays
    // unused.
    if (table.chunks.empty() || table.chunkUsed + size > kColourPoolChunk) {
        if (table.chunkLimit != 0 && table.chunks.size() >= table.chunkLimit) return nullptr;
        auto* chunk = static_cast<uint8_t*>(std::calloc(1, kColourPoolChunk));
        if (chunk == nullptr) return nullptr;
        table.chunks.push_back(chunk);
        table.chunkUsed = 0;
    }
    void* block = table.chunks.back() + table.chunkUsed;
    // Keep every block aligned for pointers.
    table.chunkUsed += (size + alignof(ColourNode) - 1) / alignof(ColourNode) * alignof(ColourNode);
    return block;
}

// The nodes live inside the chunks, so the heads must be zeroed too and earlier node pointers
// become invalid. The chunk limit is kept.
void ClearColourTable(ColourTable& table) {
    for (uint8_t* chunk : table.chunks) std::free(chunk);
    table.chunks.clear();
    table.chunkUsed = 0;
    std::memset(table.heads, 0, sizeof table.heads);
    table.count = 0;
}

// Red and green must be 0 to 63, which keeps the index at 4095 or less. The lists are not fully
// sorted, so a miss has to walk to the end.
ColourNode* FindColourNode(const ColourTable& table, int red, int green, int blue) {
    for (ColourNode* node = table.heads[red * 64 + green]; node != nullptr; node = node->next) {
        if (node->blue == blue) return node;
    }
    return nullptr;
}

// Does not look for an existing node, so callers search first. Adding blues 10, 20, 15 and 5 gives
// the list 5, 10, 20, 15.
ColourNode* AddColourNode(ColourTable& table, int red, int green, int blue, uint16_t value) {
    auto* node = static_cast<ColourNode*>(AllocateColourPoolBlock(table, sizeof(ColourNode)));
    if (node == nullptr) return nullptr;
    node->blue = static_cast<uint16_t>(blue);
    node->value = value;
    node->next = nullptr;
    ColourNode*& head = table.heads[red * 64 + green];
    if (head == nullptr || blue < head->blue) {
        node->next = head;
        head = node;
    } else {
        ColourNode* tail = head;
        while (tail->next != nullptr) tail = tail->next;
        tail->next = node;
    }
    ++table.count;
    return node;
}

// The answers belong to one palette; clear the table before using it with another.
uint8_t LookupCachedColour(ColourTable& table, const uint8_t (&palette6)[256][3], int red, int green, int blue) {
    if (ColourNode* node = FindColourNode(table, red, green, blue)) return static_cast<uint8_t>(node->value);
    uint8_t index = FindNearestPaletteColour(palette6, red, green, blue);
    AddColourNode(table, red, green, blue, index);
    return index;
}

// ---- Floyd-Steinberg ---------------------------------------------------------------

namespace {

void LoadDiffusionRow(ErrorDiffusion& state, int set, int32_t y) {
    const DiffusionSource& s = state.source;
    const ptrdiff_t base = y * s.rowStep;
    const uint8_t* channels[3] = {s.red + base, s.green + base, s.blue + base};
    for (int32_t x = 0; x < s.width; ++x) {
        for (int c = 0; c < 3; ++c) {
            int value = channels[c][x * s.pixelStep];
            if (state.amplitude > 0) value = AddNoise(*state.random, value, state.amplitude);
            // Replaces what the set held, including any error, so a row must be loaded before
            // error is spread into it.
            state.sets[set][c][x] = value;
        }
    }
}

// Quantises column x of the current set; with spread, passes the error on to
// the column ahead (step is +1 or -1) and to the next row's set.
void QuantiseColumn(ErrorDiffusion& state, int32_t x, int step, bool spread) {
    std::vector<int32_t>* here = state.sets[state.current];
    std::vector<int32_t>* below = state.sets[1 - state.current];
    int value[3];
    for (int c = 0; c < 3; ++c) value[c] = ClampByte(here[c][x]);
    int index = state.lookup(state.context, value[0] >> 2, value[1] >> 2, value[2] >> 2);
    // The red slot now holds the index instead of a colour, so a column must be quantised only
    // once per row.
    here[0][x] = index;
    if (!spread) return;
    for (int c = 0; c < 3; ++c) {
        int component = state.palette8[index & 0xFF][c];
        if (value[c] == component) continue;
        int32_t e = value[c] - component;
        // The division truncates towards zero: an error of 16 splits into 7, 5, 1 and 3, but an
        // error of 10 passes on only 4, 3, 0 and 1.
        here[c][x + step] += e * 7 / 16;
        below[c][x] += e * 5 / 16;
        below[c][x + step] += e * 1 / 16;
        below[c][x - step] += e * 3 / 16;
    }
}

}  // namespace

void BeginErrorDiffusion(ErrorDiffusion& state) {
    const int32_t width = state.source.width;
    for (auto& set : state.sets) {
        for (auto& channel : set) channel.assign(static_cast<size_t>(width) + 1, 0);
    }
    state.current = 0;
    state.result = 0;
    // No row matches -1, so the first request for row 0 quantises it.
    state.row = -1;
    if (width > 0 && state.source.height > 0) LoadDiffusionRow(state, 0, 0);
}

int ErrorDiffusionPixel(ErrorDiffusion& state, int32_t x, int32_t y) {
    const int32_t width = state.source.width;
    // The first request for a new row quantises all of it; the other columns only read the stored
    // indexes.
    if (y != state.row) {
        state.row = y;
        const bool last = y + 1 >= state.source.height;
        if (!last) LoadDiffusionRow(state, 1 - state.current, y + 1);
        if (!last) {
            // Even rows run left to right and odd rows right to left, mirroring the spread.
            if (y % 2 == 0) {
                for (int32_t c = 1; c <= width - 2; ++c) QuantiseColumn(state, c, 1, true);
            } else {
                for (int32_t c = width - 2; c >= 1; --c) QuantiseColumn(state, c, -1, true);
            }
        } else {
            for (int32_t c = 1; c <= width - 2; ++c) QuantiseColumn(state, c, 1, false);
        }
        // The edge columns come last because they still receive error from their neighbours. They
        // spread none, as a step beyond the edge would leave the row.
        QuantiseColumn(state, 0, 1, false);
        if (width > 1) QuantiseColumn(state, width - 1, 1, false);
        // The finished set is overwritten when the next row starts, so its indexes must be read
        // before then.
        state.result = state.current;
        state.current = 1 - state.current;
    }
    return ClampByte(state.sets[state.result][0][x]);
}

void EndErrorDiffusion(ErrorDiffusion& state) {
    for (auto& set : state.sets) {
        for (auto& channel : set) {
            channel.clear();
            channel.shrink_to_fit();
        }
    }
    state.row = -1;
}
