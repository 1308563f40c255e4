// Vertex lists on objects, their scene-file block, the lathe and patch
// normalisations and the .LTH and .PPF imports.
#include "modeller/shapes/vertex_list.h"

#include <cmath>
#include <cstring>
#include <string>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_object.h"
#include "modeller/core/text_file.h"
#include "modeller/ui/window.h"
#include "platform/dos.h"

// Keeps an object's points as a linked list with a tail pointer and a count, reads and writes that
// list as a block of text lines, and rescales imported profiles and patches to unit size. The two
// importers check a type number, create an object, pass the same reader on to LoadObjectVertexList
// with the key "00000:", and remove the object again when the load returns 0. Several objects may
// point to one list, so freeing an object's list first looks for another user. Slots count from 1,
// and the importers take ObjectCount as the slot of the object just created.
bool TypeHasVertexList(int type) {
    return type == ObjExtruded || type == ObjLathe || type == ObjSurfaceOfRevolution || type == ObjBezierPatch;
}

VertexNode* NewVertexNode() {
    auto* node = static_cast<VertexNode*>(AllocTracked(sizeof(VertexNode)));
    if (!node) return nullptr;
    node->x = node->y = node->z = 0;
    node->next = nullptr;
    return node;
}

// The next pointer is read before the node is freed, because head can't be followed afterwards.
// The size handed back is the one NewVertexNode allocated with.
void FreeVertexNodes(VertexNode* head) {
    while (head) {
        VertexNode* next = head->next;
        FreeTracked(head, sizeof(VertexNode));
        head = next;
    }
}

// Comparing heads is enough, since sharing objects point to the same first node. The scan starts
// at 1 and passes over empty table entries; an empty list counts as unshared.
bool VertexListShared(const VertexNode* head, int32_t slot) {
    if (!head) return false;
    for (int32_t i = 1; i <= ObjectCount; ++i)
        if (i != slot && ObjectTable[i] && ObjectTable[i]->vertexHead == head) return true;
    return false;
}

// The object lets go of its list in either case, but the nodes are freed only when no other object
// has the same head. The last user to come through here therefore frees them.
void FreeObjectVertexList(int32_t slot) {
    SceneObject& o = *ObjectTable[slot];
    if (o.vertexHead && !VertexListShared(o.vertexHead, slot)) FreeVertexNodes(o.vertexHead);
    o.vertexHead = o.vertexTail = nullptr;
    o.vertexCount = 0;
}

// The node is allocated before the object is touched, so a failure leaves list and count as they
// were. On an empty list the new node becomes both head and tail.
bool AppendObjectVertex(int32_t slot, float x, float y, float z) {
    VertexNode* node = NewVertexNode();
    if (!node) return false;
    node->x = x;
    node->y = y;
    node->z = z;
    SceneObject& o = *ObjectTable[slot];
    if (o.vertexTail)
        o.vertexTail->next = node;
    else
        o.vertexHead = node;
    o.vertexTail = node;
    ++o.vertexCount;
    return true;
}

namespace {
// Follows next k times from the head, so k = 2 gives the third node. A k past the end gives null,
// and the cost grows with k.
VertexNode* NodeAt(int32_t slot, int32_t k) {
    VertexNode* node = ObjectTable[slot]->vertexHead;
    while (node && k-- > 0) node = node->next;
    return node;
}
}  // namespace

// A k past the end reads as the origin instead of failing; SetObjectVertex ignores such a k.
void GetObjectVertex(int32_t slot, int32_t k, float& x, float& y, float& z) {
    const VertexNode* node = NodeAt(slot, k);
    x = node ? node->x : 0;
    y = node ? node->y : 0;
    z = node ? node->z : 0;
}

void SetObjectVertex(int32_t slot, int32_t k, float x, float y, float z) {
    VertexNode* node = NodeAt(slot, k);
    if (!node) return;
    node->x = x;
    node->y = y;
    node->z = z;
}

// ---- Scene-file block ----------------------------------------------------------

int LoadObjectVertexList(TextLineReader& reader, const char* groupKey, int32_t slot) {
    // The block is a kind line, then a count line (for a patch, three shape values), then one line
    // per point. Values start at token 2, behind the word "Object" and the key. A line of another
    // group is handed back with Unread, so the caller can still read it.
    SceneObject& o = *ObjectTable[slot];
    LineTokenTable tokens;
    std::string line;
    if (!reader.Read(line)) return 0;
    SplitLineIntoTokens(line.c_str(), ' ', tokens);
    if (!TokensBelongToGroup(tokens, groupKey)) {
        reader.Unread();
        return 0;
    }
    // The key doubles as the import flag: any block loaded under "00000:" is normalised at the
    // end.
    const bool import = std::strcmp(groupKey, "00000:") == 0;
    o.splineKind = static_cast<uint8_t>(ParseInt(tokens.token[2]));
    if (!reader.Read(line)) {
        NoteFileProblem("Object %s: vertex list cut short", o.name);
        return 0;
    }
    SplitLineIntoTokens(line.c_str(), ' ', tokens);
    if (!TokensBelongToGroup(tokens, groupKey)) {
        reader.Unread();
        NoteFileProblem("Object %s: vertex list cut short", o.name);
        return 0;
    }
    int32_t count;
    bool badNumber = false;
    if (o.type == ObjBezierPatch) {
        // A patch block carries no count; its second line holds the shape values, and the number
        // of points is fixed at 16.
        count = 16;
        for (int k = 0; k < 3; ++k) {
            o.shape[k] = 0;
            if (!ParseFloat(tokens.token[2 + k], o.shape[k])) {
                o.shape[k] = 0;
                badNumber = true;
            }
        }
    } else {
        count = ParseInt(tokens.token[2]);
    }
    PrintStatusLine("Reading #%d vertices for object %s", count, o.name);
    // The old points go only after both header lines were accepted, so a block refused earlier
    // leaves them in place. The kind has already been replaced by then if the second line is the
    // one that fails.
    FreeObjectVertexList(slot);
    // A count below zero reads no line and ends at the refusal further down. A count larger than
    // the block stops at the first line that doesn't belong to it.
    for (int32_t i = 0; i < count; ++i) {
        if (!reader.Read(line)) break;
        SplitLineIntoTokens(line.c_str(), ' ', tokens);
        // A foreign line, or (inside a scene) a line too short for a point,
        // ends the block: it is where the next lines begin.
        if (!TokensBelongToGroup(tokens, groupKey) || (!import && tokens.count < 5)) {
            reader.Unread();
            break;
        }
        // A value that can't be parsed becomes 0 and its point is kept, so the later points hold
        // their positions in the list. The problem is noted once after the loop, however many
        // values failed.
        float v[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k)
            if (!ParseFloat(tokens.token[2 + k], v[k])) {
                v[k] = 0;
                badNumber = true;
            }
        if (!AppendObjectVertex(slot, v[0], v[1], v[2])) {
            NoteFileProblem("Object %s: out of memory for vertices", o.name);
            break;
        }
    }
    // Except for a patch, a short list is noted but kept: 5 points of an announced 8 still load.
    if (o.vertexCount < count) NoteFileProblem("Object %s: %d of %d vertices read", o.name, o.vertexCount, count);
    // A patch is its 16 control points or nothing.
    if (o.type == ObjBezierPatch && o.vertexCount != count) return 0;
    if (badNumber) NoteFileProblem("Object %s: a vertex value is not a finite number (0 used)", o.name);
    // An empty list as the scene writer writes it ("0 // Nb") reads back
    // empty; a list that should hold points but gave none is refused.
    if (o.vertexCount == 0 && count == 0 && o.type != ObjBezierPatch && !import) return 1;
    if (o.vertexCount == 0) {
        NoteFileProblem("Object %s: no vertex could be read", o.name);
        return 0;
    }
    // Scene blocks must not come through here, because both functions overwrite the object's scale
    // and translation.
    if (import) {
        if (o.type == ObjBezierPatch)
            NormaliseBezierPatch(slot);
        else
            NormaliseLatheProfile(slot);
    }
    return 1;
}

void SaveObjectVertexList(FILE* file, int32_t fileNumber, int32_t slot) {
    // Writes the layout LoadObjectVertexList reads. The count comes from vertexCount but the lines
    // from walking the list, so the two have to agree. Four significant digits are kept: 12.3456
    // is written as 12.35.
    const SceneObject& o = *ObjectTable[slot];
    WriteDosText(file, "Object %05d: %d // Type\n", fileNumber, o.splineKind);
    if (o.type == ObjBezierPatch)
        WriteDosText(file, "Object %05d: %.4g %.4g %.4g\n", fileNumber, o.shape[0], o.shape[1], o.shape[2]);
    else
        WriteDosText(file, "Object %05d: %d // Nb\n", fileNumber, o.vertexCount);
    for (const VertexNode* node = o.vertexHead; node; node = node->next)
        WriteDosText(file, "Object %05d: %.4g %.4g %.4g\n", fileNumber, node->x, node->y, node->z);
}

// ---- Normalisations --------------------------------------------------------------

void NormaliseLatheProfile(int32_t slot) {
    // Example for a lathe: x from 2 to 10 and y from 0 to 6 give cx 6, cy 3, hy 3 and sx 4 + 6 =
    // 10. The points then run from 0.2 to 1 in x and from -1 to 1 in y, with scale (10, 3, 10).
    SceneObject& o = *ObjectTable[slot];
    if (!o.vertexHead) return;
    // The limits start at the far ends of the float range, so the first point replaces all four.
    float maxX = -3.4028235e38f, minX = 3.4028235e38f, maxY = -3.4028235e38f, minY = 3.4028235e38f;
    for (const VertexNode* n = o.vertexHead; n; n = n->next) {
        if (n->x > maxX) maxX = n->x;
        if (n->x < minX) minX = n->x;
        if (n->y > maxY) maxY = n->y;
        if (n->y < minY) minY = n->y;
    }
    float cx = (maxX + minX) * 0.5f, cy = (maxY + minY) * 0.5f;
    float hy = (std::fabs(maxY - cy) + std::fabs(minY - cy)) * 0.5f;
    float sx = (std::fabs(maxX - cx) + std::fabs(minX - cx)) * 0.5f + cx;
    // An extruded profile is divided by its largest |x| (a profile left of
    // the axis would be mirrored by a negative largest x), and its y becomes
    // the prism's Z: the Z scale is the height's.
    const bool extruded = o.type == ObjExtruded;
    // With x from -8 to 4 this gives 8, and the profile runs from -1 to 0.5. The sum above would
    // give 4 and leave points at -2.
    if (extruded) sx = std::fmax(std::fabs(maxX), std::fabs(minX));
    // A profile without width or height keeps that axis as it is.
    if (!(std::fabs(sx) > 1e-12f)) sx = 1.0f;
    // The negated comparison also turns a NaN into 1.
    if (!(hy > 1e-12f)) hy = 1.0f;
    for (VertexNode* n = o.vertexHead; n; n = n->next) {
        n->x = n->x / sx;   // radii stay measured from the axis
        n->y = (n->y - cy) / hy;
    }
    // The scale takes back the sizes divided out above. The height's centre cy is not kept
    // anywhere, so the shape ends up centred on its origin.
    o.scale[0] = std::fabs(sx);
    o.scale[1] = std::fabs(hy);
    o.scale[2] = extruded ? std::fabs(hy) : std::fabs(sx);
    o.translate[0] = o.translate[1] = o.translate[2] = 0;
}

void NormaliseBezierPatch(int32_t slot) {
    // Each axis is handled by itself: x from 2 to 10 gives centre 6 and half extent 4, so the
    // points run from -1 to 1, with scale 4 and translation 6.
    SceneObject& o = *ObjectTable[slot];
    if (!o.vertexHead) return;
    float low[3] = {3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
    float high[3] = {-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    for (const VertexNode* n = o.vertexHead; n; n = n->next) {
        const float p[3] = {n->x, n->y, n->z};
        for (int a = 0; a < 3; ++a) {
            if (p[a] < low[a]) low[a] = p[a];
            if (p[a] > high[a]) high[a] = p[a];
        }
    }
    float c[3], h[3];
    for (int a = 0; a < 3; ++a) {
        c[a] = (high[a] + low[a]) * 0.5f;
        h[a] = (std::fabs(high[a] - c[a]) + std::fabs(low[a] - c[a])) * 0.5f;
        // On a flat axis every value equals the centre, so the division below would be 0 / 0; with
        // 1 the points become 0.
        if (!(h[a] > 0)) h[a] = 1.0f;
    }
    for (VertexNode* n = o.vertexHead; n; n = n->next) {
        n->x = (n->x - c[0]) / h[0];
        n->y = (n->y - c[1]) / h[1];
        n->z = (n->z - c[2]) / h[2];
    }
    for (int a = 0; a < 3; ++a) o.scale[a] = std::fabs(h[a]);
    // Unlike the lathe, a patch keeps its place through the translation. Y and Z change sign: a y
    // centre of 6 is stored as -6.
    o.translate[0] = c[0];
    o.translate[1] = -c[1];
    o.translate[2] = -c[2];
}

// ---- Imports ---------------------------------------------------------------------

namespace {

// Drops the newest object after a failed block.
void DropNewestObject() {
    if (ObjectCount > 0) RemoveSceneObject(ObjectCount, 0);
}

}  // namespace

int ReadLatheFile(const char* dosPath) {
    FILE* file = DosOpenFile(dosPath, "rb");
    if (!file) {
        ShowErrorBox("Can't open the file %s", dosPath);
        return 0;
    }
    TextLineReader reader(file);
    std::string line;
    LineTokenTable tokens;
    int result = 0;
    BeginFileProblems();
    // The split is part of the condition so that the tokens are filled before token 2 is looked
    // at; an empty file already stops at Read.
    bool lathe = reader.Read(line) && SplitLineIntoTokens(line.c_str(), ' ', tokens) >= 0 &&
                 ParseInt(tokens.token[2]) == ObjLathe;
    if (!lathe) {
        ShowErrorBox("This is not a lathe object !");
    } else if (CreateSceneObject(ObjLathe, 2)) {
        // The block follows the type line on the same reader. Nothing may add or remove an object
        // between creation and this call, or ObjectCount would name another slot.
        if (LoadObjectVertexList(reader, "00000:", ObjectCount)) {
            result = 1;
        } else {
            DropNewestObject();
            ShowErrorBox("This is not a lathe object !");
        }
    }
    std::fclose(file);
    return result;
}

int ReadBezierPatchFile(const char* dosPath) {
    FILE* file = DosOpenFile(dosPath, "rb");
    if (!file) {
        ShowErrorBox("Can't open the file %s", dosPath);
        return 0;
    }
    TextLineReader reader(file);
    std::string line;
    LineTokenTable tokens;
    int imported = 0;
    BeginFileProblems();
    // Each turn takes one patch: its type line here, its block in the loader. A failed block or a
    // foreign type line ends the loop, and patches imported before it stay.
    while (reader.Read(line)) {
        SplitLineIntoTokens(line.c_str(), ' ', tokens);
        if (ParseInt(tokens.token[2]) != ObjBezierPatch) {
            if (imported == 0) ShowErrorBox("This is not a bezier patch object !");
            break;
        }
        if (!CreateSceneObject(ObjBezierPatch, 2)) {
            // With the table full no later patch could be created either, so the import ends here.
            if (ObjectCount >= ObjectCapacity) break;
            // The name dialog was cancelled: this patch's 18 block lines are passed over.
            for (int k = 0; k < 18 && reader.Read(line); ++k) {
            }
            // The 18 lines are the kind, the shape values and 16 points, so the next read lands on
            // the following patch's type line.
            continue;
        }
        if (!LoadObjectVertexList(reader, "00000:", ObjectCount) || ObjectTable[ObjectCount]->vertexCount != 16) {
            DropNewestObject();
            if (imported == 0) ShowErrorBox("This is not a bezier patch object !");
            break;
        }
        ++imported;
    }
    std::fclose(file);
    return imported;
}
