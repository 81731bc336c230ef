/*
 * Evaluates restriction lists against the player state and records what failed. A list holds only
 * if all its restrictions hold; each restriction combines its conditions by And or Or, and
 * CheckCondition() picks the test for a condition's kind. Skip, Fail and Skill, and a supported
 * kind whose record is missing, end in an exception, so callers of the checks must expect one.
 * Failures are kept in FirstFailedCondition and _lastFailedConditions, which belong to the checker
 * and change with later calls.
 */
#include "data/tables/restriction_checker.h"

#include <string>

#include "data/tables/leagues.h"
#include "platform/log/log.h"

namespace ServerData {
namespace {

using ConditionStruct = RestrictionType::Restriction::ConditionStruct;
using Kind = ConditionStruct::ConditionTypesE;
using CheckType = RestrictionType::Restriction::ConditionCheckTypesE;

[[noreturn]] void NotImplemented(Kind kind) { throw NotImplementedConditionError(kind); }

template <class Record>
const Record& Require(const Record* record, Kind kind) {
    // A kind whose record is gone (an unknown tag in a newer file) is not evaluated either.
    if (record == nullptr) NotImplemented(kind);
    return *record;
}

}  // namespace

// Wraps the kind and its record pointer as they are, without testing the pointer. A kind outside
// these six gives nullopt, so a failure may have no Condition to show.
std::optional<Condition> Condition::Create(const ConditionStruct& condition) {
    if (condition.ConditionIsSkip()) return Condition(Kind::Skip, condition.ConditionAsSkip());
    if (condition.ConditionIsFail()) return Condition(Kind::Fail, condition.ConditionAsFail());
    if (condition.ConditionIsMoney()) return Condition(Kind::Money, condition.ConditionAsMoney());
    if (condition.ConditionIsLeague()) return Condition(Kind::League, condition.ConditionAsLeague());
    if (condition.ConditionIsHasCard()) return Condition(Kind::HasCard, condition.ConditionAsHasCard());
    if (condition.ConditionIsSkill()) return Condition(Kind::Skill, condition.ConditionAsSkill());
    return std::nullopt;
}

bool RestrictionChecker::IsSatisfied(const RestrictionList& restrictions) {
    // An empty list never enters the loop and counts as satisfied.
    for (const auto& restriction : restrictions) {
        if (restriction->Data == nullptr || !IsSatisfied(*restriction->Data)) return false;
    }
    return true;
}

bool RestrictionChecker::IsSatisfied(const RestrictionType::Restriction& restriction) {
    // Any check type but Or is treated as And. Without conditions, And gives true and Or gives
    // false.
    return restriction.CheckType == CheckType::Or ? IsSatisfiedOrCondition(restriction)
                                                  : IsSatisfiedAndCondition(restriction);
}

bool RestrictionChecker::IsSatisfiedAndCondition(const RestrictionType::Restriction& restriction) {
    for (const auto& condition : restriction.Conditions) {
        if (!CheckCondition(*condition)) {
            FirstFailedCondition = Condition::Create(*condition);
            return false;
        }
    }
    return true;
}

bool RestrictionChecker::IsSatisfiedOrCondition(const RestrictionType::Restriction& restriction) {
    // Cleared first because the loop fills it only while it is empty; a leftover from an earlier
    // check would block the new failure.
    FirstFailedCondition.reset();
    for (const auto& condition : restriction.Conditions) {
        if (CheckCondition(*condition)) return true;
        if (!FirstFailedCondition) FirstFailedCondition = Condition::Create(*condition);
    }
    return false;
}

// nullopt means satisfied, but also a failure without a Condition, such as an Or with no
// conditions.
std::optional<Condition> RestrictionChecker::GetFailedCondition(const RestrictionList& restrictions) {
    if (IsSatisfied(restrictions)) return std::nullopt;
    return FirstFailedCondition;
}

// Looks at the first restriction alone and ignores its check type. The returned reference is to a
// member, so the next call rewrites what the caller holds.
const std::vector<std::optional<Condition>>& RestrictionChecker::GetAllFailedConditions(
    const RestrictionList& restrictions) {
    _lastFailedConditions.clear();
    if (restrictions.empty() || restrictions.front()->Data == nullptr) return _lastFailedConditions;
    for (const auto& condition : restrictions.front()->Data->Conditions) {
        if (!CheckCondition(*condition)) _lastFailedConditions.push_back(Condition::Create(*condition));
    }
    return _lastFailedConditions;
}

bool RestrictionChecker::CheckCondition(const ConditionStruct& condition) const {
    if (condition.ConditionIsSkip()) NotImplemented(Kind::Skip);
    if (condition.ConditionIsFail()) NotImplemented(Kind::Fail);
    if (condition.ConditionIsMoney()) {
        // Comparing with Invert flips the result when Invert is set: a passed test gives true !=
        // true, which is false. The unsupported case at the end returns false whatever Invert
        // says.
        return CheckMoneyCondition(Require(condition.ConditionAsMoney(), Kind::Money)) != condition.Invert;
    }
    if (condition.ConditionIsLeague()) {
        return CheckIsLeagueCondition(Require(condition.ConditionAsLeague(), Kind::League)) != condition.Invert;
    }
    if (condition.ConditionIsHasCard()) {
        return CheckIsHasCardCondition(Require(condition.ConditionAsHasCard(), Kind::HasCard)) != condition.Invert;
    }
    if (condition.ConditionIsSkill()) NotImplemented(Kind::Skill);
    const ContentEntity* variant = condition.Condition.Record();
    Platform::Log::Warning("TODO: Not supported condition type" +
                           (variant == nullptr ? std::string() : std::string(variant->TypeName())));
    return false;
}

// A currency code or card id without a row is evaluated by the raw value: the profile holds no
// amount of an unknown currency (0) and owns no unknown card.
bool RestrictionChecker::CheckMoneyCondition(const ConditionStruct::MoneyRestriction& condition) const {
    return CheckBounds(_userInfo.MoneyAmount(condition._MoneyType.Code), condition.Min, condition.Max);
}

// Without leagues the player counts as league 0.
bool RestrictionChecker::CheckIsLeagueCondition(const ConditionStruct::MinMaxRestriction& condition) const {
    const Leagues* league = _userInfo.CurrentLeague();
    return CheckBounds(league == nullptr ? 0 : league->Ord, condition.Min, condition.Max);
}

bool RestrictionChecker::CheckIsHasCardCondition(const ConditionStruct::CardCondition& condition) const {
    return _userInfo.HasCard(condition._CardId.Id);
}

bool RestrictionChecker::CheckBounds(std::int32_t value, std::int32_t min, std::int32_t max) {
    if (value < min) return false;
    // Both limits are inclusive. A max of -1 means no upper limit, and so does 0 with a positive
    // min: min 5 and max 0 accept 9. With min 0 and max 0 only the value 0 passes.
    return max == -1 || (max == 0 && min > 0) || value <= max;
}

}  // namespace ServerData
