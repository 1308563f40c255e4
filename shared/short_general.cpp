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

// Bits of 10^s, rounded up: a product with a number of b bits fits in
// b + ProductBits[s].
constexpr int ProductBits[] = {0, 4, 7, 10, 14, 17, 20, 24, 27, 30, 34, 37, 40, 44, 47};

// The first p digits of m / 2^k (k > 0) rounded to nearest, ties to even,
// the decimal exponent x (one too high at first when below p digits, then
// corrected), each in the integer type T that holds m * 10^(p - x).
template <typename T>
uint64_t Round(T m, int k, int p, int& x) {
    T n = m * Powers[p - 1 - x];
    uint64_t q = static_cast<uint64_t>(n >> k);
    if (q < Powers[p - 1]) {
        --x;
        n *= 10;
        q = static_cast<uint64_t>(n >> k);
    }
    const T rest = n & ((static_cast<T>(1) << k) - 1);
    const T half = static_cast<T>(1) << (k - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    return q;
}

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
    // The mantissa without its trailing zero bits (a float's has 29 of
    // them) mostly leaves the product within 64 bits.
    const int zeros = __builtin_ctzll(m);
    const int shift = k - zeros;
    uint64_t q;
    if (shift <= 0) {
        // An integer below 10^p: its digits as they are.
        q = (m >> zeros) << -shift;
        q *= Powers[p - 1 - x];
        if (q < Powers[p - 1]) {
            --x;
            q *= 10;
        }
    } else if (shift < 64 && 64 - __builtin_clzll(m >> zeros) + ProductBits[p - x] <= 64) {
        q = Round(static_cast<uint64_t>(m >> zeros), shift, p, x);
    } else {
        q = Round(static_cast<unsigned __int128>(m), k, p, x);
    }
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
