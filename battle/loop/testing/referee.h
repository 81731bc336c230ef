#pragma once
// The master's judging for tests, until the battle session client brings the game controllers:
// after each of the master's ticks it says whether the round ends now and at which frame (a
// castle at 0, the fight's time limit less the dropped frames, an abort the loop raised), and it
// counts round wins up to the battle's end (a win count or the round cap).

#include <cstdint>
#include <optional>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/logic/battle_enums.h"
#include "battle/loop/battle_controller.h"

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
    std::int32_t _winsToWin;
    std::int32_t _roundCap;
    std::vector<RoundVerdict> _rounds;
};

}  // namespace ORV::Battle::Testing
