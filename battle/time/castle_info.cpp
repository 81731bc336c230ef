/*
 * Turns successive hit-point readings into the loss between two calls, and that loss into a share
 * of the full hit points.
 */
#include "battle/time/castle_info.h"

#include <algorithm>

namespace ORV::Battle::Logic {

void CastleInfo::Update(std::int32_t castleHp) {
    // Unsigned subtraction wraps where signed would overflow.
    ReductionPerSecond = static_cast<std::int32_t>(static_cast<std::uint32_t>(PrevHpValue) - static_cast<std::uint32_t>(castleHp));
    PrevHpValue = castleHp;
}

float CastleInfo::ReductionSpeed() const {
    if (_fullHp == 0) return 0;
    const float speed = static_cast<float>(ReductionPerSecond) / static_cast<float>(_fullHp);
    return std::clamp(speed, 0.0f, 1.0f);
}

}  // namespace ORV::Battle::Logic
