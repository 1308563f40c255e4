/*
 * Saves scenes to the fixture's temporary drive and checks the bytes, the recorded messages and
 * the state a reload leaves behind. The tests work through program-wide globals such as
 * ObjectTable, SelectedCount and SceneFileName, so they set those by hand before a save and read
 * them again after a load. WriteSceneFile is called directly where the text or a failed write
 * matters. SaveSceneFile is used where naming, the overwrite question or the backup matters.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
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
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line reads it. A run with the variable set therefore compares the text
    // with itself, so look at the changed fixture before keeping it.
    if (std::getenv("MIRDAN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << written;
    EXPECT_EQ(written, ReadHostFile(golden)) << "written file: " << HostScene("FULL.SCN");
    // Looks at the first line end only: for "ab\r\n" the LF is at 3 and the pair at 2, so 3 == 2 +
    // 1. A bare LF ahead of the first pair breaks the equality.
    EXPECT_EQ(written.find('\n'), written.find("\r\n") + 1);   // CR LF line ends
}

TEST_F(SceneFileTest, SaveLoadSaveIsByteForByteTheSame) {
    BuildFullScene();
    SceneFileName = "FULL.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("A.SCN").c_str(), 0, nullptr), 1);
    // Taken before the load, which replaces these globals. There is no emptying step in between,
    // so a load that added to the scene instead of replacing it would show up as larger counts.
    int32_t objects = ObjectCount, stores = LastTriangleStore, paths = LastBSplinePath;

    ASSERT_EQ(LoadWholeScene(ScenePathOf("A.SCN").c_str()), 1);
    EXPECT_EQ(SceneLoadProblemCount, 0) << FindMessage("Scene");
    EXPECT_EQ(ObjectCount, objects);
    EXPECT_EQ(LastTriangleStore, stores);
    EXPECT_EQ(LastBSplinePath, paths);
    EXPECT_EQ(SelectedCount, 2);
    ASSERT_EQ(WriteSceneFile(ScenePathOf("B.SCN").c_str(), 0, nullptr), 1);
    // The two files have different names, so the text must not depend on the path passed to the
    // writer.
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

// Triangle lines are written as printf writes "Object %05d: %.7g ..." CR LF:
// floats of random bits (tiny, huge, denormal, both zeros), short decimals
// and ties, through a store large enough for several 64 KB blocks.
TEST_F(SceneFileTest, TriangleLinesAreAsPrintfWritesThem) {
    ASSERT_EQ(CreateSceneObject(ObjRawTriangles, 0), 1);
    ASSERT_TRUE(ReserveTriangleStore());
    // A fixed seed gives the same sequence on each run. The multiplication wraps modulo 2^64, and
    // the upper 32 bits are returned because the low bits of such a generator repeat after short
    // periods.
    uint64_t state = 99;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state >> 32);
    };
    auto value = [&]() -> float {
        float f;
        switch (next() % 4) {
        case 0: {
            const uint32_t bits = next();
            std::memcpy(&f, &bits, sizeof f);
            // Bit patterns that are NaN or infinite are swapped for minus zero, which also makes
            // sure that "-0" turns up among the lines.
            return std::isfinite(f) ? f : -0.0f;
        }
        case 1: return static_cast<float>(static_cast<int>(next() % 200001) - 100000) / 1000.0f;
        // An odd number divided by a power of two up to 2^13 has an exact decimal ending in 5,
        // which yields the ties. For example 129 / 128 = 1.0078125 has eight digits, and "%.7g"
        // must round it to the even 1.007812.
        case 2: return std::ldexp(static_cast<float>(next() % 4096 | 1), -static_cast<int>(next() % 14));
        // A whole number below 2^24 fits a float exactly; the scaling by 2^-60 to 2^19 then
        // spreads it over small and large magnitudes.
        default: return std::ldexp(static_cast<float>(next() % 16777216), static_cast<int>(next() % 80) - 60);
        }
    };
    // Even the shortest line, nine one-digit values, takes 33 bytes, so the triangles fill at
    // least 99000 bytes and cross a block boundary.
    const int32_t count = 3000;
    std::string expected;
    char line[400];
    for (int32_t t = 0; t < count; ++t) {
        float v[9];
        for (float& x : v) x = value();
        ASSERT_TRUE(StoreRawTriangle(v, v + 3, v + 6, t));
        std::snprintf(line, sizeof line, "Object %05d: %.7g %.7g %.7g %.7g %.7g %.7g %.7g %.7g %.7g\r\n", 1, v[0], v[1],
                      v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
        expected += line;
    }
    ObjectTable[1]->dataIndex = LastTriangleStore;
    SceneFileName = "TRI.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("TRI.SCN").c_str(), 0, nullptr), 1);
    const std::string written = ReadScene("TRI.SCN");
    const std::string head = "Object 00001: " + std::to_string(count) + "\r\n";
    const size_t at = written.find(head);
    // Must stop the test here: npos plus the length of head would wrap round to a small offset and
    // compare unrelated text.
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(written.substr(at + head.size(), expected.size()), expected);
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
    // The writer puts CR LF back whatever line ends the loaded file had.
    EXPECT_EQ(ReadScene("AGAIN.SCN"), crlf);
}

TEST_F(SceneFileTest, EmptySceneHasNoDisplayLinesAndNoGroups) {
    SceneFileName = "EMPTY.SCN";
    ASSERT_EQ(WriteSceneFile(ScenePathOf("EMPTY.SCN").c_str(), 0, nullptr), 1);
    std::string text = ReadScene("EMPTY.SCN");
    EXPECT_EQ(text.find("Display_"), std::string::npos);
    // One unbroken string, so anything written between the zero count and the closing line fails
    // the test.
    EXPECT_NE(text.find("Nb-Object: 0\r\n\r\n[EndInitSection]\r\n\r\nEnd of file: EMPTY.SCN\r\n"), std::string::npos);
}

TEST_F(SceneFileTest, SelectionSaveKeepsTableNumbers) {
    for (int k = 0; k < 4; ++k) CreateSceneObject(ObjBox, 0);
    ObjectTable[2]->selected = ObjectTable[4]->selected = 1;
    ObjectTable[3]->selected = 1, ObjectTable[3]->hidden = 1;   // hidden: left out
    // The flags were set directly, so the counter is set to match. It includes the hidden object,
    // yet the file must say 2: the count written is that of the objects saved.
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
    // The dot in the folder name must not be taken for the extension; cutting at the first dot
    // would give D:\SCENE.BAK.
    EXPECT_EQ(SceneBackupPath("D:\\SCENE.V2\\HOUSE.SCN"), "D:\\SCENE.V2\\HOUSE.BAK");
    EXPECT_EQ(SceneBackupPath("D:\\SCENE\\NOEXT"), "D:\\SCENE\\NOEXT.BAK");
}

TEST_F(SceneFileTest, OverwriteQuestionCancelWritesNothing) {
    CreateSceneObject(ObjSphere, 0);
    SceneFileName = "ASK.SCN";
    SceneDirectory = "D:\\SCENE\\";
    drive.folder.Write("SCENE/ASK.SCN", "old");
    // Answers the question in advance; 1 stands for cancel here.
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
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error the writer can report.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    // Lowers the soft limit only, so the process may raise it again without privileges.
    tiny.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &tiny);
    int result = WriteSceneFile(ScenePathOf("KEEP.SCN").c_str(), 0, ScenePathOf("KEEP.BAK").c_str());
    // Restored before any check, since the limit holds for the whole process and would also cut
    // off test output sent to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_NE(FindMessage("Can't write the scene file"), "");

    // A folder that cannot be written.
    ClearRecordedMessages();
    chmod((drive.root + "/SCENE").c_str(), 0555);
    // Root ignores the permission bits and would succeed in writing, so the check is skipped for
    // it.
    if (geteuid() != 0) {
        EXPECT_EQ(WriteSceneFile(ScenePathOf("KEEP.SCN").c_str(), 0, ScenePathOf("KEEP.BAK").c_str()), 0);
        EXPECT_NE(FindMessage("Can't create the scene file"), "");
    }
    chmod((drive.root + "/SCENE").c_str(), 0755);
    // Read after both failures, so a writer that truncates or renames the old files before the new
    // one is complete is caught in either case.
    EXPECT_EQ(ReadScene("KEEP.SCN"), "previous scene");
    EXPECT_EQ(ReadScene("KEEP.BAK"), "older scene");
}

}  // namespace
