// Edit fields and the line editor, driven by timed keys.
#include <cstring>
#include <string>

#include "modeller/edit/edit_dialog.h"
#include "modeller/ui/edit_field.h"
#include "modeller/ui/options.h"
#include "support/png_image.h"
#include "platform/input.h"
#include "toolkit/toolkit_fixture.h"

namespace {

// Exercises text editing at three levels: EditLine on one field, PollEditFields over a range of
// fields, and a whole dialog under RunDialogLoop. A scripted test has its fields defined first,
// then Play sets up timed keys and clicks, and the call under test consumes them until the edit or
// the dialog ends. Outcomes are read from the return value and from the shared EditFields records.
// Those records keep their values between calls, so a case that needs a fresh start defines its
// field again before playing.
class EditFieldTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
        DefineEditField(0, 200, 100, "Name", "abc", 10, "");
        DefineEditField(1, 200, 130, "Size", "1.5", 10, "Object size");
        DrawEditField(0);
        DrawEditField(1);
    }
    // The wait at the front delays the first key, since Play is called before EditLine starts.
    static std::string Keys(std::initializer_list<const char*> keys) {
        std::string script = "wait 5\n";
        for (const char* k : keys) script += Key(k);
        return script;
    }
};

TEST_F(EditFieldTest, EditingKeys) {
    // The result is what EditLine returns: 13 for Enter, 27 for Esc, 0 for Tab. For the insertion
    // in the middle, End puts the cursor at 3 in "abc", two Lefts bring it to 1, and X gives
    // "aXbc".
    struct Case {
        const char* name;
        std::string script;
        const char* value;
        int result;
    } cases[] = {
        {"Home Delete Enter", Keys({"Home", "Del", "Enter"}), "bc", 13},
        {"Backspace at the first position", Keys({"Home", "Backspace", "Enter"}), "abc", 13},
        {"End Backspace", Keys({"End", "Backspace", "Enter"}), "ab", 13},
        {"insert in the middle", Keys({"End", "Left", "Left", "X", "Enter"}), "aXbc", 13},
        {"typing at the start", Keys({"Home", "Right", "1", "2", "Enter"}), "a12bc", 13},
        {"Delete at the end", Keys({"End", "Del", "Enter"}), "abc", 13},
        {"Esc keeps the value", Keys({"Home", "Del", "Del", "Esc"}), "abc", 27},
        {"Tab stores", Keys({"End", "d", "Tab"}), "abcd", 0},
        {"a blank typed at the end stays", Keys({"End", "Space", "Enter"}), "abc ", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record still holds the previous case's text, so without this the second case would
        // start from "bc".
        DefineEditField(0, 200, 100, "Name", "abc", 10, "");
        KeyFlush();
        Play(c.script);
        EXPECT_EQ(EditLine(0), c.result);
        EXPECT_STREQ(EditFields[0].value, c.value);
        // Only the Tab case returns 0. Reading the key also takes it out of the queue.
        if (c.result == 0) {
            ASSERT_TRUE(KeyWaiting());   // TAB is there for the next poll
            EXPECT_EQ(KeyRead(), 9);
        }
    }
}

TEST_F(EditFieldTest, ASixtyFourthCharacterIsRefused) {
    // With 63 characters the value is full: the z is dropped, nothing is pushed out to make room
    // for it, and Enter still ends the edit normally.
    const std::string full(63, 'q');
    DefineEditField(0, 200, 100, "Name", full.c_str(), 10, "");
    Play(Keys({"End", "z", "Enter"}));
    EXPECT_EQ(EditLine(0), 13);
    EXPECT_EQ(std::string(EditFields[0].value), full);
}

TEST_F(EditFieldTest, KeysTypedTogetherAreAllKept) {
    // One "type" line delivers the three keys as a burst. They land before "abc" because the
    // cursor starts at position 0.
    Play("wait 5\ntype xyz\nwait 5\n" + Key("Enter"));
    EXPECT_EQ(EditLine(0), 13);
    EXPECT_STREQ(EditFields[0].value, "xyzabc");
}

TEST_F(EditFieldTest, TheVisibleWindowScrolls) {
    // The field shows 4 characters but takes more. Ten are typed, Home and Del remove the a that
    // has scrolled out of view, and End then k append at the true end, giving "bcdefghijk".
    DefineEditField(2, 200, 160, "Long", "", 4, "");
    Play("wait 5\n" + Type("abcdefghij") + Key("Home") + Key("Del") + Key("End") + Key("k") + Key("Enter"));
    EXPECT_EQ(EditLine(2), 13);
    EXPECT_STREQ(EditFields[2].value, "bcdefghijk");
}

TEST_F(EditFieldTest, TabCyclesThroughTheRangeAndWraps) {
    // The first TAB starts the first field; TAB there moves on; TAB in the
    // last field wraps to the first.
    // The editor starts with the cursor at the start of the text. Keys come
    // slowly enough for the poll between two fields.
    std::string script = "wait 5\n";
    for (const char* k : {"Tab", "x", "Tab", "y", "Tab", "z", "Enter"}) script += std::string("key ") + k + "\nwait 20\n";
    Play(script);
    int ended = -1;
    // The loop stops at the first answer that is not negative, which is the id of the field ended
    // by Enter. The limit of ten polls turns an edit that never ends that way into a failed check.
    for (int i = 0; i < 10 && ended < 0; ++i) ended = PollEditFields(0, 1);
    EXPECT_EQ(ended, 0);
    EXPECT_STREQ(EditFields[0].value, "zxabc");
    EXPECT_STREQ(EditFields[1].value, "y1.5");
}

TEST_F(EditFieldTest, AClickStartsTheFieldUnderTheMouse) {
    Play(ClickAt(210, 135) + Key("End") + Key("0") + Key("Enter"));
    int ended = -1;
    for (int i = 0; i < 100 && ended < 0; ++i) ended = PollEditFields(0, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_STREQ(EditFields[1].value, "1.50");
    // Hovering shows the help text.
    TestMouseMove(210, 105);
    PollEditFields(0, 1);
    EXPECT_STREQ(HelpTextShown, "Name");
}

TEST_F(EditFieldTest, AnyKeysKeepTheValueWithinItsField) {
    // A long run of characters and editing keys, ended by Enter.
    const char* const keys[] = {"Left", "Right", "Home", "End", "Backspace", "Del", "Up", "F1", "PgDn", "Ctrl-A"};
    // A fixed seed gives the same script on each run. The unsigned arithmetic wraps at 32 bits,
    // which is well defined.
    uint32_t state = 1962;
    std::string script = "wait 5\n";
    for (int i = 0; i < 1500; ++i) {
        state = state * 1103515245u + 12345u;
        const uint32_t r = (state >> 16) & 0x7FFF;
        // A remainder of 0 picks an editing key, and the quotient r / 3 chooses which, so the
        // choice does not depend on the remainder. Otherwise a character from '!' to 'z' is typed.
        if (r % 3 == 0)
            script += std::string("key ") + keys[r / 3 % 10] + "\nwait 4\n";
        else
            script += std::string("type ") + static_cast<char>('!' + r % 90) + "\nwait 4\n";
    }
    // Enter well after the rest (a refused key beeps, and what arrives
    // meanwhile is dropped at the next redraw).
    Play(script + "wait 1000\nkey Enter\nwait 1000\nkey Enter\n");
    EXPECT_EQ(EditLine(0), 13);
    EXPECT_LE(std::strlen(EditFields[0].value), static_cast<size_t>(EditValueMax));
}

TEST_F(EditFieldTest, TextsAreConvertedInCopies) {
    // Byte 0x82 is e acute in DOS code pages 437 and 850, and 0xE9 is the same letter in Latin-1.
    // The caller's arrays must keep their DOS bytes.
    char label[] = "Caf\x82";
    char value[] = "\x82t\x82";
    DefineEditField(3, 200, 190, label, value, 10, nullptr);
    EXPECT_STREQ(label, "Caf\x82");
    EXPECT_STREQ(value, "\x82t\x82");
    EXPECT_STREQ(EditFields[3].value, "\xE9t\xE9");
    // A null help text is replaced by the label, in its converted form.
    EXPECT_STREQ(EditFields[3].help, "Caf\xE9");
}

}  // namespace

namespace {

// A small dialog of two fields and a check box over the choice row, as the
// modeller's dialogs poll them; each case is played by the mouse and keys
// as a person would.
class EditFieldDialogTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
        // Ok() and Cancel() are turned into clicks while the case table is built, before Run opens
        // the dialog, so the row must have been placed by then. The position has to match the one
        // given to RunDialogLoop.
        PollChoiceButtons(150, 450, 300, 1, 1);   // where the row stands, for the scripts
    }
    // The choice is 0 for Ok, 1 for Cancel, and 2 for Esc or the right button.
    struct Result {
        int choice;
        std::string first, second;
        uint8_t box;
    };
    Result Run(const std::string& script) {
        OpenCloseWindow(150, 80, 450, 300, "Test", 1);
        DefineEditField(0, 250, 110, "First", "abc", 10, "");
        DefineEditField(1, 250, 140, "Second", "1.5", 10, "");
        DefineToggleBox(10, 200, 180, "Box", 0, "");
        DrawEditField(0);
        DrawEditField(1);
        DrawToggleBox(10);
        DialogControls controls;
        controls.fieldFirst = 0, controls.fieldLast = 1;
        // First and last are both inclusive, so equal ids make a range of one box.
        controls.toggleFirst = controls.toggleLast = 10;
        Play("wait 50\n" + script);
        // Braces evaluate their items from left to right, so the dialog runs to its end before the
        // values are copied. With parentheses that order would not be guaranteed.
        Result r{RunDialogLoop(150, 450, 300, 1, controls), EditFields[0].value, EditFields[1].value,
                 ToggleBoxes[10].state};
        OpenCloseWindow(150, 80, 450, 300, "", 0);
        // A step left over would mean that the dialog closed earlier than the case intended.
        EXPECT_TRUE(TestInputScriptDone());
        return r;
    }
    static std::string Field(int id) { return ClickAt(id == 0 ? 260 : 300, id == 0 ? 115 : 145); }
    static std::string Ok() { return ClickButton(ButtonOk); }
    static std::string Cancel() { return ClickButton(ButtonCancel); }
    // Keys that come together, in one burst.
    static std::string Burst(const std::string& text) { return "type " + text + "\nwait 100\n"; }
};

TEST_F(EditFieldDialogTest, EditFieldCases) {
    // Esc and the right button both answer 2 but treat the text differently: Esc restores "abc",
    // while the right button leaves "zzabc" in the field. Cancel also leaves the typed text there,
    // so only the choice tells whether the dialog was accepted.
    struct Case {
        const char* name;
        std::string script;
        int choice;
        const char* first;
        const char* second;
        uint8_t box;
    } cases[] = {
        {"a burst of keys is kept whole", Field(0) + Burst("xyz123") + Ok(), 0, "xyz123abc", "1.5", 0},
        {"a click on Ok while editing stores the field and answers Ok", Field(0) + Burst("q") + Ok(), 0, "qabc", "1.5",
         0},
        {"a click on Cancel while editing answers Cancel", Field(0) + Burst("q") + Cancel(), 1, "qabc", "1.5", 0},
        {"a click into another field stores this one and edits that one",
         Field(0) + Burst("1") + Field(1) + Burst("2") + Ok(), 0, "1abc", "21.5", 0},
        {"a click on a check box while editing flips it", Field(1) + Burst("9") + ClickAt(205, 185) + Ok(), 0, "abc",
         "91.5", 1},
        {"keys typed before the field is clicked go into it", Burst("77") + Field(1) + "key End\nwait 50\n" + Ok(), 0,
         "abc", "771.5", 0},
        {"keys typed for no field go with a click on another control", Burst("77") + ClickAt(205, 185) + Field(1) + Ok(),
         0, "abc", "1.5", 1},
        {"Esc while editing keeps the value; the next Esc cancels",
         Field(0) + Burst("zz") + "key Esc\nwait 100\nkey Esc\nwait 100\n", 2, "abc", "1.5", 0},
        {"the right button while editing cancels the dialog", Field(0) + Burst("zz") + ClickAt(300, 250, "right"), 2,
         "zzabc", "1.5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Run(c.script);
        EXPECT_EQ(r.choice, c.choice);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.second, c.second);
        EXPECT_EQ(r.box, c.box);
    }
}

TEST_F(EditFieldDialogTest, TheTextCursorStaysInsideTheBoxWithWideLetters) {
    // A narrow field filled with the widest letter: the caret (colour 1)
    // never stands right of the box.
    OpenCloseWindow(150, 80, 450, 300, "Test", 1);
    DefineEditField(0, 250, 110, "Wide", "", 3, "");
    DrawEditField(0);
    // The right limit is three widths of M plus 2 pixels, since the field is 3 characters wide.
    const int32_t right = EditFields[0].x + GetTextWidth("M") * 3 + 2;
    const std::string folder = TestOutputFolder();
    std::string script = "wait 20\n";
    for (int i = 0; i < 12; ++i) script += "type W\nwait 20\nshot " + folder + "/w" + std::to_string(i) + ".png\nwait 20\n";
    Play(script + "key Enter\n");
    EXPECT_EQ(EditLine(0), 13);
    EXPECT_EQ(std::string(EditFields[0].value), std::string(12, 'W'));
    for (int i = 0; i < 12; ++i) {
        PngImage shot;
        ASSERT_TRUE(ReadPngFile(folder + "/w" + std::to_string(i) + ".png", shot));
        int caret = -1;
        // Each colour component is cut to its upper six bits, and its top two bits fill the low
        // end, to match the screenshot's colours: 200 becomes 200 | 3 = 203.
        const uint32_t blue = static_cast<uint32_t>(InterfacePalette[1][0] >> 2 << 2 | InterfacePalette[1][0] >> 6) << 16 |
                              static_cast<uint32_t>(InterfacePalette[1][1] >> 2 << 2 | InterfacePalette[1][1] >> 6) << 8 |
                              static_cast<uint32_t>(InterfacePalette[1][2] >> 2 << 2 | InterfacePalette[1][2] >> 6);
        // The scan goes 20 pixels past the limit so that a caret outside the box is found, and it
        // keeps the rightmost match. If none is found, caret stays -1 and the first check below
        // fails.
        for (int x = EditFields[0].x; x <= right + 20; ++x)
            if (shot.At(x, EditFields[0].y + 3) == blue) caret = x;
        EXPECT_GE(caret, EditFields[0].x) << i;
        EXPECT_LE(caret, right) << i;
    }
    OpenCloseWindow(150, 80, 450, 300, "", 0);
}

}  // namespace
