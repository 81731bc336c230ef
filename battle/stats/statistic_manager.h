#pragma once
// The analytics of one battle on the local client: the opponent, each round's preparation and
// fight time and winner, the squad of the last fight, kills and castle hits of the local units,
// the frame rate and escapes. The game controllers feed it at the battle's milestones and the
// fight-finish command reads its fields; nothing in the simulation depends on it.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "battle/logic/battle_context.h"
#include "battle/payloads/player_payloads.h"
#include "battle/units/unit_arena.h"
#include "battle/units/unit_handle.h"
#include "platform/reactive/composite_disposable.h"

namespace ORV::Battle::Logic {

class Player;
struct BattleUnitDamageInfo;

// A unit of the squad of a fight, in the server's terms.
struct SquadUnitRecord {
    std::int32_t UnitId = 0;
    bool Self = false;
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    std::int32_t BuffCount = 0;
    std::int32_t SummonRoundIndex = 0;
    bool operator==(const SquadUnitRecord&) const = default;
};

class StatisticManager {
public:
    struct RoundStats {
        std::int32_t RoundWinner = 0;
        float FightDuration = 0;
        float PrepareDuration = 0;
        bool operator==(const RoundStats&) const = default;
    };
    struct DamageInfo {
        std::int32_t UnitId = 0;
        std::int32_t DamagedUnitId = 0;
        bool OursIsAttacker = false;
        bool IsCastleDamage = false;
        std::int32_t RoundIndex = 0;
        std::int32_t Column = 0;
        bool operator==(const DamageInfo&) const = default;
    };
    // Entries kept for battles up to this many rounds; a longer battle adds one per round.
    static constexpr std::size_t ReportedRounds = 5;

    // `gameTime`: seconds of scaled game time; `selfId`: the local player.
    StatisticManager(const Logic::BattleContext& battleContext, const UnitArena& units, std::int32_t selfId,
                     std::function<float()> gameTime);
    ~StatisticManager();
    StatisticManager(const StatisticManager&) = delete;
    StatisticManager& operator=(const StatisticManager&) = delete;

    const Logic::BattleContext& BattleContext;
    std::int32_t OpponentId = 0;
    std::int32_t OpponentRating = 0;
    std::int32_t OpponentRatingMax = 0;
    std::int32_t RoundsCount = 0;
    std::int32_t WinRoundsCount = 0;
    bool IsWinner = false;
    bool IsEscaper = false;
    std::int32_t MinFps = 0;
    std::int32_t AverageFps = 0;
    std::vector<SquadUnitRecord> LastPlayerSquad;
    std::vector<RoundStats> Rounds = std::vector<RoundStats>(ReportedRounds);
    float BattleTotalDuration = 0;
    bool OpponentLeave = false;
    bool IsBotFight = false;
    std::vector<DamageInfo> DamagesInfo;

    void LogBattleStart(const Player& opponent);
    void LogBotReplace() { OpponentLeave = true; }
    void LogRoundStarted();
    void LogRoundPrepareFinished(std::int32_t currentRoundIndex, const std::vector<UnitHandle>& battleUnits);
    void LogRoundFinished(const Player& player, std::int32_t currentRoundIndex, const Payloads::PlayerEndRoundData& data,
                          std::int32_t opponentId);
    void LogBattleFinish(const Payloads::PlayerBattleFinishData& data);
    std::vector<SquadUnitRecord> GetUnitsData(const std::vector<UnitHandle>& units) const;

    // Every rendered frame, with its unscaled duration; a frame of no time is skipped.
    void UpdateFramerateStats(float unscaledDeltaTime);
    void OnBattleUnitDamage(const BattleUnitDamageInfo& info);
    void SetRoundIndex(std::int32_t roundIndex) { _roundIndex = roundIndex; }
    void Dispose();

private:
    RoundStats& RoundAt(std::int32_t roundIndex);
    bool CastleRecorded(std::int32_t cardId);
    bool IsOurs(const BattleUnit& unit) const { return unit.OwnerId == _selfId && !unit.IsCharmed; }

    const UnitArena& _units;
    std::int32_t _selfId;
    std::function<float()> _gameTime;
    Platform::Reactive::CompositeDisposable _disposable;
    float _fightStartTime = 0;
    float _prepareStartTime = 0;
    float _battleStartTime = 0;
    std::int32_t _roundIndex = 0;
    std::int32_t _minFps = std::numeric_limits<std::int32_t>::max();
    std::int64_t _fpsSum = 0;
    std::int64_t _fpsCount = 0;
    // The cards that hit a castle in _castleRound: the castle rule looks here, not at the list.
    std::int32_t _castleRound = -1;
    std::vector<std::int32_t> _castleCards;
};

}  // namespace ORV::Battle::Logic
