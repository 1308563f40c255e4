// Edit fields and the line editor, driven by timed keys.
#include <cstring>
#include <string>

#include "modeller/ui/edit_field.h"
#include "platform/input.h"
#include "toolkit/toolkit_fixture.h"

namespace {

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
    static std::string Keys(std::initializer_list<const char*> keys) {
        std::string script = "wait 5\n";
        for (const char* k : keys) script += Key(k);
        return script;
    }
};

TEST_F(EditFieldTest, EditingKeys) {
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
        DefineEditField(0, 200, 100, "Name", "abc", 10, "");
        KeyFlush();
        Play(c.script);
        EXPECT_EQ(EditLine(0), c.result);
        EXPECT_STREQ(EditFields[0].value, c.value);
        if (c.result == 0) {
            ASSERT_TRUE(KeyWaiting());   // TAB is there for the next poll
            EXPECT_EQ(KeyRead(), 9);
        }
    }
}

TEST_F(EditFieldTest, ASixtyFourthCharacterIsRefused) {
    const std::string full(63, 'q');
    DefineEditField(0, 200, 100, "Name", full.c_str(), 10, "");
    Play(Keys({"End", "z", "Enter"}));
    EXPECT_EQ(EditLine(0), 13);
    EXPECT_EQ(std::string(EditFields[0].value), full);
}

TEST_F(EditFieldTest, KeysTypedTogetherAreAllKept) {
    Play("wait 5\ntype xyz\nwait 5\n" + Key("Enter"));
    EXPECT_EQ(EditLine(0), 13);
    EXPECT_STREQ(EditFields[0].value, "xyzabc");
}

TEST_F(EditFieldTest, TheVisibleWindowScrolls) {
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
    uint32_t state = 1962;
    std::string script = "wait 5\n";
    for (int i = 0; i < 1500; ++i) {
        state = state * 1103515245u + 12345u;
        const uint32_t r = (state >> 16) & 0x7FFF;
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
    char label[] = "Caf\x82";
    char value[] = "\x82t\x82";
    DefineEditField(3, 200, 190, label, value, 10, nullptr);
    EXPECT_STREQ(label, "Caf\x82");
    EXPECT_STREQ(value, "\x82t\x82");
    EXPECT_STREQ(EditFields[3].value, "\xE9t\xE9");
    EXPECT_STREQ(EditFields[3].help, "Caf\xE9");
}

}  // namespace
