#pragma once
// An editor preset of the facts database: a complete room description to start a battle from,
// through the debug console ("run_room_info_conf <FactId>").

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/facts/fact.h"
#include "core/battle_net/esrv_room_info.h"

namespace ORV::Data {

class RoomInfoConfig final : public Facts::Fact {
public:
    Battle::Logic::EsrvRoomInfo RoomInfo;
    // The editor with the game stopped: commands go to the editor's runner instead.
    bool EditorOutsidePlay = false;

    std::string Command() const { return "run_room_info_conf " + std::to_string(FactId()); }
    // In play, runs the command through the installed console at once; otherwise raises
    // EditorEvent.RunCommand with it.
    void Run() const;
    void RestartAndRun() const;

    // RoomInfo: { "Seed", "FightMode", "RoomId", "Region", "IsRestart", "Players": [ { "TeamId",
    // "Order", "UserId", "BotId", "CastleLevel", "BotNick" } ] }.
    void ReadFields(const nlohmann::json& fields) override;
    nlohmann::json Dump() const;
};

}  // namespace ORV::Data
