/*
 * Turns a logic position into a cell of the field and places a unit there. FieldCellAt does the
 * clamping; MoveUnitTo takes its cell as given, so the caller must pass a cell and a position that
 * agree.
 */
#include "battle/buffs/unit_move.h"

#include <algorithm>

#include "battle/grid/slot_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/units/battle_unit.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"

namespace ORV::Battle::Talents::Effects {

Logic::Coords FieldCellAt(const Grid::SlotManager& slots, const Logic::BattleContext& context,
                          Platform::Math::Vector3 position) {
    Logic::Coords cell = slots.GetCoordsByLogic(position);
    // A field without rows or columns counts as 1 by 1, since std::clamp needs an upper bound no
    // lower than 0.
    std::int32_t rows = std::max(1, context.Rows());
    std::int32_t cols = std::max(1, context.Cols());
    return Logic::Coords(std::clamp(cell.Row, 0, rows - 1), std::clamp(cell.Col, 0, cols - 1));
}

void MoveUnitTo(Logic::BattleUnit& unit, const Logic::Coords& cell, Platform::Math::Vector3 position,
                const Grid::SlotManager& slots) {
    const std::int32_t prevCol = unit.LogicCoords.Col;
    unit.LogicCoords = cell;
    unit.LogicPosition = position;
    unit.NextLogicPosition.reset();
    unit.LogicTargetCoords = Logic::Coords(unit.LogicTargetCoords.Row, cell.Col);
    unit.View().SetPosition(slots.GetAutoViewPosition(position));
    // Raised last, so listeners already see the new cell, position and target column.
    if (cell.Col != prevCol) {
        Modules::Streams::Core::Streams::Raise(SyncEvent::UnitChangeCol, Logic::UnitChangeColInfo{unit.Self, prevCol});
    }
}

}  // namespace ORV::Battle::Talents::Effects
