#pragma once
// Makes the condition object of each predicate kind, with what the kind needs of the battle.
// Target selection is set after it is built, since it evaluates predicates itself.

#include <memory>

#include "data/tables/predicate.h"

namespace ORV::Battle::Logic {
class BattleManager;
class IUnitSelector;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Talents::Predicates {

class PredicateManager;
namespace Conditions {
class IPredicateCondition;
}

class PredicateConditionFactory {
public:
    using ConditionTypesE = ServerData::PredicateRecords::PredicateConditionItem::ConditionTypesE;

    explicit PredicateConditionFactory(const Logic::BattleManager& manager, Logic::IUnitSelector* selector = nullptr)
        : _manager(manager), _selector(selector) {}
    void SetSelector(Logic::IUnitSelector* selector) { _selector = selector; }

    // Null for a kind without a class.
    std::unique_ptr<Conditions::IPredicateCondition> Create(ConditionTypesE kind, PredicateManager& owner) const;

private:
    const Logic::BattleManager& _manager;
    Logic::IUnitSelector* _selector;
};

}  // namespace ORV::Battle::Talents::Predicates
