#pragma once
// One client's game controller on a hand-driven clock, for the controllers' tests: the battle's
// context, players and teams, the player controller, and a relay room of one that records what
// the controller sends and hands back what this client would receive. Other clients' messages
// are delivered as the relay would hand them over (queued on the hub).

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/mobs_manager.h"
#include "battle/controllers/teams.h"
#include "battle/logic/battle_context.h"
#include "battle/logic/testing/battle_fixtures.h"
#include "battle/players/player_factory.h"
#include "battle_client/controllers/base_game_controller.h"
#include "battle_client/controllers/fight_finish_guard.h"
#include "battle_client/controllers/player_controller.h"
#include "battle_client/controllers/testing/recording_relay_client.h"
#include "net/commands/command_base.h"
#include "platform/engine/frame_driver.h"
#include "platform/random/generator.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Logic {
class FightResultsManager;
}

namespace ORV::Battle::Controllers::Testing {

struct BenchSeat {
    std::int32_t Id = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    std::int32_t Bot = 0;
};

struct BenchOptions {
    Logic::FightMode Mode = Logic::FightMode::Duel;
    std::vector<BenchSeat> Seats{};
    std::int32_t SelfId = 0;
    bool Master = true;
    std::int32_t WinRounds = 2;
    std::int32_t MaxRounds = 3;
    // The result flow the accepted fight-finish report goes to; null: none.
    Logic::FightResultsManager* Results = nullptr;
};

// Two seats, 1 Blue and 2 Red; four seats, 1 and 2 Blue, 3 and 4 Red.
BenchOptions DuelBench(std::int32_t selfId = 1);
BenchOptions CoopBench(std::int32_t selfId = 1);

class ControllerBench {
public:
    explicit ControllerBench(BenchOptions options);
    ~ControllerBench();
    ControllerBench(const ControllerBench&) = delete;
    ControllerBench& operator=(const ControllerBench&) = delete;

    // Every human seat announces itself (seat order); the hub and the relay then run dry.
    void Gather();
    // Co-op: every other human seat tells this client it is ready for the battle, then a frame runs.
    void OthersReadyForBattle();
    // Hands over what reached this client and runs the hub until nothing is left.
    void Pump();
    // Frames of 1/60 s of real time, each followed by Pump.
    void RunFor(double seconds);
    // A room event from another client, as the relay hands it over.
    void Deliver(std::uint8_t code, const std::any& content = {});
    void FinishIntro();
    // The fight of the round begins (the units are ready).
    void FightStarts();
    // The fight reaches its last frame with these castle hit points (own side, other side).
    // Full values below 0 keep the round start's.
    void FightEnds(std::int32_t ownHp, std::int32_t otherHp, std::int32_t ownFull = -1, std::int32_t otherFull = -1);
    // The master's round start, pause and the next round start, with the castles given.
    void PlayRound(std::int32_t ownHp, std::int32_t otherHp, std::int32_t ownFull = -1, std::int32_t otherFull = -1);

    Logic::Player& PlayerOf(std::int32_t id) const;
    // Payloads of one class the controller sent, in order.
    template <class T>
    std::vector<std::shared_ptr<T>> Sent() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& raised : Relay.Sends) {
            if (const auto* payload = std::any_cast<std::shared_ptr<T>>(&raised.Content)) found.push_back(*payload);
        }
        return found;
    }

    BenchOptions Options;
    Platform::ManualClock Clock;
    Platform::Engine::FrameDriver Driver{Clock};
    ORV::Battle::Testing::ManualBattleClock BattleClock;
    std::unique_ptr<Logic::BattleContext> Context;
    Logic::BattleManager Manager;
    Logic::MobsManager Mobs;
    Logic::PlayerFactory Factory{{2, 2.0f}, nullptr};
    std::unique_ptr<Logic::Teams> Teams;
    std::unique_ptr<PlayerController> Player;
    FightFinishGuard Guard;
    Platform::Random::Generator Engine{1};
    RecordingRelayClient Relay;
    // Commands raised on the hub for the event server ("fightStarted", "fightFinish").
    std::vector<std::string> Commands;
    std::vector<std::shared_ptr<Modules::ServerConnection::CommandBase>> SentCommands;
    std::unique_ptr<BaseGameController> Controller;

private:
    Platform::Reactive::Disposable _commands;
};

}  // namespace ORV::Battle::Controllers::Testing
