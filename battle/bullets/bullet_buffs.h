#pragma once
// How a bullet's hit reaches the buff engine: the talent manager applies the bullet row's buffs,
// in row order, from the owner to the target, in a fresh buff context placed at the hit point.

#include "platform/math/vector3.h"

namespace ServerData {
class CardBullets;
}

namespace ORV::Battle::Logic {

class BattleUnit;

class IBulletBuffs {
public:
    virtual ~IBulletBuffs() = default;
    virtual void ApplyBuffs(const ServerData::CardBullets& bullet, BattleUnit& owner, BattleUnit& target,
                            Platform::Math::Vector3 logicPosition) = 0;
};

}  // namespace ORV::Battle::Logic
