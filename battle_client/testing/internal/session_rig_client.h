#pragma once
// The rig's room and clients, shared by session_rig.cpp and session_rig_client.cpp: in one unit
// the rig's build needed too much memory.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <stdexcept>
#include <thread>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/teams.h"
#include "battle/digest/battle_digests.h"
#include "battle/digest/state_digest.h"
#include "battle/digest/unit_digests.h"
#include "battle/bots/bot_behaviour.h"
#include "battle/bots/bot_data_factory.h"
#include "battle/bullets/battle_bullet.h"
#include "battle/bullets/bullet_manager.h"
#include "battle/buffs/battle_content_check.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/loop/battle_simulation.h"
#include "battle/loop/testing/content_battle.h"
#include "battle/talents/talent_content_check.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/payloads/shared_state.h"
#include "battle/players/player.h"
#include "battle/players/player_factory.h"
#include "battle/stats/statistic_manager.h"
#include "battle_client/controllers/base_game_controller.h"
#include "battle_client/controllers/connection_controller.h"
#include "battle_client/gate/message_gate.h"
#include "battle_client/gate/room_event_gate.h"
#include "battle_client/install/scene_bot_services.h"
#include "battle_client/install/session_battle_installer.h"
#include "battle_client/testing/internal/rig_intro.h"
#include "battle_client/testing/internal/session_rig_entry.h"
#include "battle_client/testing/room_message_recorder.h"
#include "battle_client/testing/session_rig.h"
#include "battle_client/testing/touch_script_player.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "core/battle_net/network_utils.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/facts/battle_settings.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "data/profile/user_info.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/time.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/tween/tween_player.h"
#include "platform/di/di_container.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"


namespace ORV::Battle::Controllers::Testing {

struct SessionRig::Room {
    RigService Service;
    // Every seat's client, in seat order, and the peers stepped with them.
    std::vector<std::unique_ptr<RigEntry>> Entries;
    std::vector<IRigPeer*> Peers;
    // Rows the content check refused, alike for every client.
    std::set<std::int32_t> RefusedBuffs;
    std::set<std::int32_t> RefusedTalents;
};

class SessionRig::Client final {
public:
    using NetworkUtils = Modules::Network::NetworkUtils;
    using Streams = Modules::Streams::Core::Streams;

    // `seat`: the seat this client plays; `index`: the client's place in the room (its actor - 1).
    // `autoBot`: in a battle of bots only, the bot row that plays this client's own seat.
    Client(const RigOptions& options, std::size_t seat, std::size_t index, Room& room, std::int32_t autoBot = 0);

    ~Client() {
        Platform::ClientContext::Scope scope(_context);
        if (_roomGate) _roomGate->SetBattleGate(nullptr);
        _script.Dispose();
        _intro.reset();
        // The bots (the players own them) go before the routines they run on.
        for (const auto& player : _manager->Players) player->Dispose();
        _routines.Clear();
        if (_touches) _driver->RemoveTickable(*_touches);
        _touches.reset();
        _driver->RemoveTickable(_container);
        _container.Dispose();
        _recorder.reset();
        _simulation.reset();
        _gate.reset();
        _driver.reset();
    }

    void Frame() {
        Platform::ClientContext::Scope scope(_context);
        // An offline restart attached the relay itself.
        if (_recorder) _recorder->Reattach();
        _clock.Advance(1.0 / 60.0);
        _battleClock.Now = static_cast<std::int32_t>(std::llround(_clock.Now() * 1000.0));
        if (_fighting && !_simulate) ++_battle->Round.Frame;
        _routineTime.UnscaledTime = _clock.Now();
        _routineTime.Time = _routineTime.UnscaledTime;
        _routines.BeginFrame();
        _routines.RunUpdate();
        if (_views.Frame) _views.Frame(_battleClock.Now);
        _driver->RunFrame();
        if (_placementViews) _tweens.Update(1.0F / 60.0F, 1.0F / 60.0F);
        _routines.RunEndOfFrame();
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
        if (_stats) _stats->UpdateFramerateStats(1.0f / 60.0f);
    }

    RigClientResult Result;

    void Raise(std::uint8_t code, const std::any& content, bool toMaster) {
        Platform::ClientContext::Scope scope(_context);
        _relay.RaiseEvent(code, content, toMaster ? NetworkUtils::OptionsMaster : NetworkUtils::OptionsGlobal, {});
    }

    void RunHub() {
        Platform::ClientContext::Scope scope(_context);
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }

    bool WaitingForMaster() const { return _battle->WaitingForMaster.Value(); }
    std::vector<RoomMessage> Messages() const { return _recorder ? _recorder->Messages() : std::vector<RoomMessage>{}; }
    bool HasAuthority() {
        Platform::ClientContext::Scope scope(_context);
        return _container.Resolve<BaseGameController>()->IsActivated();
    }
    std::int32_t LastAcceptedPingId() {
        Platform::ClientContext::Scope scope(_context);
        return _container.Resolve<ConnectionController>()->LastAcceptedPingId();
    }

    std::uint64_t KeptState() {
        Platform::ClientContext::Scope scope(_context);
        Digest::StateDigest digest(Digest::DigestScope::Full);
        Digest::DigestContext(digest, *_battle);
        Digest::DigestSharedState(digest, *_container.Resolve<Payloads::SharedState>());
        Digest::DigestPlayers(digest, *_manager);
        digest.BeginSection("session");
        for (const auto& player : _manager->Players) {
            digest.Int("PlayerId", player->PlayerId);
            digest.Bool("IsReadyForFight", player->IsReadyForFight);
            digest.Bool("IsPicked", player->IsPicked);
            digest.Bool("IsWinner", player->IsWinner);
        }
        const auto controller = _container.Resolve<BaseGameController>();
        digest.Int("RoundIndex", controller->RoundIndex());
        for (const auto winner : controller->WinHistory()) digest.Int("Winner", static_cast<std::int64_t>(winner));
        digest.Bool("IsWaitingForNextRound", controller->IsWaitingForNextRound());
        digest.Bool("WaitForRoundFinish", controller->WaitForRoundFinish());
        digest.Bool("IsActivated", controller->IsActivated());
        return digest.Value();
    }

private:
    // What the master's bots read of its scene.
    Logic::BotServices BotServicesOf(const RigOptions& options) {
        SceneBotParts parts;
        parts.Storage = options.Content.Storage;
        parts.SelfId = _seat.Id;
        parts.Routines = &_routines;
        parts.Engine = &_engine;
        parts.SmilesCount = static_cast<std::int32_t>(options.Content.Settings->Smiles.size());
        return SceneBotServices(_container, parts);
    }

    int MasterActor() const {
        if (const auto view = _roomClient->CurrentRoom())
            for (const auto& player : view->Players)
                if (player.IsMasterClient) return player.ActorNumber;
        return 0;
    }

    std::string RelayUserId(int actor) const {
        const auto view = _roomClient->CurrentRoom();
        const auto* player = view ? view->Find(actor) : nullptr;
        return player != nullptr ? player->UserId : std::string();
    }

    std::uint64_t SharedDigest() const {
        Digest::StateDigest digest(Digest::DigestScope::Shared);
        _simulation->Write(digest);
        return digest.Value();
    }

    // At the start of each frame the loop simulates; a round played again from its start keeps
    // the second play.
    void OnSimulatedFrame(std::int32_t frame) {
        if (Result.Rounds.empty() || !_simulation) return;
        RigRound& round = Result.Rounds.back();
        if (frame == 0) {
            round.Digests.clear();
            round.Dump.clear();
        }
        if (_watch) {
            Logic::FieldSnapshot field;
            field.Units = _manager.get();
            field.BlueCastleHp = _simulation->Loop().CastleHp(Logic::Team::Blue);
            field.RedCastleHp = _simulation->Loop().CastleHp(Logic::Team::Red);
            const auto& bullets = _simulation->Bullets();
            for (const Logic::BulletHandle handle : bullets.Bullets()) {
                if (const Logic::BattleBullet* bullet = bullets.Get(handle)) field.Bullets.push_back(bullet->LogicPosition);
            }
            _watch(_index, round.Index, frame, field);
        }
        const bool dump = (_dumpRound < 0 || round.Index == _dumpRound) && frame == _dumpFrame;
        Digest::StateDigest digest(Digest::DigestScope::Shared, dump ? &round.Dump : nullptr);
        _simulation->Write(digest);
        round.Digests.push_back(digest.Value());
    }

    void Ready() {
        // A seat by touches is ready once its round's gestures are played.
        if (_touches && !_touches->RoundPlayed()) {
            _readyWhenPlayed = true;
            return;
        }
        if (!_seat.Idle) Streams::Raise(NetGlobalEvent::FightReady, _seat.Id);
    }

    // The seat's squad for the round.
    void RaiseSquad(std::int32_t round) {
        if (_seat.Rounds.empty()) return;
        const auto& units = _seat.Rounds[std::min<std::size_t>(static_cast<std::size_t>(round), _seat.Rounds.size() - 1)];
        Streams::Raise(NetGlobalEvent::SquadUpdate, SquadUpdateOf(units, _seat.Id, _seat.Team, _seat.Order));
    }

    // What the placement will do for the seat.
    void Script();
    // The profile the client controller announces: the seat's player, or in a battle of bots
    // only the bot's deck and nick.
    void FillProfile(ORV::Data::UserInfo& user);

    RigSeat _seat;
    std::size_t _index;
    std::int32_t _autoBot = 0;
    std::function<void(std::size_t, std::int32_t, std::int32_t, const Logic::FieldSnapshot&)> _watch;
    std::int32_t _dumpRound = -1;
    std::int32_t _dumpFrame = -1;
    std::function<void(const RigFinish&)> _onFinish;
    std::function<void(std::size_t, const std::string&, const Payloads::SharedState&)> _onSharedState;
    void SharedMoment(const std::string& moment) {
        if (_onSharedState) _onSharedState(_index, moment, *_container.Resolve<Payloads::SharedState>());
    }
    bool _aborted = false;
    Platform::Relay::RelayRoomClient* _roomClient;
    Platform::Relay::IRelayClient& _relay;
    // The entry's: matchmaking made the client there.
    Platform::ClientContext& _context;
    // The main context's gate of the room managers, which hands this battle's gate every event.
    std::shared_ptr<RoomEventGate> _roomGate;
    Platform::ManualClock _clock;
    std::unique_ptr<Platform::Engine::FrameDriver> _driver;
    ORV::Battle::Testing::ManualBattleClock _battleClock;
    std::shared_ptr<Logic::BattleContext> _battle;
    std::shared_ptr<Logic::BattleManager> _manager;
    // After the context and the players they read, so that they go first.
    std::shared_ptr<Logic::Teams> _teams;
    std::shared_ptr<Logic::StatisticManager> _stats;
    // Declared before the scene so that the units' views go after it.
    ORV::Battle::Testing::HeadlessViews _views;
    std::unique_ptr<Logic::PlayerFactory> _factory;
    std::unique_ptr<Logic::BotDataFactory> _botData;
    Platform::Engine::FrameTime _routineTime;
    Platform::Engine::RoutineRunner _routines{_routineTime};
    Platform::Random::Generator _engine;
    std::vector<std::string> _userIds;
    // The placement views' tweens, which go after the scene.
    Platform::Tween::TweenPlayer _tweens;
    bool _placementViews = false;
    Platform::DI::DiContainer _container;
    std::shared_ptr<MessageGate> _gate;
    bool _simulate = false;
    std::shared_ptr<BattleSimulation> _simulation;
    Platform::Reactive::CompositeDisposable _script;
    bool _fighting = false;
    std::unique_ptr<RigIntro> _intro;
    // The seat's touch script, ticked before the scene's controllers read the pointer.
    std::unique_ptr<TouchScriptPlayer> _touches;
    bool _readyWhenPlayed = false;
    std::unique_ptr<RoomMessageRecorder> _recorder;
    // The round of the seat's last round start.
    std::int32_t _round = 0;

public:
    std::size_t Refused() const { return _gate ? _gate->Refused() : 0; }
};

}  // namespace ORV::Battle::Controllers::Testing
