/*
 * Checks that ClockNow follows the host's local time until a fixed value is set, then returns that
 * value until it is cleared.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock.h"

TEST(ClockDate, LocalTimeOrTheFixedValue) {
    ClockClearFixed();
    time_t before = std::time(nullptr);
    DosDateTime now = ClockNow();
    struct tm local{};
    localtime_r(&before, &local);
    EXPECT_EQ(now.year, local.tm_year + 1900);
    EXPECT_EQ(now.month, local.tm_mon + 1);
    EXPECT_GE(now.weekday, 0);
    EXPECT_LE(now.weekday, 6);
    EXPECT_LT(now.hundredths, 100);

    const DosDateTime fixed = {1997, 3, 14, 5, 9, 5, 7, 42};
    ClockSetFixed(fixed);
    DosDateTime a = ClockNow(), b = ClockNow();
    EXPECT_EQ(a.year, 1997);
    EXPECT_EQ(a.weekday, 5);
    EXPECT_EQ(b.hundredths, 42);
    ClockClearFixed();
    // With the fixed value cleared, 1997 must give way to the host's year.
    EXPECT_GE(ClockNow().year, 2024);
}
