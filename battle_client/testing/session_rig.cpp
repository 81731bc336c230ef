#include "battle_client/testing/session_rig.h"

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
#include "battle_client/gate/message_gate.h"
#include "battle_client/install/session_battle_installer.h"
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
#include "platform/engine/routine_runner.h"
#include "platform/engine/time.h"
#include "net/commands/command_base.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/relay/in_process_room.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

struct SessionRig::Room {
    Platform::Relay::InProcessRoom Relay;
    // With a relay: every seat's client, in seat order, and the peers stepped with them.
    std::vector<std::unique_ptr<Platform::Relay::RelayRoomClient>> RoomClients;
    std::vector<IRigPeer*> Peers;
    // Rows the content check refused, alike for every client.
    std::set<std::int32_t> RefusedBuffs;
    std::set<std::int32_t> RefusedTalents;
};

namespace {

// The context as battle_sim fills it from a content pack.
std::shared_ptr<Logic::BattleContext> ContentBattle(const RigOptions& options, const Logic::IBattleClock& clock) {
    const RigContent& content = options.Content;
    std::vector<ORV::Battle::Testing::ContentBattleSeat> seats;
    for (const auto& seat : options.Seats) seats.push_back({seat.Id, seat.Team, seat.Order, seat.Bot});
    return ORV::Battle::Testing::MakeContentBattle({*content.Storage, *content.Settings, *content.Tweaks}, options.Mode,
                                                   options.Seed, seats, clock);
}

}  // namespace

class SessionRig::Client final : public Platform::Relay::IOnEventCallback {
public:
    // `seat`: the seat this client plays; `index`: the client's place in the room (its actor - 1).
    // `autoBot`: in a battle of bots only, the bot row that plays this client's own seat.
    Client(const RigOptions& options, std::size_t seat, std::size_t index, Room& room, std::int32_t autoBot = 0)
        : _seat(options.Seats[seat]),
          _index(index),
          _autoBot(autoBot),
          _watch(options.Watch),
          _dumpRound(options.DumpRound),
          _dumpFrame(options.DumpFrame),
          _onFinish(index == 0 ? options.OnFinish : nullptr),
          _room(room.Relay),
          _roomClient(room.RoomClients.empty() ? nullptr : room.RoomClients[index].get()),
          _relay(_roomClient != nullptr ? static_cast<Platform::Relay::IRelayClient&>(*_roomClient) : room.Relay.Join()),
          _engine(static_cast<std::uint32_t>(options.Seed)),
          _simulate(options.Content.Storage != nullptr) {
        Platform::ClientContext::Scope scope(_context);
        _driver = std::make_unique<Platform::Engine::FrameDriver>(_clock);
        std::vector<Logic::BattleSeat> seats;
        for (const auto& seat : options.Seats) {
            seats.push_back({seat.Id, seat.Team, seat.Order, 1, 1000});
            if (seat.Bot == 0) _userIds.push_back(SessionRig::UserIdOf(seat.Id));
        }
        Logic::ShopRules shop{2, 2.0f};
        Logic::PlayerFactory::CardLookup cards;
        if (_simulate) {
            _battle = ContentBattle(options, _battleClock);
            ORV::Data::Storage& storage = *options.Content.Storage;
            if (const auto* game = storage.GameSettings()) {
                shop = {game->SameUnitsLimit, game->RollWeightDivider > 0 ? game->RollWeightDivider : 1.0f};
            }
            cards = [&storage](std::int32_t id) -> const ServerData::Cards* {
                const auto* table = storage.Cards();
                return table != nullptr ? table->Find(id) : nullptr;
            };
        } else {
            _battle = std::make_shared<Logic::BattleContext>(ORV::Battle::Testing::SampleRules(), _battleClock);
            auto fill = ORV::Battle::Testing::SampleFill(options.Mode, options.Seed);
            for (const auto& seat : options.Seats) {
                Logic::RoomPlayerInfo info;
                info.UserId = seat.Id;
                info.TeamId = static_cast<std::int32_t>(seat.Team);
                info.Order = seat.Order;
                info.CastleLevel = 1;
                fill.RoomInfo.Players.push_back(info);
            }
            if (const std::string reason = _battle->Fill(fill); !reason.empty()) throw std::invalid_argument(reason);
        }
        _battle->SetSeats(seats, _seat.Id);
        Logic::PlayerFactory::BotFactory bots;
        Logic::Teams::BotReadyFactory botReady = [](const Logic::RoomPlayerInfo&, std::int32_t, std::int32_t) {
            return Payloads::PlayerReadyData{};
        };
        std::vector<Logic::LeagueBots> leagues;
        if (_simulate) {
            ORV::Data::Storage& storage = *options.Content.Storage;
            // Bot seats are built from their rows alike on every client; only the master's play.
            if (index == 0) {
                bots = [this, &options]() -> std::unique_ptr<Logic::IBotBehaviour> {
                    return std::make_unique<Logic::BotBehaviour>(BotServicesOf(options));
                };
            }
            Logic::BotDataServices data;
            data.Context = _battle.get();
            data.BotRow = [&storage](std::int32_t id) -> const ServerData::Bot* {
                const auto* table = storage.Bots();
                return table != nullptr ? table->Find(id) : nullptr;
            };
            data.DefaultBot = [&storage]() -> const ServerData::Bot* {
                const auto* settings = storage.GameSettings();
                return settings != nullptr ? settings->DefaultBot() : nullptr;
            };
            data.HasCard = [cards](std::int32_t id) { return cards(id) != nullptr; };
            data.Engine = &_engine;
            _botData = std::make_unique<Logic::BotDataFactory>(std::move(data));
            botReady = [this](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
                return _botData->CreateByRoomPlayerInfo(seat, rating, max);
            };
            leagues = ORV::Battle::Testing::LeagueBotsOf(storage);
        }
        _factory = std::make_unique<Logic::PlayerFactory>(shop, cards, std::move(bots));
        auto manager = std::make_shared<Logic::BattleManager>();
        _manager = manager;
        auto teams = std::make_shared<Logic::Teams>(*manager, *_battle, *_factory, std::move(botReady),
                                                    std::move(leagues), _seat.Id);
        _teams = teams;
        if (options.Views && _simulate) {
            _views = options.Views({index, _seat.Id, _seat.Team, _battle.get(), manager.get(), [] { return false; }});
        }
        if (options.Statistics && index == 0) {
            _stats = std::make_shared<Logic::StatisticManager>(*_battle, manager->Arena, _seat.Id,
                                                               [this] { return static_cast<float>(_clock.Now()); });
        }

        CustomPhotonTypesProvider::Register(_relay);
        NetworkUtils::Attach(&_relay);
        NetworkUtils::SetInterestGroups(static_cast<int>(_seat.Team), _seat.Order);
        _relay.AddCallbackTarget(*this);

        SessionBattleSetup setup;
        setup.Battle.Context = _battle;
        setup.Manager = manager;
        setup.Teams = teams;
        setup.Engine = &_engine;
        setup.SelfId = _seat.Id;
        setup.WinRoundsCount = options.WinRounds;
        setup.Statistics = _stats;
        setup.IsRelayMaster = [this] { return _relay.IsMasterClient(); };
        setup.MasterActor = [this] { return MasterActor(); };
        setup.UserIdOf = [this](int actor) { return RelayUserId(actor); };
        if (_simulate) {
            setup.Battle.Battleground = std::make_shared<Grid::NumericBattleground>(
                _battle->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
            setup.Battle.Indicators = std::make_shared<ORV::Battle::Testing::FakeIndicatorPool>();
            SimulationSetup& simulation = setup.Battle.Simulation;
            simulation.Content = options.Content.Storage;
            simulation.Clock = &_battleClock;
            simulation.SelfId = _seat.Id;
            simulation.Skeleton = options.Content.Skeleton;
            simulation.UnitViews = [attack = options.Content.AttackAnimation](
                                       const ServerData::Cards& card) -> std::unique_ptr<Logic::IUnitView> {
                return std::make_unique<ORV::Battle::Testing::CountingUnitView>(
                    attack ? attack(card) : std::string(Logic::DefaultAttackAnimation));
            };
            if (_views.UnitViews) simulation.UnitViews = _views.UnitViews;
            simulation.LoopViews = _views.Loop.get();
            simulation.RefusedBuffs = room.RefusedBuffs;
            simulation.RefusedTalents = room.RefusedTalents;
            simulation.OnFrame = [this](std::int32_t frame) { OnSimulatedFrame(frame); };
        }
        setup.RelayPlayers = [this] {
            std::vector<Logic::RelayRoomPlayer> players;
            if (_roomClient != nullptr) {
                // Only the seats' clients are the battle's players; anyone else in the room is not.
                if (const auto view = _roomClient->CurrentRoom())
                    for (const auto& player : view->Players)
                        if (std::find(_userIds.begin(), _userIds.end(), player.UserId) != _userIds.end())
                            players.push_back({player.UserId, player.IsMasterClient});
                return players;
            }
            for (std::size_t i = 0; i < _userIds.size(); ++i) {
                players.push_back({_userIds[i], static_cast<int>(i) + 1 == _room.MasterActorNumber()});
            }
            return players;
        };
        SessionBattleInstaller::Install(_container, setup);
        _container.Initialize();
        _driver->AddTickable(_container);
        _gate = _container.Resolve<MessageGate>();
        if (_simulate) _simulation = _container.Resolve<BattleSimulation>();
        Script();

    }

    // The room is full and the scene loaded: the client announces itself.
    void Announce() {
        Platform::ClientContext::Scope scope(_context);
        auto ready = std::make_shared<Payloads::PlayerReadyData>();
        if (_autoBot != 0 && _botData) {
            // Its bot's deck and nick; the master's bot plays it once the teams are seated.
            Logic::RoomPlayerInfo info;
            info.UserId = _seat.Id;
            info.BotId = _autoBot;
            info.TeamId = static_cast<std::int32_t>(_seat.Team);
            info.Order = _seat.Order;
            info.CastleLevel = 1;
            *ready = _botData->CreateByRoomPlayerInfo(info, 1000, 1000);
            ready->IsBot = false;
        }
        ready->PlayerId = _seat.Id;
        if (_autoBot == 0) ready->Nick = "player " + std::to_string(_seat.Id);
        ready->PhotonUserId = _userIds[_index];
        ready->Team = static_cast<std::int32_t>(_seat.Team);
        ready->CoopOrder = _seat.Order;
        ready->CastleLevel = 1;
        ready->Rating = 1000;
        ready->RatingMax = 1000;
        Streams::Raise(NetGlobalEvent::PlayerReady, ready);
    }

    ~Client() override {
        Platform::ClientContext::Scope scope(_context);
        _relay.RemoveCallbackTarget(*this);
        _script.Dispose();
        // The bots (the players own them) go before the routines they run on.
        for (const auto& player : _manager->Players) player->Dispose();
        _routines.Clear();
        _driver->RemoveTickable(_container);
        _container.Dispose();
        NetworkUtils::Attach(nullptr);
        _simulation.reset();
        _gate.reset();
        _driver.reset();
    }

    void OnEvent(const Platform::Relay::EventData& event) override {
        Platform::ClientContext::Scope scope(_context);
        _gate->OnEvent(event);
    }

    void Frame() {
        Platform::ClientContext::Scope scope(_context);
        _clock.Advance(1.0 / 60.0);
        _battleClock.Now = static_cast<std::int32_t>(std::llround(_clock.Now() * 1000.0));
        if (_fighting && !_simulate) ++_battle->Round.Frame;
        _routineTime.UnscaledTime = _clock.Now();
        _routineTime.Time = _routineTime.UnscaledTime;
        _routines.BeginFrame();
        _routines.RunUpdate();
        if (_views.Frame) _views.Frame(_battleClock.Now);
        _driver->RunFrame();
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
        ORV::Data::Storage& storage = *options.Content.Storage;
        auto slots = _container.Resolve<Grid::SlotManager>();
        auto state = _container.Resolve<Payloads::SharedState>();
        auto mobs = _container.Resolve<Logic::MobsManager>();
        Logic::BotServices s;
        s.Context = _battle.get();
        s.Slots = slots.get();
        s.Cards = [&storage](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = storage.Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        s.BotRow = [&storage](std::int32_t id) -> const ServerData::Bot* {
            const auto* table = storage.Bots();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        s.Settings = storage.BotSettings();
        s.IsSelf = [this](std::int32_t id) { return id == _seat.Id; };
        s.RoundHistory = [state] { return state->RoundHistory; };
        s.TeammateSquad = [this, state](const Logic::Player& bot) -> const std::vector<Payloads::SquadUnitInfo>* {
            const auto teams = _container.Resolve<Logic::Teams>();
            const Logic::Player* mate = teams->GetTeammate(bot);
            const auto* seat = mate != nullptr ? state->GetState(mate->PlayerId) : nullptr;
            return seat != nullptr ? &seat->SquadInfo : nullptr;
        };
        s.IsDeadUnit = [manager = _manager.get()](std::int32_t uniqId) {
            for (auto handle : manager->DeadUnits) {
                const auto* unit = manager->Get(handle);
                if (unit != nullptr && unit->UniqId == uniqId) return true;
            }
            return false;
        };
        s.LivingMobs = [manager = _manager.get(), mobs](const std::function<void(const Logic::Coords&)>& each) {
            for (auto handle : mobs->Mobs) {
                if (const auto* unit = manager->Get(handle)) each(unit->LogicCoords);
            }
        };
        s.Units = &_manager->Arena;
        s.Routines = &_routines;
        s.Engine = &_engine;
        if (const auto* game = storage.GameSettings()) {
            s.FightUndoDelayMin = game->BotFightUndoDelay->Min();
            s.FightUndoDelayMax = game->BotFightUndoDelay->Max();
            s.ThinkingTimeMin = game->BotThinkingTime->Min();
            s.ThinkingTimeMax = game->BotThinkingTime->Max();
        }
        s.SmilesCount = static_cast<std::int32_t>(options.Content.Settings->Smiles.size());
        return s;
    }

    int MasterActor() const {
        if (_roomClient == nullptr) return _room.MasterActorNumber();
        if (const auto view = _roomClient->CurrentRoom())
            for (const auto& player : view->Players)
                if (player.IsMasterClient) return player.ActorNumber;
        return 0;
    }

    std::string RelayUserId(int actor) const {
        if (_roomClient != nullptr) {
            const auto view = _roomClient->CurrentRoom();
            const auto* player = view ? view->Find(actor) : nullptr;
            return player != nullptr ? player->UserId : std::string();
        }
        return actor >= 1 && actor <= static_cast<int>(_userIds.size()) ? _userIds[static_cast<std::size_t>(actor - 1)]
                                                                        : std::string();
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
        if (!_seat.Idle) Streams::Raise(NetGlobalEvent::FightReady, _seat.Id);
    }

    // The seat's squad for the round. Its unique ids come from the top of the seat's wide range,
    // which the shop's draws do not reach, so they pass the gates of the other clients.
    void RaiseSquad(std::int32_t round) {
        if (_seat.Rounds.empty()) return;
        const auto& units = _seat.Rounds[std::min<std::size_t>(static_cast<std::size_t>(round), _seat.Rounds.size() - 1)];
        const std::int32_t top = 100000 * Logic::Player::UniqIdGroup(_seat.Team, _seat.Order) + 99999;
        std::vector<Payloads::SquadUnitInfo> squad;
        for (std::size_t i = 0; i < units.size(); ++i) {
            Payloads::SquadUnitInfo info;
            info.UniqId = top - static_cast<std::int32_t>(i);
            info.CardUnitId = units[i].Card;
            info.LevelIndex = units[i].Level;
            info.OwnerId = _seat.Id;
            info.IsStationary = units[i].Stationary;
            info.Coords = units[i].Cell;
            squad.push_back(info);
        }
        Streams::Raise(NetGlobalEvent::SquadUpdate,
                       Payloads::SquadUpdateData::Create(_seat.Id, static_cast<std::int32_t>(squad.size()), squad));
    }

    // What the client controller and the placement will do for the seat.
    void Script() {
        Streams::AddRange(
            _script,
            Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
                NetPlayerEvent::BattleStarted,
                [](const std::shared_ptr<Payloads::PlayerStartBattleData>&) { Streams::Raise(UiEvent::FinishIntro); }),
            Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
                NetGlobalEvent::RoundStarted,
                [this](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                    if (data->PlayerId != _seat.Id) return;
                    ++Result.RoundsStarted;
                    _round = data->RoundIndex;
                    RaiseSquad(data->RoundIndex);
                    if (_battle->IsDuel() || data->IsPicked) Ready();
                }),
            Streams::Subscribe<std::shared_ptr<Payloads::SquadUpdateData>>(
                NetGlobalEvent::SquadUpdate,
                [this](const std::shared_ptr<Payloads::SquadUpdateData>& data) {
                    std::string line = "player " + std::to_string(data->PlayerId) + " round " +
                                       std::to_string(_round) + ":";
                    for (const auto& unit : data->Squad) line += " " + std::to_string(unit.UniqId);
                    Result.Squads.push_back(std::move(line));
                }),
            Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
                NetGlobalEvent::PlayerPicked,
                [this](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                    if (data->PlayerId == _seat.Id && data->IsPicked) Ready();
                }),
            Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                               [this] {
                                   _fighting = true;
                                   _aborted = false;
                                   if (_simulate) {
                                       Result.Rounds.push_back({});
                                       Result.Rounds.back().Index = _battle->Round.Index;
                                       return;
                                   }
                                   _battle->Round.Frame = 0;
                                   Streams::Raise(SyncEvent::BattleUnitsReady, std::vector<Logic::UnitHandle>{});
                               }),
            Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
                NetPlayerEvent::RoundFinished,
                [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                    _fighting = false;
                    if (!_simulate || Result.Rounds.empty() || !data) return;
                    // The simulation heard the round's end first and played up to its last frame.
                    RigRound& round = Result.Rounds.back();
                    round.Digests.push_back(SharedDigest());
                    round.LastFrame = data->Frame - 1;
                    if (!data->RoundHistory.empty()) round.Winner = data->RoundHistory.back();
                    round.BlueCastle = _simulation->Loop().CastleHp(Logic::Team::Blue);
                    round.RedCastle = _simulation->Loop().CastleHp(Logic::Team::Red);
                    round.End = round.BlueCastle <= 0 || round.RedCastle <= 0 ? RigRoundEnd::Castle
                                : _aborted                                   ? RigRoundEnd::Abort
                                                                             : RigRoundEnd::Time;
                }),
            Streams::Subscribe(ServerEvent::AbortBattleRound, [this] { _aborted = true; }),
            Streams::Subscribe(UiEvent::TeamsReady,
                               [this] {
                                   Logic::Player* self = _teams->Self;
                                   if (_autoBot == 0 || _index != 0 || self == nullptr) return;
                                   // Only its choices are the bot's: the seat stays the client's,
                                   // for the gates and for the routing of what it sends.
                                   self->ActivateBot(nullptr, false);
                                   self->IsBot = false;
                               }),
            Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
                NetPlayerEvent::BattleFinish,
                [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>& data) {
                    if (Result.Finished) return;
                    Result.Finished = true;
                    Result.Winner = data->BattleWinnerType;
                    Result.History = data->RoundHistory;
                    if (_onFinish && data) _onFinish(RigFinish{*data, *_teams, _stats.get()});
                }),
            Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
                SyncEvent::SendEsrvCommand,
                [this](const std::shared_ptr<Modules::ServerConnection::CommandBase>& command) {
                    Result.Commands.push_back(command->CommandEvent());
                }));
    }

    RigSeat _seat;
    std::size_t _index;
    std::int32_t _autoBot = 0;
    std::function<void(std::size_t, std::int32_t, std::int32_t, const Logic::FieldSnapshot&)> _watch;
    std::int32_t _dumpRound = -1;
    std::int32_t _dumpFrame = -1;
    std::function<void(const RigFinish&)> _onFinish;
    bool _aborted = false;
    Platform::Relay::InProcessRoom& _room;
    Platform::Relay::RelayRoomClient* _roomClient;
    Platform::Relay::IRelayClient& _relay;
    Platform::ClientContext _context;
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
    Platform::DI::DiContainer _container;
    std::shared_ptr<MessageGate> _gate;
    bool _simulate = false;
    std::shared_ptr<BattleSimulation> _simulation;
    Platform::Reactive::CompositeDisposable _script;
    bool _fighting = false;
    // The round of the seat's last round start.
    std::int32_t _round = 0;

public:
    std::size_t Refused() const { return _gate ? _gate->Refused() : 0; }
};

SessionRig::SessionRig(RigOptions options) : _options(std::move(options)), _room(std::make_unique<Room>()) {
    if (ORV::Data::Storage* storage = _options.Content.Storage) {
        if (_options.Content.Settings == nullptr || _options.Content.Tweaks == nullptr) {
            throw std::invalid_argument("SessionRig: a content without its battle settings and tweaks");
        }
        const auto buffs = Talents::Effects::CheckBuffKinds(*storage, storage->CheckContent());
        _room->RefusedBuffs = buffs.RefusedBuffs;
        _room->RefusedTalents = Talents::CheckTalentRows(*storage, buffs.RefusedBuffs).RefusedTalents;
    }
    if (_options.Seats.empty()) throw std::invalid_argument("SessionRig: a battle without seats");
    std::int32_t autoBot = 0;
    if (std::all_of(_options.Seats.begin(), _options.Seats.end(), [](const RigSeat& seat) { return seat.Bot != 0; })) {
        if (_options.Content.Storage == nullptr) throw std::invalid_argument("SessionRig: bots only need a content");
        // A room starts from its clients' ready messages: the first seat joins as the client its
        // bot plays, never scripted.
        RigSeat& first = _options.Seats[0];
        autoBot = first.Bot;
        first.Bot = 0;
        first.Idle = true;
        first.Rounds.clear();
    }
    if (_options.Relay.NewClient) JoinRelayRoom();
    for (std::size_t i = 0; i < _options.Seats.size(); ++i) {
        if (_options.Seats[i].Bot != 0) continue;
        _clients.push_back(std::make_unique<Client>(_options, i, _clients.size(), *_room, i == 0 ? autoBot : 0));
    }
    for (auto& client : _clients) client->Announce();
}

SessionRig::~SessionRig() {
    _clients.clear();
    _room->Peers.clear();
    _room->RoomClients.clear();
}

namespace {

// Steps the relay until the test holds; the relay may be a network one, so this waits in real
// time, with a generous ceiling.
void ServiceUntil(const std::vector<std::unique_ptr<Platform::Relay::RelayRoomClient>>& clients,
                  const std::vector<IRigPeer*>& peers, const std::function<bool()>& done, const char* what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        for (const auto& client : clients) client->Service();
        for (IRigPeer* peer : peers) peer->Service();
        if (done()) return;
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(std::string("SessionRig: ") + what);
        std::this_thread::yield();
    }
}

}  // namespace

void SessionRig::JoinRelayRoom() {
    auto& clients = _room->RoomClients;
    // One after the other, so that the seats take the actor numbers in seat order; a bot seat
    // has no client.
    for (const auto& seat : _options.Seats) {
        if (seat.Bot != 0) continue;
        clients.push_back(_options.Relay.NewClient());
        Platform::Relay::RelayRoomClient& client = *clients.back();
        client.SetUserId(UserIdOf(seat.Id));
        if (!client.ConnectToRegion(_options.Relay.Region)) throw std::runtime_error("SessionRig: no region " + _options.Relay.Region);
        ServiceUntil(clients, {}, [&] { return client.IsConnected(); }, "no connection to the relay");
        client.JoinOrCreateRoom(_options.Relay.Room, Platform::Relay::RoomOptions{0, true});
        ServiceUntil(clients, {}, [&] { return client.InRoom(); }, "the relay room was not joined");
    }
    const int seats = static_cast<int>(clients.size());
    ServiceUntil(clients, {}, [&] {
        for (const auto& client : clients)
            if (client->CurrentRoom()->PlayerCount() != seats) return false;
        return true;
    }, "the seats did not meet in the relay room");
}

void SessionRig::AddPeer(IRigPeer& peer) { _room->Peers.push_back(&peer); }

void SessionRig::RemovePeer(IRigPeer& peer) {
    _room->Peers.erase(std::remove(_room->Peers.begin(), _room->Peers.end(), &peer), _room->Peers.end());
}

void SessionRig::Exchange() {
    if (_room->RoomClients.empty()) {
        _room->Relay.Tick();
        return;
    }
    std::uint64_t stored = 0;
    for (const auto& client : _room->RoomClients) stored = std::max(stored, client->LastPublished());
    for (IRigPeer* peer : _room->Peers) stored = std::max(stored, peer->LastPublished());
    for (const auto& client : _room->RoomClients) client->SetReadLimit(stored);
    ServiceUntil(_room->RoomClients, _room->Peers, [&] {
        for (const auto& client : _room->RoomClients)
            if (client->InRoom() && client->ReadPosition() < stored) return false;
        return true;
    }, "the room's order did not reach every client");
}

bool SessionRig::Run(double maxSeconds) {
    const int frames = static_cast<int>(maxSeconds * 60.0);
    for (int frame = 0; frame < frames; ++frame) {
        for (auto& client : _clients) client->Frame();
        Exchange();
        bool all = true;
        for (const auto& client : _clients) all = all && client->Result.Finished;
        if (all) return true;
    }
    return false;
}

void SessionRig::RaiseToMaster(std::size_t from, std::uint8_t code, const std::any& content) {
    _clients.at(from)->Raise(code, content, true);
}

void SessionRig::RaiseToAll(std::size_t from, std::uint8_t code, const std::any& content) {
    _clients.at(from)->Raise(code, content, false);
}

void SessionRig::Deliver() {
    Exchange();
    for (auto& client : _clients) client->RunHub();
}

std::vector<std::uint64_t> SessionRig::Digests() const {
    std::vector<std::uint64_t> digests;
    for (const auto& client : _clients) digests.push_back(client->KeptState());
    return digests;
}

std::string SessionRig::Difference(const RigOptions& options, const std::vector<RigClientResult>& results) {
    if (results.empty()) return {};
    const auto& masterRounds = results[0].Rounds;
    for (std::size_t c = 1; c < results.size(); ++c) {
        const std::string client = " on client " + std::to_string(c);
        if (results[c].Rounds.size() != masterRounds.size()) {
            return std::to_string(results[c].Rounds.size()) + " rounds vs " + std::to_string(masterRounds.size()) + client;
        }
    }
    for (std::size_t r = 0; r < masterRounds.size(); ++r) {
        const auto& master = masterRounds[r].Digests;
        for (std::size_t c = 1; c < results.size(); ++c) {
            const auto& mine = results[c].Rounds[r].Digests;
            const std::size_t common = std::min(master.size(), mine.size());
            std::size_t frame = 0;
            while (frame < common && master[frame] == mine[frame]) ++frame;
            const std::string client = " on client " + std::to_string(c);
            const std::string where = "round " + std::to_string(masterRounds[r].Index) + " ";
            if (frame == common) {
                if (master.size() == mine.size()) continue;
                return where + std::to_string(mine.size()) + " digests vs " + std::to_string(master.size()) + client;
            }
            if (frame + 1 == master.size() || frame + 1 == mine.size()) return where + "after the round end" + client;
            RigOptions again = options;
            again.Watch = nullptr;
            again.OnFinish = nullptr;
            again.DumpRound = masterRounds[r].Index;
            again.DumpFrame = static_cast<std::int32_t>(frame);
            SessionRig replay(again);
            replay.Run(3600.0);
            const auto dumped = replay.Results();
            const std::string at = where + "frame " + std::to_string(frame) + ": ";
            if (dumped.size() <= c || dumped[0].Rounds.size() <= r || dumped[c].Rounds.size() <= r) {
                return at + "the battle played again ends otherwise" + client;
            }
            const auto& a = dumped[0].Rounds[r].Dump;
            const auto& b = dumped[c].Rounds[r].Dump;
            const std::size_t line = Digest::FirstLineApart(a, b);
            if (line == a.size() || line == b.size()) return at + "a list of another length" + client;
            return at + a[line].Field + " = " + a[line].Value + " vs " + b[line].Value + client;
        }
    }
    return {};
}

std::vector<RigClientResult> SessionRig::Results() const {
    std::vector<RigClientResult> results;
    for (const auto& client : _clients) {
        results.push_back(client->Result);
        results.back().Refused = client->Refused();
    }
    return results;
}

}  // namespace ORV::Battle::Controllers::Testing
