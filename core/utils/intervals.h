#pragma once
// Integer and float ranges set by designers or code: battle-pass rewards, bot data of the co-op
// matchmaking, and the helper library's interval test.

#include <cstdint>

namespace ORV::Project {

struct IntInterval {
    std::int32_t Min = 0;
    std::int32_t Max = 0;

    constexpr IntInterval() = default;
    constexpr IntInterval(std::int32_t min, std::int32_t max) : Min(min), Max(max) {}

    // |Max - Min|.
    std::int32_t Length() const;
    // An engine integer draw from Min to Max, both included (the draw's exclusive end is Max + 1).
    std::int32_t GetRandom() const;

    friend constexpr bool operator==(const IntInterval&, const IntInterval&) = default;
};

struct FloatInterval {
    float Min = 0.0F;
    float Max = 0.0F;

    constexpr FloatInterval() = default;
    constexpr FloatInterval(float min, float max) : Min(min), Max(max) {}

    friend constexpr bool operator==(const FloatInterval&, const FloatInterval&) = default;
};

}  // namespace ORV::Project
