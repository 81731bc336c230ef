/*
 * A constexpr value type whose arithmetic treats alpha like any other channel. Nothing clamps the
 * channels: White() + White() holds 2 in each, so a caller that needs [0, 1] must clamp.
 */
#pragma once
// A colour of the engine: red, green, blue and alpha as floats in [0, 1]. Texts, images, canvas
// groups, the palette and debug lines use it.

#include "platform/math/mathf.h"

namespace Platform::Math {

struct Color {
    float R = 0.0F;
    float G = 0.0F;
    float B = 0.0F;
    float A = 0.0F;

    // Default construction gives transparent black, equal to Clear(), while the three-argument
    // constructor gives an opaque colour.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0F) : R(r), G(g), B(b), A(a) {}

    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }
    static constexpr Color White() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Red() { return {1.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Green() { return {0.0F, 1.0F, 0.0F, 1.0F}; }
    static constexpr Color Blue() { return {0.0F, 0.0F, 1.0F, 1.0F}; }
    static constexpr Color Magenta() { return {1.0F, 0.0F, 1.0F, 1.0F}; }
    static constexpr Color Cyan() { return {0.0F, 1.0F, 1.0F, 1.0F}; }
    // Not pure (1, 1, 0), so an exact comparison with a hand-built yellow fails.
    static constexpr Color Yellow() { return {1.0F, 0.921568632F, 0.0156862754F, 1.0F}; }
    static constexpr Color Gray() { return {0.5F, 0.5F, 0.5F, 1.0F}; }

    // t is clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t) {
        // From 0.2 to 0.8 at t = 0.25 a channel becomes 0.35. A NaN t passes the clamp and makes
        // the channels NaN.
        t = Mathf::Clamp01(t);
        return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
    }

    friend constexpr Color operator*(Color a, Color b) { return {a.R * b.R, a.G * b.G, a.B * b.B, a.A * b.A}; }
    // Scales alpha too: White() * 0.5F is half-transparent grey, not opaque grey.
    friend constexpr Color operator*(Color a, float d) { return {a.R * d, a.G * d, a.B * d, a.A * d}; }
    friend constexpr Color operator+(Color a, Color b) { return {a.R + b.R, a.G + b.G, a.B + b.B, a.A + b.A}; }
    friend constexpr Color operator-(Color a, Color b) { return {a.R - b.R, a.G - b.G, a.B - b.B, a.A - b.A}; }
    // Exact float comparison, so a colour with a NaN channel is not equal even to itself.
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace Platform::Math
