/*
 * Four floats passed by value, with component-wise arithmetic. The length-based members build on
 * SqrMagnitude: Magnitude takes its root, Normalized divides by that root, and operator== applies
 * it to the difference of two vectors. Equality is therefore approximate, and ExactlyEquals is the
 * component-by-component comparison.
 */
#pragma once
// A 4D vector of the engine: matrix rows and columns, homogeneous points, packed parameters.

#include "platform/math/mathf.h"
#include "platform/math/vector3.h"

namespace Platform::Math {

struct Vector4 {
    static constexpr float NormalizeEpsilon = 1e-5F;
    // Compared with a squared distance, so it stands for a distance of about 1e-5.
    static constexpr float EqualitySqrEpsilon = 9.99999944e-11F;

    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
    float W = 0.0F;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    constexpr explicit Vector4(Vector3 v, float w = 0.0F) : X(v.X), Y(v.Y), Z(v.Z), W(w) {}
    constexpr Vector3 ToVector3() const { return {X, Y, Z}; }

    static constexpr Vector4 Zero() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
    static constexpr Vector4 One() { return {1.0F, 1.0F, 1.0F, 1.0F}; }

    constexpr float SqrMagnitude() const { return X * X + Y * Y + Z * Z + W * W; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    Vector4 Normalized() const {
        const float mag = Magnitude();
        // The strict comparison sends a length equal to the epsilon to zero, and a NaN length too,
        // because the test is then false.
        return mag > NormalizeEpsilon ? *this / mag : Zero();
    }

    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t,
                a.W + (b.W - a.W) * t};
    }

    constexpr Vector4 operator-() const { return {-X, -Y, -Z, -W}; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.W + b.W};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W - b.W};
    }
    friend constexpr Vector4 operator*(Vector4 a, float d) { return {a.X * d, a.Y * d, a.Z * d, a.W * d}; }
    friend constexpr Vector4 operator*(float d, Vector4 a) { return a * d; }
    friend constexpr Vector4 operator/(Vector4 a, float d) { return {a.X / d, a.Y / d, a.Z / d, a.W / d}; }
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        // A gap of 1e-6 in one component squares to 1e-12 and counts as equal; 1e-4 squares to
        // 1e-8 and does not. Closeness does not chain: a == b and b == c leave a == c open.
        return (a - b).SqrMagnitude() < EqualitySqrEpsilon;
    }
    constexpr bool ExactlyEquals(Vector4 o) const {
        return X == o.X && Y == o.Y && Z == o.Z && W == o.W;
    }
};

}  // namespace Platform::Math
