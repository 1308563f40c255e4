// Scenes come back as they were saved: paths with blanks, mixed line ends,
// lines of another object inside a group, empty vertex lists, zooms beyond
// the zoom commands' limits, names within 12 characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/height_field.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/core/config.h"
#include "modeller/core/dosutil.h"
#include "modeller/core/startup.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_commands.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "scene_fixture.h"

namespace {

class ReloadTest : public SceneTest {
protected:
    // Saves the scene as `name`, empties it and loads it again.
    void SaveAndReload(const char* name = "R.SCN") {
        ASSERT_EQ(WriteSceneFile(ScenePathOf(name).c_str(), 0, nullptr), 1);
        EmptyScene();
        ResetSceneSettings();
        ClearRecordedMessages();
        ASSERT_EQ(LoadWholeScene(ScenePathOf(name).c_str()), 1);
    }
    // Saved, reloaded and saved again: the same bytes.
    void ExpectStableRoundTrip() {
        SaveAndReload("A.SCN");
        ASSERT_EQ(WriteSceneFile(ScenePathOf("B.SCN").c_str(), 0, nullptr), 1);
        EXPECT_EQ(ReadScene("A.SCN"), ReadScene("B.SCN"));
    }
    SceneObject& Obj(int i) { return *ObjectTable[i]; }
};

TEST(TokenText, BlanksPercentAndControlsTravelAsHexAndComeBack) {
    struct Case {
        const char* text;
        const char* token;
    } cases[] = {
        {"C:\\DATA\\CAR.RAW", "C:\\DATA\\CAR.RAW"},
        {"C:\\Dir With Space\\A B.RAW", "C:\\Dir%20With%20Space\\A%20B.RAW"},
        {"100%\\X.GIF", "100%25\\X.GIF"},
        {"a\tb\rc", "a%09b%0Dc"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeToken(c.text), c.token);
        EXPECT_EQ(DecodeToken(c.token), c.text);
    }
    // A '%' without two hex digits after it stays as it is (older files).
    EXPECT_EQ(DecodeToken("50%OFF.GIF"), "50%OFF.GIF");
    EXPECT_EQ(DecodeToken("A%2"), "A%2");
    EXPECT_EQ(DecodeToken("A%00B"), "A%00B");
}

TEST(TextLines, EveryLineEndEndsALine) {
    TempFolder folder;
    folder.Write("MIXED.TXT", std::string("one\r\ntwo\rthree\nfour\r\r\nfive\r"));
    FILE* file = std::fopen((folder / "MIXED.TXT").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    TextLineReader reader(file);
    std::string line, all;
    while (reader.Read(line)) all += "[" + line + "]";
    std::fclose(file);
    EXPECT_EQ(all, "[one][two][three][four][][five]");
}

TEST_F(ReloadTest, PathsWithBlanksComeBackWhole) {
    drive.folder.Write("Dir With Space/Car Body.RAW", "Body\r\n0 0 0 1 0 0 0 1 0\r\n");
    WriteHeightPicture("D:\\Dir With Space\\HILL 2.TGA");
    ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
    SetText(Obj(1).name, "Body");
    SetText(Obj(1).sourceFile, "D:\\Dir With Space\\Car Body.RAW");
    ASSERT_EQ(ImportRawFile(Obj(1).sourceFile.c_str(), 0), 1);
    ASSERT_EQ(CreateSceneObject(ObjHeightField, 0), 1);
    ASSERT_TRUE(BuildHeightField("D:\\Dir With Space\\HILL 2.TGA", 0));
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    SetText(Obj(3).texture, "#D:\\Dir With Space\\A 1.GIF");
    SetText(Obj(3).imageMap.file, "MY MAP.GIF");
    Obj(3).imageMap.on = 1;
    SetText(Obj(3).bumpMap.file, "50% B.TGA");
    ASSERT_TRUE(IncrementOmniLightCount());
    const float at[3] = {0, 0, 0};
    InitOmniLight(1, at);
    SetText(OmniLights[1].flare, "MY STAR.FLR");

    SaveAndReload();
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_STREQ(Obj(1).sourceFile.c_str(), "D:\\Dir With Space\\Car Body.RAW");
    EXPECT_EQ(TriangleStores[Obj(1).dataIndex]->lastTriangle, 0);
    EXPECT_STREQ(Obj(2).sourceFile.c_str(), "D:\\DIR WITH SPACE\\HILL 2.TGA");
    EXPECT_STREQ(Obj(3).texture, "#D:\\Dir With Space\\A 1.GIF");
    EXPECT_STREQ(Obj(3).imageMap.file, "MY MAP.GIF");
    EXPECT_STREQ(Obj(3).bumpMap.file, "50% B.TGA");
    EXPECT_STREQ(OmniLights[1].flare.c_str(), "MY STAR.FLR");
    EXPECT_NE(ReadScene("R.SCN").find("#D:\\Dir%20With%20Space\\Car%20Body.RAW 0\r\n"), std::string::npos);
    ExpectStableRoundTrip();
}

TEST_F(ReloadTest, ALoneCrEndsALineAndNeverEntersAName) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    SetText(Obj(2).name, "Crate");
    ASSERT_EQ(WriteSceneFile(ScenePathOf("LF.SCN").c_str(), 0, nullptr), 1);
    // Every third line end of the file a CR alone.
    std::string text = ReadScene("LF.SCN"), mixed;
    int line = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\r\n") == 0) {
            mixed += ++line % 3 == 0 ? "\r" : "\r\n";
            ++i;
        } else {
            mixed += text[i];
        }
    }
    drive.folder.Write("SCENE/MIXED.SCN", mixed);
    EmptyScene();
    ASSERT_EQ(LoadWholeScene(ScenePathOf("MIXED.SCN").c_str()), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_STREQ(Obj(2).name, "Crate");
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(std::strchr(Obj(i).name, '\r'), nullptr);
    EXPECT_EQ(Obj(2).type, ObjBox);
}

TEST_F(ReloadTest, ALineOfAnotherObjectInsideAGroupStaysOutOfIt) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    ASSERT_EQ(CreateSceneObject(ObjBox, 0), 1);
    SetText(Obj(2).name, "Crate");
    SetText(Obj(2).texture, "Wood_Oak");
    Obj(2).translate[0] = 4.5f;
    ASSERT_EQ(WriteSceneFile(ScenePathOf("CUT.SCN").c_str(), 0, nullptr), 1);
    std::string text = ReadScene("CUT.SCN");
    const size_t at = text.find("Object 00002: Wood_Oak");
    ASSERT_NE(at, std::string::npos);
    text.insert(at, "Object -2147483648: 0\r\n");
    drive.folder.Write("SCENE/CUT.SCN", text);
    EmptyScene();
    ASSERT_EQ(LoadWholeScene(ScenePathOf("CUT.SCN").c_str()), 1);
    // Group 2 ends at the foreign line, which is a group of its own; the
    // rest of group 2 is passed over, with a message, and makes no object.
    ASSERT_EQ(ObjectCount, 3);
    EXPECT_FLOAT_EQ(Obj(2).translate[0], 4.5f);
    EXPECT_STREQ(Obj(2).texture, "Default");
    EXPECT_LE(std::strlen(Obj(3).name), 12u);
    EXPECT_STREQ(Obj(3).name, "Object-21474");
    EXPECT_NE(FindMessage("out of their group were passed over"), "");
    for (int i = 1; i <= ObjectCount; ++i) EXPECT_TRUE(IsValidObjectName(Obj(i).name)) << i;
    ExpectStableRoundTrip();
}

TEST_F(ReloadTest, NamesStayWithinTwelveCharacters) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
        SetText(Obj(ObjectCount).name, "ABCDEFGHIJKL");
        AssignUniqueObjectName(ObjectCount);
        EXPECT_TRUE(IsValidObjectName(Obj(ObjectCount).name)) << Obj(ObjectCount).name;
    }
    SetText(Obj(1).name, "Lamp9999");
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    SetText(Obj(4).name, "Lamp9999");
    AssignUniqueObjectName(4);
    EXPECT_TRUE(IsValidObjectName(Obj(4).name)) << Obj(4).name;
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"A", true}, {"ABCDEFGHIJKL", true}, {"ABCDEFGHIJKLM", false}, {"", false},
                 {"A B", false}, {"A\rB", false}, {"A\x7F", false}, {"#;{}\"\\", true}, {"\x82t\x82", true}};
    for (const Case& c : cases) EXPECT_EQ(IsValidObjectName(c.name), c.valid) << c.name;
}

TEST_F(ReloadTest, AnEmptyExtrudedObjectReloads) {
    ASSERT_EQ(CreateSceneObject(ObjExtruded, 0), 1);
    ASSERT_EQ(CreateSceneObject(ObjExtruded, 0), 1);
    for (float a : {0.0f, 1.0f, 2.0f}) AppendObjectVertex(2, a, a * a, 0);
    SaveAndReload();
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_EQ(Obj(1).vertexCount, 0);
    EXPECT_EQ(Obj(2).vertexCount, 3);
    ExpectStableRoundTrip();
}

// States the tools leave that the reader would change: scale parts of 0 (a
// torus drawn with its inner radius on the outer one, a scale tool passing
// zero) or below 0 (typed), texture scales of 0, a selected object hidden
// through its dialog. Each is saved as it reads back.
TEST_F(ReloadTest, ScalesAndFlagsAreSavedAsTheyReadBack) {
    const struct {
        float scale[3], textureScale[3];
        bool hiddenSelected;
        float readScale[3], readTextureScale[3];
    } cases[] = {
        {{4, 0, 4}, {1, 1, 1}, false, {4, 0.0001f, 4}, {1, 1, 1}},
        {{-0.0f, -2, 1e-6f}, {0, -0.0f, -3}, false, {0.0001f, 2, 1e-6f}, {0.0001f, 0.0001f, -3}},
        {{1, 1, 1}, {1, 1, 1}, true, {1, 1, 1}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        EmptyScene();
        ASSERT_EQ(CreateSceneObject(ObjTorus, 0), 1);
        for (int k = 0; k < 3; ++k) Obj(1).scale[k] = c.scale[k], Obj(1).textureScale[k] = c.textureScale[k];
        Obj(1).selected = 1;
        SelectedCount = 1;
        Obj(1).hidden = c.hiddenSelected ? 1 : 0;
        SaveAndReload();
        EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
        for (int k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(Obj(1).scale[k], c.readScale[k]) << k;
            EXPECT_FLOAT_EQ(Obj(1).textureScale[k], c.readTextureScale[k]) << k;
        }
        EXPECT_EQ(Obj(1).selected, c.hiddenSelected ? 0 : 1);
        ExpectStableRoundTrip();
    }
}

// The viewport colour follows the palette in force: a palette setting
// changed in this session (in force at the next start) neither blackens the
// viewports at a load nor loses the user's colour at the next save.
TEST_F(ReloadTest, TheViewportColourComesBackWhateverThePaletteSetting) {
    struct Case {
        int setting, inForce;
    } cases[] = {{256, 256}, {16, 256}, {256, 16}, {16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("setting " + std::to_string(c.setting) + ", in force " + std::to_string(c.inForce));
        ResetInterfaceColors();
        Config.PaletteInterface = static_cast<uint16_t>(c.setting);
        InterfaceColourCount = c.inForce;
        InterfaceColors.viewportIn256 = 229;
        InterfaceColors.ColorViewport = c.inForce == 16 ? InterfaceColors.dark : 229;
        ExpectStableRoundTrip();
        EXPECT_NE(ReadScene("B.SCN").find("ColorViewport=229\r\n"), std::string::npos);
        EXPECT_EQ(InterfaceColors.ColorViewport, c.inForce == 16 ? InterfaceColors.dark : 229);
    }
    InterfaceColourCount = 256;
    Config.PaletteInterface = 256;
    ResetInterfaceColors();
}

// A file index shared by objects of different sources (a .RAW file and
// triangles of the scene's own): each reads its own triangles, and the
// scene saves and reloads as it was (the second read the first's store and
// its own triangle lines as fields).
TEST_F(ReloadTest, ObjectsOfDifferentSourcesUnderOneStoreNumberReadTheirOwn) {
    drive.folder.Write("SCENE/ONE.RAW", "Body\r\n0 0 0 1 0 0 0 1 0\r\n");
    ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
    SetText(Obj(1).name, "Body");
    SetText(Obj(1).sourceFile, "D:\\SCENE\\ONE.RAW");
    ASSERT_EQ(ImportRawFile(Obj(1).sourceFile.c_str(), 0), 1);
    ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
    ASSERT_EQ(ReserveTriangleStore(), 1);
    const float a[3] = {0, 0, 0}, b[3] = {2, 0, 0}, c[3] = {0, 2, 0};
    for (int t = 0; t < 3; ++t) ASSERT_EQ(StoreRawTriangle(a, b, c, t), 1);
    ASSERT_EQ(WriteSceneFile(ScenePathOf("TWO.SCN").c_str(), 0, nullptr), 1);
    std::string text = ReadScene("TWO.SCN");
    const size_t at = text.find("Object 00002: 1\r\nObject 00002: 3\r\n");   // store 1, 3 triangles
    ASSERT_NE(at, std::string::npos) << text;
    text[at + 14] = '0';
    drive.folder.Write("SCENE/TWO.SCN", text);
    EmptyScene();
    ClearRecordedMessages();
    ASSERT_EQ(LoadWholeScene(ScenePathOf("TWO.SCN").c_str()), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    ASSERT_EQ(ObjectCount, 2);
    EXPECT_NE(Obj(1).dataIndex, Obj(2).dataIndex);
    EXPECT_EQ(TriangleStores[Obj(1).dataIndex]->lastTriangle, 0);
    EXPECT_EQ(TriangleStores[Obj(2).dataIndex]->lastTriangle, 2);
    ExpectStableRoundTrip();
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
}

TEST_F(ReloadTest, ZoomsComeBackAsSavedAndTheZoomCommandsTakeTheLimits) {
    ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    Viewports[0].zoom = 17290;   // a zone zoom goes beyond 10000
    Viewports[1].zoom = 20000;
    Viewports[2].zoom = -45;
    SaveAndReload();
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    EXPECT_FLOAT_EQ(Viewports[0].zoom, 17290);
    EXPECT_FLOAT_EQ(Viewports[1].zoom, 20000);
    EXPECT_FLOAT_EQ(Viewports[2].zoom, -45);
    for (int v = 1; v <= 2; ++v) ChangeViewportZoom(v, Viewports[v].zoom * 0.15f, '+', 0);
    EXPECT_FLOAT_EQ(Viewports[1].zoom, 13000);   // cut to 10000, then 15 % of 20000 added
    EXPECT_FLOAT_EQ(Viewports[2].zoom, 51.75f);
    ExpectStableRoundTrip();
}

TEST_F(ReloadTest, AGammaPovRayRefusesIsNotTakenFromAFile) {
    RayGlobal.assumedGamma = 0;
    ASSERT_EQ(WriteSceneFile(ScenePathOf("G.SCN").c_str(), 0, nullptr), 1);
    RayGlobal.assumedGamma = 1.8f;
    ASSERT_EQ(LoadWholeScene(ScenePathOf("G.SCN").c_str()), 1);
    EXPECT_FLOAT_EQ(RayGlobal.assumedGamma, 1.8f);
    EXPECT_NE(FindMessage("Assumed gamma 0 refused"), "");
}

}  // namespace

namespace {

TEST_F(ReloadTest, TheFreeMemoryCounterFollowsTheObjects) {
    const uint32_t kept = FreeMemoryAtStart;
    FreeMemoryAtStart = 0xFFFFFFFFu;   // a host with more memory than the panel shows
    const uint32_t empty = FreeMemoryCounterKb();
    EXPECT_LE(empty, 99999u);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(CreateSceneObject(ObjSphere, 0), 1);
    const uint32_t full = FreeMemoryCounterKb();
    const uint32_t records = static_cast<uint32_t>(3000 * sizeof(SceneObject) / 1024);
    EXPECT_GE(empty - full, records);
    EXPECT_LE(empty - full, records + 1);
    EmptyScene();
    EXPECT_EQ(FreeMemoryCounterKb(), empty);
    FreeMemoryAtStart = 50000 * 1024;   // less than the panel holds: shown as it is
    EXPECT_EQ(FreeMemoryCounterKb(), (50000 * 1024 - TrackedAllocationTotal) / 1024);
    FreeMemoryAtStart = kept;
}

}  // namespace
