/*
 * Decides whether a tutorial trigger fits an observed event and words triggers as Russian text.
 * The show and hide triggers of a battle share one comparison, one reader and a few text helpers
 * through templates, while those of the base screens compare their arguments directly. A value
 * that the caller leaves out counts as a match, so a query names only what was observed. Read
 * fills the fields; Match, Is and Description then only look at them and keep no state between
 * calls.
 */
#include "data/tutorial/tutorial_triggers.h"

#include <nlohmann/json.hpp>

#include "core/facts/fact_fields.h"
#include "data/facts/fact_json.h"
#include "data/tutorial/ui_fields.h"
#include "platform/text/composite_format.h"

namespace ORV::Data {
namespace {

using Platform::Text::Format;

// An empty optional matches anything, but a set one is compared even when it holds zero: card 0
// asked of a trigger with card 12 is refused.
template <class T>
bool Same(const std::optional<T>& asked, const T& held) {
    return !asked || *asked == held;
}
// An empty string counts as not asked, so a query cannot single out triggers whose text is empty.
// Otherwise the match is exact, upper and lower case included.
bool SameText(const std::optional<std::string>& asked, const std::string& held) {
    return !asked || asked->empty() || *asked == held;
}

// The fields both battle queries carry, in the order they are compared; the show query's
// dialog name goes between the unit and the summons count.
template <class Trigger, class Query, class Extra>
bool MatchBattle(const Trigger& trigger, const Query& query, Extra&& extra) {
    // The axes cross over: a query's Col is compared with the trigger's X and its Row with Y, so
    // row 2, column 3 fits the cell {3, 2}. extra is the caller's own condition and is reached
    // only if all before it held.
    return Same(query.Trigger, trigger.Type) && Same(query.Round, trigger.RoundIndex) &&
           Same(query.ClosedScreen, trigger.ScreenClosedScreenType) && Same(query.CardId, trigger.CardId) &&
           (!query.Coords || (query.Coords->Col == trigger.Coords.X && query.Coords->Row == trigger.Coords.Y)) &&
           SameText(query.UnitCode, trigger.UnitId) && extra() && Same(query.SummonsCount, trigger.SummonsCount);
}

// Works for both battle triggers because they name these members alike. The type names come in as
// an argument, since each trigger has its own TriggerType.
template <class Trigger>
void ReadBattleCommon(const nlohmann::json& fields, Trigger& trigger, std::span<const EnumName> typeNames) {
    FactJson::ReadEnum(fields, "Type", trigger.Type, typeNames);
    Facts::ReadField(fields, "RoundIndex", trigger.RoundIndex);
    Facts::ReadField(fields, "UnitId", trigger.UnitId);
    TutorialFields::ReadCell(fields, "Coords", trigger.Coords);
    Facts::ReadField(fields, "CardId", trigger.CardId);
    Facts::ReadField(fields, "SummonsCount", trigger.SummonsCount);
    TutorialFields::ReadScreen(fields, "ScreenClosedScreenType", trigger.ScreenClosedScreenType);
}

// Prints X before Y, that is column before row: row 2, column 3 reads "(3, 2)".
std::string CellText(const Vector2Int& cell) { return "(" + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + ")"; }

template <class Trigger>
std::string UnitMovedText(const Trigger& t) {
    // Card 0 is worded as "?", the sign that the trigger names no card.
    const std::string card = t.CardId == 0 ? std::string("?") : std::to_string(t.CardId);
    return Format("юнит c типом {0} перемещен в клетку {1} в раунде {2}", {card, CellText(t.Coords), t.RoundIndex});
}

template <class Trigger>
std::string SummonsCountText(const Trigger& t) {
    return Format("колличество призывов стало {0} в раунде {1}", {t.SummonsCount, t.RoundIndex});
}

template <class Trigger>
std::string ScreenClosedText(const Trigger& t) {
    return Format("закрыто окно {0} в раунде {1}", {Modules::UI::EnumText(t.ScreenClosedScreenType), t.RoundIndex});
}

// A null click means that the caller asks nothing about buttons; it has to be tested first, as the
// selector is given the click itself.
bool SameClick(const Modules::UI::ButtonSelector& selector, const Modules::UI::ClickInfo* click) {
    return click == nullptr || selector.Match(*click);
}

}  // namespace

// Supplies the dialog name check as the extra condition. The lambda captures by reference, which
// is fine because MatchBattle calls it before returning.
bool BattleShowTriggerInfo::Match(const ShowTriggerQuery& query) const {
    return MatchBattle(*this, query, [&] { return SameText(query.DialogName, ClosedByTapDialogName); });
}

// A hide query has no dialog name, so the extra condition is simply true. Timer and
// DisableScreenTapMinDelay take no part: whoever handles TimeSinceDialogStart has to measure the
// time itself.
bool BattleHideTriggerInfo::Match(const HideTriggerQuery& query) const {
    return MatchBattle(*this, query, [] { return true; });
}

std::string BattleShowTriggerInfo::Description() const {
    switch (Type) {
        case TriggerType::RoundPrepareBegin: return Format("начало подготовки раунда {0}", {RoundIndex});
        case TriggerType::SummonEnds: return Format("исчерпаны призывы раунда {0}", {RoundIndex});
        case TriggerType::RoundFightBegin: return Format("начало боя раунда {0}", {RoundIndex});
        case TriggerType::EndRoundPopupOpened: return Format("открытие попапа завершения раунда {0}", {RoundIndex});
        case TriggerType::UnitFirstAttack: return Format("первая атака юнита {0} в раунде {1}", {UnitId, RoundIndex});
        case TriggerType::UnitMovedToCoords: return UnitMovedText(*this);
        case TriggerType::DialogClosedByTap:
            return Format("диалог {0} закрыт тапом по экрану в раунде {1}", {ClosedByTapDialogName, RoundIndex});
        case TriggerType::SummonsCount: return SummonsCountText(*this);
        case TriggerType::ScreenClosed: return ScreenClosedText(*this);
        case TriggerType::FightButtonPressed: return Format("нажата кнопка Fight в раунде {0}", {RoundIndex});
        case TriggerType::PingShown: return Format("показан пинг в раунде {0}", {RoundIndex});
    }
    // Reached for a value with no case above, such as 42 cast to the type. A new trigger type
    // needs a case of its own, or its description stays empty.
    return {};
}

std::string BattleHideTriggerInfo::Description() const {
    switch (Type) {
        case TriggerType::SummonEnds: return Format("исчерпаны призывы раунда {0}", {RoundIndex});
        case TriggerType::FightButtonPressed: return Format("нажата кнопка Fight в раунде {0}", {RoundIndex});
        case TriggerType::RoundFightEnd: return Format("закончен раунд {0}", {RoundIndex});
        case TriggerType::EndRoundPopupClosed: return Format("закрытие попапа завершения раунда {0}", {RoundIndex});
        case TriggerType::UnitFirstAttack: return Format("первая атака юнита {0} в раунде {1}", {UnitId, RoundIndex});
        // The only battle text here without a round, as the time counts from the showing of the
        // dialog; a Timer of 1.5 reads "1.5".
        case TriggerType::TimeSinceDialogStart: return Format("прошло {0} секунд со показа диалога", {Timer});
        case TriggerType::UnitMovedToCoords: return UnitMovedText(*this);
        case TriggerType::ScreenTap: return Format("тап по экрану в раунде {0}", {RoundIndex});
        case TriggerType::SummonsCount: return SummonsCountText(*this);
        case TriggerType::ScreenClosed: return ScreenClosedText(*this);
        case TriggerType::PingShown: return Format("показан пинг в раунде {0}", {RoundIndex});
    }
    return {};
}

// Adds the two fields that only the show trigger has. CheckSummonsAvailability plays no role in
// Match or Description.
void BattleShowTriggerInfo::Read(const nlohmann::json& fields) {
    ReadBattleCommon(fields, *this, TriggerTypeNames);
    Facts::ReadField(fields, "ClosedByTapDialogName", ClosedByTapDialogName);
    Facts::ReadField(fields, "CheckSummonsAvailability", CheckSummonsAvailability);
}

void BattleHideTriggerInfo::Read(const nlohmann::json& fields) {
    ReadBattleCommon(fields, *this, TriggerTypeNames);
    Facts::ReadField(fields, "Timer", Timer);
    Facts::ReadField(fields, "DisableScreenTapMinDelay", DisableScreenTapMinDelay);
}

// std::nullopt skips a screen, while ScreenType::Undefined is compared and fits only a trigger
// that holds Undefined.
bool BaseShowTriggerInfo::Is(std::optional<TriggerType> trigger, std::optional<Modules::UI::ScreenType> closedScreen,
                             std::optional<Modules::UI::ScreenType> openedScreen,
                             const Modules::UI::ClickInfo* clickInfo, std::optional<std::string_view> dialogName) const {
    // The dialog name follows the rule of SameText, written out because it arrives as a
    // string_view and not as a std::string.
    return Same(trigger, Type) && Same(closedScreen, ScreenClosedScreenType) && Same(openedScreen, ScreenOpenedScreenType) &&
           SameClick(ButtonSelector, clickInfo) && (!dialogName || dialogName->empty() || *dialogName == ClosedByTapDialogName);
}

// Same rules as for the show trigger, without a dialog name, which a hide trigger does not hold.
bool BaseHideTriggerInfo::Is(std::optional<TriggerType> trigger, std::optional<Modules::UI::ScreenType> closedScreen,
                             std::optional<Modules::UI::ScreenType> openedScreen,
                             const Modules::UI::ClickInfo* clickInfo) const {
    return Same(trigger, Type) && Same(closedScreen, ScreenClosedScreenType) && Same(openedScreen, ScreenOpenedScreenType) &&
           SameClick(ButtonSelector, clickInfo);
}

// Words only the field that belongs to Type; values left in the other fields do not show.
std::string BaseShowTriggerInfo::Description() const {
    switch (Type) {
        case TriggerType::ScreenOpened: return "открыто окно " + Modules::UI::EnumText(ScreenOpenedScreenType);
        case TriggerType::ScreenClosed: return "закрыто окно " + Modules::UI::EnumText(ScreenClosedScreenType);
        case TriggerType::ButtonClick: return "нажата " + ButtonSelector.GetReadableDescription();
        case TriggerType::TutorialDialogClosedByScreenTap: return "диалог " + ClosedByTapDialogName + " закрыт тапом по экрану";
    }
    return {};
}

std::string BaseHideTriggerInfo::Description() const {
    switch (Type) {
        case TriggerType::ScreenOpened: return "открыто окно " + Modules::UI::EnumText(ScreenOpenedScreenType);
        case TriggerType::ScreenClosed: return "закрыто окно " + Modules::UI::EnumText(ScreenClosedScreenType);
        case TriggerType::ButtonClick: return "нажата " + ButtonSelector.GetReadableDescription();
        case TriggerType::ScreenTap: return "тап по экрану";
    }
    // As with the other triggers, a type without a case gives an empty text.
    return {};
}

// Reads every field whatever the Type is. Is also compares every field it is asked about, so a
// screen left over from another type can make a query fail.
void BaseShowTriggerInfo::Read(const nlohmann::json& fields) {
    FactJson::ReadEnum(fields, "Type", Type, TriggerTypeNames);
    TutorialFields::ReadScreen(fields, "ScreenOpenedScreenType", ScreenOpenedScreenType);
    TutorialFields::ReadScreen(fields, "ScreenClosedScreenType", ScreenClosedScreenType);
    TutorialFields::ReadButtonSelector(fields, "ButtonSelector", ButtonSelector);
    Facts::ReadField(fields, "ClosedByTapDialogName", ClosedByTapDialogName);
}

void BaseHideTriggerInfo::Read(const nlohmann::json& fields) {
    FactJson::ReadEnum(fields, "Type", Type, TriggerTypeNames);
    TutorialFields::ReadScreen(fields, "ScreenOpenedScreenType", ScreenOpenedScreenType);
    TutorialFields::ReadScreen(fields, "ScreenClosedScreenType", ScreenClosedScreenType);
    TutorialFields::ReadButtonSelector(fields, "ButtonSelector", ButtonSelector);
}

}  // namespace ORV::Data
