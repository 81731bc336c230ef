#pragma once
// The condition kinds that count the units of one card on the field: an exact count, or an even
// one. Units still listed with no hit points left count.

#include <optional>
#include <string>

#include "battle/predicates/once_warnings.h"
#include "battle/predicates/predicate_condition.h"

namespace ORV::Battle::Logic {
class BattleManager;
}

namespace ORV::Battle::Talents::Predicates::Conditions {

class UnitCountPredicateCondition final : public UnloggedPredicateCondition {
public:
    explicit UnitCountPredicateCondition(const Logic::BattleManager& manager) : _manager(manager) {}
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;

private:
    const Logic::BattleManager& _manager;
};

class UnitParityPredicateCondition final : public UnloggedPredicateCondition {
public:
    explicit UnitParityPredicateCondition(const Logic::BattleManager& manager) : _manager(manager) {}
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;

private:
    const Logic::BattleManager& _manager;
};

}  // namespace ORV::Battle::Talents::Predicates::Conditions
