/*
 * Formats a float in the %g layout using integer arithmetic only. FormatFloatGeneral splits the
 * value into mantissa and binary exponent, and Divide scales it so that the wanted digits form a
 * whole number with an exact remainder for rounding. The digits are then written in plain or
 * exponent form without trailing zeros after the point.
 */
#include "shared/float_digits.h"

#include <cstdint>
#include <cstring>

namespace {

using Wide = unsigned __int128;

constexpr uint64_t Power10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

constexpr uint64_t Power5(int n) {
    uint64_t p = 1;
    while (n-- > 0) p *= 5;
    return p;
}
constexpr uint64_t Power5Table[19] = {Power5(0),  Power5(1),  Power5(2),  Power5(3),  Power5(4),
                                      Power5(5),  Power5(6),  Power5(7),  Power5(8),  Power5(9),
                                      Power5(10), Power5(11), Power5(12), Power5(13), Power5(14),
                                      Power5(15), Power5(16), Power5(17), Power5(18)};

// m 2^e / 10^s: its whole part and how the rest compares with one half
// (-1 below, 0 equal, 1 above). With m < 2^24, e in -53..6 and s in
// -18..9 every value fits 128 bits.
struct Quotient {
    uint64_t whole;
    int rest;
};

Quotient Divide(uint32_t m, int e, int s) {
    Wide numerator = m;
    const int twos = e - s;   // 10^s = 5^s 2^s
    if (s <= 0) {
        numerator *= Power5Table[-s];
        // Nothing is shifted out, so the result is exact and -1 keeps the caller from rounding up.
        if (twos >= 0) return {static_cast<uint64_t>(numerator << twos), -1};
        const Wide rest = numerator & ((Wide{1} << -twos) - 1), half = Wide{1} << (-twos - 1);
        return {static_cast<uint64_t>(numerator >> -twos), rest < half ? -1 : rest == half ? 0 : 1};
    }
    Wide denominator = Power5Table[s];
    if (twos >= 0)
        numerator <<= twos;
    else
        denominator <<= -twos;
    // Doubling the remainder compares it with one half exactly, even when the denominator is odd.
    const Wide rest2 = 2 * (numerator % denominator);
    return {static_cast<uint64_t>(numerator / denominator), rest2 < denominator ? -1 : rest2 == denominator ? 0 : 1};
}

}  // namespace

// Writes no terminating zero and returns the length, at most 15 characters. A return of 0 means
// nothing was written and the caller must handle the value itself.
size_t FormatFloatGeneral(char* out, float value, int precision) {
    if (precision < 1 || precision > 9) return 0;
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased < 127 - 30 || biased >= 127 + 30) return 0;   // zero, denormals, far values, inf, nan
    const uint32_t m = (bits & 0x7FFFFFu) | 0x800000u;
    const int e = biased - 127 - 23;
    const int P = precision;
    // The decimal exponent: at least floor(log10 2^(biased - 127)), at most one more.
    int X = ((biased - 127) * 78913) >> 18;
    Quotient q = Divide(m, e, X - P + 1);
    // The estimate was one too low if a digit too many appears. For 1000 at precision 3, X starts
    // at 2 and gives 1000; with X = 3 the quotient is 100.
    if (q.whole >= Power10[P]) q = Divide(m, e, ++X - P + 1);
    uint64_t digits = q.whole;
    // Ties go to the even digit: 2.5 at precision 1 gives 2.
    if (q.rest > 0 || (q.rest == 0 && (digits & 1))) ++digits;
    // Rounding can carry into a new digit: 9.99 at precision 2 becomes 100, which is stored as 10
    // with X raised to 1.
    if (digits == Power10[P]) digits = Power10[P - 1], ++X;
    char d[9];
    for (int k = P - 1; k >= 0; --k, digits /= 10) d[k] = static_cast<char>('0' + digits % 10);
    int n = P;   // significant digits kept: trailing zeros go
    char* p = out;
    if (bits >> 31) *p++ = '-';
    if (X < -4 || X >= P) {
        while (n > 1 && d[n - 1] == '0') --n;
        *p++ = d[0];
        if (n > 1) {
            *p++ = '.';
            std::memcpy(p, d + 1, static_cast<size_t>(n - 1));
            p += n - 1;
        }
        *p++ = 'e';
        *p++ = X < 0 ? '-' : '+';
        const int a = X < 0 ? -X : X;
        *p++ = static_cast<char>('0' + a / 10);
        *p++ = static_cast<char>('0' + a % 10);
        return static_cast<size_t>(p - out);
    }
    // Zeros before the point are kept, so 100 does not shrink to 1.
    const int whole = X >= 0 ? X + 1 : 0;   // digits before the point
    while (n > whole && d[n - 1] == '0') --n;
    if (X >= 0) {
        std::memcpy(p, d, static_cast<size_t>(whole));
        p += whole;
    } else {
        *p++ = '0';
    }
    if (n > whole) {
        *p++ = '.';
        // For X = -3 this writes two zeros, as in 0.00123.
        for (int k = X + 1; k < 0; ++k) *p++ = '0';
        std::memcpy(p, d + whole, static_cast<size_t>(n - whole));
        p += n - whole;
    }
    return static_cast<size_t>(p - out);
}
