#pragma once
// Evaluates content predicates for target selection and the has-units condition: lists of
// predicates (all must hold, in order), one predicate, or one condition list combined by And or
// Or. Each condition kind's object is made on first use and kept for the battle.

#include <array>
#include <memory>
#include <span>

#include "battle/predicates/buff_context.h"
#include "battle/predicates/once_warnings.h"
#include "battle/predicates/predicate_condition.h"
#include "data/tables/predicate.h"

namespace ORV::Battle::Talents::Predicates {

class PredicateConditionFactory;

using ServerData::PredicateRecords::PredicateStruct;

class PredicateManager {
public:
    explicit PredicateManager(PredicateConditionFactory& factory) : _factory(factory) {}

    bool Check(std::span<const std::shared_ptr<const ServerData::Predicate>> predicates, const Logic::BattleUnit& unit,
               const Logic::BattleUnit& caster, const Logic::BuffContext* context, bool needLogs);
    bool Check(std::span<const std::shared_ptr<const PredicateStruct>> predicates, const Logic::BattleUnit& unit,
               const Logic::BattleUnit& caster, const Logic::BuffContext* context, bool needLogs);
    bool Check(const ServerData::Predicate& predicate, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs);
    bool Check(const PredicateStruct& predicate, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs);

    // The kind's condition object, made on first use; null for a kind without a class.
    Conditions::IPredicateCondition* Condition(PredicateStruct::PredicateConditionItem::ConditionTypesE kind);

private:
    bool CheckInternal(const PredicateStruct::PredicateConditionItem& item, const Logic::BattleUnit& unit,
                       const Logic::BattleUnit& caster, const Logic::BuffContext* context, bool needLogs);

    static constexpr std::size_t KindCount = 10;
    PredicateConditionFactory& _factory;
    std::array<std::unique_ptr<Conditions::IPredicateCondition>, KindCount> _predicateCache;
    Logic::OnceWarnings _warnings;
};

}  // namespace ORV::Battle::Talents::Predicates
