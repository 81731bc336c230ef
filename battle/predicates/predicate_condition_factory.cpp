/*
 * Turns a condition kind into a new object that the caller owns. The selector pointer is copied
 * into the has-units object when it is made, and the predicate manager keeps that object, so
 * SetSelector must run before the first has-units check to have effect. The owner is handed on so
 * that nested predicates run through the same manager and its cache.
 */
#include "battle/predicates/predicate_condition_factory.h"

#include "battle/predicates/count_conditions.h"
#include "battle/predicates/has_units_condition.h"
#include "battle/predicates/unit_conditions.h"

namespace ORV::Battle::Talents::Predicates {

std::unique_ptr<Conditions::IPredicateCondition> PredicateConditionFactory::Create(ConditionTypesE kind,
                                                                                   PredicateManager& owner) const {
    using namespace Conditions;
    switch (kind) {
    case ConditionTypesE::Relative: return std::make_unique<RelativePredicateCondition>();
    case ConditionTypesE::Type: return std::make_unique<TypePredicateCondition>();
    case ConditionTypesE::BuffGroup: return std::make_unique<BuffGroupPredicateCondition>();
    case ConditionTypesE::MechanicGroup: return std::make_unique<MechanicGroupPredicateCondition>();
    case ConditionTypesE::UnitParity: return std::make_unique<UnitParityPredicateCondition>(_manager);
    case ConditionTypesE::UnitCount: return std::make_unique<UnitCountPredicateCondition>(_manager);
    case ConditionTypesE::BattleState: return std::make_unique<BattleStatePredicateCondition>();
    case ConditionTypesE::Channels: return std::make_unique<ChannelsPredicateCondition>();
    case ConditionTypesE::Interactor: return std::make_unique<InteractorPredicateCondition>(_manager);
    case ConditionTypesE::HasUnits: return std::make_unique<HasUnitsPredicateCondition>(_selector, owner);
    }
    // Reached by a kind that no case names; the predicate manager turns the null into a false
    // answer with a warning.
    return nullptr;
}

}  // namespace ORV::Battle::Talents::Predicates
