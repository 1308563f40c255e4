/*
 * Converts between an object's scale, rotation and translation fields and a transform. Building
 * starts from the identity and appends the chosen parts in a fixed order; the helpers append
 * further turns, shifts or scalings to a transform that already exists; decomposition then gives
 * back field values.
 */
#include "modeller/edit/placement.h"

#include "modeller/core/scene_object.h"

namespace {

Vector3 V(const float v[3]) { return Vector3{v[0], v[1], v[2]}; }

void Store(float out[3], const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

}  // namespace

void BuildObjectTransform(Transform& transform, const SceneObject& object, uint8_t parts) {
    ResetTransform(&transform);
    if (parts & PlaceScale) ScaleTransform(&transform, V(object.scale), '+');
    if (parts & PlaceRotate) RotateTransform(&transform, V(object.rotate), '+');
    if (parts & PlaceTranslate) TranslateTransform(&transform, V(object.translate), '+');
}

void TakeObjectPlacement(SceneObject& object, const Transform& transform, uint8_t parts) {
    Vector3 scale, shear, rotation, translation;
    // All parts are always computed, but only the requested ones are stored. Shear is dropped.
    DecomposeMatrix(transform.matrix, scale, shear, rotation, translation);
    if (parts & PlaceScale) Store(object.scale, scale);
    if (parts & PlaceRotate) Store(object.rotate, rotation);
    if (parts & PlaceTranslate) Store(object.translate, translation);
}

void TurnTransformAbout(Transform& transform, int axis, double angle) {
    // An axis other than 0, 1 or 2 leaves a zero turn.
    Vector3 turn{0, 0, 0};
    if (axis == 0) turn.x = static_cast<float>(angle);
    if (axis == 1) turn.y = static_cast<float>(angle);
    if (axis == 2) turn.z = static_cast<float>(angle);
    RotateTransform(&transform, turn, '+');
}

void TranslateTransformBy(Transform& transform, const float v[3], double factor) {
    Vector3 step;
    SetVector(step, v[0] * factor, v[1] * factor, v[2] * factor);
    TranslateTransform(&transform, step, '+');
}

void ScaleTransformBy(Transform& transform, const float v[3]) { ScaleTransform(&transform, V(v), '+'); }

void ComposeRotation(float out[3], const float start[3], int axis, double angle) {
    Transform t;
    ResetTransform(&t);
    // Both turns are combined in a transform because angles about different axes cannot simply be
    // added.
    RotateTransform(&t, V(start), '+');
    TurnTransformAbout(t, axis, angle);
    Vector3 scale, shear, rotation, translation;
    DecomposeMatrix(t.matrix, scale, shear, rotation, translation);
    Store(out, rotation);
}
