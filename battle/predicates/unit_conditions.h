#pragma once
// The condition kinds that look at the tested unit alone or at its relation to the caster:
// relation, card type, buff group, mechanic group, state, channels and interactor.

#include <string>

#include "battle/predicates/once_warnings.h"
#include "battle/predicates/predicate_condition.h"

namespace ORV::Battle::Logic {
class BattleManager;
}

namespace ORV::Battle::Talents::Predicates::Conditions {

// Selfmate and Teammate compare owners, never the local player's flag, so every client answers
// alike for the same pair of units.
class RelativePredicateCondition final : public IPredicateCondition {
public:
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
    std::string GetLog() const override { return _lastLogs; }

private:
    std::string _lastLogs;
    Logic::OnceWarnings _warnings;
};

class TypePredicateCondition final : public IPredicateCondition {
public:
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
    std::string GetLog() const override { return _lastLog; }

private:
    std::string _lastLog;
    Logic::OnceWarnings _warnings;
};

class BuffGroupPredicateCondition final : public UnloggedPredicateCondition {
public:
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
};

class MechanicGroupPredicateCondition final : public UnloggedPredicateCondition {
public:
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
};

class BattleStatePredicateCondition final : public UnloggedPredicateCondition {
public:
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
};

class ChannelsPredicateCondition final : public UnloggedPredicateCondition {
public:
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
};

// A stale interactor handle reads as none.
class InteractorPredicateCondition final : public IPredicateCondition {
public:
    explicit InteractorPredicateCondition(const Logic::BattleManager& manager) : _manager(manager) {}
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;
    std::string GetLog() const override { return _lastLog; }

private:
    const Logic::BattleManager& _manager;
    std::string _lastLog;
};

}  // namespace ORV::Battle::Talents::Predicates::Conditions
