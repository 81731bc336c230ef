#pragma once
// The statistics of a battle as the fight-finish report carries them, under the report's own
// keys; the battle session adds the host and turns the record into its command.

#include <nlohmann/json.hpp>

namespace ORV::Battle::Logic {

class StatisticManager;

// "type", "isWinner", "opponentUid" or "botId", "opponentRating", "opponentRatingMax",
// "opponentLeave", "roundsCount", "winRoundCount", "battleTotalDuration", "roundInfo" (duels
// only), "lastSquad", "squadDamage", "minFps", "averageFps", "isEscaper".
nlohmann::json FightFinishRecord(const StatisticManager& statistics);

}  // namespace ORV::Battle::Logic
