/*
 * Turns battle time into fight frames in plain float32 arithmetic. GetFrames splits the time into
 * the part before the boost, the boost and the final boost, and floors each part on its own.
 * BoostFactorAtFrame puts its boundaries through the same GetFrames, so the factor changes on
 * exactly the frame the count gives. Sanitized readies raw timings, since GetFrames divides by the
 * factors without checking them.
 */
#include "battle/logic/frames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ORV::Battle::Logic {

namespace {

constexpr std::int32_t kMaxFrames = std::numeric_limits<std::int32_t>::max();

// floor to int without the undefined conversion of values past the int range.
std::int32_t FloorTerm(float value) {
    if (!(value > 0.0f)) return 0;  // NaN, 0 and negatives
    const float floored = std::floor(value);
    // The bound is 2^31 because INT32_MAX has no exact float; infinity ends here too.
    if (floored >= 2147483648.0f) return kMaxFrames;
    return static_cast<std::int32_t>(floored);
}

}  // namespace

std::int32_t SecondsToFrames(float seconds) {
    return FloorTerm(seconds / FrameDuration);
}

BoostTimings BoostTimings::Sanitized(int* warnings) const {
    int replaced = 0;
    auto timer = [&](float value) {
        if (std::isfinite(value) && value >= 0.0f) return value;
        ++replaced;
        return 0.0f;
    };
    auto factor = [&](float value) {
        if (std::isfinite(value) && value > 0.0f) return value;
        ++replaced;
        return 1.0f;
    };
    BoostTimings out{timer(BoostTimer), factor(BoostFactor), timer(FinalBoostTimer), factor(FinalBoostFactor)};
    if (warnings != nullptr) *warnings += replaced;
    return out;
}

std::int32_t GetFrames(float t, const BoostTimings& timings) {
    if (std::isnan(t)) return 0;
    constexpr float d = FrameDuration;
    const float b0 = timings.BoostTimer;
    const float a = std::min(t, b0);
    const float boostEnd = b0 + timings.FinalBoostTimer;
    const float c = std::max(0.0f, t - boostEnd);
    // For an infinite t, t - c is NaN, and std::max returns its first argument then, so keep 0.0f
    // first.
    const float b = std::max(0.0f, (t - c) - b0);
    const float boostStep = d / timings.BoostFactor;
    const float finalStep = d / timings.FinalBoostFactor;
    // Sums in 64 bits, as each term alone may be INT32_MAX. With timings {60, 2, 30, 3}, 61 s
    // gives 3599 + 119 + 0 = 3718.
    const std::int64_t sum = static_cast<std::int64_t>(FloorTerm(a / d)) + FloorTerm(b / boostStep) +
                             FloorTerm(c / finalStep);
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, kMaxFrames));
}

float BoostFactorAtFrame(std::int32_t frame, const BoostTimings& timings) {
    if (frame < GetFrames(timings.BoostTimer, timings)) return 1.0f;
    if (frame < GetFrames(timings.BoostTimer + timings.FinalBoostTimer, timings)) return timings.BoostFactor;
    return timings.FinalBoostFactor;
}

}  // namespace ORV::Battle::Logic
