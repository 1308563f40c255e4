/*
 * Builds and takes apart 4 x 4 transforms and does the vector arithmetic for them. Points are row
 * vectors multiplied from the left, so translation sits in row 3 and a later step is multiplied on
 * the right. Each translate, scale or rotate call fills a step with its matrix and inverse, and
 * AppendTransform joins both to the transform, which keeps the pair matched. Sums are formed in
 * long double and rounded to float when stored. The vector functions stand apart from the
 * transforms and share only the small row helpers.
 */
#include "modeller/core/maths.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <new>

#include "modeller/ui/window.h"

namespace {

using Extended = long double;
using Matrix = float[4][4];

void SetIdentity(Matrix m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
}

// out = a x b; out may be a or b.
void Multiply(Matrix out, const Matrix a, const Matrix b) {
    // The product is collected apart because AppendTransform passes its target as a factor too;
    // writing straight into out would spoil elements still to be read.
    float result[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            Extended sum = 0;
            for (int k = 0; k < 4; ++k) sum += static_cast<Extended>(a[r][k]) * b[k][c];
            result[r][c] = static_cast<float>(sum);
        }
    std::memcpy(out, result, sizeof result);
}

// Writes directly into out, so out and m must be different matrices.
void Transpose(Matrix out, const Matrix m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out[r][c] = m[c][r];
}

// The vector as it is for '+', negated for any other sign.
void SignedComponents(const Vector3& v, uint8_t sign, Extended out[3]) {
    Extended k = sign == '+' ? 1.0L : -1.0L;
    out[0] = k * v.x;
    out[1] = k * v.y;
    out[2] = k * v.z;
}

// -0.0 becomes 0.0, so that atan2 takes the positive branch and no angle
// prints as "-0".
Extended Unsigned(Extended value) { return value + 0.0L; }

struct Row {
    Extended x, y, z;
};
Extended Dot(const Row& a, const Row& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Extended Length(const Row& a) { return std::sqrt(Dot(a, a)); }
void Normalise(Row& a) {
    Extended length = Length(a);
    // A zero row stays zero, which DecomposeMatrix relies on for a matrix that flattens an axis.
    if (length != 0) a = {a.x / length, a.y / length, a.z / length};
}
Row Cross(const Row& a, const Row& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

// ---- Transforms --------------------------------------------------------------

Transform* CreateTransform() {
    // The nothrow form gives null instead of an exception, so the failure can be shown in a box.
    // The caller owns the result and ends it with FreeTransform; the functions that change a
    // transform ignore null.
    Transform* transform = new (std::nothrow) Transform;
    if (!transform) {
        ShowErrorBox("matrix transform");
        return nullptr;
    }
    ResetTransform(transform);
    return transform;
}

void FreeTransform(Transform* transform) { delete transform; }

void ResetTransform(Transform* transform) {
    if (!transform) return;
    SetIdentity(transform->matrix);
    SetIdentity(transform->inverse);
}

void AppendTransform(Transform* transform, const Transform& step) {
    if (!transform) return;
    // The new step acts after those already there, and the inverse must undo them in reverse,
    // hence the swapped factors below. Moving x by 1 and then doubling takes 3 to 4 to 8; the
    // inverse halves first and then moves back, 8 to 4 to 3.
    Multiply(transform->matrix, transform->matrix, step.matrix);
    Multiply(transform->inverse, step.inverse, transform->inverse);
}

void TranslateTransform(Transform* transform, const Vector3& vector, uint8_t sign) {
    Transform step;
    ResetTransform(&step);
    Extended t[3];
    SignedComponents(vector, sign, t);
    for (int i = 0; i < 3; ++i) {
        step.matrix[3][i] = static_cast<float>(t[i]);
        step.inverse[3][i] = static_cast<float>(-t[i]);
    }
    AppendTransform(transform, step);
}

// The sign negates the factors and does not invert them: 2 with '-' scales by -2. To undo a scale,
// use the inverse matrix.
void ScaleTransform(Transform* transform, const Vector3& vector, uint8_t sign) {
    Transform step;
    ResetTransform(&step);
    Extended s[3];
    SignedComponents(vector, sign, s);
    for (int i = 0; i < 3; ++i) {
        step.matrix[i][i] = static_cast<float>(s[i]);
        // A zero factor has no reciprocal, so the inverse gets 0 and no infinity spreads into
        // later products; that axis cannot be recovered.
        step.inverse[i][i] = s[i] != 0 ? static_cast<float>(1.0L / s[i]) : 0.0f;
    }
    AppendTransform(transform, step);
}

// '-' negates the angles but keeps the order X, Y, Z, so with more than one angle it does not undo
// a '+' rotation.
void RotateTransform(Transform* transform, const Vector3& angles, uint8_t sign) {
    Extended a[3];
    SignedComponents(angles, sign, a);
    // About X, then Y, then Z; each inverse is its transpose.
    for (int axis = 0; axis < 3; ++axis) {
        Extended radians = a[axis] * static_cast<Extended>(DegreesToRadians);
        float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
        Transform step;
        ResetTransform(&step);
        Matrix& m = step.matrix;
        switch (axis) {
            // With row vectors, 90 degrees about X takes (0, 1, 0) to row 1, (0, c, s) = (0, 0,
            // 1). In the same way Y turns z towards x, and Z turns x towards y.
            case 0: m[1][1] = c; m[1][2] = s; m[2][1] = -s; m[2][2] = c; break;
            case 1: m[0][0] = c; m[0][2] = -s; m[2][0] = s; m[2][2] = c; break;
            default: m[0][0] = c; m[0][1] = s; m[1][0] = -s; m[1][1] = c; break;
        }
        Transpose(step.inverse, step.matrix);
        AppendTransform(transform, step);
    }
}

void DecomposeMatrix(const float matrix[4][4], Vector3& scale, Vector3& shear, Vector3& rotation,
                     Vector3& translation) {
    translation = {matrix[3][0], matrix[3][1], matrix[3][2]};
    Row r0 = {matrix[0][0], matrix[0][1], matrix[0][2]};
    Row r1 = {matrix[1][0], matrix[1][1], matrix[1][2]};
    Row r2 = {matrix[2][0], matrix[2][1], matrix[2][2]};

    Extended sx = Length(r0);
    Normalise(r0);
    // The part of r1 along r0 is the shear; what remains is at right angles to r0 and gives the Y
    // scale. Rows (1, 0, 0) and (3, 2, 0) give xy = 3 and sy = 2, and dividing by sy leaves a
    // shear of 1.5.
    Extended xy = Dot(r0, r1);
    r1 = {r1.x - xy * r0.x, r1.y - xy * r0.y, r1.z - xy * r0.z};
    Extended sy = Length(r1);
    Normalise(r1);
    if (sy != 0) xy /= sy;
    Extended xz = Dot(r0, r2);
    r2 = {r2.x - xz * r0.x, r2.y - xz * r0.y, r2.z - xz * r0.z};
    // Taken after the r0 part has been removed, so r2 ends at right angles to both other rows.
    Extended yz = Dot(r1, r2);
    r2 = {r2.x - yz * r1.x, r2.y - yz * r1.y, r2.z - yz * r1.z};
    Extended sz = Length(r2);
    Normalise(r2);
    if (sz != 0) {
        xz /= sz;
        yz /= sz;
    }
    // Three angles cannot express a mirror, so all scales and rows change sign together, which
    // leaves the product as it was. A matrix that mirrors only x comes out as scale (-1, -1, -1)
    // with 180 degrees about X.
    if (Dot(r0, Cross(r1, r2)) < 0) {  // a mirror
        sx = -sx, sy = -sy, sz = -sz;
        for (Row* r : {&r0, &r1, &r2}) *r = {Unsigned(-r->x), Unsigned(-r->y), Unsigned(-r->z)};
    }
    // Rounding can push the value just past 1, where asin would give no number.
    Extended z0 = r0.z < -1 ? -1 : (r0.z > 1 ? 1 : r0.z);
    Extended ay = std::asin(-z0), ax, az;
    if (std::cos(ay) != 0) {
        // In a rotation built in the order X, Y, Z, r0 is (cosY cosZ, cosY sinZ, -sinY), while
        // r1.z and r2.z are sinX cosY and cosX cosY. The common factor cosY drops out of each
        // quotient.
        ax = std::atan2(r1.z, r2.z);
        az = std::atan2(r0.y, r0.x);
    } else {
        ax = std::atan2(r1.x, r1.y);
        az = 0;
    }
    const Extended toDegrees = RadiansToDegrees;
    scale = {static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz)};
    shear = {static_cast<float>(xy), static_cast<float>(xz), static_cast<float>(yz)};
    rotation = {static_cast<float>(Unsigned(ax * toDegrees)), static_cast<float>(Unsigned(ay * toDegrees)),
                static_cast<float>(Unsigned(az * toDegrees))};
}

void TransformPoint(Vector3& out, const Vector3& point, const float matrix[4][4]) {
    Extended p[3];
    // All three sums are finished before out is written, so out may be the point itself. The
    // translation in row 3 is added, so directions need a matrix without one; column 3 is not
    // read.
    for (int c = 0; c < 3; ++c)
        p[c] = static_cast<Extended>(point.x) * matrix[0][c] + static_cast<Extended>(point.y) * matrix[1][c] +
               static_cast<Extended>(point.z) * matrix[2][c] + matrix[3][c];
    out = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// ---- Vectors -------------------------------------------------------------------

void SetVector(Vector3& v, double x, double y, double z) {
    v = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

void CopyVector(Vector3& v, const Vector3& a) { v = a; }

// An exact comparison without tolerance: values that differ by rounding are unequal.
bool VectorsEqual(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The arguments are worked out before SetVector writes, so v may be a or b.
void AddVectors(Vector3& v, const Vector3& a, const Vector3& b) {
    SetVector(v, static_cast<Extended>(a.x) + b.x, static_cast<Extended>(a.y) + b.y,
              static_cast<Extended>(a.z) + b.z);
}

void SubtractVectors(Vector3& v, const Vector3& a, const Vector3& b) {
    SetVector(v, static_cast<Extended>(a.x) - b.x, static_cast<Extended>(a.y) - b.y,
              static_cast<Extended>(a.z) - b.z);
}

void ScaleVector(Vector3& v, const Vector3& a, double k) {
    Extended f = k;
    SetVector(v, f * a.x, f * a.y, f * a.z);
}

double VectorLength(const Vector3& a) { return static_cast<double>(Length({a.x, a.y, a.z})); }

void NormaliseVector(Vector3& v) {
    float length = static_cast<float>(Length({v.x, v.y, v.z}));
    // A zero vector has no direction and stays as it is.
    if (length == 0) return;
    Extended l = length;
    SetVector(v, v.x / l, v.y / l, v.z / l);
}

double DotProduct(const Vector3& a, const Vector3& b) {
    return static_cast<double>(Dot({a.x, a.y, a.z}, {b.x, b.y, b.z}));
}

void CrossProduct(Vector3& v, const Vector3& a, const Vector3& b) {
    Row r = Cross({a.x, a.y, a.z}, {b.x, b.y, b.z});
    SetVector(v, r.x, r.y, r.z);
}

double VectorAngleDegrees(const Vector3& a, const Vector3& b) {
    float d = static_cast<float>(Length({a.x, a.y, a.z}) * Length({b.x, b.y, b.z}));
    if (d == 0) return 0;
    Extended k = Dot({a.x, a.y, a.z}, {b.x, b.y, b.z}) / d;
    // The product of lengths was rounded to float, so parallel vectors can give a cosine slightly
    // beyond 1 or -1. The two limits answer 0 and 180 without calling acos.
    if (k <= -1) return 180;
    if (k < 1) return static_cast<double>(std::acos(k) * static_cast<Extended>(RadiansToDegrees));
    return 0;
}

// Turns the opposite way to RotateTransform with '+': 90 degrees about axis 0 takes (0, 1, 0) to
// (0, 0, -1). For an axis other than 0..2, v is left untouched.
void RotateVectorAboutAxis(Vector3& v, const Vector3& a, int axis, double angle) {
    Extended radians = static_cast<Extended>(angle) * static_cast<Extended>(DegreesToRadians);
    Extended c = std::cos(radians), s = std::sin(radians);
    Extended x = a.x, y = a.y, z = a.z;
    switch (axis) {
        case 0: SetVector(v, x, c * y + s * z, c * z - s * y); break;
        case 1: SetVector(v, c * x - s * z, y, c * z + s * x); break;
        case 2: SetVector(v, c * x + s * y, c * y - s * x, z); break;
        default: break;
    }
}

void WriteVector(FILE* file, const Vector3& a, char separator) {
    if (!file) return;
    // Four significant digits, so 0.123456 is written as 0.1235 and 12345.678 as 1.235e+04. No
    // line end is added.
    std::fprintf(file, "%.4g%c%.4g%c%.4g", a.x, separator, a.y, separator, a.z);
}
