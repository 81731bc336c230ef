/*
 * Loads a room preset from JSON, dumps it, and sends the command that starts it. Reading goes
 * through two local record types that wrap the battle structures, since the FactJson helpers need
 * a Read method on what they fill. Run chooses between the installed console and the editor event,
 * and RestartAndRun raises the event in either state.
 */
#include "data/facts/room_info_config.h"

#include <nlohmann/json.hpp>

#include "core/events/editor_event.h"
#include "core/events/streams.h"
#include "core/facts/fact_fields.h"
#include "core/seams/console.h"
#include "data/facts/fact_enums.h"
#include "data/facts/fact_json.h"

namespace ORV::Data {
namespace {

struct PlayerRecord {
    Battle::Logic::RoomPlayerInfo Value;
    void Read(const nlohmann::json& fields) {
        FactJson::ReadEnum(fields, "TeamId", Value.TeamId, FactEnums::TeamNames);
        Facts::ReadField(fields, "Order", Value.Order);
        Facts::ReadField(fields, "UserId", Value.UserId);
        Facts::ReadField(fields, "BotId", Value.BotId);
        Facts::ReadField(fields, "CastleLevel", Value.CastleLevel);
        Facts::ReadField(fields, "BotNick", Value.BotNick);
    }
};

struct RoomRecord {
    Battle::Logic::EsrvRoomInfo Value;
    void Read(const nlohmann::json& fields) {
        Facts::ReadField(fields, "Seed", Value.Seed);
        FactJson::ReadEnum(fields, "FightMode", Value.FightMode, FactEnums::FightModeNames);
        Facts::ReadField(fields, "RoomId", Value.RoomId);
        Facts::ReadField(fields, "Region", Value.Region);
        Facts::ReadField(fields, "IsRestart", Value.IsRestart);
        // The seats are read into wrappers and then moved out one by one. Clearing first means
        // they replace earlier seats instead of adding to them.
        std::vector<PlayerRecord> players;
        FactJson::ReadRecords(fields, "Players", players);
        Value.Players.clear();
        for (auto& player : players) Value.Players.push_back(std::move(player.Value));
    }
};

}  // namespace

void RoomInfoConfig::Run() const {
    // Outside play the console is ignored even when one is installed.
    auto* console = EditorOutsidePlay ? nullptr : Project::IConsole::Installed();
    if (console != nullptr) {
        console->Run(Command());
        return;
    }
    RestartAndRun();
}

void RoomInfoConfig::RestartAndRun() const { Modules::Streams::Core::Streams::Raise(::EditorEvent::RunCommand, Command()); }

void RoomInfoConfig::ReadFields(const nlohmann::json& fields) {
    // Reads into a copy, so fields missing from the JSON keep their values and an exception midway
    // leaves RoomInfo as it was.
    RoomRecord room{RoomInfo};
    FactJson::ReadRecord(fields, "RoomInfo", room);
    RoomInfo = std::move(room.Value);
}

nlohmann::json RoomInfoConfig::Dump() const {
    nlohmann::json players = nlohmann::json::array();
    for (const auto& p : RoomInfo.Players) {
        // Enumerations are dumped as numbers, which ReadEnum also accepts: Red is written as 1 and
        // reads back as Red.
        players.push_back({{"TeamId", static_cast<int>(p.TeamId)},
                           {"Order", p.Order},
                           {"UserId", p.UserId},
                           {"BotId", p.BotId},
                           {"CastleLevel", p.CastleLevel},
                           {"BotNick", p.BotNick}});
    }
    return {{"RoomInfo",
             {{"Seed", RoomInfo.Seed},
              {"FightMode", static_cast<int>(RoomInfo.FightMode)},
              {"RoomId", RoomInfo.RoomId},
              {"Region", RoomInfo.Region},
              {"IsRestart", RoomInfo.IsRestart},
              {"Players", std::move(players)}}}};
}

}  // namespace ORV::Data
