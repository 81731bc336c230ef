/*
 * Assembles a game controller on hand-driven clocks and a recording relay, then moves it through a
 * battle with events and frames. Incoming events pass through NetworkUtils onto the Streams hub,
 * and Pump drains them into the controller. What the controller sends back lands in the relay's
 * records, its server commands in Commands and SentCommands. The attached relay and the hub are
 * static, process-wide state, so only one bench should be alive at a time.
 */
#include "battle_client/controllers/testing/controller_bench.h"

#include <stdexcept>

#include "battle/controllers/testing/named_bots.h"
#include "battle_client/controllers/coop_game_controller.h"
#include "battle_client/controllers/duel_game_controller.h"
#include "core/battle_net/network_utils.h"
#include "core/events/streams.h"
#include "net/commands/command_base.h"

namespace ORV::Battle::Controllers::Testing {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

BenchOptions DuelBench(std::int32_t selfId) {
    BenchOptions options;
    options.Mode = Logic::FightMode::Duel;
    options.Seats = {{1, Logic::Team::Blue, 0}, {2, Logic::Team::Red, 0}};
    options.SelfId = selfId;
    return options;
}

BenchOptions CoopBench(std::int32_t selfId) {
    BenchOptions options;
    options.Mode = Logic::FightMode::Coop;
    options.Seats = {{1, Logic::Team::Blue, 0}, {2, Logic::Team::Blue, 1}, {3, Logic::Team::Red, 0},
                     {4, Logic::Team::Red, 1}};
    options.SelfId = selfId;
    return options;
}

// The relay and the command subscription are in place before Initialize, so whatever the
// controller sends or raises there is already recorded. The driver gets the controller only once
// it is initialized.
ControllerBench::ControllerBench(BenchOptions options) : Options(std::move(options)) {
    auto rules = ORV::Battle::Testing::SampleRules();
    rules.MaxRoundsCount = Options.MaxRounds;
    Context = std::make_unique<Logic::BattleContext>(rules, BattleClock);
    auto fill = ORV::Battle::Testing::SampleFill(Options.Mode, 1);
    std::vector<Logic::BattleSeat> seats;
    // Each seat is entered twice: in the fill as room data, which carries the bot id, and in the
    // list for SetSeats, which does not.
    for (const auto& seat : Options.Seats) {
        Logic::RoomPlayerInfo info;
        info.TeamId = static_cast<std::int32_t>(seat.Team);
        info.Order = seat.Order;
        info.UserId = seat.Id;
        info.BotId = seat.Bot;
        info.CastleLevel = 1;
        fill.RoomInfo.Players.push_back(info);
        seats.push_back({seat.Id, seat.Team, seat.Order, 1, 1000});
    }
    const std::string reason = Context->Fill(fill);
    // Fill reports a refusal as a non-empty text. The throw comes before the relay is attached, so
    // a failed construction, for which no destructor runs, leaves no pointer to a dead relay
    // behind.
    if (!reason.empty()) throw std::invalid_argument(reason);
    Context->SetSeats(seats, Options.SelfId);
    Teams = std::make_unique<Logic::Teams>(
        Manager, *Context, Factory,
        ORV::Battle::Testing::NamedBots(),
        std::vector<Logic::LeagueBots>{}, Options.SelfId);
    Player = std::make_unique<PlayerController>(*Context, Options.SelfId);
    Relay.Master = Options.Master;
    NetworkUtils::Attach(&Relay);
    _commands = Streams::Subscribe<std::shared_ptr<Modules::ServerConnection::CommandBase>>(
        SyncEvent::SendEsrvCommand, [this](const std::shared_ptr<Modules::ServerConnection::CommandBase>& command) {
            Commands.push_back(command->CommandEvent());
            SentCommands.push_back(command);
        });

    GameControllerDeps deps{*Context, Manager, *Teams, *Player, Guard, Engine};
    deps.WinRoundsCount = Options.WinRounds;
    deps.Mobs = &Mobs;
    deps.Results = Options.Results;
    // Read through this at call time, so a test that flips Relay.Master in mid-battle changes the
    // answer at once.
    deps.IsRelayMaster = [this] { return Relay.Master; };
    deps.RelayPlayers = [this] {
        std::vector<Logic::RelayRoomPlayer> players;
        for (const auto& seat : Options.Seats) {
            // Bots are not relay players. Only the own seat can carry the master mark; with
            // Relay.Master false nobody in the list has it.
            if (seat.Bot == 0) players.push_back({std::to_string(seat.Id), Relay.Master && seat.Id == Options.SelfId});
        }
        return players;
    };
    if (Options.Mode == Logic::FightMode::Duel) {
        Controller = std::make_unique<DuelGameController>(std::move(deps));
    } else {
        Controller = std::make_unique<CoopGameController>(std::move(deps));
    }
    Controller->Initialize();
    Driver.AddTickable(*Controller);
}

// The relay is detached last, so anything sent during the Dispose calls still reaches a live
// object; left attached, the static pointer would outlast the member.
ControllerBench::~ControllerBench() {
    Driver.RemoveTickable(*Controller);
    Controller->Dispose();
    Player->Dispose();
    NetworkUtils::Attach(nullptr);
}

void ControllerBench::Gather() {
    for (const auto& seat : Options.Seats) {
        if (seat.Bot != 0) continue;
        auto ready = std::make_shared<Payloads::PlayerReadyData>();
        ready->PlayerId = seat.Id;
        ready->Nick = "player " + std::to_string(seat.Id);
        ready->PhotonUserId = std::to_string(seat.Id);
        ready->Team = static_cast<std::int32_t>(seat.Team);
        ready->CoopOrder = seat.Order;
        ready->CastleLevel = 1;
        ready->Rating = 1000;
        ready->RatingMax = 1000;
        Deliver(Payloads::PlayerReadyData::Code, ready);
    }
    Pump();
}

void ControllerBench::OthersReadyForBattle() {
    for (const auto& seat : Options.Seats) {
        if (seat.Bot == 0 && seat.Id != Options.SelfId) Deliver(5, std::int32_t{seat.Id});
    }
    Pump();
    RunFor(1.0 / 60.0);
}

void ControllerBench::Pump() {
    // Handling an event can make the controller send again, so each pass flushes the relay first
    // and stops only when that left the hub empty. The limit turns an endless exchange of events
    // into an exception.
    for (int pass = 0; pass < 1000; ++pass) {
        Relay.Flush();
        if (Streams::IsQueueEmpty()) return;
        while (!Streams::IsQueueEmpty()) Streams::ProcessQueue();
    }
    throw std::logic_error("the hub does not run dry");
}

void ControllerBench::RunFor(double seconds) {
    // Rounds to the nearest frame: 0.05 s gives 3.5, cut to 3 frames, and anything under half a
    // frame runs none.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        Clock.Advance(1.0 / 60.0);
        Driver.RunFrame();
        Pump();
    }
}

void ControllerBench::Deliver(std::uint8_t code, const std::any& content) {
    // The sender is given as actor 2 whatever seat the content names, while the recording relay's
    // own number is 1.
    NetworkUtils::RoutePhotonEvent({code, content, 2});
}

void ControllerBench::FinishIntro() {
    Streams::Raise(UiEvent::FinishIntro);
    Pump();
}

void ControllerBench::FightStarts() {
    Streams::Raise(SyncEvent::BattleUnitsReady, std::vector<Logic::UnitHandle>{});
    Pump();
}

void ControllerBench::FightEnds(std::int32_t ownHp, std::int32_t otherHp, std::int32_t ownFull, std::int32_t otherFull) {
    // A full value of 0 is still applied; only negative ones are skipped.
    if (ownFull >= 0) Player->FullCastleHp.Value(ownFull);
    if (otherFull >= 0) Player->FullOpponentCastleHp.Value(otherFull);
    Player->CastleHp.Value(ownHp);
    Player->OpponentCastleHp.Value(otherHp);
    // Jumps to the end instead of simulating the fight: with 600 total and 60 dropped frames the
    // round stands at 540. The hit points are set before it, so the single frame that follows
    // already sees them.
    Context->Round.Frame = Controller->TotalFightFrames() - Context->DropRoundFrames;
    RunFor(1.0 / 60.0);
}

void ControllerBench::PlayRound(std::int32_t ownHp, std::int32_t otherHp, std::int32_t ownFull, std::int32_t otherFull) {
    for (const auto& seat : Options.Seats) {
        if (seat.Bot == 0) Deliver(155, std::int32_t{seat.Id});
    }
    Pump();
    FightStarts();
    FightEnds(ownHp, otherHp, ownFull, otherFull);
    // The extra 0.05 s is three frames, enough to carry the clock past the end of the pause.
    RunFor(BaseGameController::RoundPauseSeconds + 0.05);
}

Logic::Player& ControllerBench::PlayerOf(std::int32_t id) const {
    Logic::Player* player = Teams->GetPlayer(id);
    if (player == nullptr) throw std::out_of_range("no player " + std::to_string(id));
    return *player;
}

}  // namespace ORV::Battle::Controllers::Testing
