/*
 * Builds transform and projection matrices and applies them to points, directions and one another.
 * The builders start from a zero matrix or Identity and set the elements that differ; InverseRigid
 * is TRS with inverted inputs. MultiplyPoint goes through the Vector4 product and divides by w,
 * which a perspective matrix needs, while the other two vector methods skip the last row.
 */
#include "platform/math/matrix4x4.h"

namespace Platform::Math {

Matrix4x4 Matrix4x4::Identity() {
    Matrix4x4 m;
    for (int i = 0; i < 4; ++i) m.At(i, i) = 1.0F;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 m = Identity();
    m.At(0, 0) = scale.X;
    m.At(1, 1) = scale.Y;
    m.At(2, 2) = scale.Z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rotated axes, scaled, are the first three columns.
    const Vector3 x = rotation * Vector3(scale.X, 0.0F, 0.0F);
    const Vector3 y = rotation * Vector3(0.0F, scale.Y, 0.0F);
    const Vector3 z = rotation * Vector3(0.0F, 0.0F, scale.Z);
    Matrix4x4 m = Identity();
    // Position becomes the fourth column; the last row stays 0, 0, 0, 1 from Identity, so
    // MultiplyPoint3x4 may ignore it.
    const Vector3 columns[] = {x, y, z, position};
    for (int c = 0; c < 4; ++c) {
        m.At(0, c) = columns[c].X;
        m.At(1, c) = columns[c].Y;
        m.At(2, c) = columns[c].Z;
    }
    return m;
}

Matrix4x4 Matrix4x4::InverseRigid(Vector3 position, Quaternion rotation) {
    const Quaternion inverse = Quaternion::Inverse(rotation);
    // From p' = R * p + t follows p = R^-1 * p' - R^-1 * t, so the position is negated and turned
    // back. A scale would not be undone.
    return TRS(inverse * -position, inverse, Vector3::One());
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
    const float f = 1.0F / Mathf::Tan(fov * Mathf::Deg2Rad * 0.5F);
    Matrix4x4 m;
    m.At(0, 0) = f / aspect;
    m.At(1, 1) = f;
    // Near 1 and far 10 give -11/9 here and -20/9 below: z = -1 yields -1 with w 1, and z = -10
    // yields 10 with w 10, so 1 after the divide.
    m.At(2, 2) = (zFar + zNear) / (zNear - zFar);
    m.At(2, 3) = 2.0F * zFar * zNear / (zNear - zFar);
    // Makes w = -z, which needs (3, 3) to stay 0, hence no Identity start.
    m.At(3, 2) = -1.0F;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = Identity();
    m.At(0, 0) = 2.0F / (right - left);
    m.At(1, 1) = 2.0F / (top - bottom);
    m.At(2, 2) = -2.0F / (zFar - zNear);
    m.At(0, 3) = -(right + left) / (right - left);
    m.At(1, 3) = -(top + bottom) / (top - bottom);
    m.At(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // W must not be 0, as it is under Perspective for points with z = 0.
    const Vector4 r = *this * Vector4(p, 1.0F);
    return {r.X / r.W, r.Y / r.W, r.Z / r.W};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {At(0, 0) * p.X + At(0, 1) * p.Y + At(0, 2) * p.Z + At(0, 3),
            At(1, 0) * p.X + At(1, 1) * p.Y + At(1, 2) * p.Z + At(1, 3),
            At(2, 0) * p.X + At(2, 1) * p.Y + At(2, 2) * p.Z + At(2, 3)};
}

// Leaves out the translation column, so moving the transform does not change a direction.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {At(0, 0) * v.X + At(0, 1) * v.Y + At(0, 2) * v.Z, At(1, 0) * v.X + At(1, 1) * v.Y + At(1, 2) * v.Z,
            At(2, 0) * v.X + At(2, 1) * v.Y + At(2, 2) * v.Z};
}

// With column vectors, a * b applies b first.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 m;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            m.At(r, c) = a.At(r, 0) * b.At(0, c) + a.At(r, 1) * b.At(1, c) + a.At(r, 2) * b.At(2, c) +
                         a.At(r, 3) * b.At(3, c);
        }
    }
    return m;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.At(0, 0) * v.X + m.At(0, 1) * v.Y + m.At(0, 2) * v.Z + m.At(0, 3) * v.W,
            m.At(1, 0) * v.X + m.At(1, 1) * v.Y + m.At(1, 2) * v.Z + m.At(1, 3) * v.W,
            m.At(2, 0) * v.X + m.At(2, 1) * v.Y + m.At(2, 2) * v.Z + m.At(2, 3) * v.W,
            m.At(3, 0) * v.X + m.At(3, 1) * v.Y + m.At(3, 2) * v.Z + m.At(3, 3) * v.W};
}

}  // namespace Platform::Math
