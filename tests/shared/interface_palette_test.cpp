/*
 * Checks chosen entries of the interface palette after a reset, and that a second reset undoes a
 * change made in between.
 */
#include <gtest/gtest.h>

#include "shared/interface_palette.h"

TEST(InterfacePalette, KnownEntriesAndReset) {
    ResetInterfacePalette();
    struct Case { int index; uint8_t r, g, b; } cases[] = {
        {0, 0, 0, 0}, {4, 51, 159, 255}, {14, 255, 255, 255}, {116, 0, 0, 55},
        {195, 12, 12, 204}, {222, 12, 12, 108}, {229, 60, 12, 60}, {255, 108, 204, 204},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InterfacePalette[c.index][0], c.r) << c.index;
        EXPECT_EQ(InterfacePalette[c.index][1], c.g) << c.index;
        EXPECT_EQ(InterfacePalette[c.index][2], c.b) << c.index;
    }
    // Without a working reset this 1 would stay in place of the initial table's value.
    InterfacePalette[5][1] = 1;
    ResetInterfacePalette();
    EXPECT_EQ(InterfacePalette[5][1], InitialInterfacePalette[5][1]);
}
