/*
 * Answers rule questions about one battle from its content rules, the room and the seats. Fill has
 * to succeed first: it picks the field size, seeds the shared generator, sanitizes the boosts and
 * pads the round lists that the per-round getters index. SetSeats then supplies what the castle
 * and team answers need, and OnRoundStarted moves the round on. Most per-round getters choose a
 * list with the tutorial ahead of co-op and the league last, and read it through RowOf. The boost
 * checks by clock compare the time since StartRoundFightTime with the sanitized timers.
 */
#include "battle/logic/battle_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "core/battle_net/network_utils.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

namespace {

// Pads a round list to `count` rows with its last row; false for an empty list.
bool Complete(std::vector<RoundRow>& rows, std::int32_t count, const char* name) {
    // There is no last row to repeat in an empty list, so the caller has to refuse the battle.
    // With 3 rows and a count of 5, rows 3 and 4 become copies of row 2; a list longer than the
    // count is left alone.
    if (rows.empty()) return false;
    if (static_cast<std::int32_t>(rows.size()) < count) {
        Platform::Log::Warning(std::string("#logic# ") + name + " has " + std::to_string(rows.size()) +
                               " rounds of " + std::to_string(count) + "; the last one repeats");
        rows.resize(static_cast<std::size_t>(count), rows.back());
    }
    return true;
}

// A float product truncated toward zero, saturating instead of overflowing.
std::int32_t Truncate(float value) {
    // The limit is 2^31, the first float above the int32 range. The negated test also catches NaN,
    // which fails both sign checks and gives 0; 3e9 gives INT32_MAX.
    if (!(std::fabs(value) < 2147483648.0f)) return value > 0 ? INT32_MAX : (value < 0 ? INT32_MIN : 0);
    return static_cast<std::int32_t>(value);
}

// Differs from Truncate below zero: -1.5 gives -2 here and -1 there.
std::int32_t Floor(float value) { return Truncate(std::floor(value)); }

}  // namespace

// The clock is held by reference and must outlive the context.
BattleContext::BattleContext(BattleRules rules, const IBattleClock& clock) : _rules(std::move(rules)), _clock(clock) {}

// Members are written as the checks proceed, so after a non-empty answer the flags and the room
// are already set although the battle is not playable.
std::string BattleContext::Fill(const BattleFill& fill) {
    IsBotFight = fill.IsBotFight;
    IsTutorialFight = fill.IsTutorialFight;
    RoomInfo = fill.RoomInfo;
    _ratingMax = fill.RatingMax;
    _castleLevel = fill.CastleLevel;
    nlohmann::json room;
    RoomInfo.ToJson(room);
    // With the replace handler, invalid UTF-8 in the room's strings is substituted; the default
    // handler would throw from dump.
    Modules::Network::NetworkUtils::Log("RoomInfo = " +
                                        room.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));

    const auto mode = RoomInfo.FightMode;
    if (mode != Logic::FightMode::Duel && mode != Logic::FightMode::Coop) return "unknown fight mode";
    // Cleared first, so a mode without an entry in the rules fails the size check below instead of
    // keeping an earlier size.
    FieldSize = {};
    for (const auto& info : _rules.FightModes) {
        if (info.FightMode == mode) {
            FieldSize = {info.Cols, info.Rows};
            break;
        }
    }
    if (FieldSize.x <= 0 || FieldSize.y <= 0) return "no field size for the fight mode";
    if (FieldSize.y % 2 != 0) return "the field has an odd number of rows";

    Rand.Seed(RoomInfo.Seed);
    BattleShopLimit = IsCoop() ? _rules.CoopBattleShopLimit : _rules.BattleShopLimit;

    int warnings = 0;
    _boost = (IsCoop() ? _rules.CoopBoost : _rules.DuelBoost).Sanitized(&warnings);
    if (warnings > 0) Platform::Log::Warning("#logic# unusable boost settings read as no boost");

    // For a tutorial this is the size of its own list, so Complete can only refuse an empty list
    // there and never pads.
    const std::int32_t rounds = GeMaxRoundsCount();
    if (IsTutorialFight) {
        if (!Complete(_rules.TutorialRounds, rounds, "the tutorial")) return "the tutorial has no rounds";
    } else {
        if (rounds <= 0) return "no rounds";
        // Taken before the padding below, because LeagueRowsGiven has to tell given rows from
        // repeated ones.
        _leagueRows = _rules.LeagueRounds.size();
        // Co-op needs the league list too: GetOpponentStartRoundSummons falls back to it whatever
        // the mode.
        if (!Complete(_rules.LeagueRounds, rounds, "the league")) return "the league has no rounds";
        if (IsCoop() && !Complete(_rules.CoopRounds, rounds, "the co-op list")) return "co-op has no rounds";
    }
    return {};
}

void BattleContext::SetSeats(std::vector<BattleSeat> seats, std::int32_t selfId) {
    _seats = std::move(seats);
    // Reset first, so an id that matches no seat leaves no local player. The position is stored
    // rather than a pointer, and the first match wins.
    _self.reset();
    for (std::size_t i = 0; i < _seats.size(); ++i) {
        if (_seats[i].PlayerId == selfId) {
            _self = i;
            break;
        }
    }
}

void BattleContext::OnRoundStarted(std::int32_t roundIndex) {
    Round.Index = roundIndex;
    Round.Frame = 0;
    DropRoundFrames = 0;
}

std::optional<Logic::Team> BattleContext::SelfTeam() const {
    if (!_self) return std::nullopt;
    return _seats[*_self].Team;
}

// Without a local player SelfTeam is empty, which compares unequal to Blue, so the answer is
// false.
bool BattleContext::NormalAutoPositions() const { return SelfTeam() == Logic::Team::Blue; }

const std::vector<RoundRow>& BattleContext::OwnRounds() const {
    if (IsTutorialFight) return _rules.TutorialRounds;
    return IsCoop() ? _rules.CoopRounds : _rules.LeagueRounds;
}

const RoundRow& BattleContext::RowOf(const std::vector<RoundRow>& rows, std::int32_t r) const {
    // Static, so the returned reference stays valid after the call.
    static const RoundRow empty;
    if (rows.empty()) return empty;
    // Fill made every reachable round present; anything else reads the last row.
    const auto index = std::clamp<std::int32_t>(r, 0, static_cast<std::int32_t>(rows.size()) - 1);
    // With 5 rows, round 7 reads row 4 and round -1 reads row 0.
    return rows[static_cast<std::size_t>(index)];
}

float BattleContext::GetFightDuration(std::int32_t r) const { return RowOf(OwnRounds(), r).FightTimer; }

float BattleContext::GetEndRoundPopupDuration(std::int32_t r) const {
    if (!IsTutorialFight) return 1;
    return RowOf(_rules.TutorialRounds, r).EndRoundPopupLifetime;
}

float BattleContext::GetUiPrepareDuration(std::int32_t r) const {
    if (IsTutorialFight || _rules.InfinitePreparation) return MaxValue;
    return RowOf(IsCoop() ? _rules.CoopRounds : _rules.LeagueRounds, r).PreparationTimer;
}

float BattleContext::GetPrepareDuration(std::int32_t r) const {
    // Repeats the check of GetUiPrepareDuration so that nothing is added to MaxValue. Otherwise
    // the popup counts as 1, so a preparation timer of 30 gives 31.
    if (IsTutorialFight || _rules.InfinitePreparation) return MaxValue;
    return GetUiPrepareDuration(r) + GetEndRoundPopupDuration(r);
}

std::int32_t BattleContext::CastleHp(std::int32_t level) const {
    return _rules.CastleHpForLevel ? _rules.CastleHpForLevel(level) : 0;
}

// Co-op adds the teammate's and the player's castle points and scales the sum by the round's
// modifier: 1000 and 500 at 1.5 give 2250. Other battles outside the tutorial scale the player's
// points by the modifier of the league for their rating.
std::int32_t BattleContext::GetPlayerCastleHp(std::int32_t r) const {
    if (IsCoop() && !IsTutorialFight) {
        // A missing teammate counts 0, as among the opponents.
        std::int32_t teammateLevelHp = 0;
        if (_self) {
            for (std::size_t i = 0; i < _seats.size(); ++i) {
                if (i != *_self && _seats[i].Team == _seats[*_self].Team) teammateLevelHp = CastleHp(_seats[i].CastleLevel);
            }
        }
        const float sum = static_cast<float>(teammateLevelHp) + static_cast<float>(CastleHp(_castleLevel));
        return Floor(RowOf(_rules.CoopRounds, r).RoundMod * sum);
    }
    if (IsTutorialFight) return RowOf(_rules.TutorialRounds, r).PlayerCastleHp;
    const auto* league = _rules.LeagueRoundsFor ? _rules.LeagueRoundsFor(_ratingMax) : &_rules.LeagueRounds;
    // A null league or a round outside its given rows leaves the points unscaled.
    const float mod = league != nullptr && r >= 0 && r < LeagueRowsGiven(*league)
                          ? (*league)[static_cast<std::size_t>(r)].CastleHpMod
                          : 1.0f;
    return Truncate(mod * static_cast<float>(CastleHp(_castleLevel)));
}

// Sums the seats of the other teams, leaving out the mobs; without a local player the sum is 0,
// since no team can be called the opponent.
std::int32_t BattleContext::GetOpponentCastleHp(std::int32_t r) const {
    if (IsTutorialFight) return RowOf(_rules.TutorialRounds, r).EnemyCastleHp;
    std::int64_t sum = 0;
    if (_self) {
        const auto own = _seats[*_self].Team;
        for (const auto& seat : _seats) {
            if (seat.Team == own || seat.Team == Logic::Team::Mob) continue;
            float mod = 1.0f;
            // In co-op the seats stay unscaled here, because the round's modifier is applied once
            // to the total below. In a duel each opponent is scaled by the league of its own
            // rating.
            if (!IsCoop()) {
                const auto* league =
                    _rules.LeagueRoundsFor ? _rules.LeagueRoundsFor(seat.RatingMax) : &_rules.LeagueRounds;
                if (league != nullptr && r >= 0 && r < LeagueRowsGiven(*league)) {
                    mod = (*league)[static_cast<std::size_t>(r)].CastleHpMod;
                }
            }
            sum += Truncate(mod * static_cast<float>(CastleHp(seat.CastleLevel)));
        }
    }
    // Summed in 64 bits and clamped, so two seats of 2000000000 give 2147483647 instead of
    // wrapping.
    const auto total = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    if (IsCoop()) return Floor(RowOf(_rules.CoopRounds, r).RoundMod * static_cast<float>(total));
    return total;
}

std::int32_t BattleContext::LeagueRowsGiven(const std::vector<RoundRow>& league) const {
    // The own league's list is padded at Fill; past its given rows the castle modifier is 1.
    const std::size_t rows = &league == &_rules.LeagueRounds ? std::min(_leagueRows, league.size()) : league.size();
    return static_cast<std::int32_t>(rows);
}

std::int32_t BattleContext::GeMaxRoundsCount() const {
    if (IsTutorialFight) return static_cast<std::int32_t>(_rules.TutorialRounds.size());
    return _rules.MaxRoundsCount;
}

std::int32_t BattleContext::MortalSummons(std::int32_t r, std::int32_t aliveUnits) const {
    const auto& rows = IsCoop() ? _rules.MortalCoop : _rules.MortalDuel;
    // Rows are matched by their RoundIndex, not by position. A row of 8 units pays 3 summons to a
    // player with 5 living units, and 2 to one with 10.
    for (const auto& row : rows) {
        // The absolute difference: a surplus of living units is paid out as summons too.
        if (row.RoundIndex == r) return std::abs(row.Units - aliveUnits);
    }
    Platform::Log::Warning("#logic# no mortal row for round " + std::to_string(r));
    return 0;
}

std::int32_t BattleContext::TutorialSummons(std::int32_t r, const SummonSeat& seat) const {
    return RowOf(_rules.TutorialRounds, r).SummonSequenceLengths[TutorialSeat(seat.Team, seat.CoopOrder)];
}

// The tutorial and mortal amounts leave the current summons out. Otherwise they carry over: 3
// start summons and 2 unspent give 5.
std::int32_t BattleContext::GetPlayerStartRoundSummons(std::int32_t r, const SummonSeat& seat) const {
    if (IsTutorialFight) return TutorialSummons(r, seat);
    if (IsMortalFight()) return MortalSummons(r, seat.AliveUnits);
    return RowOf(IsCoop() ? _rules.CoopRounds : _rules.LeagueRounds, r).StartSummons + seat.Summons;
}

std::int32_t BattleContext::GetOpponentStartRoundSummons(std::int32_t r, const SummonSeat& seat) const {
    if (IsTutorialFight) return TutorialSummons(r, seat);
    if (IsMortalFight()) return MortalSummons(r, seat.AliveUnits);
    // Past the end of the bot's reward list, the league row applies instead.
    if (IsBotFight && r >= 0 && r < static_cast<std::int32_t>(_rules.BotRoundRewards.size())) {
        return _rules.BotRoundRewards[static_cast<std::size_t>(r)].StartSummons + seat.Summons;
    }
    return RowOf(_rules.LeagueRounds, r).StartSummons + seat.Summons;
}

std::int32_t BattleContext::GetFinishRoundSummons(bool isWinner, std::int32_t r, bool isOpponent) const {
    if (IsTutorialFight || IsMortalFight()) return 0;
    if (IsCoop()) {
        const auto& row = RowOf(_rules.CoopRounds, r);
        return isWinner ? row.WinSummons : row.DefeatSummons;
    }
    // Only the opponent is paid from the bot list; the player of a bot fight gets the league row.
    // Co-op has already returned by here.
    if (IsBotFight && isOpponent && r >= 0 && r < static_cast<std::int32_t>(_rules.BotRoundRewards.size())) {
        const auto& row = _rules.BotRoundRewards[static_cast<std::size_t>(r)];
        return isWinner ? row.WinSummons : row.DefeatSummons;
    }
    const auto& row = RowOf(_rules.LeagueRounds, r);
    return isWinner ? row.WinSummons : row.DefeatSummons;
}

std::string BattleContext::GetBotNick(Platform::Random::Generator& local) const {
    if (IsTutorialFight && IsDuel()) return "TutorialBotNick";
    // Guards the draw below, which needs at least one nick to index.
    if (_rules.BotNicks.empty()) return "unknown";
    return _rules.BotNicks[static_cast<std::size_t>(local.NextInt(static_cast<int>(_rules.BotNicks.size())))];
}

float BattleContext::ElapsedSeconds() const {
    // Clock values wrap; only their difference counts.
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(_clock.Timestamp()) -
                                                   static_cast<std::uint32_t>(StartRoundFightTime));
    return static_cast<float>(elapsed) / 1000.0f;
}

// True only once the timer has been passed; at exactly BoostTimer seconds there is no boost yet.
bool BattleContext::IsAnyBattleBoosted() const { return std::max(0.0f, ElapsedSeconds() - _boost.BoostTimer) > 0; }

bool BattleContext::IsBattleFinalBoosted() const {
    // The final timer runs on from the end of the first: with 60 and 30 seconds, the final boost
    // begins after 90.
    return std::max(0.0f, ElapsedSeconds() - (_boost.BoostTimer + _boost.FinalBoostTimer)) > 0;
}

float BattleContext::GetCurrentBoostFactor() const {
    // Asked first, because with such timers both checks hold after 90 seconds and the final factor
    // has to win.
    if (IsBattleFinalBoosted()) return _boost.FinalBoostFactor;
    if (IsAnyBattleBoosted()) return _boost.BoostFactor;
    return 1;
}

float BattleContext::GetAbortWaitForDamageTimer() const {
    return IsCoop() ? _rules.CoopAbortWaitForDamageTimer : _rules.BattleAbortWaitForDamageTimer;
}

float BattleContext::GetAbortNoUnitsTimer() const {
    return IsCoop() ? _rules.CoopAbortNoUnitsTimer : _rules.BattleAbortNoUnitsTimer;
}

PayloadLimits BattleContext::Limits() const {
    PayloadLimits limits;
    limits.Field = FieldSize;
    limits.CardLevel = _rules.CardLevel;
    limits.SmileCount = _rules.SmileCount;
    const float fight = GetFightDuration(Round.Index);
    // Allows 60 seconds beyond the fight's duration, so a 40 second fight accepts frames up to
    // those of second 100. A duration that is not finite uses MaxValue instead. The result depends
    // on Round.Index and has to be read again for each round.
    limits.MaxRoundFrame = GetFrames(std::isfinite(fight) ? fight + 60.0f : MaxValue);
    return limits;
}

}  // namespace ORV::Battle::Logic
