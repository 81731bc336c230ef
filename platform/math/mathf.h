#pragma once
// The engine's float rules, in one place, so that every client rounds, clamps and converts the
// same way: float-to-int conversions round half to even and saturate, Lerp clamps its factor,
// Approximately scales its tolerance with the operands. Used by the math types and the helpers.

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/math/portable_math.h"

namespace Platform::Math {

struct Mathf {
    static constexpr float PI = 3.14159274F;
    static constexpr float Deg2Rad = PI * 2.0F / 360.0F;
    static constexpr float Rad2Deg = 1.0F / Deg2Rad;
    // The smallest positive float (a denormal): comparisons "< Epsilon" are exact zero tests.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0F ? -f : (f == 0.0F ? 0.0F : f); }
    // Wraps for the smallest int instead of overflowing.
    static constexpr int Abs(int value) {
        return value < 0 ? static_cast<int>(0U - static_cast<unsigned>(value)) : value;
    }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0F ? 1.0F : -1.0F; }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0F, 1.0F); }

    // t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0F;
    }

    // IEEE rounds sqrt correctly everywhere; the rest go through the portable routines, whose
    // double result is rounded to float once.
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return static_cast<float>(Portable::Pow(f, p)); }
    static float Sin(float f) { return static_cast<float>(Portable::Sin(f)); }
    static float Cos(float f) { return static_cast<float>(Portable::Cos(f)); }
    static float Tan(float f) { return static_cast<float>(Portable::Tan(f)); }
    static float Asin(float f) { return static_cast<float>(Portable::Asin(f)); }
    static float Acos(float f) { return static_cast<float>(Portable::Acos(f)); }
    static float Atan2(float y, float x) { return static_cast<float>(Portable::Atan2(y, x)); }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 give 2.
    static float Round(float f) { return std::nearbyint(f); }

    // Float-to-int conversions saturate at the int limits and give 0 for NaN, as the arm64
    // conversion instruction does, so that no input is undefined behaviour.
    static int FloorToInt(float f) { return ToIntSaturated(std::floor(static_cast<double>(f))); }
    static int CeilToInt(float f) { return ToIntSaturated(std::ceil(static_cast<double>(f))); }
    static int RoundToInt(float f) { return ToIntSaturated(std::nearbyint(static_cast<double>(f))); }
    static int ToIntSaturated(double integral);

    // |b - a| below a millionth of the larger magnitude (at least 8 times Epsilon).
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6F * Max(Abs(a), Abs(b)), Epsilon * 8.0F);
    }

    static float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // t wrapped into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - Floor(t / length) * length, 0.0F, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0F);
        return length - Abs(t - length);
    }
    // Shortest signed difference of two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0F);
        if (delta > 180.0F) delta -= 360.0F;
        return delta;
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0F * t * t * t + 3.0F * t * t;
        return to * t + from * (1.0F - t);
    }
};

}  // namespace Platform::Math
