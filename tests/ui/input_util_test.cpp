/*
 * Feeds keys, mouse buttons and shift flags into the platform layer and checks how the modeller's
 * small input and beep helpers respond. CheckUserAbort gets the closest look: it may consume only
 * what means abort and has to leave other input for the next reader.
 */
#include <string>

#include "platform/clock.h"
#include "platform/input.h"
#include "ui/ui_fixture.h"

namespace {

using InputUtilTest = UiTest;

TEST_F(InputUtilTest, CheckUserAbortPushesOtherKeysBack) {
    TestPushKeyBytes("q");
    EXPECT_EQ(CheckUserAbort(), 0);
    EXPECT_EQ(CheckUserAbort(), 0);     // still there
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(KeyRead(), 'q');
    EXPECT_FALSE(KeyWaiting());

    TestPushKeyBytes("\x1b");
    EXPECT_EQ(CheckUserAbort(), 1);
    EXPECT_FALSE(KeyWaiting());          // Esc is taken

    // F1 reads as two bytes, 0 and then 59, so both have to go back in that order.
    TestPushKeyName("F1");               // an extended key comes back whole
    EXPECT_EQ(CheckUserAbort(), 0);
    EXPECT_EQ(KeyRead(), 0);
    EXPECT_EQ(KeyRead(), 59);
    EXPECT_EQ(CheckUserAbort(), 0);      // nothing waiting
}

TEST_F(InputUtilTest, CheckUserAbortWaitsForTheRightButtonToBeReleased) {
    TestMouseButton(2, true);
    std::string error;
    // The button is still down when CheckUserAbort starts; a finished script shows that it
    // returned only after the release.
    ASSERT_TRUE(TestLoadInputScript("wait 40\nup right\n", error));
    EXPECT_EQ(CheckUserAbort(), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(GetMouseButtons(), 0u);

    TestMouseButton(1, true);            // both buttons: no abort
    TestMouseButton(2, true);
    EXPECT_EQ(CheckUserAbort(), 0);
    TestMouseButton(1, false);
    TestMouseButton(2, false);
    ClockDelay(50);
    // The delay and this read let the earlier presses run out before the click below is tested.
    GetMouseButtons();

    TestMouseClick(1);                   // a short left click stays for the caller
    EXPECT_EQ(CheckUserAbort(), 0);
    EXPECT_EQ(GetMouseButtons(), 1u);
}

TEST_F(InputUtilTest, BeepsOnlyWhenAllowed) {
    PlayAttentionBeep();
    PlayErrorBeep();
    ASSERT_EQ(TestToneCount(), 3);
    EXPECT_EQ(TestToneAt(0).frequencyHz, 1850u);
    EXPECT_EQ(TestToneAt(0).milliseconds, 30u);
    EXPECT_EQ(TestToneAt(1).frequencyHz, 1500u);
    EXPECT_EQ(TestToneAt(1).milliseconds, 30u);
    EXPECT_EQ(TestToneAt(2).frequencyHz, 50u);
    EXPECT_EQ(TestToneAt(2).milliseconds, 150u);
    Config.BeepInterface = 0;
    TestClearTones();
    PlayAttentionBeep();
    PlayErrorBeep();
    EXPECT_EQ(TestToneCount(), 0);
}

TEST_F(InputUtilTest, FlushAndShiftState) {
    TestPushKeyBytes("abc");
    FlushKeyboard();
    EXPECT_FALSE(KeyWaiting());
    TestSetShiftFlags(ShiftAlt);
    EXPECT_EQ(GetShiftState(), 8);
    // Control counts 4 and left Shift 2, which add up to 6.
    TestSetShiftFlags(ShiftCtrl | ShiftLeft);
    EXPECT_EQ(GetShiftState(), 6);
}

}  // namespace
