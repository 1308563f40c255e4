// .RAW triangle files: a first line naming the first object, then name lines
// (one field) and triangle lines (nine numbers: three vertices).
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

namespace {

bool ValidFirstLine(const std::string& line) {
    for (unsigned char c : line)
        if (c > 0x7F) return false;
    LineTokenTable tokens;
    return SplitLineIntoTokens(line.c_str(), ' ', tokens) == 1;
}

// The object being filled and its store.
struct RawObject {
    int32_t slot;
    int32_t store;
    int32_t triangles;
};

// Gives back the newest store (and, when interactive, its object).
void DropLast(const RawObject& object, bool interactive) {
    FreeTriangleStore(object.store);
    if (object.store == LastTriangleStore) --LastTriangleStore;
    if (interactive && object.slot == ObjectCount) RemoveSceneObject(object.slot, 0);
}

}  // namespace

int ImportRawFile(const char* path, uint8_t interactive) {
    if (!path || std::strcmp(path, "?") == 0) return 0;   // the file selector comes with the toolkit
    if (!DosFileExists(path) || DosIsDirectory(path)) {
        ShowMessageBoxF(320, 240, 0, 1,
                        "READING RAW FILE|Can't find raw file %s|\"Ok\" to specify another path,|\"Cancel\" to "
                        "delete object...",
                        path);
        return 0;
    }
    FILE* file = DosOpenFile(path, "rb");
    if (!file) {
        ShowErrorBox("Can't open the file %s", path);
        return 0;
    }
    TextLineReader reader(file);
    std::string line;
    if (!reader.Read(line) || !ValidFirstLine(line)) {
        std::fclose(file);
        ShowErrorBox("This is not a valid file|because there's no object's name|on the first line of the file");
        return 0;
    }
    reader.Unread();

    std::vector<RawObject> objects;
    LineTokenTable tokens;
    int badValues = 0;
    bool failed = false;
    while (reader.Read(line)) {
        int fields = SplitLineIntoTokens(line.c_str(), ' ', tokens);
        if (fields == 0) continue;
        if (fields == 1) {
            if (!objects.empty() && objects.back().triangles == 0) {
                DropLast(objects.back(), interactive);   // a name without triangles
                objects.pop_back();
            }
            // A reload fills the one object it was called for.
            if (!interactive && !objects.empty()) break;
            if (interactive && !CreateSceneObject(ObjRawTriangles, 0)) break;
            if (ObjectCount < 1) break;
            if (!ReserveTriangleStore()) {
                if (interactive) RemoveSceneObject(ObjectCount, 0);
                failed = true;
                break;
            }
            SceneObject& o = *ObjectTable[ObjectCount];
            if (interactive) {
                SetText(o.name, tokens.token[0], 12);
                if (ObjectNameExists(o.name, ObjectCount)) AssignUniqueObjectName(ObjectCount);
                SetText(o.sourceFile, path);
            }
            objects.push_back({ObjectCount, LastTriangleStore, 0});
            PrintStatusLine("Reading object n°%d : %s", ObjectCount, o.name);
            continue;
        }
        RawObject& current = objects.back();
        if (current.triangles >= TrianglesPerStore) {
            ShowErrorBox("Too many triangles in the file !|Limited to %d triangles.", TrianglesPerStore);
            LogMessage(0, "ERROR : too many triangles in %s", ObjectTable[current.slot]->name);
            DropLast(current, interactive);
            objects.pop_back();
            std::fclose(file);
            return 0;
        }
        float v[9];
        for (int k = 0; k < 9; ++k) {
            v[k] = 0;
            if (!ParseFloat(tokens.token[k], v[k])) {
                v[k] = 0;
                ++badValues;
            }
        }
        v[1] = -v[1];
        v[4] = -v[4];
        v[7] = -v[7];
        if (!StoreRawTriangle(v, v + 3, v + 6, current.triangles)) {
            failed = true;
            break;
        }
        ++current.triangles;
    }
    std::fclose(file);
    if (!objects.empty() && objects.back().triangles == 0) {
        DropLast(objects.back(), interactive);
        objects.pop_back();
    }
    if (failed && !objects.empty() && !interactive) {
        DropLast(objects.back(), interactive);
        objects.pop_back();
    }
    if (objects.empty()) return 0;
    if (badValues) {
        if (interactive)
            ShowErrorBox("File %s|%d value(s) are no finite number (0 used)", path, badValues);
        else
            NoteFileProblem("File %s: %d value(s) are no finite number (0 used)", path, badValues);
    }
    if (!interactive) TriangleStores[objects.front().store]->written = 1;
    for (const RawObject& object : objects) {
        int keepSize = 0;
        if (interactive)
            keepSize = ShowMessageBoxF(320, 240, 0, 1, "Rescaling shape|%s will rescale the shape %s in a unit box ?",
                                       ProgramName, ObjectTable[object.slot]->name) == 1;
        NormaliseRawObject(object.store, object.slot, keepSize);
    }
    PrintStatusLine("Nb triangles %d", objects.back().triangles);
    return 1;
}
