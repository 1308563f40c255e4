// Vertex lists of extruded shapes (32), lathes (43), surfaces of revolution
// (44) and bicubic patches (47): a singly linked list on the object,
// shared (not copied) by duplicates of the object.
#pragma once
#include <cstdint>
#include <cstdio>

class TextLineReader;

struct VertexNode {
    float x, y, z;
    VertexNode* next;
};

// Objects whose type keeps a vertex list.
bool TypeHasVertexList(int type);

VertexNode* NewVertexNode();   // next = null; nullptr when out of memory

// Frees every node of the object's list (unless another object shares it),
// then head = tail = null and count = 0.
void FreeObjectVertexList(int32_t slot);
// The same without the sharing test (the caller knows it is the last user).
void FreeVertexNodes(VertexNode* head);
// True when an object other than `slot` refers to the list `head`.
bool VertexListShared(const VertexNode* head, int32_t slot);

// Appends a node at the tail; false when out of memory.
bool AppendObjectVertex(int32_t slot, float x, float y, float z);
// Node k (0-based); callers keep k below vertexCount.
void GetObjectVertex(int32_t slot, int32_t k, float& x, float& y, float& z);
void SetObjectVertex(int32_t slot, int32_t k, float x, float y, float z);

// Reads a vertex-list block for object `slot`. 1 read; 0 when its first
// line belongs to another group (the line is left for the caller). With the
// key "00000:" (import) the list is normalised afterwards.
int LoadObjectVertexList(TextLineReader& reader, const char* groupKey, int32_t slot);

// Writes the block of object `slot` under file number `fileNumber`.
void SaveObjectVertexList(FILE* file, int32_t fileNumber, int32_t slot);

// Lathe profile: radii divided by the largest, heights centred into -1..1;
// the object's scale takes the sizes, its translation becomes 0. A profile
// with no width or no height keeps 1 on that axis. An extruded object's
// profile is divided by its largest |x| and takes the height's scale on Z
// (its y is the prism's Z).
void NormaliseLatheProfile(int32_t slot);

// Bicubic patch: centred and divided by its half extents per axis (an axis
// without extent takes 1); scale (|hx|, |hy|, |hz|), translation (cx, -cy, -cz).
void NormaliseBezierPatch(int32_t slot);

// .LTH file (first line's token 2 is 43, then a block keyed "00000:") into a
// new lathe object. 1 imported; 0 with "This is not a lathe object !" or when
// the object cannot be created.
int ReadLatheFile(const char* dosPath);

// .PPF file: patch blocks (a line whose token 2 is 47, then a patch block
// keyed "00000:"), one new object each. Returns the number imported; a first
// block that is no patch gives "This is not a bezier patch object !". A patch
// whose name dialog is cancelled is skipped; the ones after it are read.
int ReadBezierPatchFile(const char* dosPath);
