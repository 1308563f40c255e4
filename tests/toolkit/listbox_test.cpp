// The list box, polled one step at a time.
#include <string>
#include <vector>

#include "modeller/ui/listbox.h"
#include "platform/input.h"
#include "toolkit/toolkit_fixture.h"

namespace {

class ListBoxTest : public ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        Open();
    }
    void Define(int count, int rows) {
        names.clear();
        for (int i = 0; i < count; ++i) names.push_back("entry" + std::to_string(i));
        std::vector<const char*> pointers;
        for (const std::string& n : names) pointers.push_back(n.c_str());
        DefineListBox(0, 100, 50, rows, count, pointers.data(), 12);
        DrawListBox(0);
    }
    // One key: an extended key gives its 0 at one step and its scan code at
    // the next.
    static ListBoxResult Press(const char* key) {
        TestPushKeyName(key);
        ListBoxResult r = PollListBox(0);
        if (KeyWaiting()) r = PollListBox(0);
        return r;
    }
    static void ClickRow(int32_t row) {
        TestMouseMove(130, ListBoxRowY(0, row) + 4);
        TestMouseClick(1);
    }
    std::vector<std::string> names;
};

TEST_F(ListBoxTest, AShortListWrapsAround) {
    Define(3, 10);
    EXPECT_EQ(PollListBox(0).action, 0);
    EXPECT_EQ(ListBoxes[0].rows, 3);
    EXPECT_EQ(Press("Down").index, 1);
    EXPECT_EQ(Press("Down").index, 2);
    EXPECT_EQ(Press("Down").index, 0);   // from the last row to the first
    EXPECT_EQ(Press("Up").index, 2);     // and back
    EXPECT_EQ(ListBoxes[0].cursorRow, 3);
}

TEST_F(ListBoxTest, PagingALongList) {
    Define(100, 10);
    ListBoxResult r = Press("PgDn");
    EXPECT_EQ(ListBoxes[0].top, 10);
    EXPECT_EQ(ListBoxes[0].cursorRow, 1);
    EXPECT_EQ(r.index, 10);
    for (int i = 0; i < 7; ++i) Press("PgDn");
    EXPECT_EQ(ListBoxes[0].top, 80);
    r = Press("PgDn");   // 80 + 10 < 100: one more page
    EXPECT_EQ(ListBoxes[0].top, 90);
    r = Press("PgDn");   // at the end: the last page, cursor on the last row
    EXPECT_EQ(ListBoxes[0].top, 90);
    EXPECT_EQ(ListBoxes[0].cursorRow, 10);
    EXPECT_EQ(r.index, 99);
    EXPECT_EQ(Press("Down").index, 99);   // no wrap in a list longer than its rows
    EXPECT_EQ(Press("PgUp").index, 89);
    Press("Home");   // not a key of the list
    for (int i = 0; i < 12; ++i) Press("PgUp");
    EXPECT_EQ(ListBoxes[0].top, 0);
    EXPECT_EQ(ListBoxes[0].cursorRow, 1);
    EXPECT_EQ(Press("Up").index, 0);
    EXPECT_EQ(Press("Enter").action, 13);
}

TEST_F(ListBoxTest, ClickHighlightsThenChooses) {
    Define(20, 12);
    ClickRow(4);
    ListBoxResult r = PollListBox(0);
    EXPECT_EQ(r.action, 0);
    EXPECT_EQ(r.index, 3);
    EXPECT_EQ(PollListBox(0).index, 3);   // the next idle step
    ClickRow(4);
    r = PollListBox(0);
    EXPECT_EQ(r.action, 13);
    EXPECT_EQ(r.index, 3);
    // The highlighted row is drawn on the dark colour, the others not.
    PollListBox(0);
    EXPECT_EQ(Pixel(100 + 12 + 40, ListBoxRowY(0, 4) + 1), InterfaceColors.dark);
    EXPECT_NE(Pixel(100 + 12 + 40, ListBoxRowY(0, 5) + 1), InterfaceColors.dark);
}

TEST_F(ListBoxTest, EscAndTheRightButtonLeave) {
    Define(5, 12);
    ListBoxResult r = Press("Esc");
    EXPECT_EQ(r.action, 27);
    EXPECT_EQ(r.index, 0);
    TestMouseClick(2);
    EXPECT_EQ(PollListBox(0).action, 27);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(ListBoxTest, TheBarJumpsToItsPlace) {
    Define(100, 10);
    const int32_t right = 100 + 5 + GetTextWidth("M") * 12;
    const int32_t top = 50 + 35, height = (GetFontHeight() + 2) * 10;
    TestMouseMove(right + 20, top + height / 2);
    TestMouseClick(1);
    const ListBoxResult r = PollListBox(0);
    EXPECT_EQ(ListBoxes[0].top, 49);
    EXPECT_EQ(r.index, 49);
}

TEST_F(ListBoxTest, EmptyAndSingleLists) {
    Define(0, 12);
    EXPECT_EQ(PollListBox(0).action, 0);
    EXPECT_EQ(Press("Enter").action, 0);   // nothing to choose
    EXPECT_EQ(Press("Down").action, 0);
    ClickRow(1);
    EXPECT_EQ(PollListBox(0).action, 0);
    EXPECT_EQ(Press("Esc").action, 27);

    Define(1, 12);
    EXPECT_EQ(Press("Down").index, 0);
    EXPECT_EQ(Press("Up").index, 0);
    EXPECT_EQ(Press("PgDn").index, 0);
    EXPECT_EQ(Press("Enter").action, 13);
    // Ids outside the two records answer nothing.
    EXPECT_EQ(PollListBox(2).action, 0);
}

TEST_F(ListBoxTest, LongEntriesAreCutAndTooManyDropped) {
    std::vector<std::string> many(600, std::string(40, 'x'));
    std::vector<const char*> pointers;
    for (const std::string& n : many) pointers.push_back(n.c_str());
    DefineListBox(1, 10, 10, 12, 600, pointers.data(), 12);
    EXPECT_EQ(ListBoxes[1].count, ListBoxCapacity);
    EXPECT_EQ(std::string(ListBoxes[1].entries[0]).size(), 31u);
}

// An entry wider than the list (a long host file name) stops at the
// list's edge: the gap and the bar beside it look as with short entries.
TEST_F(ListBoxTest, AWideEntryStaysInsideTheList) {
    auto besideTheList = [] {
        std::vector<uint8_t> pixels;
        const int32_t right = 100 + 5 + GetTextWidth("M") * 12;
        for (int32_t y = ListBoxRowY(0, 1); y < ListBoxRowY(0, 3); ++y)
            for (int32_t x = right + 9; x <= right + 40; ++x) pixels.push_back(GetPixelColour(x, y));
        return pixels;
    };
    const char* narrow[2] = {"a", "b"};
    DefineListBox(0, 100, 50, 5, 2, narrow, 12);
    DrawListBox(0);
    const std::vector<uint8_t> expected = besideTheList();
    const char* wide[2] = {"a very long scene file name wit", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};
    DefineListBox(0, 100, 50, 5, 2, wide, 12);
    DrawListBox(0);
    EXPECT_EQ(besideTheList(), expected);
}

// A list defined again in place with fewer entries (the file selector in
// another folder) shows no rows of the longer list below it.
TEST_F(ListBoxTest, AShorterListDrawnInPlaceLeavesNothingOfTheLongerOne) {
    auto listArea = [] {
        std::vector<uint8_t> pixels;
        for (int32_t y = 50; y < ListBoxRowY(0, 13) + 4; ++y)
            for (int32_t x = 100; x < 100 + 5 + GetTextWidth("M") * 12 + 30; ++x) pixels.push_back(GetPixelColour(x, y));
        return pixels;
    };
    auto background = [] { DrawBox(90, 40, 400, 400, InterfaceColors.ColorInterface, -1); };
    background();
    Define(3, 12);
    const std::vector<uint8_t> expected = listArea();
    background();
    Define(20, 12);
    Define(3, 12);
    EXPECT_EQ(listArea(), expected);
}

}  // namespace
