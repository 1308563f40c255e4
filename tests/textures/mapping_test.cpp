// The mapping dialog of an object's two map slots, the map libraries and
// the map panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "modeller/core/config.h"
#include "modeller/render/mapping_commands.h"
#include "modeller/render/mapping_data.h"
#include "modeller/ui/buttons.h"
#include "modeller/ui/graphics.h"
#include "modeller/ui/screen_layout.h"
#include "platform/testing.h"
#include "textures/texture_fixture.h"

namespace {

// Click positions are worked out from the screen centre, so they must follow the dialogs' layout
// when a control moves. With MessageBoxAutoAnswer at -1 a message waits for a key from the script;
// the tests that set it to 0 run no script that could give one. A script has to be loaded before
// its command is called, because the command returns only once its dialog is closed.
class Mapping : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        MessageBoxAutoAnswer = -1;
        DrawInterface(0);
    }
    // The dialog's columns and the top of a row.
    static int Left() { return ScreenCentreX - 180 + 16; }
    static int Right() { return ScreenCentreX + 12; }
    // Offsets count from 165 pixels above the centre: Tick at offset 54 clicks 165 - 54 - 5 = 106
    // pixels above it.
    static int Row(int offset) { return ScreenCentreY - 165 + offset; }
    // Check boxes and option buttons are ticked through their 13-pixel box.
    static void Tick(Script& s, int x, int rowOffset) { ClickAt(s, x + 5, Row(rowOffset) + 5); }
    // Each character gets its own script line and a pause, so "12" becomes type 1, wait 30, type
    // 2, wait 30.
    static void TypeSlowly(Script& s, const std::string& text) {
        for (char c : text) s.Text(("type " + std::string(1, c) + "\nwait 30\n").c_str());
    }
    // End comes first because Backspace removes what stands left of the cursor; twelve of them
    // empty a field of up to twelve characters.
    static void ClearField(Script& s) {
        s.Key("End");
        for (int i = 0; i < 12; ++i) s.Key("Backspace");
    }
};

TEST_F(Mapping, TheDialogStoresBothSlots) {
    const int32_t box = Add(ObjBox);
    Script s;
    // The command takes the pick of an object first, and the dialog opens for that object; the
    // wait lets it appear before the first click.
    s.Pick(box, 0).Wait(100);
    Tick(s, Left(), 54);      // image map on
    Tick(s, Left(), 103);     // spherical
    Tick(s, Left(), 167);     // bi-linear
    Tick(s, Left(), 231);     // filter color: the entry field takes input
    ClickAt(s, Left() + 22 + 60 + 12, Row(254));   // filter amount + 0.01
    Tick(s, Right(), 54);     // bump map on
    Tick(s, Right(), 69);     // bump once
    Tick(s, Right(), 118);    // cylindrical
    for (int i = 0; i < 3; ++i) ClickAt(s, Right() + 22 + 60 + 12, Row(205));   // bump size + 0.03
    ClickAt(s, Left() + 125, Row(268) + 4);
    // The slot's old entry has to go first, or 12 would only be part of the number in the field.
    ClearField(s);
    TypeSlowly(s, "12");
    // One Enter is enough: it ends the typing and accepts the dialog too. Esc in a field takes
    // two, as the libraries test shows.
    s.Key("Enter");
    s.Load();
    EXPECT_EQ(EditObjectMapping(), 1);
    EXPECT_TRUE(TestInputScriptDone());
    const MapSlot& image = Obj(box).imageMap;
    const MapSlot& bump = Obj(box).bumpMap;
    EXPECT_EQ(image.on, 1);
    // A setting ticked in one column is also checked in the other, here "once" and below the
    // interpolation, which shows that a control writes to its own slot.
    EXPECT_EQ(image.once, 0);
    EXPECT_EQ(image.mapType, MapSpherical);
    EXPECT_EQ(image.interpolation, InterpolateBilinear);
    EXPECT_EQ(image.filter, FilterPaletteEntry);
    EXPECT_NEAR(image.filterAmount, 0.01, 1e-6);
    EXPECT_EQ(image.paletteEntry, 12);
    EXPECT_EQ(bump.on, 1);
    EXPECT_EQ(bump.once, 1);
    EXPECT_EQ(bump.mapType, MapCylindrical);
    EXPECT_EQ(bump.interpolation, InterpolateNone);
    EXPECT_NEAR(bump.amount, 0.03, 1e-6);
}

TEST_F(Mapping, TheEntryFieldIsDeadUnlessFilterColourAndAWrongEntryKeepsTheDialog) {
    const int32_t box = Add(ObjBox);
    // A known value other than the default, so that a typed 9 would show whether it replaced the 5
    // or was added to it.
    Obj(box).imageMap.paletteEntry = 5;
    Script s;
    // "No filter": typing in the field does nothing, Enter is the dialog's Ok.
    s.Pick(box, 0).Wait(100);
    ClickAt(s, Left() + 125, Row(268) + 4);
    TypeSlowly(s, "9");
    s.Key("Enter");
    s.Load();
    EXPECT_EQ(EditObjectMapping(), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(Obj(box).imageMap.paletteEntry, 5);

    // "Filter color" with an entry out of range: the error, the dialog
    // stays; Esc then cancels and the slot is as it was.
    Script t;
    t.Pick(box, 0).Wait(100);
    Tick(t, Left(), 231);
    ClickAt(t, Left() + 125, Row(268) + 4);
    ClearField(t);
    TypeSlowly(t, "300");
    // The first Enter offers 300 and brings up the error, the second closes the error, and Esc
    // leaves the dialog that is still open.
    t.Key("Enter").Wait(400).Key("Enter").Wait(100).Key("Esc");
    t.Load();
    EXPECT_EQ(EditObjectMapping(), 0);
    EXPECT_TRUE(TestInputScriptDone());
    // The tick on the filter was made before the cancel and is gone too: the dialog's settings
    // reach the slot on Ok only.
    EXPECT_EQ(Obj(box).imageMap.filter, FilterNone);
    EXPECT_EQ(Obj(box).imageMap.paletteEntry, 5);
    ASSERT_EQ(RecordedMessageCount(), 1);
}

TEST_F(Mapping, FileButtonsChooseInLibraryOneAndCancelKeepsTheFile) {
    const int32_t box = Add(ObjBox);
    // Slot 30 holds a button from outside the dialog. Its top, 200, is compared at the end, so the
    // dialog and the file selector must leave that slot as they found it.
    DefineButton(30, 5, 200, 60, 15, "Texture", 1, 0, "the column's");
    Script s;
    // The last entry of D:\MAPS: its only picture.
    s.Pick(box, 0).Wait(100);
    ClickAt(s, Right() + 60, Row(40));
    s.Wait(100).Key("Up").Key("Enter").Wait(100).Key("Esc");
    s.Load();
    EXPECT_EQ(EditObjectMapping(), 0);
    EXPECT_TRUE(TestInputScriptDone());
    // Unlike the ticks, the chosen file goes into the slot at once and outlasts the Esc. It does
    // not switch the map on, and the other slot's file stays empty.
    EXPECT_STREQ(Obj(box).bumpMap.file, "CHECKER.TGA");
    EXPECT_EQ(Obj(box).bumpMap.on, 0);
    EXPECT_STREQ(Obj(box).imageMap.file, "");
    EXPECT_STREQ(Buttons[30].label, "texture");
    EXPECT_EQ(Buttons[30].y, 200);
}

TEST_F(Mapping, NamesOfMapFiles) {
    const struct {
        const char* path;
        const char* file;   // "" refused
    } cases[] = {
        {"D:\\MAPS\\WOOD.GIF", "WOOD.GIF"},
        {"d:\\maps\\wood.gif", "WOOD.GIF"},
        {"D:\\MAPS\\WOODGRAIN.GIF", "WOODGRAIN.GIF"},
        {"D:\\MAPS\\WOODEN_PLANKS.GIF", ""},
        {"D:\\MAPS\\TWO WORDS.GIF", ""},
        {"D:\\MAPS\\", ""},
    };
    MessageBoxAutoAnswer = 0;
    for (const auto& c : cases) {
        // Room for 13 characters and the terminator: WOODGRAIN.GIF just fits, while
        // WOODEN_PLANKS.GIF with 17 is refused. OLD must still be there after a refusal.
        char file[14] = "OLD";
        const bool taken = MapFileName(c.path, file);
        EXPECT_EQ(taken, c.file[0] != 0) << c.path;
        EXPECT_STREQ(file, taken ? c.file : "OLD") << c.path;
    }
}

TEST_F(Mapping, LibrariesAreTypedAndLongPathsSurviveUntouched) {
    // 93 characters, far more than the 25 the field is wide. Config.Library counts from 0 and
    // MappingLibraryPath from 1, so index 2 is library 3 below.
    const std::string longPath = "D:\\" + std::string(90, 'P');
    Config.Library[2] = longPath;
    const int fieldWidth = GetTextWidth("M") * 25 + 3;
    // The window is as wide as its label and field need in the current font, but at least 300
    // pixels. With 8-pixel letters the field is 203, the sum 321 and half 160, so the field starts
    // 160 - 12 - 203 = -55 from the centre.
    const int half = std::max(150, (12 + GetTextWidth("Library #10") + 5 + fieldWidth + 12 + 1) / 2);
    const int fieldX = ScreenCentreX + half - 12 - fieldWidth;
    Script s;
    ClickAt(s, fieldX + 20, ScreenCentreY - 132 + 32 + 20 + 4);   // library 2
    TypeSlowly(s, "D:\\PICS");
    s.Key("Enter");
    s.Load();
    EXPECT_EQ(EditMappingLibraries(), 1);
    EXPECT_TRUE(TestInputScriptDone());
    EXPECT_EQ(MappingLibraryPath(1), "D:\\MAPS");
    EXPECT_EQ(MappingLibraryPath(2), "D:\\PICS");
    EXPECT_EQ(MappingLibraryPath(3), longPath);
    EXPECT_EQ(Status(), "Enter up to libraries where mapping can be founded");

    Script t;
    ClickAt(t, fieldX + 20, ScreenCentreY - 132 + 32 + 4);   // library 1
    TypeSlowly(t, "X");
    t.Key("Tab").Key("Esc").Key("Esc");   // the second field's editing, then the dialog
    t.Load();
    // Tab had already left the field with the X in it, yet library 1 is unchanged: the paths are
    // stored on Ok only.
    EXPECT_EQ(EditMappingLibraries(), 0);
    EXPECT_EQ(MappingLibraryPath(1), "D:\\MAPS");
}

TEST_F(Mapping, APictureBecomesAThinBoxOfItsProportions) {
    const struct {
        const char* name;
        int w, h;
        float sx, sy;
    } cases[] = {{"PHOTO.TGA", 640, 480, 1, 0.75f}, {"TALL.TGA", 100, 200, 0.5f, 1}};
    for (const auto& c : cases) {
        WriteTarga(std::string("MAPS/") + c.name, c.w, c.h);
        ASSERT_TRUE(CreateMapPanel((std::string("D:\\MAPS\\") + c.name).c_str())) << c.name;
        // Objects are numbered from 1 and a new one goes last, so ObjectCount is the number of the
        // panel just made.
        const SceneObject& o = Obj(ObjectCount);
        EXPECT_EQ(o.type, ObjBox);
        EXPECT_FLOAT_EQ(o.scale[0], c.sx) << c.name;
        EXPECT_FLOAT_EQ(o.scale[1], c.sy) << c.name;
        EXPECT_FLOAT_EQ(o.scale[2], 0.001f);
        EXPECT_EQ(o.imageMap.on, 1);
        EXPECT_EQ(o.imageMap.interpolation, InterpolateBilinear);
        EXPECT_STREQ(o.imageMap.file, c.name);
        EXPECT_EQ(o.bumpMap.on, 0);
    }
    EXPECT_EQ(ObjectCount, 2);
    EXPECT_EQ(RecordedMessageCount(), 0);

    // Outside the libraries: made, with a word on the status line.
    WriteTarga("ELSEWHERE/AWAY.TGA", 8, 8);
    ASSERT_TRUE(CreateMapPanel("D:\\ELSEWHERE\\AWAY.TGA"));
    EXPECT_EQ(Status(), "AWAY.TGA is in none of the map libraries");

    // No picture, a picture with no size, a name too long: nothing made.
    MessageBoxAutoAnswer = 0;
    // Thirty zero bytes are enough for the 18-byte Targa header, whose width and height then read
    // as 0.
    scene->drive.folder.Write("MAPS/EMPTY.TGA", std::string(30, '\0'));
    WriteTarga("MAPS/A_LONG_PICTURE_NAME.TGA", 8, 8);
    for (const char* path : {"D:\\MAPS\\NONE.TGA", "D:\\MAPS\\EMPTY.TGA", "D:\\MAPS\\A_LONG_PICTURE_NAME.TGA"})
        EXPECT_FALSE(CreateMapPanel(path)) << path;
    // Two panels from the table and the one from outside the libraries; the three refused paths
    // add messages but no object.
    EXPECT_EQ(ObjectCount, 3);
    EXPECT_EQ(RecordedMessageCount(), 3);
}

TEST_F(Mapping, AddAMapFileThroughTheFileSelector) {
    Script s;
    s.Wait(50).Key("Up").Key("Enter");
    s.Load();
    EXPECT_EQ(AddMapFilePanel(), 1);
    EXPECT_TRUE(TestInputScriptDone());
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_STREQ(Obj(1).imageMap.file, "CHECKER.TGA");
    // Both sides are 1 because the checker picture is square.
    EXPECT_FLOAT_EQ(Obj(1).scale[0], 1);
    EXPECT_FLOAT_EQ(Obj(1).scale[1], 1);

    Script t;
    t.Wait(50).Key("Esc");
    t.Load();
    EXPECT_EQ(AddMapFilePanel(), 0);
    EXPECT_EQ(ObjectCount, 1);
}

}  // namespace
