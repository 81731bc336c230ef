#pragma once
// Evaluates restrictions for one player. The client evaluates only the kinds it can see on its
// own copy of the profile (money, league, owned card); skip, fail and skill conditions raise
// NotImplementedConditionError, register-time and build-number conditions fail with a warning.
// The chest shop is its one user and makes a checker per list.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/tables/player_state.h"
#include "data/tables/restriction_type.h"

namespace ServerData {

// Raised to the caller for a condition the client does not evaluate; Kind names it.
class NotImplementedConditionError final : public std::logic_error {
public:
    using ConditionTypesE = RestrictionType::Restriction::ConditionStruct::ConditionTypesE;
    explicit NotImplementedConditionError(ConditionTypesE kind)
        : std::logic_error("The method or operation is not implemented."), Kind(kind) {}
    ConditionTypesE Kind;
};

// A failed condition: its kind and its variant record.
class Condition {
public:
    using ConditionTypesE = RestrictionType::Restriction::ConditionStruct::ConditionTypesE;
    Condition(ConditionTypesE conditionType, const ContentEntity* conditionObject)
        : ConditionType(conditionType), ConditionObject(conditionObject) {}

    ConditionTypesE ConditionType;
    const ContentEntity* ConditionObject;

    // Skip, fail, money, league, card and skill conditions; none for register time and build.
    static std::optional<Condition> Create(const RestrictionType::Restriction::ConditionStruct& condition);
};

class RestrictionChecker {
public:
    using ConditionStruct = RestrictionType::Restriction::ConditionStruct;

    explicit RestrictionChecker(const IPlayerState& userInfo) : _userInfo(userInfo) {}

    // Kept between calls: an "and" restriction that passes leaves it, an "or" one clears it first.
    std::optional<Condition> FirstFailedCondition;

    bool IsSatisfied(const RestrictionList& restrictions);
    bool IsSatisfied(const RestrictionType::Restriction& restriction);
    bool IsSatisfiedAndCondition(const RestrictionType::Restriction& restriction);
    bool IsSatisfiedOrCondition(const RestrictionType::Restriction& restriction);
    std::optional<Condition> GetFailedCondition(const RestrictionList& restrictions);
    // The failed conditions of the first restriction only; the list is the checker's own and the
    // next call clears it.
    const std::vector<std::optional<Condition>>& GetAllFailedConditions(const RestrictionList& restrictions);

    bool CheckCondition(const ConditionStruct& condition) const;
    bool CheckMoneyCondition(const ConditionStruct::MoneyRestriction& condition) const;
    bool CheckIsLeagueCondition(const ConditionStruct::MinMaxRestriction& condition) const;
    bool CheckIsHasCardCondition(const ConditionStruct::CardCondition& condition) const;

    // A max of -1, or of 0 with a min above 0, is no upper bound; so 0..0 holds only for 0.
    static bool CheckBounds(std::int32_t value, std::int32_t min, std::int32_t max);

private:
    const IPlayerState& _userInfo;
    std::vector<std::optional<Condition>> _lastFailedConditions;
};

}  // namespace ServerData
