#pragma once
// What session_client plays: the content pack and designer facts, the seat's squads of a squads
// file, the room description it starts from and the fight-finish reply it scripts, read before
// the session starts; and the lines battle_sim prints for the seat once the battle ended. A unit of its own beside main.cpp: in one
// unit with the session's start the tool's build needed too much memory.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle_client/testing/test_shell.h"
#include "core/amf/amf.h"

namespace ORV::Data {
class Storage;
class BattleSettings;
class Tweaks;
class RoomInfoConfig;
}  // namespace ORV::Data

namespace Tools::SessionClient {

struct SessionContent {
    // One pack: the store, the battle settings and the developer switches.
    std::shared_ptr<ORV::Data::Storage> Storage;
    std::shared_ptr<ORV::Data::BattleSettings> Settings;
    std::shared_ptr<ORV::Data::Tweaks> Tweaks;
    // With a squads file: the seat's battle of the content.
    std::unique_ptr<ORV::Battle::Controllers::Testing::ShellContent> Shell;
    // With a room description.
    std::shared_ptr<ORV::Data::RoomInfoConfig> Room;
    // With a reply file: the event server's answer to "fightFinish".
    std::optional<Amf> Reply;
};

struct ContentPaths {
    std::filesystem::path Content;
    std::filesystem::path Facts;
    std::filesystem::path Squads;
    std::filesystem::path Room;
    std::filesystem::path Reply;
    std::int32_t User = 0;
    // The battle computes its frames from the pack even without a squads file (the bots' fight).
    bool PlayPack = false;
    // A touch script that places the seat's squads through the placement instead (needs Squads).
    std::filesystem::path Touches;
};

// Fills `content`; returns the command line's fault (a squads file without the user's seat, a
// touch script without a squads file or refused, a room file that cannot be read, a reply that is not a fight result) or "". A pack, facts or
// squads file that cannot be read throws.
std::string LoadSessionContent(const ContentPaths& paths, SessionContent& content);

// battle_sim's lines for the seat's rounds (a digest every `every` frames of a round).
std::vector<std::string> SeatBattleLines(const std::vector<ORV::Battle::Controllers::Testing::RigRound>& rounds,
                                         ORV::Battle::Logic::WinnerType winner, std::int32_t every);

}  // namespace Tools::SessionClient
