// The copy-free split of the block readers gives the tokens of the shared
// table, and ParseFloat on a part of a line reads what it reads on the
// token alone: random lines of blanks, numbers, long words and odd bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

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

TEST(TokenViews, TheSameTokensAsTheTable) {
    Random r{2024};
    LineTokenTable table;
    TokenView views[LineTokenCapacity];
    for (int n = 0; n < 5000; ++n) {
        const std::string line = RandomLine(r);
        const int count = SplitLineIntoTokens(line.c_str(), ' ', table);
        ASSERT_EQ(SplitLineIntoViews(line.c_str(), line.size(), ' ', views), count) << line;
        for (int k = 0; k < count; ++k) {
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

}  // namespace
