#pragma once
// Bot seats of a test battle announced as "bot <id>" with the seat's team, order and ratings.

#include <string>

#include "battle/controllers/teams.h"
#include "battle/payloads/global_payloads.h"

namespace ORV::Battle::Testing {

inline Logic::Teams::BotReadyFactory NamedBots() {
    return [](const Logic::RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max) {
        Payloads::PlayerReadyData data;
        data.PlayerId = seat.UserId;
        data.Team = seat.TeamId;
        data.CoopOrder = seat.Order;
        data.Nick = "bot " + std::to_string(seat.UserId);
        data.IsBot = true;
        data.Rating = rating;
        data.RatingMax = max;
        return data;
    };
}

}  // namespace ORV::Battle::Testing
