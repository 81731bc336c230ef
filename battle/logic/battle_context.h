#pragma once
// The one object that describes the battle being played: room, fight mode, the content rules,
// the field, the generator every client shares, round timings, castle hit points, summons, the
// boosts and the conversion of fight time into frames, and the battle's frame clock.
//
// Rand is seeded with the room seed and is drawn only where every client draws alike; anything
// decided with a local generator (bot nicks, offline seeds, new-unit cells) is passed one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/logic/battle_random.h"
#include "battle/logic/battle_rules.h"
#include "battle/logic/coords.h"
#include "battle/logic/esrv_room_info.h"
#include "battle/logic/frames.h"
#include "battle/logic/payload_limits.h"
#include "battle/logic/round.h"
#include "core/env/moving_average.h"
#include "core/events/reactive_stream.h"
#include "core/seams/battle_context_view.h"
#include "core/utils/round_clock.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Logic {

class Teams;

// The battle clock in milliseconds (the relay's timestamp online, real time offline).
class IBattleClock {
public:
    virtual ~IBattleClock() = default;
    virtual std::int32_t Timestamp() const = 0;
};

// A player of the battle as the context reads it.
struct BattleSeat {
    std::int32_t PlayerId = 0;
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t Order = 0;
    std::int32_t CastleLevel = 0;
    std::int32_t RatingMax = 0;
};

// What the start-of-round summons read of one player.
struct SummonSeat {
    Logic::Team Team = Logic::Team::Blue;
    std::int32_t CoopOrder = 0;
    std::int32_t Summons = 0;     // the player's current summons
    std::int32_t AliveUnits = 0;  // its living squad units
};

struct BattleFill {
    bool IsBotFight = false;
    bool IsTutorialFight = false;
    EsrvRoomInfo RoomInfo;
    // The local player.
    std::int32_t RatingMax = 0;
    std::int32_t CastleLevel = 0;
};

class BattleContext final : public ORV::Project::IBattleContextView {
public:
    BattleContext(BattleRules rules, const IBattleClock& clock);
    BattleContext(const BattleContext&) = delete;
    BattleContext& operator=(const BattleContext&) = delete;

    // Fills the battle; an empty answer is a playable battle, else why there is none (no field
    // size, zero or odd rows, an empty round list, an unknown fight mode). Rounds 0 to max - 1
    // are checked: a missing row reads the list's last (one warning per list).
    std::string Fill(const BattleFill& fill);

    // The players once known; the first with `selfId` is the local one.
    void SetSeats(std::vector<BattleSeat> seats, std::int32_t selfId);

    // The round-start message: every client, master or not, takes the round index from it.
    void OnRoundStarted(std::int32_t roundIndex);

    bool IsTutorialFight = false;
    bool IsBotFight = false;
    BattleRandom Rand;
    std::int32_t StartRoundFightTime = 0;
    std::int32_t DropRoundFrames = 0;
    Modules::Streams::Core::ReactiveStream<Logic::BattlePhase> BattlePhase{Logic::BattlePhase::Unknown};
    Modules::Streams::Core::ReactiveStream<bool> WaitingForMaster{false};
    ORV::Project::MovingAverage PhotonRoundTripTime{60};
    std::vector<std::int32_t> BreakStationaryUnits;
    std::int32_t BattleShopLimit = 0;
    EsrvRoomInfo RoomInfo;
    Logic::FieldSize FieldSize;
    Logic::Round Round;
    // The battle's players by team, set by Teams::Init; none before the players are known.
    Logic::Teams* Teams = nullptr;

    const BattleRules& Rules() const { return _rules; }
    // The battle clock the context was built with.
    const IBattleClock& Clock() const { return _clock; }
    const ORV::Project::IRoundClock& RoundClock() const { return _roundClock; }

    bool NormalAutoPositions() const;
    Logic::FightMode FightMode() const { return RoomInfo.FightMode; }
    bool IsCoop() const { return RoomInfo.FightMode != Logic::FightMode::Duel; }
    bool IsDuel() const { return RoomInfo.FightMode == Logic::FightMode::Duel; }
    std::int32_t Rows() const { return FieldSize.y; }
    std::int32_t Cols() const { return FieldSize.x; }
    bool IsMortalFight() const { return _rules.IsMortalFight; }
    bool IsSkipIntro() const { return IsTutorialFight && _rules.SkipIntro; }

    float GetFightDuration(std::int32_t r) const;
    float GetEndRoundPopupDuration(std::int32_t r) const;
    float GetPrepareDuration(std::int32_t r) const;
    float GetUiPrepareDuration(std::int32_t r) const;
    std::int32_t GetPlayerCastleHp(std::int32_t r) const;
    std::int32_t GetOpponentCastleHp(std::int32_t r) const;
    std::int32_t GeMaxRoundsCount() const;
    // A tutorial gives each seat the length of its own summon sequence; a mortal fight pays the
    // difference to the round's unit count; otherwise the round's start summons add to the
    // player's current ones.
    std::int32_t GetPlayerStartRoundSummons(std::int32_t r, const SummonSeat& seat) const;
    std::int32_t GetOpponentStartRoundSummons(std::int32_t r, const SummonSeat& seat) const;
    std::int32_t GetFinishRoundSummons(bool isWinner, std::int32_t r, bool isOpponent) const;
    // Display only, so drawn with a local generator.
    std::string GetBotNick(Platform::Random::Generator& local) const;

    // Boost timers and factors as sanitized at Fill.
    const BoostTimings& Boost() const { return _boost; }
    float GetBoostTimer() const { return _boost.BoostTimer; }
    float GetBoostFactor() const { return _boost.BoostFactor; }
    float GetFinalBoostTimer() const { return _boost.FinalBoostTimer; }
    float GetFinalBoostFactor() const { return _boost.FinalBoostFactor; }
    // By the battle clock: for the abort checks and views only, never for the simulation.
    bool IsAnyBattleBoosted() const;
    bool IsBattleFinalBoosted() const;
    float GetCurrentBoostFactor() const;
    // By the fight frame: the simulation's factor.
    float BoostFactorAtFrame(std::int32_t frame) const { return Logic::BoostFactorAtFrame(frame, _boost); }
    std::int32_t GetFrames(float seconds) const { return Logic::GetFrames(seconds, _boost); }
    std::int32_t GetActualFrame() const { return GetFrames(ElapsedSeconds()); }
    float GetAbortWaitForDamageTimer() const;
    float GetAbortNoUnitsTimer() const;
    std::int32_t GetNextSpawnedUnitId() { return ++_nextBattleUnitId; }
    std::int32_t LastSpawnedUnitId() const { return _nextBattleUnitId; }
    // Back to a count read earlier (a round played again from its start).
    void RestoreSpawnedUnitId(std::int32_t last) { _nextBattleUnitId = last; }

    // What received payloads are checked against in the current round.
    PayloadLimits Limits() const;

    ORV::Project::MovingAverage& MasterRoundTripTime() override { return _masterRoundTripTime; }
    std::optional<Logic::Team> SelfTeam() const override;

private:
    class RoundClockView final : public ORV::Project::IRoundClock {
    public:
        explicit RoundClockView(const Logic::Round& round) : _round(round) {}
        std::int32_t Frame() const override { return _round.Frame; }

    private:
        const Logic::Round& _round;
    };

    const std::vector<RoundRow>& OwnRounds() const;
    const RoundRow& RowOf(const std::vector<RoundRow>& rows, std::int32_t r) const;
    std::int32_t LeagueRowsGiven(const std::vector<RoundRow>& league) const;
    float ElapsedSeconds() const;
    std::int32_t MortalSummons(std::int32_t r, std::int32_t aliveUnits) const;
    std::int32_t TutorialSummons(std::int32_t r, const SummonSeat& seat) const;
    std::int32_t CastleHp(std::int32_t level) const;

    BattleRules _rules;
    const IBattleClock& _clock;
    BoostTimings _boost;
    ORV::Project::MovingAverage _masterRoundTripTime{5};
    RoundClockView _roundClock{Round};
    std::vector<BattleSeat> _seats;
    std::optional<std::size_t> _self;
    std::int32_t _ratingMax = 0;
    // Rows the own league gave before Fill padded it; unpadded until then.
    std::size_t _leagueRows = static_cast<std::size_t>(-1);
    std::int32_t _castleLevel = 0;
    std::int32_t _nextBattleUnitId = 0;
};

}  // namespace ORV::Battle::Logic
