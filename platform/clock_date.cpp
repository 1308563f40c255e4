// The DOS date and time: the host's local time, or a fixed value for tests.
#include <sys/time.h>

#include <ctime>

#include "platform/clock.h"

namespace {
bool fixedSet = false;
DosDateTime fixedValue{};
}  // namespace

DosDateTime ClockNow() {
    if (fixedSet) return fixedValue;
    struct timeval now;
    gettimeofday(&now, nullptr);
    time_t seconds = now.tv_sec;
    struct tm local{};
    localtime_r(&seconds, &local);
    DosDateTime out{};
    // struct tm counts years from 1900 and months from 0.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.weekday = local.tm_wday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    // tm_sec may be 60 in a leap second; holding it at 59 keeps the field within 0..59.
    out.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // Microseconds cut down to hundredths: 999999 gives 99, so the field stays within 0..99.
    out.hundredths = static_cast<int>(now.tv_usec / 10000);
    return out;
}

void ClockSetFixed(const DosDateTime& when) {
    fixedValue = when;
    fixedSet = true;
}

void ClockClearFixed() { fixedSet = false; }
