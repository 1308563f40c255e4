#include <gtest/gtest.h>

#include "shared/search_text.h"

TEST(SearchTextFrom, PositionsFromTheStart) {
    struct Case { int32_t start; const char* text; const char* pattern; int32_t expected; } cases[] = {
        {0, "aab", "ab", 1},
        {0, "ab", "abc", -1},           // pattern longer than the text
        {0, "abc", "", -2},
        {0, "abc", nullptr, -2},
        {-5, "abc", "a", 0},            // a negative start counts as 0
        {2, "abab", "ab", 2},
        {3, "abab", "ab", -1},          // only a partial match left
        {4, "abab", "b", -1},           // start at the end
        {99, "abab", "b", -1},          // start beyond the end
        {0, "", "a", -1},
        {0, nullptr, "a", -1},
        {0, "RaytracerPath=C:\\", "RaytracerPath", 0},
        {0, "raytracerpath=C:\\", "RaytracerPath", -1},   // case counts
        {0, "SCENE.SCN /Ok", "/Ok", 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchTextFrom(c.start, c.text, c.pattern), c.expected)
            << c.start << " '" << (c.text ? c.text : "(null)") << "' '" << (c.pattern ? c.pattern : "(null)") << "'";
}
