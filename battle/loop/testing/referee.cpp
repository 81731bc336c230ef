/*
 * Runs the master's side of a battle in memory: it prepares seats, times pick turns, decides when
 * a fight ends and adds up the results. StartRound has to come first in a round, because it stores
 * the manager, the teams, the mode and the deadlines that OnFightReady, Tick, AllReady and
 * PreparationOver then work on. Those objects are held by plain pointer and must outlive the
 * calls. Judge changes nothing; its verdict counts towards BattleOver and BattleWinner once the
 * caller passes it to Record, and FinishRound turns it into summons.
 */
#include "battle/loop/testing/referee.h"

#include <algorithm>
#include <cmath>

#include "battle/controllers/battle_manager.h"
#include "battle/controllers/teams.h"
#include "battle/players/player.h"
#include "battle/results/logic_utils.h"

namespace ORV::Battle::Testing {

namespace {

using Logic::Team;
using Logic::WinnerType;
using Payloads::PlayerPickedData;

// Floored in floating point, as the game controller does: 1 hit point of 150 is 0 %.
std::int32_t Percent(std::int32_t hp, std::int32_t full) {
    // A castle with no full value counts as 0 %, which also keeps the division below defined.
    if (full <= 0) return 0;
    // Keep the order of the arithmetic: 29 of 100 becomes 0.29 * 100 = 28.99..., floored to 28,
    // where integer hp * 100 / full would give 29.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(hp) / static_cast<double>(full) * 100.0));
}

// Blue goes first and Red second, the same argument order BattleWinner uses for the win counts.
WinnerType ByCastles(const Logic::BattleController& loop) {
    return Logic::LogicUtils::GetWinnerType(Percent(loop.CastleHp(Team::Blue), loop.FullCastleHp(Team::Blue)),
                                            Percent(loop.CastleHp(Team::Red), loop.FullCastleHp(Team::Red)));
}

std::int32_t Ms(float seconds) { return static_cast<std::int32_t>(seconds * 1000.0f); }

}  // namespace

std::vector<std::shared_ptr<Payloads::PlayerStartRoundData>> Referee::StartRound(
    std::int32_t round, const Logic::BattleContext& context, Logic::BattleManager& manager, Logic::Teams& teams,
    std::int32_t selfId, Platform::Random::Generator& engine, std::int32_t nowMs) {
    // Kept for the calls between rounds' starts, which take only a player id or a time.
    _manager = &manager;
    _teams = &teams;
    _coop = context.IsCoop();
    // Turns left from the last round would otherwise run out in this one.
    _turns.clear();
    _pickMs = Ms(context.GetPrepareDuration(round));
    // With a 10 s preparation starting at 0 a duel ends at 10000 and co-op at 20000, room for two
    // full turns one after the other.
    _prepareEndsAt = nowMs + (_coop ? 2 * _pickMs : _pickMs);
    std::vector<Logic::Player*> picked;
    if (_coop) picked = teams.GetPickedPlayers();
    const Logic::Player* self = manager.GetPlayer(selfId);
    std::vector<std::shared_ptr<Payloads::PlayerStartRoundData>> messages;
    for (const auto& owned : manager.Players) {
        Logic::Player& seat = *owned;
        // Taken before the seat is changed, so the formulas below see the summons carried over
        // from the last round.
        const Logic::SummonSeat summons{seat.Team, seat.CoopOrder, seat.Summons.Value(),
                                        manager.GetAlivePlayerUnitsCount(seat)};
        // The duel's formulas are by side as the master sees it; co-op uses the player's for all.
        const bool opponent = !_coop && self != nullptr && seat.Team != self->Team;
        seat.Summons.Value(opponent ? context.GetOpponentStartRoundSummons(round, summons)
                                    : context.GetPlayerStartRoundSummons(round, summons));
        seat.CastleHp.Value(opponent ? context.GetOpponentCastleHp(round) : context.GetPlayerCastleHp(round));
        seat.IsReadyForFight = false;
        if (_coop) {
            seat.IsPicked = std::find(picked.begin(), picked.end(), &seat) != picked.end();
            // First turns end halfway through the co-op preparation. In a duel no turn is armed
            // and IsPicked stays as it was.
            if (seat.IsPicked) _turns.push_back({&seat, nowMs + _pickMs});
        }
        // The shop must be filled before the message is made, since the message carries ShopData.
        seat.FillBattleShop(nullptr, engine);
        messages.push_back(Payloads::PlayerStartRoundData::Create(seat.PlayerId, round, seat.IsPicked, seat.ShopData));
    }
    return messages;
}

Logic::Player* Referee::Find(std::int32_t playerId) const {
    return _manager != nullptr ? _manager->GetPlayer(playerId) : nullptr;
}

// In a duel readiness is just a flag and no message follows; co-op passes the turn on through
// SetReady. An id with no seat changes nothing.
std::vector<std::shared_ptr<PlayerPickedData>> Referee::OnFightReady(std::int32_t playerId, std::int32_t nowMs) {
    Logic::Player* seat = Find(playerId);
    if (seat == nullptr) return {};
    if (!_coop) {
        seat->IsReadyForFight = true;
        return {};
    }
    return SetReady(*seat, nowMs);
}

// Shared by a player's own press and by a turn running out, so both end a turn the same way. A
// teammate who is already ready gets no new turn, which is what ends the exchange.
std::vector<std::shared_ptr<PlayerPickedData>> Referee::SetReady(Logic::Player& seat, std::int32_t nowMs) {
    std::vector<std::shared_ptr<PlayerPickedData>> messages;
    seat.IsReadyForFight = true;
    seat.IsPicked = false;
    // Without this the finished turn would stay in the list beside the teammate's new one.
    std::erase_if(_turns, [&seat](const PickTurn& turn) { return turn.Seat == &seat; });
    messages.push_back(PlayerPickedData::Create(seat.PlayerId, false));
    Logic::Player* mate = _teams != nullptr ? _teams->GetTeammate(seat) : nullptr;
    if (mate != nullptr && !mate->IsReadyForFight) {
        // The teammate's turn is a whole one, however late in the preparation it starts.
        mate->IsPicked = true;
        _turns.push_back({mate, nowMs + _pickMs});
        messages.push_back(PlayerPickedData::Create(mate->PlayerId, true));
    }
    return messages;
}

std::vector<std::shared_ptr<PlayerPickedData>> Referee::Tick(std::int32_t nowMs) {
    std::vector<std::shared_ptr<PlayerPickedData>> messages;
    for (std::size_t i = 0; i < _turns.size();) {
        // A turn that ends exactly at nowMs has run out.
        if (_turns[i].EndsAt > nowMs || !_turns[i].Seat->IsPicked) {
            ++i;
            continue;
        }
        auto more = SetReady(*_turns[i].Seat, nowMs);
        messages.insert(messages.end(), more.begin(), more.end());
        // SetReady erases from and appends to _turns, so the old index means nothing afterwards;
        // the scan starts again. It still ends, because a seat made ready is given no further turn
        // in the round.
        i = 0;
    }
    return messages;
}

// False before the first StartRound. With a manager that has no players it is true, as all_of is
// on an empty range.
bool Referee::AllReady() const {
    if (_manager == nullptr) return false;
    return std::all_of(_manager->Players.begin(), _manager->Players.end(),
                       [](const auto& seat) { return seat->IsReadyForFight; });
}

bool Referee::PreparationOver(std::int32_t nowMs) const { return AllReady() || nowMs >= _prepareEndsAt; }

void Referee::FinishRound(const RoundVerdict& verdict, std::int32_t round, const Logic::BattleContext& context,
                          Logic::BattleManager& manager) const {
    for (const auto& seat : manager.Players) {
        const bool won = Logic::LogicUtils::IsWinner(verdict.Winner, *seat);
        // Adds to what the seat has left, so this must run before the next StartRound reads the
        // carried summons.
        seat->Summons.Value(seat->Summons.Value() + context.GetFinishRoundSummons(won, round, false));
        seat->RoundFinished();
    }
}

// The order of the checks sets the priority: a fallen castle beats the time limit, and the limit
// beats an abort raised in the same tick.
std::optional<RoundVerdict> Referee::Judge(const Logic::BattleController& loop, const Logic::BattleContext& context,
                                           bool aborted) const {
    const std::int32_t frame = context.Round.Frame;
    // Nothing has been simulated yet, so there is no last frame to name.
    if (frame == 0) return std::nullopt;
    if (loop.CastleDownFrame() >= 0) {
        // Reports the frame of the fall itself, which may lie before the frame the clock has
        // reached by now.
        return RoundVerdict{loop.CastleDownFrame(), ByCastles(loop), RoundEndReason::CastleDown};
    }
    const std::int32_t limit =
        context.GetFrames(context.GetFightDuration(context.Round.Index)) - context.DropRoundFrames;
    // Round.Frame is one past the last frame, hence the - 1. A tick can jump beyond the limit, so
    // the test is >= and the verdict names the frame reached, not the limit.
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
    // Draws bring the end nearer for both sides but count for neither.
    const std::int32_t draws = Wins(WinnerType::Nobody);
    const std::int32_t most = std::max(Wins(WinnerType::Blue), Wins(WinnerType::Red));
    // With two wins needed, one Blue win and one draw make 1 + 1 = 2 and end the battle, though
    // Blue won only once.
    return most + draws >= _winsToWin || static_cast<std::int32_t>(_rounds.size()) >= _roundCap;
}

WinnerType Referee::BattleWinner() const {
    if (!BattleOver()) return WinnerType::Nobody;
    // Compares win counts with the function used for castle percentages; draws take no part here.
    return Logic::LogicUtils::GetWinnerType(Wins(WinnerType::Blue), Wins(WinnerType::Red));
}

}  // namespace ORV::Battle::Testing
