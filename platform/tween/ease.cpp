/*
 * Computes the eased progress for a linear progress t with one closed formula per curve, keeping
 * no state. Most Out curves are their In curve turned about the centre, 1 - f(1 - t), with t
 * shifted by -1 to measure from the end. InOut curves double t and join a half-size In and Out
 * piece at 0.5. Curves whose formula misses 0 or 1 at the ends return those values explicitly.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace Platform::Tween {

namespace {

using Platform::Math::Mathf;

constexpr float HalfPi = Mathf::PI * 0.5F;
constexpr float TwoPi = Mathf::PI * 2.0F;
constexpr float BackOvershoot = 1.70158F;
constexpr float ElasticPeriod = 0.3F;

// Four parabolas with the same steepness. As 7.5625 is 2.75 squared, the first reaches 1 at t =
// 1/2.75; each later one is centred on its interval and raised so that it touches 1 at both edges,
// for example 0.25 + 0.75 for the second.
float OutBounce(float t) {
    if (t < 1.0F / 2.75F) return 7.5625F * t * t;
    if (t < 2.0F / 2.75F) {
        t -= 1.5F / 2.75F;
        return 7.5625F * t * t + 0.75F;
    }
    if (t < 2.5F / 2.75F) {
        t -= 2.25F / 2.75F;
        return 7.5625F * t * t + 0.9375F;
    }
    t -= 2.625F / 2.75F;
    return 7.5625F * t * t + 0.984375F;
}

float InBounce(float t) { return 1.0F - OutBounce(1.0F - t); }

float Pow2(float x) { return Mathf::Pow(2.0F, x); }

}  // namespace

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0F - Mathf::Cos(t * HalfPi);
        case Ease::OutSine: return Mathf::Sin(t * HalfPi);
        case Ease::InOutSine: return -0.5F * (Mathf::Cos(Mathf::PI * t) - 1.0F);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2.0F);
        case Ease::InOutQuad:
            t *= 2.0F;
            if (t < 1.0F) return 0.5F * t * t;
            t -= 1.0F;
            // At t = 0.75 the doubled and shifted t is 0.5, giving -0.5 * (0.5 * -1.5 - 1) =
            // 0.875.
            return -0.5F * (t * (t - 2.0F) - 1.0F);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: t -= 1.0F; return t * t * t + 1.0F;
        case Ease::InOutCubic:
            t *= 2.0F;
            if (t < 1.0F) return 0.5F * t * t * t;
            t -= 2.0F;
            return 0.5F * (t * t * t + 2.0F);
        case Ease::InQuart: return t * t * t * t;
        // An even power loses the sign of t - 1, so the result is negated here, while the odd
        // powers of OutCubic and OutQuint simply add 1.
        case Ease::OutQuart: t -= 1.0F; return -(t * t * t * t - 1.0F);
        case Ease::InOutQuart:
            t *= 2.0F;
            if (t < 1.0F) return 0.5F * t * t * t * t;
            t -= 2.0F;
            return -0.5F * (t * t * t * t - 2.0F);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: t -= 1.0F; return t * t * t * t * t + 1.0F;
        case Ease::InOutQuint:
            t *= 2.0F;
            if (t < 1.0F) return 0.5F * t * t * t * t * t;
            t -= 2.0F;
            return 0.5F * (t * t * t * t * t + 2.0F);
        // The formula gives 2^-10, about 0.001, at t = 0, so the exact start needs its own case;
        // OutExpo has the same gap at t = 1.
        case Ease::InExpo: return t == 0.0F ? 0.0F : Pow2(10.0F * (t - 1.0F));
        case Ease::OutExpo: return t == 1.0F ? 1.0F : 1.0F - Pow2(-10.0F * t);
        case Ease::InOutExpo:
            if (t == 0.0F || t == 1.0F) return t;
            t *= 2.0F;
            if (t < 1.0F) return 0.5F * Pow2(10.0F * (t - 1.0F));
            return 0.5F * (2.0F - Pow2(-10.0F * (t - 1.0F)));
        // A t above 1 would make the root's argument negative and the result NaN, so callers must
        // keep t within range.
        case Ease::InCirc: return -(std::sqrt(1.0F - t * t) - 1.0F);
        case Ease::OutCirc: t -= 1.0F; return std::sqrt(1.0F - t * t);
        case Ease::InOutCirc:
            t *= 2.0F;
            if (t < 1.0F) return -0.5F * (std::sqrt(1.0F - t * t) - 1.0F);
            t -= 2.0F;
            return 0.5F * (std::sqrt(1.0F - t * t) + 1.0F);
        // The subtracted term pulls the curve below zero first, to about -0.1 near t = 0.42.
        case Ease::InBack: return t * t * ((BackOvershoot + 1.0F) * t - BackOvershoot);
        case Ease::OutBack:
            t -= 1.0F;
            return t * t * ((BackOvershoot + 1.0F) * t + BackOvershoot) + 1.0F;
        case Ease::InOutBack: {
            const float s = BackOvershoot * 1.525F;
            t *= 2.0F;
            if (t < 1.0F) return 0.5F * (t * t * ((s + 1.0F) * t - s));
            t -= 2.0F;
            return 0.5F * (t * t * ((s + 1.0F) * t + s) + 2.0F);
        }
        case Ease::InElastic: {
            if (t == 0.0F || t == 1.0F) return t;
            const float s = ElasticPeriod / 4.0F;
            t -= 1.0F;
            return -(Pow2(10.0F * t) * Mathf::Sin((t - s) * TwoPi / ElasticPeriod));
        }
        case Ease::OutElastic: {
            // Without this case t = 1 would give about 1.0005, as the decaying wave has not quite
            // died out.
            if (t == 0.0F || t == 1.0F) return t;
            // A quarter period of phase shift makes the sine -1 at t = 0, so the curve leaves from
            // 0 without a jump.
            const float s = ElasticPeriod / 4.0F;
            return Pow2(-10.0F * t) * Mathf::Sin((t - s) * TwoPi / ElasticPeriod) + 1.0F;
        }
        case Ease::InOutElastic: {
            if (t == 0.0F || t == 1.0F) return t;
            const float p = ElasticPeriod * 1.5F;
            const float s = p / 4.0F;
            // Maps t to -1..1, so the sign picks the half; at 0 the second half gives -0.5 + 1 =
            // 0.5, where the first one ends.
            t = t * 2.0F - 1.0F;
            if (t < 0.0F) return -0.5F * (Pow2(10.0F * t) * Mathf::Sin((t - s) * TwoPi / p));
            return Pow2(-10.0F * t) * Mathf::Sin((t - s) * TwoPi / p) * 0.5F + 1.0F;
        }
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5F) return InBounce(t * 2.0F) * 0.5F;
            return OutBounce(t * 2.0F - 1.0F) * 0.5F + 0.5F;
    }
    // Reached only by a value that is no enumerator, which then runs as Linear.
    return t;
}

}  // namespace Platform::Tween
