// The pull-down menu bar: its records, opening and closing it, choosing
// items with the mouse and with keys, and what each kind of item does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menus/menus_fixture.h"
#include "modeller/core/main_menu.h"
#include "modeller/core/menu_commands.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/lights.h"
#include "modeller/edit/selection.h"
#include "modeller/render/gif_reader.h"
#include "modeller/render/scene_settings.h"
#include "modeller/ui/menu_bar.h"
#include "modeller/ui/options.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_draw.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "support/png_image.h"
#include "support/test_drive.h"

namespace {

using MenuBar = MenusTest;

// The values are the indices of PullDownMenus, and MenuCode and Positions take them too, so their
// order must be that of the titles checked in RecordsFollowTheTables.
enum { General, File, Display, Interface, Tools, Objects, Help };

// Enabled flags and marks are written into the records when they are built, so a test that changes
// a setting or the scene must build again before reading them. The font is back at (0, 0) on
// return, and the title widths in the tests are measured with that one.
void Build() {
    SetInterfaceFont(0, 2);
    BuildPullDownMenus();
    SetInterfaceFont(0, 0);
}

// Builds the records first, so the answer is for the scene and settings at the moment of the call.
bool Enabled(int menu, int item) {
    Build();
    return PullDownMenus[menu].enabled[item] != 0;
}

// Returns the second byte of the pair, the mark. The first byte is the item's kind (check, radio
// or plain) and is read directly where a test needs it.
uint8_t State(int menu, int item) {
    Build();
    return PullDownMenus[menu].kindState[item][1];
}

// The screen rows the bar and its menus may cover.
std::vector<uint8_t> TopOfScreen() {
    // One byte per pixel, in rows of VideoWidth() bytes. With ScreenMaxY at 479 this is 479 * 3 /
    // 4 = 359 rows. The result is a copy, so it can be compared after the screen has changed.
    const uint8_t* p = VideoPixels();
    return std::vector<uint8_t>(p, p + static_cast<size_t>(VideoWidth()) * (ScreenMaxY * 3 / 4));
}

TEST_F(MenuBar, RecordsFollowTheTables) {
    Build();
    const struct {
        const char* title;
        int count;
        const char* first;
        const char* last;
    } menus[] = {
        {"General", 14, "About Mirdan", "Quit"},          {"File", 15, "New", "Set output tab"},
        {" Display", 24, "Redraw view", "Drawing aids"},  {"Interface", 12, "Colors", "1024x768"},
        {"Tools", 17, "Copy by translation", "Smooth vertices"},
        {"Objects", 23, "Cylinder", "Automap square"},    {"?    ", 1, "Help on keyboard", "Help on keyboard"},
    };
    for (int m = 0; m < PullDownMenuCount; ++m) {
        SCOPED_TRACE(m);
        const PullDownMenu& r = PullDownMenus[m];
        EXPECT_STREQ(r.title, menus[m].title);
        EXPECT_EQ(r.count, menus[m].count);
        EXPECT_STREQ(r.itemText[0], menus[m].first);
        EXPECT_STREQ(r.itemText[r.count - 1], menus[m].last);
        // Titles are chained: the first starts 10 pixels from the bar's left edge and the others
        // 10 pixels after the end of the one before. A wider title therefore moves the menus to
        // its right.
        EXPECT_EQ(r.xLeft, m == 0 ? MenuBarLeft + 10 : PullDownMenus[m - 1].xRight + 10);
        EXPECT_EQ(r.xRight, r.xLeft + GetTextWidth(r.title));
    }
    EXPECT_GT(PullDownMenus[Help].xRight, PullDownMenus[Help].xLeft + GetTextWidth("?"));   // the blanks count
    // Separators, kinds and the help texts.
    EXPECT_STREQ(PullDownMenus[General].itemText[1], "#");
    EXPECT_EQ(PullDownMenus[General].enabled[1], 1);
    EXPECT_STREQ(PullDownMenus[General].helpText[13], "Quit modeller");
    EXPECT_EQ(PullDownMenus[Display].kindState[4][0], MenuItemCheck);
    EXPECT_EQ(PullDownMenus[Interface].kindState[10][0], MenuItemRadio);
    EXPECT_EQ(PullDownMenus[Objects].kindState[22][0], MenuItemRadio);
    // The literal is cut in two because a hex escape takes in the hex digits that follow it, and
    // the d and e of the ending are hex digits.
    EXPECT_STREQ(PullDownMenus[Objects].itemText[21], "Superellipso\x8B" "de");
    // 2 * 256 + 1 = 513: the menu counts from zero in the high byte, the item from one in the low
    // byte. The debug log numbers them the same way.
    EXPECT_EQ(MenuCode(2, 0), 513);
}

TEST_F(MenuBar, AddMenuItemStoresOneItem) {
    ClearPullDownMenus();
    AddMenuItem(4, 3, "A label far longer than the field", MenuItemCheck, 1, 7, "");
    const PullDownMenu& m = PullDownMenus[4];
    // The count is the highest index stored plus one, not the number of items added: index 3 in a
    // cleared menu gives 4, and filling index 1 later leaves it at 4.
    EXPECT_EQ(m.count, 4);
    EXPECT_STREQ(m.itemText[3], "A label far longer ");   // 19 characters kept
    EXPECT_EQ(m.enabled[3], 1);
    EXPECT_STREQ(m.helpText[3], "A label far longer than the field");   // the label stands for no help
    AddMenuItem(4, 25, "out", 0, 0, 1, "x");   // beyond the table: ignored
    AddMenuItem(7, 0, "out", 0, 0, 1, "x");
    EXPECT_EQ(m.count, 4);
    // A null help text falls back to the label, like the empty one above.
    AddMenuItem(4, 1, "Two", MenuItemPlain, 0, 0, nullptr);
    EXPECT_EQ(m.count, 4);
    EXPECT_EQ(m.enabled[1], 0);
    EXPECT_STREQ(m.helpText[1], "Two");
}

TEST_F(MenuBar, ObjectCommandsAreGreyedInAnEmptyScene) {
    const struct {
        int menu, item;
    } objectItems[] = {
        {General, 6}, {General, 9}, {File, 4},     {File, 6},     {File, 13},    {Display, 0}, {Display, 1},
        {Display, 11}, {Display, 12}, {Display, 13}, {Display, 21}, {Tools, 0}, {Tools, 1},  {Tools, 5},
    };
    // The same list is checked before and after one object is created, so the scene's object count
    // is what makes the difference.
    for (const auto& i : objectItems) EXPECT_FALSE(Enabled(i.menu, i.item)) << i.menu << ":" << i.item;
    EXPECT_FALSE(Enabled(File, 5));   // "Save selection"
    CreateSceneObject(ObjSphere, 0);
    for (const auto& i : objectItems) EXPECT_TRUE(Enabled(i.menu, i.item)) << i.menu << ":" << i.item;
    // Still greyed with an object in the scene: this item asks for a selection, and creating an
    // object does not select it.
    EXPECT_FALSE(Enabled(File, 5));
    // Any number of selected objects, 256 included.
    for (int i = 1; i < 256; ++i) CreateSceneObject(ObjBox, 0);
    // Selects the sphere and the 255 boxes. The total of 256 matters because its low byte is 0: a
    // flag made by cutting the count to eight bits would read as "nothing selected".
    ChangeSelection(1);
    ASSERT_EQ(SelectedCount, 256);
    EXPECT_TRUE(Enabled(File, 5));
}

TEST_F(MenuBar, ItemsThatDependOnTheViewsAndTheInterface) {
    EXPECT_TRUE(Enabled(Display, 2));   // "Rescale viewports" in four views only
    // Conditions are changed one at a time, and this one is put back before the next check, so
    // that a greyed item points to a single cause.
    FourViewports = 0;
    EXPECT_FALSE(Enabled(Display, 2));
    FourViewports = 1;
    EXPECT_TRUE(Enabled(Display, 6));   // "Display dot grid" with the grid on
    Config.DisplayGrid = 0;
    EXPECT_FALSE(Enabled(Display, 6));
    CurrentViewport = 2;
    EXPECT_TRUE(Enabled(Display, 23));   // "Drawing aids" on a shown viewport
    Viewports[2].shown = 0;
    EXPECT_FALSE(Enabled(Display, 23));
    EXPECT_TRUE(Enabled(Interface, 2));   // "Texturing interface" with 256 colours
    Config.PaletteInterface = 16;
    EXPECT_FALSE(Enabled(Interface, 2));
    // The light items, with lights of their kind.
    for (int item = 16; item <= 19; ++item) EXPECT_FALSE(Enabled(Display, item)) << item;
    // The items look at the count of their own kind: one spot light enables item 17 while item 16,
    // the omni lights, stays greyed.
    CreateLight(LightSpot);
    EXPECT_TRUE(Enabled(Display, 17));
    EXPECT_FALSE(Enabled(Display, 16));
}

TEST_F(MenuBar, MarksShowTheSettingsAsTheyAre) {
    // The table holds the address of the setting behind a mark, so the loop can write it directly
    // without running the command. The two viewport entries point at viewport 0, which has to be
    // the current one here.
    struct Mark {
        int menu, item;
        uint8_t* setting;
    } marks[] = {
        {General, 4, &Config.MicrosoftMouse}, {File, 7, &Config.SaveWhenExit},       {File, 8, &Config.LoadMirdanScn},
        {Display, 4, &Config.DisplayAxis},    {Display, 5, &Config.DisplayGrid},     {Display, 9, &Config.ShowControlPoint},
        {Display, 14, &Config.FollowSelection}, {Interface, 2, &Config.DisplayPattern}, {Interface, 4, &InLineHelp},
        {Interface, 5, &Config.BeepInterface}, {Interface, 6, &Config.FadeInterface}, {Interface, 7, &Config.RightButtons},
        {Display, 7, &Viewports[0].coordinates}, {Display, 8, &Viewports[0].snap},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(std::to_string(m.menu) + ":" + std::to_string(m.item));
        // Both values are tried, so a mark stuck on or off fails at one of them. The settings are
        // left at 1 for the checks after the loop.
        for (uint8_t v : {0, 1}) {
            *m.setting = v;
            EXPECT_EQ(State(m.menu, m.item), v);
        }
    }
    Config.GrilleType = 0;   // dots: the mark is on for type 0
    EXPECT_EQ(State(Display, 6), 1);
    Config.GrilleType = 1;
    EXPECT_EQ(State(Display, 6), 0);
    // Items 9, 10 and 11 stand for 640, 800 and 1024. They form a radio group, so choosing the
    // middle one must leave its neighbours unmarked.
    Config.GraphicMode = "800";
    EXPECT_EQ(State(Interface, 9), 0);
    EXPECT_EQ(State(Interface, 10), 1);
    EXPECT_EQ(State(Interface, 11), 0);
    Config.PaletteInterface = 16;
    EXPECT_EQ(State(Interface, 1), 0);
    // The mark means "shown", the reverse of the flag. Hiding the spot lights clears item 17 and
    // leaves the omni lights' item 16 marked, even with no light in the scene.
    SpotLightsHidden = 1;
    EXPECT_EQ(State(Display, 17), 0);
    EXPECT_EQ(State(Display, 16), 1);
}

TEST_F(MenuBar, TheObjectsMarkFollowsTheLastObjectOfTheTable) {
    CreateSceneObject(ObjSphere, 0);
    CreateSceneObject(ObjBox, 0);
    // The box is entry 2, the last, so its item is marked and the sphere's is not. Removing entry
    // 2 makes the sphere last again and the mark goes back to it.
    EXPECT_EQ(State(Objects, 2), 1);
    EXPECT_EQ(State(Objects, 1), 0);
    RemoveSceneObject(2, 0);
    EXPECT_EQ(State(Objects, 2), 0);
    EXPECT_EQ(State(Objects, 1), 1);
    EXPECT_EQ(State(Objects, 22), 0);   // "Automap square" is never marked
}

TEST_F(MenuBar, ChoosingAnItemWithTheMouseRunsItAndPutsTheScreenBack) {
    const std::vector<uint8_t> before = TopOfScreen();
    // The item toggles the setting, so the 0 expected below proves something only if it starts at
    // 1.
    ASSERT_EQ(Config.FollowSelection, 1);
    Choose(Display, 14);   // "Trace selection"
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_EQ(Config.FollowSelection, 0);
    EXPECT_TRUE(TopOfScreen() == before);
    // The two screen areas saved under the bar and its menu must be released once they are put
    // back, not just restored.
    EXPECT_EQ(ImageSlots[1].buffer, nullptr);
    EXPECT_EQ(ImageSlots[2].buffer, nullptr);
    EXPECT_STREQ(HelpTextShown, "Show bounding box while searching");
}

TEST_F(MenuBar, EveryMenuOpensUnderItsTitleAndRunsAnItem) {
    // The rows run in order on one scene. The Tools row expects the "no object" message, so it
    // must come before the Objects row, which creates the sphere. The lambdas capture nothing,
    // which lets them be stored as plain function pointers.
    const struct {
        int menu, item;
        bool (*done)();
    } choices[] = {
        {General, 4, [] { return Config.MicrosoftMouse == 0; }},
        {File, 8, [] { return Config.LoadMirdanScn == 0; }},
        {Display, 9, [] { return Config.ShowControlPoint == 0; }},
        {Interface, 6, [] { return Config.FadeInterface == 0; }},
        {Tools, 11, [] { return std::strcmp(StatusTextShown, "There's no object in the scene ! Unavailable function...") == 0; }},
        {Objects, 1, [] { return ObjectCount == 1 && ObjectTable[1]->type == ObjSphere; }},
        {Help, 0, [] { return Recorded("Help for shortkeys|Alt-D : Rotation object"); }},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.menu);
        Choose(c.menu, c.item);
        EXPECT_EQ(Dispatch(), 1);
        EXPECT_TRUE(c.done());
        EXPECT_STREQ(HelpTextShown, PullDownMenus[c.menu].helpText[c.item]);
    }
}

TEST_F(MenuBar, KeysMoveTheHighlightAndChoose) {
    // File in an empty scene: New, Rename, (separator), Load, three greyed
    // items, then "Save on exit".
    OpenMenu(File);
    // The highlight skips separators and greyed items: the four presses stop at items 0, 1, 3 and
    // 7.
    for (int i = 0; i < 4; ++i) Key("Down");
    Key("Enter");
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_EQ(Config.SaveWhenExit, 0);
    // Up from no highlight starts at the bottom; Left and Right go round
    // the menus: from General to "?" and its one item.
    OpenMenu(General);
    Key("Left");
    Key("Down");
    Key("Enter");
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_TRUE(Recorded("Help for shortkeys|A : Redraw all viewports"));
    OpenMenu(Display);
    Key("Right");
    Key("Up");
    Key("Enter");   // Interface's last item
    // A command that restarts the graphics returns -1 instead of 1; here the screen becomes 1024
    // pixels wide.
    EXPECT_EQ(Dispatch(), -1);
    EXPECT_EQ(Config.GraphicMode, "1024");
    EXPECT_EQ(ScreenMaxX, 1023);
}

TEST_F(MenuBar, ClosingWithoutChoosing) {
    // With an object present the display mode commands are enabled, so one run by mistake would
    // show in the object's displayMode, checked at the end of each case.
    CreateSceneObject(ObjSphere, 0);
    const struct {
        const char* name;
        int result;
    } cases[] = {
        {"Esc", 1},
        {"right button", 1},
        {"click outside the menu", 0},
        {"click on a separator", 1},
        {"mouse leaves the bar", 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ClearRecordedMessages();
        const std::vector<uint8_t> before = TopOfScreen();
        const std::string name = k.name;
        // Here the pointer goes over the bar without a click, so no menu is opened by the test.
        // The other cases start from the open Display menu.
        if (name == "mouse leaves the bar") {
            int x, y;
            Positions(Display, -1, x, y);
            Move(x, 5);
        } else {
            OpenMenu(Display);
        }
        if (name == "Esc") Key("Esc");
        if (name == "right button") Click(200, 200, "right");
        if (name == "click outside the menu") Click(500, 300);
        if (name == "click on a separator") ClickItem(Display, 3);
        EXPECT_EQ(Dispatch(), k.result);
        EXPECT_TRUE(TopOfScreen() == before);
        EXPECT_EQ(RecordedMessageCount(), 0);
        EXPECT_EQ(ObjectTable[1]->displayMode, DisplayNormal);
    }
}

// The menu's loop reads keys at several polls (the abort test, its own
// keys): an Esc closes it whichever of them it arrives at. The Esc comes at
// the n-th poll after the script has played; a click outside the menu
// (which closes it with another result) ends a run where it was lost.
TEST_F(MenuBar, AnEscAtAnyPollOfTheOpenMenuClosesIt) {
    TestSetPollBudget(5000);
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("Esc at poll " + std::to_string(n));
        // The feeder holds this counter by reference, so it must be removed before the iteration
        // ends and the counter goes away.
        int polls = 0;
        TestSetInputFeeder([&polls, n] {
            ++polls;
            // For n = 3 the Esc comes at poll 3, the move outside at 293, the press at 303 and the
            // release at 313. An Esc that works closes the menu with 1 long before the click; a
            // lost one leaves the click to close it with 0.
            if (polls == n) TestPushKeyName("Esc");
            if (polls == n + 290) TestMouseMove(630, 470);
            if (polls == n + 300) TestMouseButton(1, true);
            if (polls == n + 310) TestMouseButton(1, false);
        });
        OpenMenu(Display);
        EXPECT_EQ(Dispatch(), 1) << "the Esc was lost";
        TestSetInputFeeder(nullptr);
    }
    TestSetPollBudget(0);
}

TEST_F(MenuBar, AGreyedItemCannotBeChosen) {
    OpenMenu(File);
    // The click must leave the menu open, which is why the script still needs an Esc to end it.
    ClickItem(File, 4);   // "Save" in an empty scene
    int x, y;
    Positions(File, 4, x, y);
    Move(x, y + 1);
    Shot("menus-file-greyed.png");
    Key("Esc");
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_EQ(RecordedMessageCount(), 0);
    // Nothing was highlighted on the greyed row: no help text of it shown.
    EXPECT_STRNE(HelpTextShown, "Save current scene");
}

TEST_F(MenuBar, TheTexturePanelShowsWith256ColoursOnly) {
    for (int colours : {256, 16}) {
        SCOPED_TRACE(colours);
        Open("640", colours);
        SetInterfaceFont(0, 0);
        DrawInterface(0);
        // Taken after the interface is drawn and before the bar appears, so it serves twice: as
        // the picture to be restored and as the colours beneath the panel.
        const std::vector<uint8_t> before = TopOfScreen();
        const std::string shot = std::string(MIRDAN_TEST_OUTPUT_DIR) + "/menus-bar-" + std::to_string(colours) + ".png";
        int x, y;
        Positions(General, -1, x, y);
        Move(x, 3);
        Shot("menus-bar-" + std::to_string(colours) + ".png");
        EXPECT_EQ(Dispatch(), 0);
        EXPECT_TRUE(TopOfScreen() == before);
        PngImage image;
        ASSERT_TRUE(ReadPngFile(shot, image));
        // The middle of the thumbnail panel: the empty texture's icon, or
        // the screen beneath it.
        const int px = MenuBarRight - 64, py = GetFontHeight() + 63;
        uint8_t r, g, b;
        // The screen copy holds palette indices while the PNG holds RGB, so the index is looked up
        // in the palette. Its 6-bit levels are scaled to 8 bits with truncation: 63 gives 255 and
        // 32 gives 129. The result is packed as 0xRRGGBB to match PngImage::At.
        VideoGetDacRegister(before[static_cast<size_t>(py) * VideoWidth() + px], r, g, b);
        const uint32_t beneath = (static_cast<uint32_t>(r * 255 / 63) << 16) | (static_cast<uint32_t>(g * 255 / 63) << 8) |
                                 static_cast<uint32_t>(b * 255 / 63);
        if (colours == 256)
            EXPECT_NE(image.At(px, py), beneath);
        else
            EXPECT_EQ(image.At(px, py), beneath);
    }
}

TEST_F(MenuBar, TheTexturePanelShowsTheCurrentThumbnail) {
    TempFolder folder;
    // A GIF signature with almost nothing behind it: the file is found and opened but cannot be
    // decoded, unlike the missing file tried further down.
    folder.Write("BROKEN.GIF", "GIF87a\x64\x00\x64\x00\x80");
    const std::string noise = DosFromHostPath(MIRDAN_FIXTURES_DIR "/images/noise100.gif");
    const std::string wide = DosFromHostPath(MIRDAN_FIXTURES_DIR "/images/gradient300.gif");
    const std::string broken = DosFromHostPath((folder / "BROKEN.GIF").c_str());
    // x and y are the top left corner of the 100 by 100 thumbnail. Its middle, 50 pixels further
    // each way, is (MenuBarRight - 64, h + 63), the point the test before this one looks at.
    const int32_t h = GetFontHeight(), x = MenuBarRight - 114, y = h + 13;
    // DrawMenuBar is called directly in this test, so the bar's height is set by hand first.
    MenuBarHeight = h + 7;
    // Reads the live screen, not a copy, so a value is good until the next drawing.
    auto pixel = [](int32_t px, int32_t py) { return VideoPixels()[static_cast<size_t>(py) * VideoWidth() + px]; };

    CurrentTexture.thumbnail = noise;
    DrawMenuBar();
    std::vector<uint8_t> picture(10006);
    int32_t w = 0, hh = 0;
    ASSERT_TRUE(ReadGifFile(w, hh, noise.c_str(), picture.data(), 10000, false));
    // Matches are counted so that a wrong picture gives one failure with a number instead of
    // thousands. The picture is stored row by row: column 5 of row 2 is at 2 * 100 + 5 = 205.
    int same = 0;
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i) same += pixel(x + i, y + j) == picture[static_cast<size_t>(j) * 100 + i];
    EXPECT_EQ(same, 10000);

    // A picture larger than the panel, a missing file: nothing drawn.
    for (const std::string& name : {wide, std::string("D:\\NONE.GIF")}) {
        SCOPED_TRACE(name);
        CurrentTexture.thumbnail = name;
        DrawMenuBar();
        // The noise picture was drawn here just before, so finding the background colour also
        // shows that the panel is repainted when there is no picture to put in it.
        EXPECT_EQ(pixel(x + 50, y + 50), InterfaceColors.ColorInterface);
    }
    EXPECT_EQ(RecordedMessageCount(), 0);
    // A broken picture says so once, not at every opening of the bar.
    CurrentTexture.thumbnail = broken;
    // Drawn twice on purpose: the first call reports the broken file and the second must stay
    // silent, which leaves the message count at 1.
    DrawMenuBar();
    DrawMenuBar();
    EXPECT_EQ(RecordedMessageCount(), 1);
    EXPECT_EQ(pixel(x + 50, y + 50), InterfaceColors.ColorInterface);
    CurrentTexture.thumbnail[0] = '\0';
}

TEST_F(MenuBar, QuitFromTheMenuReachesTheQuitQuestion) {
    Choose(General, 13);
    // -2 is the result that ends the main loop. This first pass checks the menu's own answer; the
    // second goes through RunMainMenu, where the question is asked.
    EXPECT_EQ(Dispatch(), -2);
    Choose(General, 13);
    Move(300, 300);
    Wait(50);
    LoadScript();
    int x, y;
    Positions(General, -1, x, y);
    // Puts the pointer on the top row before the main loop starts, since this pass does not go
    // through Dispatch.
    TestMouseMove(x, 0);
    EXPECT_EQ(RunMainMenu(), -2);
    EXPECT_TRUE(Recorded("Do you really want to quit"));
}

TEST_F(MenuBar, AutomapSquareAsksForAPicture) {
    script.clear();
    Wait(50);
    Key("Esc");
    // The command is called directly, so the script must be loaded beforehand: the file selector
    // runs inside the call and returns only when the queued Esc reaches it.
    LoadScript();
    EXPECT_EQ(RunMenuCommand(MenuCode(Objects, 22)), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(ObjectCount, 0);   // the file selector was left with Esc
    EXPECT_EQ(OpenWindowCount(), 0);
}

TEST_F(MenuBar, TheChosenItemGoesToTheDebugLog) {
    TestDrive drive{'D'};
    StartDrive = "D:";
    StartDirectory = "";
    Config.DebugMode = 1;
    RunMenuCommand(MenuCode(Display, 4));
    RunMenuCommand(MenuCode(Display, 3));   // a separator: logged, nothing run
    Config.DebugMode = 0;
    const std::string log = drive.folder.Read("MIRDAN.LOG");
    // Menus are logged from zero and items from one, so item 4 of Display appears as 2:5.
    EXPECT_NE(log.find("[0000] Go menu [2:5]:Display axes"), std::string::npos) << log;
    EXPECT_NE(log.find("Go menu [2:4]:#"), std::string::npos) << log;
}

TEST_F(MenuBar, TogglesAndTheirRedraws) {
    CreateSceneObject(ObjSphere, 0);
    CurrentViewport = 1;
    const struct {
        int menu, item;
        uint8_t* setting;
    } toggles[] = {
        {General, 4, &Config.MicrosoftMouse}, {File, 8, &Config.LoadMirdanScn},   {Display, 4, &Config.DisplayAxis},
        {Display, 5, &Config.DisplayGrid},    {Display, 7, &Viewports[1].coordinates}, {Display, 8, &Viewports[1].snap},
        {Display, 9, &Config.ShowControlPoint}, {Interface, 4, &InLineHelp},      {Interface, 5, &Config.BeepInterface},
        {Interface, 6, &Config.FadeInterface},
    };
    for (const auto& t : toggles) {
        SCOPED_TRACE(std::to_string(t.menu) + ":" + std::to_string(t.item));
        // The value is read first and the command run twice, so a row passes whatever the setting
        // starts at and leaves it unchanged for the rows after it.
        const uint8_t v = *t.setting;
        EXPECT_EQ(RunMenuCommand(MenuCode(t.menu, t.item)), 1);
        EXPECT_EQ(*t.setting, v ? 0 : 1);
        RunMenuCommand(MenuCode(t.menu, t.item));
        EXPECT_EQ(*t.setting, v);
    }
    EXPECT_EQ(Viewports[0].snap, 0);   // only the current viewport's flag
    Config.GrilleType = 1;
    RunMenuCommand(MenuCode(Display, 6));
    EXPECT_EQ(Config.GrilleType, 0);
    // The display modes of every visible object.
    CreateSceneObject(ObjBox, 0);
    // A hidden object must keep its mode: the sphere becomes DisplayCubic while the box stays at
    // DisplayNormal.
    ObjectTable[2]->hidden = 1;
    RunMenuCommand(MenuCode(Display, 13));
    EXPECT_EQ(ObjectTable[1]->displayMode, DisplayCubic);
    EXPECT_EQ(ObjectTable[2]->displayMode, DisplayNormal);
    RunMenuCommand(MenuCode(Display, 12));
    EXPECT_EQ(ObjectTable[1]->displayMode, DisplayFast);
}

TEST_F(MenuBar, LightItemsHideShownLightsAndShowHiddenOnes) {
    CreateLight(LightOmni);
    CreateLight(LightOmni);
    ASSERT_EQ(OmniLightsHidden, 0);
    Choose(Display, 16);
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_EQ(OmniLightsHidden, 1);
    EXPECT_EQ(State(Display, 16), 0);
    // Hiding the lights must not grey the item, or there would be no way to bring them back from
    // the menu.
    Choose(Display, 16);
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_EQ(OmniLightsHidden, 0);
}

TEST_F(MenuBar, InterfaceItemsRestartTheGraphics) {
    ToggleBoxes[0].state = 1;
    // Brings UseSelection into line with the box just set by hand; both are checked again after
    // the screen has been rebuilt.
    SyncSelectionOnlyFlag();
    EXPECT_EQ(RunMenuCommand(MenuCode(Interface, 10)), -1);   // 800x600
    EXPECT_EQ(Config.GraphicMode, "800");
    EXPECT_EQ(ScreenMaxX, 799);
    EXPECT_EQ(MenuBarRight, 799);
    EXPECT_EQ(ToggleBoxes[0].state, 1);   // the selection-only mode survives the new screen
    EXPECT_EQ(UseSelection, 1);
    EXPECT_EQ(RunMenuCommand(MenuCode(Interface, 1)), -1);    // 256c off
    EXPECT_EQ(Config.PaletteInterface, 16);
    EXPECT_EQ(InterfaceColourCount, 16);
    EXPECT_EQ(RunMenuCommand(MenuCode(Interface, 7)), -1);    // buttons on the right
    // With the buttons on the right the bar runs from 0 to the command column; with them on the
    // left its right end is the screen's last column.
    EXPECT_EQ(Config.RightButtons, 1);
    EXPECT_EQ(MenuBarLeft, 0);
    EXPECT_EQ(MenuBarRight, CommandColumnX);
    // Both toggles are undone before the last mode change, which must then keep the 256 colours.
    RunMenuCommand(MenuCode(Interface, 7));
    RunMenuCommand(MenuCode(Interface, 1));
    EXPECT_EQ(RunMenuCommand(MenuCode(Interface, 9)), -1);    // 640x480
    EXPECT_EQ(ScreenMaxX, 639);
    EXPECT_EQ(InterfaceColourCount, 256);
}

TEST_F(MenuBar, TheTexturingItemRunsThePatternChooserAlone) {
    MessageBoxAutoAnswer = -1;
    // A copy of the whole configuration, taken before the menu opens. The item's mark comes from
    // DisplayPattern, yet running it must not toggle that setting or restart the graphics.
    const ModellerConfig kept = Config;
    OpenMenu(Interface);
    ClickItem(Interface, 2);
    Wait(200);
    Key("Esc");
    Wait(100);
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_NE(std::strstr(StatusTextShown, "patterns loaded"), nullptr);   // the chooser ran
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(Config.DisplayPattern, kept.DisplayPattern);
    EXPECT_EQ(Config.GraphicMode, kept.GraphicMode);
    EXPECT_EQ(Config.PaletteInterface, kept.PaletteInterface);
    EXPECT_EQ(Config.RightButtons, kept.RightButtons);
}

// "Load" and "Merge" open the file selector on SCENE below the home.
class SceneMenu : public MenusTest {
protected:
    // Leaves OTHER.SCN on the disk with a cone and a torus, and in memory a single sphere named
    // MINE.SCN that has not been saved. The file must be written before EmptyScene, and the .keep
    // file creates the SCENE folder it goes into.
    void SetUp() override {
        MenusTest::SetUp();
        StartDrive = "D:";
        StartDirectory = "";
        CreateSceneObject(ObjCone, 0);
        CreateSceneObject(ObjTorus, 0);
        drive.folder.Write("SCENE/.keep", "");
        ASSERT_EQ(WriteSceneFile("D:\\SCENE\\OTHER.SCN", 0, nullptr), 1);
        EmptyScene();
        CreateSceneObject(ObjSphere, 0);
        SceneFileName = "MINE.SCN";
        SceneDirectory = "D:\\SCENE\\";
    }
    // The selector's last entry (the only scene file) or Esc.
    void PickTheFile(bool take) {
        // Adds to the script begun by Choose, so it belongs between Choose and Dispatch. The pause
        // lets the selector open before the key arrives. PgDn picks OTHER.SCN as long as MINE.SCN
        // has not been saved beside it.
        Wait(200);
        Key(take ? "PgDn" : "Esc");
        if (take) Key("Enter");
        Wait(200);
    }
    TestDrive drive{'D'};
};

TEST_F(SceneMenu, LoadAsksToSaveThenReadsTheSceneChosen) {
    MessageBoxAutoAnswer = 1;   // "Cancel": go on without saving
    Choose(File, 3);
    PickTheFile(true);
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_TRUE(Recorded("LOAD A SCENE|Do you want to save the scene MINE.SCN"));
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_EQ(ObjectTable[1]->type, ObjCone);
    EXPECT_EQ(SceneFileName, "OTHER.SCN");
    EXPECT_EQ(SceneDirectory, "D:\\SCENE\\");
    // Going on without saving must not leave a file behind.
    EXPECT_FALSE(drive.folder.Exists("SCENE/MINE.SCN"));
}

TEST_F(SceneMenu, LoadKeepsTheSceneWhenTheUserStaysOrCancels) {
    MessageBoxAutoAnswer = 2;   // "Abort": stay
    Choose(File, 3);
    // No keys are queued for the selector in this pass: staying ends the command before it opens.
    EXPECT_EQ(Dispatch(), 1);
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_EQ(OpenWindowCount(), 0);
    MessageBoxAutoAnswer = 0;   // "Ok": saved first, then the selector is cancelled
    Choose(File, 3);
    PickTheFile(false);
    EXPECT_EQ(Dispatch(), 1);
    // The save happens before the selector opens, so cancelling the selector does not undo it, and
    // the scene in memory stays as it was.
    EXPECT_TRUE(drive.folder.Exists("SCENE/MINE.SCN"));
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_EQ(ObjectTable[1]->type, ObjSphere);
    EXPECT_EQ(SceneFileName, "MINE.SCN");
}

TEST_F(SceneMenu, MergeAppendsTheObjectsAndKeepsTheName) {
    Choose(File, 6);
    PickTheFile(true);
    EXPECT_EQ(Dispatch(), 1);
    // The merged objects go behind the existing ones: the sphere keeps entry 1, the cone takes 2
    // and the torus 3.
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_EQ(ObjectTable[1]->type, ObjSphere);
    EXPECT_EQ(ObjectTable[3]->type, ObjTorus);
    EXPECT_EQ(SceneFileName, "MINE.SCN");
    EXPECT_EQ(SceneDirectory, "D:\\SCENE\\");
}

TEST_F(MenuBar, ScreenshotOfTheDisplayMenu) {
    CreateSceneObject(ObjSphere, 0);
    // Draws the new sphere in the views so that it can be seen around the menu. The picture is for
    // looking at; the test itself checks only that the menu closes with 1.
    RedrawViewports(AllViewports, 1);
    OpenMenu(Display);
    int x, y;
    Positions(Display, 5, x, y);
    Move(x, y);
    Shot("menus-display.png");
    Key("Esc");
    EXPECT_EQ(Dispatch(), 1);
}

}  // namespace
