/*
 * Turns UI and server events into battles. A handler picks the fight mode, gets a room from a
 * match push, a bot fight, a tutorial phase or a given configuration, lets NewContext build the
 * battle's context, and only then passes the room to the duel or co-op manager. While regions are
 * being pinged the start waits in _pendingStart until Tick releases it, and _startGeneration voids
 * a released start once a newer start or a return to base comes in. Failures end in OnBattleError,
 * which asks for the return to base and shows its alert when the app is there.
 */
#include "battle_client/matching/matching_controller.h"

#include <algorithm>
#include <stdexcept>

#include "battle/logic/battle_context.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/matching/alert_context.h"
#include "battle_client/matching/coop_photon_manager.h"
#include "battle_client/matching/duel_photon_manager.h"
#include "battle_client/matching/photon_regions_manager.h"
#include "battle_client/seams/tutorial_phases.h"
#include "core/battle_net/network_utils.h"
#include "core/env/app_context.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "core/events/ui_event.h"
#include "core/utils/waits.h"
#include "data/facts/room_info_config.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tutorial/tutorial_settings.h"
#include "net/commands/mail_matching_commands.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/random/generator.h"
#include "platform/relay/room_client.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Controllers {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using ORV::Data::BattleErrorType;
using Modules::UI::UIController;

// An empty result means that no alert is due. A server timeout is put down to the background limit
// only if that limit was reported before; causes without a case of their own count as Unknown.
std::optional<BattleErrorType> DisconnectErrorType(Platform::Relay::DisconnectCause cause, bool backgroundLimitReached) {
    using Platform::Relay::DisconnectCause;
    switch (cause) {
        case DisconnectCause::None:
        case DisconnectCause::DisconnectByClientLogic: return std::nullopt;
        case DisconnectCause::ServerTimeout:
            return backgroundLimitReached ? BattleErrorType::BackgroundLimit : BattleErrorType::Unknown;
        case DisconnectCause::Exception:
        case DisconnectCause::ClientTimeout: return BattleErrorType::ConnectionError;
        default: return BattleErrorType::Unknown;
    }
}

// The manager starts as the duel one to agree with the default of _fightMode, so _photonManager
// can be used before a mode has been chosen.
MatchingController::MatchingController(MatchingDeps deps)
    : _userInfo(deps.UserInfo), _duel(deps.Duel), _coop(deps.Coop), _regions(deps.Regions), _container(deps.Container),
      _tutorial(deps.Tutorial), _storage(deps.Storage), _appContext(deps.AppContext),
      _battleSettings(deps.BattleSettings), _tweaks(deps.Tweaks), _battleClock(deps.BattleClock), _relay(deps.Relay),
      _localRandom(deps.LocalRandom), _activeScene(std::move(deps.ActiveScene)), _photonManager(&_duel) {
    // The co-op master's bots reach the battle being arranged before its scene is built.
    _coop.RoomInfoChanged = [this](const Logic::EsrvRoomInfo& room) {
        // The room id is compared so that an update for another room can't change the seats of
        // this battle. Only the players are taken over; seed, region and the restart mark stay as
        // they were.
        if (_context && _context->RoomInfo.RoomId == room.RoomId) _context->RoomInfo.Players = room.Players;
    };
}

MatchingController::~MatchingController() { Dispose(); }

// The handlers capture this, so each subscription goes into _subscriptions, which Dispose ends.
// The duel and co-op pushes share one handler, which reads them by the current _fightMode.
void MatchingController::Initialize() {
    using Fight = Logic::FightMode;
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe<Fight>(UiEvent::FightButtonClick, [this](const Fight& mode) { OnFightButtonClick(mode); }),
        Streams::Subscribe(UiEvent::StartEsrvMatchingClick, [this] { OnStartEsrvMatchingClick(); }),
        Streams::Subscribe(UiEvent::CancelEsrvMatchingClick, [this] { OnCancelEsrvMatchingClick(); }),
        Streams::Subscribe<Amf>(SyncEvent::MatchingDuelSuccess, [this](const Amf& data) { OnMatchingSuccess(data); }),
        Streams::Subscribe<Amf>(SyncEvent::MatchingCoopSuccess, [this](const Amf& data) { OnMatchingSuccess(data); }),
        Streams::Subscribe<Amf>(SyncEvent::MatchingCoopError, [this](const Amf&) { OnMatchingCoopError(); }),
        Streams::Subscribe<Fight>(UiEvent::StartBotFight, [this](const Fight& mode) { OnStartBotFight(mode); }),
        Streams::Subscribe<int>(UiEvent::StartDuelFightWithBotId, [this](const int& id) { OnStartDuelPveFight(id); }),
        Streams::Subscribe<int>(UiEvent::StartCoopFightWithBotId, [this](const int& id) { OnStartCoopPveFight(id); }),
        Streams::Subscribe<std::shared_ptr<const ORV::Data::TutorialPhaseConf>>(
            UiEvent::StartTutorialFight,
            [this](const std::shared_ptr<const ORV::Data::TutorialPhaseConf>& phase) { StartTutorialFight(phase); }),
        Streams::Subscribe<std::shared_ptr<const ORV::Data::RoomInfoConfig>>(
            SyncEvent::RunRoomInfoConf,
            [this](const std::shared_ptr<const ORV::Data::RoomInfoConfig>& config) {
                if (config) OnRunRoomInfoConf(config->RoomInfo);
            }),
        Streams::Subscribe<std::shared_ptr<Logic::BattleContext>>(
            UiEvent::RestartOffline,
            [this](const std::shared_ptr<Logic::BattleContext>& context) { OnRestartOffline(context); }),
        Streams::Subscribe(UiEvent::MatchingCancel, [this] { _photonManager->Stop(); }),
        Streams::Subscribe(UiEvent::ReturnToBase, [this] { OnReturnToBase(); }),
        Streams::Subscribe(UiEvent::BattleBackgroundTimeLimitReached,
                           [this] {
                               // Set before the error is handled: a server timeout that follows is
                               // then classed as the background limit too, and the alert shows
                               // that reason.
                               _backgroundLimitReached = true;
                               OnBattleError(BattleErrorType::BackgroundLimit);
                           }),
        Streams::Subscribe(UiEvent::CollapseLimitReached, [this] { OnBattleError(BattleErrorType::CollapseLimit); }),
        Streams::Subscribe(UiEvent::BattleUnhandledError, [this] { OnBattleError(BattleErrorType::Unknown); }),
        Streams::Subscribe(UiEvent::CoopMatchingError, [this] { OnBattleError(BattleErrorType::CoopMatchingError); }),
        Streams::Subscribe<Platform::Relay::DisconnectCause>(
            UiEvent::PhotonDisconnected, [this](const Platform::Relay::DisconnectCause& cause) {
                // Returning here leaves a recorded cause alone, so a disconnect the client asked
                // for doesn't wipe out the failure just before it.
                if (!DisconnectErrorType(cause, _backgroundLimitReached)) return;  // none, or asked for
                _disconnectCause = cause;
                // Each further failure replaces the cause and moves the frame, which postpones the
                // report: failures in frames 10 and 11 give one alert, from frame 13 on, with the
                // cause of frame 11.
                _disconnectFrame = Platform::Engine::Time::FrameCount();
            }));
}

// Runs once, whether called directly or by the destructor. The co-op manager is only referenced
// and may live longer, so its callback, which captures this, has to be cleared.
void MatchingController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _subscriptions.Dispose();
    _pendingStart.reset();
    _coop.RoomInfoChanged = nullptr;
}

void MatchingController::Tick() {
    // A run of disconnects is reported once, after a whole frame without another.
    if (_disconnectCause && Platform::Engine::Time::FrameCount() >= _disconnectFrame + 2) {
        // The cause is taken out before it is handled, so the same run can't be reported again by
        // the next Tick.
        const auto cause = *_disconnectCause;
        _disconnectCause.reset();
        OnPhotonDisconnected(cause);
    }
    if (_pendingStart && !_appContext.IsRegionPinging.Value()) {
        // Moved out and cleared before the wait, or the next Tick would schedule the same start a
        // second time.
        PendingStart start = std::move(*_pendingStart);
        _pendingStart.reset();
        std::weak_ptr<int> alive = _alive;
        ORV::Project::Utils::WaitForEndOfFrame().Then([this, alive, start] {
            // The expiry test has to come first, because reading _startGeneration needs a living
            // controller. A different generation means that another start or a return to base came
            // in during the wait, and this room must not be started any more.
            if (alive.expired() || start.Generation != _startGeneration) return;
            if (start.Online) {
                _photonManager->StartOnline(start.Room);
            } else {
                _photonManager->StartOffline(start.Room);
            }
        });
    }
}

// Switches manager and mode together, and lets OnReturnToBase run again for the new battle. An
// unsupported mode throws before either of the two changes.
void MatchingController::SetFightMode(Logic::FightMode mode) {
    _returnToBaseStarted = false;
    switch (mode) {
        case Logic::FightMode::Coop: _photonManager = &_coop; break;
        case Logic::FightMode::Duel: _photonManager = &_duel; break;
        default: throw std::out_of_range("fight mode " + std::to_string(static_cast<int>(mode)));
    }
    _fightMode = mode;
}

// The tutorial takes over the click only if the player's current phase is a fight of the very mode
// that was clicked. In other cases, also without a phase, the search screen opens.
void MatchingController::OnFightButtonClick(Logic::FightMode mode) {
    Streams::Raise(UiEvent::SaveUserPrefs);
    SetFightMode(mode);
    auto phase = _tutorial.PhaseAt(_userInfo.TutorialPhaseIndex.Value());
    if (phase && phase->PhaseType == ORV::Data::PhaseType::Fight && phase->FightMode == mode) {
        Streams::Raise(UiEvent::StartTutorialFight, phase);
        return;
    }
    UIController::OpenScreen(ScreenType::SearchOpponent, mode);
}

void MatchingController::OnStartEsrvMatchingClick() {
    using namespace Modules::ServerConnection::Commands;
    const RegionPings pings(_regions.RegionsPings().begin(), _regions.RegionsPings().end());
    if (_fightMode == Logic::FightMode::Duel) {
        std::make_shared<MatchingStartCommand>(pings)->Send();
    } else if (_fightMode == Logic::FightMode::Coop) {
        std::make_shared<MatchingCoopStartCommand>(pings)->Send();
    }
}

// The search screen closes only when the server confirms the cancel, so a failed cancel leaves it
// open. The handler is added before Send to be in place for the answer, and captures nothing, so
// it doesn't depend on the controller's lifetime.
void MatchingController::OnCancelEsrvMatchingClick() {
    using namespace Modules::ServerConnection;
    std::shared_ptr<CommandBase> command;
    if (_fightMode == Logic::FightMode::Coop) {
        command = std::make_shared<Commands::MatchingCoopCancelCommand>();
    } else if (_fightMode == Logic::FightMode::Duel) {
        command = std::make_shared<Commands::MatchingCancelCommand>();
    } else {
        throw std::out_of_range("fight mode " + std::to_string(static_cast<int>(_fightMode)));
    }
    command->OnSuccess.Add([](const Amf&) { UIController::CloseScreen(ScreenType::SearchOpponent); });
    command->Send();
}

// A waiting start is tested first, since the relay can't show it yet. Relay state counts only
// outside the region measurement, which connects as well.
bool MatchingController::BattleArranged() const {
    if (_pendingStart) return true;
    if (_appContext.AppPhase.Value() == ORV::Project::AppPhase::Battle) return true;
    // A connect of the region measurement is no room.
    return !_appContext.IsRegionPinging.Value() && (_relay.InRoom() || _relay.IsConnected() || _relay.OfflineMode());
}

void MatchingController::OnMatchingSuccess(const Amf& data) {
    if (data.IsUndef()) return;
    // Tested before any screen changes, so that a late or repeated push can't put the loading
    // screen over a running battle.
    if (BattleArranged()) {
        Platform::Log::Warning("#photon# a match push while a battle is arranged or running is ignored");
        return;
    }
    UIController::CloseScreen(ScreenType::SearchOpponent);
    UIController::OpenScreen(ScreenType::LoadingSplashScreen);
    _returnToBaseStarted = false;
    const MatchPush push = ReadMatchPush(data, _fightMode, _userInfo.Id.Value(),
                                         [this](std::int32_t botId) { return ContentBotCastleLevel(botId); });
    if (!push.Room) return Refuse("match push refused: " + push.Refusal);
    // The push's own room and seed are dropped here: the event leads to OnStartDuelPveFight, which
    // creates an offline room for that bot.
    if (push.DuelBotId > 0) {
        Streams::Raise(UiEvent::StartDuelFightWithBotId, static_cast<int>(push.DuelBotId));
        return;
    }
    StartOnlineWithRoomInfo(*push.Room);
}

// The reason goes to the log only. The event comes back through the subscription in Initialize as
// OnBattleError(Unknown), so the player sees the general alert and returns to base.
void MatchingController::Refuse(const std::string& why) {
    Platform::Log::Error("#photon# " + why);
    UIController::CloseScreen(ScreenType::SearchOpponent);
    Streams::Raise(UiEvent::BattleUnhandledError);
}

// The seats are checked here too, because a room from OnRunRoomInfoConf has not been through
// ReadMatchPush. False means that Refuse has already run.
bool MatchingController::StartOnlineWithRoomInfo(const Logic::EsrvRoomInfo& room) {
    if (const std::string reason = CheckSeats(room, _userInfo.Id.Value()); !reason.empty()) {
        Refuse("room refused: " + reason);
        return false;
    }
    _phase.reset();
    // Bot id 0 leaves the choice to ResolveBot: an online battle needs a content bot for its
    // context as well, and is refused without one.
    if (!NewContext(room, 0, false, nullptr)) return false;
    StartAfterRegionPinging(room, true);
    return true;
}

void MatchingController::StartAfterRegionPinging(const Logic::EsrvRoomInfo& room, bool online) {
    // Raised even for an immediate start, so that an earlier start already waiting for the end of
    // its frame finds another generation and gives up.
    const std::uint64_t generation = ++_startGeneration;
    _pendingStart.reset();
    if (!_appContext.IsRegionPinging.Value()) {
        if (online) {
            _photonManager->StartOnline(room);
        } else {
            _photonManager->StartOffline(room);
        }
        return;
    }
    // There is one slot: a newer room replaces the waiting one instead of queueing behind it.
    _pendingStart = PendingStart{room, online, generation};
}

void MatchingController::BeginOffline(Logic::FightMode mode) {
    UIController::OpenScreen(ScreenType::LoadingSplashScreen);
    _fightMode = mode;
    // The cast gives both branches one type, as pointers to the two manager classes have no common
    // type of their own. Unlike SetFightMode, a mode other than Coop takes the duel manager and
    // nothing throws.
    _photonManager = mode == Logic::FightMode::Coop ? static_cast<IPhotonManager*>(&_coop) : &_duel;
    _returnToBaseStarted = false;
}

void MatchingController::OnStartDuelPveFight(std::int32_t botId) {
    BeginOffline(Logic::FightMode::Duel);
    // Resolved once and then used for both the room and the context, so the seat and the rules
    // name the same bot even when the requested one is missing and the default steps in.
    const std::int32_t bot = ResolveBot(botId);
    if (bot == 0) return Refuse("no content bot for the battle, not even the default one");
    const auto room = Logic::EsrvRoomInfo::CreateForDuelPve({_userInfo.Id.Value(), _userInfo.CastleLevel.Value()}, bot,
                                                            ContentBotCastleLevel(bot), _localRandom);
    _phase.reset();
    if (!NewContext(room, bot, true, nullptr)) return;
    StartAfterRegionPinging(room, false);
}

void MatchingController::OnStartCoopPveFight(std::int32_t botId) {
    BeginOffline(Logic::FightMode::Coop);
    // Checked before the seats are drawn, because GetCoopRoomBotsData returns three seats even
    // when no bot exists.
    if (ResolveBot(botId) == 0) return Refuse("no content bot for the battle, not even the default one");
    const auto room = Logic::EsrvRoomInfo::CreateForCoopPve({_userInfo.Id.Value(), _userInfo.CastleLevel.Value()},
                                                            GetCoopRoomBotsData(botId), _localRandom);
    _phase.reset();
    if (!NewContext(room, botId, true, nullptr)) return;
    StartAfterRegionPinging(room, false);
}

// Id 0 asks for no particular bot: ResolveBot then tries the player's own bot and after it the
// default one. Other modes are ignored.
void MatchingController::OnStartBotFight(Logic::FightMode mode) {
    if (mode == Logic::FightMode::Coop) {
        OnStartCoopPveFight(0);
    } else if (mode == Logic::FightMode::Duel) {
        OnStartDuelPveFight(0);
    }
}

void MatchingController::StartTutorialFight(const std::shared_ptr<const ORV::Data::TutorialPhaseConf>& phase) {
    if (!phase) return;
    // Comes before the loading screen, so a phase with an unsupported mode throws without leaving
    // that screen open.
    SetFightMode(phase->FightMode);
    UIController::OpenScreen(ScreenType::LoadingSplashScreen);
    Logic::EsrvRoomInfo room;
    const Logic::EsrvRoomInfo::OwnSeat self{_userInfo.Id.Value(), _userInfo.CastleLevel.Value()};
    if (phase->FightMode == Logic::FightMode::Coop) {
        room = Logic::EsrvRoomInfo::CreateForCoopPve(self, GetCoopRoomBotsData(0), _localRandom);
    } else {
        // A result of 0 needs no test here: NewContext resolves the bot again and refuses the
        // battle before the room is started.
        const std::int32_t bot = ResolveBot(0);
        room = Logic::EsrvRoomInfo::CreateForDuelPve(self, bot, ContentBotCastleLevel(bot), _localRandom);
    }
    // Holding the phase in _phase keeps it alive beyond this call; the other starts that build a
    // context reset it, which is how Phase() tells a tutorial fight from the rest.
    _phase = phase;
    if (!NewContext(room, 0, true, phase.get())) return;
    StartAfterRegionPinging(room, false);
}

void MatchingController::OnRunRoomInfoConf(const Logic::EsrvRoomInfo& room) {
    SetFightMode(room.FightMode);
    StartOnlineWithRoomInfo(room);
}

// Plays the given context again without building a new one, on the manager chosen last. The
// restart mark is set in the context itself, so the battle sees it as well as the manager.
void MatchingController::OnRestartOffline(const std::shared_ptr<Logic::BattleContext>& context) {
    if (!context) return;
    context->RoomInfo.IsRestart = true;
    _photonManager->StartOffline(context->RoomInfo);
}

void MatchingController::OnReturnToBase() {
    if (_returnToBaseStarted) return;
    // Held until the stop has finished, so that several errors in a row cause a single return.
    // Choosing a new fight clears it earlier.
    _returnToBaseStarted = true;
    // Voids a start that Tick has already released, while the reset below drops one that is still
    // waiting. Without both, a battle could start after the player has left.
    ++_startGeneration;
    _pendingStart.reset();
    UIController::OpenScreen(ScreenType::LoadingSplashScreen);
    std::weak_ptr<int> alive = _alive;
    _photonManager->Stop()
        .Then([] { return ORV::Project::Utils::WaitOneFrame(); })
        .Then([this, alive] {
            if (alive.expired()) return;
            _returnToBaseStarted = false;
            // Only the gameplay scene has to be left. When a battle fails before that scene is
            // active, the base is not loaded again.
            if (_activeScene && _activeScene() == CoreGameplaySceneName) Streams::Raise(UiEvent::LoadBase);
        });
}

// The return is requested first and the alert waits for the Base phase, so it doesn't open over a
// battle that is still closing.
void MatchingController::OnBattleError(BattleErrorType type) {
    Streams::Raise(UiEvent::ReturnToBase);
    // A battle refused while the app is still in its base has already opened the loading screen,
    // which would otherwise cover the alert.
    if (_appContext.AppPhase.Value() == ORV::Project::AppPhase::Base) {
        UIController::CloseScreen(ScreenType::LoadingSplashScreen);
    }
    std::weak_ptr<int> alive = _alive;
    ORV::Project::AppContext* app = &_appContext;
    // Also ends when the controller is gone, or the wait could go on for good. The condition reads
    // the app context through its own pointer because this may be invalid by then.
    ORV::Project::Utils::WaitForCondition([app, alive] {
        return alive.expired() || app->AppPhase.Value() == ORV::Project::AppPhase::Base;
    }).Then([this, alive, type] {
        if (alive.expired()) return;
        BattleErrorType shown = type;
        // The background limit outranks the error passed in: a disconnect of type Unknown after it
        // is shown as BackgroundLimit. Clearing the flag lets later errors show their own text.
        if (_backgroundLimitReached) {
            shown = BattleErrorType::BackgroundLimit;
            _backgroundLimitReached = false;
        }
        UIController::OpenScreen(ScreenType::PopupAlert,
                                 AlertContext{_storage.GetPhrase("ErrorSameId_PopupTitle"),
                                              _storage.GetBattleErrorDescription(shown)});
    });
}

void MatchingController::OnPhotonDisconnected(Platform::Relay::DisconnectCause cause) {
    // Classed again rather than when recorded, since the flag may have changed in between: a
    // server timeout followed by the background limit before the report becomes BackgroundLimit.
    if (const auto type = DisconnectErrorType(cause, _backgroundLimitReached)) OnBattleError(*type);
}

// No battle exists at this point, so the search ends with a warning and without the return to base
// that OnBattleError would cause.
void MatchingController::OnMatchingCoopError() {
    UIController::CloseScreen(ScreenType::SearchOpponent);
    Streams::Raise(UiEvent::ShowMatchingWarning);
}

}  // namespace ORV::Battle::Controllers
