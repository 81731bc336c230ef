#pragma once
// Puts a unit on a logic position at once, as a teleport or a swap does: its cell is the one
// under the position kept inside the field (the position itself is not clamped), its pending
// step is dropped and its target cell takes the new column. A column change is raised on the
// sync stream so the talent engine can answer it.

#include "battle/logic/coords.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Logic {
class BattleContext;
class BattleUnit;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Grid {
class SlotManager;
}

namespace ORV::Battle::Talents::Effects {

// The cell under `position`, its row and column clamped to the field.
Logic::Coords FieldCellAt(const Grid::SlotManager& slots, const Logic::BattleContext& context,
                          Platform::Math::Vector3 position);

void MoveUnitTo(Logic::BattleUnit& unit, const Logic::Coords& cell, Platform::Math::Vector3 position,
                const Grid::SlotManager& slots);

}  // namespace ORV::Battle::Talents::Effects
