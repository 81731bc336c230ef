#pragma once
// The end of a battle_sim battle on client 0 given the server's fight-finish reply: the result
// flow of the battle's players runs as on a phone (ratings, rewards, the finish screen, then the
// rewards screen or home), and what it showed is written as lines.

#include <string>
#include <vector>

#include "battle_client/testing/session_rig.h"

namespace ORV::Data {
class Storage;
}

namespace Tools::BattleSim {

// `replyJson`: the reply as JSON, e.g. {"ev": [{"ec": "fightResult", "data": {"rating": 1015,
// "ratingMax": 1015, "ratingDiff": 15, "battleScoreDiff": 4}}]}. Throws std::invalid_argument
// when it is not JSON.
std::vector<std::string> ReplyLines(ORV::Data::Storage& storage, const ORV::Battle::Controllers::Testing::RigFinish& end,
                                    const std::string& replyJson);

}  // namespace Tools::BattleSim
