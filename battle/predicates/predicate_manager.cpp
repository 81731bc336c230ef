/*
 * Walks predicates down to single condition items and hands each item to the one object kept for
 * its kind. Every overload ends in the PredicateStruct one, which combines the items, and
 * CheckInternal applies the inversion. Unit, caster, context and the log flag pass through
 * unchanged.
 */
#include "battle/predicates/predicate_manager.h"

#include <string>

#include "battle/predicates/predicate_condition_factory.h"

namespace ORV::Battle::Talents::Predicates {

using ConditionTypesE = PredicateStruct::PredicateConditionItem::ConditionTypesE;

bool PredicateManager::Check(std::span<const std::shared_ptr<const ServerData::Predicate>> predicates,
                             const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
                             const Logic::BuffContext* context, bool needLogs) {
    for (const auto& predicate : predicates) {
        // A null entry is skipped and so counts as holding; a null item inside a predicate counts
        // as failing.
        if (predicate && !Check(*predicate, unit, caster, context, needLogs)) return false;
    }
    return true;
}

bool PredicateManager::Check(std::span<const std::shared_ptr<const PredicateStruct>> predicates,
                             const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
                             const Logic::BuffContext* context, bool needLogs) {
    for (const auto& predicate : predicates) {
        if (predicate && !Check(*predicate, unit, caster, context, needLogs)) return false;
    }
    return true;
}

bool PredicateManager::Check(const ServerData::Predicate& predicate, const Logic::BattleUnit& unit,
                             const Logic::BattleUnit& caster, const Logic::BuffContext* context, bool needLogs) {
    return !predicate.Data || Check(*predicate.Data, unit, caster, context, needLogs);
}

bool PredicateManager::Check(const PredicateStruct& predicate, const Logic::BattleUnit& unit,
                             const Logic::BattleUnit& caster, const Logic::BuffContext* context, bool needLogs) {
    // Without this an empty Or would fall through to the last return and answer false.
    if (predicate.Conditions.empty()) return true;
    const bool any = predicate.CheckType == PredicateStruct::ConditionCheckTypesE::Or;
    for (const auto& item : predicate.Conditions) {
        const bool holds = item && CheckInternal(*item, unit, caster, context, needLogs);
        if (any && holds) return true;
        if (!any && !holds) return false;
    }
    // The loop ended undecided: under And nothing failed, so true; under Or nothing held, so
    // false.
    return !any;
}

Conditions::IPredicateCondition* PredicateManager::Condition(ConditionTypesE kind) {
    // A negative kind wraps to a huge index, so the single comparison below rejects it too.
    const auto index = static_cast<std::size_t>(static_cast<std::int32_t>(kind));
    if (index >= KindCount) return nullptr;
    if (!_predicateCache[index]) _predicateCache[index] = _factory.Create(kind, *this);
    return _predicateCache[index].get();
}

bool PredicateManager::CheckInternal(const PredicateStruct::PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                     const Logic::BattleUnit& caster, const Logic::BuffContext* context,
                                     bool needLogs) {
    Conditions::IPredicateCondition* condition = Condition(item.ConditionTypesType());
    if (condition == nullptr) {
        // A kind without a class answers false rather than failing the frame.
        _warnings.Warn(&item, [&] {
            return "#predicate# No predicate condition for " +
                   std::to_string(static_cast<std::int32_t>(item.ConditionTypesType()));
        });
        return false;
    }
    // Inversion comes last, so a condition that answers false for want of data holds when
    // inverted. A kind without an object returned false above, inverted or not.
    return condition->Check(item, unit, caster, context, needLogs) != item.Invert;
}

}  // namespace ORV::Battle::Talents::Predicates
