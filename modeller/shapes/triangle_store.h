// Triangle stores: the geometry of raw-triangle objects (type 13) and height
// fields (type 38), up to 30 stores numbered 0..29 of up to 20000 triangles,
// named by SceneObject.dataIndex and shared by copies of an object. Stores
// are numbered densely from 0.
//
// Coordinates use the modeller's orientation: a .RAW file's Y is stored
// negated, X and Z as read.
#pragma once
#include <cstdint>
#include <cstdio>

class TextLineReader;

constexpr int TriangleStoreCapacity = 30;
constexpr int TrianglesPerStore = 20000;

struct TriangleStore {
    uint8_t written;                        // written or read in the current pass
    int32_t lastTriangle;                   // triangle count - 1
    float first[TrianglesPerStore][3];      // vertex 1 of each triangle
    float second[TrianglesPerStore][3];
    float third[TrianglesPerStore][3];
};

extern TriangleStore* TriangleStores[TriangleStoreCapacity];
extern int32_t LastTriangleStore;           // newest store, -1 when none

// LastTriangleStore + 1; above 29 it is taken back, the error box "The max
// number of polygonal objects is 30" is shown and 0 returned. The block is
// allocated on the first triangle.
int ReserveTriangleStore();

// Stores triangle i in the newest store. For i = 0 the store is allocated
// and the newest object's dataIndex set to it. 0 when the block cannot be
// allocated or i is outside 0..19999.
int StoreRawTriangle(const float v1[3], const float v2[3], const float v3[3], int32_t i);

void FreeTriangleStore(int32_t k);
void FreeAllTriangleStores();               // every store; LastTriangleStore = -1

// Deleting an object of type 13 or 38 that names store k (the object is
// still in the table): when it is the store's only user, the store goes and
// later stores (and the objects naming them) move down one number.
void ReleaseTriangleStore(int32_t k);

void ClearTriangleStoreFlags();

// Number of objects of types 13 and 38 naming store k.
int CountTriangleStoreUsers(int32_t k);

// The triangle block of object `slot` (scene save), unless its store was
// already written in this pass; writes it under the file number `fileNumber`.
void SaveRawTriangles(FILE* file, int32_t fileNumber, int32_t slot);

// Reads a triangle block for object `slot` into a newly reserved store
// (whose number becomes the object's dataIndex). 1 read, 0 no store free or
// the block is broken (the store is then given back).
int LoadRawTriangles(TextLineReader& reader, const char* groupKey, int32_t slot);

// Centres store k on the origin and scales it into -1..1 per axis; the
// object's scale (and, keeping the size, its translation) take the extents.
void NormaliseRawObject(int32_t k, int32_t slot, int keepSize);

// .RAW import. Path "?" asks for the file in the file selector ("RAW
// TRIANGLES"); a missing file asks whether to choose another. An interactive
// import creates one object per name line, asks for each whether to fit it
// into the unit box (Cancel keeps its size and place) and draws the new
// objects; a scene reload (interactive 0) fills one store for the newest
// object from the block that bears its name (the first block when none does)
// and keeps the object's name. 1 / 0 (the scene as it was).
int ImportRawFile(const char* path, uint8_t interactive);
