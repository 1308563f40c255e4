// The "3D FONTS MAKER" dialog: the option file it writes, the text object it
// makes from a real TrueType font, its refusals, a font that is no TrueType
// font, and the whole dialog driven by scripted input.
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/shapes/font_maker.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/views/view_commands.h"
#include "platform/video.h"
#include "shapes/shapes_fixture.h"

namespace {

const char* const DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontMakerTest : public ShapesTest {
protected:
    void SetUp() override {
        ShapesTest::SetUp();
        FontMaker = FontMakerState();
        drive.folder.Write("FONTS/DEJAVU.TTF", ReadHostFile(DejaVu));
        ASSERT_TRUE(drive.folder.Exists("FONTS/DEJAVU.TTF")) << "fonts-dejavu-core is not installed";
        Config.TrueTypePath = "D:\\FONTS";
    }
    void TearDown() override {
        FontMaker = FontMakerState();
        ShapesTest::TearDown();
    }
    // Neither exchange file is left behind.
    void ExpectNoExchangeFiles() const {
        EXPECT_FALSE(drive.folder.Exists("TRUETYPE.CMD"));
        EXPECT_FALSE(drive.folder.Exists("TRUETYPE.$$$"));
    }
    static int32_t Triangles(int32_t slot) { return TriangleStores[ObjectTable[slot]->dataIndex]->lastTriangle + 1; }
};

TEST_F(FontMakerTest, OptionFileLines) {
    const std::string head = "Sortie=TRUETYPE.$$$\nTypeChanfrein=PLAT\nProfondeur=1.0\nFormatSortie=RAW\n"
                             "Pr\x82" "cision=4\nR\x82solution=5\nTypeTriangle=FACETTE\nPolice=D:\\FONTS\\DEJAVU.TTF\n";
    FontMakerState s;
    s.fontName = "DEJAVU.TTF";
    s.text = "Caf\x82";   // code page 437: written as Latin-1
    EXPECT_EQ(FontMakerOptionText(s, "D:\\FONTS"),
              head + "Texte=Caf\xE9\nC\x93t\x82s=1\nDevant=1\nFaceAvant=1\nFaceArri\x8Are=1\n"
                     "ChanfreinAvant=1\nChanfreinArri\x8Are=1\nChanfrein=1\nTailleChanfrein1=0.0120\n"
                     "TailleChanfrein2=0.0120\nTailleChanfrein3=0.0120\nTailleChanfrein4=0.0120\nFormatTT=MS\n");

    // Without depth faces: no walls, bevels off, and the kept flags changed.
    s.text = "A";
    s.depthFaces = 0;
    s.frontFaces = 0;
    s.microsoft = 0;
    EXPECT_EQ(FontMakerOptionText(s, "D:\\FONTS"),
              head + "Texte=A\nC\x93t\x82s=0\nDevant=0\nFaceAvant=0\nFaceArri\x8Are=0\n"
                     "ChanfreinAvant=0\nChanfreinArri\x8Are=0\nChanfrein=0\nFormatTT=MC\n");
    EXPECT_EQ(s.depthFaces, 1);
    EXPECT_EQ(s.frontFaces, 1);
    EXPECT_EQ(s.bevelEdges, 0);

    // Depth faces without front faces: no bevel lines at all.
    s.frontFaces = 0;
    const std::string text = FontMakerOptionText(s, "D:\\FONTS");
    EXPECT_EQ(text.find("ChanfreinAvant"), std::string::npos);
    EXPECT_EQ(text.find("TailleChanfrein"), std::string::npos);
    EXPECT_NE(text.find("C\x93t\x82s=1\nDevant=0\n"), std::string::npos);
}

TEST_F(FontMakerTest, MakesOneTextObjectKeptInTheSceneFile) {
    FontMaker.fontName = "DEJAVU.TTF";
    FontMaker.text = "Mir dan";   // only the first word
    RunFontMaker();
    ASSERT_EQ(ObjectCount, 1) << Messages();
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.type, ObjRawTriangles);
    EXPECT_STREQ(o.name, "FONT0000");
    EXPECT_STREQ(o.sourceFile.c_str(), "@");
    const int32_t triangles = Triangles(1);
    EXPECT_GT(triangles, 100);
    EXPECT_EQ(FontMaker.text, "Mir");
    ExpectNoExchangeFiles();
    EXPECT_NE(Messages().find("Rescaling shape|MIRDAN will rescale the shape TRUETYPE in a unit box ?"),
              std::string::npos);

    // Its triangles live in the scene file and come back with it.
    ASSERT_EQ(WriteSceneFile("D:\\TEXT.SCN", 0, nullptr), 1);
    EmptyScene();
    ASSERT_EQ(LoadWholeScene("D:\\TEXT.SCN"), 1);
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_STREQ(ObjectTable[1]->name, "FONT0000");
    EXPECT_EQ(Triangles(1), triangles);

    // A second text: the next proposed name.
    FontMaker.text = "X";
    RunFontMaker();
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_STREQ(ObjectTable[2]->name, "FONT0001");
}

TEST_F(FontMakerTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        void (*set)(FontMakerState&);
        const char* message;
    } cases[] = {
        {"no font", [](FontMakerState& s) { s.text = "A"; }, "No font selected !"},
        {"no text", [](FontMakerState& s) { s.fontName = "DEJAVU.TTF"; }, "No text string entered !"},
        {"a blank first",
         [](FontMakerState& s) {
             s.fontName = "DEJAVU.TTF";
             s.text = " A";
         },
         "No text string entered !"},
        {"a bevel of 0",
         [](FontMakerState& s) {
             s.fontName = "DEJAVU.TTF";
             s.text = "A";
             s.bevelLength = 0;
         },
         "Bevel edge lenght is 0.0 !"},
        {"a bevel past the maximum",
         [](FontMakerState& s) {
             s.fontName = "DEJAVU.TTF";
             s.text = "A";
             s.bevelLength = 0.11f;
         },
         "Bevel edge lenght is out of range !|It goes from 0.0 to 0.1"},
        {"a negative bevel",
         [](FontMakerState& s) {
             s.fontName = "DEJAVU.TTF";
             s.text = "A";
             s.bevelLength = -0.01f;
         },
         "Bevel edge lenght is out of range !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecordedMessages();
        FontMaker = FontMakerState();
        c.set(FontMaker);
        RunFontMaker();
        EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        EXPECT_EQ(ObjectCount, 0);
        ExpectNoExchangeFiles();
    }
    // The maximum itself is taken; a bevel of 0 without bevel edges too.
    FontMaker = FontMakerState();
    FontMaker.fontName = "DEJAVU.TTF";
    FontMaker.text = "A";
    FontMaker.bevelLength = FontMakerBevelMax;
    RunFontMaker();
    EXPECT_EQ(ObjectCount, 1) << Messages();
    RemoveSceneObject(1, 0);
    FontMaker = FontMakerState();
    FontMaker.fontName = "DEJAVU.TTF";
    FontMaker.text = "A";
    FontMaker.bevelLength = 0;
    FontMaker.bevelEdges = 0;
    RunFontMaker();
    EXPECT_EQ(ObjectCount, 1);
}

TEST_F(FontMakerTest, AFontThatIsNoTrueTypeFont) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    drive.folder.Write("FONTS/NOTES.TTF", "These are notes, not a font.\r\n");
    drive.folder.Write("FONTS/CUT.TTF", ReadHostFile(DejaVu).substr(0, 3000));
    for (const char* font : {"NOTES.TTF", "CUT.TTF", "GONE.TTF"}) {
        SCOPED_TRACE(font);
        ClearRecordedMessages();
        FontMaker.fontName = font;
        FontMaker.text = "Abc";
        RunFontMaker();
        EXPECT_NE(Messages().find("TT"), std::string::npos) << Messages();
        EXPECT_EQ(ObjectCount, 1);
        EXPECT_EQ(LastTriangleStore, -1);
        ExpectNoExchangeFiles();
    }
}

// Composite glyphs: accented letters typed in code page 437 and FreeSerif's
// composite punctuation make their object; a font with a broken composite
// (one file per fault, tests/fixtures/truetype/malformed) is refused with the
// reader's message and leaves the scene as it was.
TEST_F(FontMakerTest, CompositeGlyphsAndBrokenComposites) {
    drive.folder.Write("FONTS/FREESERF.TTF", ReadHostFile("/usr/share/fonts/truetype/freefont/FreeSerif.ttf"));
    ASSERT_TRUE(drive.folder.Exists("FONTS/FREESERF.TTF")) << "fonts-freefont-ttf is not installed";
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    // Texts of composite glyphs only (they made nothing when composites came
    // out empty): é ë ï in code page 437, and the punctuation.
    FontMaker.fontName = "FREESERF.TTF";
    int32_t slot = 1;
    for (const char* text : {"\x82\x89\x8B", "\"):;>]}"}) {
        SCOPED_TRACE(text);
        FontMaker.text = text;
        RunFontMaker();
        ASSERT_EQ(ObjectCount, ++slot) << Messages();
        EXPECT_GT(Triangles(slot), 500);
        ExpectNoExchangeFiles();
    }
    EXPECT_EQ(Messages().find("TT font"), std::string::npos) << Messages();
    const int32_t triangles = Triangles(3), stores = LastTriangleStore;

    const std::string folder = std::string(MIRDAN_FIXTURES_DIR) + "/truetype/malformed/";
    for (const char* fault : {"composite-refers-to-itself", "composite-loop", "composite-nested-too-deep",
                              "composite-glyph-index-beyond-the-font", "composite-more-components-past-its-end",
                              "composite-point-number-beyond-the-points", "composite-components-multiply"}) {
        SCOPED_TRACE(fault);
        const std::string bytes = ReadHostFile(folder + fault + ".ttf");
        ASSERT_FALSE(bytes.empty());
        drive.folder.Write("FONTS/BROKEN.TTF", bytes);
        ClearRecordedMessages();
        FontMaker.fontName = "BROKEN.TTF";
        FontMaker.text = "ABC";
        RunFontMaker();
        EXPECT_NE(Messages().find("Something is missing or bad in TT font."), std::string::npos) << Messages();
        EXPECT_EQ(ObjectCount, 3);
        EXPECT_EQ(LastTriangleStore, stores);
        EXPECT_EQ(Triangles(3), triangles);
        ExpectNoExchangeFiles();
    }
}

TEST_F(FontMakerTest, TheDialogDrivenByTheMouseAndKeys) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    SetText(ObjectTable[1]->name, "Ball");
    Interactive();
    const int32_t L = ScreenCentreX - 180, T = ScreenCentreY - 120, R = ScreenCentreX + 40, B = ScreenCentreY + 120;
    std::string erase;
    for (int k = 0; k < 10; ++k) erase += Key("Backspace");
    Play(Shot("font-dialog-empty.png") +
         // The font button, then DEJAVU.TTF, the last entry of D:\FONTS.
         ClickAt(L + 110, T + 35) + Key("PgDn") + Key("Enter") +
         // The text, then a name already used: refused, a new name proposed.
         ClickAt(L + 150, T + 65) + Type("Hello World") + Key("Tab") + Key("End") + erase + Type("Ball") +
         Shot("font-dialog.png") + Key("Enter") + "wait 500\n" + Key("Enter") +
         // Ok, then the unit box question.
         ClickAt(R - 100, B - 19) + "wait 300\n" + Key("Enter"));
    RunFontMaker();
    ASSERT_EQ(ObjectCount, 2) << Messages();
    EXPECT_NE(Messages().find("That name already exist !"), std::string::npos);
    EXPECT_EQ(Config.TrueTypePath, "D:\\FONTS");
    EXPECT_EQ(FontMaker.fontName, "DEJAVU.TTF");
    EXPECT_EQ(FontMaker.text, "Hello");
    EXPECT_STREQ(ObjectTable[2]->name, "FONT0000");
    EXPECT_STREQ(ObjectTable[2]->sourceFile.c_str(), "@");
    ExpectNoExchangeFiles();
    CenterViewports();
    EXPECT_TRUE(VideoSaveScreenshot((std::string(MIRDAN_TEST_OUTPUT_DIR) + "/font-hello.png").c_str()));

    // Cancel: nothing written, nothing made.
    Play(Key("Esc"));
    RunFontMaker();
    EXPECT_EQ(ObjectCount, 2);
    ExpectNoExchangeFiles();
}

// Each refusal of Ok in the dialog driven by the mouse and keys, after
// every control was changed: the dialog stays with what was typed, and when
// it is then left with Esc the kept settings are as they were before it
// opened; nothing is made and no file written.
TEST_F(FontMakerTest, ARefusedOkStoresNothing) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    SetText(ObjectTable[1]->name, "Ball");
    Interactive();
    const int32_t L = ScreenCentreX - 180, T = ScreenCentreY - 120;
    std::string erase;
    for (int k = 0; k < 12; ++k) erase += Key("Backspace");
    auto field = [&](int32_t y, const std::string& text) { return ClickAt(L + 150, T + y + 5) + Key("End") + erase + Type(text) + Key("Tab"); };
    // Every check box flipped (Depth faces stays on so that the bevel is read).
    const std::string toggles = ClickAt(L + 114, T + 131) + ClickAt(L + 114, T + 196);
    struct Case {
        const char* name;
        const char* font;          // the font chosen before the dialog
        std::string controls;      // what is set in the dialog before Ok
        const char* message;
    };
    const Case cases[] = {
        {"a name in use", "DEJAVU.TTF", toggles + field(60, "Hello") + field(80, "Ball") + field(165, "0.05"),
         "That name already exist !"},
        {"a bevel of 0", "DEJAVU.TTF", field(60, "Hello") + ClickAt(L + 114, T + 196) + field(165, "0"),
         "Bevel edge lenght is 0.0 !"},
        {"a bevel past the maximum", "DEJAVU.TTF", toggles + field(60, "Hello") + field(165, "0.5"),
         "Bevel edge lenght is out of range !"},
        {"a bevel that is no number", "DEJAVU.TTF", toggles + field(60, "Hello") + field(165, "0.05x"), "Bevel edge"},
        {"no font", "[FONT FILE NAME]", toggles + field(60, "Hello") + field(165, "0.05"), "No font selected !"},
        {"no text", "DEJAVU.TTF", toggles + field(60, " ") + field(165, "0.05"), "No text string entered !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecordedMessages();
        FontMaker = FontMakerState();
        FontMaker.fontName = c.font;
        FontMaker.text = "Kept";
        const FontMakerState before = FontMaker;
        const std::string path = Config.TrueTypePath;
        Play("wait 300\n" + c.controls + Key("Enter") + "wait 500\n" + Shot(std::string("font-refused.png")) +
             Key("Enter") + "wait 300\n" + Key("Esc"));
        RunFontMaker();
        EXPECT_TRUE(TestInputScriptDone());
        EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        EXPECT_EQ(FontMaker.text, before.text);
        EXPECT_EQ(FontMaker.fontName, before.fontName);
        EXPECT_EQ(FontMaker.depthFaces, before.depthFaces);
        EXPECT_EQ(FontMaker.frontFaces, before.frontFaces);
        EXPECT_EQ(FontMaker.bevelEdges, before.bevelEdges);
        EXPECT_EQ(FontMaker.microsoft, before.microsoft);
        EXPECT_EQ(FontMaker.bevelLength, before.bevelLength);
        EXPECT_EQ(Config.TrueTypePath, path);
        EXPECT_EQ(ObjectCount, 1);
        ExpectNoExchangeFiles();
    }

    // Refused, then set right and Ok: what was typed before the refusal is
    // what is stored.
    ClearRecordedMessages();
    FontMaker = FontMakerState();
    FontMaker.fontName = "DEJAVU.TTF";
    Play("wait 300\n" + ClickAt(L + 114, T + 131) + field(60, "Word") + field(80, "Ball") + field(165, "0.05") + Key("Enter") +
         "wait 500\n" + Key("Enter") + "wait 300\n" + Key("Enter") + "wait 300\n" + Key("Enter"));
    RunFontMaker();
    ASSERT_EQ(ObjectCount, 2) << Messages();
    EXPECT_EQ(FontMaker.text, "Word");
    EXPECT_EQ(FontMaker.frontFaces, 0);
    EXPECT_NE(Messages().find("That name already exist !"), std::string::npos);
    EXPECT_FLOAT_EQ(FontMaker.bevelLength, 0.05f);
    EXPECT_STREQ(ObjectTable[2]->name, "FONT0000");
}

}  // namespace
