/*
 * Turns the interface events of a tutorial fight into lines of text. The constructor subscribes to
 * the event streams, and the handlers append to one shared list, so the lines keep the order in
 * which the handlers ran. Take hands that list out and empties it. The unit-info lock is not a
 * stream event but a value of the current battle's manager, so Take also moves that watch whenever
 * the manager changes. WindowLine stands apart and reads the shell's record of opened dialogs
 * directly.
 */
#include "tools/session_client/tutorial_lines.h"

#include <any>
#include <cstdio>
#include <utility>

#include "battle/controllers/battle_manager.h"
#include "battle/grid/squad_unit.h"
#include "battle_client/controllers/buy_card_unit_info.h"
#include "battle_client/controllers/placement_constraints.h"
#include "battle_client/testing/test_shell.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/tables/cards.h"
#include "data/tutorial/tutorial_settings.h"
#include "data/tutorial/tutorial_window_context.h"
#include "ui/screens/ui_controller.h"

namespace Tools::SessionClient {

namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Props = ORV::Data::DialogProperties;

// Row comes first, so row 2 and column 3 print as [2, 3]. The overload for dialog cells swaps X
// and Y before it calls this one.
std::string Cell(const ORV::Battle::Logic::Coords& cell) {
    return cell.HasValue ? "[" + std::to_string(cell.Row) + ", " + std::to_string(cell.Col) + "]" : std::string("no cell");
}

// A dialog's cell ({X column, Y row}) as the touch script names it.
std::string Cell(const ORV::Data::Vector2Int& cell) { return Cell(ORV::Battle::Logic::Coords(cell.Y, cell.X)); }

std::string CardText(const ServerData::Cards* card) { return card != nullptr ? "card " + std::to_string(card->Id) : "any card"; }

// One decimal is kept, so 12.34 prints as 12.3. A text too long for the buffer is cut by snprintf,
// which still ends it properly.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Where the dialog's hand points; empty for a dialog without one.
std::string HandText(const ORV::Data::TutorialWindowContext& shown) {
    // DialogInfo must not be null here; the constructor's handler returns before this call when it
    // is.
    const auto& p = shown.DialogInfo->Properties;
    switch (p.HandType) {
        // This hand has only a target cell in the dialog's properties, as its start is a card in
        // the hand and not a cell.
        case Props::HandTypeE::AnimateFromDeckToCell: return "from the last hand card to " + Cell(p.AnimateFromDeckToCellCoords);
        case Props::HandTypeE::AnimateFromCellToCell: return "from " + Cell(p.From) + " to " + Cell(p.To);
        case Props::HandTypeE::Cell: return "at " + Cell(p.To);
        case Props::HandTypeE::ScreenButton:
            // The point comes from the opened window's context, not from the dialog's properties
            // as the cells do.
            return "at the button's point (" + Number(shown.HandPosition.X) + ", " + Number(shown.HandPosition.Y) + ")";
        case Props::HandTypeE::None: break;
    }
    return {};
}

}  // namespace

TutorialLines::TutorialLines(std::shared_ptr<const ORV::Data::TutorialPhaseConf> phase,
                             const ORV::Battle::Controllers::Testing::TestShell& shell)
    : _phase(std::move(phase)), _shell(shell) {
    using Query = Modules::UI::UIController::ScreenQuery;
    // One handler serves both ways of opening a screen, so a dialog is reported alike whichever
    // event opened it.
    auto opened = [this](const Query& query) {
        if (query.ScreenType != ScreenType::TutorialDialog) return;
        const auto* shown = std::any_cast<ORV::Data::TutorialWindowContext>(&query.Context);
        // A context of another type or without dialog data is named "?", so the opening is still
        // printed and the later close finds a non-empty name.
        _openDialog = shown != nullptr && shown->DialogInfo != nullptr ? shown->DialogInfo->TechnicalName : std::string("?");
        _lines.push_back("session_client: dialog " + _openDialog + " open");
        if (shown == nullptr || shown->DialogInfo == nullptr) return;
        // The test for an empty text leaves the line out for a dialog without a hand.
        if (const std::string hand = HandText(*shown); !hand.empty()) {
            _lines.push_back("session_client: dialog " + _openDialog + " hand " + hand);
        }
        // The button mask and blocker follow what the selectors found.
        const auto& p = shown->DialogInfo->Properties;
        if (p.MaskType == Props::MaskTypeE::ScreenButton) {
            _lines.push_back("session_client: dialog " + _openDialog + " mask " +
                             (shown->FollowGraphic ? "on its button" : "on nothing (its selector finds no button)"));
        }
        if (p.UiBlockerType == Props::UiBlockerTypeE::AroundScreenButton) {
            _lines.push_back("session_client: dialog " + _openDialog + " blocker " +
                             (shown->BlockUiAroundRect ? "around its button" : "around nothing (its selector finds no button)"));
        }
    };
    // Builds the handler for an event that carries a bool. The invert flag serves events that say
    // what is allowed: SetUnitMovingState with true prints "lock unit moving off". The pointer in
    // what is kept by the handler, so it must outlive the subscription, as the string literals
    // passed below do.
    auto lockOf = [this](const char* what, bool invert) {
        return [this, what, invert](const bool& value) { Lock(what, invert ? !value : value); };
    };
    Streams::AddRange(
        _subscriptions, Streams::Subscribe<Query>(UiEvent::OpenScreen, opened), Streams::Subscribe<Query>(UiEvent::OpenScreenUnique, opened),
        Streams::Subscribe<Modules::UI::UIController::CloseScreenRequest>(
            UiEvent::CloseScreen,
            [this](const Modules::UI::UIController::CloseScreenRequest& request) {
                // A close request is printed only while a dialog is noted as open. Clearing the
                // name afterwards keeps a repeated request from printing a second line.
                if (std::get<0>(request) == ScreenType::TutorialDialog && !_openDialog.empty()) {
                    _lines.push_back("session_client: dialog " + _openDialog + " closed");
                    _openDialog.clear();
                }
            }),
        Streams::Subscribe(UiEvent::DisableFightButton, [this] { Lock("fight button", true); }),
        Streams::Subscribe(UiEvent::EnableFightButton, [this] { Lock("fight button", false); }),
        Streams::Subscribe<bool>(UiEvent::SetSummonClicksDisabled, lockOf("summon click", false)),
        Streams::Subscribe<bool>(UiEvent::SetSummonDragDisabled, lockOf("summon drag", false)),
        Streams::Subscribe<bool>(UiEvent::SetPingsDisabled, lockOf("pings", false)),
        // The event names the state: moving allowed or not.
        Streams::Subscribe<bool>(UiEvent::SetUnitMovingState, lockOf("unit moving", true)),
        Streams::Subscribe<bool>(UiEvent::SetBattleUnitSellingDisabled, lockOf("unit selling", false)),
        Streams::Subscribe<ORV::Battle::Controllers::PlacementConstraints>(
            UiEvent::EnableMovingConstraints,
            [this](const ORV::Battle::Controllers::PlacementConstraints& only) {
                _lines.push_back("session_client: placement only " + CardText(only.Card) + " on " + Cell(only.Coords));
            }),
        Streams::Subscribe(UiEvent::DisableMovingConstraints, [this] { _lines.push_back("session_client: placement free"); }),
        Streams::Subscribe<ORV::Battle::Controllers::BuyCardUnitInfo>(
            UiEvent::BuyCardUnit,
            [this](const ORV::Battle::Controllers::BuyCardUnitInfo& bought) {
                // A dropped card stands on its cell already; a tapped one names it, or the placement picks one.
                const auto cell = bought.SquadUnit != nullptr ? bought.SquadUnit->Coords : bought.Coords;
                _lines.push_back("session_client: bought card " + std::to_string(bought.ShopCard.CardId) + " on " + Cell(cell));
            }),
        Streams::Subscribe<ORV::Battle::Grid::SquadUnit*>(
            UiEvent::TutorialSquadUnitMoved,
            [this](ORV::Battle::Grid::SquadUnit* const& unit) {
                // A null unit has neither card nor cell to print, so the event is ignored.
                if (unit == nullptr) return;
                _lines.push_back("session_client: unit of " + CardText(unit->Card) + " moved to " + Cell(unit->Coords));
            }),
        Streams::Subscribe(UiEvent::TutorialTriggerTeammateBot, [this] { _lines.push_back("session_client: the teammate's bot turn"); }),
        Streams::Subscribe<ORV::Data::FinishCondition>(UiEvent::TutorialNextPhase, [this](const ORV::Data::FinishCondition& condition) {
            // The number is the fallback for a condition that has no entry in the name table; a
            // matching entry replaces it.
            std::string name = std::to_string(static_cast<std::int32_t>(condition));
            for (const auto& entry : ORV::Data::FinishConditionNames) {
                if (static_cast<ORV::Data::FinishCondition>(entry.Value) == condition) name = std::string(entry.Name);
            }
            // Without a phase its name is printed as empty text, and the condition still appears.
            _lines.push_back("session_client: tutorial " + (_phase ? _phase->TechnicalName : std::string()) + " complete, " + name);
        }));
}

TutorialLines::~TutorialLines() {
    // Both watches hold handlers that append to _lines through this, so they end before the
    // members are destroyed.
    _unitInfo.Dispose();
    _subscriptions.Dispose();
}

void TutorialLines::Lock(const std::string& what, bool on) {
    _lines.push_back("session_client: lock " + what + (on ? " on" : " off"));
}

std::string TutorialLines::WindowLine() const {
    // The list comes from the shell, so this line does not depend on Take and calling it changes
    // nothing.
    const auto& opened = _shell.TutorialDialogs();
    std::string text = "session_client: dialog window opened with";
    if (opened.empty()) text += " nothing";
    for (std::size_t i = 0; i < opened.size(); ++i) {
        // The first name follows a space and later ones a comma; a dialog without data is printed
        // as "?".
        text += (i == 0 ? " " : ", ") + (opened[i].DialogInfo != nullptr ? opened[i].DialogInfo->TechnicalName : std::string("?"));
    }
    return text;
}

std::vector<std::string> TutorialLines::Take() {
    auto* manager = _shell.Manager();
    // _watched is compared only by address and never dereferenced, so it may outlast the manager
    // it came from.
    if (manager != _watched) {
        // The old watch ends before the new one starts, so the previous battle can add no more
        // lock lines. With no manager now, the watch is just dropped.
        _unitInfo.Dispose();
        _watched = manager;
        if (manager != nullptr) {
            _unitInfo = manager->IsBattleUnitInfoDisabled.Subscribe([this](const bool& on) { Lock("unit info", on); });
        }
    }
    // Taken after the watch is renewed, so a line added while subscribing belongs to this call's
    // result. The exchange leaves an empty list for the next frame.
    return std::exchange(_lines, {});
}

}  // namespace Tools::SessionClient
