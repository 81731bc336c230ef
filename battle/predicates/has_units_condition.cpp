/*
 * Counts the units that target selection accepts under nested predicates. Each candidate goes back
 * into the predicate manager, which may call this same object again, so depth and the tally of
 * tests are members shared by all levels. A level fills its own list and empties it before
 * returning.
 */
#include "battle/predicates/has_units_condition.h"

#include "battle/predicates/predicate_manager.h"
#include "battle/predicates/unit_selector.h"
#include "battle/units/battle_unit.h"

namespace ORV::Battle::Talents::Predicates::Conditions {

bool HasUnitsPredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit&,
                                       const Logic::BattleUnit& caster, const Logic::BuffContext* context, bool) {
    const auto* record = item.ConditionAsHasUnits();
    if (record == nullptr || _targetManager == nullptr) {
        _warnings.Warn(&item, [] { return std::string("#predicate# HasUnits condition without its record or selector"); });
        return false;
    }
    if (_depth >= MaxDepth) {
        _warnings.Warn(&item, [] { return std::string("#predicate# HasUnits conditions nest deeper than 8"); });
        return false;
    }
    // Only the outermost check resets the tally, so nested checks spend the same budget.
    if (_depth == 0) _checks = 0;
    const std::int32_t needed = record->NeededUnits();
    auto check = [&](const Logic::BattleUnit& candidate, bool needLogs) {
        if (++_checks > MaxCandidateChecks) return false;
        // The caster skips the hit point and channel tests and goes straight to the predicates.
        if (&candidate != &caster &&
            (candidate.Hp < 1 || !candidate.IsChannelAllow(Logic::BattleUnitChannelsE::TalentReceiver))) {
            return false;
        }
        return _predicateManager.Check(record->Predicates, candidate, caster, context, needLogs);
    };
    // The list is picked before the depth rises: the outermost check fills list 0, one nested in
    // it list 1. Sharing one would let the inner clear wipe the outer selection.
    Logic::UnitList& selected = _lists[static_cast<std::size_t>(_depth)];
    ++_depth;
    const auto* filter = record->Filter.get();
    _targetManager->SetTargets(filter != nullptr ? filter->TargetFilterType() : ServerData::TargetFilters::TargetFilterE::All,
                               filter, check,
                               ServerData::TargetSorts::TargetSortE::None, nullptr, needed, caster, nullptr, selected, true);
    --_depth;
    const bool enough = static_cast<std::int32_t>(selected.size()) == needed;
    selected.clear();
    if (_checks > MaxCandidateChecks) {
        _warnings.Warn(&item, [] { return std::string("#predicate# HasUnits conditions test too many units"); });
        return false;
    }
    return enough;
}

}  // namespace ORV::Battle::Talents::Predicates::Conditions
