#pragma once
// The battle's end and start as plain records: the battle session fills them from its
// statistics and teams (battle/ and net/ never include each other), and the fight commands
// turn them into their keys.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/amf/amf.h"

namespace Modules::ServerConnection::Commands {

struct FightRoundRecord {
    std::int32_t Winner = 0;
    float FightDuration = 0.0f;
    float PrepareDuration = 0.0f;
};

struct FightDamageRecord {
    std::int32_t UnitId = 0;
    std::int32_t DamagedUnitId = 0;
    bool OursIsAttacker = false;
    bool IsCastleDamage = false;
    std::int32_t RoundIndex = 0;
    std::int32_t Column = 0;
};

struct FightFinishReport {
    bool IsCoop = false;
    bool IsWinner = false;
    std::int32_t HostUid = 0;
    std::int32_t OpponentUid = 0;
    std::int32_t OpponentRating = 0;
    std::int32_t OpponentRatingMax = 0;
    std::int32_t BotId = 0;
    bool OpponentLeave = false;
    std::int32_t RoundsCount = 0;
    std::int32_t WinRoundCount = 0;
    float BattleTotalDuration = 0.0f;
    // Duel only; a co-op report sends none.
    std::vector<FightRoundRecord> Rounds;
    // The statistics' last squad, one map per element.
    std::vector<Amf> LastSquad;
    std::vector<FightDamageRecord> Damage;
    std::int32_t MinFps = 0;
    std::int32_t AverageFps = 0;
    bool IsEscaper = false;
};

struct FightOpponent {
    std::int32_t PlayerId = 0;
    bool IsBot = false;
    std::int32_t BotId = 0;
    std::int32_t Rating = 0;
    std::int32_t RatingMax = 0;
};

struct FightMob {
    std::int32_t SpecialCell = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
};

struct FightStartReport {
    bool IsCoop = false;
    std::int32_t DeckIndex = 0;
    std::optional<FightOpponent> Opponent;
    std::vector<FightMob> Mobs;
};

}  // namespace Modules::ServerConnection::Commands
