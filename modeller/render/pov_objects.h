// Every scene object in the POV-Ray file: blob groups first, then all
// objects in table order, each as its primitive or small construction with
// its transforms and texture block.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

// Result of WritePovObjects.
enum PovObjectsResult : int {
    PovObjectsDone = 0,
    PovObjectsAbortedInBlobs = 1,    // the file is to be closed at once
    PovObjectsAbortedInObjects = 2,  // the rest of the file is still written
};

int WritePovObjects(FILE* file);

// First line of object k: "#declare OBJ%04d = <keyword> {" when the object
// takes part in CSG or carries a light as looks_like, "<keyword> {"
// otherwise.
void WritePovObjectHead(int32_t k, FILE* file, const char* keyword);
// True when WritePovObjectHead declares object k instead of placing it.
bool PovDeclaresObject(int32_t k);

// The light object k looks like in this file: its number when the object's
// link names an omni or area light (kind and number) that the file writes,
// else 0. A link switched off (kind 0) or to a light left out links nothing:
// the object is placed as any other.
int PovLooksLikeLight(int32_t k);

// Scale, rotation and translation lines of object k at the level, with its
// texture block before them (scaleTexture set) or after them. A scale of
// exactly 1, 1, 1 and all-zero rotations or translations write nothing.
void WritePovTransforms(FILE* file, int32_t k, float sx, float sy, float sz, float rx, float ry, float rz, float tx,
                        float ty, float tz, uint8_t level);

// The texture block of object k with its hollow and no_shadow lines.
void WritePovTexture(int32_t k, FILE* file, uint8_t level);

// True when the last WritePovObjects wrote object k (so that CSG steps and
// looks_like blocks may name its declaration).
bool PovObjectWasWritten(int32_t k);
// The objects the last WritePovObjects wrote that carry a light (a
// looks_like link) or take part in CSG (a role), in table order: the only
// ones the light and CSG sections look at.
const std::vector<int32_t>& PovWrittenLinkedObjects();

// Name of the mesh declared for a triangle store ("MESH%04d"), kept apart
// from the OBJ names of declared objects.
const char* MeshDeclarationPrefix();
