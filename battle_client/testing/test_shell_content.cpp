// The test shell's battle of a content and the default battle of a scene load: the players and
// bots from the content's tables, the seat's scripted squads and the simulated frames' digests.
#include "battle_client/testing/test_shell.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "battle/buffs/battle_content_check.h"
#include "battle/controllers/battle_manager.h"
#include "battle/controllers/league_bots.h"
#include "battle/controllers/teams.h"
#include "battle/digest/state_digest.h"
#include "battle/grid/battleground_geometry.h"
#include "battle/grid/testing/grid_fakes.h"
#include "battle/loop/battle_simulation.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/players/player.h"
#include "battle/results/fight_results_manager.h"
#include "battle/results/logic_utils.h"
#include "battle/talents/talent_content_check.h"
#include "battle/time/battle_time_manager.h"
#include "battle/units/testing/unit_fakes.h"
#include "battle_client/matching/content_battle_parts.h"
#include "battle_client/matching/matching_controller.h"
#include "battle_client/testing/internal/test_shell_battle.h"
#include "core/events/streams.h"
#include "data/facts/battle_settings.h"
#include "data/storage/storage.h"
#include "data/tables/cards.h"
#include "data/tables/game_settings.h"
#include "platform/di/di_container.h"
#include "platform/engine/frame_driver.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Streams::Core::Streams;

// The two checks run in this order because the talent check takes the buffs the first one refused.
// Both results stay in _battle until DefaultBattleSetup copies them into the simulation's setup,
// so a content has to be given before its battle is set up.
void TestShell::PlayContent(ShellContent content) {
    if (ORV::Data::Storage* storage = content.Content.Storage) {
        const auto buffs = Talents::Effects::CheckBuffKinds(*storage, storage->CheckContent());
        _battle->RefusedBuffs = buffs.RefusedBuffs;
        _battle->RefusedTalents = Talents::CheckTalentRows(*storage, buffs.RefusedBuffs).RefusedTalents;
    }
    // A null _content means that no content was chosen; RaiseSquad, PlayTouches and
    // DefaultBattleSetup test for that before they read it.
    _content = std::make_unique<ShellContent>(std::move(content));
}

// The seat's squad for the round, as the rig raises it.
void TestShell::RaiseSquad(std::int32_t round) {
    if (!_content || _content->Rounds.empty() || !_battle->Context) return;
    const std::int32_t self = SelfId();
    const Logic::RoomPlayerInfo* seat = nullptr;
    // The seat has to carry our user id and a BotId of 0, so a bot seat under the same id is
    // passed over.
    for (const auto& info : _battle->Context->RoomInfo.Players) {
        if (info.UserId == self && info.BotId == 0) seat = &info;
    }
    if (seat == nullptr) return;
    // The round is clamped into the list: with three rounds given, round 5 plays index 2 again and
    // a negative round plays index 0. The empty check above keeps size() - 1 from wrapping around.
    const auto& units =
        _content->Rounds[std::min<std::size_t>(static_cast<std::size_t>(std::max(round, 0)), _content->Rounds.size() - 1)];
    Streams::Raise(NetGlobalEvent::SquadUpdate,
                   SquadUpdateOf(units, self, static_cast<Logic::Team>(seat->TeamId), seat->Order));
}

// Builds the touch player for the scene's slots and own player controller, or leaves
// _battle->Touches null when the content has no touches or no storage, or the scene lacks either
// object.
void TestShell::PlayTouches(Platform::DI::DiContainer& scene) {
    // The old player goes before TouchesReads is emptied, since TouchesReads holds the shared
    // pointers to the objects that player was built from.
    _battle->Touches.reset();
    _battle->TouchesReads.clear();
    if (!_content || !_content->Touches || _content->Content.Storage == nullptr) return;
    auto slots = scene.TryResolve<Grid::SlotManager>();
    auto player = scene.TryResolve<PlayerController>();
    if (!slots || !player) return;
    // The player below is handed dereferenced objects, so the shared pointers are stored here to
    // keep those objects alive as long as it runs.
    _battle->TouchesReads = {slots, player, _content->Touches};
    ORV::Data::Storage* storage = _content->Content.Storage;
    // The time is read from the current frame driver at each call, and is 0 while there is no
    // driver.
    TouchScriptDeps deps{*_content->Touches, *slots, *player, [] {
                             auto* driver = Platform::Engine::FrameDriver::Current();
                             return driver != nullptr ? driver->Time().Time : 0.0;
                         }};
    // The table is looked up on each call rather than once; a missing table and an unknown id both
    // give null.
    deps.Cards = [storage](std::int32_t id) -> const ServerData::Cards* {
        const auto* table = storage->Cards();
        return table != nullptr ? table->Find(id) : nullptr;
    };
    // Without the game settings or the battle settings, the drag offset and the start distance
    // keep the defaults of TouchScriptDeps.
    if (const auto* game = storage->GameSettings()) deps.DragOffset = game->DragOffset;
    if (const auto* settings = _content->Content.Settings) deps.StartTouchDistance = settings->StartTouchDistance;
    // DefaultBattleSetup makes a camera only for a tutorial phase on a battleground, so this
    // pointer can be null. That setup has to come first for its camera to be the one used here.
    deps.Camera = _battle->Camera.get();
    deps.OnRoundPlayed = [this] {
        // ReadyWhenPlayed holds the user id to report ready, 0 for nobody. It is cleared before
        // Ready is called, so one request leads to one call even if the callback runs again.
        const std::int32_t self = _battle->ReadyWhenPlayed;
        _battle->ReadyWhenPlayed = 0;
        if (self != 0) Ready(self);
    };
    _battle->Touches = std::make_unique<TouchScriptPlayer>(std::move(deps));
}

// At the start of each frame the scene's loop simulates; a round played again from its start
// keeps the second play.
void TestShell::OnSimulatedFrame(std::int32_t frame) {
    const auto simulation = _battle->Simulation.lock();
    if (_rounds.empty() || !simulation) return;
    RigRound& round = _rounds.back();
    // Frame 0 starts the list over. After a replay the list holds just the second play, and a
    // digest's index is its frame number as long as the frames arrive in sequence from 0.
    if (frame == 0) round.Digests.clear();
    Digest::StateDigest digest(Digest::DigestScope::Shared);
    simulation->Write(digest);
    round.Digests.push_back(digest.Value());
}

// The result flow of a client without a tutorial, quests or a battle pass, its own won rounds
// counted from the battle's end.
Logic::FightResultServices TestShell::ResultServices(ORV::Data::Storage& storage, const std::shared_ptr<Logic::Teams>& teams) {
    Logic::FightResultServices services;
    services.Storage = &storage;
    services.HardTutorialFinished = [] { return true; };
    // The closures hold the teams weakly, so the services do not keep them alive; once the teams
    // are gone, or have no own player, both closures answer 0.
    std::weak_ptr<Logic::Teams> players = teams;
    services.ProfileRatingMax = [players] {
        const auto held = players.lock();
        return held && held->Self != nullptr ? held->Self->RatingMax : 0;
    };
    // The history is read when the count is asked for, so rounds added after this setup are
    // included. Three rounds in _history of which IsWinner accepts two give 2.
    services.WinRoundsCount = [this, players] {
        const auto held = players.lock();
        if (!held || held->Self == nullptr) return 0;
        const Logic::Player& self = *held->Self;
        return static_cast<std::int32_t>(std::count_if(_history.begin(), _history.end(), [&self](Logic::WinnerType round) {
            return Logic::LogicUtils::IsWinner(round, self);
        }));
    };
    if (const auto settings = _main.TryResolve<ORV::Data::BattleSettings>()) {
        services.FightFinishWindowDelay = settings->FightFinishWindowDelay;
    }
    return services;
}

Logic::BattleManager* TestShell::Manager() const { return _battle->Manager.get(); }

// Fills the context's seats, then builds the manager, the player factory, the bots, the teams and
// the results in the order they need each other. What the shell's other methods read later is also
// stored in _battle.
SessionBattleSetup TestShell::DefaultBattleSetup(const std::shared_ptr<Logic::BattleContext>& context) {
    const std::int32_t self = SelfId();
    std::vector<Logic::BattleSeat> seats;
    for (const auto& seat : context->RoomInfo.Players) {
        // A seat's castle level is raised to at least 1, so a seat that came with 0 plays as level
        // 1.
        seats.push_back({seat.UserId, static_cast<Logic::Team>(seat.TeamId), seat.Order, std::max(1, seat.CastleLevel), 1000});
    }
    context->SetSeats(seats, self);
    auto manager = std::make_shared<Logic::BattleManager>();
    // Bot seats get their records from the content's bots, as every client of the room makes them.
    auto storage = _main.Resolve<ORV::Data::Storage>();
    // The shell's own factory makes the players unless the content has a storage; then a factory
    // over that content's cards and shop rules takes its place. The lookup refers to the content's
    // storage, which has to outlive the factory.
    Logic::PlayerFactory* players = &_battle->Factory;
    if (_content && _content->Content.Storage != nullptr) {
        ORV::Data::Storage& pack = *_content->Content.Storage;
        Logic::PlayerFactory::CardLookup cards = [&pack](std::int32_t id) -> const ServerData::Cards* {
            const auto* table = pack.Cards();
            return table != nullptr ? table->Find(id) : nullptr;
        };
        _battle->ContentFactory = std::make_unique<Logic::PlayerFactory>(ContentShopRules(pack), cards, nullptr);
        players = _battle->ContentFactory.get();
    }
    _battle->Bots = std::make_unique<Logic::BotDataFactory>(ContentBotServices(storage, context.get(), &_battle->Engine));
    std::vector<Logic::LeagueBots> leagues = Logic::LeagueBotsOf(*storage);
    // The teams' callback keeps this raw pointer, so _battle->Bots has to live as long as the
    // teams may create a bot.
    Logic::BotDataFactory* factory = _battle->Bots.get();
    auto teams = std::make_shared<Logic::Teams>(
        *manager, *context, *players,
        [factory](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
            return factory->CreateByRoomPlayerInfo(seat, rating, max);
        },
        std::move(leagues), self);
    SessionBattleSetup setup;
    setup.Battle.Context = context;
    // A tutorial fight gets its phase's director, as the session's own battles do.
    if (const auto matching = _main.TryResolve<MatchingController>()) setup.TutorialPhase = matching->Phase();
    // A tutorial's dialogs ask for drags of one cell: its cells are wide enough for a finger
    // moving one cell to start a drag (BattleSettings.StartTouchDistance, in world units).
    float cell = 1.0f;
    // The cell is twice the start distance but never below 1: a distance of 0.8 gives cells of
    // 1.6, and 0.3 would give 0.6 and so stays at 1.
    if (const auto settings = _main.TryResolve<ORV::Data::BattleSettings>(); settings && setup.TutorialPhase) {
        cell = std::max(cell, 2.0f * settings->StartTouchDistance);
    }
    // Only a content with a storage gets a field and a simulation here; otherwise this method
    // leaves those parts of the setup at their defaults.
    if (_content && _content->Content.Storage != nullptr) {
        setup.Battle.Battleground = std::make_shared<Grid::NumericBattleground>(
            context->FieldSize, Platform::Math::Vector3{0, 0, 0}, cell, cell);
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
        // Each simulated frame comes back to OnSimulatedFrame, which adds its digest to the latest
        // round.
        simulation.OnFrame = [this](std::int32_t frame) { OnSimulatedFrame(frame); };
        // The master's bot seats play the battle the scene computes.
        setup.Players = players;
    }
    // The camera of an earlier battle is dropped first, so a battle without a tutorial phase
    // leaves none behind.
    _battle->Camera.reset();
    if (setup.TutorialPhase && setup.Battle.Battleground) {
        // A phone's portrait screen over the whole field: the dialogs' hands have screen points.
        auto camera = std::make_shared<Views::CameraState>();
        camera->ScreenWidth = 1080;
        camera->ScreenHeight = 1920;
        // The camera stands over the middle of the field. With 8 rows, 6 columns and cells of 1.6
        // the size is 12.8 and the position is 4.8, 6.4.
        camera->OrthographicSize = static_cast<float>(context->Rows()) * cell;
        camera->Position = {static_cast<float>(context->Cols()) * cell / 2, static_cast<float>(context->Rows()) * cell / 2, -10.0f};
        setup.Camera = _battle->Camera = camera;
    }
    setup.Manager = manager;
    _battle->Manager = manager;
    setup.Teams = teams;
    _battle->Teams = teams;
    setup.Results = _battle->Results = std::make_shared<Logic::FightResultsManager>(ResultServices(*storage, teams));
    setup.Engine = &_battle->Engine;
    setup.SelfId = self;
    setup.WinRoundsCount = 2;
    // The mobs are copied into the closure, so each call returns the same list even if another
    // content is chosen later.
    if (_content && !_content->Mobs.empty()) setup.GenerateMobs = [mobs = _content->Mobs] { return mobs; };
    AskRelayRoom(setup, _relay);
    return setup;
}

}  // namespace ORV::Battle::Controllers::Testing
