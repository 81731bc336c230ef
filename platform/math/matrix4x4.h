#pragma once
// A 4x4 matrix of the engine (column vectors: p' = M * p), for camera projections and the
// frustum test. Element (row, column) is At(row, column).

#include <array>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace Platform::Math {

struct Matrix4x4 {
    // Column-major: element (row r, column c) at index c * 4 + r.
    std::array<float, 16> M{};

    static Matrix4x4 Identity();
    // Translation, then rotation, then scale applied to a point: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Scale(Vector3 scale);
    // A right-handed clip matrix with depth in [-1, 1]; fov is the vertical angle in degrees.
    static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // A rigid transform's inverse (rotation and translation only).
    static Matrix4x4 InverseRigid(Vector3 position, Quaternion rotation);

    constexpr float At(int row, int column) const { return M[static_cast<std::size_t>(column * 4 + row)]; }
    constexpr float& At(int row, int column) { return M[static_cast<std::size_t>(column * 4 + row)]; }
    Vector4 Row(int row) const { return {At(row, 0), At(row, 1), At(row, 2), At(row, 3)}; }

    // Full projective transform of a point (divided by w).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point (the last row ignored).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    Vector3 MultiplyVector(Vector3 vector) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
};

}  // namespace Platform::Math
