#pragma once
// When a tutorial dialog appears and disappears. The battle tutorial director describes what it
// observed as a query and asks each dialog's trigger whether it matches: a query compares only
// the fields it carries, so an empty query matches every trigger. The base tutorial asks its
// triggers the same with the screen and click it saw. Description is the designers' summary.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/battle_net/coords.h"
#include "data/content/content_enum.h"
#include "data/tutorial/tutorial_enums.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/click_info.h"
#include "ui/screens/reference_selector.h"

namespace ORV::Data {

struct ShowTriggerQuery;
struct HideTriggerQuery;

class BattleShowTriggerInfo {
public:
#define CB_BATTLE_SHOW_TRIGGER(X)                                                                         \
    X(RoundPrepareBegin, 0) X(SummonEnds, 1) X(RoundFightBegin, 2) X(EndRoundPopupOpened, 3)              \
    X(UnitFirstAttack, 4) X(UnitMovedToCoords, 5) X(DialogClosedByTap, 6) X(SummonsCount, 7)              \
    X(ScreenClosed, 8) X(FightButtonPressed, 9) X(PingShown, 10)
    CB_CONTENT_ENUM(TriggerType, CB_BATTLE_SHOW_TRIGGER);
#undef CB_BATTLE_SHOW_TRIGGER

    TriggerType Type = TriggerType::RoundPrepareBegin;
    int RoundIndex = 0;
    // A unit code as the unit views make it.
    std::string UnitId;
    Vector2Int Coords;
    int CardId = 0;
    int SummonsCount = 0;
    Modules::UI::ScreenType ScreenClosedScreenType = Modules::UI::ScreenType::Undefined;
    std::string ClosedByTapDialogName;
    // The dialog opens only while the player has summons left in round preparation.
    bool CheckSummonsAvailability = false;

    bool Match(const ShowTriggerQuery& query) const;
    std::string Description() const;
    void Read(const nlohmann::json& fields);
};

class BattleHideTriggerInfo {
public:
#define CB_BATTLE_HIDE_TRIGGER(X)                                                                         \
    X(SummonEnds, 0) X(FightButtonPressed, 1) X(RoundFightEnd, 2) X(EndRoundPopupClosed, 3)               \
    X(UnitFirstAttack, 4) X(TimeSinceDialogStart, 5) X(UnitMovedToCoords, 6) X(ScreenTap, 7)              \
    X(SummonsCount, 9) X(ScreenClosed, 10) X(PingShown, 11)
    CB_CONTENT_ENUM(TriggerType, CB_BATTLE_HIDE_TRIGGER);
#undef CB_BATTLE_HIDE_TRIGGER

    TriggerType Type = TriggerType::SummonEnds;
    int RoundIndex = 0;
    std::string UnitId;
    // Seconds, for TimeSinceDialogStart.
    float Timer = 0.0F;
    Vector2Int Coords;
    int CardId = 0;
    int SummonsCount = 0;
    Modules::UI::ScreenType ScreenClosedScreenType = Modules::UI::ScreenType::Undefined;
    // A screen tap counts even within 0.5 s of the dialog's appearance.
    bool DisableScreenTapMinDelay = false;

    bool Match(const HideTriggerQuery& query) const;
    std::string Description() const;
    void Read(const nlohmann::json& fields);
};

// What the battle tutorial director observed; an absent field is not compared.
struct ShowTriggerQuery {
    std::optional<BattleShowTriggerInfo::TriggerType> Trigger = std::nullopt;
    std::optional<int> Round = std::nullopt;
    std::optional<Modules::UI::ScreenType> ClosedScreen = std::nullopt;
    // Compared only when set and not empty; so is DialogName.
    std::optional<std::string> UnitCode = std::nullopt;
    std::optional<std::string> DialogName = std::nullopt;
    std::optional<int> CardId = std::nullopt;
    std::optional<int> SummonsCount = std::nullopt;
    std::optional<Battle::Logic::Coords> Coords = std::nullopt;
};

struct HideTriggerQuery {
    std::optional<BattleHideTriggerInfo::TriggerType> Trigger = std::nullopt;
    std::optional<int> Round = std::nullopt;
    std::optional<Modules::UI::ScreenType> ClosedScreen = std::nullopt;
    std::optional<std::string> UnitCode = std::nullopt;
    std::optional<int> CardId = std::nullopt;
    std::optional<int> SummonsCount = std::nullopt;
    std::optional<Battle::Logic::Coords> Coords = std::nullopt;
};

class BaseShowTriggerInfo {
public:
#define CB_BASE_SHOW_TRIGGER(X) X(ScreenOpened, 0) X(ScreenClosed, 1) X(ButtonClick, 2) X(TutorialDialogClosedByScreenTap, 3)
    CB_CONTENT_ENUM(TriggerType, CB_BASE_SHOW_TRIGGER);
#undef CB_BASE_SHOW_TRIGGER

    TriggerType Type = TriggerType::ScreenOpened;
    Modules::UI::ScreenType ScreenOpenedScreenType = Modules::UI::ScreenType::Undefined;
    Modules::UI::ScreenType ScreenClosedScreenType = Modules::UI::ScreenType::Undefined;
    Modules::UI::ButtonSelector ButtonSelector;
    std::string ClosedByTapDialogName;

    // Each value given must equal the trigger's; a click must match ButtonSelector; an empty
    // dialog name is not compared.
    bool Is(std::optional<TriggerType> trigger, std::optional<Modules::UI::ScreenType> closedScreen,
            std::optional<Modules::UI::ScreenType> openedScreen, const Modules::UI::ClickInfo* clickInfo,
            std::optional<std::string_view> dialogName) const;
    std::string Description() const;
    void Read(const nlohmann::json& fields);
};

class BaseHideTriggerInfo {
public:
#define CB_BASE_HIDE_TRIGGER(X) X(ScreenOpened, 0) X(ScreenClosed, 1) X(ButtonClick, 2) X(ScreenTap, 3)
    CB_CONTENT_ENUM(TriggerType, CB_BASE_HIDE_TRIGGER);
#undef CB_BASE_HIDE_TRIGGER

    TriggerType Type = TriggerType::ScreenOpened;
    Modules::UI::ScreenType ScreenOpenedScreenType = Modules::UI::ScreenType::Undefined;
    Modules::UI::ScreenType ScreenClosedScreenType = Modules::UI::ScreenType::Undefined;
    Modules::UI::ButtonSelector ButtonSelector;

    bool Is(std::optional<TriggerType> trigger, std::optional<Modules::UI::ScreenType> closedScreen,
            std::optional<Modules::UI::ScreenType> openedScreen, const Modules::UI::ClickInfo* clickInfo) const;
    std::string Description() const;
    void Read(const nlohmann::json& fields);
};

}  // namespace ORV::Data
