/*
 * Builds and applies 4x4 transforms for column vectors, with translation in the last column. The
 * member m is indexed by column first, while the call operator takes row, then column. In a
 * product the right-hand matrix therefore acts first.
 */
#include "engine/Matrix4x4.h"

#include <cmath>

namespace engine {

// Sets only the diagonal and relies on a new matrix starting out as zeros, as Perspective does
// too.
Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r = Identity();
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

// Scales first, then rotates, then moves: with no rotation, s.x = 2 and p.x = 5, the point x = 1
// lands at 7.
Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // The rotation's basis vectors are the columns of its matrix.
    const Vector3 ax = q * Vector3(1, 0, 0);
    const Vector3 ay = q * Vector3(0, 1, 0);
    const Vector3 az = q * Vector3(0, 0, 1);
    Matrix4x4 r;
    r.m[0] = {ax.x * s.x, ax.y * s.x, ax.z * s.x, 0.0f};
    r.m[1] = {ay.x * s.y, ay.y * s.y, ay.z * s.y, 0.0f};
    r.m[2] = {az.x * s.z, az.y * s.z, az.z * s.z, 0.0f};
    r.m[3] = {p.x, p.y, p.z, 1.0f};
    return r;
}

// Takes the full vertical angle in degrees: 90 gives a cotangent of 1. The view looks down
// negative z, and after the divide by w, z = -n maps to -1 and z = -f to 1. n and f must differ.
Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    const double t = std::tan(static_cast<double>(fovY) * 0.5 * 3.14159265358979323846 / 180.0);
    const float cot = t != 0.0 ? static_cast<float>(1.0 / t) : 0.0f;
    Matrix4x4 r;
    r(0, 0) = aspect != 0.0f ? cot / aspect : 0.0f;
    r(1, 1) = cot;
    r(2, 2) = (f + n) / (n - f);
    r(2, 3) = 2.0f * f * n / (n - f);
    r(3, 2) = -1.0f;
    return r;
}

// Maps the box to -1..1 on each axis, so the two bounds of each pair must differ. With l = 0 and
// rt = 10, x becomes 0.2x - 1.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r = Identity();
    r(0, 0) = 2.0f / (rt - l);
    r(1, 1) = 2.0f / (t - b);
    r(2, 2) = -2.0f / (f - n);
    r(0, 3) = -(rt + l) / (rt - l);
    r(1, 3) = -(t + b) / (t - b);
    r(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
            r(row, c) = s;
        }
    }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int row = 0; row < 4; ++row) {
        out[row] = 0.0f;
        for (int k = 0; k < 4; ++k) out[row] += (*this)(row, k) * in[k];
    }
    return {out[0], out[1], out[2], out[3]};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    // With w at zero there is nothing to divide by, so the undivided coordinates are returned.
    if (r.w == 0.0f) return {r.x, r.y, r.z};
    return {r.x / r.w, r.y / r.w, r.z / r.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    // A w of 0 cancels the translation column, so directions are rotated and scaled but not moved.
    Vector4 r = *this * Vector4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
    return r;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double.
    double a[4][8];
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            a[row][c] = (*this)(row, c);
            a[row][c + 4] = row == c ? 1.0 : 0.0;
        }
    }
    for (int c = 0; c < 4; ++c) {
        // Taking the largest remaining entry in the column avoids dividing by zero or by a
        // needlessly small number.
        int pivot = c;
        for (int row = c + 1; row < 4; ++row)
            if (std::fabs(a[row][c]) > std::fabs(a[pivot][c])) pivot = row;
        // A matrix treated as singular yields the identity, which a caller can't tell from a real
        // inverse.
        if (std::fabs(a[pivot][c]) < 1e-12) return Identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        // Copied first, because the loop overwrites a[c][c] with 1 partway through; f below is
        // copied for the same reason.
        const double d = a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] /= d;
        for (int row = 0; row < 4; ++row) {
            if (row == c) continue;
            const double f = a[row][c];
            if (f == 0.0) continue;
            for (int k = 0; k < 8; ++k) a[row][k] -= f * a[c][k];
        }
    }
    // The left half is now the identity, which leaves the inverse in the right half.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r(row, c) = static_cast<float>(a[row][c + 4]);
    return r;
}

}  // namespace engine
