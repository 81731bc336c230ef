/*
 * Selects battle units by a set of optional criteria that must all hold. Filter walks the
 * manager's unit list in order and appends each live match, Matches rejects a unit at the first
 * criterion it fails, and MatchesCells handles cell lists. Nothing here looks at hit points, so
 * dead units pass unless the caller removes them.
 */
#include "battle/targeting/unit_filter.h"

#include <algorithm>
#include <cmath>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/units/battle_unit.h"
#include "data/content/content_intervals.h"

namespace ORV::Battle::Logic {

// The brackets fix the order of the additions. Float addition is not associative, so regrouping
// could change the last bit and with it a comparison against a limit.
float LogicDistance(const Platform::Math::Vector3& a, const Platform::Math::Vector3& b) {
    const float dx = a.X - b.X;
    const float dy = a.Y - b.Y;
    const float dz = a.Z - b.Z;
    return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

namespace {

bool MatchesLine(std::int32_t base, const std::vector<std::int32_t>* deltas, std::int32_t value) {
    if (deltas == nullptr) return base == value;
    return std::any_of(deltas->begin(), deltas->end(), [&](std::int32_t d) { return base + d == value; });
}

bool HasTrigger(const ServerData::Cards& card, ServerData::CardTalents::ConfStruct::TriggersE trigger) {
    for (const ServerData::CardTalents* talent : card.Talents()) {
        if (talent != nullptr && talent->Conf && talent->Conf->TriggersType() == trigger) return true;
    }
    return false;
}

}  // namespace

bool UnitFilter::MatchesCells(const BattleUnit& unit, const UnitFilterCriteria& criteria) const {
    for (const auto& cell : *criteria.Cells) {
        if (!cell || !cell->Data) continue;
        std::int32_t row = cell->Data->Row;
        std::int32_t col = cell->Data->Col;
        if (criteria.AbsoluteCoords) {
            row += criteria.AbsoluteCoords->Row;
            // Mirroring comes after the offset is added: with 10 rows, base row 6 and offset 1
            // give row 7, which becomes 2. Columns are not mirrored, and Mirror has no effect
            // without AbsoluteCoords.
            if (criteria.Mirror.value_or(false)) row = _context.Rows() - 1 - row;
            col += criteria.AbsoluteCoords->Col;
        }
        if (row == unit.LogicCoords.Row && col == unit.LogicCoords.Col) return true;
    }
    return false;
}

bool UnitFilter::Matches(const BattleUnit& unit, const UnitFilterCriteria& criteria) const {
    if (&unit == criteria.Exclude) return false;
    if (criteria.Team && unit.Team != *criteria.Team) return false;
    if (!criteria.CardTypes.empty()) {
        if (unit.Card == nullptr) return false;
        if (std::find(criteria.CardTypes.begin(), criteria.CardTypes.end(), unit.Card->CardType) ==
            criteria.CardTypes.end()) {
            return false;
        }
    }
    if (criteria.TriggerType && (unit.Card == nullptr || !HasTrigger(*unit.Card, *criteria.TriggerType))) return false;
    if (criteria.Cells != nullptr && !MatchesCells(unit, criteria)) return false;
    if (criteria.Col && !MatchesLine(*criteria.Col, criteria.DeltaCols, unit.LogicCoords.Col)) return false;
    if (criteria.Row && !MatchesLine(*criteria.Row, criteria.DeltaRows, unit.LogicCoords.Row)) return false;
    if (criteria.LogicPositionY) {
        const float distance = std::fabs(unit.LogicPosition.Y - *criteria.LogicPositionY);
        // Along y a near limit takes precedence and the far limit is then ignored, unlike the 3-D
        // test below, where both apply and form a band.
        if (criteria.NearTo) {
            if (distance > *criteria.NearTo) return false;
        } else if (criteria.FarFrom && distance < *criteria.FarFrom) {
            return false;
        }
    }
    if (criteria.LogicPosition) {
        const float distance = LogicDistance(unit.LogicPosition, *criteria.LogicPosition);
        if (criteria.NearTo && distance > *criteria.NearTo) return false;
        if (criteria.FarFrom && distance < *criteria.FarFrom) return false;
    }
    return true;
}

void UnitFilter::Filter(UnitList& filterCache, const UnitFilterCriteria& criteria) const {
    for (const UnitHandle handle : _manager.Units) {
        // A handle whose unit is gone resolves to null and is skipped.
        BattleUnit* unit = _manager.Get(handle);
        if (unit != nullptr && Matches(*unit, criteria)) filterCache.push_back(unit);
    }
}

}  // namespace ORV::Battle::Logic
