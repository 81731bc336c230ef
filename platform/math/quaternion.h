#pragma once
// A rotation of the engine as a unit quaternion: transform rotations, turning vectors, Euler
// angles in degrees applied z first, then x, then y. Equality is the engine's: two rotations are
// equal when their dot product exceeds 1 - 1e-6.

#include "platform/math/vector3.h"

namespace Platform::Math {

struct Quaternion {
    static constexpr float EqualityDotEpsilon = 1e-6F;

    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
    float W = 1.0F;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    static constexpr Quaternion Identity() { return {0.0F, 0.0F, 0.0F, 1.0F}; }

    // Degrees about each axis, applied z, then x, then y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.X, euler.Y, euler.Z); }
    // angle degrees about axis (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // The rotation that turns forward onto `forward` with up as near `upwards` as it can be;
    // identity for a zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::Up());
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);

    // The Euler angles in degrees, each in [0, 360).
    Vector3 EulerAngles() const;

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    }
    static Quaternion Inverse(Quaternion rotation);
    static Quaternion Normalize(Quaternion q);
    Quaternion Normalized() const { return Normalize(*this); }
    // Angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Composition: rhs is applied first, then lhs.
    friend constexpr Quaternion operator*(Quaternion lhs, Quaternion rhs) {
        return {lhs.W * rhs.X + lhs.X * rhs.W + lhs.Y * rhs.Z - lhs.Z * rhs.Y,
                lhs.W * rhs.Y + lhs.Y * rhs.W + lhs.Z * rhs.X - lhs.X * rhs.Z,
                lhs.W * rhs.Z + lhs.Z * rhs.W + lhs.X * rhs.Y - lhs.Y * rhs.X,
                lhs.W * rhs.W - lhs.X * rhs.X - lhs.Y * rhs.Y - lhs.Z * rhs.Z};
    }
    // The point turned by the rotation.
    friend constexpr Vector3 operator*(Quaternion rotation, Vector3 point) {
        const float x = rotation.X * 2.0F;
        const float y = rotation.Y * 2.0F;
        const float z = rotation.Z * 2.0F;
        const float xx = rotation.X * x;
        const float yy = rotation.Y * y;
        const float zz = rotation.Z * z;
        const float xy = rotation.X * y;
        const float xz = rotation.X * z;
        const float yz = rotation.Y * z;
        const float wx = rotation.W * x;
        const float wy = rotation.W * y;
        const float wz = rotation.W * z;
        return {(1.0F - (yy + zz)) * point.X + (xy - wz) * point.Y + (xz + wy) * point.Z,
                (xy + wz) * point.X + (1.0F - (xx + zz)) * point.Y + (yz - wx) * point.Z,
                (xz - wy) * point.X + (yz + wx) * point.Y + (1.0F - (xx + yy)) * point.Z};
    }
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return Dot(a, b) > 1.0F - EqualityDotEpsilon;
    }
    constexpr bool ExactlyEquals(Quaternion o) const {
        return X == o.X && Y == o.Y && Z == o.Z && W == o.W;
    }
};

}  // namespace Platform::Math
