#pragma once
// The content a battle context reads, taken out of the store when the battle is arranged: the
// round lists, boosts (with the developer overrides already applied), limits and lookups. Plain
// values, so that every client of a battle (and every test) computes from the same numbers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/logic/coords.h"
#include "battle/logic/frames.h"

namespace ORV::Battle::Logic {

// One round of a league, co-op or tutorial round list; each list fills what it has.
struct RoundRow {
    std::int32_t StartSummons = 0;
    std::int32_t WinSummons = 0;
    std::int32_t DefeatSummons = 0;
    float PreparationTimer = 0;
    float FightTimer = 0;
    float CastleHpMod = 1;  // league rounds
    float RoundMod = 1;     // co-op rounds
    float EndRoundPopupLifetime = 1;  // tutorial rounds
    std::int32_t PlayerCastleHp = 0;  // tutorial rounds
    std::int32_t EnemyCastleHp = 0;   // tutorial rounds
    // Tutorial rounds: the length of each seat's summon sequence, by TutorialSeat.
    std::array<std::int32_t, 4> SummonSequenceLengths{};
};

// A seat of a tutorial round's summon sequences: the own team's first and second order, then
// the other team's.
inline std::size_t TutorialSeat(Logic::Team team, std::int32_t coopOrder) {
    return (team == Logic::Team::Blue ? 0u : 2u) + (coopOrder == 0 ? 0u : 1u);
}

struct SummonRow {
    std::int32_t StartSummons = 0;
    std::int32_t WinSummons = 0;
    std::int32_t DefeatSummons = 0;
};

struct MortalRow {
    std::int32_t RoundIndex = 0;
    std::int32_t Units = 0;
};

struct FightModeInfo {
    Logic::FightMode FightMode = Logic::FightMode::Duel;
    std::int32_t Rows = 0;
    std::int32_t Cols = 0;
};

struct BattleRules {
    std::vector<RoundRow> LeagueRounds;  // the local player's league
    std::vector<RoundRow> CoopRounds;
    std::vector<RoundRow> TutorialRounds;
    std::vector<SummonRow> BotRoundRewards;
    std::vector<MortalRow> MortalDuel;
    std::vector<MortalRow> MortalCoop;
    std::vector<FightModeInfo> FightModes;
    std::vector<std::string> BotNicks;
    std::int32_t MaxRoundsCount = 0;
    std::int32_t BattleShopLimit = 0;
    std::int32_t CoopBattleShopLimit = 0;
    bool IsMortalFight = false;
    bool InfinitePreparation = false;
    bool SkipIntro = false;
    BoostTimings DuelBoost;
    BoostTimings CoopBoost;
    float BattleAbortWaitForDamageTimer = 0;
    float CoopAbortWaitForDamageTimer = 0;
    float BattleAbortNoUnitsTimer = 0;
    float CoopAbortNoUnitsTimer = 0;
    // Castle hit points for a castle level.
    std::function<std::int32_t(std::int32_t level)> CastleHpForLevel;
    // The league round list for a player's maximum rating; absent: the local player's list.
    std::function<const std::vector<RoundRow>*(std::int32_t ratingMax)> LeagueRoundsFor;
    // The card exists and the level index is in its range (payload checks).
    std::function<bool(std::int32_t cardId, std::int32_t levelIndex)> CardLevel;
    // The battle settings' smiles; -1: not known, so no index is past the list.
    std::int32_t SmileCount = -1;
};

}  // namespace ORV::Battle::Logic
