/*
 * Answers predicate conditions about one tested unit by comparing it with content records, the
 * caster or the interactor. All kinds but the interactor one first read their own record from the
 * condition item. A record or group that can't be read gives a warning and false, so a broken
 * content row fails its condition instead of stopping the battle. Content enums are compared with
 * battle enums by number, so both sides have to keep the same values. The kinds that log keep the
 * text of the last logged comparison in the condition object, where GetLog picks it up after
 * Check.
 */
#include "battle/predicates/unit_conditions.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "battle/controllers/battle_manager.h"
#include "battle/units/battle_unit.h"
#include "data/tables/card_buff.h"

namespace ORV::Battle::Talents::Predicates::Conditions {

namespace {

using RelativeE = ServerData::PredicateRecords::RelativeCondition::RelativeConditionValueE;

// The return after the switch catches a number outside the three enumerators, so a log line can
// still be built from it.
const char* TeamName(Logic::Team team) {
    switch (team) {
    case Logic::Team::Blue: return "Blue";
    case Logic::Team::Red: return "Red";
    case Logic::Team::Mob: return "Mob";
    }
    return "Unknown";
}

std::string_view NameOf(std::span<const ORV::Data::EnumName> names, std::int32_t value) {
    for (const auto& name : names) {
        if (name.Value == value) return name.Name;
    }
    return "Unknown";
}

// Content channels outside the unit's range read as closed.
bool ChannelOpen(const Logic::BattleUnit& unit, ServerData::BattleUnitChannelsE channel) {
    const auto value = static_cast<std::int32_t>(channel);
    // The content enum is cast to the battle enum by number, so IsChannelAllow is reached only
    // with 0 to BattleUnitChannelCount - 1. A channel outside that range fails a condition that
    // wants it enabled and satisfies one that wants it disabled.
    if (value < 0 || value >= Logic::BattleUnitChannelCount) return false;
    return unit.IsChannelAllow(static_cast<Logic::BattleUnitChannelsE>(value));
}

std::string CardTitle(const Logic::BattleUnit& unit) { return unit.Card != nullptr ? unit.Card->Title : std::string(); }

}  // namespace

// The caster counts as its own Ally and Selfmate, and a Mob unit is an Enemy to both Blue and Red.
// With a Blue caster of owner 1, a Blue unit of owner 2 is a Teammate, while a Red unit of owner 1
// is neither Selfmate nor Teammate because the team has to match too.
bool RelativePredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                       const Logic::BattleUnit& caster, const Logic::BuffContext*, bool needLogs) {
    const auto* record = item.ConditionAsRelative();
    const RelativeE value = record != nullptr ? record->Value : RelativeE::None;
    const bool sameTeam = unit.Team == caster.Team;
    const auto owners = [&](const char* relation) {
        return std::to_string(unit.OwnerId) + relation + std::to_string(caster.OwnerId) + " && " + TeamName(unit.Team) +
               " == " + TeamName(caster.Team);
    };
    switch (value) {
    case RelativeE::Self:
        // The log shows the comparison that was tried, not its outcome.
        if (needLogs) _lastLogs = unit.View().GetCode() + " == " + caster.View().GetCode();
        return &unit == &caster;
    case RelativeE::Same:
        if (needLogs) _lastLogs = CardTitle(unit) + " == " + CardTitle(caster);
        // Cards are compared by address, so two units match when they point at the same card row;
        // two units without a card match as well.
        return unit.Card == caster.Card;
    case RelativeE::Ally:
        if (needLogs) _lastLogs = std::string(TeamName(unit.Team)) + " == " + TeamName(caster.Team);
        return sameTeam;
    case RelativeE::Enemy:
        if (needLogs) _lastLogs = std::string(TeamName(unit.Team)) + " != " + TeamName(caster.Team);
        return !sameTeam;
    case RelativeE::Selfmate:
        if (needLogs) _lastLogs = owners(" == ");
        return sameTeam && unit.OwnerId == caster.OwnerId;
    case RelativeE::Teammate:
        if (needLogs) _lastLogs = owners(" != ");
        return sameTeam && unit.OwnerId != caster.OwnerId;
    case RelativeE::Mob:
        return unit.Team == Logic::Team::Mob;
    case RelativeE::None:
        break;
    }
    // A missing record arrives here as None, together with values the switch doesn't know. The
    // text is built in a lambda, so the strings are joined only if Warn calls it.
    _warnings.Warn(&item, [&] {
        return "#predicate# Relative Condition Value " + std::to_string(static_cast<std::int32_t>(value)) +
               " is not supported.";
    });
    return false;
}

bool TypePredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                   const Logic::BattleUnit&, const Logic::BuffContext*, bool needLogs) {
    const auto* record = item.ConditionAsType();
    if (record == nullptr) {
        _warnings.Warn(&item, [] { return std::string("#predicate# Type condition without its record"); });
        return false;
    }
    // A unit without a card takes type 0, so the comparison below needs no separate null case.
    const auto type = unit.Card != nullptr ? static_cast<std::int32_t>(unit.Card->CardType) : 0;
    if (needLogs) {
        _lastLog = std::string(NameOf(ServerData::CardTypeNames, type)) + " ?= " +
                   std::string(NameOf(ServerData::PredicateCardTypeNames, static_cast<std::int32_t>(record->Value)));
    }
    return type == static_cast<std::int32_t>(record->Value);
}

bool BuffGroupPredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                        const Logic::BattleUnit&, const Logic::BuffContext*, bool) {
    const auto* record = item.ConditionAsBuffGroup();
    const ServerData::BuffGroup* group = record != nullptr ? record->Group() : nullptr;
    if (group == nullptr) {
        _warnings.Warn(&item, [] { return std::string("#predicate# BuffGroup condition names no group row"); });
        return false;
    }
    // One id names one row of the bound store, so the id list is compared without resolving it.
    std::int32_t id = group->Id;
    // ForeachBuffs takes a plain function pointer, so the lambda can't capture and the group id
    // travels through the void pointer; id has to live until the walk ends.
    return unit.BuffHolder().ForeachBuffs(
        [](void* context, const ServerData::CardBuff& buff) {
            return buff._Group.Contains(*static_cast<const std::int32_t*>(context));
        },
        &id);
}

bool MechanicGroupPredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                            const Logic::BattleUnit&, const Logic::BuffContext*, bool) {
    const auto* record = item.ConditionAsMechanicGroup();
    const ServerData::CardMechanicGroup* group = record != nullptr ? record->Group() : nullptr;
    if (group == nullptr) {
        _warnings.Warn(&item, [] { return std::string("#predicate# MechanicGroup condition names no group row"); });
        return false;
    }
    return unit.Card != nullptr && unit.Card->_MechanicGroups.Contains(group->Id);
}

bool BattleStatePredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                          const Logic::BattleUnit&, const Logic::BuffContext*, bool) {
    const auto* record = item.ConditionAsBattleState();
    if (record == nullptr) {
        _warnings.Warn(&item, [] { return std::string("#predicate# BattleState condition without its record"); });
        return false;
    }
    // One matching state is enough, and an empty list matches no unit. Entries that are null or
    // have no data are passed over.
    return std::any_of(record->States.begin(), record->States.end(),
                       [&](const auto& state) { return state && state->Data && static_cast<std::int32_t>(state->Data->State) == static_cast<std::int32_t>(unit.State); });
}

// Each listed Enabled channel must be open and each listed Disabled channel closed; the first miss
// decides. Two empty lists ask nothing of the unit and give true.
bool ChannelsPredicateCondition::Check(const PredicateConditionItem& item, const Logic::BattleUnit& unit,
                                       const Logic::BattleUnit&, const Logic::BuffContext*, bool) {
    const auto* record = item.ConditionAsChannels();
    if (record == nullptr) {
        _warnings.Warn(&item, [] { return std::string("#predicate# Channels condition without its record"); });
        return false;
    }
    for (const auto& channel : record->Enabled) {
        if (channel && channel->Data && !ChannelOpen(unit, channel->Data->Channel)) return false;
    }
    for (const auto& channel : record->Disabled) {
        if (channel && channel->Data && ChannelOpen(unit, channel->Data->Channel)) return false;
    }
    return true;
}

bool InteractorPredicateCondition::Check(const PredicateConditionItem&, const Logic::BattleUnit& unit,
                                         const Logic::BattleUnit&, const Logic::BuffContext* context, bool needLogs) {
    // Without a context, or with a handle that gives no unit, interactor is null: the condition is
    // false and the log has nothing after its ?= sign.
    const Logic::BattleUnit* interactor = context != nullptr ? _manager.Get(context->Interactor) : nullptr;
    if (needLogs) _lastLog = "Unit " + unit.View().GetCode() + " ?= " + (interactor != nullptr ? interactor->View().GetCode() : "");
    return interactor != nullptr && interactor == &unit;
}

}  // namespace ORV::Battle::Talents::Predicates::Conditions
