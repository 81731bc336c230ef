#pragma once
// Level scaling of content values, in float32 as every client computes it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstdint>

#include "platform/math/mathf.h"

namespace ORV::Battle::Talents::Effects {

struct EffectUtils {
    static float GetModValue(float value, std::int32_t level, float levelMod) {
        return value + static_cast<float>(level) * levelMod;
    }
    static std::int32_t GetModValueToInt(float value, std::int32_t level, float levelMod) {
        return Platform::Math::Mathf::FloorToInt(GetModValue(value, level, levelMod));
    }
    // Content factors that are not finite read as 1, so a bad row changes nothing.
    static float Factor(float value) { return std::isfinite(value) ? value : 1.0f; }
    static std::int32_t AddFrames(std::int32_t frame, std::int64_t frames) {
        std::int64_t sum = static_cast<std::int64_t>(frame) + frames;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    static float NonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }
};

}  // namespace ORV::Battle::Talents::Effects
