// Feeds arbitrary bytes to the scene reader: both passes, then the POV-Ray
// file of what was loaded, a merge of the same file into it (which must keep
// what was there), then a save.
// The bytes are also the .RAW, .LTH and .PPF file a scene line may name
// ("#F:\IN.RAW"). Nothing may crash and nothing read may break the tables;
// what loads (and what the imports take) saves, reloads without a note and
// saves again the same, and its POV-Ray file holds no "nan" or "inf".
// Seed corpus: tests/fixtures/scene and generated scenes (README).
#include <unistd.h>

#include <cctype>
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
#include "modeller/render/scene_settings.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"
#include "platform/testing.h"
#include "../support/scene_text.h"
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

std::string ReadAll(const std::string& name) {
    std::string text;
    FILE* file = std::fopen((FuzzDriveFolder() + "/" + name).c_str(), "rb");
    if (!file) return text;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
    return text;
}

// The notes of the last load are all about a source file the scene names
// ("File F:\IN.RAW: ..."): that file is as broken as at the first load.
bool OnlySourceFileNotes() {
    if (RecordedMessageCount() != 1) return false;
    std::string text = RecordedMessageAt(0).text;
    size_t at = text.find('|', text.find('|') + 1);   // past the title and the scene's path
    while (at != std::string::npos) {
        if (text.compare(at + 1, 5, "File ") != 0) return false;
        at = text.find('|', at + 1);
    }
    return true;
}

// What loaded saves as A, reloads without a note and saves as B: A == B.
void CheckRoundTrip() {
    if (!WriteSceneFile("F:\\A.SCN", 0, nullptr)) return;
    EmptyScene();
    ResetSceneSettings();
    ClearRecordedMessages();
    LoadWholeScene("F:\\A.SCN");
    if (SceneLoadProblemCount != 0 && !OnlySourceFileNotes()) {
        std::fprintf(stderr, "reload of the saved scene has %d problems\n", SceneLoadProblemCount);
        for (int i = 0; i < RecordedMessageCount(); ++i) std::fprintf(stderr, "%s\n", RecordedMessageAt(i).text);
        std::abort();
    }
    if (!WriteSceneFile("F:\\B.SCN", 0, nullptr)) return;
    const std::string a = WithoutClock(ReadAll("A.SCN")), b = WithoutClock(ReadAll("B.SCN"));
    if (a != b) {
        size_t at = 0, line = 1, from = 0;
        for (; at < a.size() && at < b.size() && a[at] == b[at]; ++at)
            if (a[at] == '\n') ++line, from = at + 1;
        auto lineAt = [from](const std::string& text) { return text.substr(from, text.find('\n', from) - from); };
        std::fprintf(stderr, "saved again differently, line %zu:\n  A: %s\n  B: %s\n", line, lineAt(a).c_str(),
                     lineAt(b).c_str());
        std::abort();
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
    ResetSceneSettings();
    LoadWholeScene("F:\\IN.SCN");
    CheckTables();
    DosMakeDirectory("F:\\POV");
    Config.PathToPovScene = "F:\\POV";
    Config.PathToRenderImage = "F:\\POV";
    SceneFileName = "OUT.SCN";
    WritePovScene();
    if (HasNonFiniteNumber(ReadAll("POV/OUT.POV"))) {
        std::fprintf(stderr, "non-finite number in the POV-Ray file\n");
        std::abort();
    }
    CheckRoundTrip();
    CheckTables();
    LoadWholeScene("F:\\IN.SCN");
    // A merge keeps the scene it goes into: its settings and objects saved
    // the same before and after.
    const bool savedBefore = WriteSceneFile("F:\\M0.SCN", 0, nullptr) == 1;
    LoadSceneFile("F:\\IN.SCN", 0, 1, 0);
    CheckTables();
    if (savedBefore && WriteSceneFile("F:\\M1.SCN", 0, nullptr) == 1 &&
        !MergeKeptTheScene(SceneParts(ReadAll("M0.SCN")), SceneParts(ReadAll("M1.SCN")))) {
        std::fprintf(stderr, "the merge changed the scene it went into\n");
        std::abort();
    }
    WriteSceneFile("F:\\OUT.SCN", 0, nullptr);
    ImportRawFile("F:\\IN.RAW", 1);
    ReadLatheFile("F:\\IN.RAW");
    ReadBezierPatchFile("F:\\IN.RAW");
    CheckTables();
    // What the imports took reloads as saved too, and is written for POV-Ray.
    CheckRoundTrip();
    CheckTables();
    WritePovScene();
    if (HasNonFiniteNumber(ReadAll("POV/OUT.POV"))) {
        std::fprintf(stderr, "non-finite number in the POV-Ray file of the imports\n");
        std::abort();
    }
    EmptyScene();
    return 0;
}
