/*
 * Gives the shop card and the squad unit their wire form and their JSON form. The bytes carry no
 * field names, so each Deserialize must read in exactly the order its Serialize writes, and the
 * two records differ: the cell comes last in a shop card and first in a squad unit.
 */
#include <nlohmann/json.hpp>

#include "battle/payloads/shop_card.h"
#include "battle/payloads/squad_unit_info.h"
#include "battle/logic/wire.h"

namespace ORV::Battle::Payloads {

using namespace ORV::Battle::Logic;

std::string ShopCard::ToString() const {
    return "(ShopCard){UniqId: " + std::to_string(UniqId) + ", CardId: " + std::to_string(CardId) +
           ", LevelIndex: " + std::to_string(LevelIndex) + ", Coords: " + Coords.ToString() + "}";
}

void ShopCard::Serialize(Modules::Network::NetworkWriter& w) const {
    WritePacked(w, UniqId);
    WritePacked(w, CardId);
    WritePacked(w, LevelIndex);
    Coords.Serialize(w);
}

void ShopCard::Deserialize(Modules::Network::NetworkReader& r) {
    UniqId = ReadPacked(r);
    CardId = ReadPacked(r);
    LevelIndex = ReadPacked(r);
    // Drops the cell of an earlier use before reading, so nothing of it can remain when the
    // received card has none.
    Coords = {};
    Coords.Deserialize(r);
}

void ShopCard::ToJson(nlohmann::json& out) const {
    nlohmann::json cell;
    Coords.ToJson(cell);
    // Pairs that each start with a string become a JSON object, and the assignment replaces
    // whatever out held before.
    out = {{"UniqId", UniqId}, {"CardId", CardId}, {"LevelIndex", LevelIndex}, {"Coords", cell}};
}

void SquadUnitInfo::Serialize(Modules::Network::NetworkWriter& w) const {
    Coords.Serialize(w);
    WritePacked(w, UniqId);
    WritePacked(w, CardUnitId);
    WritePacked(w, LevelIndex);
    WritePacked(w, OwnerId);
    w.Write(IsStationary);
}

void SquadUnitInfo::Deserialize(Modules::Network::NetworkReader& r) {
    Coords.Deserialize(r);
    UniqId = ReadPacked(r);
    CardUnitId = ReadPacked(r);
    LevelIndex = ReadPacked(r);
    OwnerId = ReadPacked(r);
    IsStationary = r.ReadBoolean();
}

void SquadUnitInfo::ToJson(nlohmann::json& out) const {
    nlohmann::json cell;
    Coords.ToJson(cell);
    out = {{"UniqId", UniqId},   {"CardUnitId", CardUnitId},     {"LevelIndex", LevelIndex},
           {"OwnerId", OwnerId}, {"IsStationary", IsStationary}, {"Coords", cell}};
}

}  // namespace ORV::Battle::Payloads
