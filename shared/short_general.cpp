// The value is m * 2^-k with m below 2^53; its first p digits are
// floor(m * 10^s / 2^k) for the s that gives p digits, and the rest of
// that quotient decides the rounding (to nearest, ties to even, as printf).
#include "shared/short_general.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t Powers[] = {1ull,           10ull,           100ull,           1000ull,           10000ull,
                               100000ull,      1000000ull,      10000000ull,      100000000ull,      1000000000ull,
                               10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull};

}  // namespace

size_t FormatShortGeneral(char* out, double value, int precision) {
    if (precision < 1 || precision > 9) return 0;
    const double magnitude = value < 0 ? -value : value;
    if (!(magnitude >= 1e-5 && magnitude < static_cast<double>(Powers[precision]))) return 0;
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    const uint64_t m = (bits & ((1ull << 52) - 1)) | 1ull << 52;
    const int k = 1075 - biased;   // value = m / 2^k, 23 <= k <= 70 here
    const int binaryExponent = biased - 1023;
    // floor(log10(2^binaryExponent)): the decimal exponent or one below it.
    const int estimate = (binaryExponent * 78913) >> 18;

    const int p = precision;
    int x = estimate + 1 <= p - 1 ? estimate + 1 : estimate;   // decimal exponent tried
    unsigned __int128 n = static_cast<unsigned __int128>(m) * Powers[p - 1 - x];
    uint64_t q = static_cast<uint64_t>(n >> k);
    if (q < Powers[p - 1]) {
        --x;
        n *= 10;
        q = static_cast<uint64_t>(n >> k);
    }
    const unsigned __int128 rest = n & ((static_cast<unsigned __int128>(1) << k) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (k - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    if (q == Powers[p]) {
        q = Powers[p - 1];
        ++x;
    }

    char digits[9];
    for (int i = p - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    int shown = p;   // the digits left when trailing zeros go
    while (shown > 1 && digits[shown - 1] == '0') --shown;

    char* to = out;
    if (value < 0) *to++ = '-';
    if (x < -4 || x >= p) {
        *to++ = digits[0];
        if (shown > 1) {
            *to++ = '.';
            for (int i = 1; i < shown; ++i) *to++ = digits[i];
        }
        *to++ = 'e';
        *to++ = x < 0 ? '-' : '+';
        const int e = x < 0 ? -x : x;   // below 100 here
        *to++ = static_cast<char>('0' + e / 10);
        *to++ = static_cast<char>('0' + e % 10);
    } else if (x >= 0) {
        for (int i = 0; i <= x; ++i) *to++ = digits[i];
        if (shown > x + 1) {
            *to++ = '.';
            for (int i = x + 1; i < shown; ++i) *to++ = digits[i];
        }
    } else {
        *to++ = '0';
        *to++ = '.';
        for (int i = -1; i > x; --i) *to++ = '0';
        for (int i = 0; i < shown; ++i) *to++ = digits[i];
    }
    return static_cast<size_t>(to - out);
}
