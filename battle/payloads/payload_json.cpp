// The log text of every battle payload: its public fields by name (BaseData::ToString prints
// them as indented JSON). Enumerations print their numbers, cells their three fields. Values kept
// on one client only (timers, NextUniqId) print too: a log is read on the client that wrote it.
// A state's Player does not: its PlayerId names it.

#include <nlohmann/json.hpp>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"

namespace ORV::Battle::Payloads {

namespace {

using nlohmann::json;

// Turns the out-parameter of Coords::ToJson into a returned value, so a cell can stand inside a
// braced list of pairs.
json Cell(const Logic::Coords& coords) {
    json out;
    coords.ToJson(out);
    return out;
}

// Prints a list through the items' own ToJson(json&), in list order: two mobs give an array of two
// objects.
template <class T>
json Records(const std::vector<T>& items) {
    // Starting as an array matters for an empty list: it prints [], where a default json would
    // print null.
    json out = json::array();
    for (const auto& item : items) {
        json element;
        item.ToJson(element);
        out.push_back(std::move(element));
    }
    return out;
}

// Enumerations have no ToJson, so Records cannot take them. A history with the values 1, 0, 1
// prints as [1, 0, 1].
json Winners(const std::vector<Logic::WinnerType>& items) {
    json out = json::array();
    for (auto item : items) out.push_back(static_cast<int>(item));
    return out;
}

json Cards(const std::vector<ORV::Data::CardLevelInfo>& items) {
    json out = json::array();
    // The library reads two pairs led by strings as an object, so card 7 at level index 2 is added
    // as {"Id": 7, "LevelIndex": 2}.
    for (const auto& item : items) out.push_back({{"Id", item.Id}, {"LevelIndex", item.LevelIndex}});
    return out;
}

// Keeps the shop's nesting in the log: the cards appear under ShopData, then Cards.
json Shop(const ShopData& shop) { return {{"Cards", Records(shop.Cards)}}; }

}  // namespace

// The assignment replaces whatever out held. The outer braces become an object because what they
// hold are pairs led by a string; this works for a single pair too.
void BuyCardUnitData::ToJson(json& out) const { out = {{"PlayerId", PlayerId}, {"CardId", CardId}}; }

// ShopCard::ToJson fills an argument, so the card is printed into its own json first and then
// moved into the pair.
void SellCardUnitData::ToJson(json& out) const {
    json card;
    ShopCard.ToJson(card);
    out = {{"PlayerId", PlayerId}, {"ShopCard", std::move(card)}};
}

void MasterPingData::ToJson(json& out) const { out = {{"PlayerId", PlayerId}, {"PingId", PingId}}; }

void MobData::ToJson(json& out) const { out = {{"Coords", Cell(Coords)}, {"SpecialCellId", SpecialCellId}}; }

void EndRoundMobData::ToJson(json& out) const { out = {{"Id", Id}, {"Hp", Hp}}; }

// CardIds needs no helper: the library turns a container of plain numbers into an array by itself.
void PlayerStartBattleData::ToJson(json& out) const {
    out = {{"Id", Id},
           {"OpponentFightCount", OpponentFightCount},
           {"OpponentWinCount", OpponentWinCount},
           {"CardIds", CardIds},
           {"Mobs", Records(Mobs)},
           {"OpponentNick", OpponentNick},
           {"CastleLevel", CastleLevel}};
}

void PlayerEndRoundData::ToJson(json& out) const {
    out = {{"IsWinner", IsWinner},
           {"IsOpponentWin", IsOpponentWin},
           {"Frame", Frame},
           {"RoundHistory", Winners(RoundHistory)},
           {"Mobs", Records(Mobs)}};
}

// The battle's winner is cast to int like the entries of Winners, so the two can be compared in
// the log.
void PlayerBattleFinishData::ToJson(json& out) const {
    out = {{"IsBattleWinner", IsBattleWinner},
           {"OpponentNick", OpponentNick},
           {"BattleWinnerType", static_cast<int>(BattleWinnerType)},
           {"RoundHistory", Winners(RoundHistory)}};
}

// State prints through SharedState::ToJson below, which prints the player states in turn, so this
// one message logs the whole tree.
void ResetSharedStateData::ToJson(json& out) const {
    json state;
    State.ToJson(state);
    out = {{"State", std::move(state)}};
}

void PingData::ToJson(json& out) const { out = {{"Coords", Cell(Coords)}}; }

void PlayerPingAcceptData::ToJson(json& out) const { out = {{"PingId", PingId}}; }

// The order of the pairs does not reach the log: the library's json keeps keys sorted by name, so
// CardInfos prints first and WinCount last.
void PlayerReadyData::ToJson(json& out) const {
    out = {{"PlayerId", PlayerId},
           {"Nick", Nick},
           {"Version", Version},
           {"PhotonUserId", PhotonUserId},
           {"CardInfos", Cards(CardInfos)},
           {"FightsCount", FightsCount},
           {"WinCount", WinCount},
           {"Rating", Rating},
           {"RatingMax", RatingMax},
           {"Team", Team},
           {"CoopOrder", CoopOrder},
           {"ReplaceBotId", ReplaceBotId},
           {"IsBot", IsBot},
           {"IsHost", IsHost},
           {"CastleLevel", CastleLevel}};
}

void SquadUpdateData::ToJson(json& out) const {
    out = {{"PlayerId", PlayerId}, {"Summons", Summons}, {"Squad", Records(Squad)}};
}

void SendSmileData::ToJson(json& out) const { out = {{"PlayerId", PlayerId}, {"Index", Index}}; }

void PlayerPickedData::ToJson(json& out) const { out = {{"PlayerId", PlayerId}, {"IsPicked", IsPicked}}; }

void PlayerStartRoundData::ToJson(json& out) const {
    out = {{"PlayerId", PlayerId}, {"RoundIndex", RoundIndex}, {"IsPicked", IsPicked}, {"ShopData", Shop(ShopData)}};
}

void PlayerFocusChangedData::ToJson(json& out) const { out = {{"PlayerId", PlayerId}, {"Focus", Focus}}; }

void UpdateRoomInfoData::ToJson(json& out) const {
    json info;
    Info.ToJson(info);
    out = {{"Info", std::move(info)}};
}

// A field added to the state shows in the log only once it has a pair here; nothing ties this list
// to the class.
void SharedPlayerStateInfo::ToJson(json& out) const {
    out = {{"PlayerId", PlayerId},
           {"CollapseCount", CollapseCount},
           {"CollapseTimer", CollapseTimer},
           {"Focus", Focus},
           {"LastSummons", LastSummons},
           {"NextUniqId", NextUniqId},
           {"IsReadyForFight", IsReadyForFight},
           {"WasPicked", WasPicked},
           {"IsPicked", IsPicked},
           {"PickTimer", PickTimer},
           {"SquadInfo", Records(SquadInfo)},
           {"ShopCards", Records(ShopCards)},
           {"StartPickedTime", StartPickedTime},
           {"FinishPickedTime", FinishPickedTime}};
}

void SharedState::ToJson(json& out) const {
    out = {{"IsPreparation", IsPreparation},
           {"WaitForRoundFinish", WaitForRoundFinish},
           {"RoundIndex", RoundIndex},
           {"TotalFightFrames", TotalFightFrames},
           {"PrepareTimer", PrepareTimer},
           {"FightTimer", FightTimer},
           {"PrepareDuration", PrepareDuration},
           {"RoundHistory", Winners(RoundHistory)},
           {"States", Records(States)},
           {"StartRoundTime", StartRoundTime},
           {"FinishRoundPrepareTime", FinishRoundPrepareTime},
           {"StartFightTime", StartFightTime},
           {"FinishFightTime", FinishFightTime},
           {"StartRoundFightTime", StartRoundFightTime}};
}

}  // namespace ORV::Battle::Payloads
