/*
 * Steps through a tutorial phase's dialogs in list order: battle and UI events become hide and
 * show queries, and Perform matches them against the open dialog and the one after it. A match
 * closes the open dialog through CloseOpen and CloseDialog, then ScheduleShow and OpenCandidate
 * lead to ShowDialog, at once or after an appear delay. _lastOpenedIndex (-1 when none is open)
 * and _nextOpenableIndex hold the position and change before events are raised, because handlers
 * can re-enter Perform. Events arrive only after Initialize, and Dispose ends the flow for good.
 */
#include "battle_client/controllers/battle_tutorial_controller.h"

#include <utility>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/grid/squad_unit.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "battle/stats/metric_utils.h"
#include "battle/views/camera_state.h"
#include "battle_client/controllers/placement_constraints.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/seams/placement_deck.h"
#include "battle_client/seams/tutorial_hud.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/waits.h"
#include "data/tables/cards.h"
#include "data/tutorial/tutorial_dialogs.h"
#include "data/tutorial/tutorial_settings.h"
#include "data/tutorial/tutorial_window_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "ui/screens/screen_type_ext.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using ORV::Data::HideTriggerQuery;
using ORV::Data::ShowTriggerQuery;
using Platform::Math::Vector3;
using Properties = ORV::Data::DialogProperties;

namespace {

// Swaps the order: Coords takes Y first, so the data cell X=3, Y=1 becomes Coords(1, 3).
// GetNormalViewPosition is called with the same Y, X order.
Logic::Coords CellOf(const ORV::Data::Vector2Int& cell) { return Logic::Coords(cell.Y, cell.X); }

}  // namespace

BattleTutorialController::BattleTutorialController(BattleTutorialDeps deps) : _deps(std::move(deps)) {}

BattleTutorialController::~BattleTutorialController() { Dispose(); }

void BattleTutorialController::Initialize() {
    if (_disposed) return;
    // A missing or empty phase only logs. The subscriptions are still made, but DialogAt then
    // returns null for every index, so Perform opens and closes nothing.
    if (!_deps.Phase) {
        Platform::Log::Warning("#tutor# a tutorial fight without its phase: no dialogs");
    } else if (_deps.Phase->Dialogs.empty()) {
        Platform::Log::Warning("#tutor# tutorial phase " + _deps.Phase->TechnicalName + " has no dialogs");
    }
    _disposable.Add(_deps.Player.Summons.Subscribe([this](const std::int32_t& count) { OnSummonsChanged(count); }));
    // Without a frame driver there is no end of frame to subscribe to; OnSummonsChanged covers
    // that case by delivering the count itself.
    if (auto* driver = Platform::Engine::FrameDriver::Current()) {
        _disposable.Add(driver->Phase(Platform::Engine::FramePhase::EndOfFrame).Subscribe([this](const std::int64_t& frame) {
            OnEndOfFrame(frame);
        }));
    }
    Streams::AddRange(
        _disposable,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data) _roundIndex = data->RoundIndex;
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>&) { OnEvent(Hide::RoundFightEnd, std::nullopt); }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted, [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) { _roundIndex = 0; }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) {
                if (_deps.Phase) Logic::MetricUtils::SendMetric(_deps.Phase->TechnicalName + "_battleFinish");
            }),
        Streams::Subscribe(UiEvent::TutorialRoundPreparationStarted,
                           [this] {
                               // The end-round popup belongs to the round before the one being
                               // prepared, hence the two different rounds: with _roundIndex 2, the
                               // hide query asks for round 1 and the show query for round 2. This
                               // relies on RoundStarted having already stored the new index.
                               HideTriggerQuery hide{.Trigger = Hide::EndRoundPopupClosed, .Round = _roundIndex - 1};
                               ShowTriggerQuery show{.Trigger = Show::RoundPrepareBegin, .Round = _roundIndex};
                               Perform(&hide, &show);
                           }),
        Streams::Subscribe(UiEvent::TutorialRoundFightStarted, [this] { OnEvent(std::nullopt, Show::RoundFightBegin); }),
        Streams::Subscribe(UiEvent::TutorialRoundFinishWindowOpened, [this] { OnEvent(std::nullopt, Show::EndRoundPopupOpened); }),
        Streams::Subscribe<std::string>(UiEvent::TutorialUnitFirstAttack,
                                        [this](const std::string& code) {
                                            HideTriggerQuery hide{.Trigger = Hide::UnitFirstAttack, .Round = _roundIndex, .UnitCode = code};
                                            ShowTriggerQuery show{.Trigger = Show::UnitFirstAttack, .Round = _roundIndex, .UnitCode = code};
                                            Perform(&hide, &show);
                                        }),
        Streams::Subscribe(UiEvent::TutorialFightButtonPressed, [this] { OnEvent(Hide::FightButtonPressed, Show::FightButtonPressed); }),
        Streams::Subscribe<Grid::SquadUnit*>(
            UiEvent::TutorialSquadUnitMoved,
            [this](Grid::SquadUnit* const& unit) {
                if (unit == nullptr) return;
                // A unit without a card yields an empty CardId in both queries, not a zero id.
                const std::optional<int> card = unit->Card != nullptr ? std::optional<int>(unit->Card->Id) : std::nullopt;
                HideTriggerQuery hide{.Trigger = Hide::UnitMovedToCoords, .Round = _roundIndex, .CardId = card, .Coords = unit->Coords};
                ShowTriggerQuery show{.Trigger = Show::UnitMovedToCoords, .Round = _roundIndex, .CardId = card, .Coords = unit->Coords};
                Perform(&hide, &show);
            }),
        Streams::Subscribe(UiEvent::BattleScreenTouch, [this] { OnScreenTouch(); }),
        Streams::Subscribe(UiEvent::TutorialPingShown, [this] { OnEvent(Hide::PingShown, Show::PingShown); }),
        Streams::Subscribe<ScreenType>(UiEvent::ScreenClosed,
                                       [this](const ScreenType& screen) {
                                           // This hide query carries the closed screen but no
                                           // round, unlike the show query next to it.
                                           HideTriggerQuery hide{.Trigger = Hide::ScreenClosed, .ClosedScreen = screen};
                                           ShowTriggerQuery show{.Trigger = Show::ScreenClosed, .Round = _roundIndex, .ClosedScreen = screen};
                                           Perform(&hide, &show);
                                       }),
        Streams::Subscribe(UiEvent::TutorialTriggerTeammateBot,
                           [this] {
                               // CloseDialog raises this event for dialogs with
                               // TriggerTeammateBotLogicOnHide; a fight without a teammate ignores
                               // it.
                               if (auto* teammate = _deps.Teams.Teammate()) teammate->PerformBotLogic();
                           }),
        Streams::Subscribe(UiEvent::TimerSinceDialogStartComplete,
                           [this] {
                               HideTriggerQuery hide{.Trigger = Hide::TimeSinceDialogStart};
                               Perform(&hide, nullptr);
                           }),
        Streams::Subscribe(UiEvent::NetworkError, [this] { Dispose(); }),
        Streams::Subscribe(UiEvent::DebugWinFight, [this] { Dispose(); }),
        Streams::Subscribe(UiEvent::DebugLoseFight, [this] { Dispose(); }));
}

// Runs at most once, although the destructor, a network error and the debug win or lose events can
// each call it. It may run inside an event raised by Perform's own closing step, which is why
// Perform tests _disposed again after each close.
void BattleTutorialController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Expires the weak references held by waiting delays, so their callbacks return before they
    // read any member.
    _alive.reset();
    _pending.reset();
    _disposable.Dispose();
}

// ---- events

void BattleTutorialController::OnEvent(std::optional<Hide> hide, std::optional<Show> show) {
    HideTriggerQuery hideQuery{.Trigger = hide, .Round = _roundIndex};
    ShowTriggerQuery showQuery{.Trigger = show, .Round = _roundIndex};
    // A trigger that was not given becomes a null query, and Perform skips that half of the step.
    Perform(hide ? &hideQuery : nullptr, show ? &showQuery : nullptr);
}

void BattleTutorialController::OnSummonsChanged(std::int32_t count) {
    // Values before the battle starts (the current one at subscription too) are not the round's.
    if (_roundIndex < 0) return;
    // Looked up on every change. With no driver there is no later frame to wait for, so the count
    // goes straight to OnEndOfFrame.
    auto* driver = Platform::Engine::FrameDriver::Current();
    if (driver == nullptr) {
        _summons = count;
        OnEndOfFrame(1);
        return;
    }
    // A newer count overwrites the waiting one and restarts the wait. With 3 set in frame 10 and 2
    // in frame 11, the ends of frames 10 and 11 deliver nothing, the end of frame 12 delivers 2,
    // and 3 is never reported.
    _summons = count;
    _summonsFrame = driver->FrameCount();
}

void BattleTutorialController::OnEndOfFrame(std::int64_t frame) {
    // A count is delivered once a whole frame went by without a change.
    if (!_summons || frame <= _summonsFrame) return;
    // Emptied before Perform runs, so a count is delivered once and a change made by a handler
    // during Perform is kept as a new waiting value.
    const std::int32_t count = *std::exchange(_summons, std::nullopt);
    HideTriggerQuery hide{.Trigger = Hide::SummonsCount, .Round = _roundIndex, .SummonsCount = count};
    ShowTriggerQuery show{.Trigger = Show::SummonsCount, .Round = _roundIndex, .SummonsCount = count};
    Perform(&hide, &show);
    // Zero is reported twice, first as a plain count and then as SummonEnds, so a dialog can use
    // either trigger. The first report may dispose the controller, hence the check.
    if (count == 0 && !_disposed) OnEvent(Hide::SummonEnds, Show::SummonEnds);
}

void BattleTutorialController::OnScreenTouch() {
    // Ignores taps that come too soon after the last dialog was shown, unless that dialog switches
    // the delay off. _lastDialog is kept after closing, so the delay still counts from that
    // showing; before any dialog was shown, taps pass straight through.
    if (_lastDialog != nullptr && !_lastDialog->HideTrigger.DisableScreenTapMinDelay &&
        Platform::Engine::Time::GameTime() - _startDialogTime < MinTapDelay)
        return;
    HideTriggerQuery hide{.Trigger = Hide::ScreenTap, .Round = _roundIndex};
    ShowTriggerQuery show{.Trigger = Show::DialogClosedByTap, .Round = _roundIndex};
    // Names the dialog shown last, so a show trigger can depend on which dialog the tap belonged
    // to. The name is taken before Perform, which may replace _lastDialog.
    if (_lastDialog != nullptr) show.DialogName = _lastDialog->TechnicalName;
    Perform(&hide, &show);
}

// ---- the dialog step

const ORV::Data::BattleDialogInfo* BattleTutorialController::DialogAt(int index) const {
    // Out of range gives null rather than an error, and the callers rely on it: index -1 reads as
    // no open dialog, and an index equal to the list size as no dialogs left.
    if (!_deps.Phase || index < 0 || index >= static_cast<int>(_deps.Phase->Dialogs.size())) return nullptr;
    return &_deps.Phase->Dialogs[static_cast<std::size_t>(index)];
}

void BattleTutorialController::CloseOpen(const ORV::Data::BattleDialogInfo* open) {
    // The state moves first: closing raises events (the dialog screen's closing among them) that
    // come back here.
    _lastOpenedIndex = -1;
    // The position advances on closing, not on opening. While dialog 2 is open both indices are 2;
    // closing it leaves -1 and 3.
    _nextOpenableIndex += 1;
    CloseDialog(*open);
}

// One event can close the open dialog and open the next. The hide half goes first, so the show
// half already sees the advanced position: with dialog 2 open, a matching hide query closes it and
// the show query is then tested against dialog 3. Either pointer may be null.
void BattleTutorialController::Perform(const HideTriggerQuery* hide, const ShowTriggerQuery* show) {
    if (_disposed) return;
    const auto* open = DialogAt(_lastOpenedIndex);
    if (hide != nullptr && open != nullptr && open->HideTrigger.Match(*hide)) {
        CloseOpen(open);
        open = nullptr;
        if (_disposed) return;
    }
    if (show == nullptr) return;
    // Read after the close above, since closing changes it.
    int index = _nextOpenableIndex;
    const auto* candidate = DialogAt(index);
    if (candidate == nullptr) return;
    // While a dialog is open, the candidate is that same dialog. If the show query fits the
    // following one instead, the open dialog is closed even though its hide trigger did not match,
    // and the following one takes its place. If the query fits the open dialog itself, that dialog
    // is scheduled again.
    if (open != nullptr && !candidate->ShowTrigger.Match(*show)) {
        const auto* next = DialogAt(index + 1);
        if (next == nullptr || !next->ShowTrigger.Match(*show)) return;
        CloseOpen(open);
        if (_disposed) return;
        candidate = next;
        index += 1;
    }
    if (!candidate->ShowTrigger.Match(*show)) return;
    ScheduleShow(index);
}

// The index must be valid, because DialogAt's result is dereferenced without a check; Perform
// passes only an index whose dialog it has just found.
void BattleTutorialController::ScheduleShow(int index) {
    const auto& candidate = *DialogAt(index);
    const float delay = candidate.Properties.AppearDelay;
    // An immediate show also drops a waiting one, whose timer then finds nothing pending.
    if (delay <= 0.0f) {
        _pending.reset();
        OpenCandidate(index);
        return;
    }
    // The same trigger again while its show waits: one show.
    if (_pending && _pending->Index == index && _pending->LastOpened == _lastOpenedIndex &&
        _pending->NextOpenable == _nextOpenableIndex)
        return;
    // Stores the position at scheduling time along with a fresh serial. A new request replaces the
    // waiting one: if serial 4 is replaced by 5, the timer of 4 sees 5 and returns without
    // touching the new request.
    _pending = PendingShow{index, _lastOpenedIndex, _nextOpenableIndex, ++_serial};
    std::weak_ptr<bool> alive = _alive;
    const std::uint64_t serial = _serial;
    ORV::Project::Utils::WaitSeconds(delay).Then([this, alive, serial] {
        // The expiry test has to come first, as the other two read members of an object that may
        // be gone.
        if (alive.expired() || !_pending || _pending->Serial != serial) return;
        const PendingShow pending = *std::exchange(_pending, std::nullopt);
        // If a dialog was opened or closed during the delay, the waiting show is outdated and is
        // dropped with a log entry.
        if (pending.LastOpened != _lastOpenedIndex || pending.NextOpenable != _nextOpenableIndex) {
            Platform::Log::Info("#tutor# dialog " + NameOf(*DialogAt(pending.Index)) +
                                " not opened: the dialogs moved on during its appear delay");
            return;
        }
        OpenCandidate(pending.Index);
    });
}

void BattleTutorialController::OpenCandidate(int index) {
    const auto& candidate = *DialogAt(index);
    // A dialog that needs summons opens only with at least one left and during round preparation.
    // Otherwise the indices stay as they are, so it remains the next candidate and a later
    // matching trigger can try again.
    if (candidate.ShowTrigger.CheckSummonsAvailability &&
        !(_deps.Player.Summons.Value() > 0 && _deps.Context.BattlePhase.Value() == Logic::BattlePhase::RoundPreparation))
        return;
    // Points into the phase's dialog list, so that list must not be changed while the controller
    // uses it.
    _lastDialog = &candidate;
    // Set before ShowDialog, which raises events and can also return early. A dialog whose screen
    // could not be shown still counts as open, so its hide trigger can move the sequence on.
    _lastOpenedIndex = index;
    ShowDialog(candidate);
}

std::string BattleTutorialController::NameOf(const ORV::Data::BattleDialogInfo& dialog) const {
    return (_deps.Phase ? _deps.Phase->TechnicalName : std::string()) + "_" + dialog.TechnicalName;
}

// ---- showing and closing

void BattleTutorialController::ShowDialog(const ORV::Data::BattleDialogInfo& dialog) {
    _startDialogTime = Platform::Engine::Time::GameTime();
    // Numbers this showing, so a timer started for an earlier one, even of the same dialog, can be
    // told apart.
    const std::uint64_t showing = ++_showing;
    const std::string name = NameOf(dialog);
    Platform::Log::Info("#tutor# dialog opened " + name);
    Logic::MetricUtils::SendMetric(name);

    // Started before the checks below that can return early, so a timed dialog moves on even when
    // its screen is not shown. The timer raises an event, and that event's handler does the
    // closing through Perform.
    if (dialog.HideTrigger.Type == Hide::TimeSinceDialogStart) {
        std::weak_ptr<bool> alive = _alive;
        ORV::Project::Utils::WaitSeconds(dialog.HideTrigger.Timer).Then([this, alive, showing] {
            // A timer of an earlier showing closes nothing.
            if (!alive.expired() && showing == _showing) Streams::Raise(UiEvent::TimerSinceDialogStartComplete);
        });
    }

    const auto& p = dialog.Properties;
    ORV::Data::TutorialWindowContext context;
    context.DialogInfo = &dialog;
    // A camera without a screen is treated as no camera, so a null test is enough further down.
    const auto* camera = _deps.Camera != nullptr && _deps.Camera->HasScreen() ? _deps.Camera : nullptr;
    const auto* slots = _deps.Slots;
    auto missing = [&](const char* what) {
        Platform::Log::Warning("#tutor# dialog " + name + " not shown: no " + what);
    };
    // A cell off the field is only logged; its position is requested all the same. Dereferences
    // slots, so it may be called only after the null check below.
    auto view = [&](const ORV::Data::Vector2Int& cell) {
        if (cell.X < 0 || cell.Y < 0 || cell.X >= _deps.Context.Cols() || cell.Y >= _deps.Context.Rows())
            Platform::Log::Warning("#tutor# dialog " + name + ": cell " + std::to_string(cell.X) + "," +
                                   std::to_string(cell.Y) + " lies off the field");
        return slots->GetNormalViewPosition(cell.Y, cell.X);
    };
    auto screen = [&](Vector3 world) {
        Vector3 point = camera->WorldToScreenPoint(world);
        point.Z = 0;
        return point;
    };
    // Lowers the world Y by half a slot before projecting, e.g. from 5.0 to 4.0 for a slot height
    // of 2.0. Hand positions use this shifted point, while shadows use the cell's own position.
    auto raised = [&](Vector3 world) {
        world.Y -= slots->SlotHeight() * 0.5f;
        return screen(world);
    };
    const bool fieldHand = p.HandType == Properties::HandTypeE::AnimateFromCellToCell ||
                           p.HandType == Properties::HandTypeE::AnimateFromDeckToCell || p.HandType == Properties::HandTypeE::Cell;
    // Guards the helpers above, which dereference camera and slots. A new hand or mask type that
    // uses them has to be added to this condition.
    if ((fieldHand || p.MaskType == Properties::MaskTypeE::ThreeCells) && (camera == nullptr || slots == nullptr)) {
        missing("camera");
        return;
    }
    if (p.HandType == Properties::HandTypeE::AnimateFromCellToCell) {
        context.HandFromScreenPos = raised(view(p.From));
        context.HandToScreenPos = raised(view(p.To));
        context.ShadowScreenPos1 = screen(view(p.From));
        context.ShadowScreenPos2 = screen(view(p.To));
    } else if (p.HandType == Properties::HandTypeE::AnimateFromDeckToCell) {
        const auto card = _deps.Hud != nullptr ? _deps.Hud->LastCard() : std::nullopt;
        if (!card) {
            missing("HUD card");
            return;
        }
        if (_deps.Deck != nullptr) _deps.Deck->ResetMovableRect();
        const auto& c = p.AnimateFromDeckToCellCoords;
        context.FollowGraphic = card->FollowGraphic;
        context.FollowScale = card->FollowScale;
        // The card's X and Y go in directly, without the camera projection used for field cells.
        context.HandFromScreenPos = {card->AvatarWorldPosition.X, card->AvatarWorldPosition.Y, 0.0f};
        context.HandToScreenPos = raised(view(c));
        context.ShadowScreenPos2 = screen(view(c));
        // Names the target cell but no card; the hide-trigger constraint further down passes the
        // card as well. CloseDialog lifts it by testing for the same hand types.
        Streams::Raise(UiEvent::EnableMovingConstraints, PlacementConstraints{nullptr, CellOf(c)});
    } else if (p.HandType == Properties::HandTypeE::Cell) {
        context.HandToScreenPos = raised(view(p.To));
        context.ShadowScreenPos1 = screen(view(p.To));
        Streams::Raise(UiEvent::EnableMovingConstraints, PlacementConstraints{nullptr, CellOf(p.CellCoords)});
    }
    auto button = [&](const Modules::UI::ButtonSelector& selector) -> std::optional<ITutorialHud::Button> {
        // An absent HUD and a selector without a match end the same way: a warning, the matching
        // context field left untouched, and the dialog still opened.
        auto found = _deps.Hud != nullptr ? _deps.Hud->FindButton(selector) : std::nullopt;
        if (!found) Platform::Log::Warning("#tutor# dialog " + name + ": its button selector finds nothing");
        return found;
    };
    // Comes after the hand block on purpose of order: when a deck-to-cell hand is combined with
    // this mask, the button's graphic and rectangle replace the card's.
    if (p.MaskType == Properties::MaskTypeE::ScreenButton) {
        if (const auto found = button(p.MaskScreenButtonSelector); found && found->Graphic) {
            context.FollowGraphic = found->Graphic;
            context.FollowScale = found->Rect;
        }
    }
    if (p.MaskType == Properties::MaskTypeE::ThreeCells) {
        // Overwrites shadow positions that the hand block may have filled in.
        context.ShadowScreenPos1 = screen(view(p.Cell1));
        context.ShadowScreenPos2 = screen(view(p.Cell2));
        context.ShadowScreenPos3 = screen(view(p.Cell3));
    }
    if (p.UiBlockerType == Properties::UiBlockerTypeE::AroundScreenButton) {
        if (const auto found = button(p.UiBlockerTypeButtonSelector)) context.BlockUiAroundRect = found->Rect;
    }
    if (p.HandType == Properties::HandTypeE::ScreenButton) {
        if (const auto found = button(p.HandTypeScreenButtonSelector)) context.HandPosition = found->Point;
    }

    ScreenTypeExt::Open(ScreenType::TutorialDialog, context);

    if (dialog.HideTrigger.Type == Hide::UnitMovedToCoords) {
        // The lookup function itself may be unset, which counts as card not found. The move then
        // stays unconstrained, and the warning appears only for the first such dialog of this
        // controller.
        const ServerData::Cards* card = _deps.Cards ? _deps.Cards(dialog.HideTrigger.CardId) : nullptr;
        if (card != nullptr) {
            Streams::Raise(UiEvent::EnableMovingConstraints, PlacementConstraints{card, CellOf(dialog.HideTrigger.Coords)});
        } else if (!std::exchange(_missingCardWarned, true)) {
            Platform::Log::Warning("#tutor# dialog " + name + ": the content has no card " +
                                   std::to_string(dialog.HideTrigger.CardId) + ": its move is not constrained");
        }
    }

    // These locks outlive this call. CloseDialog undoes them from the same flags, so a lock added
    // here needs its release there.
    if (p.DisableFightButton) Streams::Raise(UiEvent::DisableFightButton);
    if (p.DisableSummonClick) Streams::Raise(UiEvent::SetSummonClicksDisabled, true);
    if (p.DisableSummonDrag) Streams::Raise(UiEvent::SetSummonDragDisabled, true);
    if (p.DisablePings) Streams::Raise(UiEvent::SetPingsDisabled, true);
    if (p.DisableUnitMoving) Streams::Raise(UiEvent::SetUnitMovingState, false);
    if (p.DisableUnitInfo) _deps.Manager.IsBattleUnitInfoDisabled.Value(true);
    if (p.DisableUnitSelling) Streams::Raise(UiEvent::SetBattleUnitSellingDisabled, true);
}

void BattleTutorialController::CloseDialog(const ORV::Data::BattleDialogInfo& dialog) {
    Platform::Log::Info("#tutor# dialog closed " + NameOf(dialog));
    const auto& p = dialog.Properties;
    // Pairs with the constraint ShowDialog raises for this hide trigger. A dialog that also has a
    // Cell or deck-to-cell hand raises the release a second time below.
    if (dialog.HideTrigger.Type == Hide::UnitMovedToCoords) Streams::Raise(UiEvent::DisableMovingConstraints);
    if (p.DisableFightButton) Streams::Raise(UiEvent::EnableFightButton);
    if (p.DisableSummonClick) Streams::Raise(UiEvent::SetSummonClicksDisabled, false);
    if (p.DisableSummonDrag) Streams::Raise(UiEvent::SetSummonDragDisabled, false);
    if (p.DisablePings) Streams::Raise(UiEvent::SetPingsDisabled, false);
    // The teammate plays before the remaining locks are undone.
    if (p.TriggerTeammateBotLogicOnHide) Streams::Raise(UiEvent::TutorialTriggerTeammateBot);
    // Released only after the teammate's turn has been triggered, as are the unit info and selling
    // locks.
    if (p.DisableUnitMoving) Streams::Raise(UiEvent::SetUnitMovingState, true);
    if (p.DisableUnitInfo) _deps.Manager.IsBattleUnitInfoDisabled.Value(false);
    if (p.DisableUnitSelling) Streams::Raise(UiEvent::SetBattleUnitSellingDisabled, false);
    if (p.HandType == Properties::HandTypeE::Cell || p.HandType == Properties::HandTypeE::AnimateFromDeckToCell)
        Streams::Raise(UiEvent::DisableMovingConstraints);
    ScreenTypeExt::Close(ScreenType::TutorialDialog);
    // Recognises the last dialog by its address, so the reference must come from the phase's own
    // list and not from a copy. With five dialogs, closing index 4 ends the phase. _completed is
    // set before the event is raised, so a re-entrant call cannot report completion twice.
    if (!_completed && _deps.Phase && !_deps.Phase->Dialogs.empty() && &dialog == &_deps.Phase->Dialogs.back()) {
        _completed = true;
        Streams::Raise(UiEvent::TutorialNextPhase, ORV::Data::FinishCondition::DialogsComplete);
    }
}

}  // namespace ORV::Battle::Controllers
