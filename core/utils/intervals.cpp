#include "core/utils/intervals.h"

#include "core/utils/geometry_utils.h"
#include "platform/random/random.h"

namespace ORV::Project {

std::int32_t IntInterval::Length() const { return Utils::DistanceTo(Max, Min); }

std::int32_t IntInterval::GetRandom() const {
    // Max + 1 wraps for the largest int, as the 32-bit sum does.
    const auto end = static_cast<std::int32_t>(static_cast<std::uint32_t>(Max) + 1U);
    return Platform::Random::Random::Range(Min, end);
}

}  // namespace ORV::Project
