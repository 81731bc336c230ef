/*
 * Provides a plain value type with inline arithmetic, leaving stepping, length limiting and angles
 * to be defined out of line. Operands are passed by value, so apart from direct writes to the
 * fields only Normalize and the compound operators change an object. Length and equality build on
 * SqrMagnitude, and Normalized works on a copy through Normalize, so both share one rule for tiny
 * vectors.
 */
#pragma once
// A 2D vector of the engine: UI positions, sizes and anchors, and the ground plane (x, z) of
// the battlefield. Equality is the engine's: squared difference below 1e-10, not bit equality.

#include "platform/math/mathf.h"

namespace Platform::Math {

struct Vector2 {
    // Below this length a vector does not normalise and gives zero.
    static constexpr float NormalizeEpsilon = 1e-5F;
    // Compared with a squared distance, so it stands for a distance of about 1e-5.
    static constexpr float EqualitySqrEpsilon = 9.99999944e-11F;

    float X = 0.0F;
    float Y = 0.0F;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}

    static constexpr Vector2 Zero() { return {0.0F, 0.0F}; }
    static constexpr Vector2 One() { return {1.0F, 1.0F}; }
    static constexpr Vector2 Up() { return {0.0F, 1.0F}; }
    static constexpr Vector2 Down() { return {0.0F, -1.0F}; }
    static constexpr Vector2 Left() { return {-1.0F, 0.0F}; }
    static constexpr Vector2 Right() { return {1.0F, 0.0F}; }

    // Enough for comparing lengths without a root, provided the other side is squared too.
    constexpr float SqrMagnitude() const { return X * X + Y * Y; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector2 Normalized() const {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    // A NaN length also fails the comparison and ends as zero.
    void Normalize() {
        const float mag = Magnitude();
        if (mag > NormalizeEpsilon) {
            X /= mag;
            Y /= mag;
        } else {
            *this = Zero();
        }
    }

    // Positive when the vectors are less than 90 degrees apart, zero when perpendicular, negative
    // beyond that.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.X * b.X + a.Y * b.Y; }
    static float Distance(Vector2 a, Vector2 b) {
        const float dx = a.X - b.X;
        const float dy = a.Y - b.Y;
        return Mathf::Sqrt(dx * dx + dy * dy);
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.X, b.X), Mathf::Min(a.Y, b.Y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.X, b.X), Mathf::Max(a.Y, b.Y)};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 8, where Lerp would stop at
    // 6.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to);

    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2& operator+=(Vector2 o) { X += o.X; Y += o.Y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { X -= o.X; Y -= o.Y; return *this; }
    constexpr Vector2& operator*=(float d) { X *= d; Y *= d; return *this; }
    // Zero is not checked; a zero divisor gives infinities or NaN.
    constexpr Vector2& operator/=(float d) { X /= d; Y /= d; return *this; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.X * d, a.Y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.X * d, a.Y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.X / d, a.Y / d}; }
    // Closeness does not carry over: with Y equal, X values 0, 0.000008 and 0.000016 match from
    // one to the next, but the first and last differ. Sorting or hashing must not depend on it.
    friend constexpr bool operator==(Vector2 a, Vector2 b) {
        return (a - b).SqrMagnitude() < EqualitySqrEpsilon;
    }
    // Bit-for-bit component equality, for tests and hashing.
    constexpr bool ExactlyEquals(Vector2 o) const { return X == o.X && Y == o.Y; }
};

}  // namespace Platform::Math
