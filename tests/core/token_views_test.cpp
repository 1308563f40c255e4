// The copy-free split of the block readers and the shared table give the
// tokens of the rule written out byte by byte, and ParseFloat on a part of
// a line reads what it reads on the token alone: random lines of blanks,
// numbers, long words, odd bytes and early NULs, split at blanks and bars.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/text_file.h"

namespace {

struct Random {
    uint64_t state;
    uint32_t Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 33);
    }
};

std::string RandomLine(Random& r) {
    static const char* const pieces[] = {"Object", "00012:", "00012", "1.5", "-0", "1e-45", "3.4e39", "inf", "-nan",
                                         "+-1", "\t2.5", "7", "", "x", "0x1p3", ".5", "-.25e+2", "1e400"};
    std::string line;
    const int count = static_cast<int>(r.Next() % 50);
    for (int k = 0; k < count; ++k) {
        line.append(1 + r.Next() % 3, ' ');
        if (r.Next() % 17 == 0)
            line.append(100 + r.Next() % 100, 'w');   // a token past 127 characters
        else
            line += pieces[r.Next() % (sizeof pieces / sizeof pieces[0])];
    }
    if (r.Next() % 5 == 0) line += "\nrest";
    return line;
}

// The rule written out byte by byte: runs of the separator split, a NUL
// ends the line, each token is cut at its first newline, a first token
// that begins with one gives no tokens, at most LineTokenCapacity.
std::vector<std::string> ReferenceSplit(const std::string& line, char separator) {
    std::vector<std::string> tokens;
    const char* p = line.c_str();
    while (static_cast<int>(tokens.size()) < LineTokenCapacity) {
        while (*p == separator) ++p;
        if (!*p) break;
        std::string token;
        bool cut = false;
        for (; *p && *p != separator; ++p) {
            if (*p == '\n') cut = true;
            if (!cut) token += *p;
        }
        if (tokens.empty() && token.empty() && cut) break;
        tokens.push_back(token);
    }
    return tokens;
}

TEST(TokenViews, TheSameTokensAsTheTable) {
    Random r{2024};
    LineTokenTable table;
    TokenView views[LineTokenCapacity];
    for (int n = 0; n < 20000; ++n) {
        std::string line = RandomLine(r);
        const char separator = n % 4 == 3 ? '|' : ' ';
        if (separator == '|')
            for (char& c : line) c = c == ' ' ? '|' : c;
        if (n % 7 == 0 && !line.empty()) line[r.Next() % line.size()] = '\0';   // a NUL ends the line early
        const std::vector<std::string> reference = ReferenceSplit(line, separator);
        const int count = SplitLineIntoTokens(line.c_str(), separator, table);
        ASSERT_EQ(count, static_cast<int>(reference.size())) << line;
        ASSERT_EQ(SplitLineIntoViews(line.c_str(), line.size(), separator, views), count) << line;
        for (int k = 0; k < count; ++k) {
            ASSERT_EQ(std::string(table.token[k]), reference[static_cast<size_t>(k)]) << line;
            ASSERT_EQ(std::string(views[k].text, views[k].length), std::string(table.token[k])) << line;
            float a = 11, b = 11;
            const bool ra = ParseFloat(table.token[k], a), rb = ParseFloat(views[k].text, views[k].length, b);
            ASSERT_EQ(ra, rb) << table.token[k];
            if (ra) {
                ASSERT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << table.token[k];
            }
        }
        for (const char* key : {"00012:", "0001", "00012:x", ""})
            ASSERT_EQ(ViewsBelongToGroup(views, count, key), TokensBelongToGroup(table, key)) << line << " / " << key;
    }
}

// What ParseFloat gives for text with no range trouble: the sign taken
// off, std::from_chars on the rest (its leading part), 0 for no number.
float Reference(const std::string& text) {
    const char* p = text.c_str();
    const char* const end = p + text.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    float v = 0;
    if (std::from_chars(p, end, v, std::chars_format::general).ec != std::errc()) v = 0;
    return negative ? -v : v;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Decimals of every shape around the quick path's limits (2^24 as digits,
// 10^±10), with signs, leading zeros, exponents written every way and
// trailing bytes; and floats of random bits written as the writers write
// them: the same bits as from_chars, -0 included.
TEST(TokenViews, DecimalsReadAsFromChars) {
    Random r{77};
    static const char* const exponents[] = {"e", "E", "e+", "e-", "E-0", "e+00"};
    static const char* const tails[] = {"x", "e", "e+", ".", "..5", "-1", " "};
    for (int n = 0; n < 300000; ++n) {
        std::string text;
        const uint32_t sign = r.Next() % 4;
        if (sign == 1) text += '-';
        if (sign == 2) text += '+';
        if (r.Next() % 8 == 0) text.append(r.Next() % 4, '0');
        const int digits = 1 + static_cast<int>(r.Next() % 10), point = static_cast<int>(r.Next() % (digits + 2));
        for (int k = 0; k < digits; ++k) {
            if (k == point) text += '.';
            text += static_cast<char>('0' + (k == 0 && r.Next() % 3 == 0 ? 1 : r.Next() % 10));
        }
        if (point == digits) text += '.';
        if (r.Next() % 2 == 0) {
            text += exponents[r.Next() % 6];
            text += std::to_string(r.Next() % 15);
        }
        if (r.Next() % 10 == 0) text += tails[r.Next() % 7];
        if (n % 3 == 0) {   // a float as the writers print it
            uint32_t bits = r.Next() & 0x7FFFFFFFu;
            float f;
            std::memcpy(&f, &bits, sizeof f);
            if (!std::isfinite(f) || std::fabs(f) < 1e-30f || std::fabs(f) > 1e30f) f = 0.5f;
            if (r.Next() % 2) f = -f;
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, r.Next() % 2 ? "%.7g" : "%.9g", static_cast<double>(f));
            text = buffer;
        }
        float got = 11;
        ASSERT_TRUE(ParseFloat(text.c_str(), text.size(), got)) << text;
        ASSERT_TRUE(SameBits(got, Reference(text))) << text << " read as " << got << ", from_chars " << Reference(text);
    }
    for (const char* text : {"16777216", "16777217", "0.16777217", "1e10", "1e11", "1e-10", "1e-11", "-0", "-0.0e5",
                             "0.0000000001", "9999999e10", "1677721.6e-10", "4294967296", "99999999999999999999"}) {
        float got = 11;
        ASSERT_TRUE(ParseFloat(text, std::strlen(text), got)) << text;
        EXPECT_TRUE(SameBits(got, Reference(text))) << text << " read as " << got;
    }
}

}  // namespace
