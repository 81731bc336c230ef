#pragma once
// The master's judging for tests, until the battle session client brings the game controllers.
// Preparation: at each round start it sets every seat's summons, castle and shop and arms the
// preparation timer (co-op: pick turns, one seat per team at a time, each turn as long as the
// round's preparation, the whole preparation twice that); the preparation ends when every seat
// is ready or the timer runs out. Fight: after each of the master's ticks it says whether the
// round ends now and at which frame (a castle at 0, the fight's time limit less the dropped
// frames, an abort the loop raised); the side with the larger floored castle percentage wins.
// Battle: it ends when a side's wins, or its wins and the draws, reach the win count, or at the
// round cap.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/logic/battle_enums.h"
#include "battle/loop/battle_controller.h"
#include "battle/payloads/global_payloads.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Logic {
class BattleManager;
class Player;
class Teams;
}  // namespace ORV::Battle::Logic

namespace ORV::Battle::Testing {

// Outside: the master ended the round for a reason the simulation does not know (a test's hand).
enum class RoundEndReason { CastleDown, TimeLimit, Abort, Outside };

struct RoundVerdict {
    std::int32_t LastFrame = 0;
    Logic::WinnerType Winner = Logic::WinnerType::Nobody;
    RoundEndReason Reason = RoundEndReason::TimeLimit;
};

class Referee {
public:
    Referee(std::int32_t winsToWin, std::int32_t roundCap) : _winsToWin(winsToWin), _roundCap(roundCap) {}

    // ---- preparation (times in battle-clock ms)
    // Every seat's summons, castle, readiness, pick and shop for `round`; the round-start
    // messages to send, one per seat in the manager's order. `engine`: the master's own
    // generator (shops never draw from the shared one).
    std::vector<std::shared_ptr<Payloads::PlayerStartRoundData>> StartRound(
        std::int32_t round, const Logic::BattleContext& context, Logic::BattleManager& manager, Logic::Teams& teams,
        std::int32_t selfId, Platform::Random::Generator& engine, std::int32_t nowMs);
    // A seat pressed ready; the pick messages that follows (co-op: the turn goes to the teammate).
    std::vector<std::shared_ptr<Payloads::PlayerPickedData>> OnFightReady(std::int32_t playerId, std::int32_t nowMs);
    // Pick turns that ran out by `nowMs` count as ready (co-op).
    std::vector<std::shared_ptr<Payloads::PlayerPickedData>> Tick(std::int32_t nowMs);
    bool PreparationOver(std::int32_t nowMs) const;
    bool AllReady() const;
    // Each seat's summons for the next round, by whether its side won this one.
    void FinishRound(const RoundVerdict& verdict, std::int32_t round, const Logic::BattleContext& context,
                     Logic::BattleManager& manager) const;

    // ---- fight
    // `aborted`: the loop raised an abort since the last call.
    std::optional<RoundVerdict> Judge(const Logic::BattleController& loop, const Logic::BattleContext& context,
                                      bool aborted) const;
    void Record(const RoundVerdict& verdict);

    bool BattleOver() const;
    // Nobody while the battle goes on or when both sides won as often.
    Logic::WinnerType BattleWinner() const;
    std::int32_t Wins(Logic::WinnerType side) const;
    const std::vector<RoundVerdict>& Rounds() const { return _rounds; }

private:
    struct PickTurn {
        Logic::Player* Seat = nullptr;
        std::int32_t EndsAt = 0;
    };
    std::vector<std::shared_ptr<Payloads::PlayerPickedData>> SetReady(Logic::Player& seat, std::int32_t nowMs);
    Logic::Player* Find(std::int32_t playerId) const;

    std::int32_t _winsToWin;
    std::int32_t _roundCap;
    std::vector<RoundVerdict> _rounds;
    Logic::BattleManager* _manager = nullptr;
    Logic::Teams* _teams = nullptr;
    bool _coop = false;
    std::int32_t _prepareEndsAt = 0;
    std::int32_t _pickMs = 0;
    std::vector<PickTurn> _turns;
};

}  // namespace ORV::Battle::Testing
