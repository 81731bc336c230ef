#pragma once
// The room description of a match push ("matchingSuccess", "matchingCoopSuccess"): the room,
// region and seed with their defaults, and one seat per value of "players" in its order. A push
// whose seats can't be a battle is refused: without the own seat, with a team and order taken
// twice, with a "teamId" other than 1 or 2, or with a seat count other than 2 (duel) or 4
// (co-op).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/amf/amf.h"
#include "core/battle_net/esrv_room_info.h"

namespace ORV::Battle::Controllers {

struct MatchPush {
    std::optional<Logic::EsrvRoomInfo> Room;
    // Duel: the bot id of the last bot seat (0: none), which turns the match into a bot fight.
    std::int32_t DuelBotId = 0;
    // Why the push was refused; empty when Room is set.
    std::string Refusal;
};

// `botCastleLevel`: the castle level of a content bot (0 when none).
MatchPush ReadMatchPush(const Amf& data, Logic::FightMode mode, std::int32_t selfId,
                        const std::function<std::int32_t(std::int32_t botId)>& botCastleLevel);

// Why the seats of a room can't be a battle for user `selfId`; empty when they can.
std::string CheckSeats(const Logic::EsrvRoomInfo& room, std::int32_t selfId);

}  // namespace ORV::Battle::Controllers
