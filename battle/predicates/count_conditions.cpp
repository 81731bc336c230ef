/*
 * Decides two conditions from the units the manager lists now: whether a card's count equals a
 * given number, and whether it is even. Both checks call Count, which takes card and check type
 * from the record and warns about unusable ones, and CountUnits, which does the counting. Without
 * a count the condition fails.
 */
#include "battle/predicates/count_conditions.h"

#include "battle/controllers/battle_manager.h"
#include "battle/units/battle_unit.h"

namespace ORV::Battle::Talents::Predicates::Conditions {

namespace {

// The number of listed units of `card` by `checkType` (1 all, 2 the tested unit's team, 3 the
// others); none when the check type is unknown and some unit of the card is listed.
std::optional<std::int32_t> CountUnits(const Logic::BattleManager& manager, const ServerData::Cards& card,
                                       std::int32_t checkType, const Logic::BattleUnit& unit) {
    std::int32_t count = 0;
    bool any = false;
    for (const Logic::UnitHandle handle : manager.Units) {
        const Logic::BattleUnit* listed = manager.Get(handle);
        // Handles that resolve to no unit are skipped. Cards are matched by address, so the unit
        // and the record must refer to the same row object.
        if (listed == nullptr || listed->Card != &card) continue;
        any = true;
        if (checkType == 1 || (checkType == 2 && listed->Team == unit.Team) ||
            (checkType == 3 && listed->Team != unit.Team)) {
            ++count;
        }
    }
    // An unknown type matters only once a unit of the card is listed; before that the result is 0,
    // not none.
    if (any && (checkType < 1 || checkType > 3)) return std::nullopt;
    return count;
}

// Serves both record types, which need only Unit() and CheckType. The warning texts sit in
// callables, so no string is built unless Warn calls them.
template <class Record>
std::optional<std::int32_t> Count(const Logic::BattleManager& manager, const Record* record, const void* row,
                                  const Logic::BattleUnit& unit, Logic::OnceWarnings& warnings, const char* kind) {
    const ServerData::Cards* card = record != nullptr ? record->Unit() : nullptr;
    if (card == nullptr) {
        warnings.Warn(row, [&] { return std::string("#predicate# ") + kind + " Condition names no card row"; });
        return std::nullopt;
    }
    const auto checkType = static_cast<std::int32_t>(record->CheckType);
    auto count = CountUnits(manager, *card, checkType, unit);
    if (!count) {
        warnings.Warn(row, [&] {
            return std::string("#predicate# ") + kind + " Condition CheckType " + std::to_string(checkType) +
                   " is not supported.";
        });
    }
    return count;
}

}  // namespace

bool UnitCountPredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                        const Logic::BattleUnit&, const Logic::BuffContext*, bool) {
    const auto* record = item.ConditionAsUnitCount();
    const auto count = Count(_manager, record, &item, unit, _warnings, "UnitCount");
    return count && *count == record->Count;
}

bool UnitParityPredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                         const Logic::BattleUnit&, const Logic::BuffContext*, bool) {
    const auto count = Count(_manager, item.ConditionAsUnitParity(), &item, unit, _warnings, "UnitParity");
    // Zero is even, so this holds when no unit of the card is counted, while a missing count
    // fails.
    return count && *count % 2 == 0;
}

}  // namespace ORV::Battle::Talents::Predicates::Conditions
