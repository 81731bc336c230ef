/*
 * Turns battle events into this client's screens and promises. Initialize subscribes to the
 * streams, opens the first screens and announces the player; from then on stream callbacks and the
 * per-frame Tick drive everything. A round end builds a promise chain, round popup then summons
 * popup, and stores its tail in _newRoundPopupsPromise, where turn popups queue up.
 * _nextRoundPromise ties two events together: the round end creates it and this client's next
 * round start resolves it, which lets the round popup close. Tick runs the fallback timer until an
 * own round start disarms it. Promise callbacks that use the controller first check a weak pointer
 * to _alive.
 */
#include "battle_client/controllers/client_controller.h"

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"
#include "battle_client/views/screens/bonus_cards_window_context.h"
#include "battle_client/views/screens/round_window_context.h"
#include "core/env/promise_ext.h"
#include "core/events/scene_event.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/timers.h"
#include "core/utils/waits.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/game_settings.h"
#include "data/tutorial/tutorial_settings.h"
#include "platform/engine/frame_streams.h"
#include "platform/engine/input.h"
#include "platform/engine/ref.h"
#include "platform/log/log.h"
#include "ui/binding/text_role.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/ui_controller.h"
#include "ui/screens/window.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using Modules::UI::StateRole;
using Modules::UI::UIController;
using Modules::UI::Window;
using Platform::Promises::Promise;
using Views::Screens::BonusCardsWindowContext;
using Views::Screens::RoundWindowContext;
namespace Utils = ORV::Project::Utils;

namespace {

// What "one frame later at the end of the frame" waits for.
Platform::Engine::Routine EndOfNextFrame() {
    // The first yield leaves the current frame and the second runs to the end of the new one, so
    // both are needed, in this order.
    co_yield Platform::Engine::NextFrame();
    co_yield Platform::Engine::WaitForEndOfFrame();
}

// An exception_ptr gives no access to its message, so the error is rethrown and caught by type. A
// null pointer, or something not derived from std::exception, ends as "unknown error".
std::string Describe(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

// The ref is resolved at the moment of the call, because the window may have never opened or be
// gone by then; in both cases nothing happens.
void SetStateIfOpen(const Platform::Engine::Ref<Window>& window, StateRole role) {
    if (Window* w = window.Get()) w->SetState(role);
}

}  // namespace

// The context is dereferenced without a check throughout the class, so a missing one is refused
// here. The test reads _deps, since the parameter has already been moved from.
ClientController::ClientController(ClientControllerDeps deps) : _deps(std::move(deps)) {
    if (!_deps.Context) throw std::invalid_argument("ClientController: no battle context");
}

ClientController::~ClientController() { Dispose(); }

void ClientController::Initialize() {
    Streams::Raise(SceneEvent::BattleLoaded);
    // The handlers capture a bare this, so they must be held in _subscriptions for Dispose to
    // detach them. They are in place before SendPlayerReady below, so that nothing the
    // announcement sets off is missed.
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish,
            [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>&) { _battleFinished = true; }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data) OnRoundStarted(*data);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                if (data) OnRoundFinished(*data);
            }),
        Streams::Subscribe<StateRole>(UiEvent::AddTurnPopup, [this](const StateRole& role) { OnAddTurnPopup(role); }),
        Streams::Subscribe(UiEvent::TeamsReady, [this] {
            // The one-frame wait joins the same collection, so disposing during it also drops the
            // pending OnTeamsReady.
            _subscriptions.Add(Platform::Reactive::FromRoutine([] { return EndOfNextFrame(); })
                                   .Subscribe([this](const Platform::Reactive::Unit&) { OnTeamsReady(); }));
        }));
    ScreenTypeExt::Open(ScreenType::HudNew);
    ScreenTypeExt::Open(ScreenType::LoadingSplashScreen);
    // Without core settings the timer stays at 0, which counts as idle, so the fallback never
    // fires.
    const auto* core = _deps.Storage.CoreSettings();
    _fallbackTimer = core != nullptr ? core->FallbackTimer : 0.0f;
    // Hearts start at the number of rounds a win takes. They are not clamped: without game
    // settings they start at 0 and go negative with the first round not won.
    const auto* game = _deps.Storage.GameSettings();
    _hearts = game != nullptr ? game->WinRoundsCount : 0;
    SendPlayerReady();
}

void ClientController::Dispose() {
    // Dispose can run twice, once from the owner and once from the destructor; the flag turns the
    // second run into a no-op.
    if (_disposed) return;
    _disposed = true;
    *_alive = false;
    _subscriptions.Dispose();
    _restartWatch.Dispose();
}

// Finds this client's seat in the room by user id and announces the player with that seat's team
// and order. The first match ends the search; without a match an error is logged and nothing is
// sent.
void ClientController::SendPlayerReady() {
    const std::int32_t self = _deps.UserInfo.Id.Value();
    for (const auto& seat : _deps.Context->RoomInfo.Players) {
        if (seat.UserId != self) continue;
        // No relay function counts as not being master here, whereas RestartBattleInOfflineMode
        // treats the same case as being master.
        const bool master = _deps.IsRelayMaster && _deps.IsRelayMaster();
        Streams::Raise(NetGlobalEvent::PlayerReady,
                       Payloads::PlayerReadyData::Create(_deps.UserInfo, false, seat.TeamId, seat.Order, master,
                                                         _deps.RelayUserId ? _deps.RelayUserId() : std::string()));
        return;
    }
    Platform::Log::Error("#logic# no seat of player " + std::to_string(self) + " in the room: no announcement");
}

// ---- intro

void ClientController::OnTeamsReady() {
    // The battle can finish during the one-frame wait before this call. No intro event is raised
    // then, and the loading splash is not closed here.
    if (_battleFinished) return;
    Streams::Raise(UiEvent::StartIntro);
    ScreenTypeExt::Close(ScreenType::LoadingSplashScreen);
    // A skipped intro still raises both StartIntro and FinishIntro, one after the other in the
    // same call, so listeners to either are served.
    if (_deps.SkipIntro || _deps.Context->IsSkipIntro()) {
        IntroFinished();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    Promise<Platform::Engine::Ref<Window>> opened;
    try {
        // A throw from the open must still reach IntroFinished, or FinishIntro would never be
        // raised. The same holds for the other early exits below.
        opened = UIController::OpenScreenWithType<Window>(ScreenType::BattleIntro);
    } catch (const std::exception& error) {
        Platform::Log::Error(std::string("#logic# the battle intro did not open: ") + error.what());
        IntroFinished();
        return;
    }
    // The open is answered at once; a scene without a screen manager leaves it pending.
    if (opened.IsPending()) {
        // This path returns before a handler is attached, so a window that appears later cannot
        // finish the intro a second time.
        Platform::Log::Warning("#logic# no screens to show the battle intro: the intro is skipped");
        IntroFinished();
        return;
    }
    opened.Then([this, alive](const Platform::Engine::Ref<Window>& intro) {
        if (alive.expired()) return;
        Window* window = intro.Get();
        if (window == nullptr) {
            // A scene without the intro still starts its battle.
            Platform::Log::Warning("#logic# no battle intro window: the intro is skipped");
            IntroFinished();
            return;
        }
        // A shown intro ends when its window closes. The window may outlive the controller, hence
        // the check before this is used.
        window->OnAfterClose = [this, alive] {
            if (!alive.expired()) IntroFinished();
        };
    });
}

// Common end of the skipped, failed and shown intro. The preparation event goes out in every kind
// of fight, and again later with each summons popup.
void ClientController::IntroFinished() {
    Streams::Raise(UiEvent::FinishIntro);
    Streams::Raise(UiEvent::TutorialRoundPreparationStarted);
}

// ---- rounds

void ClientController::OnRoundStarted(const Payloads::PlayerStartRoundData& data) {
    // Round starts arrive for other players too. Only this client's own may disarm the fallback or
    // release the round popup.
    if (data.PlayerId != _deps.UserInfo.Id.Value()) return;
    // Nothing sets the timer again after this, so only a missing first round start can trigger the
    // fallback; a later round that stalls cannot.
    _fallbackTimer = -1.0f;
    _roundIndex = data.RoundIndex;
    if (_nextRoundPromise) ORV::Project::PromiseExt::ResolvePending(*_nextRoundPromise);
}

// Settles the result of a round and starts a new popup chain. It replaces the stored tail instead
// of waiting for the former chain, so turn popups requested from now on queue behind this round's
// popups.
void ClientController::OnRoundFinished(const Payloads::PlayerEndRoundData& data) {
    if (_battleFinished) return;
    // The old promise is rejected only after the new one is stored, so whatever the rejection runs
    // already finds the new wait. In the first round a resolved promise takes its place and there
    // is nothing to reject.
    const Promise<> previous = _nextRoundPromise.value_or(Promise<>::Resolved());
    _nextRoundPromise = Promise<>();
    ORV::Project::PromiseExt::RejectPending(previous, "the next round's wait was dropped by a newer round end");
    _prevRoundWin = data.IsWinner;
    // A drawn round costs a heart as a lost one does.
    if (!data.IsWinner) --_hearts;
    // Living units are counted now, because the summons popup that uses them is built later, when
    // the next round may have changed the field.
    const Logic::Player* self = _deps.Teams.Self;
    _alivePlayerUnits = self != nullptr ? _deps.Manager.GetAlivePlayerUnitsCount(*self) : 0;
    Streams::Raise(UiEvent::DisableHud);
    // The next round start moves _roundIndex on before the summons popup opens, so the chain keeps
    // its own copy. After round 0 the index is already 1, while the popup still needs the numbers
    // of round 0.
    const std::int32_t round = _roundIndex;
    std::weak_ptr<bool> alive = _alive;
    _newRoundPopupsPromise = EndChainOnFailure(ShowRoundPopup().Then([this, alive, round] {
        return alive.expired() ? Promise<>::Resolved() : ShowBonusCardsPopup(round);
    }));
}

// The returned promise resolves even when the chain failed, so popups queued behind it still run.
// The failure itself is only logged.
Promise<> ClientController::EndChainOnFailure(const Promise<>& chain) const {
    return chain.Catch([](std::exception_ptr error) {
        Platform::Log::Exception("#logic# the popups between rounds ended: " + Describe(error));
    });
}

// Needs _nextRoundPromise to be set, which OnRoundFinished does just before calling. The result
// resolves once the popup has had time to fade out.
Promise<> ClientController::ShowRoundPopup() {
    // The fade is taken out of this wait and added back after closing. With a duration of 1 s the
    // wait is 1 + 0.7 - 0.4 = 1.3 s, and with the 0.4 s fade the whole takes 1.7 s.
    const float wait = _deps.Context->GetEndRoundPopupDuration(_roundIndex) + RoundPauseSeconds - RoundPopupFadeSeconds;
    // Both conditions must hold: the next round has started and the minimum time has passed. If
    // the round wait is rejected, this promise is too, and the chain stops before the summons
    // popup.
    Promise<> closing = Promise<>::All({*_nextRoundPromise, Utils::WaitSeconds(wait)});
    const std::int32_t number = _roundIndex + 1;
    // The window is handed the closing promise itself. A defeat also gets the hearts, already
    // lowered for this round.
    ScreenTypeExt::Open(ScreenType::RoundPopup, _prevRoundWin ? RoundWindowContext::Victory(number, closing)
                                                              : RoundWindowContext::Defeat(number, _hearts, closing));
    Streams::Raise(UiEvent::TutorialRoundFinishWindowOpened);
    return closing.Then([] { return Utils::WaitSeconds(RoundPopupFadeSeconds); });
}

// The mortal tutorial is tested first, since such a fight would also match each of the two single
// checks further down. A missing row gives 0 and 0 instead of stopping the popup chain.
std::pair<std::int32_t, std::int32_t> ClientController::BonusNumbers(std::int32_t round) {
    const std::int32_t next = round + 1;
    const Logic::BattleContext& context = *_deps.Context;
    auto missing = [this](const std::string& what) {
        // Once per battle: every later round would repeat it.
        if (!_missingRowWarned) Platform::Log::Warning("#logic# summons popup: " + what + ": it shows 0 and 0");
        _missingRowWarned = true;
        return std::pair<std::int32_t, std::int32_t>{0, 0};
    };
    if (context.IsMortalFight() && context.IsTutorialFight) {
        const auto* phase = _deps.Phase.get();
        if (phase == nullptr || next < 0 || static_cast<std::size_t>(next) >= phase->Rounds.size()) {
            return missing("no tutorial round " + std::to_string(next));
        }
        const auto& row = phase->Rounds[static_cast<std::size_t>(next)];
        return {row.NewRoundBaseValue, row.NewRoundBonusValue};
    }
    if (context.IsMortalFight()) {
        const auto& rows = context.IsCoop() ? context.Rules().MortalCoop : context.Rules().MortalDuel;
        const Logic::MortalRow* finished = nullptr;
        const Logic::MortalRow* coming = nullptr;
        // Rows are found by their round index, not by position, so their order in the table
        // doesn't matter; of two rows with the same index the first counts.
        for (const auto& row : rows) {
            if (row.RoundIndex == round && finished == nullptr) finished = &row;
            if (row.RoundIndex == next && coming == nullptr) coming = &row;
        }
        if (finished == nullptr || coming == nullptr) {
            return missing("no mortal row for round " + std::to_string(finished == nullptr ? round : next));
        }
        // With 5 units in the finished round's row, 3 in the next one and no living units, this
        // gives |5 - 3| = 2 and |0 - 5| = 5.
        return {std::abs(finished->Units - coming->Units), std::abs(_alivePlayerUnits - finished->Units)};
    }
    if (context.IsTutorialFight) {
        const Logic::Player* self = _deps.Teams.Self;
        Logic::SummonSeat seat;
        if (self != nullptr) {
            seat = {self->Team, self->CoopOrder, self->Summons.Value(), _alivePlayerUnits};
        }
        return {context.GetPlayerStartRoundSummons(round, seat), 0};
    }
    // The base is what a win would bring, and the extra is the difference the actual result makes.
    // A win has extra 0; if a win brings 1 and a defeat 2, a lost round shows 1 and 1.
    const std::int32_t base = context.GetFinishRoundSummons(true, round, false);
    return {base, context.GetFinishRoundSummons(_prevRoundWin, round, false) - base};
}

// Opens the summons popup and returns a promise that resolves when its window closes, which holds
// back everything queued after it.
Promise<> ClientController::ShowBonusCardsPopup(std::int32_t round) {
    // The battle can end while the round popup is still waiting, so this is checked again here.
    if (_battleFinished) return Promise<>::Resolved();
    const auto [base, extra] = BonusNumbers(round);
    Streams::Raise(UiEvent::TutorialRoundPreparationStarted);
    Promise<> closed;
    BonusCardsWindowContext context;
    // The round index counts from 0 and the popup names the coming round: after round 0 it shows
    // 2.
    context.RoundNum = round + 2;
    context.BaseValue = base;
    context.ExtraValue = extra;
    context.OnAfterClose = [closed] { ORV::Project::PromiseExt::ResolvePending(closed); };
    // Undoes the DisableHud raised at the round end. If the chain stops before this point, the HUD
    // is not enabled from here.
    Streams::Raise(UiEvent::EnableHud);
    Streams::Raise(UiEvent::ResetNexuses);
    ScreenTypeExt::Open(_deps.Context->IsMortalFight() ? ScreenType::BonusCardsMortal : ScreenType::BonusCards,
                        std::move(context));
    return closed;
}

// Queues the turn popup behind the current tail and becomes the new tail. With nothing pending it
// has no earlier popup to wait for.
void ClientController::OnAddTurnPopup(StateRole role) {
    std::weak_ptr<bool> alive = _alive;
    _newRoundPopupsPromise = EndChainOnFailure(_newRoundPopupsPromise.Then([this, alive, role] {
        return alive.expired() ? Promise<>::Resolved() : ShowTurnPopup(role);
    }));
}

Promise<> ClientController::ShowTurnPopup(StateRole role) {
    // Read when the popup's turn comes, not when it was requested, so it names the round running
    // at that time.
    const std::int32_t number = _roundIndex + 1;
    // Shared by the open handler, which fills it, and the fade-out step a second later, which
    // reads it. It stays empty if the window never opens.
    auto window = std::make_shared<Platform::Engine::Ref<Window>>();
    UIController::OpenScreenWithType<Window>(ScreenType::YourTurn)
        .Then([window, number, role](const Platform::Engine::Ref<Window>& opened) {
            *window = opened;
            Window* w = opened.Get();
            if (w == nullptr) return;
            w->SetTextValues(Modules::UI::TextRole::Title, number);
            w->SetState(StateRole::FadeIn);
            w->SetState(role);
        });
    // The timing runs from the request, so that a scene without the window still goes on.
    return Utils::WaitSeconds(1.0f)
        .Then([window] {
            Window* w = window->Get();
            return w != nullptr ? w->SetState(StateRole::FadeOut) : Promise<>::Resolved();
        })
        .Then([] { return Utils::WaitSeconds(0.5f); })
        .Then([] { ScreenTypeExt::Close(ScreenType::YourTurn); });
}

// ---- fallback

void ClientController::Tick() {
    // Comes before the early return, so touches are still reported after the battle has finished
    // or the timer is idle.
    if (Platform::Engine::Input::PrimaryWentDown()) Streams::Raise(UiEvent::BaseScreenTouch);
    // The finished flag is tested first, so the timer stops counting down once the battle is over.
    if (_battleFinished || !Utils::IsTimerComplete(_fallbackTimer)) return;
    OnFallback();
}

// Picks the way out when no round started in time: a bot fight if fewer players are present than
// the room has seats, otherwise an offline restart of the same battle.
void ClientController::OnFallback() {
    Platform::Log::Info("Fallback timer complete!");
    Streams::Raise(UiEvent::MatchingCancel);
    std::weak_ptr<bool> alive = _alive;
    if (_deps.Manager.Players.size() < _deps.Context->RoomInfo.Players.size()) {
        // Copied out now, so that the delayed callback needs nothing from the controller.
        const Logic::FightMode mode = _deps.Context->FightMode();
        Utils::WaitSeconds(1.0f).Then([alive, mode] {
            if (!alive.expired()) Streams::Raise(UiEvent::StartBotFight, mode);
        });
        return;
    }
    auto window = std::make_shared<Platform::Engine::Ref<Window>>();
    try {
        UIController::OpenScreenWithType<Window>(ScreenType::BattleUpdate)
            .Then([window](const Platform::Engine::Ref<Window>& opened) {
                *window = opened;
                SetStateIfOpen(opened, StateRole::FadeIn);
            });
    } catch (const std::exception& error) {
        // A missing overlay is only logged; the restart below goes ahead regardless.
        Platform::Log::Error(std::string("#logic# the waiting overlay did not open: ") + error.what());
    }
    // As with the turn popup, the restart does not wait for the window to exist.
    Utils::WaitSeconds(1.0f)
        .Then([this, alive, window] {
            if (alive.expired()) return Promise<>::Resolved();
            RestartBattleInOfflineMode();
            SetStateIfOpen(*window, StateRole::FadeOut);
            return Utils::WaitSeconds(0.5f);
        })
        .Then([] { ScreenTypeExt::Close(ScreenType::BattleUpdate); });
}

// Hands the context over for the offline restart, turns everyone but this client into bots, and
// announces the take-over as master, at once or as soon as the relay agrees.
void ClientController::RestartBattleInOfflineMode() {
    Streams::Raise(UiEvent::RestartOffline, _deps.Context);
    const std::int32_t self = _deps.UserInfo.Id.Value();
    std::string relayUserId;
    for (const auto& player : _deps.Manager.Players) {
        if (player->PlayerId != self) {
            player->IsBot = true;
        } else {
            relayUserId = player->PhotonUserId;
        }
    }
    // May run frames after this method has returned, so it owns a copy of the user id.
    const auto announce = [relayUserId] {
        Streams::Raise(ServerEvent::ClientBecomeMaster);
        Streams::Raise(ServerEvent::MasterSwitched, relayUserId);
    };
    // Without a relay function there is nothing to wait for, so the take-over is announced
    // immediately.
    if (!_deps.IsRelayMaster || _deps.IsRelayMaster()) {
        announce();
        return;
    }
    // The offline room is joined a frame or more later: a take-over before that would send the
    // battle's start into no room.
    _restartWatch = Platform::Reactive::EveryUpdate().Subscribe([this, announce](const std::int64_t&) {
        // Called without a null check, because a missing function has already taken the branch
        // above.
        if (!_deps.IsRelayMaster()) return;
        _restartWatch.Dispose();
        announce();
    });
}

}  // namespace ORV::Battle::Controllers
