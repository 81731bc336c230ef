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

class UnitCountPredicateCondition final : public IPredicateCondition {
public:
    explicit UnitCountPredicateCondition(const Logic::BattleManager& manager) : _manager(manager) {}
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
    std::string GetLog() const override { return "Unsupported"; }

private:
    const Logic::BattleManager& _manager;
    Logic::OnceWarnings _warnings;
};

class UnitParityPredicateCondition final : public IPredicateCondition {
public:
    explicit UnitParityPredicateCondition(const Logic::BattleManager& manager) : _manager(manager) {}
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
    std::string GetLog() const override { return "Unsupported"; }

private:
    const Logic::BattleManager& _manager;
    Logic::OnceWarnings _warnings;
};

}  // namespace ORV::Battle::Talents::Predicates::Conditions
