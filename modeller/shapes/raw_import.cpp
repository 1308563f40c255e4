// .RAW triangle files: a first line naming the first object, then name lines
// (one field) and triangle lines (nine numbers: three vertices).
#include <cstring>
#include <string>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/program.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/shapes/shape_commands.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_draw.h"
#include "platform/dos.h"

namespace {

// Turns the name blocks of a triangle text file into triangle stores and, when interactive, into
// one new scene object per block; a reload fills just the newest object from one block. The first
// line is checked by one reader, which at a reload also finds the wanted block, and then a second
// reader runs over the whole file. The object being filled is the last element of the list, with
// its slot at ObjectCount and its store at LastTriangleStore, so a failed or empty one can be
// taken back from the end. What remains is normalised once the file is closed.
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
    // The counter steps back only for the newest store, so the numbers of the stores before it
    // stay valid.
    if (object.store == LastTriangleStore) --LastTriangleStore;
    // At a reload the object existed before the import, so only its store is given back.
    if (interactive && object.slot == ObjectCount) RemoveSceneObject(object.slot, 0);
}

const char* const RawMasks[] = {"1", "*.RAW"};
const char* const RawMissingBox =
    "READING RAW FILE|Can't find raw file %s|\"Ok\" to specify another path,|\"Cancel\" to delete object...";

// At a scene reload the object takes its block when one past the first was
// saved and the file still has it, else the block that bears its name (names
// cut to 12 characters), else the first block.
int BlockOfObject(TextLineReader& reader, const SceneObject& o) {
    std::string line;
    LineTokenTable tokens;
    // Blocks count from 0, so block 0 is the one named by the first line.
    int block = -1, named = -1;
    while (reader.Read(line))
        if (SplitLineIntoTokens(line.c_str(), ' ', tokens) == 1) {
            ++block;
            // A saved 0 looks the same as no saved block, so it goes by name. With blocks A, B, C
            // a saved 2 returns 2 at once; if only A and B are left, the whole file is read and
            // the name decides.
            if (o.sourceBlock > 0 && block == o.sourceBlock) return block;
            char cut[13];
            SetText(cut, tokens.token[0], 12);
            // The first block bearing the name wins over later ones of the same name.
            if (named < 0 && std::strcmp(cut, o.name) == 0) named = block;
        }
    return named < 0 ? 0 : named;
}

}  // namespace

// The result is 1 when at least one object remains filled. A file that overflows a store gives 0
// even though the objects completed before it stay in the scene.
int ImportRawFile(const char* path, uint8_t interactive) {
    const std::string file = ChooseExistingShapeFile(path, "RAW TRIANGLES", RawMasks, RawMissingBox);
    if (file.empty()) return 0;
    const char* const name = file.c_str();
    FILE* stream = DosOpenFile(name, "rb");
    if (!stream) {
        ShowErrorBox("Can't open the file %s", name);
        return 0;
    }
    int wantedBlock = 0;
    {
        TextLineReader reader(stream);
        std::string line;
        if (!reader.Read(line) || !ValidFirstLine(line)) {
            std::fclose(stream);
            ShowErrorBox("This is not a valid file|because there's no object's name|on the first line of the file");
            return 0;
        }
        if (!interactive && ObjectCount > 0) {
            // The name line just checked is handed back, or the search would start at the second
            // block and each number would be one too low.
            reader.Unread();
            wantedBlock = BlockOfObject(reader, *ObjectTable[ObjectCount]);
            ObjectTable[ObjectCount]->sourceBlock = wantedBlock;
        }
    }
    std::fseek(stream, 0, SEEK_END);
    const long size = std::ftell(stream);
    // The size query left the position at the end, and the second reader has to see the first name
    // line again as block 0.
    std::rewind(stream);
    TextLineReader reader(stream);

    std::vector<RawObject> objects;
    LineTokenTable tokens;
    std::string line;
    int badValues = 0, block = -1;
    bool failed = false, skipping = false;
    long lines = 0;
    ShowProgressWindow(0, 1, 0, 0, "READING RAW TRIANGLES");
    while (reader.Read(line)) {
        // Position and size are both divided by 16, which keeps their ratio: 8000 of 32000 bytes
        // is shown as 500 of 2000.
        if (++lines % 10 == 0) ShowProgressWindow(0, 14, static_cast<int32_t>(std::ftell(stream) / 16),
                                                  static_cast<int32_t>(size / 16), "");
        int fields = SplitLineIntoTokens(line.c_str(), ' ', tokens);
        if (fields == 0) continue;
        if (fields == 1) {
            // Names without triangles count too, so the numbers agree with those of BlockOfObject.
            ++block;
            // This must come before a new object is created, while the empty one is still the last
            // in both tables.
            if (!objects.empty() && objects.back().triangles == 0) {
                DropLast(objects.back(), interactive);   // a name without triangles
                objects.pop_back();
            }
            // A reload fills the one object it was called for, from its block.
            if (!interactive) {
                // The wanted block is complete at the next name. If it had no triangles it was
                // dropped just above, the list is empty, and the later blocks are skipped, so the
                // reload ends with 0.
                if (!objects.empty()) break;
                skipping = block != wantedBlock;
                if (skipping) continue;
            }
            if (interactive && !CreateSceneObject(ObjRawTriangles, 0)) {
                failed = objects.empty();   // the table is full: the objects read so far stay
                break;
            }
            if (ObjectCount < 1) break;
            if (!ReserveTriangleStore()) {
                // The object created a moment ago has no store to go with it and is taken out
                // again; those read before it stay.
                if (interactive) RemoveSceneObject(ObjectCount, 0);
                failed = true;
                break;
            }
            SceneObject& o = *ObjectTable[ObjectCount];
            if (interactive) {
                // A name that is invalid gives way to the type's prefix, and one that is still
                // invalid or already taken gets a unique name.
                SetText(o.name, tokens.token[0], ObjectNameMaxLength);
                if (!IsValidObjectName(o.name)) SetText(o.name, ObjectTypePrefix(ObjRawTriangles));
                if (!IsValidObjectName(o.name) || ObjectNameExists(o.name, ObjectCount)) AssignUniqueObjectName(ObjectCount);
                SetText(o.sourceFile, name);
                o.sourceBlock = block;
            }
            objects.push_back({ObjectCount, LastTriangleStore, 0});
            PrintStatusLine("Reading object n\xF8%d : %s", ObjectCount, o.name);
            continue;
        }
        if (skipping || objects.empty()) continue;
        RawObject& current = objects.back();
        // Tested before storing, so a block of exactly TrianglesPerStore triangles is accepted and
        // the next triangle drops the whole object.
        if (current.triangles >= TrianglesPerStore) {
            ShowProgressWindow(0, 0, 0, 0, "");
            ShowErrorBox("Too many triangles in the file !|Limited to %d triangles.", TrianglesPerStore);
            LogMessage(0, "ERROR : too many triangles in %s", ObjectTable[current.slot]->name);
            DropLast(current, interactive);
            // The reference current dies here, which is why the name is logged and the store freed
            // first.
            objects.pop_back();
            std::fclose(stream);
            // The objects completed before stay where and as large as they
            // are, fitted as a reload of the scene fits them.
            for (const RawObject& kept : objects) NormaliseRawObject(kept.store, kept.slot, 1);
            if (interactive) DrawStatusCounters();
            return 0;
        }
        float v[9];
        for (int k = 0; k < 9; ++k) {
            v[k] = 0;
            // A bad number does not cost the triangle: it becomes 0 and is counted for one message
            // at the end.
            if (!ParseFloat(tokens.token[k], v[k])) {
                v[k] = 0;
                ++badValues;
            }
        }
        // Stored meshes have Y reversed against the file: a vertex (1, 2, 3) is kept as (1, -2,
        // 3).
        v[1] = -v[1];
        v[4] = -v[4];
        v[7] = -v[7];
        if (!StoreRawTriangle(v, v + 3, v + 6, current.triangles)) {
            failed = true;
            break;
        }
        ++current.triangles;
    }
    std::fclose(stream);
    ShowProgressWindow(0, 0, 0, 0, "");
    // The loop drops an empty block only when another name follows, so the last block is checked
    // here.
    if (!objects.empty() && objects.back().triangles == 0) {
        DropLast(objects.back(), interactive);
        objects.pop_back();
    }
    // A reload does not keep a partly read mesh, whereas an interactive import keeps the triangles
    // stored before the failure.
    if (failed && !objects.empty() && !interactive) {
        DropLast(objects.back(), interactive);
        objects.pop_back();
    }
    if (objects.empty()) {
        if (interactive) {
            // After a failure the list can be empty for another reason, so the file is not blamed
            // for having no triangles.
            if (!failed) ShowErrorBox("No triangles in the file %s", name);
            DrawStatusCounters();
        }
        return 0;
    }
    if (badValues) {
        if (interactive)
            ShowErrorBox("File %s|%d value(s) are no finite number (0 used)", name, badValues);
        else
            NoteFileProblem("File %s: %d value(s) are no finite number (0 used)", name, badValues);
    }
    if (!interactive) TriangleStores[objects.front().store]->written = 1;
    for (const RawObject& object : objects) {
        int keepSize = 0;
        // Answer 1 passes 1 to NormaliseRawObject and any other answer passes 0; a reload asks
        // nothing and passes 0.
        if (interactive)
            keepSize = ShowMessageBoxF(0, 0, 1, 1, "Rescaling shape|%s will rescale the shape %s in a unit box ?",
                                       ProgramName, ObjectTable[object.slot]->name) == 1;
        NormaliseRawObject(object.store, object.slot, keepSize);
    }
    PrintStatusLine("Nb triangles %d", objects.back().triangles);
    if (interactive) {
        DrawStatusCounters();
        // Dropped objects were the last ones when they went, so the new objects fill consecutive
        // slots from the first to the last.
        DrawObjects(objects.front().slot, objects.back().slot);
    }
    return 1;
}
