#include "battle_client/testing/test_shell.h"

#include <algorithm>
#include <set>

#include "battle/bots/bot_data_factory.h"
#include "battle/buffs/battle_content_check.h"
#include "battle/digest/state_digest.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/loop/battle_simulation.h"
#include "battle/players/player.h"
#include "battle/talents/talent_content_check.h"
#include "battle/time/battle_time_manager.h"
#include "battle/units/testing/unit_fakes.h"
#include "core/events/server_event.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/units/unit_handle.h"
#include "core/events/sync_event.h"
#include "battle/players/player_factory.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/network/custom_photon_types_provider.h"
#include "core/env/app_context.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "data/tables/bots.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "data/tables/leagues.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/random/generator.h"
#include "platform/relay/room_client.h"
#include "ui/screens/ui_controller.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::UIController;

inline constexpr const char* BaseSceneName = "Base";

struct TestShell::Battle {
    Logic::PlayerFactory Factory{{2, 2.0f}, nullptr};
    Platform::Random::Generator Engine{1};
    std::shared_ptr<Logic::BattleContext> Context;
    std::unique_ptr<Logic::BotDataFactory> Bots;
    // With a content: the players' factory of its shop rules and cards, the scene's simulation,
    // and the rows the content check refused.
    std::unique_ptr<Logic::PlayerFactory> ContentFactory;
    std::weak_ptr<BattleSimulation> Simulation;
    std::set<std::int32_t> RefusedBuffs;
    std::set<std::int32_t> RefusedTalents;
};

TestShell::TestShell(Platform::DI::DiContainer& main, Platform::Relay::IRoomClient& relay, BattleSetupMaker makeSetup)
    : _main(main), _relay(relay), _makeSetup(std::move(makeSetup)), _battle(std::make_unique<Battle>()) {
    auto* driver = Platform::Engine::FrameDriver::Current();
    if (driver == nullptr) throw std::logic_error("TestShell: no frame driver");
    CustomPhotonTypesProvider::Register(_relay);
    auto& scenes = driver->Scenes();
    auto app = _main.Resolve<ORV::Project::AppContext>();
    if (!scenes.IsRegistered(CoreGameplaySceneName)) {
        auto battle = CoreGameplaySceneBuilder(
            &_main,
            [this] {
                _battle->Context = _main.Resolve<Logic::BattleContext>();
                SessionBattleSetup setup = _makeSetup ? _makeSetup(_battle->Context) : DefaultBattleSetup(_battle->Context);
                if (!setup.Battle.StopRoom) {
                    auto matching = _main.Resolve<MatchingController>();
                    setup.Battle.StopRoom = [matching] { matching->PhotonManager().Stop(); };
                }
                return setup;
            },
            [this](Platform::DI::DiContainer& scene) { _battle->Simulation = scene.TryResolve<BattleSimulation>(); });
        scenes.Register(std::string(CoreGameplaySceneName), [this, battle, app](Platform::Engine::Scene& scene) {
            battle(scene);
            _sceneLoads.emplace_back(CoreGameplaySceneName);
            app->AppPhase.SetValue(ORV::Project::AppPhase::Battle);
            Streams::Raise(SceneEvent::BattleLoaded);
            _announce = true;
            _fighting = false;
            _started = false;
            _rounds.clear();
            _winner = Logic::WinnerType::Nobody;
            PlaySeat();
        });
        scenes.Register(BaseSceneName, [this, app](Platform::Engine::Scene&) {
            _sceneLoads.emplace_back(BaseSceneName);
            app->AppPhase.SetValue(ORV::Project::AppPhase::Base);
            Streams::Raise(SceneEvent::BaseLoaded);
        });
    }
    _relay.SetSceneLoader([](const std::string& scene) {
        if (auto* current = Platform::Engine::FrameDriver::Current()) current->Scenes().LoadScene(scene);
    });
    Streams::AddRange(
        _subscriptions,
        Streams::Subscribe(UiEvent::LoadCoreGameplay,
                           [this] {
                               if (_relay.IsMasterClient()) _relay.LoadLevel(std::string(CoreGameplaySceneName));
                           }),
        Streams::Subscribe(UiEvent::LoadBase,
                           [] {
                               if (auto* current = Platform::Engine::FrameDriver::Current()) {
                                   current->Scenes().LoadScene(BaseSceneName);
                               }
                           }),
        Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreen, [this](const UIController::ScreenQuery& q) { Open(q.ScreenType, q.Context, false); }),
        Streams::Subscribe<UIController::ScreenQuery>(
            UiEvent::OpenScreenUnique, [this](const UIController::ScreenQuery& q) { Open(q.ScreenType, q.Context, true); }),
        Streams::Subscribe<UIController::CloseScreenRequest>(
            UiEvent::CloseScreen, [this](const UIController::CloseScreenRequest& r) { Close(std::get<0>(r)); }),
        Streams::Subscribe<UIController::OpenedScreensCallback>(
            UiEvent::GetOpenedScreens, [this](const UIController::OpenedScreensCallback& answer) {
                std::vector<ScreenType> types;
                for (const auto& screen : _screens) types.push_back(screen.Type);
                if (answer) answer(types);
            }));
    driver->AddTickable(*this);
}

void TestShell::PlaySeat() {
    _seat.Clear();
    const std::int32_t self = SelfId();
    Streams::AddRange(
        _seat,
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartBattleData>>(
            NetPlayerEvent::BattleStarted,
            [this](const std::shared_ptr<Payloads::PlayerStartBattleData>&) {
                _started = true;
                Streams::Raise(UiEvent::FinishIntro);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerStartRoundData>>(
            NetGlobalEvent::RoundStarted,
            [this, self](const std::shared_ptr<Payloads::PlayerStartRoundData>& data) {
                if (data->PlayerId != self) return;
                if (_content) RaiseSquad(data->RoundIndex);
                if (_battle->Context->IsDuel() || data->IsPicked) Streams::Raise(NetGlobalEvent::FightReady, self);
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerPickedData>>(
            NetGlobalEvent::PlayerPicked,
            [self](const std::shared_ptr<Payloads::PlayerPickedData>& data) {
                if (data->PlayerId == self && data->IsPicked) Streams::Raise(NetGlobalEvent::FightReady, self);
            }),
        Streams::Subscribe(NetGlobalEvent::RoundPreparationFinished,
                           [this] {
                               _fighting = true;
                               _aborted = false;
                               if (_content) {
                                   // The scene's simulation runs the fight and tells its units.
                                   _rounds.push_back({});
                                   _rounds.back().Index = _battle->Context->Round.Index;
                                   return;
                               }
                               _battle->Context->Round.Frame = 0;
                               Streams::Raise(SyncEvent::BattleUnitsReady, std::vector<Logic::UnitHandle>{});
                           }),
        Streams::Subscribe(ServerEvent::AbortBattleRound, [this] { _aborted = true; }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerEndRoundData>>(
            NetPlayerEvent::RoundFinished,
            [this](const std::shared_ptr<Payloads::PlayerEndRoundData>& data) {
                _fighting = false;
                const auto simulation = _battle->Simulation.lock();
                if (!_content || _rounds.empty() || !data || !simulation) return;
                // The simulation heard the round's end first and played up to its last frame.
                RigRound& round = _rounds.back();
                Digest::StateDigest digest(Digest::DigestScope::Shared);
                simulation->Write(digest);
                round.Digests.push_back(digest.Value());
                round.LastFrame = data->Frame - 1;
                if (!data->RoundHistory.empty()) round.Winner = data->RoundHistory.back();
                round.BlueCastle = simulation->Loop().CastleHp(Logic::Team::Blue);
                round.RedCastle = simulation->Loop().CastleHp(Logic::Team::Red);
                round.End = round.BlueCastle <= 0 || round.RedCastle <= 0 ? RigRoundEnd::Castle
                            : _aborted                                   ? RigRoundEnd::Abort
                                                                         : RigRoundEnd::Time;
            }),
        Streams::Subscribe<std::shared_ptr<Payloads::PlayerBattleFinishData>>(
            NetPlayerEvent::BattleFinish, [this](const std::shared_ptr<Payloads::PlayerBattleFinishData>& data) {
                if (_finished) return;
                _finished = true;
                _fighting = false;
                _winner = data->BattleWinnerType;
                auto name = [](Logic::WinnerType w) {
                    switch (w) {
                        case Logic::WinnerType::Blue: return std::string("Blue");
                        case Logic::WinnerType::Red: return std::string("Red");
                        case Logic::WinnerType::Nobody: return std::string("Nobody");
                    }
                    return std::string("?");
                };
                _result = "winner " + name(data->BattleWinnerType) + ", rounds";
                for (const auto winner : data->RoundHistory) _result += " " + name(winner);
            }));
}

TestShell::~TestShell() {
    _seat.Dispose();
    _subscriptions.Dispose();
    _relay.SetSceneLoader(nullptr);
    if (auto* driver = Platform::Engine::FrameDriver::Current()) driver->RemoveTickable(*this);
}

void TestShell::Open(ScreenType type, std::any context, bool unique) {
    if (unique && IsOpen(type)) return;
    _opened.push_back(type);
    if (type == ScreenType::PopupAlert) {
        if (const auto* alert = std::any_cast<AlertContext>(&context)) _alerts.push_back(*alert);
    }
    _screens.push_back({type, std::move(context)});
}

void TestShell::Close(ScreenType type) {
    if (type == ScreenType::Undefined) {
        if (!_screens.empty()) _screens.pop_back();
        return;
    }
    _screens.erase(std::remove_if(_screens.begin(), _screens.end(), [type](const ShellScreen& s) { return s.Type == type; }),
                   _screens.end());
}

bool TestShell::IsOpen(ScreenType type) const {
    return std::any_of(_screens.begin(), _screens.end(), [type](const ShellScreen& s) { return s.Type == type; });
}

std::int32_t TestShell::SelfId() const { return _main.Resolve<ORV::Data::UserInfo>()->Id.Value(); }

void TestShell::PlayContent(ShellContent content) {
    if (ORV::Data::Storage* storage = content.Content.Storage) {
        const auto buffs = Talents::Effects::CheckBuffKinds(*storage, storage->CheckContent());
        _battle->RefusedBuffs = buffs.RefusedBuffs;
        _battle->RefusedTalents = Talents::CheckTalentRows(*storage, buffs.RefusedBuffs).RefusedTalents;
    }
    _content = std::make_unique<ShellContent>(std::move(content));
}

// The seat's squad for the round, its unique ids from the top of the seat's wide range as the
// rig's, which the shop's draws do not reach.
void TestShell::RaiseSquad(std::int32_t round) {
    if (!_content || _content->Rounds.empty() || !_battle->Context) return;
    const std::int32_t self = SelfId();
    const Logic::RoomPlayerInfo* seat = nullptr;
    for (const auto& info : _battle->Context->RoomInfo.Players) {
        if (info.UserId == self && info.BotId == 0) seat = &info;
    }
    if (seat == nullptr) return;
    const auto& units =
        _content->Rounds[std::min<std::size_t>(static_cast<std::size_t>(std::max(round, 0)), _content->Rounds.size() - 1)];
    const std::int32_t top = 100000 * Logic::Player::UniqIdGroup(static_cast<Logic::Team>(seat->TeamId), seat->Order) + 99999;
    std::vector<Payloads::SquadUnitInfo> squad;
    for (std::size_t i = 0; i < units.size(); ++i) {
        Payloads::SquadUnitInfo info;
        info.UniqId = top - static_cast<std::int32_t>(i);
        info.CardUnitId = units[i].Card;
        info.LevelIndex = units[i].Level;
        info.OwnerId = self;
        info.IsStationary = units[i].Stationary;
        info.Coords = units[i].Cell;
        squad.push_back(info);
    }
    Streams::Raise(NetGlobalEvent::SquadUpdate,
                   Payloads::SquadUpdateData::Create(self, static_cast<std::int32_t>(squad.size()), squad));
}

// At the start of each frame the scene's loop simulates; a round played again from its start
// keeps the second play.
void TestShell::OnSimulatedFrame(std::int32_t frame) {
    const auto simulation = _battle->Simulation.lock();
    if (_rounds.empty() || !simulation) return;
    RigRound& round = _rounds.back();
    if (frame == 0) round.Digests.clear();
    Digest::StateDigest digest(Digest::DigestScope::Shared);
    simulation->Write(digest);
    round.Digests.push_back(digest.Value());
}

void TestShell::Tick() {
    if (_fighting && _battle->Context && !_content) ++_battle->Context->Round.Frame;
    if (!_announce || !_battle->Context) return;
    _announce = false;
    // The client controller's announcement, until it exists.
    const std::int32_t self = SelfId();
    for (const auto& seat : _battle->Context->RoomInfo.Players) {
        if (seat.UserId != self || seat.BotId != 0) continue;
        auto ready = std::make_shared<Payloads::PlayerReadyData>();
        ready->PlayerId = self;
        ready->Nick = "player " + std::to_string(self);
        ready->PhotonUserId = std::to_string(self);
        ready->Team = seat.TeamId;
        ready->CoopOrder = seat.Order;
        ready->CastleLevel = std::max(1, seat.CastleLevel);
        ready->Rating = 1000;
        ready->RatingMax = 1000;
        Streams::Raise(NetGlobalEvent::PlayerReady, ready);
        return;
    }
}

SessionBattleSetup TestShell::DefaultBattleSetup(const std::shared_ptr<Logic::BattleContext>& context) {
    const std::int32_t self = SelfId();
    std::vector<Logic::BattleSeat> seats;
    for (const auto& seat : context->RoomInfo.Players) {
        seats.push_back({seat.UserId, static_cast<Logic::Team>(seat.TeamId), seat.Order, std::max(1, seat.CastleLevel), 1000});
    }
    context->SetSeats(seats, self);
    auto manager = std::make_shared<Logic::BattleManager>();
    // Bot seats get their records from the content's bots, as every client of the room makes them.
    auto storage = _main.Resolve<ORV::Data::Storage>();
    Logic::PlayerFactory* players = &_battle->Factory;
    if (_content && _content->Content.Storage != nullptr) {
        ORV::Data::Storage& pack = *_content->Content.Storage;
        Logic::ShopRules shop{2, 2.0f};
        if (const auto* game = pack.GameSettings()) {
            shop = {game->SameUnitsLimit, game->RollWeightDivider > 0 ? game->RollWeightDivider : 1.0f};
        }
        Logic::PlayerFactory::CardLookup cards = [&pack](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = pack.Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        _battle->ContentFactory = std::make_unique<Logic::PlayerFactory>(shop, cards, nullptr);
        players = _battle->ContentFactory.get();
    }
    Logic::BotDataServices bots;
    bots.Context = context.get();
    bots.BotRow = [storage](std::int32_t id) -> const ServerData::Bot* {
        const auto* table = storage->Bots();
        return table != nullptr ? table->Find(id) : nullptr;
    };
    bots.DefaultBot = [storage]() -> const ServerData::Bot* {
        const auto* settings = storage->GameSettings();
        return settings != nullptr ? settings->DefaultBot() : nullptr;
    };
    bots.HasCard = [storage](std::int32_t id) {
        const auto* cards = storage->Cards();
        return cards != nullptr && cards->Find(id) != nullptr;
    };
    bots.Engine = &_battle->Engine;
    _battle->Bots = std::make_unique<Logic::BotDataFactory>(std::move(bots));
    std::vector<Logic::LeagueBots> leagues;
    for (const ServerData::Leagues* league : storage->SortedLeagues()) {
        Logic::LeagueBots entry{league->Rating, {}};
        for (const auto& info : league->Bots) {
            if (info != nullptr && info->Bot() != nullptr) entry.BotIds.push_back(info->Bot()->Id);
        }
        leagues.push_back(std::move(entry));
    }
    Logic::BotDataFactory* factory = _battle->Bots.get();
    auto teams = std::make_shared<Logic::Teams>(
        *manager, *context, *players,
        [factory](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
            return factory->CreateByRoomPlayerInfo(seat, rating, max);
        },
        std::move(leagues), self);
    SessionBattleSetup setup;
    setup.Battle.Context = context;
    if (_content && _content->Content.Storage != nullptr) {
        setup.Battle.Battleground = std::make_shared<Grid::NumericBattleground>(
            context->FieldSize, Platform::Math::Vector3{0, 0, 0}, 1.0f, 1.0f);
        setup.Battle.Indicators = std::make_shared<ORV::Battle::Testing::FakeIndicatorPool>();
        SimulationSetup& simulation = setup.Battle.Simulation;
        simulation.Content = _content->Content.Storage;
        simulation.Clock = _main.Resolve<Managers::BattleTimeManager>().get();
        simulation.SelfId = self;
        simulation.Skeleton = _content->Content.Skeleton;
        simulation.RefusedBuffs = _battle->RefusedBuffs;
        simulation.RefusedTalents = _battle->RefusedTalents;
        simulation.UnitViews = [](const ServerData::Cards&) -> std::unique_ptr<Logic::IUnitView> {
            return std::make_unique<ORV::Battle::Testing::CountingUnitView>();
        };
        simulation.OnFrame = [this](std::int32_t frame) { OnSimulatedFrame(frame); };
    }
    setup.Manager = manager;
    setup.Teams = teams;
    setup.Engine = &_battle->Engine;
    setup.SelfId = self;
    setup.WinRoundsCount = 2;
    Platform::Relay::IRoomClient* relay = &_relay;
    setup.IsRelayMaster = [relay] { return relay->IsMasterClient(); };
    setup.MasterActor = [relay] {
        if (const auto room = relay->CurrentRoom()) {
            for (const auto& player : room->Players) {
                if (player.IsMasterClient) return player.ActorNumber;
            }
        }
        return 0;
    };
    setup.UserIdOf = [relay](int actor) {
        if (const auto room = relay->CurrentRoom()) {
            if (const auto* player = room->Find(actor)) return player->UserId;
        }
        return std::string();
    };
    setup.RelayPlayers = [relay] {
        std::vector<Logic::RelayRoomPlayer> players;
        if (const auto room = relay->CurrentRoom()) {
            for (const auto& player : room->Players) players.push_back({player.UserId, player.IsMasterClient});
        }
        return players;
    };
    return setup;
}

}  // namespace ORV::Battle::Controllers::Testing
