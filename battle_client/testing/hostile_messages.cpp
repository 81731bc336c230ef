#include "battle_client/testing/hostile_messages.h"

#include <memory>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "battle/players/player.h"

namespace ORV::Battle::Controllers::Testing {

using namespace Payloads;

namespace {

SquadUnitInfo Unit(const HostileSender& sender, std::int32_t card, std::int32_t level, Logic::Coords cell, std::int32_t uniq = 0) {
    SquadUnitInfo unit;
    unit.UniqId = uniq != 0 ? uniq : 100000 * Logic::Player::UniqIdGroup(sender.Team, sender.Order) + 99000;
    unit.CardUnitId = card;
    unit.LevelIndex = level;
    unit.OwnerId = sender.PlayerId;
    unit.Coords = cell;
    return unit;
}

std::shared_ptr<PlayerReadyData> Announcement(const HostileSender& sender) {
    auto ready = std::make_shared<PlayerReadyData>();
    ready->PlayerId = sender.PlayerId;
    ready->Nick = "player " + std::to_string(sender.PlayerId);
    ready->PhotonUserId = sender.RelayUserId;
    ready->Team = static_cast<std::int32_t>(sender.Team);
    ready->CoopOrder = sender.Order;
    ready->CastleLevel = 1;
    ready->Rating = 1000;
    ready->RatingMax = 1000;
    return ready;
}

std::shared_ptr<PlayerStartBattleData> StartBattle(std::int32_t playerId) {
    auto start = std::make_shared<PlayerStartBattleData>();
    start->Id = playerId;
    start->Mobs.push_back(MobData(Logic::Coords(40, 40), 987654));
    return start;
}

}  // namespace

std::vector<HostileMessage> HostileSeatMessages(const HostileSender& s) {
    const std::int32_t master = s.MasterPlayer;
    const std::string namesMaster = "names player " + std::to_string(master) + ", not the sender's";
    ShopCard card;
    card.UniqId = 100000 * Logic::Player::UniqIdGroup(s.Team, s.Order) + 98000;
    card.CardId = s.Card;
    auto squad = [&](SquadUnitInfo unit) { return std::any(SquadUpdateData::Create(s.PlayerId, 1, {unit})); };
    const std::string offHalf = "squad unit " + std::to_string(Unit(s, 0, 0, {}).UniqId) + " off the half";
    return {
        // Codes the seat may not send.
        {"a battle start from a non-master", 101, std::any(StartBattle(s.PlayerId)), false, "not from the master"},
        {"a round start from a non-master", 157, std::any(PlayerStartRoundData::Create(s.PlayerId, 1, true, ShopData{})), false,
         "not from the master"},
        {"a buy for the master's player", 1, std::any(BuyCardUnitData::Create(master, s.Card)), true, namesMaster},
        {"a sale for the master's player", 2, std::any(SellCardUnitData::Create(master, card)), true, namesMaster},
        {"a reroll for the master's player", 3, std::int32_t{master}, true, namesMaster},
        {"an escape naming the master's player", 4, std::int32_t{master}, true, namesMaster},
        {"code 5 naming the master's player", 5, std::int32_t{master}, true, namesMaster},
        {"a cell ping for the master's player", 6, std::any(MasterPingData::Create(master, 1)), true, namesMaster},
        {"code 104", 104, std::any{}, false, "unknown code"},
        {"code 50", 50, std::any{}, false, "unknown code"},
        {"code 99", 99, std::int32_t{1}, false, "unknown code"},
        // Out-of-range cells and ids.
        {"a squad off the field", 153, squad(Unit(s, s.Card, 0, Logic::Coords(40, 40))), false, offHalf},
        {"a squad on the other half", 153, squad(Unit(s, s.Card, 0, Logic::Coords(2, 8))), false, offHalf},
        {"a squad of an unknown card", 153, squad(Unit(s, 999999, 0, Logic::Coords(1, 1))), false,
         "card 999999 at level 0 is not in the content"},
        {"a squad of an unknown level", 153, squad(Unit(s, s.Card, 99, Logic::Coords(1, 1))), false,
         "card " + std::to_string(s.Card) + " at level 99 is not in the content"},
        {"a squad unit of another seat's range", 153, squad(Unit(s, s.Card, 0, Logic::Coords(1, 1), 101)), false,
         "unique id 101 outside the seat's range"},
        {"a cell ping off the field", 106, std::any(PingData::Create(Logic::Coords(40, 40))), false, "ping cell off the field"},
        {"a smile past the list", 154, std::any(SendSmileData::Create(s.PlayerId, 9999)), false, "smile 9999 outside the list"},
        {"a round end past the frame limit", 102,
         std::any(PlayerEndRoundData::Create(true, false, {Logic::WinnerType::Red}, {}, 1 << 30)), false, "not from the master"},
        {"a round end with an unknown mob", 102,
         std::any(PlayerEndRoundData::Create(true, false, {Logic::WinnerType::Red}, {EndRoundMobData(987654, 1)}, 10)), false,
         "not from the master"},
        // Replays.
        {"its announcement again", PlayerReadyData::Code, std::any(Announcement(s)), false,
         "player " + std::to_string(s.PlayerId) + " announced twice"},
    };
}

std::vector<HostileMessage> HostileStrangerMessages(const HostileSender& s) {
    return {
        {"an announcement of another seat", PlayerReadyData::Code, std::any(Announcement(s)), false,
         "relay user id is not the sender's"},
        {"a squad of another seat", 153, std::any(SquadUpdateData::Create(s.PlayerId, 0, {})), false,
         "names player " + std::to_string(s.PlayerId) + ", not the sender's"},
        {"a ready of another seat", 155, std::int32_t{s.PlayerId}, false,
         "names player " + std::to_string(s.PlayerId) + ", not the sender's"},
        {"a buy of another seat", 1, std::any(BuyCardUnitData::Create(s.PlayerId, s.Card)), true, "sender without a seat"},
        {"a battle start", 101, std::any(StartBattle(s.PlayerId)), false, "not from the master"},
        {"code 104", 104, std::any{}, false, "unknown code"},
    };
}

}  // namespace ORV::Battle::Controllers::Testing
