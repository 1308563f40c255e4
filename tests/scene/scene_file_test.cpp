#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/edit/camera_data.h"
#include "modeller/edit/light_data.h"
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/window.h"
#include "modeller/views/viewport_data.h"
#include "platform/dos.h"
#include "scene_fixture.h"

namespace {

std::string WithoutCarriageReturns(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}

using SceneFileTest = SceneTest;

// The exact text of the format. Regenerate on purpose with
// MIRDAN_UPDATE_GOLDEN=1 after a deliberate change of the format.
TEST_F(SceneFileTest, GoldenFilePinsTheFormat) {
    BuildFullScene();
    SceneFileName = "FULL.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("FULL.SCN").c_str(), 0, nullptr), 1);
    std::string written = ReadScene("FULL.SCN");
    std::string golden = std::string(MIRDAN_FIXTURES_DIR) + "/scene/full.scn";
    if (std::getenv("MIRDAN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << written;
    EXPECT_EQ(written, ReadHostFile(golden)) << "written file: " << HostScene("FULL.SCN");
    EXPECT_EQ(written.find('\n'), written.find("\r\n") + 1);   // CR LF line ends
}

TEST_F(SceneFileTest, SaveLoadSaveIsByteForByteTheSame) {
    BuildFullScene();
    SceneFileName = "FULL.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("A.SCN").c_str(), 0, nullptr), 1);
    int32_t objects = ObjectCount, stores = LastTriangleStore, paths = LastBSplinePath;

    ASSERT_EQ(LoadWholeScene(ScenePathOf("A.SCN").c_str()), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    EXPECT_EQ(ObjectCount, objects);
    EXPECT_EQ(LastTriangleStore, stores);
    EXPECT_EQ(LastBSplinePath, paths);
    EXPECT_EQ(SelectedCount, 2);
    ASSERT_EQ(WriteSceneFile(ScenePathOf("B.SCN").c_str(), 0, nullptr), 1);
    EXPECT_EQ(ReadScene("A.SCN"), ReadScene("B.SCN"));

    // Spot checks of what came back.
    EXPECT_EQ(ObjectTable[3]->csgPartner, 1);
    EXPECT_EQ(ObjectTable[3]->csgInverse, 1);
    EXPECT_EQ(ObjectTable[ObjectCount - 1]->dataIndex, ObjectTable[10]->dataIndex);   // the copy shares
    EXPECT_FLOAT_EQ(OmniLights[2].fadeDistance, 12.5f);
    EXPECT_EQ(SpotLightsHidden, 1);
    EXPECT_EQ(CurrentCamera, 2);
    EXPECT_EQ(CameraTable[2].reserved, 7);
    EXPECT_EQ(ObjectTable[2]->finishOn[FinishSpecular], 1);
    EXPECT_FLOAT_EQ(ObjectTable[1]->translate[2], 123.5f);   // "%.4g" keeps four digits
}

TEST_F(SceneFileTest, LfAndCrLfCopiesLoadAlike) {
    BuildFullScene();
    SceneFileName = "FULL.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("CRLF.SCN").c_str(), 0, nullptr), 1);
    std::string crlf = ReadScene("CRLF.SCN");
    drive.folder.Write("SCENE/LF.SCN", WithoutCarriageReturns(crlf));
    ASSERT_EQ(LoadWholeScene(ScenePathOf("LF.SCN").c_str()), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    ASSERT_EQ(WriteSceneFile(ScenePathOf("AGAIN.SCN").c_str(), 0, nullptr), 1);
    EXPECT_EQ(ReadScene("AGAIN.SCN"), crlf);
}

TEST_F(SceneFileTest, EmptySceneHasNoDisplayLinesAndNoGroups) {
    SceneFileName = "EMPTY.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("EMPTY.SCN").c_str(), 0, nullptr), 1);
    std::string text = ReadScene("EMPTY.SCN");
    EXPECT_EQ(text.find("Display_"), std::string::npos);
    EXPECT_NE(text.find("Nb-Object: 0\r\n\r\n[EndInitSection]\r\n\r\nEnd of file: EMPTY.SCN\r\n"), std::string::npos);
}

TEST_F(SceneFileTest, SelectionSaveKeepsTableNumbers) {
    for (int k = 0; k < 4; ++k) CreateSceneObject(ObjBox, 0);
    ObjectTable[2]->selected = ObjectTable[4]->selected = 1;
    ObjectTable[3]->selected = 1, ObjectTable[3]->hidden = 1;   // hidden: left out
    SelectedCount = 3;
    ASSERT_EQ(WriteSceneFile(ScenePathOf("SEL.SCN").c_str(), 1, nullptr), 1);
    std::string text = ReadScene("SEL.SCN");
    EXPECT_NE(text.find("Nb-Object: 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Object 00002: 2\r\n"), std::string::npos);
    EXPECT_NE(text.find("Object 00004: 2\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Object 00001:"), std::string::npos);
    EXPECT_EQ(text.find("Object 00003:"), std::string::npos);
}

TEST_F(SceneFileTest, SavingTwiceKeepsThePreviousVersionAsBackup) {
    CreateSceneObject(ObjSphere, 0);
    SceneFileName = "TWICE.SCN";
    SceneDirectory = "D:\\SCENE\\";
    ASSERT_EQ(SaveSceneFile(1, 0), 1);
    std::string first = ReadScene("TWICE.SCN");
    CreateSceneObject(ObjCone, 0);
    ASSERT_EQ(SaveSceneFile(1, 0), 1);
    EXPECT_EQ(ReadScene("TWICE.BAK"), first);
    std::string second = ReadScene("TWICE.SCN");
    CreateSceneObject(ObjBox, 0);
    ASSERT_EQ(SaveSceneFile(1, 0), 1);
    EXPECT_EQ(ReadScene("TWICE.BAK"), second);
    EXPECT_EQ(SceneBackupPath("D:\\SCENE.V2\\HOUSE.SCN"), "D:\\SCENE.V2\\HOUSE.BAK");
    EXPECT_EQ(SceneBackupPath("D:\\SCENE\\NOEXT"), "D:\\SCENE\\NOEXT.BAK");
}

TEST_F(SceneFileTest, OverwriteQuestionCancelWritesNothing) {
    CreateSceneObject(ObjSphere, 0);
    SceneFileName = "ASK.SCN";
    SceneDirectory = "D:\\SCENE\\";
    drive.folder.Write("SCENE/ASK.SCN", "old");
    MessageBoxAutoAnswer = 1;
    EXPECT_EQ(SaveSceneFile(0, 0), 0);
    EXPECT_EQ(ReadScene("ASK.SCN"), "old");
    EXPECT_NE(FindMessage("Overwrite scene on disk"), "");
}

TEST_F(SceneFileTest, UnnamedSceneIsNotSaved) {
    CreateSceneObject(ObjSphere, 0);
    EXPECT_EQ(SaveSceneFile(1, 0), 0);
    EXPECT_FALSE(drive.folder.Exists("SCENE/NONAME.SCN"));
    EXPECT_EQ(SaveSceneFile(1, 1), 0);   // nothing selected
    EXPECT_NE(FindMessage("None selected !"), "");
}

TEST_F(SceneFileTest, FailedSaveKeepsSceneAndBackup) {
    drive.folder.Write("SCENE/KEEP.SCN", "previous scene");
    drive.folder.Write("SCENE/KEEP.BAK", "older scene");
    BuildFullScene();
    SceneFileName = "KEEP.SCN";

    // A full disk: a file-size limit far below the scene's size.
    struct sigaction ignore = {}, old = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &tiny);
    int result = WriteSceneFile(ScenePathOf("KEEP.SCN").c_str(), 0, ScenePathOf("KEEP.BAK").c_str());
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_NE(FindMessage("Can't write the scene file"), "");

    // A folder that cannot be written.
    ClearRecordedMessages();
    chmod((drive.root + "/SCENE").c_str(), 0555);
    if (geteuid() != 0) {
        EXPECT_EQ(WriteSceneFile(ScenePathOf("KEEP.SCN").c_str(), 0, ScenePathOf("KEEP.BAK").c_str()), 0);
        EXPECT_NE(FindMessage("Can't create the scene file"), "");
    }
    chmod((drive.root + "/SCENE").c_str(), 0755);
    EXPECT_EQ(ReadScene("KEEP.SCN"), "previous scene");
    EXPECT_EQ(ReadScene("KEEP.BAK"), "older scene");
}

}  // namespace
