/*
 * Feeds keys, mouse events and scripts in through the Test calls and reads them back through the
 * calls a program uses. Time is a virtual clock moved on by delays, tones and polls, so the timing
 * checks do not depend on the speed of the machine. A script's events take effect as the program
 * polls, and thus the order of reads and delays in a test decides what has happened by each check.
 * The fixture resets the platform so that no queue, button or script carries over.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/clock.h"
#include "platform/graph.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "support/png_image.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestResetPlatform();
        TestSetTextEcho(false);
    }
    // Reads until nothing waits; an extended key gives two entries, 0 and then its code. Asking
    // first matters, because KeyRead waits when the queue is empty.
    static std::vector<int> Drain() {
        std::vector<int> out;
        while (KeyWaiting()) out.push_back(KeyRead());
        return out;
    }
};

TEST_F(InputTest, KeysQueuePushBackAndFlush) {
    TestPushKeyBytes("ab");
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(KeyRead(), 'a');
    // A pushed back key goes in front of the queue, so z is read before the b that was already
    // waiting.
    KeyPushBack('z');
    EXPECT_EQ(KeyRead(), 'z');
    EXPECT_EQ(KeyRead(), 'b');
    EXPECT_FALSE(KeyWaiting());
    TestPushKeyBytes("xyz");
    KeyPushBack(27);
    // The flush has to drop both the pushed back key and the bytes queued behind it.
    KeyFlush();
    EXPECT_FALSE(KeyWaiting());
}

// Keys without a character give 0 followed by a code. The entries with an empty list are known
// names that queue nothing, unlike the unknown names at the end, which are refused. Modifier names
// are accepted in small letters too.
TEST_F(InputTest, HostKeysBecomeConsoleBytes) {
    struct Case {
        const char* name;
        std::vector<int> bytes;
    };
    const Case cases[] = {
        {"Esc", {27}},         {"Enter", {13}},     {"Tab", {9}},           {"Shift-Tab", {0, 15}},
        {"Backspace", {8}},    {"F1", {0, 59}},     {"F10", {0, 68}},       {"F12", {0, 134}},
        {"Up", {0, 72}},       {"Down", {0, 80}},   {"Left", {0, 75}},      {"Right", {0, 77}},
        {"PgUp", {0, 73}},     {"Del", {0, 83}},    {"Alt-X", {0, 45}},     {"alt-q", {0, 16}},
        {"Alt-1", {0, 120}},   {"Alt-F4", {0, 107}}, {"Ctrl-A", {1}},       {"Ctrl-Z", {26}},
        {"Ctrl-C", {}},        {"Break", {}},       {"Ctrl-Break", {}},     {"a", {'a'}},
        {"Shift-a", {'A'}},    {"Shift-1", {'!'}},  {"Space", {' '}},       {"Ctrl-Left", {0, 115}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TestPushKeyName(c.name)) << c.name;
        EXPECT_EQ(Drain(), c.bytes) << c.name;
    }
    EXPECT_FALSE(TestPushKeyName("Hyper-Q"));
    EXPECT_FALSE(TestPushKeyName("F13"));
}

TEST_F(InputTest, CtrlAIsACharacterNotAnExtendedPrefix) {
    TestPushKeyName("Ctrl-A");
    // H is 72, the same number that follows 0 for the Up key, so a reader taking the 1 for a
    // prefix would swallow it.
    TestPushKeyBytes("H");
    EXPECT_EQ(Drain(), (std::vector<int>{1, 'H'}));
}

TEST_F(InputTest, ShiftFlags) {
    TestSetShiftFlags(ShiftCtrl | ShiftAlt);
    EXPECT_EQ(KeyShiftFlags(), 0x0C);
    TestSetShiftFlags(0);
    EXPECT_EQ(KeyShiftFlags(), 0);
}

// A click shorter than a read apart stays down for every read during 25
// ms after the first read that saw it: each control polled in that time
// sees it, as it would a person's click.
TEST_F(InputTest, ShortClicksStayDownForEveryReadForAMoment) {
    int32_t x, y;
    uint32_t buttons;
    TestMouseClick(1);
    MouseReadPosition(x, y);   // position reads do not start the moment
    // The wait is far longer than 25 ms, yet the click is still down afterwards, since no button
    // read has seen it yet.
    ClockDelay(100);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 1u);
    const uint64_t seen = ClockMilliseconds();
    EXPECT_EQ(MousePeekButtons(), 1u);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 1u);    // a second control's read sees it too
    // The loop has no delay of its own and ends because the polls move the virtual clock.
    while (ClockMilliseconds() < seen + 24) {
        MouseRead(x, y, buttons);
        ASSERT_EQ(buttons, 1u) << ClockMilliseconds() - seen;
    }
    // This brings the clock to at least 25 ms after the click was first seen, the end of the
    // moment.
    ClockDelay(1);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 0u);

    // A held button is held; a long press is released at once.
    TestMouseButton(2, true);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 2u);
    ClockDelay(200);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 2u);
    TestMouseClick(1);
    MouseRead(x, y, buttons);
    // The left button is 1 and the right one 2, so the click adds its bit to the held button: 1 |
    // 2 = 3.
    EXPECT_EQ(buttons, 3u);
    TestMouseButton(2, false);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 1u);    // the short left click is still down
    ClockDelay(50);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 0u);
}

// Two clicks closer together than that stay two clicks: the second waits
// until one read has seen the button up.
TEST_F(InputTest, AClickDuringTheMomentOfTheLastComesAfterIt) {
    int32_t x, y;
    uint32_t buttons;
    TestMouseClick(1);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 1u);
    TestMouseClick(1);
    // Records changes and not each read. The reads alone move the clock through both clicks, and
    // the 0 between them is what lets a program count two.
    std::vector<uint32_t> seen;
    for (int i = 0; i < 200; ++i) {
        MouseRead(x, y, buttons);
        if (seen.empty() || seen.back() != buttons) seen.push_back(buttons);
    }
    EXPECT_EQ(seen, (std::vector<uint32_t>{1, 0, 1, 0}));
}

TEST_F(InputTest, PositionIsClampedToTheRangesAndWarpsTheHostPointer) {
    MouseSetRange(0, 0, 639, 479);
    // The position is limited on each axis separately: 700 becomes 639 and -20 becomes 0.
    TestMouseMove(700, -20);
    int32_t x, y;
    uint32_t buttons;
    MouseRead(x, y, buttons);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    MouseSetRange(100, 100, 200, 150);   // narrowing moves the pointer inside
    MouseReadPosition(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    MouseSetPosition(10, 1000);
    MouseReadPosition(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 150);
    int32_t wx, wy;
    ASSERT_TRUE(TestLastWarp(wx, wy));
    // The host pointer is sent to the limited position (100, 150), not to the (10, 1000) asked
    // for.
    EXPECT_EQ(wx, 100);
    EXPECT_EQ(wy, 150);
    int32_t dx, dy;
    // Discards the motion gathered so far, so that the next read covers just the two moves below.
    MouseReadMotion(dx, dy);
    TestMouseMove(180, 120);
    TestMouseMove(190, 110);
    MouseReadMotion(dx, dy);
    // Motion adds up over moves and is cleared by reading: from (100, 150) by way of (180, 120) to
    // (190, 110) is 90 and -40.
    EXPECT_EQ(dx, 90);
    EXPECT_EQ(dy, -40);
    MouseReadMotion(dx, dy);
    EXPECT_EQ(dx, 0);
}

TEST_F(InputTest, DelaysAdvanceTheVirtualClockAndTonesAreRecorded) {
    uint64_t start = ClockMilliseconds();
    ClockDelay(250);
    uint64_t after = ClockMilliseconds();
    EXPECT_GE(after - start, 250u);
    EXPECT_LE(after - start, 253u);   // plus the polls on the way
    SoundTone(1850, 30);
    SoundTone(50, 150);
    ASSERT_EQ(TestToneCount(), 2);
    EXPECT_EQ(TestToneAt(0).frequencyHz, 1850u);
    EXPECT_EQ(TestToneAt(1).milliseconds, 150u);
    // Tones take up virtual time as well: 30 + 150 = 180 ms.
    EXPECT_GE(ClockMilliseconds() - after, 180u);
}

TEST_F(InputTest, ScriptPlaysTimedEvents) {
    std::string dir = TestOutputFolder();
    // The escaped bytes C3 A9 are é in UTF-8, which reaches the program as the single byte 0x82,
    // its place in the PC character set. The commands run in order, and each wait holds back all
    // that follows it.
    std::string script =
        "# a comment\n"
        "move 100 50\n"
        "wait 100\n"
        "click left\n"
        "hold alt\n"
        "key Esc Alt-X F1\n"
        "type h\xC3\xA9!\n"
        "shot " + dir + "/shot.png\n"
        "release alt\n"
        "wait 50\n"
        "down right\n";
    std::string error;
    ASSERT_TRUE(TestLoadInputScript(script, error)) << error;
    ASSERT_TRUE(VideoSetMode(0x101));
    MouseSetRange(0, 0, 639, 479);
    int32_t x, y;
    uint32_t buttons;
    // The first poll plays what stands before the first wait: the pointer has moved, but the click
    // is not due yet.
    MouseRead(x, y, buttons);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(buttons, 0u);
    EXPECT_FALSE(KeyWaiting());
    ClockDelay(100);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 1u);
    // Alt is still held, because its release stands after the screenshot, which in turn waits for
    // the keys.
    EXPECT_EQ(KeyShiftFlags(), ShiftAlt);
    // The screenshot waits until the typed keys are read.
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png"));
    EXPECT_EQ(Drain(), (std::vector<int>{27, 0, 45, 0, 59, 'h', 0x82, '!'}));
    // With the keys read, this poll gets past the screenshot and the release of Alt and stops at
    // the wait of 50 ms.
    MouseRead(x, y, buttons);
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
    EXPECT_EQ(KeyShiftFlags(), 0);
    EXPECT_FALSE(TestInputScriptDone());
    ClockDelay(60);
    MouseRead(x, y, buttons);
    EXPECT_EQ(buttons, 2u);
    EXPECT_TRUE(TestInputScriptDone());
}

TEST_F(InputTest, BadScriptLinesAreRefusedWithTheirNumber) {
    const char* bad[] = {"wait\n", "wait -5\n", "move 10\n", "click sideways\n", "key Hyper-Q\n",
                         "shot\n",  "hold meta\n", "jump 3\n"};
    for (const char* line : bad) {
        std::string error;
        // A good line comes first, so the message must give the number of the faulty line and not
        // simply 1.
        EXPECT_FALSE(TestLoadInputScript(std::string("move 1 1\n") + line, error)) << line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

using InputDeathTest = InputTest;

TEST_F(InputDeathTest, ARunDryScriptFailsLoudlyInsteadOfHanging) {
    // In this style the child process runs the test afresh from its start. The budget and script
    // set inside the block stay in that child, so the parent sets its own below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestSetPollBudget(5000);
            std::string error;
            TestLoadInputScript("key a\n", error);
            KeyRead();
            KeyRead();   // nothing more will come
        },
        ::testing::ExitedWithCode(124), "ran dry");
    // While events are still to come, waiting is fine.
    TestSetPollBudget(100);
    std::string error;
    ASSERT_TRUE(TestLoadInputScript("wait 1000\nkey b\n", error));
    EXPECT_EQ(KeyRead(), 'b');
}

}  // namespace
