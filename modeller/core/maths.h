// Vectors and 4x4 transforms for placing objects.
//
// Points are row vectors: (x, y, z, 1) x matrix, so the translation sits in
// row 3, elements [3][0..2]. Appending B to T (T first, then B) gives
// T.matrix = T.matrix x B.matrix and T.inverse = B.inverse x T.inverse.
// Angles are in degrees everywhere. Everything is computed in extended
// precision and stored as 32-bit floats. Vector operations take the output
// first; the output may be one of the inputs.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector3 {
    float x, y, z;
};

struct Transform {
    float matrix[4][4];
    float inverse[4][4];
};

constexpr double DegreesToRadians = 0.0174532925199433;
constexpr double RadiansToDegrees = 57.29577951308232;

// ---- Transforms --------------------------------------------------------------

// A new identity transform from the heap; null (after the error box "matrix
// transform") when memory runs out. Free it with FreeTransform.
Transform* CreateTransform();
void FreeTransform(Transform* transform);
void ResetTransform(Transform* transform);     // both matrices back to the identity

// Append a step to the transform. The sign '+' takes the vector as it is;
// any other sign its negation (for rotations: the angles negated). Rotation
// turns about X by the first angle, then Y, then Z, as POV-Ray's rotate does.
// A zero scale factor gives a zero in the inverse (the inverse does not exist).
void TranslateTransform(Transform* transform, const Vector3& vector, uint8_t sign);
void ScaleTransform(Transform* transform, const Vector3& vector, uint8_t sign);
void RotateTransform(Transform* transform, const Vector3& angles, uint8_t sign);
void AppendTransform(Transform* transform, const Transform& step);

// Splits a non-perspective matrix into scale, shear (xy, xz, yz), rotation
// (degrees, in RotateTransform's order) and translation. A mirror comes back
// as negative scale factors.
void DecomposeMatrix(const float matrix[4][4], Vector3& scale, Vector3& shear, Vector3& rotation,
                     Vector3& translation);

// out = (x, y, z, 1) x matrix, the first three components.
void TransformPoint(Vector3& out, const Vector3& point, const float matrix[4][4]);

// ---- Vectors -------------------------------------------------------------------

void SetVector(Vector3& v, double x, double y, double z);
void CopyVector(Vector3& v, const Vector3& a);
bool VectorsEqual(const Vector3& a, const Vector3& b);   // exact
void AddVectors(Vector3& v, const Vector3& a, const Vector3& b);
void SubtractVectors(Vector3& v, const Vector3& a, const Vector3& b);
void ScaleVector(Vector3& v, const Vector3& a, double k);
double VectorLength(const Vector3& a);
void NormaliseVector(Vector3& v);                        // a zero vector stays as it is
double DotProduct(const Vector3& a, const Vector3& b);
void CrossProduct(Vector3& v, const Vector3& a, const Vector3& b);
double VectorAngleDegrees(const Vector3& a, const Vector3& b);  // 0 with a zero vector

// Turns a about axis 0 (X), 1 (Y) or 2 (Z) by angle degrees, the opposite
// sense of RotateTransform on a point: axis 2 by 90 takes (1,0,0) to
// (0,-1,0). Another axis number leaves v unchanged.
void RotateVectorAboutAxis(Vector3& v, const Vector3& a, int axis, double angle);

// Writes "%.4g,%.4g,%.4g" with both commas replaced by the separator.
void WriteVector(FILE* file, const Vector3& a, char separator);
