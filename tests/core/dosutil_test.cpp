/*
 * Pins down the exact results of the modeller's small helpers, such as log lines, clock texts,
 * string search, path parts and range checks. Tests that need the clock, the start directory or
 * files run in a fixture that mounts a temporary folder as D: and fixes the time; the others
 * mostly walk a table of cases. The message record and the allocation total outlive a test, so one
 * is cleared and the other compared with its earlier value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/ui/window.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "support/test_drive.h"

namespace {

// The home is D:\, mounted on a fresh folder.
class UtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartDrive = "D:";
        StartDirectory = "";
        ResetConfigDefaults();
        // Year, month, day, weekday (Sunday is 0), hour, minute, second, then a field that the
        // texts do not show: Friday 14 March 1997, 09:05:07.
        ClockSetFixed(DosDateTime{1997, 3, 14, 5, 9, 5, 7, 42});
    }
    void TearDown() override {
        ClockClearFixed();
        ResetConfigDefaults();
        StartDrive = "C:";
    }
    TestDrive drive;
    // Must stay below drive: it binds to a member of drive, which has to be built first.
    TempFolder& folder = drive.folder;
};

TEST_F(UtilityTest, LogWritesOnlyInDebugMode) {
    Config.DebugMode = 0;
    LogMessage(0, "nothing %d", 1);
    EXPECT_FALSE(folder.Exists("MIRDAN.LOG")) << "not even created";

    folder.Write("MIRDAN.LOG", "header\r\n");
    Config.DebugMode = 1;
    LogMessage(7, "scene %s loaded", "HOUSE.SCN");
    LogMessage(-3, "%s", std::string(400, 'x').c_str());
    // The number fills four places, sign included: 7 gives 0007 and -3 gives -003. Of the 400 x's
    // only 255 reach the file, and the header survives because lines are appended.
    std::string expected = "header\r\n09:05:07: [0007] scene HOUSE.SCN loaded\r\n09:05:07: [-003] " +
                           std::string(255, 'x') + "\r\n";
    EXPECT_EQ(folder.Read("MIRDAN.LOG"), expected);

    // A log that cannot be opened loses the line quietly.
    StartDirectory = "\\MISSING";
    LogMessage(0, "lost");
    EXPECT_FALSE(folder.Exists("MISSING"));
}

TEST_F(UtilityTest, TimeAndDateTexts) {
    char time[9], date[24];
    FormatTimeString(time);
    FormatDateString(date);
    EXPECT_STREQ(time, "09:05:07");
    EXPECT_STREQ(date, "Friday 03-14-1997");
    ClockSetFixed(DosDateTime{2024, 12, 1, 0, 23, 59, 59, 99});
    FormatDateString(date);
    EXPECT_STREQ(date, "Sunday 12-01-2024");
}

// Results count from the beginning of the text: "ab" sought in "abxab" from 2 is found at 3. A
// null, a negative start or one past the end gives -1, while an empty pattern matches at the start
// position, even at the very end.
TEST(FindStringPosition, SearchesFromTheStart) {
    struct Case { int32_t start; const char* text; const char* pattern; int32_t result; } cases[] = {
        {2, "abxab", "ab", 3}, {0, "abxab", "ab", 0}, {4, "abxab", "ab", -1}, {0, "abc", "d", -1},
        {0, nullptr, "a", -1}, {0, "abc", nullptr, -1}, {9, "abc", "c", -1}, {-1, "abc", "a", -1},
        {3, "abc", "", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindStringPosition(c.start, c.text, c.pattern), c.result)
            << c.start << " " << (c.text ? c.text : "null") << " " << (c.pattern ? c.pattern : "null");
}

// A '*' skips to the first character equal to the one after it and tries no later one: in
// "A.B.SCN" it stops at the first dot, then B fails against S. A '?' needs exactly one character,
// and case counts.
TEST(MatchWildcard, WalksWithoutBacktracking) {
    struct Case { const char* name; const char* pattern; int result; } cases[] = {
        {"HOUSE.SCN", "*.SCN", 1},   {"A.B.SCN", "*.SCN", 0},     {"HOUSE.SCN", "H*", 1},
        {"XHOUSE", "H*", 0},         {"BANANA.SCN", "*A.SCN", 0},  // the '*' stops at the first A
        {"BAN.SCN", "*N.SCN", 1},    {"AB", "A?", 1},             {"A", "A?", 0},
        {"ABC", "A?", 0},            {"", "*", 1},                {"X", "", 0},
        {"", "", 1},                 {"abc", "ABC", 0},           {"TEX0001.GIF", "TEX????.GIF", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchWildcard(c.name, c.pattern), c.result) << c.name << " " << c.pattern;
}

// Parts 0 to 3 are drive, directory, name and extension; 4 joins the first two, 5 the last two.
// The extension starts at the last dot of the name, so "D:A.B.C" gives "A.B" and ".C", while a dot
// in a directory does not count.
TEST(GetPathPart, SplitsDriveDirectoryNameAndExtension) {
    struct Case { const char* path; const char* parts[6]; } cases[] = {
        {"C:\\MIRDAN\\SCENE\\HOUSE.SCN", {"C:", "\\MIRDAN\\SCENE\\", "HOUSE", ".SCN", "C:\\MIRDAN\\SCENE\\", "HOUSE.SCN"}},
        {"HOUSE", {"", "", "HOUSE", "", "", "HOUSE"}},
        {"DIR.X\\FILE", {"", "DIR.X\\", "FILE", "", "DIR.X\\", "FILE"}},
        {"D:A.B.C", {"D:", "", "A.B", ".C", "D:", "A.B.C"}},
        {"c:/pov/", {"c:", "/pov/", "", "", "c:/pov/", ""}},
    };
    for (const Case& c : cases)
        for (uint8_t part = 0; part < 6; ++part) {
            std::string out;
            GetPathPart(out, c.path, part);
            EXPECT_EQ(out, c.parts[part]) << c.path << " part " << int(part);
        }
    // A part number past 5 leaves the output as it was.
    std::string out = "kept";
    GetPathPart(out, "C:\\A.B", 6);
    EXPECT_EQ(out, "kept");
    // Every part whole, however long the path.
    for (size_t length : {143u, 144u, 255u, 300u, 1000u}) {
        const std::string directory = "C:\\" + std::string(length, 'D') + "\\";
        const std::string name = std::string(length, 'N') + ".SCN";
        GetPathPart(out, (directory + name).c_str(), 4);
        EXPECT_EQ(out, directory);
        GetPathPart(out, (directory + name).c_str(), 5);
        EXPECT_EQ(out, name);
    }
}

TEST(ConvertToLatin1, ReplacesTheTwelveCodesOnce) {
    const unsigned char in[] = {130, 131, 133, 135, 136, 137, 138, 139, 140, 147, 150, 248, 'a', 129, 255, 0};
    const unsigned char out[] = {233, 226, 224, 231, 234, 235, 232, 239, 238, 244, 251, 176, 'a', 129, 255, 0};
    char text[sizeof in];
    std::memcpy(text, in, sizeof in);
    ConvertToLatin1(text);
    EXPECT_EQ(std::memcmp(text, out, sizeof out), 0);
    // None of the twelve results is itself one of the twelve codes, so a repeat finds nothing to
    // replace.
    ConvertToLatin1(text);
    EXPECT_EQ(std::memcmp(text, out, sizeof out), 0) << "a second pass changes nothing";

    char plain[] = "Render \x81 \xE9 ok";
    ConvertToLatin1(plain);
    EXPECT_STREQ(plain, "Render \x81 \xE9 ok");
}

// The first character weighs 32768, so "101" gives 0x8000 + 0x2000 = 0xA000. Characters other than
// '1', and missing ones, count as 0; those after the sixteenth are ignored.
TEST(BitStringToWord, FirstCharacterIsTheHighBit) {
    struct Case { const char* bits; uint16_t word; } cases[] = {
        {"1111111111111111", 65535}, {"1000000000000000", 32768}, {"0000000000000001", 1},
        {"1x1.............", 0xA000}, {"101", 0xA000}, {"", 0}, {nullptr, 0}, {"11111111111111111111", 65535},
    };
    for (const Case& c : cases) EXPECT_EQ(BitStringToWord(c.bits), c.word) << (c.bits ? c.bits : "null");
}

// Bytes compare as unsigned: B (0x42) comes before a (0x61), and 0xE9 after z, where a signed char
// would put it ahead of the letters.
TEST(SortStringList, SortsInByteOrder) {
    std::vector<std::string> texts = {"b", "B", "a", "ab", "", "\xE9t\xE9", "z"};
    std::vector<char*> list;
    for (std::string& t : texts) list.push_back(t.data());
    SortStringList(list.data(), static_cast<int>(list.size()));
    std::vector<std::string> sorted(list.begin(), list.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"", "B", "a", "ab", "b", "z", "\xE9t\xE9"}));
}

// The arguments are the lowest value, the number and the highest; both ends are allowed.
// 4000000000 does not fit a signed 32-bit integer, so the message has to print it as unsigned.
TEST(CheckNumberRange, OutOfRangeShowsTheErrorBox) {
    ClearRecordedMessages();
    EXPECT_EQ(CheckNumberRange(1, 1, 10), 1);
    EXPECT_EQ(CheckNumberRange(1, 10, 10), 1);
    EXPECT_EQ(RecordedMessageCount(), 0);
    EXPECT_EQ(CheckNumberRange(1, 11, 10), 0);
    EXPECT_EQ(CheckNumberRange(5, 0, 4000000000u), 0);
    ASSERT_EQ(RecordedMessageCount(), 2);
    EXPECT_TRUE(RecordedMessageAt(0).error);
    EXPECT_NE(std::strstr(RecordedMessageAt(0).text, "Number 11 invalid !|Number between 1 and 10"), nullptr)
        << RecordedMessageAt(0).text;
    EXPECT_NE(std::strstr(RecordedMessageAt(1).text, "Number 0 invalid !|Number between 5 and 4000000000"), nullptr);
    ClearRecordedMessages();
}

TEST_F(UtilityTest, FilesDrivesAndTheStartDirectory) {
    folder.Write("Scene/House.scn", "");
    // Written as Scene/House.scn and found in capitals: names match whatever their case, and a
    // folder counts as existing.
    EXPECT_EQ(FileExists("D:\\SCENE\\HOUSE.SCN"), 1);
    EXPECT_EQ(FileExists("d:/scene"), 1);
    EXPECT_EQ(FileExists("D:\\SCENE\\NONE.SCN"), 0);
    EXPECT_EQ(FileExists(nullptr), 0);

    StartDirectory = "\\SCENE";
    // Drives count from A as 0, so 2 is C and 3 is D.
    EXPECT_EQ(GetCurrentDrive(), 2);
    ReturnToStartDirectory();
    EXPECT_EQ(GetCurrentDrive(), 3);
    EXPECT_EQ(DosGetCurrentDirectory(), "\\SCENE");
    SelectDrive(2);
    EXPECT_EQ(GetCurrentDrive(), 2);
    SelectDrive(4);  // not mounted: stays
    EXPECT_EQ(GetCurrentDrive(), 2);
    DosClearCriticalError();
}

TEST(AllocTracked, CountsTheBytesHeld) {
    uint32_t before = TrackedAllocationTotal;
    void* a = AllocTracked(100);
    void* b = AllocTracked(28);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(TrackedAllocationTotal, before + 128);
    FreeTracked(a, 100);
    EXPECT_EQ(TrackedAllocationTotal, before + 28);
    // The size given when freeing is what lowers the total, but a null pointer leaves it alone
    // even with a size of 50.
    FreeTracked(nullptr, 50);
    EXPECT_EQ(TrackedAllocationTotal, before + 28);
    FreeTracked(b, 28);
    EXPECT_EQ(TrackedAllocationTotal, before);

    float x = 1, y = 2;
    int32_t i = 3, j = 4;
    SwapFloats(&x, &y);
    SwapInts(&i, &j);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(j, 3);
}

}  // namespace
