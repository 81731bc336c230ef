/*
 * Turns a match message into a room description and judges whether this client can play it.
 * Reading is lenient and fills absent fields with defaults; CheckSeats then decides, and the
 * result holds either a room or the reason for refusal. DuelBotId is set during reading, so a
 * refused push can carry it too.
 */
#include "battle_client/matching/match_push.h"

#include <set>
#include <utility>

namespace ORV::Battle::Controllers {

std::string CheckSeats(const Logic::EsrvRoomInfo& room, std::int32_t selfId) {
    const std::size_t expected = room.FightMode == Logic::FightMode::Coop ? 4 : 2;
    if (room.Players.size() != expected) {
        return std::to_string(room.Players.size()) + " seats instead of " + std::to_string(expected);
    }
    int own = 0;
    std::set<std::pair<std::int32_t, std::int32_t>> taken;
    for (const auto& seat : room.Players) {
        if (seat.TeamId != 0 && seat.TeamId != 1) return "team " + std::to_string(seat.TeamId + 1);
        const std::int32_t orders = room.FightMode == Logic::FightMode::Coop ? 2 : 1;
        if (seat.Order < 0 || seat.Order >= orders) return "order " + std::to_string(seat.Order);
        // With the seat count, teams and orders in range, refusing duplicates means each place is
        // taken exactly once: 2 teams x 2 orders = 4 seats in co-op.
        if (!taken.insert({seat.TeamId, seat.Order}).second) {
            return "team " + std::to_string(seat.TeamId + 1) + " order " + std::to_string(seat.Order) + " twice";
        }
        // A bot seat that carries this user's id does not count as the user's own.
        if (seat.UserId == selfId && seat.BotId == 0) ++own;
    }
    if (own != 1) return own == 0 ? "no seat of user " + std::to_string(selfId) : "user " + std::to_string(selfId) + " seated twice";
    return {};
}

MatchPush ReadMatchPush(const Amf& data, Logic::FightMode mode, std::int32_t selfId,
                        const std::function<std::int32_t(std::int32_t botId)>& botCastleLevel) {
    MatchPush push;
    Logic::EsrvRoomInfo room;
    room.FightMode = mode;
    room.RoomId = data.Get("roomId", std::string());
    room.Region = data.Get("region", std::string("us"));
    room.Seed = data.Get("seed", std::int32_t{0});
    const Amf players = data["players"];
    std::int32_t read = 0;
    auto seatOf = [&](const Amf& value) {
        Logic::RoomPlayerInfo seat;
        // A seat without "uid" takes its position in the list as id: 0, 1 and so on.
        seat.UserId = value.Get("uid", read);
        seat.Order = value.Get("order", std::int32_t{0});
        seat.BotId = value.Get("botId", std::int32_t{0});
        // Teams arrive counted from 1 and are kept from 0, so 2 becomes 1. A missing team gives 0,
        // while a sent 0 becomes -1, which CheckSeats refuses.
        seat.TeamId = value.ContainsKey("teamId") ? value.Get("teamId", std::int32_t{0}) - 1 : 0;
        seat.CastleLevel = seat.BotId != 0 && botCastleLevel ? botCastleLevel(seat.BotId) : 0;
        if (mode == Logic::FightMode::Duel && seat.BotId > 0) push.DuelBotId = seat.BotId;
        room.Players.push_back(seat);
        ++read;
    };
    if (players.IsArray()) {
        if (players.AssocSize() > 0) {
            for (const auto& [key, value] : players.Content()) seatOf(value);
        } else {
            for (const Amf& value : players.ToList()) seatOf(value);
        }
    }
    push.Refusal = CheckSeats(room, selfId);
    if (push.Refusal.empty()) push.Room = std::move(room);
    return push;
}

}  // namespace ORV::Battle::Controllers
