#pragma once
// A 4x4 float matrix for placements and projections. Column vectors: a point p maps to M * p,
// and A * B applies B first. Stored column-major (m[column][row]), the layout OpenGL takes.
#include <array>

#include "engine/Vector.h"

namespace engine {

struct Matrix4x4 {
    std::array<std::array<float, 4>, 4> m{};  // m[column][row]

    static Matrix4x4 Identity();
    // Translation, then rotation, then scale applied to a point (scale first).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Scale(const Vector3& scale);
    // OpenGL clip space (x, y, z in -1..1 after the divide) from a right-handed view space that
    // looks down -z. fovY in degrees.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    float& operator()(int row, int column) { return m[column][row]; }
    float operator()(int row, int column) const { return m[column][row]; }
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(const Vector4& v) const;
    // The point through the matrix with the perspective divide (w of 0 gives the undivided
    // point).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Only the upper-left 3x3 part and the translation (no divide).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    // The general inverse; the identity for a singular matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transposed() const;
    const float* data() const { return &m[0][0]; }
};

}  // namespace engine
