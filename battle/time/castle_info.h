#pragma once
// A castle's hit-point loss per second of fight, which the frame loop updates once a second and
// the HUD shows as the castle's damage speed.

#include <cstdint>

namespace ORV::Battle::Logic {

class CastleInfo {
public:
    explicit CastleInfo(std::int32_t hp) : PrevHpValue(hp), _fullHp(hp) {}

    std::int32_t PrevHpValue = 0;
    std::int32_t ReductionPerSecond = 0;
    std::int32_t FullHp() const { return _fullHp; }

    void Update(std::int32_t castleHp);
    // The loss of the last second as a share of the full hit points, 0 .. 1; 0 for a castle
    // without hit points.
    float ReductionSpeed() const;

private:
    std::int32_t _fullHp;
};

}  // namespace ORV::Battle::Logic
