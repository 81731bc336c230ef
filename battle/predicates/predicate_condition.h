#pragma once
// One kind of predicate condition: tests an item of its kind on a unit for a caster. One object
// per kind serves the whole battle, so its log text is that of its latest check.

#include <string>

#include "battle/predicates/buff_context.h"
#include "battle/predicates/once_warnings.h"
#include "data/tables/predicate.h"

namespace ORV::Battle::Logic {
class BattleUnit;
}

namespace ORV::Battle::Talents::Predicates::Conditions {

using ServerData::PredicateRecords::PredicateConditionItem;

class IPredicateCondition {
public:
    virtual ~IPredicateCondition() = default;
    // `unit`: the unit under test; `caster`: the casting unit; `context`: the cast's, or null.
    virtual bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
                       const Logic::BuffContext* context, bool needLogs) = 0;
    virtual std::string GetLog() const = 0;
};

// A kind whose checks leave no log text; its bad rows are warned of once each.
class UnloggedPredicateCondition : public IPredicateCondition {
public:
    std::string GetLog() const override { return "Unsupported"; }

protected:
    Logic::OnceWarnings _warnings;
};

}  // namespace ORV::Battle::Talents::Predicates::Conditions
