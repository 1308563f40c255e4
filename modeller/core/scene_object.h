// The scene-object record, the object table and object naming.
//
// ObjectTable holds pointers to records allocated one by one. Slot 0 is the
// scratch record (auxiliary shapes, the selection pivot), allocated once at
// start-up; slots 1..ObjectCount are the scene's objects with no gaps:
// deleting an object moves every later object down one number.
//
// Positions (translate) are stored with Y and Z negated with respect to what
// dialogs and POV-Ray show.
#pragma once
#include <cstdint>

#include "modeller/core/path_text.h"

#include "modeller/edit/light_data.h"
#include "modeller/render/mapping_data.h"

struct VertexNode;  // modeller/shapes/vertex_list.h

// One byte. Scene kinds have a 4-letter name prefix; the other codes are
// only drawn (scratch record, edit ghosts) and never created as objects.
enum ObjectType : uint8_t {
    ObjCylinder = 0,
    ObjSphere = 1,
    ObjBox = 2,
    ObjCone = 3,
    ObjTorus = 4,
    ObjTube = 5,
    ObjPlaneX = 6,
    ObjPlaneY = 7,
    ObjPlaneZ = 8,
    ObjCircle = 9,
    ObjCircleYZ = 10,
    ObjCircleXZ = 11,
    ObjCircleXY = 12,
    ObjRawTriangles = 13,
    ObjRing = 14,
    ObjDisk = 15,
    ObjFalsePrism = 16,
    ObjQuarterTube = 17,
    ObjTruncatedCone = 18,
    ObjPyramid = 19,
    ObjFrameXY = 20,
    ObjFrameXZ = 21,
    ObjFrameYZ = 22,
    ObjLightSymbol = 24,
    ObjSegment = 25,
    ObjAxes = 30,
    ObjGrid = 31,
    ObjExtruded = 32,
    ObjBoundingBox = 33,
    ObjSelectionPivot = 34,
    ObjHalfSphere = 35,
    ObjQuarterTorus = 36,
    ObjSphericalBlob = 37,
    ObjHeightField = 38,
    ObjCylindricalBlob = 39,
    ObjBSplinePath = 40,
    ObjTextureGizmo = 41,
    ObjSuperellipsoid = 42,
    ObjLathe = 43,
    ObjSurfaceOfRevolution = 44,
    ObjBezierPatch = 47,
};

// The 4-letter prefix of a scene kind ("Cyli", "Sphe", ...); nullptr for a
// code that is not a scene kind.
const char* ObjectTypePrefix(int type);
inline bool IsSceneObjectType(int type) { return ObjectTypePrefix(type) != nullptr; }

// The scene kinds in code order (27 of them), for tables and tests.
extern const uint8_t SceneObjectTypes[27];

enum DisplayMode : uint8_t {
    DisplayNormal = 0,
    DisplayFast = 1,     // one segment in six
    DisplayCubic = 2,    // the unit bounding box instead of the shape
};

enum CsgRole : uint8_t {
    CsgNone = 0,
    CsgBase = 1,
    CsgUnion = 2,
    CsgIntersection = 3,
    CsgDifference = 4,
    CsgMerge = 5,
};

// The fourteen finish overrides. FinishItem is the order of the switches
// (SceneObject.finishOn) and of the scene file's finish lines; the record
// keeps its own named fields. FinishValue / SetFinishValue are the one map
// between the two.
enum FinishItem : uint8_t {
    FinishIor,
    FinishRefraction,
    FinishReflection,
    FinishDiffuse,
    FinishAmbient,
    FinishCrand,
    FinishPhong,
    FinishPhongSize,
    FinishCaustics,
    FinishFadeDistance,
    FinishFadePower,
    FinishRoughness,
    FinishBrilliance,
    FinishSpecular,
    FinishItemCount
};

struct ObjectFinish {
    int32_t reflection;    // percent
    int32_t refraction;    // percent
    float ior;
    int32_t diffuse;
    int32_t ambient;
    int32_t crand;
    int32_t phong;
    int32_t specular;
    int32_t phongSize;
    int32_t caustics;
    int32_t fadeDistance;
    int32_t fadePower;
    int32_t roughness;
    int32_t brilliance;
};

double FinishValue(const ObjectFinish& finish, FinishItem item);
void SetFinishValue(ObjectFinish& finish, FinishItem item, double value);  // integers truncated
const char* FinishItemName(FinishItem item);   // "ior", "refraction", ..., "specular"

constexpr int ObjectCapacity = 20000;
constexpr int ObjectTextureSize = 33;
constexpr int ObjectNameSize = 16;
constexpr int ObjectNameMaxLength = 12;      // names hold 1..12 characters

struct SceneObject {
    uint8_t type;                      // ObjectType
    float shape[3];                    // type-specific parameters
    float scale[3];
    float rotate[3];                   // degrees
    float translate[3];                // Y and Z negated
    uint8_t color;                     // InterfacePalette index
    uint8_t selected;
    uint8_t hidden;
    char texture[ObjectTextureSize];   // library identifier; "#name" = image map
    uint8_t scaleTexture;              // 1 = texture written before the transforms
    ObjectFinish finish;
    uint8_t finishOn[FinishItemCount]; // indexed by FinishItem
    MapSlot imageMap;
    MapSlot bumpMap;
    float textureScale[3];
    float textureRotate[3];
    float textureTranslate[3];
    char name[ObjectNameSize];
    int32_t csgLink;                   // only while a scene is read
    int32_t dataIndex;                 // TriangleStore (13, 38) or BSplinePath (40); -1 none
    uint8_t displayMode;               // DisplayMode
    uint8_t smooth;                    // smooth triangles (13, 38)
    PathText sourceFile;               // "@" = data in the scene file or generated
    int32_t sourceBlock;               // the object's block of its .RAW file, from 0
    float hfMaxHeight;
    float waterLevel;
    uint8_t ignored;                   // nonzero = left out of view re-centring
    uint8_t frozen;
    uint8_t csgRole;                   // CsgRole
    int32_t csgPartner;                // base object number of an operand; 0 none
    uint8_t csgInverse;
    uint8_t castShadows;               // 0 = no_shadow
    uint8_t hollow;
    int32_t looksLike;                 // light number; 0 none
    uint8_t looksLikeKind;             // LightOmni, LightArea or 0
    uint8_t splineKind;                // 0 linear, 1 quadratic, 2 cubic; patch type
    int32_t vertexCount;
    VertexNode* vertexHead;            // shared, not copied, by duplicates
    VertexNode* vertexTail;
};

extern SceneObject* ObjectTable[ObjectCapacity + 1];
extern int32_t ObjectCount;       // scene objects, 0..20000
extern int32_t CurrentObject;     // slot being created or read
extern int32_t SelectedCount;     // objects whose selected flag is set

// Current blob settings given to new blobs (strength, threshold, group).
extern float BlobStrength, BlobThreshold, BlobGroup;

// Copies text into a fixed field, cut to fit and always terminated.
template <int N>
void SetText(char (&field)[N], const char* text, int maxLength = N - 1);
// The same for a name-sized field; when it is an object's name, the name
// index below learns of the new name.
void SetText(char (&field)[ObjectNameSize], const char* text, int maxLength = ObjectNameSize - 1);

// Allocates the record of a slot (only the vertex list head is set). On
// failure: the "ALLOCATE MEMORY FAILED" box, ObjectCount - 1, returns 0.
int AllocateObjectRecord(int32_t slot);

// Frees the record's vertex list unless another record still refers to it,
// then the record. The slot pointer is not cleared.
void FreeObjectRecord(int32_t slot);

// Creates an object of a scene kind at ObjectCount + 1 with the creation
// defaults. Mode 0 = create only; 1 = ask a name, draw the object; other
// nonzero = ask a name without drawing. 1 created / 0 not (table full, no
// memory, a cancelled interaction or name dialog: the table is as before).
int CreateSceneObject(int type, int mode);

// which: 0 scale, 1 rotate, 2 translate, 3 shape.
void SetObjectVector(int32_t slot, float x, float y, float z, int which);

// True when every number of the record's shape, placement and texture
// placement is finite: a change that gives an inf or a NaN is refused.
bool ObjectNumbersFinite(const SceneObject& o);

// Unique name: the name's prefix (trailing digits dropped, at most 8
// characters) followed by the first free "%04d" number.
void AssignUniqueObjectName(int32_t slot);

// A name an object may carry: 1..12 characters, none of them a blank or a
// control character (a name is one token of a scene line and a comment of
// the POV-Ray file).
bool IsValidObjectName(const char* name);

// True when an object 1..ObjectCount other than `slot` has exactly this name.
bool ObjectNameExists(const char* name, int32_t slot);

// Both answer from an index of the names of objects 1..ObjectCount, which
// takes in appended objects by itself and learns of a name written with
// SetText. Code that changes names otherwise tells it: NoteObjectRenamed
// after writing one object's name in place; ForgetObjectNamesFrom(slot)
// when the records of slots slot.. were moved, replaced or dropped.
void NoteObjectRenamed(int32_t slot);
void ForgetObjectNamesFrom(int32_t slot);

// Deletes object `slot`: CSG links fixed, attached store or path released
// (freed with its last user), later objects moved down one number.
void RemoveSceneObject(int32_t slot, int redraw);

// Frees every scene object record (1..ObjectCount) and empties the table;
// the scratch record stays. Triangle stores and paths are not touched.
void FreeAllSceneObjects();

void ClearCsgLinks();
void NormaliseObjectRotation(int32_t slot);

// True when the scene has no objects (then, with the beep flag, the error
// beep and the status line "There's no object in the scene ! Unavailable
// function...").
bool WarnIfNoObjects(int beep);

// The scratch record of slot 0; allocated on first use (start-up). 1/0.
int AllocateScratchObject();

// ---- template definitions -------------------------------------------------
template <int N>
void SetText(char (&field)[N], const char* text, int maxLength) {
    if (maxLength > N - 1) maxLength = N - 1;
    int k = 0;
    if (text)
        for (; k < maxLength && text[k]; ++k) field[k] = text[k];
    field[k] = '\0';
}
