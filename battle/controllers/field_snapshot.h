#pragma once
// What a look at one client's field at one frame sees: its units, both castles' hit points and
// where the live bullets are. Read-only; made for pictures of a battle, never for its logic.

#include <cstdint>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Logic {

struct FieldSnapshot {
    const BattleManager* Units = nullptr;
    std::int32_t BlueCastleHp = 0;
    std::int32_t RedCastleHp = 0;
    // Logic positions, in the field's cells.
    std::vector<Platform::Math::Vector3> Bullets;
};

}  // namespace ORV::Battle::Logic
