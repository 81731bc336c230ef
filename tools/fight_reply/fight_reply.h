#pragma once
// The server's fight-finish reply as the headless tools script it, and the lines they print for
// the result flow it leads to (battle_sim's --reply, session_client's end of a battle).

#include <cstdint>
#include <string>
#include <vector>

#include "battle/results/reward_info.h"
#include "core/amf/amf.h"

namespace Tools::FightReply {

// Throws std::invalid_argument naming `option` when `text` is nested too deep, is not JSON or
// carries no {"ec": "fightResult", "data": {...}} event in its "ev" list: a reply without a
// fight result would end the flow on made-up numbers.
void CheckReply(const std::string& option, const std::string& text);

// The reply as the event server's session hands it to the command, e.g. {"ev": [{"ec":
// "fightResult", "data": {"rating": 1015, "ratingMax": 1015, "ratingDiff": 15, "battleScoreDiff":
// 4}}]}. Throws std::invalid_argument naming `option` when it is not JSON.
Amf ParseReply(const std::string& option, const std::string& text);

// "rating 1000 -> 1015 (+15)" and "opponent rating 1000 -> 985".
std::vector<std::string> RatingLines(std::int32_t before, std::int32_t after, std::int32_t diff,
                                     std::int32_t opponentBefore, std::int32_t opponentAfter);

// "reward Rating +15", "reward Gold +20", one per line of the rewards screen.
std::vector<std::string> RewardLines(const std::vector<ORV::Battle::Logic::RewardInfo>& rewards);

}  // namespace Tools::FightReply
