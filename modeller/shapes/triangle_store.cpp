// Triangle stores: reserving, filling, sharing, releasing, the scene-file
// block and the fit into a unit box.
#include "modeller/shapes/triangle_store.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/ui/window.h"
#include "shared/text_format.h"

// Keeps the triangles of raw and height-field objects in a table of fixed-size blocks, which
// objects refer to by index and may share. Filling goes through the newest entry:
// ReserveTriangleStore opens it, and StoreRawTriangle allocates its block with triangle 0 and then
// adds to it. Loading follows that path from a scene file, and saving writes a shared block once
// by means of its `written` flag. Releasing a block closes the gap in the table and so renumbers
// the objects behind it. NormaliseRawObject rewrites the vertices in place and puts the lost size
// into the object's scale.
TriangleStore* TriangleStores[TriangleStoreCapacity];
// Index of the newest entry, -1 when there is none. Entries up to it may still be null, as between
// reserving and the first triangle.
int32_t LastTriangleStore = -1;

namespace {

// Guards the reads of dataIndex in the counting and renumbering loops, so objects of other types
// are neither counted nor changed there.
bool UsesTriangleStore(const SceneObject& o) { return o.type == ObjRawTriangles || o.type == ObjHeightField; }

}  // namespace

int ReserveTriangleStore() {
    if (LastTriangleStore + 1 >= TriangleStoreCapacity) {
        ShowErrorBox("The max number of polygonal objects is %d", TriangleStoreCapacity);
        return 0;
    }
    ++LastTriangleStore;
    // The entry is overwritten without being freed, so a block must be freed before
    // LastTriangleStore drops below its index.
    TriangleStores[LastTriangleStore] = nullptr;
    return 1;
}

int StoreRawTriangle(const float v1[3], const float v2[3], const float v3[3], int32_t i) {
    if (LastTriangleStore < 0 || i < 0 || i >= TrianglesPerStore) return 0;
    TriangleStore*& store = TriangleStores[LastTriangleStore];
    // Only triangle 0 allocates, so filling has to start there; any other index without a block
    // returns 0.
    if (i == 0 && !store) {
        store = static_cast<TriangleStore*>(AllocTracked(sizeof(TriangleStore)));
        if (!store) {
            ShowMessageBoxF(0, 0, 0, 0, "Out of memory.|Try to add more virtual memory.");
            return 0;
        }
        store->written = 0;
        store->lastTriangle = -1;
        // The newest object becomes the owner, so it must be in ObjectTable before its first
        // triangle is stored. Object slots count from 1.
        if (ObjectCount > 0) {
            ObjectTable[ObjectCount]->dataIndex = LastTriangleStore;
            LogMessage(0, "Alloc mem triangle : %lu %s", static_cast<unsigned long>(sizeof(TriangleStore)),
                       ObjectTable[ObjectCount]->name);
        }
    }
    if (!store) return 0;
    std::memcpy(store->first[i], v1, sizeof(float) * 3);
    std::memcpy(store->second[i], v2, sizeof(float) * 3);
    std::memcpy(store->third[i], v3, sizeof(float) * 3);
    // The last index written defines the count, so triangles go in ascending order. Writing index
    // 0 again after 0, 1 and 2 leaves a store of one triangle.
    store->lastTriangle = i;
    return 1;
}

// Frees the block but keeps its place in the table; callers adjust LastTriangleStore. An entry
// that is already null is passed over, so freeing twice does no harm.
void FreeTriangleStore(int32_t k) {
    if (k < 0 || k >= TriangleStoreCapacity || !TriangleStores[k]) return;
    FreeTracked(TriangleStores[k], sizeof(TriangleStore));
    TriangleStores[k] = nullptr;
}

void FreeAllTriangleStores() {
    // Covers the whole capacity, not just the entries in use. The dataIndex values of the objects
    // are left as they are.
    for (int32_t k = 0; k < TriangleStoreCapacity; ++k) FreeTriangleStore(k);
    LastTriangleStore = -1;
}

int CountTriangleStoreUsers(int32_t k) {
    int users = 0;
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (UsesTriangleStore(*ObjectTable[i]) && ObjectTable[i]->dataIndex == k) ++users;
    return users;
}

void ReleaseTriangleStore(int32_t k) {
    if (k < 0 || k > LastTriangleStore) return;
    // The object giving up the store must still be in ObjectTable and counts as the one user. With
    // two users the block stays for the other.
    if (CountTriangleStoreUsers(k) != 1) return;
    // The blocks move, not their contents: the table of pointers shifts.
    TriangleStore* released = TriangleStores[k];
    for (int32_t j = k; j < LastTriangleStore; ++j) TriangleStores[j] = TriangleStores[j + 1];
    // The released block goes to the end so that FreeTriangleStore clears the entry that falls out
    // of use; otherwise the last pointer would stand in the table twice.
    TriangleStores[LastTriangleStore] = released;
    FreeTriangleStore(LastTriangleStore);
    --LastTriangleStore;
    // Indexes above k follow their blocks. With four stores, releasing 1 moves 2 and 3 to 1 and 2.
    // The releasing object itself keeps k, which may now be another object's store.
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        if (UsesTriangleStore(o) && o.dataIndex > k) --o.dataIndex;
    }
}

// Must run before a save: stores written by an earlier save, and those just loaded, carry the flag
// and would be left out.
void ClearTriangleStoreFlags() {
    for (int32_t k = 0; k <= LastTriangleStore; ++k)
        if (TriangleStores[k]) TriangleStores[k]->written = 0;
}

void SaveRawTriangles(FILE* file, int32_t fileNumber, int32_t slot) {
    int32_t k = ObjectTable[slot]->dataIndex;
    if (k < 0 || k > LastTriangleStore || !TriangleStores[k]) return;
    TriangleStore& store = *TriangleStores[k];
    // Another object with the same store has already written the block, so this one adds nothing.
    if (store.written) return;
    store.written = 1;
    char title[64];
    std::snprintf(title, sizeof title, "SAVING TRIANGLES: %s", ObjectTable[slot]->name);
    ShowProgressWindow(0, 1, 0, 0, title);
    // The heading has three space-separated tokens with the count as the third; LoadRawTriangles
    // depends on this layout.
    WriteDosText(file, "Object %05d: %d\n", fileNumber, store.lastTriangle + 1);
    // "Object %05d: %.7g ... %.7g" CR LF a triangle, gathered into blocks of
    // about 64 KB for one write each.
    TextBuffer text;
    for (int32_t i = 0; i <= store.lastTriangle; ++i) {
        if (i % 20 == 0) ShowProgressWindow(0, 14, i, store.lastTriangle + 1, "");
        const float* corners[3] = {store.first[i], store.second[i], store.third[i]};
        AppendFormat(text, "Object %05d:", fileNumber);
        for (const float* v : corners)
            for (int a = 0; a < 3; ++a) {
                // Room for the longest possible number is reserved first, then only the length
                // really written is committed.
                char* to = text.Reserve(1 + FormatNumberRoom('g', 7));
                *to = ' ';
                text.Commit(1 + FormatNumber(to + 1, v[a], 'g', 7));
            }
        text.Append("\r\n", 2);
        // Tested after each whole line. With a five-digit object number a line takes at most 141
        // bytes, so the 256 bytes of margin keep the buffer below 64 KB.
        if (text.Size() >= 65536 - 256) {
            fwrite_unlocked(text.Data(), 1, text.Size(), file);
            text.Clear();
        }
    }
    if (text.Size()) fwrite_unlocked(text.Data(), 1, text.Size(), file);
    ShowProgressWindow(0, 0, 0, 0, "");
}

int LoadRawTriangles(TextLineReader& reader, const char* groupKey, int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    LineTokenTable tokens;
    std::string line;
    if (!reader.Read(line)) {
        NoteFileProblem("Object %s: triangle block missing", o.name);
        return 0;
    }
    SplitLineIntoTokens(line.c_str(), ' ', tokens);
    if (tokens.count < 3 || !TokensBelongToGroup(tokens, groupKey)) {
        // The line may belong to the next reader, so it is handed back before giving up.
        reader.Unread();
        NoteFileProblem("Object %s: triangle block missing", o.name);
        return 0;
    }
    int32_t count = ParseInt(tokens.token[2]);
    if (count < 1) {
        NoteFileProblem("Object %s: triangle count %d", o.name, count);
        return 0;
    }
    if (!ReserveTriangleStore()) return 0;
    // Remembered for the rollback and for the object's final index.
    int32_t reserved = LastTriangleStore;
    PrintStatusLine("Reading triangles for object %s", o.name);
    char title[64];
    std::snprintf(title, sizeof title, "READING TRIANGLES: %s", o.name);
    ShowProgressWindow(0, 1, 0, 0, title);
    int32_t stored = 0;
    bool badNumber = false;
    TokenView views[LineTokenCapacity];
    for (int32_t i = 0; i < count; ++i) {
        if (i % 20 == 0) ShowProgressWindow(0, 14, i, count, "");
        if (!reader.Read(line)) break;
        // A triangle line needs 11 parts: the two of the object prefix and nine coordinates, which
        // start at part 2.
        const int found = SplitLineIntoViews(line.c_str(), line.size(), ' ', views);
        // A line of another group, or one too short for a triangle, ends the block.
        if (!ViewsBelongToGroup(views, found, groupKey) || found < 11) {
            reader.Unread();
            break;
        }
        // Reading on to the end of the block leaves the reader at the line that follows it.
        if (stored >= TrianglesPerStore) continue;   // over capacity: the rest is passed over
        float v[9];
        for (int k = 0; k < 9; ++k) {
            v[k] = 0;
            if (!ParseFloat(views[2 + k].text, views[2 + k].length, v[k])) {
                v[k] = 0;
                badNumber = true;
            }
        }
        // Until the store is full `stored` equals i, so the first triangle has index 0 and
        // allocates the block. A failed allocation ends the loop with nothing stored.
        if (!StoreRawTriangle(v, v + 3, v + 6, stored)) break;
        ++stored;
    }
    ShowProgressWindow(0, 0, 0, 0, "");
    // Undoes the reservation. The block is freed first, while its index is still known to the
    // table.
    if (stored == 0 || !TriangleStores[reserved]) {
        FreeTriangleStore(reserved);
        LastTriangleStore = reserved - 1;
        NoteFileProblem("Object %s: no triangle could be read", o.name);
        return 0;
    }
    // Being cut at capacity and ending early are reported apart: a block announcing 1000 triangles
    // that stops after 800 gets the second message, provided 1000 fit.
    if (count > TrianglesPerStore && stored == TrianglesPerStore)
        NoteFileProblem("Object %s: %d triangles, only %d kept", o.name, count, TrianglesPerStore);
    else if (stored < count)
        NoteFileProblem("Object %s: %d of %d triangles read", o.name, stored, count);
    if (badNumber) NoteFileProblem("Object %s: a triangle value is not a finite number (0 used)", o.name);
    o.dataIndex = reserved;
    // Counts as already saved until ClearTriangleStoreFlags resets it.
    TriangleStores[reserved]->written = 1;
    return 1;
}

// Every object that uses store k sees the changed vertices, but only the object in `slot` has its
// scale, and with keepSize its translation, set to match.
void NormaliseRawObject(int32_t k, int32_t slot, int keepSize) {
    if (k < 0 || k > LastTriangleStore || !TriangleStores[k]) return;
    TriangleStore& store = *TriangleStores[k];
    SceneObject& o = *ObjectTable[slot];
    // The limits start at the opposite ends of the float range, so the first vertex replaces both.
    float low[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    float high[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    float (*corners[3])[3] = {store.first, store.second, store.third};
    const int32_t count = store.lastTriangle + 1;
    ShowProgressWindow(0, 1, 0, 0, "SHEARCHING MIN/MAX");
    for (int32_t i = 0; i < count; ++i) {
        for (auto* corner : corners)
            for (int a = 0; a < 3; ++a) {
                if (corner[i][a] < low[a]) low[a] = corner[i][a];
                if (corner[i][a] > high[a]) high[a] = corner[i][a];
            }
        if (i % 10 == 0) ShowProgressWindow(0, 14, i, count, "");
    }
    ShowProgressWindow(0, 0, 0, 0, "");
    float centre[3], half[3];
    for (int a = 0; a < 3; ++a) centre[a] = (high[a] + low[a]) * 0.5f;
    LogMessage(1, "X=%.4f Y=%.4f Z=%.4f MAX=%.4f MAY=%.4f MAZ=%.4f MIX=%.4f MIY=%.4f MIZ=%.4f", centre[0], centre[1],
               centre[2], high[0], high[1], high[2], low[0], low[1], low[2]);
    for (int a = 0; a < 3; ++a) {
        // Half the extent of the axis. For x from 2 to 6 the centre is 4 and the half 2, and the
        // vertices end up between -1 and 1.
        half[a] = (std::fabs(high[a] - centre[a]) + std::fabs(low[a] - centre[a])) * 0.5f;
        // A flat axis has no extent; 1 avoids a division by zero and leaves its coordinates at 0.
        if (!(half[a] > 0)) half[a] = 1;
    }
    float largest = half[0];
    if (half[1] > largest) largest = half[1];
    if (half[2] > largest) largest = half[2];
    if (!(largest > 0)) largest = 1;
    ShowProgressWindow(0, 1, 0, 0, "RECENTERING ALONG XYZ AXES");
    // Centring comes before scaling because centre and half are both in the original units.
    for (int32_t i = 0; i < count; ++i) {
        for (auto* corner : corners)
            for (int a = 0; a < 3; ++a) corner[i][a] -= centre[a];
        if (i % 10 == 0) ShowProgressWindow(0, 14, i, count, "");
    }
    ShowProgressWindow(0, 0, 0, 0, "");
    PrintStatusLine("Center X:%.2f Y:%.2f Z:%.2f", centre[0], centre[1], centre[2]);
    PrintStatusLine("Ratio X:%.2f Y:%.2f Z:%.2f T:%.2f", half[0], half[1], half[2], largest);
    ShowProgressWindow(0, 1, 0, 0, "SCALING");
    for (int32_t i = 0; i < count; ++i) {
        for (auto* corner : corners)
            for (int a = 0; a < 3; ++a) corner[i][a] /= half[a];
        if (i % 10 == 0) ShowProgressWindow(0, 14, i, count, "");
    }
    ShowProgressWindow(0, 0, 0, 0, "");
    PrintStatusLine("Largest X:%.2f Y:%.2f Z:%.2f", half[0], half[1], half[2]);
    // The object regains its original size and place: x from 2 to 6 gets scale 2 and translation
    // 4. The z translation takes the opposite sign of the centre.
    if (keepSize) {
        for (int a = 0; a < 3; ++a) o.scale[a] = std::fabs(half[a]);
        o.translate[0] = centre[0];
        o.translate[1] = centre[1];
        o.translate[2] = -centre[2];
    } else {
        for (int a = 0; a < 3; ++a) {
            // Only the proportions are kept: halves of 2, 1 and 0.5 become scales of 1, 0.5 and
            // 0.25. The translation is not touched.
            o.scale[a] = std::fabs(half[a] / largest);
            // A very small ratio can underflow to 0, which would flatten the object.
            if (!(o.scale[a] > 0)) o.scale[a] = 1;
        }
    }
}
