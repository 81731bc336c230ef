#pragma once
// The room description that matchmaking produces and the battle reads: the seed, the mode and
// the seats. Editor presets of the facts database hold one to start a battle from.

#include <cstdint>
#include <string>
#include <vector>

#include "core/seams/fight_mode.h"
#include "core/seams/team.h"

namespace ORV::Project {

struct RoomPlayerInfo {
    Team TeamId = Team::Blue;
    int Order = 0;
    int UserId = 0;
    // 0 for a human seat.
    int BotId = 0;
    int CastleLevel = 0;
    std::string BotNick;
};

struct EsrvRoomInfo {
    std::int32_t Seed = 0;
    Project::FightMode FightMode = Project::FightMode::Duel;
    std::string RoomId;
    std::string Region;
    std::vector<RoomPlayerInfo> Players;
    bool IsRestart = false;
};

}  // namespace ORV::Project
