/*
 * Builds offline rooms and moves rooms and their seats to and from the wire and JSON. Both
 * factories start from OfflineRoom, which adds the own seat, and then append the bots. A room
 * writes its seats as a counted list, each seat encoding itself, so writer and reader must agree
 * on the field order at both levels.
 */
#include "core/battle_net/esrv_room_info.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/battle_net/battle_wire.h"
#include "platform/random/generator.h"

namespace ORV::Battle::Logic {

void RoomPlayerInfo::Serialize(Modules::Network::NetworkWriter& w) const {
    WritePacked(w, TeamId);
    WritePacked(w, Order);
    WritePacked(w, UserId);
    WritePacked(w, BotId);
    WritePacked(w, CastleLevel);
    w.Write(BotNick);
}

// Every field must be assigned here: ReadList reuses existing seats without clearing them, so a
// skipped field would keep its value from an earlier message.
void RoomPlayerInfo::Deserialize(Modules::Network::NetworkReader& r) {
    TeamId = ReadPacked(r);
    Order = ReadPacked(r);
    UserId = ReadPacked(r);
    BotId = ReadPacked(r);
    CastleLevel = ReadPacked(r);
    r.ReadString(BotNick);
}

void RoomPlayerInfo::ToJson(nlohmann::json& out) const {
    out = {{"TeamId", TeamId}, {"Order", Order},           {"UserId", UserId},
           {"BotId", BotId},   {"CastleLevel", CastleLevel}, {"BotNick", BotNick}};
}

std::int32_t EsrvRoomInfo::AlivePlayersCount() const {
    return static_cast<std::int32_t>(
        std::count_if(Players.begin(), Players.end(), [](const RoomPlayerInfo& seat) { return seat.BotId == 0; }));
}

namespace {

// An offline room with the own seat first; the seed is a local draw of 0..999.
EsrvRoomInfo OfflineRoom(FightMode mode, const char* roomId, EsrvRoomInfo::OwnSeat self,
                         Platform::Random::Generator& random) {
    EsrvRoomInfo room;
    room.FightMode = mode;
    room.RoomId = roomId;
    room.Region = "us";
    // The upper bound is exclusive.
    room.Seed = random.Range(0, 1000);
    // Team, order and bot id keep their default 0, so the own seat is on team 0 and counts as a
    // person.
    RoomPlayerInfo player;
    player.UserId = self.UserId;
    player.CastleLevel = self.CastleLevel;
    room.Players.push_back(player);
    return room;
}

}  // namespace

EsrvRoomInfo EsrvRoomInfo::CreateForDuelPve(OwnSeat self, std::int32_t botId, std::int32_t botCastleLevel,
                                            Platform::Random::Generator& random) {
    // The enum needs its namespace here, because inside the class the plain name FightMode means
    // the member.
    EsrvRoomInfo room = OfflineRoom(Logic::FightMode::Duel, "DuelPve", self, random);
    RoomPlayerInfo bot;
    bot.UserId = 1;
    bot.BotId = botId;
    // The other side from the own seat, which stays on team 0.
    bot.TeamId = 1;
    bot.CastleLevel = botCastleLevel;
    room.Players.push_back(bot);
    return room;
}

EsrvRoomInfo EsrvRoomInfo::CreateForCoopPve(OwnSeat self, const std::vector<RoomPlayerInfo>& bots,
                                            Platform::Random::Generator& random) {
    EsrvRoomInfo room = OfflineRoom(Logic::FightMode::Coop, "CoopPve", self, random);
    // Bots are copied as given, teams and order included, so the caller sets those. Deserialize
    // accepts at most MaxSeats = 8 seats, which leaves room for seven bots beside the own seat.
    room.Players.insert(room.Players.end(), bots.begin(), bots.end());
    return room;
}

void EsrvRoomInfo::Serialize(Modules::Network::NetworkWriter& w) const {
    WritePacked(w, Seed);
    WriteEnum(w, FightMode);
    w.Write(RoomId);
    w.Write(Region);
    WriteList(w, Players);
}

void EsrvRoomInfo::Deserialize(Modules::Network::NetworkReader& r) {
    // Fields are overwritten as they are read, so a throw further down leaves the room partly
    // filled. IsRestart is not on the wire and keeps its old value.
    Seed = ReadPacked(r);
    // With two modes, 0 and 1 pass and 2 or more throws std::out_of_range.
    FightMode = ReadEnum<Logic::FightMode>(r, FightModeCount, "fight mode");
    r.ReadString(RoomId);
    r.ReadString(Region);
    ReadList(r, Players, MaxSeats, "seats");
}

void EsrvRoomInfo::ToJson(nlohmann::json& out) const {
    // Starting from an array makes a room without seats print [] instead of null.
    nlohmann::json seats = nlohmann::json::array();
    for (const auto& seat : Players) {
        nlohmann::json item;
        seat.ToJson(item);
        seats.push_back(std::move(item));
    }
    out = {{"Seed", Seed},     {"FightMode", static_cast<int>(FightMode)}, {"RoomId", RoomId},
           {"Region", Region}, {"Players", seats},                         {"IsRestart", IsRestart}};
}

}  // namespace ORV::Battle::Logic
