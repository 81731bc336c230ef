#pragma once
// The unit filter: keeps the battle's units (in the order of BattleManager::Units) that match
// position, team, card type, talent trigger, cell, column, row or distance criteria. Target
// selection, the talent manager and the area, golem and column effects all filter through it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/predicates/unit_list.h"
#include "data/tables/card_talents.h"
#include "data/tables/cards.h"
#include "platform/math/vector3.h"

namespace ServerData {
class CoordsInfo;
}

namespace ORV::Battle::Logic {

class BattleContext;
class BattleManager;
class BattleUnit;

using CellList = std::vector<std::shared_ptr<const ServerData::CoordsInfo>>;

// Every criterion is optional; an absent one does not restrict. A list given by pointer is
// absent when null and matches nothing when empty.
struct UnitFilterCriteria {
    const BattleUnit* Exclude = nullptr;
    std::optional<Logic::Team> Team{};
    std::span<const ServerData::CardType> CardTypes{};  // empty: any type
    std::optional<ServerData::CardTalents::ConfStruct::TriggersE> TriggerType{};
    // With AbsoluteCoords each cell is an offset from it, rows mirrored when Mirror is true.
    std::optional<Coords> AbsoluteCoords{};
    std::optional<bool> Mirror{};
    const CellList* Cells = nullptr;
    std::optional<std::int32_t> Col{};
    const std::vector<std::int32_t>* DeltaCols = nullptr;
    std::optional<std::int32_t> Row{};
    const std::vector<std::int32_t>* DeltaRows = nullptr;
    std::optional<Platform::Math::Vector3> LogicPosition{};
    std::optional<float> LogicPositionY{};
    std::optional<float> NearTo{};
    std::optional<float> FarFrom{};
};

// sqrt((dx*dx + dy*dy) + dz*dz) in float32, the one distance of target selection.
float LogicDistance(const Platform::Math::Vector3& a, const Platform::Math::Vector3& b);

class UnitFilter {
public:
    // The context gives the field's row count for mirrored cells.
    UnitFilter(const BattleManager& manager, const BattleContext& context) : _manager(manager), _context(context) {}

    // Appends the matching units to `filterCache` (not cleared first).
    void Filter(UnitList& filterCache, const UnitFilterCriteria& criteria) const;
    bool Matches(const BattleUnit& unit, const UnitFilterCriteria& criteria) const;

private:
    bool MatchesCells(const BattleUnit& unit, const UnitFilterCriteria& criteria) const;

    const BattleManager& _manager;
    const BattleContext& _context;
};

}  // namespace ORV::Battle::Logic
