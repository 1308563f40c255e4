// A small deterministic generator for tests: the same numbers on every
// standard library.
#pragma once
#include <cstdint>

struct TestRandom {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
    // low + (high - low) * k / 100000 for k = Next() % 100000.
    float Uniform(float low, float high) { return low + (high - low) * static_cast<float>(Next() % 100000) / 100000.0f; }
};
