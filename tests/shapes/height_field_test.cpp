// Height fields: the grid mesh of a picture, the Objects menu's build with
// its file selector and name dialog, pictures that cannot be used, the
// rebuild at a scene load and the water level dialog.
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/creation.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/views/view_commands.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "shapes/shapes_fixture.h"

namespace {

using HeightField = ShapesTest;

uint8_t Ramp(int32_t x, int32_t) { return static_cast<uint8_t>(x * 2); }
uint8_t Dark(int32_t, int32_t) { return 40; }

const TriangleStore& StoreOf(int32_t slot) { return *TriangleStores[ObjectTable[slot]->dataIndex]; }

TEST_F(HeightField, GridTrianglesAndHighestSample) {
    drive.folder.Write("RAMP.TGA", GreyTarga(100, 100, Ramp));          // 0..198 across
    drive.folder.Write("BLUE.TGA", ColourTarga(40, 30, 0, 0, 255));      // blue is not a height
    drive.folder.Write("MIXED.TGA", ColourTarga(40, 30, 100, 50, 255));  // (100 + 50) >> 1
    drive.folder.Write("TOP.GIF", PlainGif(64, 48, 255));
    drive.folder.Write("TINY.TGA", GreyTarga(10, 10, Dark));             // below the grid: steps of 1
    drive.folder.Write("WIDE.TGA", GreyTarga(250, 250, Dark));
    struct Case {
        const char* path;
        int precision;
        int32_t triangles;
        float highest;
    } cases[] = {
        {"D:\\RAMP.TGA", 20, 648, 190 / 255.0f},   // steps of 5 from 5 to 90: 18 x 18 cells
        {"D:\\RAMP.TGA", 100, 2 * 98 * 98, 198 / 255.0f},
        {"D:\\BLUE.TGA", 20, 2 * 18 * 28, 0},   // steps of 2 across, 1 down
        {"D:\\MIXED.TGA", 20, 2 * 18 * 28, 75 / 255.0f},
        {"D:\\TOP.GIF", 16, 2 * 14 * 14, 1},
        {"D:\\TINY.TGA", 20, 2 * 8 * 8, 40 / 255.0f},
        // Steps of 2 would give 123 x 123 cells, past the store: steps of 3.
        {"D:\\WIDE.TGA", 100, 2 * 82 * 82, 40 / 255.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.precision));
        EmptyScene();
        Config.HFPrecision = c.precision;
        ASSERT_TRUE(BuildHeightField(c.path, 1));
        ASSERT_EQ(ObjectCount, 1);
        const SceneObject& o = *ObjectTable[1];
        EXPECT_EQ(o.type, ObjHeightField);
        EXPECT_STREQ(o.sourceFile.c_str(), c.path);
        EXPECT_EQ(o.smooth, 0);
        EXPECT_EQ(StoreOf(1).lastTriangle + 1, c.triangles);
        EXPECT_FLOAT_EQ(o.hfMaxHeight, c.highest);
    }
}

TEST_F(HeightField, FirstCellsAndTheUnitBox) {
    drive.folder.Write("RAMP.TGA", GreyTarga(100, 100, Ramp));
    ASSERT_TRUE(BuildHeightField("D:\\RAMP.TGA", 1));
    const TriangleStore& s = StoreOf(1);
    // Cell (5, 5): x from 0.05 to 0.1 of the picture; the grid spans
    // 0.05..0.95 across, fitted into -1..1.
    EXPECT_FLOAT_EQ(s.first[0][0], -1);
    EXPECT_FLOAT_EQ(s.second[0][0], -1 + 0.05f / 0.45f);
    EXPECT_FLOAT_EQ(s.first[0][2], 1);   // z = -v: the picture's top row at +1
    // Heights 10 .. 190 (negated): the lowest sample at the top of the stored y.
    EXPECT_FLOAT_EQ(s.first[0][1], 1);
    for (int a = 0; a < 3; ++a) EXPECT_LE(ObjectTable[1]->scale[a], 1.0f);
}

TEST_F(HeightField, FromTheObjectsMenuWithTheSelectorAndItsName) {
    Interactive();
    ASSERT_TRUE(DosChangeDirectory("D:\\OBJECTS"));
    // The selector lists *.GIF and *.TGA: HILLS.GIF is the last entry. Then
    // the name dialog: a name typed over the proposed one.
    Play(Key("PgDn") + Key("Enter") + Shot("hf-name.png") + Key("Tab") + Key("End") + Key("Backspace") + Key("Backspace") +
         Key("Backspace") + Key("Backspace") + Key("Backspace") + Key("Backspace") + Key("Backspace") +
         Key("Backspace") + Type("Hills") + Key("Enter"));
    ASSERT_EQ(CreateObjectOfType(ObjHeightField), 1);
    ASSERT_EQ(ObjectCount, 1);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_STREQ(o.name, "Hills");
    EXPECT_STREQ(o.sourceFile.c_str(), "D:\\OBJECTS\\HILLS.GIF");
    EXPECT_EQ(StoreOf(1).lastTriangle + 1, 2 * 20 * 20);   // 128 / 20 = 6: 6, 12, .. 120
    EXPECT_GT(o.hfMaxHeight, 0.6f);
    for (int v = 0; v < 4; ++v) EXPECT_GT(CountColourInViewport(v, o.color), 100) << "viewport " << v;
    CenterViewports();
    EXPECT_TRUE(VideoSaveScreenshot((std::string(MIRDAN_TEST_OUTPUT_DIR) + "/hf-hills.png").c_str()));

    // Esc in the selector, or a cancelled name: nothing is made.
    Play(Key("Esc"));
    EXPECT_EQ(CreateObjectOfType(ObjHeightField), 0);
    Play(Key("PgDn") + Key("Enter") + Key("Esc"));
    EXPECT_EQ(CreateObjectOfType(ObjHeightField), 0);
    EXPECT_EQ(ObjectCount, 1);
    EXPECT_EQ(LastTriangleStore, 0);
}

TEST_F(HeightField, PicturesThatCannotBeUsedLeaveTheSceneAsItWas) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    drive.folder.Write("HUGE.GIF", PlainGif(60000, 60000, 0, true));
    drive.folder.Write("BROKEN.GIF", "GIF87a\x10");
    drive.folder.Write("SHORT.TGA", GreyTarga(100, 100, Ramp).substr(0, 600));
    drive.folder.Write("WIDE.TGA", GreyTarga(400, 400, Ramp));
    drive.folder.Write("DOT.TGA", GreyTarga(2, 2, Dark));
    drive.folder.Write("HILL.PNG", "\x89PNG");
    struct Case {
        const char* path;
        int precision;
        const char* message;
    } cases[] = {
        {"D:\\HUGE.GIF", 20, "Can't read file D:\\HUGE.GIF for height-field"},
        {"D:\\BROKEN.GIF", 20, "Can't read file D:\\BROKEN.GIF for height-field"},
        {"D:\\SHORT.TGA", 20, "Premature EOF"},
        {"D:\\WIDE.TGA", 150, "To many triangles in the file !|Limited to 20000 triangles."},
        {"D:\\DOT.TGA", 20, "too small for height-field (2x2)"},
        {"D:\\HILL.PNG", 20, "Need GIF ou TGA file format !|Can't open file D:\\HILL.PNG for height-field"},
        {"D:\\GONE.GIF", 20, "READING HF FILE|Can't find hf file D:\\GONE.GIF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ClearRecordedMessages();
        Config.HFPrecision = c.precision;
        EXPECT_FALSE(BuildHeightField(c.path, 1));
        EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        EXPECT_EQ(ObjectCount, 1);
        EXPECT_EQ(LastTriangleStore, -1);
    }
    EXPECT_NE(Messages().find("\"Yes\" to specify another path,|\"No\" to delete object..."), std::string::npos);
}

TEST_F(HeightField, RebuiltFromItsPictureAtALoad) {
    drive.folder.Write("RAMP.TGA", GreyTarga(100, 100, Ramp));
    ASSERT_TRUE(BuildHeightField("D:\\RAMP.TGA", 1));
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    SceneObject& field = *ObjectTable[1];
    field.scale[1] = 0.25f;
    field.waterLevel = 0.3f;
    ASSERT_EQ(WriteSceneFile("D:\\HF.SCN", 0, nullptr), 1);
    EmptyScene();
    ASSERT_EQ(LoadWholeScene("D:\\HF.SCN"), 1);
    ASSERT_EQ(ObjectCount, 2);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.type, ObjHeightField);
    EXPECT_EQ(StoreOf(1).lastTriangle + 1, 648);
    EXPECT_FLOAT_EQ(o.scale[1], 0.25f);   // the saved scale, not the fit's
    EXPECT_FLOAT_EQ(o.waterLevel, 0.3f);
    EXPECT_FLOAT_EQ(o.hfMaxHeight, 190 / 255.0f);

    // The picture gone: the object is left out, the rest of the scene loads.
    ASSERT_TRUE(DosRemoveFile("D:\\RAMP.TGA"));
    ClearRecordedMessages();
    ASSERT_EQ(LoadWholeScene("D:\\HF.SCN"), 1);
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_EQ(ObjectTable[1]->type, ObjSphere);
    EXPECT_NE(Messages().find("left out"), std::string::npos);
}

TEST_F(HeightField, WaterLevelDialog) {
    drive.folder.Write("RAMP.TGA", GreyTarga(100, 100, Ramp));
    ASSERT_TRUE(BuildHeightField("D:\\RAMP.TGA", 1));
    ObjectTable[1]->waterLevel = 0.125f;
    Interactive();
    // The field shows 0.125; a text that is no number is refused (its box
    // closed with Enter) and the dialog stays for a number.
    Play(Shot("hf-water.png") + Key("Tab") + Key("End") + Type("x") + Key("Enter") + "wait 500\n" + Key("Enter") + Key("Tab") +
         Key("End") + Key("Backspace") + Key("Backspace") + Key("Backspace") + Key("Backspace") +
         Key("Backspace") + Key("Backspace") + Type("0.4") + Key("Enter"));
    EditWaterLevel(1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->waterLevel, 0.4f);
    EXPECT_NE(Messages().find("isn't a number"), std::string::npos) << Messages();

    Play(Key("Esc"));
    EditWaterLevel(1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->waterLevel, 0.4f);
}

}  // namespace
