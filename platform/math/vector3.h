/*
 * Provides the 3D counterpart of Vector2, with the same thresholds and the same split between
 * inline arithmetic and longer functions defined out of line. Directions are +x right, +y up and
 * +z forward, and the quaternion code builds its axes from these constants and Cross. Normalize
 * turns tiny vectors into exact zero, which callers use as the sign that no direction exists.
 */
#pragma once
// A 3D vector of the engine: world positions, directions, scales and Euler angles. The
// battlefield's ground plane is x and z with y up. Equality is the engine's: squared difference
// below 1e-10, not bit equality (ExactlyEquals gives that).

#include "platform/math/mathf.h"
#include "platform/math/vector2.h"

namespace Platform::Math {

struct Vector3 {
    // A limit on the length itself, while the equality limit below applies to a squared length.
    static constexpr float NormalizeEpsilon = 1e-5F;
    static constexpr float EqualitySqrEpsilon = 9.99999944e-11F;

    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    // Z keeps its member default of 0.
    constexpr Vector3(float x, float y) : X(x), Y(y) {}
    // The engine widens a 2D vector with z = 0.
    constexpr explicit Vector3(Vector2 v, float z = 0.0F) : X(v.X), Y(v.Y), Z(z) {}
    // The engine narrows to (x, y).
    constexpr Vector2 ToVector2() const { return {X, Y}; }

    static constexpr Vector3 Zero() { return {0.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 One() { return {1.0F, 1.0F, 1.0F}; }
    static constexpr Vector3 Up() { return {0.0F, 1.0F, 0.0F}; }
    static constexpr Vector3 Down() { return {0.0F, -1.0F, 0.0F}; }
    static constexpr Vector3 Left() { return {-1.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 Right() { return {1.0F, 0.0F, 0.0F}; }
    static constexpr Vector3 Forward() { return {0.0F, 0.0F, 1.0F}; }
    static constexpr Vector3 Back() { return {0.0F, 0.0F, -1.0F}; }

    // Compare it with squared limits; MoveTowards and ClampMagnitude do so to take a root only
    // when one is needed.
    constexpr float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    // Leaves this object untouched, unlike Normalize.
    Vector3 Normalized() const {
        Vector3 v = *this;
        v.Normalize();
        return v;
    }
    // The zero result is part of the contract: Quaternion's LookRotation and FromToRotation test
    // for it to fall back on the identity or another axis.
    void Normalize() {
        const float mag = Magnitude();
        if (mag > NormalizeEpsilon) {
            X /= mag;
            Y /= mag;
            Z /= mag;
        } else {
            *this = Zero();
        }
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    // Order matters: up cross forward is right, and swapping the two gives left. Parallel inputs
    // give zero, and the length shrinks with the sine of the angle between them, so normalise
    // before using the result as an axis.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static float Distance(Vector3 a, Vector3 b) {
        const float dx = a.X - b.X;
        const float dy = a.Y - b.Y;
        const float dz = a.Z - b.Z;
        return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Multiplies matching components and keeps them apart, where Dot would add them up.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {Mathf::Min(a.X, b.X), Mathf::Min(a.Y, b.Y), Mathf::Min(a.Z, b.Z)};
    }
    // Taken per component, so Min and Max over a set of points give the corners of their enclosing
    // box.
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {Mathf::Max(a.X, b.X), Mathf::Max(a.Y, b.Y), Mathf::Max(a.Z, b.Z)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Does not limit t, so values below 0 or above 1 continue along the line past a or b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t};
    }
    // With a step of zero or more it does not overshoot: once the target is within reach, target
    // itself is returned, so repeated calls settle on it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // The part of vector along onNormal; zero when onNormal is zero.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    // The normal need not have unit length, because Project divides by its squared length.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to);

    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3& operator+=(Vector3 o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { X -= o.X; Y -= o.Y; Z -= o.Z; return *this; }
    constexpr Vector3& operator*=(float d) { X *= d; Y *= d; Z *= d; return *this; }
    // Divides each component by d with no zero check, so callers must rule out zero first.
    constexpr Vector3& operator/=(float d) { X /= d; Y /= d; Z /= d; return *this; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr Vector3 operator*(Vector3 a, float d) { return {a.X * d, a.Y * d, a.Z * d}; }
    friend constexpr Vector3 operator*(float d, Vector3 a) { return {a.X * d, a.Y * d, a.Z * d}; }
    friend constexpr Vector3 operator/(Vector3 a, float d) { return {a.X / d, a.Y / d, a.Z / d}; }
    // A vector with a NaN component is unequal even to itself, since the comparison with NaN is
    // false.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return (a - b).SqrMagnitude() < EqualitySqrEpsilon;
    }
    // Uses float ==, so 0 and -0 count as equal and NaN does not.
    constexpr bool ExactlyEquals(Vector3 o) const { return X == o.X && Y == o.Y && Z == o.Z; }
};

}  // namespace Platform::Math
