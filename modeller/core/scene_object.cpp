// The object table: creation with its defaults, unique names, deletion with
// the table compaction, and the finish-value map.
#include "modeller/core/scene_object.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "modeller/core/dosutil.h"
#include "modeller/core/scene_hooks.h"
#include "modeller/edit/csg_links.h"
#include "modeller/shapes/bspline_path.h"
#include "modeller/shapes/triangle_store.h"
#include "modeller/shapes/vertex_list.h"
#include "modeller/ui/colors.h"
#include "modeller/ui/mouse.h"
#include "modeller/ui/screen_layout.h"
#include "modeller/ui/window.h"
#include "modeller/views/view_draw.h"

// One entry more than ObjectCapacity, because slot 0 is never a scene object: the last usable slot
// is 20000 itself.
SceneObject* ObjectTable[ObjectCapacity + 1];
int32_t ObjectCount = 0;
int32_t CurrentObject = 0;
int32_t SelectedCount = 0;
// CreateSceneObject copies these three into shape[0..2] of a new blob; blobs already in the table
// keep the values they were made with.
float BlobStrength = 1.0f, BlobThreshold = 0.85f, BlobGroup = 1.0f;

namespace {

struct TypePrefix {
    uint8_t type;
    const char* prefix;
};

// This table decides what a scene kind is: IsSceneObjectType asks for a prefix here, so a code
// without a row can neither be created nor loaded.
constexpr TypePrefix Prefixes[] = {
    {ObjCylinder, "Cyli"},       {ObjSphere, "Sphe"},         {ObjBox, "Cube"},
    {ObjCone, "Cone"},           {ObjTorus, "Tore"},          {ObjTube, "Tube"},
    {ObjPlaneX, "Plax"},         {ObjPlaneY, "Play"},         {ObjPlaneZ, "Plaz"},
    {ObjRawTriangles, "Tria"},   {ObjRing, "Ring"},           {ObjDisk, "Disk"},
    {ObjFalsePrism, "Pris"},     {ObjQuarterTube, "QTub"},    {ObjTruncatedCone, "ConT"},
    {ObjPyramid, "Pyra"},        {ObjExtruded, "Extr"},       {ObjHalfSphere, "DSph"},
    {ObjQuarterTorus, "QTor"},   {ObjSphericalBlob, "Blbs"},  {ObjHeightField, "HFld"},
    {ObjCylindricalBlob, "Blbc"}, {ObjBSplinePath, "Spli"},   {ObjSuperellipsoid, "SupE"},
    {ObjLathe, "Lath"},          {ObjSurfaceOfRevolution, "Sorv"}, {ObjBezierPatch, "Ptch"},
};

void Set3(float v[3], float x, float y, float z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

}  // namespace

// Holds the same 27 codes as Prefixes, in ascending order. Nothing ties the two together at
// compile time, so a new kind has to be added to both.
const uint8_t SceneObjectTypes[27] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17,
                                      18, 19, 32, 35, 36, 37, 38, 39, 40, 42, 43, 44, 47};

// The argument stays an int while it is compared, so 256 or -1 from a file finds no row instead of
// wrapping to a valid byte.
const char* ObjectTypePrefix(int type) {
    for (const TypePrefix& entry : Prefixes)
        if (entry.type == type) return entry.prefix;
    return nullptr;
}

// ---- Finish values -----------------------------------------------------------

namespace {

// One row per FinishItem, in switch and file order.
struct FinishField {
    const char* name;
    int32_t ObjectFinish::*integer;   // null for the one real value (ior)
};

// Indexed directly by FinishItem, so the rows must stay in enum order: FinishDiffuse is 3 and row
// 3 is "diffuse". The scene file's finish lines use the same order.
constexpr FinishField FinishFields[FinishItemCount] = {
    {"ior", nullptr},
    {"refraction", &ObjectFinish::refraction},
    {"reflection", &ObjectFinish::reflection},
    {"diffuse", &ObjectFinish::diffuse},
    {"ambient", &ObjectFinish::ambient},
    {"crand", &ObjectFinish::crand},
    {"phong", &ObjectFinish::phong},
    {"phong_size", &ObjectFinish::phongSize},
    {"caustics", &ObjectFinish::caustics},
    {"fade_distance", &ObjectFinish::fadeDistance},
    {"fade_power", &ObjectFinish::fadePower},
    {"roughness", &ObjectFinish::roughness},
    {"brilliance", &ObjectFinish::brilliance},
    {"specular", &ObjectFinish::specular},
};

}  // namespace

// A double holds both the int32 fields and the float ior exactly. An item outside the enum gives
// 0.
double FinishValue(const ObjectFinish& finish, FinishItem item) {
    if (item >= FinishItemCount) return 0;
    const FinishField& field = FinishFields[item];
    if (field.integer) return finish.*field.integer;   // not through float: exact for every int32
    return finish.ior;
}

// The counterpart of FinishValue. Integer fields drop the fraction towards zero, so 2.7 is stored
// as 2 and -2.7 as -2; an item outside the enum changes nothing.
void SetFinishValue(ObjectFinish& finish, FinishItem item, double value) {
    if (item >= FinishItemCount) return;
    const FinishField& field = FinishFields[item];
    if (!field.integer) {
        finish.ior = static_cast<float>(value);
        return;
    }
    // Clamped before the cast, since converting a double outside the int32 range is undefined: 3e9
    // is stored as 2147483647.
    if (value > 2147483647.0) value = 2147483647.0;
    if (value < -2147483648.0) value = -2147483648.0;
    finish.*field.integer = static_cast<int32_t>(value);
}

const char* FinishItemName(FinishItem item) { return item < FinishItemCount ? FinishFields[item].name : ""; }

// ---- Records -----------------------------------------------------------------

int AllocateObjectRecord(int32_t slot) {
    void* block = AllocTracked(sizeof(SceneObject));
    if (!block) {
        SetMouseCursorShape(1);
        ShowMessageBoxF(0, 0, 0, 0,
                        "ALLOCATE MEMORY FAILED|There's no more memory left|for new objects. Try to configure "
                        "more|virtual memory to get more free space.");
        // The caller has already counted the new slot, so the failure path takes it back here;
        // callers must raise ObjectCount before calling and must not lower it again.
        --ObjectCount;
        return 0;
    }
    SceneObject* record = static_cast<SceneObject*>(block);
    std::memset(record, 0, sizeof *record);
    // The name index may still know a former object of this slot.
    ForgetObjectNamesFrom(slot);
    record->vertexHead = nullptr;
    record->vertexTail = nullptr;
    ObjectTable[slot] = record;
    return 1;
}

// The vertex list goes first because it is found through the slot's record. An empty slot is
// accepted.
void FreeObjectRecord(int32_t slot) {
    SceneObject* record = ObjectTable[slot];
    if (!record) return;
    FreeObjectVertexList(slot);
    FreeTracked(record, sizeof(SceneObject));
}

// Calling it again is harmless: an existing record is kept with its contents.
int AllocateScratchObject() {
    if (ObjectTable[0]) return 1;
    void* block = AllocTracked(sizeof(SceneObject));
    if (!block) return 0;
    std::memset(block, 0, sizeof(SceneObject));
    ObjectTable[0] = static_cast<SceneObject*>(block);
    return 1;
}

void FreeAllSceneObjects() {
    ForgetObjectNamesFrom(1);
    // From the last one down, so that the sharing test only sees live records.
    while (ObjectCount > 0) {
        FreeObjectRecord(ObjectCount);
        ObjectTable[ObjectCount] = nullptr;
        --ObjectCount;
    }
    SelectedCount = 0;
    CurrentObject = 0;
}

// ---- Creation ----------------------------------------------------------------

namespace {

// Drops the object just created at the end of the table.
void UndoCreation() {
    // Takes back the last slot only, so no later record has to move. It does not release a
    // B-spline path; the callers do that first.
    FreeObjectRecord(ObjectCount);
    ObjectTable[ObjectCount] = nullptr;
    --ObjectCount;
    CurrentObject = ObjectCount;
}

}  // namespace

// Counts the slot, allocates it, fills in the defaults, then runs the interactive steps. A
// cancelled step undoes the count and the record, so the table ends as it began.
int CreateSceneObject(int type, int mode) {
    if (!IsSceneObjectType(type)) return 0;
    if (ObjectCount >= ObjectCapacity) return 0;
    ++ObjectCount;
    CurrentObject = ObjectCount;
    if (!AllocateObjectRecord(CurrentObject)) {
        CurrentObject = ObjectCount;
        return 0;
    }
    SceneObject& o = *ObjectTable[CurrentObject];
    o.type = static_cast<uint8_t>(type);
    LogMessage(0, "Create Object type %d", type);
    Set3(o.scale, 1, 1, 1);
    Set3(o.rotate, 0, 0, 0);
    Set3(o.translate, 0, 0, 0);
    Set3(o.shape, 0, 0, 0);
    o.color = InterfaceColors.objectDefault;
    o.selected = 0;
    o.hidden = 0;
    SetText(o.texture, "Default");
    o.scaleTexture = 1;
    std::memset(&o.finish, 0, sizeof o.finish);
    std::memset(o.finishOn, 0, sizeof o.finishOn);
    ClearMapSlot(o.imageMap);
    ClearMapSlot(o.bumpMap);
    o.csgLink = 0;
    // Store and path indexes start at 0, so the zero left by the allocation would claim the first
    // one.
    o.dataIndex = -1;
    o.displayMode = DisplayNormal;
    o.smooth = type == ObjHeightField ? 0 : 1;
    SetText(o.sourceFile, "@");
    o.sourceBlock = 0;
    o.hfMaxHeight = 1.0f;
    o.waterLevel = 0;
    o.ignored = 0;
    o.frozen = 0;
    o.csgRole = CsgNone;
    o.csgPartner = 0;
    o.csgInverse = 0;
    o.castShadows = 1;
    o.hollow = 1;
    o.looksLike = 0;
    o.looksLikeKind = 0;
    o.splineKind = 0;
    o.vertexCount = 0;
    o.vertexHead = o.vertexTail = nullptr;
    // The bare prefix is only a seed: the next call appends the first free number, giving a name
    // such as Sphe0001.
    SetText(o.name, ObjectTypePrefix(type));
    AssignUniqueObjectName(CurrentObject);
    Set3(o.textureScale, 1, 1, 1);
    Set3(o.textureRotate, 0, 0, 0);
    Set3(o.textureTranslate, 0, 0, 0);

    if (type == ObjSphericalBlob || type == ObjCylindricalBlob) Set3(o.shape, BlobStrength, BlobThreshold, BlobGroup);
    if (type == ObjHalfSphere) Set3(o.scale, 1, 0.5f, 1);

    if (!RunCreationInteraction(CurrentObject, mode)) {
        // Released while the record still exists: UndoCreation frees it, and `o` must not be used
        // afterwards.
        if (o.dataIndex >= 0 && type == ObjBSplinePath) ReleaseBSplinePath(o.dataIndex);
        UndoCreation();
        return 0;
    }
    if (mode != 0 && !RenameObject(0, CurrentObject)) {
        if (o.dataIndex >= 0 && type == ObjBSplinePath) ReleaseBSplinePath(o.dataIndex);
        UndoCreation();
        return 0;
    }
    if (mode == 1) {
        DrawObjects(CurrentObject, CurrentObject);
        DrawStatusCounters();
    }
    return 1;
}

// Any `which` other than 0, 1 or 2 writes the shape. The slot is not checked, so it must hold a
// record.
void SetObjectVector(int32_t slot, float x, float y, float z, int which) {
    SceneObject& o = *ObjectTable[slot];
    float* v = which == 0 ? o.scale : which == 1 ? o.rotate : which == 2 ? o.translate : o.shape;
    Set3(v, x, y, z);
}

bool ObjectNumbersFinite(const SceneObject& o) {
    const float* vectors[7] = {o.shape, o.scale, o.rotate, o.translate, o.textureScale, o.textureRotate,
                               o.textureTranslate};
    for (const float* v : vectors)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(v[k])) return false;
    return std::isfinite(o.hfMaxHeight) && std::isfinite(o.waterLevel);
}

// ---- Removal -----------------------------------------------------------------

void RemoveSceneObject(int32_t slot, int redraw) {
    // Slot 0 is refused too, so the scratch record cannot be removed this way.
    if (slot < 1 || slot > ObjectCount || !ObjectTable[slot]) return;
    SceneObject& o = *ObjectTable[slot];
    if (o.selected) {
        --SelectedCount;
        o.selected = 0;
    }
    o.color = InterfaceColors.ColorViewport;
    // Done while the object numbers are still the old ones, before the later records move down.
    if (ObjectCount > 1) UnlinkCsgOnDelete(slot);
    if (redraw) DrawObjects(slot, slot);   // in the viewport colour: erased
    // The attached data is released before the move below overwrites this record, which holds the
    // one dataIndex needed to find it.
    if (o.dataIndex >= 0) {
        if (o.type == ObjBSplinePath)
            ReleaseBSplinePath(o.dataIndex);
        else if (o.type == ObjRawTriangles || o.type == ObjHeightField)
            ReleaseTriangleStore(o.dataIndex);
    }
    // A list shared with a copy stays with the copy.
    FreeObjectVertexList(slot);
    ForgetObjectNamesFrom(slot);
    // Contents move while the table's pointers stay, and the last record becomes the spare one.
    // Deleting 3 of 5 copies 4 into 3 and 5 into 4, then frees record 5.
    for (int32_t k = slot; k < ObjectCount; ++k) *ObjectTable[k] = *ObjectTable[k + 1];
    SceneObject* last = ObjectTable[ObjectCount];
    // Its vertex list now belongs to the record it was copied into, or was freed above when the
    // last object is the one deleted.
    last->vertexHead = last->vertexTail = nullptr;
    FreeTracked(last, sizeof(SceneObject));
    ObjectTable[ObjectCount] = nullptr;
    --ObjectCount;
    if (CurrentObject > ObjectCount) CurrentObject = ObjectCount;
    if (redraw) DrawStatusCounters();
}

// A merge calls this first, so that file numbers left from an earlier read cannot match those of
// the new file.
void ClearCsgLinks() {
    for (int32_t i = 1; i <= ObjectCount; ++i) ObjectTable[i]->csgLink = 0;
}

// Adds or takes off one turn per axis: 370 becomes 10 and -90 becomes 270. Inputs from -360 to
// just under 720 therefore end within one turn.
void NormaliseObjectRotation(int32_t slot) {
    float* r = ObjectTable[slot]->rotate;
    for (int k = 0; k < 3; ++k)
        if (r[k] >= 360) r[k] -= 360;
    for (int k = 0; k < 3; ++k)
        if (r[k] < 0) r[k] += 360;
}

bool WarnIfNoObjects(int beep) {
    if (ObjectCount > 0) return false;
    if (beep) PlayErrorBeep();
    PrintStatusLine("There's no object in the scene ! Unavailable function...");
    return true;
}
