// Substring search used by the launcher and the thumbnail renderer.
#pragma once
#include <cstdint>

// Position (from the beginning of text) of the first occurrence of pattern
// that begins at or after start; -1 when there is none (also when start lies
// at or beyond the end), -2 when the pattern is empty or null. A negative
// start counts as 0; a null text is empty. Byte by byte, case-sensitive.
int32_t SearchTextFrom(int32_t start, const char* text, const char* pattern);
