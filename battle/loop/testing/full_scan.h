#pragma once
// The frame's questions answered by walking the whole unit list, as the loop asked them before
// it kept indexes: the references that the indexed answers are compared with.

#include <cstddef>
#include <cstdint>

namespace ORV::Battle::Logic {
class BattleManager;
class BattleUnit;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Testing {

std::int32_t FullScanSamePosition(const Logic::BattleManager& manager, const Logic::BattleUnit& unit);
// Brings the `Collisions` and `NewCollisions` of the unit at list index `index` up to date.
void FullScanCollisions(const Logic::BattleManager& manager, std::size_t index, Logic::BattleUnit& unit, float reach);

}  // namespace ORV::Battle::Testing
