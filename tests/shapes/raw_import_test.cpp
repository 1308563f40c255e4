// The .RAW import as the Objects menu runs it: the file selector, the
// question of the unit box, the drawing; a missing file; broken files; the
// reload of a file of several objects.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>
#include <string>

#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/duplicate.h"
#include "modeller/shapes/pov_bodies.h"
#include "modeller/ui/window.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/views/view_commands.h"
#include "platform/dos.h"
#include "platform/video.h"
#include "shapes/shapes_fixture.h"

namespace {

using RawImport = ShapesTest;

int32_t Triangles(int32_t slot) { return TriangleStores[ObjectTable[slot]->dataIndex]->lastTriangle + 1; }

TEST_F(RawImport, ChosenInTheSelectorFittedAndDrawn) {
    Interactive();
    ASSERT_TRUE(DosChangeDirectory("D:\\OBJECTS"));
    // The selector lists drives, folders, then KNOT.RAW last; the unit box: Ok.
    Play(Key("PgDn") + Key("Enter") + Shot("raw-question.png") + Key("Enter"));
    ASSERT_EQ(ImportRawFile("?", 1), 1);
    ASSERT_EQ(ObjectCount, 1);
    const SceneObject& o = *ObjectTable[1];
    EXPECT_EQ(o.type, ObjRawTriangles);
    EXPECT_STREQ(o.name, "Knot");
    EXPECT_STREQ(o.sourceFile.c_str(), "D:\\OBJECTS\\KNOT.RAW");
    EXPECT_EQ(Triangles(1), 3200);
    EXPECT_FLOAT_EQ(std::fmax(o.scale[0], std::fmax(o.scale[1], o.scale[2])), 1);
    EXPECT_NE(Messages().find("Rescaling shape|MIRDAN will rescale the shape Knot in a unit box ?"), std::string::npos);
    for (int v = 0; v < 4; ++v) EXPECT_GT(CountColourInViewport(v, o.color), 100) << "viewport " << v;
    CenterViewports();
    EXPECT_TRUE(VideoSaveScreenshot((std::string(MIRDAN_TEST_OUTPUT_DIR) + "/raw-knot.png").c_str()));
}

TEST_F(RawImport, CancelKeepsTheSizeAndPlaceOfTheFile) {
    // x 2..6, y 1..3 (stored negated), z 0..4.
    drive.folder.Write("BOX.RAW", "Box\r\n2 1 0 6 1 0 2 3 4\r\n");
    struct Case {
        int answer;
        float scale[3], translate[3];
    } cases[] = {
        {0, {1, 0.5f, 1}, {0, 0, 0}},    // Ok: a unit box, proportions kept
        {1, {2, 1, 2}, {4, -2, -2}},     // Cancel: back at its size and place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EmptyScene();
        MessageBoxAutoAnswer = c.answer;
        ASSERT_EQ(ImportRawFile("D:\\BOX.RAW", 1), 1);
        for (int a = 0; a < 3; ++a) {
            EXPECT_FLOAT_EQ(ObjectTable[1]->scale[a], c.scale[a]) << a;
            EXPECT_FLOAT_EQ(ObjectTable[1]->translate[a], c.translate[a]) << a;
        }
    }
}

TEST_F(RawImport, EscInTheSelectorChangesNothing) {
    Interactive();
    Play(Key("Esc"));
    EXPECT_EQ(ImportRawFile("?", 1), 0);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(LastTriangleStore, -1);
}

TEST_F(RawImport, AMissingFileOffersAnother) {
    Interactive();
    ASSERT_TRUE(DosChangeDirectory("D:\\OBJECTS"));
    // "Ok" to specify another path, then the selector and the unit box.
    Play(Key("Enter") + Key("PgDn") + Key("Enter") + Key("Enter"));
    ASSERT_EQ(ImportRawFile("D:\\GONE.RAW", 1), 1);
    EXPECT_NE(Messages().find("READING RAW FILE|Can't find raw file D:\\GONE.RAW"), std::string::npos);
    EXPECT_STREQ(ObjectTable[1]->sourceFile.c_str(), "D:\\OBJECTS\\KNOT.RAW");

    Play(Key("Esc"));   // the question given up: nothing more
    EXPECT_EQ(ImportRawFile("D:\\GONE.RAW", 1), 0);
    EXPECT_EQ(ObjectCount, 1);
}

TEST_F(RawImport, BrokenFilesAreRefusedAndTheSceneStays) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a name only", "Part\r\n", "No triangles in the file D:\\BAD.RAW"},
        {"names only", "Part\r\nOther\r\n\r\n", "No triangles in the file"},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "no object's name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecordedMessages();
        drive.folder.Write("BAD.RAW", c.text);
        EXPECT_EQ(ImportRawFile("D:\\BAD.RAW", 1), 0);
        EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
        EXPECT_EQ(ObjectCount, 1);
        EXPECT_EQ(LastTriangleStore, -1);
    }
    // A last line without its line end is a triangle; the numbers it lacks
    // read as 0.
    drive.folder.Write("END.RAW", "Part\n0 0 0 1 0 0 0 1 0");
    EXPECT_EQ(ImportRawFile("D:\\END.RAW", 1), 1);
    drive.folder.Write("CUT.RAW", "Part\n0 0 0 1 0 0 0 1 0\n5 6 7 8 9");
    ASSERT_EQ(ImportRawFile("D:\\CUT.RAW", 1), 1);
    EXPECT_EQ(Triangles(ObjectCount), 2);
}

TEST_F(RawImport, AReloadTakesTheObjectsBlockOrTheBlockOfItsName) {
    drive.folder.Write("CAR.RAW", "Body\n0 0 0 2 0 0 0 4 0\nWheel\n0 0 0 1 0 0 0 0 2\n1 1 1 0 0 0 0 0 0\n"
                                  "Seat\n0 0 0 1 1 1 2 0 2\n0 0 0 1 1 1 2 0 2\n0 0 0 1 1 1 2 0 2\n");
    ASSERT_EQ(ImportRawFile("D:\\CAR.RAW", 1), 1);
    ASSERT_EQ(ObjectCount, 3);
    SetText(ObjectTable[3]->name, "Chair");   // renamed: it keeps the seat's block
    ASSERT_EQ(WriteSceneFile("D:\\CAR.SCN", 0, nullptr), 1);
    const std::string saved = drive.folder.Read("CAR.SCN");
    EXPECT_NE(saved.find("Object 00001: #D:\\CAR.RAW 0\r\n"), std::string::npos);   // the first block: as before
    EXPECT_NE(saved.find("Object 00003: #D:\\CAR.RAW 2 2\r\n"), std::string::npos);
    EmptyScene();
    ASSERT_EQ(LoadWholeScene("D:\\CAR.SCN"), 1);
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_STREQ(ObjectTable[1]->name, "Body");
    EXPECT_STREQ(ObjectTable[2]->name, "Wheel");
    EXPECT_STREQ(ObjectTable[3]->name, "Chair");
    EXPECT_EQ(Triangles(1), 1);
    EXPECT_EQ(Triangles(2), 2);
    EXPECT_EQ(Triangles(3), 3);
    EXPECT_EQ(LastTriangleStore, 2);

    // A file without block numbers (written before them): the block of the
    // object's name, or the first one.
    std::string old = saved;
    for (const char* line : {"#D:\\CAR.RAW 1 1\r\n", "#D:\\CAR.RAW 2 2\r\n"}) {
        const size_t at = old.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        old.replace(at, std::strlen(line), std::string(line).substr(0, std::strlen(line) - 4) + "\r\n");
    }
    drive.folder.Write("OLD.SCN", old);
    ASSERT_EQ(LoadWholeScene("D:\\OLD.SCN"), 1);
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_EQ(Triangles(2), 2);   // "Wheel"
    EXPECT_EQ(Triangles(3), 1);   // "Chair": no block of that name

    // The file cut short since, inside the wheel's triangle: the numbers it
    // lacks read as 0 and every object loads.
    drive.folder.Write("CAR.RAW", "Body\n0 0 0 2 0 0 0 4 0\nWheel\n0 0 0 1 0");
    ASSERT_EQ(LoadWholeScene("D:\\CAR.SCN"), 1);
    EXPECT_EQ(ObjectCount, 3);
    EXPECT_EQ(Triangles(2), 1);
}

// Triangle lines of one object: `count` copies of a small triangle.
std::string TriangleLines(int count) {
    std::string text;
    text.reserve(static_cast<size_t>(count) * 20);
    for (int i = 0; i < count; ++i) text += "0 0 0 1 0 0 0 1 0\n";
    return text;
}

TEST_F(RawImport, TwentyThousandTrianglesAnObjectAndNoMore) {
    // Exactly the limit imports whole.
    drive.folder.Write("FULL.RAW", "Full\n" + TriangleLines(TrianglesPerStore));
    ASSERT_EQ(ImportRawFile("D:\\FULL.RAW", 1), 1);
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_EQ(Triangles(1), TrianglesPerStore);
    EmptyScene();

    // One more in the second object: the limit box and log line, that object
    // and its store go, the object completed before it stays.
    ClearRecordedMessages();
    drive.folder.Write("OVER.RAW", "First\n" + TriangleLines(3) + "Second\n" + TriangleLines(TrianglesPerStore + 1));
    EXPECT_EQ(ImportRawFile("D:\\OVER.RAW", 1), 0);
    EXPECT_NE(Messages().find("Too many triangles in the file !|Limited to 20000 triangles."), std::string::npos)
        << Messages();
    ASSERT_EQ(ObjectCount, 1);
    EXPECT_STREQ(ObjectTable[1]->name, "First");
    EXPECT_EQ(Triangles(1), 3);
    EXPECT_EQ(LastTriangleStore, 0);
}

TEST_F(RawImport, TheFirstLineMustBeOneNameInPlainLetters) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    const char* const firstLines[] = {"Two words", "", "Caf\x82", "0 0 0 1 0 0 0 1 0"};
    for (const char* first : firstLines) {
        SCOPED_TRACE(first);
        ClearRecordedMessages();
        drive.folder.Write("BAD.RAW", std::string(first) + "\nName\n0 0 0 1 0 0 0 1 0\n");
        EXPECT_EQ(ImportRawFile("D:\\BAD.RAW", 1), 0);
        EXPECT_NE(Messages().find("This is not a valid file|because there's no object's name|on the first line"),
                  std::string::npos)
            << Messages();
        EXPECT_EQ(ObjectCount, 1);
        EXPECT_EQ(LastTriangleStore, -1);
    }
}

TEST_F(RawImport, MissingNumbersReadAsZeroAndAFlatShapeKeepsItsDepth) {
    // Six numbers: the third vertex is the origin. Every z is 0: the z half
    // extent counts as 1, so the largest half extent is 2 (x and y span 0..4).
    drive.folder.Write("FLAT.RAW", "Flat\n4 0 0 0 4 0\n");
    MessageBoxAutoAnswer = 0;   // into the unit box
    ASSERT_EQ(ImportRawFile("D:\\FLAT.RAW", 1), 1);
    const TriangleStore& store = *TriangleStores[ObjectTable[1]->dataIndex];
    // Centred on (2, -2, 0) and divided by the half extents (2, 2, 1).
    EXPECT_FLOAT_EQ(store.third[0][0], -1);
    EXPECT_FLOAT_EQ(store.third[0][1], 1);
    EXPECT_FLOAT_EQ(store.third[0][2], 0);
    EXPECT_FLOAT_EQ(store.first[0][0], 1);
    EXPECT_FLOAT_EQ(store.second[0][1], -1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[0], 1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[1], 1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->scale[2], 0.5f);
    EXPECT_EQ(Messages().find("no finite number"), std::string::npos) << Messages();
}

TEST_F(RawImport, TheLastUserOfAStoreTakesItAndLaterStoresMoveDown) {
    drive.folder.Write("TWO.RAW", "A\n0 0 0 1 0 0 0 1 0\nB\n0 0 0 2 0 0 0 2 0\n0 0 0 2 0 0 0 0 2\n");
    ASSERT_EQ(ImportRawFile("D:\\TWO.RAW", 1), 1);        // objects 1 and 2, stores 0 and 1
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);   // objects 3 and 4, paths 0 and 1
    ASSERT_EQ(CreateSceneObject(ObjBSplinePath, 0), 1);
    ASSERT_EQ(DuplicateObject(1, 1), 1);                   // object 5 shares store 0
    ASSERT_EQ(ObjectTable[5]->dataIndex, 0);
    ASSERT_EQ(ObjectTable[4]->dataIndex, 1);

    RemoveSceneObject(1, 0);   // a copy still names store 0
    EXPECT_EQ(LastTriangleStore, 1);
    ASSERT_EQ(ObjectCount, 4);   // B, the two paths, the copy of A
    EXPECT_EQ(ObjectTable[4]->dataIndex, 0);
    RemoveSceneObject(4, 0);   // the last user of store 0: B's store becomes 0
    EXPECT_EQ(LastTriangleStore, 0);
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_EQ(ObjectTable[1]->dataIndex, 0);
    EXPECT_EQ(Triangles(1), 2);
    EXPECT_EQ(ObjectTable[3]->type, ObjBSplinePath);
    EXPECT_EQ(ObjectTable[3]->dataIndex, 1);   // a path number is no store number
}
// A stream that notes, at the first line written, whether the screen then
// differs from a picture taken before.
struct ScreenWatch {
    std::vector<uint8_t> before;
    bool sawWindow = false, written = false;
    std::string text;
};

ssize_t WatchWrite(void* cookie, const char* data, size_t size) {
    auto& watch = *static_cast<ScreenWatch*>(cookie);
    if (!watch.written) {
        watch.written = true;
        watch.sawWindow = std::memcmp(VideoPixels(), watch.before.data(), watch.before.size()) != 0;
    }
    watch.text.append(data, size);
    return static_cast<ssize_t>(size);
}

TEST_F(RawImport, TheMeshIsWrittenUnderAProgressWindow) {
    ASSERT_EQ(ImportRawFile("D:\\OBJECTS\\KNOT.RAW", 1), 1);
    ScreenWatch watch;
    watch.before.assign(VideoPixels(), VideoPixels() + static_cast<size_t>(VideoWidth()) * VideoHeight());
    cookie_io_functions_t functions{nullptr, WatchWrite, nullptr, nullptr};
    FILE* stream = fopencookie(&watch, "w", functions);
    ASSERT_NE(stream, nullptr);
    std::setvbuf(stream, nullptr, _IONBF, 0);
    WriteRawMesh(ObjectTable[1]->dataIndex, stream, 1);
    std::fclose(stream);
    EXPECT_NE(watch.text.find("smooth_triangle { <"), std::string::npos);
    EXPECT_TRUE(watch.sawWindow);
    // Every window it opened is closed again: the screen is as it was.
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(std::memcmp(VideoPixels(), watch.before.data(), watch.before.size()), 0);
}

}  // namespace
