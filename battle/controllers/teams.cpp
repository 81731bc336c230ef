/*
 * Builds the seating of a battle from the manager's players and answers questions about sides,
 * teammates and readiness. Human players go in through AddPlayer first; Init then adds the bots,
 * finds Self, fills the [team][order] table and publishes the object through the context. Teammate
 * and opponent lookups read that table, so before Init they find empty seats. Self and the table
 * hold plain pointers to players kept by the manager, which is why Dispose resets them together
 * with the player list.
 */
#include "battle/controllers/teams.h"

#include <algorithm>
#include <utility>

#include "core/battle_net/network_utils.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "platform/log/log.h"

namespace ORV::Battle::Logic {

Teams::Teams(BattleManager& manager, BattleContext& context, const PlayerFactory& players, BotReadyFactory bots,
             std::vector<LeagueBots> leagues, std::int32_t selfId)
    : _manager(manager),
      _context(context),
      _players(players),
      _bots(std::move(bots)),
      _leagues(std::move(leagues)),
      _selfId(selfId) {}

Player* Teams::AddPlayer(const Payloads::PlayerReadyData& data) {
    _manager.Players.push_back(_players.Create(data));
    Platform::Log::Info("#logic# AddPlayer " + std::to_string(data.PlayerId) +
                        ", Players.Count: " + std::to_string(_manager.Players.size()));
    return _manager.Players.back().get();
}

// Takes the last league of the first unbroken run that lists the bot and draws between its rating
// and the next league's. With leagues 1000 {8}, 2000 {8, 9}, 3000 {}, bot 8 ends with found at
// 2000 and next at 3000. If the run reaches the end of the table, the upper bound is found + 1000.
std::int32_t Teams::CreateBotRating(const RoomPlayerInfo& seat) {
    const LeagueBots* found = nullptr;
    const LeagueBots* next = nullptr;
    for (const auto& league : _leagues) {
        const bool holds = std::find(league.BotIds.begin(), league.BotIds.end(), seat.BotId) != league.BotIds.end();
        if (holds) {
            found = &league;
        } else if (found != nullptr) {
            next = &league;
            break;
        }
    }
    if (found != nullptr) {
        const std::int32_t upper = next != nullptr ? next->Rating : found->Rating + 1000;
        return _context.Rand.Range(found->Rating, upper);
    }
    // A bot in no league copies the Blue order-0 player's rating, or gets 0 without one. This path
    // draws no random number, so clients with different league tables would fall out of step on
    // the shared generator.
    for (const auto& player : _manager.Players) {
        if (player->Team == Team::Blue && player->CoopOrder == 0) return player->Rating;
    }
    return 0;
}

const RelayRoomPlayer* Teams::GetRelayPlayer(const Player& player) const {
    for (const auto& relay : RelayPlayers) {
        if (relay.UserId == player.PhotonUserId) return &relay;
    }
    return nullptr;
}

const RelayRoomPlayer* Teams::GetRelayPlayer(std::int32_t playerId) const {
    const Player* player = GetPlayer(playerId);
    return player != nullptr ? GetRelayPlayer(*player) : nullptr;
}

void Teams::Init(bool isMasterClient, std::vector<RelayRoomPlayer> relayPlayers) {
    _pickValue = false;
    // Stored before the seating loop because each player's RelayPlayer points into this vector;
    // changing the vector later would leave those pointers dangling.
    RelayPlayers = std::move(relayPlayers);
    for (const auto& seat : _context.RoomInfo.Players) {
        if (seat.BotId == 0) continue;
        const std::int32_t rating = CreateBotRating(seat);
        // Bots join the manager here so that the loops below treat them like humans. The drawn
        // rating also serves as their maximum, and they count as ready at once.
        Player* bot = AddPlayer(_bots(seat, rating, rating));
        SetPlayerBattleReady(bot->PlayerId);
    }
    Self = nullptr;
    for (const auto& player : _manager.Players) {
        if (player->PlayerId == _selfId) {
            Self = player.get();
            break;
        }
    }
    SelfInitialRating = Self != nullptr ? Self->Rating : 0;
    PlayersByTeams = {};
    for (const auto& player : _manager.Players) {
        player->RelayPlayer = GetRelayPlayer(*player);
        if (player->RelayPlayer != nullptr) player->IsRelayMaster = player->RelayPlayer->IsMasterClient;
        const bool seatable = (player->Team == Team::Blue || player->Team == Team::Red) && player->CoopOrder >= 0 &&
                              player->CoopOrder <= 1;
        // The first player in list order keeps a seat. A later one for the same seat, or one with
        // order 2, stays in the manager's list but is neither seated nor started as a bot.
        if (!seatable || PlayersByTeams[Side(player->Team)][static_cast<std::size_t>(player->CoopOrder)] != nullptr) {
            Platform::Log::Warning("#logic# Player " + std::to_string(player->PlayerId) + " has no free seat");
            continue;
        }
        PlayersByTeams[Side(player->Team)][static_cast<std::size_t>(player->CoopOrder)] = player.get();
        if (player->IsBot && isMasterClient) player->ActivateBot(nullptr, false);
    }
    _context.Teams = this;
    Modules::Streams::Core::Streams::Raise(UiEvent::TeamsReady);
}

bool Teams::AllPlayersAreReadyForBattle() const {
    // Exactly four listed players are required; three give false even if each has announced.
    if (_manager.Players.size() != 4) return false;
    for (const auto& player : _manager.Players) {
        if (std::find(_readyPlayerIds.begin(), _readyPlayerIds.end(), player->PlayerId) == _readyPlayerIds.end()) {
            return false;
        }
    }
    return true;
}

bool Teams::IsPlayerBattleReady(std::int32_t playerId) const {
    return std::find(_readyPlayerIds.begin(), _readyPlayerIds.end(), playerId) != _readyPlayerIds.end();
}

bool Teams::IsTeammates(std::int32_t id1, std::int32_t id2) const {
    if (id1 == id2) return false;
    const Player* a = GetPlayer(id1);
    const Player* b = GetPlayer(id2);
    return a != nullptr && b != nullptr && a->Team == b->Team;
}

Player* Teams::GetTeammate(const Player& player) const {
    // Side maps anything but Red to 0, so without this check Mob would read Blue's seats. The
    // order check keeps 1 - CoopOrder at 0 or 1.
    if (player.Team == Team::Mob || player.CoopOrder < 0 || player.CoopOrder > 1) return nullptr;
    return PlayersByTeams[Side(player.Team)][static_cast<std::size_t>(1 - player.CoopOrder)];
}

std::array<Player*, 2> Teams::GetOpponents() const {
    if (Self == nullptr) return {};
    return PlayersByTeams[Self->Team == Team::Red ? 0 : 1];
}

OpponentInfo Teams::GetOpponentInfo(const Player& player) const {
    OpponentInfo info;
    for (const Player* opponent : PlayersByTeams[player.Team == Team::Red ? 0 : 1]) {
        if (opponent == nullptr) continue;
        if (!info.Nick.empty()) info.Nick += " + ";
        info.Nick += opponent->Nick;
        info.FightsCount += opponent->FightsCount;
        info.WinsCount += opponent->WinsCount;
    }
    return info;
}

// Pairs the Blue and Red players of one co-op order, order 0 until SwapPickedPlayers flips it. An
// empty seat gives a null entry. The next call refills the same list, so a caller that wants to
// keep the result must copy it.
const std::vector<Player*>& Teams::GetPickedPlayers() {
    _tmpList.clear();
    const std::size_t k = _pickValue ? 1 : 0;
    _tmpList.push_back(PlayersByTeams[0][k]);
    _tmpList.push_back(PlayersByTeams[1][k]);
    return _tmpList;
}

// One counter serves all players, and the group sets the leading digits: after 60000 for group 6,
// a ping from group 3 gets 30001.
std::int32_t Teams::GetNextPingId(const Player& player) {
    const std::int32_t group =
        Modules::Network::NetworkUtils::GetInterestGroup(static_cast<int>(player.Team), player.CoopOrder);
    return group * 10000 + _nextPingId++;
}

Teams::~Teams() {
    // Another Teams may have registered itself in the meantime, and its pointer must stay.
    if (_context.Teams == this) _context.Teams = nullptr;
}

void Teams::Dispose() {
    for (auto& player : _manager.Players) player->Dispose();
    _manager.Players.clear();
    PlayersByTeams = {};
    RelayPlayers.clear();
    Self = nullptr;
    _readyPlayerIds.clear();
    Platform::Log::Info("Teams disposed");
}

}  // namespace ORV::Battle::Logic
