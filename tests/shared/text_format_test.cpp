// The formatter gives exactly snprintf's text: a table of hard values
// (zeros of both signs, rounding ties, denormals, the largest and smallest
// doubles, infinities, NaNs) under every format the writers use and more,
// then a random sweep of values and precisions, floats of ordinary size in
// %g under every precision, integers, texts and flags.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "shared/text_format.h"

namespace {

template <typename... Args>
std::string Ours(const char* format, Args... args) {
    TextBuffer out;
    AppendFormat(out, format, args...);
    return std::string(out.Data(), out.Size());
}

template <typename... Args>
std::string Printf(const char* format, Args... args) {
    const int n = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<size_t>(n < 0 ? 0 : n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(text.size() - 1);
    return text;
}

#define EXPECT_SAME(...) EXPECT_EQ(Ours(__VA_ARGS__), Printf(__VA_ARGS__))

const double HardValues[] = {
    0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 1.5, 2.5, 3.5, 0.125, 0.375, 1e-5, 1.2345e-5, 0.00012345, 123.456, 123.5,
    9.9995, 9.99949, 99.995, 0.05, 0.15, 0.25, 0.35, 1e15, 1e16, 1e17, 1e21, 1e22, 1e23, 123456789.0,
    4294967296.0, 1.0 / 3, 2.0 / 3, 1e-300, 5e-324, 2.2250738585072014e-308, 2.225073858507201e-308, DBL_MAX,
    -DBL_MAX, DBL_MIN, DBL_EPSILON, 3.4028234663852886e38, 1.1754943508222875e-38, 1.401298464324817e-45,
    static_cast<double>(0.1f), static_cast<double>(1.1f), static_cast<double>(-2.7f), static_cast<double>(1e-7f),
    static_cast<double>(16777217.0f), 0.9999999, 0.99999999, 999999.5, 9999999.5, 1e-4, 9.9999e-5, 0.0001,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
};

const char* const FloatFormats[] = {
    "%g",    "%.4g",  "%.7g",   "%.2g",   "%.0g",   "%.1g",    "%.17g",  "%f",     "%.2f",  "%.6f",
    "%.0f",  "%.1f",  "%.3f",   "%e",     "%.3e",   "%.0e",    "%E",     "%G",     "%F",    "%+.2f",
    "% .4g", "%10.3f", "%-10.3g", "%010.2f", "%+08.3g", "%-+9.2e", "%5g",    "%#g",    "%#.0f", "%#.3e",
    "<%.4g,%.4g>", "%.4g %.4g %.4g",
};

TEST(TextFormat, HardValuesUnderEveryFloatFormat) {
    for (const char* format : FloatFormats) {
        if (std::strstr(format, "%.4g,%.4g") || std::strstr(format, "%.4g %.4g")) continue;
        for (double v : HardValues) EXPECT_SAME(format, v) << format << " of " << v;
    }
    EXPECT_SAME("<%.4g,%.4g>", 1.5, -0.0);
    EXPECT_SAME("%.4g %.4g %.4g", 0.1, 1e30, -7.25);
}

TEST(TextFormat, FloatsPromotedAsTheWritersPassThem) {
    const float values[] = {0.0f, -0.0f, 123.456f, 0.000012345f, 1e-40f, FLT_MAX, FLT_MIN, 0.1f, 2.5f, -1e10f};
    for (float v : values) {
        EXPECT_SAME("%.4g", v);
        EXPECT_SAME("%.7g", v);
        EXPECT_SAME("%.2f", v);
        EXPECT_SAME("%.6f", v);
    }
    // The Parts' own examples: 123.456 stored as 123.5, 0.000012345 as 1.234e-05.
    EXPECT_EQ(Ours("%.4g", 123.456f), "123.5");
    EXPECT_EQ(Ours("%.4g", 0.000012345f), "1.234e-05");
}

struct Random {
    uint64_t state;
    uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

TEST(TextFormat, RandomSweep) {
    Random r{0x9E3779B97F4A7C15ull};
    char format[16];
    for (int k = 0; k < 200000; ++k) {
        double v;
        const uint64_t kind = r.Next() % 4;
        if (kind == 0) {
            const uint64_t bits = r.Next();
            std::memcpy(&v, &bits, sizeof v);   // any double: denormals, NaNs, huge, tiny
        } else if (kind == 1) {
            const uint32_t bits = static_cast<uint32_t>(r.Next());
            float f;
            std::memcpy(&f, &bits, sizeof f);
            v = f;
        } else if (kind == 2) {
            // Short decimals and halves: where rounding ties hide.
            v = static_cast<double>(static_cast<int64_t>(r.Next() % 2000001) - 1000000) / std::pow(10.0, static_cast<double>(r.Next() % 8));
        } else {
            v = std::ldexp(static_cast<double>(r.Next() % 4096) + 0.5, static_cast<int>(r.Next() % 80) - 40);
        }
        const char conversions[] = "gfeGE";
        const char c = conversions[r.Next() % 5];
        int precision = static_cast<int>(r.Next() % 18);
        if (c == 'f' && std::fabs(v) > 1e30) precision %= 4;
        std::snprintf(format, sizeof format, "%%.%d%c", precision, c);
        ASSERT_EQ(Ours(format, v), Printf(format, v)) << format << " of " << v;
    }
}

// The short "%.<p>g" forms are made by integer arithmetic on the exact
// value: every precision it takes, over its whole range of magnitudes and
// past both ends, with the values where its digits or exponent change
// (decimal boundaries and their neighbours) and exact rounding ties.
TEST(TextFormat, ShortGeneralFormsAcrossTheirRange) {
    Random r{0x2545F4914F6CDD1Dull};
    for (int precision = 1; precision <= 9; ++precision) {
        for (int decade = -7; decade <= 10; ++decade) {
            std::vector<double> values;
            const double low = std::pow(10.0, decade);
            for (int k = 0; k < 3000; ++k) {
                const double in = low * (1.0 + 9.0 * static_cast<double>(r.Next() % 1000000) / 1e6);
                values.push_back(in);
                values.push_back(static_cast<float>(in));
            }
            // Half way between two digit strings, and its neighbours.
            const double first = std::pow(10.0, precision - 1);
            for (int k = 0; k < 300; ++k) {
                const double digits = first + static_cast<double>(r.Next() % static_cast<uint64_t>(9 * first));
                const double boundary = (digits + 0.5) * std::pow(10.0, decade - precision + 1);
                values.push_back(boundary);
                values.push_back(std::nextafter(boundary, 0.0));
                values.push_back(std::nextafter(boundary, 1e300));
                values.push_back(static_cast<float>(boundary));
            }
            values.push_back(low);
            values.push_back(std::nextafter(low, 0.0));
            values.push_back(std::nextafter(low, 1e300));
            for (double v : values) {
                ASSERT_EQ(Ours("%.*g", precision, v), Printf("%.*g", precision, v)) << precision << " " << v;
                ASSERT_EQ(Ours("%.*g", precision, -v), Printf("%.*g", precision, -v)) << precision << " " << -v;
            }
        }
        // Ties: an odd number of halves at every binary scale of the range.
        for (int exponent = -60; exponent <= 30; ++exponent)
            for (int k = 0; k < 40; ++k) {
                const double v = std::ldexp(static_cast<double>(2 * (r.Next() % 2000000) + 1), exponent);
                ASSERT_EQ(Ours("%.*g", precision, v), Printf("%.*g", precision, v)) << precision << " " << v;
            }
    }
}

// %g of floats as the writers pass them: every precision and the default,
// at both ends of every binary exponent from 2^-32 to 2^32, random
// mantissas, and exact decimal ties (k / 2^j ends in a 5).
TEST(TextFormat, FloatsUnderEveryPrecision) {
    Random r{0x51ED2701F00Dull};
    char ours[64], theirs[64];
    auto same = [&](float f) {
        for (int precision = -1; precision <= 9; ++precision) {
            if (precision == 0) continue;
            const size_t n = FormatNumber(ours, f, 'g', precision);
            std::snprintf(theirs, sizeof theirs, "%.*g", precision < 0 ? 6 : precision, static_cast<double>(f));
            ASSERT_EQ(std::string(ours, n), theirs) << "%." << precision << "g of " << theirs;
        }
    };
    for (int exponent = -32; exponent <= 32; ++exponent)
        for (int k = 0; k < 400; ++k) {
            const uint32_t mantissa = k < 64 ? static_cast<uint32_t>(k) : k < 128 ? 0x7FFFFFu - static_cast<uint32_t>(k - 64)
                                                                                 : static_cast<uint32_t>(r.Next()) & 0x7FFFFFu;
            const uint32_t bits = static_cast<uint32_t>(exponent + 127) << 23 | mantissa | (k % 2 ? 0x80000000u : 0u);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            same(f);
        }
    for (int k = 0; k < 20000; ++k) {
        const float tie = std::ldexp(static_cast<float>(r.Next() % 16384 | 1), -static_cast<int>(1 + r.Next() % 12));
        same(tie);
        same(tie * static_cast<float>(std::pow(10.0, static_cast<double>(r.Next() % 6))));
    }
    for (float f : {9.9999995f, 0.99999994f, 999999.94f, 9999999.0f, 12345675.0f, 0.0001f, 0.000099999997f, 1e-5f,
                    1073741824.0f, 1073741760.0f, 9.3132257e-10f, 9.3132251e-10f, 5e-5f, 123456.5f})
        same(f);
}

TEST(TextFormat, Integers) {
    const int values[] = {0, 1, -1, 7, 42, -42, 99999, 100000, INT_MAX, INT_MIN};
    const char* const formats[] = {"%d", "%5d", "%-5d|", "%05d", "%+d", "%03d", "% d", "%i", "%.3d", "%8.3d", "%x", "%X",
                                   "%#x", "%o", "%u", "%c"};
    for (const char* format : formats)
        for (int v : values) EXPECT_SAME(format, v) << format;
    EXPECT_SAME("%ld %lu", LONG_MIN, ULONG_MAX);
    EXPECT_SAME("%lld %llu %zu", LLONG_MIN, ULLONG_MAX, static_cast<size_t>(12345));
    EXPECT_SAME("%hd %hhd %hu %hhu", 70000, 300, 70000, 300);
    EXPECT_SAME("Object %05d: %d %.4g\n", 12, 1, 0.25);
    EXPECT_SAME("Omni %03d: %.4g %s", 3, -1.5, "None");
}

TEST(TextFormat, TextsAndStars) {
    EXPECT_SAME("%s|%10s|%-10s|%.3s|%-s.", "abc", "abc", "abc", "abcdef", "x");
    EXPECT_SAME("%*d|%-*d|%.*s|%*.*f", 6, 42, 6, 42, 2, "abcdef", 9, 3, 3.14159);
    EXPECT_SAME("%*d", -6, 42);
    EXPECT_SAME("%.*f", -1, 2.5);
    EXPECT_SAME("100%% done %c%c", 'o', 'k');
    EXPECT_SAME("%s", "");
    EXPECT_SAME("no conversion at all");
    const std::string longText(5000, 'x');
    EXPECT_SAME("[%s]", longText.c_str());
    EXPECT_SAME("%.600f", 1e300);
}

std::string Unsigned(const char* format, ...) {
    TextBuffer out;
    va_list args;
    va_start(args, format);
    AppendFormatV(out, format, args, true);
    va_end(args);
    return std::string(out.Data(), out.Size());
}

// Whole numbers and zeros under %g at every precision: at and around each
// precision's last whole number written without an exponent, beyond 2^53,
// and both zeros (the formatter writes those itself).
TEST(TextFormat, WholeNumbersAroundTheDigitLimit) {
    char format[16];
    for (int precision = -1; precision <= 17; ++precision) {
        if (precision < 0)
            std::snprintf(format, sizeof format, "%%g");
        else
            std::snprintf(format, sizeof format, "%%.%dg", precision);
        for (int digits = 0; digits <= 18; ++digits) {
            const double power = std::pow(10.0, digits);
            for (double v : {power, power - 1, power + 1, -power, 1 - power, -power - 1, power * 4.5, 9007199254740992.0,
                             9007199254740993.0, -9007199254740994.0, 0.0, -0.0, 7.0, -12.0})
                ASSERT_EQ(Ours(format, v), Printf(format, v)) << format << " of " << v;
        }
    }
}

// The POV-Ray files' rule: a real that comes out as zero has no sign.
TEST(TextFormat, ZeroWithoutSignWhenAsked) {
    EXPECT_EQ(Unsigned("%.4g", -0.0), "0");
    EXPECT_EQ(Unsigned("<%.4g,%.4g,%.4g>", -0.0, 1.5, -2.0), "<0,1.5,-2>");
    EXPECT_EQ(Unsigned("%.2f", -0.001), "0.00");
    EXPECT_EQ(Unsigned("%.2f", -0.01), "-0.01");
    EXPECT_EQ(Unsigned("%+.2f", -0.0), "+0.00");
    EXPECT_EQ(Unsigned("%8.3f|", -0.0001), "   0.000|");
    EXPECT_EQ(Unsigned("%.4g", -1e-5), "-1e-05");
    EXPECT_EQ(Unsigned("%e", -0.0), "0.000000e+00");
    EXPECT_EQ(Unsigned("%#g", -0.0), "0.00000");
    EXPECT_EQ(Unsigned("%g", -std::numeric_limits<double>::quiet_NaN()), Printf("%g", -std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(Unsigned("%d", 0), "0");
    EXPECT_EQ(Ours("%.4g", -0.0), "-0");   // the scene file keeps printf's text
}

TEST(TextFormat, RecordsTheNumbersItMakes) {
    std::vector<FormattedNumber> numbers;
    TestRecordFormattedNumbers(&numbers);
    Ours("%.4g %d %.2f", 1.5, 7, 2.0);
    TestRecordFormattedNumbers(nullptr);
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[0].value, 1.5);
    EXPECT_EQ(numbers[0].conversion, 'g');
    EXPECT_EQ(numbers[0].precision, 4);
    EXPECT_EQ(numbers[1].value, 7);
    EXPECT_EQ(numbers[1].conversion, 'd');
    EXPECT_EQ(numbers[2].conversion, 'f');
}

// A memo gives the formatter's text and records the same numbers, through
// repeats, signed zeros, texts too long to keep and more values than it
// holds (entries taken over by others).
TEST(TextFormat, MemoGivesTheTextAndTheRecordsOfTheFormatter) {
    Random r{0x853C49E6748FEA9Bull};
    std::vector<double> values = {0.0, -0.0, -0.0, 1.5, -1.5, 1e-300, -1e-300, 1e300, 1.5, 0.0, -0.0};
    for (int k = 0; k < 30000; ++k) {
        const uint64_t pick = r.Next();
        values.push_back(pick % 3 == 0 ? values[pick % values.size()]
                                       : static_cast<double>(static_cast<float>(static_cast<int64_t>(pick % 20001) - 10000) / 977.0f));
    }
    const struct {
        char conversion;
        int precision;
    } forms[] = {{'g', 4}, {'g', 7}, {'f', 2}, {'e', 12}};
    for (const auto& form : forms) {
        NumberMemo memo(form.conversion, form.precision);
        std::vector<FormattedNumber> memoRecords, formatterRecords;
        std::string memoText, formatterText;
        char room[400];
        for (double v : values) {
            TestRecordFormattedNumbers(&memoRecords);
            memoText.append(room, memo.Format(room, v)).push_back(' ');
            TestRecordFormattedNumbers(&formatterRecords);
            formatterText.append(room, FormatUnsignedZero(room, v, form.conversion, form.precision)).push_back(' ');
            TestRecordFormattedNumbers(nullptr);
        }
        EXPECT_EQ(memoText, formatterText) << form.conversion << form.precision;
        ASSERT_EQ(memoRecords.size(), formatterRecords.size());
        for (size_t i = 0; i < memoRecords.size(); ++i) {
            EXPECT_EQ(std::memcmp(&memoRecords[i].value, &formatterRecords[i].value, sizeof(double)), 0);
            EXPECT_EQ(memoRecords[i].conversion, formatterRecords[i].conversion);
            EXPECT_EQ(memoRecords[i].precision, formatterRecords[i].precision);
        }
    }
}

}  // namespace
