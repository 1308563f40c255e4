// Counting what a viewport shows on the screen, for tests that draw.
#pragma once
#include <cstdint>

// Pixels of a palette index inside viewport v (its whole rectangle).
int CountColourInViewport(int v, uint8_t colour);
