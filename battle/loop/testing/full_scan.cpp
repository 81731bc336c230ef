/*
 * Answers two per-frame questions about a unit by visiting every listed unit: how many teammates
 * end up at its spot with a shorter walk, and which units it touches. No state is kept here
 * between calls; the contact lists live in the unit itself.
 */
#include "battle/loop/testing/full_scan.h"

#include <algorithm>
#include <cmath>

#include "battle/controllers/battle_manager.h"
#include "battle/units/battle_unit.h"

namespace ORV::Battle::Testing {

std::int32_t FullScanSamePosition(const Logic::BattleManager& manager, const Logic::BattleUnit& unit) {
    const float own = unit.LogicPosition.Y + unit.LogicDirection.Y * unit.NextAttackDistance;
    std::int32_t count = 0;
    for (Logic::UnitHandle handle : manager.Units) {
        const Logic::BattleUnit* other = manager.Get(handle);
        if (other == nullptr || other == &unit || other->Team != unit.Team ||
            other->LogicCoords.Col != unit.LogicCoords.Col) {
            continue;
        }
        const float projected = other->LogicPosition.Y + other->LogicDirection.Y * other->NextAttackDistance;
        // Both tests are strict, so equal walks never count. With own point 6 and walk 2, a
        // teammate at point 6.05 with walk 1 counts, while one at 6.1 or farther does not.
        if (std::fabs(projected - own) < 0.1f && other->NextAttackDistance < unit.NextAttackDistance) ++count;
    }
    return count;
}

void FullScanCollisions(const Logic::BattleManager& manager, std::size_t index, Logic::BattleUnit& unit, float reach) {
    unit.NewCollisions.clear();
    for (std::size_t j = 0; j < manager.Units.size(); ++j) {
        if (j == index) continue;
        const Logic::BattleUnit* other = manager.Get(manager.Units[j]);
        if (other == nullptr) continue;
        const bool contact = other->LogicCoords.Col == unit.LogicCoords.Col &&
                             std::fabs(other->LogicPosition.Y - unit.LogicPosition.Y) < reach &&
                             other->CanBeTalentTarget();
        auto known = std::find(unit.Collisions.begin(), unit.Collisions.end(), other->Self);
        // A lasting contact is in Collisions already, so it enters NewCollisions only in the call
        // where it begins. Once it breaks, the handle is erased and a later touch is new again.
        if (contact && known == unit.Collisions.end()) {
            unit.Collisions.push_back(other->Self);
            unit.NewCollisions.push_back(other->Self);
        } else if (!contact && known != unit.Collisions.end()) {
            unit.Collisions.erase(known);
        }
    }
}

}  // namespace ORV::Battle::Testing
