/*
 * Compares the pattern's bytes at each position in turn, stopping at the first match.
 */
#include "shared/search_text.h"

#include <cstring>

int32_t SearchTextFrom(int32_t start, const char* text, const char* pattern) {
    if (start < 0) start = 0;
    if (pattern == nullptr || pattern[0] == '\0') return -2;
    if (text == nullptr) return -1;
    const size_t length = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    for (size_t p = static_cast<size_t>(start); p < length; ++p) {
        // Subtracting cannot wrap, as p is below length; "abc" with a two-byte pattern stops at p
        // = 2.
        if (length - p < patternLength) break;
        if (std::memcmp(text + p, pattern, patternLength) == 0) return static_cast<int32_t>(p);
    }
    return -1;
}
