// Broken scene files, one small fixture per fault: each loads what is sound,
// reports the rest in one box, and never crashes.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "scene_fixture.h"
#include "support/scene_invariants.h"
#include "support/temp_folder.h"

namespace {

struct BadFile {
    const char* file;
    int objects;                  // objects loaded
    const char* message;          // part of the report; "" = no report expected
    std::function<void()> check;  // more about what was loaded
    bool noteAgain = false;       // a broken file the scene names is noted at every load
};

SceneObject& Obj(int i) { return *ObjectTable[i]; }

const BadFile BadFiles[] = {
    {"truncated.scn", 2, "",   // a group cut short keeps its defaults, without a message
     [] {
         EXPECT_FLOAT_EQ(Obj(2).translate[2], 3);
         EXPECT_EQ(Obj(2).color, 7);
         EXPECT_STREQ(Obj(2).name, "Object00002");   // G10 never came
     }},
    {"blank_line_in_group.scn", 2, "",
     [] {
         EXPECT_STREQ(Obj(1).name, "Obj1");
         EXPECT_STREQ(Obj(2).name, "Obj2");
     }},
    {"bad_viewport.scn", 2, "no viewport 0 to 3",
     [] {
         EXPECT_EQ(CurrentViewport, 0);
         EXPECT_FLOAT_EQ(Viewports[0].zoom, ViewportMinZoom);   // a zoom of 0 is brought into range
     }},
    {"bad_camera.scn", 2, "Current camera 5", [] { EXPECT_EQ(CurrentCamera, 1); }},
    {"bad_store.scn", 1, "triangle store 99 out of range",
     [] {
         EXPECT_STREQ(Obj(1).name, "Obj2");
         EXPECT_EQ(LastTriangleStore, -1);
     }},
    {"bad_partner.scn", 2, "CSG partner 7",
     [] {
         EXPECT_EQ(Obj(1).csgRole, CsgBase);
         EXPECT_EQ(Obj(2).csgRole, CsgNone);
         EXPECT_EQ(Obj(2).csgPartner, 0);
     }},
    {"bad_light.scn", 2, "looks_like light 9",
     [] {
         EXPECT_EQ(Obj(1).looksLike, 0);
         EXPECT_EQ(Obj(1).looksLikeKind, 0);
         EXPECT_EQ(Obj(2).looksLikeKind, 0);   // kind 99 is no light kind
         EXPECT_EQ(FogLayers[0].r, 255);       // layer 7: nothing changed
         EXPECT_EQ(FogLayers[4].r, 255);
     }},
    {"bad_type.scn", 1, "unknown type 23",
     [] {
         EXPECT_STREQ(Obj(1).name, "Obj3");   // the next object loads whole
         EXPECT_FLOAT_EQ(Obj(1).translate[1], 2);
     }},
    {"over_capacity.scn", 3, "More than 30 omni lights",
     [] {
         EXPECT_EQ(OmniLightCount, 30);
         EXPECT_EQ(CameraCount, 10);
         EXPECT_EQ(TriangleStores[Obj(1).dataIndex]->lastTriangle, 1);
         EXPECT_EQ(BSplinePaths[Obj(2).dataIndex]->lastVertex, 3);
         EXPECT_STREQ(Obj(3).name, "Obj3");
     }},
    {"nan_inf.scn", 2, "refused",
     [] {
         EXPECT_FLOAT_EQ(OmniLights[1].location[0], 0);
         EXPECT_FLOAT_EQ(OmniLights[1].fadeDistance, 100);
         for (int k = 0; k < 3; ++k) {
             EXPECT_TRUE(std::isfinite(Obj(1).translate[k]));
             EXPECT_TRUE(std::isfinite(Obj(1).scale[k]));
         }
         EXPECT_FLOAT_EQ(Obj(1).scale[2], 2);
         EXPECT_FLOAT_EQ(Obj(2).translate[0], 0);   // underflow reads as 0
     }},
    {"long_line.scn", 2, "",
     [] {
         EXPECT_EQ(std::strlen(Obj(1).texture), 32u);
         EXPECT_STREQ(Obj(1).name, "NNNNNNNNNNNN");
         EXPECT_EQ(Obj(1).castShadows, 1);
         EXPECT_STREQ(Obj(2).name, "Obj2");
     }},
    {"bad_raw_line.scn", 2, "no finite number",
     [] {
         ASSERT_GE(Obj(1).dataIndex, 0);
         EXPECT_EQ(TriangleStores[Obj(1).dataIndex]->lastTriangle, 3);
         EXPECT_STREQ(Obj(1).name, "Obj1");   // the scene's name stays
         EXPECT_FLOAT_EQ(Obj(1).scale[0], 1);  // and its scale
     },
     true},
    {"missing_raw.scn", 1, "Obj1 left out", [] { EXPECT_STREQ(Obj(1).name, "Obj2"); }},
    // Groups cut before their data line: a patch is dropped (it is its 16
    // points or nothing), a prism and a lathe keep an empty vertex list.
    {"no_data_line.scn", 4, "left out: its data line is missing",
     [] {
         EXPECT_STREQ(Obj(1).name, "Obj1");
         EXPECT_STREQ(Obj(2).name, "Prism");
         EXPECT_EQ(Obj(2).vertexCount, 0);
         EXPECT_STREQ(Obj(3).name, "Lathe");
         EXPECT_EQ(Obj(3).vertexCount, 0);
         EXPECT_STREQ(Obj(4).name, "Obj5");
     }},
    {"counts_negative.scn", 1, "triangle count -5", [] { EXPECT_STREQ(Obj(1).name, "Obj3"); }},
    // Marker sizes of 0 or above 52 become 3, a negative area circle radius 1.
    {"light_sizes.scn", 0, "",
     [] {
         EXPECT_EQ(OmniLights[1].size, 3);
         EXPECT_EQ(OmniLights[2].size, 52);
         EXPECT_EQ(SpotLights[1].size, 3);
         EXPECT_EQ(CylindricalLights[1].size, 3);
         EXPECT_EQ(AreaLights[1].size, 3);
         EXPECT_FLOAT_EQ(AreaLights[1].radius, 1);
         EXPECT_EQ(AreaLights[2].size, 1);
         EXPECT_FLOAT_EQ(AreaLights[2].radius, 0.5f);
     }},
};

class BadInputTest : public SceneTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadInputTest, LoadsWhatIsSoundAndReportsTheRest) {
    const BadFile& bad = GetParam();
    std::filesystem::copy(std::string(MIRDAN_FIXTURES_DIR) + "/scene/bad", drive.root,
                          std::filesystem::copy_options::recursive);
    std::string path = std::string("D:\\") + bad.file;
    ASSERT_EQ(LoadWholeScene(path.c_str()), 1);
    EXPECT_EQ(ObjectCount, bad.objects);
    if (bad.message[0]) {
        EXPECT_GT(SceneLoadProblemCount, 0);
        EXPECT_NE(FindMessage(bad.message), "") << "last box: "
                                                << (RecordedMessageCount() ? RecordedMessageAt(RecordedMessageCount() - 1).text : "");
    } else {
        EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    }
    if (ObjectCount == bad.objects) bad.check();
    // What was loaded saves, loads again without a problem and saves again
    // the same.
    SceneFileName = "AGAIN.SCN";
    ASSERT_EQ(WriteSceneFile("D:\\AGAIN.SCN", 0, nullptr), 1);
    ClearRecordedMessages();
    ASSERT_EQ(LoadWholeScene("D:\\AGAIN.SCN"), 1);
    EXPECT_EQ(ObjectCount, bad.objects);
    if (!bad.noteAgain) {
        EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    }
    ASSERT_EQ(WriteSceneFile("D:\\TWICE.SCN", 0, nullptr), 1);
    EXPECT_EQ(WithoutClock(ReadHostFile(drive.root + "/AGAIN.SCN")), WithoutClock(ReadHostFile(drive.root + "/TWICE.SCN")));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BadInputTest, ::testing::ValuesIn(BadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '_') c = 'X';
                             return name;
                         });

}  // namespace

namespace {

// Files without one line of a scene are refused whole, loaded or merged:
// one box, and the scene in memory saves as it did before.
TEST_F(SceneTest, AFileWithoutASceneLineIsRefusedAndTheSceneStays) {
    const std::string gif = ReadHostFile(std::string(MIRDAN_FIXTURES_DIR) + "/images/render.gif");
    struct NotAScene {
        const char* label;
        std::string bytes;
    } files[] = {
        {"empty", ""},
        {"the header comments only", ";MIRDAN version 1.0 - ascii scene for 3D modeller.\r\n;Date=Friday 03-15-2024.\r\n"},
        {"a picture", gif},
        {"NUL bytes", std::string(4096, '\0')},
        {"a .RAW file", "Body\r\n0 0 0 1 0 0 0 1 0\r\n"},
        {"a text", "Dear user,\nthis is no scene.\n"},
        {"keys in lower case", "nbrendu=3\r\nobject 00001: 1\r\n"},
    };
    BuildFullScene();
    ASSERT_EQ(WriteSceneFile(ScenePathOf("FULL.SCN").c_str(), 0, nullptr), 1);
    const std::string before = WithoutClock(ReadScene("FULL.SCN"));
    for (const NotAScene& f : files) {
        SCOPED_TRACE(f.label);
        drive.folder.Write("SCENE/NOT.SCN", f.bytes);
        for (const int merge : {0, 1}) {
            ClearRecordedMessages();
            EXPECT_EQ(merge ? LoadSceneFile(ScenePathOf("NOT.SCN").c_str(), 0, 1, 0) : LoadWholeScene(ScenePathOf("NOT.SCN").c_str()), 0);
            EXPECT_EQ(RecordedMessageCount(), 1);
            EXPECT_NE(FindMessage("The file D:\\SCENE\\NOT.SCN|isn't a scene file !"), "");
            ASSERT_EQ(WriteSceneFile(ScenePathOf("AFTER.SCN").c_str(), 0, nullptr), 1);
            EXPECT_TRUE(WithoutClock(ReadScene("AFTER.SCN")) == before) << (merge ? "merged" : "loaded");
            EXPECT_EQ(ReadHostFile(HostScene("NOT.SCN")), f.bytes);
        }
    }
    // One scene line is enough: the rest keeps its defaults.
    drive.folder.Write("SCENE/ONE.SCN", "NbRendu=7\r\n");
    ClearRecordedMessages();
    EXPECT_EQ(LoadWholeScene(ScenePathOf("ONE.SCN").c_str()), 1);
    EXPECT_EQ(ObjectCount, 0);
    EXPECT_EQ(NbRendu, 7);
}

}  // namespace
