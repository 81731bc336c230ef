#include "battle/loop/testing/referee.h"

namespace ORV::Battle::Testing {

namespace {

using Logic::Team;
using Logic::WinnerType;

// The side with more castle left wins; equal castles are a draw.
WinnerType ByCastles(const Logic::BattleController& loop) {
    const std::int32_t blue = loop.CastleHp(Team::Blue);
    const std::int32_t red = loop.CastleHp(Team::Red);
    if (blue == red) return WinnerType::Nobody;
    return blue > red ? WinnerType::Blue : WinnerType::Red;
}

}  // namespace

std::optional<RoundVerdict> Referee::Judge(const Logic::BattleController& loop, const Logic::BattleContext& context,
                                           bool aborted) const {
    const std::int32_t frame = context.Round.Frame;
    if (frame == 0) return std::nullopt;
    if (loop.CastleDownFrame() >= 0) {
        return RoundVerdict{loop.CastleDownFrame(), ByCastles(loop), RoundEndReason::CastleDown};
    }
    const std::int32_t limit =
        context.GetFrames(context.GetFightDuration(context.Round.Index)) - context.DropRoundFrames;
    if (frame - 1 >= limit) return RoundVerdict{frame - 1, ByCastles(loop), RoundEndReason::TimeLimit};
    if (aborted) return RoundVerdict{frame - 1, ByCastles(loop), RoundEndReason::Abort};
    return std::nullopt;
}

void Referee::Record(const RoundVerdict& verdict) { _rounds.push_back(verdict); }

std::int32_t Referee::Wins(WinnerType side) const {
    std::int32_t wins = 0;
    for (const RoundVerdict& round : _rounds) wins += round.Winner == side ? 1 : 0;
    return wins;
}

bool Referee::BattleOver() const {
    return Wins(WinnerType::Blue) >= _winsToWin || Wins(WinnerType::Red) >= _winsToWin ||
           static_cast<std::int32_t>(_rounds.size()) >= _roundCap;
}

WinnerType Referee::BattleWinner() const {
    if (!BattleOver()) return WinnerType::Nobody;
    const std::int32_t blue = Wins(WinnerType::Blue);
    const std::int32_t red = Wins(WinnerType::Red);
    if (blue == red) return WinnerType::Nobody;
    return blue > red ? WinnerType::Blue : WinnerType::Red;
}

}  // namespace ORV::Battle::Testing
