// Feeds arbitrary bytes to the scene reader: both passes, then the POV-Ray
// file of what was loaded, a merge of the same file into it, then a save.
// The bytes are also the .RAW, .LTH and .PPF file a scene line may name
// ("#F:\IN.RAW"). Nothing may crash and nothing read may break the tables.
// Seed corpus: tests/fixtures/scene and generated scenes (README).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "modeller/core/config.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_file.h"
#include "modeller/core/scene_object.h"
#include "modeller/render/pov_writer.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "fuzz_drive.h"

namespace {


void Write(const char* name, const uint8_t* data, size_t size) {
    FILE* file = std::fopen((FuzzDriveFolder() + "/" + name).c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
}

// Every reference the tables hold must point at something that exists.
void CheckTables() {
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (o.type == ObjRawTriangles || o.type == ObjHeightField) {
            if (o.dataIndex < 0 || o.dataIndex > LastTriangleStore) std::abort();
        } else if (o.type == ObjBSplinePath) {
            if (o.dataIndex < 0 || o.dataIndex > LastBSplinePath || !BSplinePaths[o.dataIndex]) std::abort();
        }
        if (o.csgPartner < 0 || o.csgPartner > ObjectCount) std::abort();
        int32_t nodes = 0;
        for (const VertexNode* n = o.vertexHead; n; n = n->next) ++nodes;
        if (nodes != o.vertexCount) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzDriveFolder();
    // The headless poll budget counts one input's waits, not the whole run's
    // (every redraw polls for an abort).
    std::string noScript;
    TestLoadInputScript("", noScript);
    Write("IN.SCN", data, size);
    Write("IN.RAW", data, size);
    ClearRecordedMessages();
    LoadWholeScene("F:\\IN.SCN");
    CheckTables();
    DosMakeDirectory("F:\\POV");
    Config.PathToPovScene = "F:\\POV";
    Config.PathToRenderImage = "F:\\POV";
    SceneFileName = "OUT.SCN";
    WritePovScene();
    LoadSceneFile("F:\\IN.SCN", 0, 1, 0);
    CheckTables();
    WriteSceneFile("F:\\OUT.SCN", 0, nullptr);
    ImportRawFile("F:\\IN.RAW", 1);
    ReadLatheFile("F:\\IN.RAW");
    ReadBezierPatchFile("F:\\IN.RAW");
    CheckTables();
    EmptyScene();
    return 0;
}
