/*
 * Checks the global scene tables for consistency and tests that a scene survives saving and
 * loading. ExpectSceneInvariants walks the object table, counts the users of each triangle store
 * and path, and judges those counts after the walk. ExpectSceneReloadsAsSaved saves, empties,
 * loads and saves again, comparing the two texts and the SourcedGeometry sums, then writes the
 * POV-Ray file and may pass it to ExpectCleanTinyRender. Both of these work on program globals
 * such as Config, so they keep the old values and put them back at the end.
 */
#include "support/scene_invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/option_file.h"
#include "modeller/render/pov_writer.h"
#include "modeller/render/render_options.h"
#include "modeller/render/scene_settings.h"
#include "modeller/render/texture_library.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "platform/video.h"
#include "support/povray_run.h"
#include "support/temp_folder.h"

void ExpectSceneInvariants() {
    // These checks are fatal because the loops below index the table by this count and dereference
    // each entry.
    ASSERT_GE(ObjectCount, 0);
    ASSERT_LE(ObjectCount, ObjectCapacity);
    for (int32_t i = 1; i <= ObjectCount; ++i) ASSERT_NE(ObjectTable[i], nullptr) << "object " << i;
    // Objects sit in slots 1 to ObjectCount, so with three objects slot 4 must be null. A full
    // table has no free slot to check.
    if (ObjectCount < ObjectCapacity) {
        EXPECT_EQ(ObjectTable[ObjectCount + 1], nullptr) << "record past the count";
    }

    int selected = 0;
    std::set<std::string> names;
    std::vector<int> storeUsers(TriangleStoreCapacity, 0), pathUsers(BSplinePathCapacity, 0);
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        SCOPED_TRACE("object " + std::to_string(i) + " \"" + o.name + "\"");
        if (o.selected) ++selected;
        EXPECT_LE(o.selected, 1);

        EXPECT_NE(o.name[0], '\0') << "empty name";
        EXPECT_EQ(std::strchr(o.name, ' '), nullptr) << "blank in a name";
        EXPECT_TRUE(names.insert(o.name).second) << "name used twice";

        EXPECT_LE(o.csgRole, CsgMerge);
        // Object numbers start at 1, which leaves 0 to mean no partner. Any role other than these
        // two needs one: if object 3 names object 1 as its partner, object 1 must have the role
        // CsgBase.
        if (o.csgRole == CsgNone || o.csgRole == CsgBase) {
            EXPECT_EQ(o.csgPartner, 0) << "partner without an operation";
        } else {
            EXPECT_NE(o.csgPartner, i) << "its own partner";
            EXPECT_GE(o.csgPartner, 1);
            EXPECT_LE(o.csgPartner, ObjectCount);
            // The range is tested again because a failed EXPECT does not stop the function, and a
            // bad number would index outside the table.
            if (o.csgPartner >= 1 && o.csgPartner <= ObjectCount) {
                EXPECT_EQ(ObjectTable[o.csgPartner]->csgRole, CsgBase) << "partner is no base";
            }
        }
        if (o.csgRole == CsgNone) {
            EXPECT_EQ(o.csgInverse, 0) << "inverse flag without an operation";
        }

        // A negative dataIndex means no triangles were built, so such an object counts as no
        // store's user.
        if ((o.type == ObjRawTriangles || o.type == ObjHeightField) && o.dataIndex >= 0) {
            EXPECT_LE(o.dataIndex, LastTriangleStore) << "store past the last";
            if (o.dataIndex < TriangleStoreCapacity) ++storeUsers[static_cast<size_t>(o.dataIndex)];
        }
        if (o.type == ObjBSplinePath) {
            EXPECT_GE(o.dataIndex, 0) << "path object without a path";
            EXPECT_LE(o.dataIndex, LastBSplinePath);
            if (o.dataIndex >= 0 && o.dataIndex < BSplinePathCapacity) {
                ++pathUsers[static_cast<size_t>(o.dataIndex)];
                EXPECT_NE(BSplinePaths[o.dataIndex], nullptr);
            }
        }

        int32_t length = 0;
        const VertexNode* last = nullptr;
        // The bound ends the walk on a list linked into a ring. With a vertexCount of 4 it gives
        // up at 6 nodes, and the count check below fails instead of the test hanging.
        for (const VertexNode* n = o.vertexHead; n && length <= o.vertexCount + 1; n = n->next) last = n, ++length;
        if (o.vertexHead) {
            EXPECT_EQ(length, o.vertexCount) << "vertex count against its list";
            EXPECT_EQ(last, o.vertexTail) << "vertex list tail";
        } else {
            EXPECT_EQ(o.vertexTail, nullptr);
        }
    }
    EXPECT_EQ(SelectedCount, selected) << "SelectedCount against the flags";
    // LastTriangleStore is an index, so the loop includes it. Several objects may share one store,
    // but a store nobody uses is an error; a B-spline path, in the next loop, must have exactly
    // one user.
    for (int32_t k = 0; k <= LastTriangleStore && k < TriangleStoreCapacity; ++k) {
        EXPECT_GE(storeUsers[static_cast<size_t>(k)], 1) << "triangle store " << k << " without a user";
    }
    for (int32_t k = 0; k <= LastBSplinePath && k < BSplinePathCapacity; ++k) {
        EXPECT_EQ(pathUsers[static_cast<size_t>(k)], 1) << "B-spline path " << k << " users";
    }
}

std::string SourcedGeometry() {
    std::string text;
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if ((o.type != ObjRawTriangles && o.type != ObjHeightField) || o.sourceFile[0] == '@') continue;
        if (o.dataIndex < 0 || o.dataIndex > LastTriangleStore || TriangleStores[o.dataIndex] == nullptr) continue;
        const TriangleStore& s = *TriangleStores[o.dataIndex];
        double sums[3] = {0, 0, 0};
        // The weights 1, 2 and 3 make the sums notice corners that trade places. For x values 5,
        // 7, 9 the sum is 5 + 14 + 27 = 46, for 7, 5, 9 it is 7 + 10 + 27 = 44, where plain sums
        // would both be 21.
        for (int32_t t = 0; t <= s.lastTriangle && t < TrianglesPerStore; ++t)
            for (int k = 0; k < 3; ++k) sums[k] += s.first[t][k] + 2.0 * s.second[t][k] + 3.0 * s.third[t][k];
        char line[160];
        // Six significant digits hide smaller differences in the sums from the comparison.
        std::snprintf(line, sizeof line, "%s: %d triangles, %.6g %.6g %.6g\n", o.name, s.lastTriangle + 1, sums[0],
                      sums[1], sums[2]);
        text += line;
    }
    return text;
}

namespace {

// The written .POV rendered by POV-Ray 3.7 through the option file, at 32 x
// 24: no error, no parse warning beyond the 3.0 scene's own. Only with
// MIRDAN_RENDER_TOOL_SCENES set (README): a POV-Ray run for every test that
// ends with this check.
void ExpectCleanTinyRender(const std::string& host, const std::string& dos) {
    // The option text is built from global flags and settings, so the caller's values are kept
    // here while the tiny render's take their place.
    uint8_t flags[RenderOptionFlagCount];
    std::copy(std::begin(RenderOptionFlags), std::end(RenderOptionFlags), flags);
    const std::string raytracer = Config.RaytracerPath;
    const int width = Config.ResolutionX, height = Config.ResolutionY;
    ClearRenderOptionFlags();
    SetRenderOptionFlag(FlagResolutionOther, 1);
    SetRenderOptionFlag(FlagQualityOptimum, 1);
    Config.ResolutionX = 32;
    Config.ResolutionY = 24;
    // The option file goes to the scratch folder under its DOS name; povray, started in that same
    // folder by its host name, finds it as MIRDAN.INI.
    Config.RaytracerPath = dos + "\\";
    EXPECT_EQ(WriteRenderOptionFile(BuildRenderOptionText(RenderFinal, CurrentRenderZone)), 1);
    const PovRayRun run = RunPovRay(host, {"MIRDAN.INI"});
    EXPECT_EQ(run.exitCode, 0) << Describe(run);
    EXPECT_FALSE(run.parseError) << Describe(run);
    // A scene whose objects are all hidden or ignored has none to render.
    std::vector<std::string> warnings = UnexpectedWarnings(run);
    std::erase_if(warnings, [](const std::string& w) { return w.find("No objects in scene") != std::string::npos; });
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front()) << "\n" << Describe(run);
    // The checks above are EXPECTs, which let the function run on, so the settings are restored
    // after a failed render too.
    std::copy(std::begin(flags), std::end(flags), RenderOptionFlags);
    Config.RaytracerPath = raytracer;
    Config.ResolutionX = width;
    Config.ResolutionY = height;
}

}  // namespace

void ExpectSceneReloadsAsSaved(bool render) {
    // A raw-triangle or height-field object whose triangles were never built
    // is a test's own: no tool makes one, and the reader drops it.
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if ((o.type == ObjRawTriangles || o.type == ObjHeightField) && o.dataIndex < 0) return;
    }
    // A folder of its own, through the drive its host path lies on (no
    // mount changes: the test's drives and current folders stay).
    TempFolder scratch;
    // The scene functions take DOS paths while the scratch folder reads by host path, so both
    // names of the folder are needed.
    const std::string dos = DosFromHostPath(scratch.path());
    ASSERT_FALSE(dos.empty()) << scratch.path();
    const std::string savedPath = dos + "\\SAVED.SCN", againPath = dos + "\\AGAIN.SCN";
    // The screen as it was: the load draws the interface.
    std::vector<uint8_t> screen;
    if (VideoPixels() != nullptr)
        screen.assign(VideoPixels(), VideoPixels() + static_cast<size_t>(VideoWidth()) * VideoHeight());
    const int answer = MessageBoxAutoAnswer;
    MessageBoxAutoAnswer = 0;
    TestSetPollBudget(0);   // a load polls for an abort at every object
    const std::string sceneName = SceneFileName, sceneFolder = SceneDirectory;
    ASSERT_EQ(WriteSceneFile(savedPath.c_str(), 0, nullptr), 1);
    // The sums must be taken now, while the original triangles are in memory; the next call
    // empties the scene.
    const std::string saved = scratch.Read("SAVED.SCN"), geometry = SourcedGeometry();
    EmptyScene();
    // Settings go back to their defaults so that one missing from the file shows up as a
    // difference in the second save, rather than surviving in memory.
    ResetSceneSettings();
    ClearRecordedMessages();
    ASSERT_EQ(LoadWholeScene(savedPath.c_str()), 1);
    std::string notes;
    for (int i = 0; i < RecordedMessageCount(); ++i) notes += std::string(RecordedMessageAt(i).text) + "\n";
    EXPECT_EQ(SceneLoadProblemCount, 0) << notes;
    EXPECT_EQ(geometry, SourcedGeometry());
    ASSERT_EQ(WriteSceneFile(againPath.c_str(), 0, nullptr), 1);
    const std::string again = scratch.Read("AGAIN.SCN");
    EXPECT_EQ(WithoutClock(saved), WithoutClock(again));
    const std::string povFolder = Config.PathToPovScene, imageFolder = Config.PathToRenderImage;
    Config.PathToPovScene = Config.PathToRenderImage = dos;
    // The POV-Ray file is named after the scene: SAVED.SCN gives the SAVED.POV read below.
    SceneFileName = "SAVED.SCN";
    render = render || std::getenv("MIRDAN_RENDER_TOOL_SCENES") != nullptr;
    const std::string library = Config.IncludeTexture;
    if (render) {
        // The installation's texture library, its include file in the folder.
        const std::string data = std::string(MIRDAN_SOURCE_DIR) + "/data/TEXTURE/";
        const std::string list = ReadHostFile(data + "MIRDAN.TEX");
        // The list's first line is replaced by the include file's new DOS path. The kept part
        // starts at the first CR LF, so "OLD\r\nA" becomes the path followed by "\r\nA". The list
        // must contain a CR LF, since substr throws when find returns npos.
        scratch.Write("MIRDAN.TEX", dos + "\\MIRDAN.INC" + list.substr(list.find("\r\n")));
        scratch.Write("MIRDAN.INC", ReadHostFile(data + "MIRDAN.INC"));
        Config.IncludeTexture = dos + "\\MIRDAN.TEX";
    }
    // The conditions run in order: an empty scene writes nothing, and the texture include is
    // written before the scene, for a render only.
    if (ObjectCount > 0 && (!render || WriteSceneTextureInclude()) && WritePovScene()) {
        const std::string pov = scratch.Read("SAVED.POV");
        EXPECT_FALSE(HasNonFiniteNumber(pov)) << pov;
        if (render) ExpectCleanTinyRender(scratch.path(), dos);
    }
    Config.PathToPovScene = povFolder;
    Config.PathToRenderImage = imageFolder;
    Config.IncludeTexture = library;
    SceneFileName = sceneName;
    SceneDirectory = sceneFolder;
    MessageBoxAutoAnswer = answer;
    // The pixels go back only if the screen still has its old size; otherwise the copy could run
    // past its end.
    if (!screen.empty() && VideoPixels() != nullptr && screen.size() == static_cast<size_t>(VideoWidth()) * VideoHeight())
        std::copy(screen.begin(), screen.end(), VideoPixels());
}
