#pragma once
// The has-units condition: whether enough units around the caster pass nested predicates, found
// by target selection's generic selection. The sort is not applied: the answer is the count, and
// a shuffle would spend shared draws for nothing. Nested conditions may reach themselves
// through content, so the nesting is capped.

#include <array>
#include <cstdint>
#include <string>

#include "battle/predicates/once_warnings.h"
#include "battle/predicates/predicate_condition.h"
#include "battle/predicates/unit_list.h"

namespace ORV::Battle::Logic {
class IUnitSelector;
}

namespace ORV::Battle::Talents::Predicates {
class PredicateManager;
}

namespace ORV::Battle::Talents::Predicates::Conditions {

class HasUnitsPredicateCondition final : public UnloggedPredicateCondition {
public:
    static constexpr std::int32_t MaxDepth = 8;
    // Candidates one outermost check may test over all its levels. Nesting multiplies them (a
    // condition that reaches itself tests units^8), so content that loops ends here, not in a
    // frame that never finishes; nesting of two over a full field stays well below it.
    static constexpr std::int64_t MaxCandidateChecks = std::int64_t{1} << 18;

    // Without a selector the condition answers false.
    HasUnitsPredicateCondition(Logic::IUnitSelector* targetManager, PredicateManager& predicateManager)
        : _targetManager(targetManager), _predicateManager(predicateManager) {}
    bool Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit, const Logic::BattleUnit& caster,
               const Logic::BuffContext* context, bool needLogs) override;

private:
    Logic::IUnitSelector* _targetManager;
    PredicateManager& _predicateManager;
    std::int32_t _depth = 0;
    std::int64_t _checks = 0;  // candidates tested since the outermost check began
    std::array<Logic::UnitList, MaxDepth> _lists;  // one per nesting level, reused
};

}  // namespace ORV::Battle::Talents::Predicates::Conditions
