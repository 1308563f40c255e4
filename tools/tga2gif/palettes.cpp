// The converter's colour table and its four palettes.
#include <algorithm>
#include <cstring>

#include "shared/interface_palette.h"
#include "tools/tga2gif/converter.h"

// In 6-bit levels, where 63 is full intensity.
const uint8_t CubeCorners[8][3] = {
    {0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {63, 63, 0}, {0, 63, 63}, {63, 0, 63}, {63, 63, 63},
};

bool CountColour(int red, int green, int blue, uint32_t count) {
    if (ColourNode* node = FindColourNode(Converter.table, red, green, blue)) {
        // The node holds 16 bits, so the count stops at the top: 65530 + 10 gives 65535, where
        // wrapping would leave 4 and turn a frequent colour into a rare one.
        node->value = static_cast<uint16_t>(std::min<uint32_t>(65535, node->value + count));
        return true;
    }
    return AddColourNode(Converter.table, red, green, blue, static_cast<uint16_t>(std::min<uint32_t>(65535, count))) !=
           nullptr;
}

// Replaces the value where CountColour adds to it. It can fail just for a colour not yet in the
// table, when no node can be made.
bool SetColourEntry(int red, int green, int blue, uint16_t value) {
    if (ColourNode* node = FindColourNode(Converter.table, red, green, blue)) {
        node->value = value;
        return true;
    }
    return AddColourNode(Converter.table, red, green, blue, value) != nullptr;
}

int MapColourToIndex(int red, int green, int blue) {
    // The weights add up to 256 and the levels are 6-bit, so white gives 63 * 256 / 64 = 252 and
    // black 0. The result is itself the index into the grey palette; no search is needed.
    if (Converter.paletteMode == PaletteGrey) return (77 * red + 150 * green + 29 * blue) / 64;
    return LookupCachedColour(Converter.table, Converter.palette6, red, green, blue);
}

// Keeps entries 8 to 255 sorted by falling count while walking the table once, so the 248 most
// frequent colours remain.
void BuildPopularityPalette() {
    std::fputs("Construit la palette par popularité.\n", Converter.out);
    for (int i = 0; i < 8; ++i) {
        // Adding zero puts a missing corner into the table without changing the count of one the
        // picture has.
        CountColour(CubeCorners[i][0], CubeCorners[i][1], CubeCorners[i][2], 0);
        std::memcpy(Converter.palette6[i], CubeCorners[i], 3);
    }
    uint32_t counts[256] = {};
    // With fewer than 248 colours the remaining entries stay black.
    for (int i = 8; i < 256; ++i) std::memset(Converter.palette6[i], 0, 3);
    for (int rg = 0; rg < 4096; ++rg) {
        for (ColourNode* node = Converter.table.heads[rg]; node != nullptr; node = node->next) {
            // Entry 255 is the weakest one kept. Colours with no more than its count are passed
            // over, so ties favour the colour met first and corners with count 0 do not enter.
            if (node->value <= counts[255]) continue;
            counts[255] = node->value;
            // The list number combines red and green as red * 64 + green: list 130 is red 2, green
            // 2. The node itself holds blue.
            Converter.palette6[255][0] = static_cast<uint8_t>(rg / 64);
            Converter.palette6[255][1] = static_cast<uint8_t>(rg % 64);
            Converter.palette6[255][2] = static_cast<uint8_t>(node->blue);
            // The newcomer has replaced the last entry and now moves up past smaller counts.
            // Stopping at 8 protects the corners.
            for (int j = 255; j > 8 && counts[j] > counts[j - 1]; --j) {
                std::swap(counts[j], counts[j - 1]);
                std::swap(Converter.palette6[j][0], Converter.palette6[j - 1][0]);
                std::swap(Converter.palette6[j][1], Converter.palette6[j - 1][1]);
                std::swap(Converter.palette6[j][2], Converter.palette6[j - 1][2]);
            }
        }
    }
}

void InitCornerBox(int box, int red, int green, int blue, int32_t weight) {
    CutBox& b = Converter.boxes[box];
    // A box of a single colour: lower bound, upper bound and mean coincide.
    b = {red, red, green, green, blue, blue, red, green, blue, weight};
}

// Shrinks the box to the colours it really holds and finds their means, weighted by count.
// BuildMedianCutPalette relies on these tight bounds to choose the axis of the next cut.
void ComputeBoxStatistics(int box) {
    CutBox& b = Converter.boxes[box];
    // Start values outside 0..63, so the first colour found replaces both.
    int32_t lo[3] = {64, 64, 64}, hi[3] = {-1, -1, -1};
    int64_t sum[3] = {}, total = 0;
    // The bounds of an empty box can lie outside the table, for example a maximum of -1, so they
    // are limited before they serve as indexes.
    for (int r = std::max(b.redMin, 0); r <= std::min(b.redMax, 63); ++r) {
        for (int g = std::max(b.greenMin, 0); g <= std::min(b.greenMax, 63); ++g) {
            for (ColourNode* node = Converter.table.heads[r * 64 + g]; node != nullptr; node = node->next) {
                // Entries with count 0 are skipped, or the corners would stretch the box back to
                // the whole cube.
                if (node->blue < b.blueMin || node->blue > b.blueMax || node->value == 0) continue;
                const int32_t colour[3] = {r, g, node->blue};
                for (int c = 0; c < 3; ++c) {
                    lo[c] = std::min(lo[c], colour[c]);
                    hi[c] = std::max(hi[c], colour[c]);
                    sum[c] += static_cast<int64_t>(node->value) * colour[c];
                }
                total += node->value;
            }
        }
    }
    if (total == 0) {
        // No colour inside: the bounds stay, the box weighs nothing.
        b.meanRed = b.meanGreen = b.meanBlue = 0;
        // Returning here also avoids the division by zero below.
        b.weight = 0;
        return;
    }
    b.redMin = lo[0], b.redMax = hi[0];
    b.greenMin = lo[1], b.greenMax = hi[1];
    b.blueMin = lo[2], b.blueMax = hi[2];
    b.meanRed = static_cast<int32_t>(sum[0] / total);
    b.meanGreen = static_cast<int32_t>(sum[1] / total);
    b.meanBlue = static_cast<int32_t>(sum[2] / total);
    b.weight = static_cast<int32_t>(std::min<int64_t>(total, 65535));
    // A single colour cannot be divided usefully. Two or more colours weigh at least 2, so such
    // boxes are cut first.
    if (lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]) b.weight = 1;
}

void BuildMedianCutPalette() {
    std::fputs("Palette avec découpage médian.\n", Converter.out);
    for (int i = 0; i < 8; ++i) {
        // Sets the count to zero even if the picture has this colour: it owns a fixed entry
        // already and must not take part in the cutting.
        SetColourEntry(CubeCorners[i][0], CubeCorners[i][1], CubeCorners[i][2], 0);
        InitCornerBox(i, CubeCorners[i][0], CubeCorners[i][1], CubeCorners[i][2], 1);
    }
    // The whole cube, from which the other boxes are cut. Boxes 0 to 7 are not candidates.
    Converter.boxes[8] = {0, 63, 0, 63, 0, 63, 0, 0, 0, 0};
    ComputeBoxStatistics(8);
    for (int i = 9; i < 256; ++i) {
        // Picks the heaviest box; on equal weights the lowest number wins.
        int k = 8;
        for (int j = 9; j < i; ++j) {
            if (Converter.boxes[j].weight > Converter.boxes[k].weight) k = j;
        }
        CutBox& chosen = Converter.boxes[k];
        CutBox& added = Converter.boxes[i];
        // The new box starts as a copy, so the two halves differ just along the cut axis.
        added = chosen;
        const int32_t dR = chosen.redMax - chosen.redMin;
        const int32_t dG = chosen.greenMax - chosen.greenMin;
        const int32_t dB = chosen.blueMax - chosen.blueMin;
        int32_t CutBox::*minField = &CutBox::redMin;
        int32_t CutBox::*maxField = &CutBox::redMax;
        int32_t CutBox::*meanField = &CutBox::meanRed;
        // Red is preset, so this branch is empty. Equal lengths prefer red, then green, then blue.
        if (dR >= dG && dR >= dB) {
        } else if (dG < dB) {
            minField = &CutBox::blueMin, maxField = &CutBox::blueMax, meanField = &CutBox::meanBlue;
        } else {
            minField = &CutBox::greenMin, maxField = &CutBox::greenMax, meanField = &CutBox::meanGreen;
        }
        const int32_t lo = chosen.*minField, hi = chosen.*maxField, mean = chosen.*meanField;
        if (hi - lo == 2) {
            chosen.*minField = hi;
            added.*maxField = lo;
        } else {
            // With bounds 10 to 50 and mean 20, the chosen box keeps 10..20 and the new one takes
            // 21..50. If the mean equals the upper bound, cutting there would leave the new box
            // nothing, so the cut moves one lower.
            const int32_t split = mean == hi ? hi - 1 : mean;
            chosen.*maxField = split;
            added.*minField = split + 1;
        }
        // Both halves need fresh bounds and weights before the next round compares them.
        ComputeBoxStatistics(i);
        ComputeBoxStatistics(k);
    }
    for (int j = 0; j < 256; ++j) {
        const CutBox& b = Converter.boxes[j];
        // The entry is the middle of the bounds, not the mean: 10..21 gives 15. The means serve to
        // place the cuts.
        const int32_t centre[3] = {(b.redMin + b.redMax) / 2, (b.greenMin + b.greenMax) / 2,
                                   (b.blueMin + b.blueMax) / 2};
        for (int c = 0; c < 3; ++c) Converter.palette6[j][c] = static_cast<uint8_t>(std::clamp(centre[c], 0, 63));
    }
}

bool BuildGreyPalette() {
    std::fputs("Utilise une palette d'échelle de gris.\n", Converter.out);
    if (Converter.greyVariant != 0) {
        std::fputs("Choix de palette non valide !\n\a", Converter.out);
        return false;
    }
    // Four neighbouring entries share a 6-bit level: 0 to 3 are 0 and 252 to 255 are 63.
    for (int i = 0; i < 256; ++i) std::memset(Converter.palette6[i], i >> 2, 3);
    return true;
}

// Overwrites each count with the index of the nearest palette colour. It must run once, after the
// palette is complete; the counts cannot be recovered.
void MapTableToPalette() {
    std::fputs("Adapte l'arbre à la palette.\n", Converter.out);
    unsigned long left = Converter.table.count;
    for (int rg = 0; rg < 4096; ++rg) {
        for (ColourNode* node = Converter.table.heads[rg]; node != nullptr; node = node->next) {
            node->value = FindNearestPaletteColour(Converter.palette6, rg / 64, rg % 64, node->blue);
            --left;
            if (left % 16 == 0) std::fprintf(Converter.out, "\rReste %lu couleurs.  ", left);
        }
    }
    std::fputs("\n", Converter.out);
}
