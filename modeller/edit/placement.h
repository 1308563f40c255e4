// Object placement through transforms: building an object's transform from
// its fields and taking fields back from a transform's decomposition.
#pragma once
#include <cstdint>

#include "modeller/core/maths.h"

struct SceneObject;

// Which of an object's fields a transform holds or a decomposition sets.
enum : uint8_t { PlaceScale = 1, PlaceRotate = 2, PlaceTranslate = 4, PlaceAll = 7 };

// Identity, then the object's scale, rotation and translation (those named
// by `parts`), in that order.
void BuildObjectTransform(Transform& transform, const SceneObject& object, uint8_t parts);
// Decomposes the transform and stores the fields named by `parts`.
void TakeObjectPlacement(SceneObject& object, const Transform& transform, uint8_t parts);

// Appends a turn of `angle` degrees about axis 0 (X), 1 (Y) or 2 (Z).
void TurnTransformAbout(Transform& transform, int axis, double angle);
void TranslateTransformBy(Transform& transform, const float v[3], double factor);
void ScaleTransformBy(Transform& transform, const float v[3]);

// The rotation that a turn by `start` followed by a turn of `angle` degrees
// about `axis` comes to.
void ComposeRotation(float out[3], const float start[3], int axis, double angle);
