#pragma once
// The battle's seating plan: which players sit on the Blue and Red sides in which co-op order,
// who is the local player, who is whose teammate and opponent, and whether everybody announced
// readiness. Filled once per battle when the room and the human players are known. Bot seats'
// ratings are drawn from the battle's shared generator in seat order, so every client seats the
// same bots with the same ratings (and castle hit points).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/controllers/battle_manager.h"
#include "battle/logic/battle_context.h"
#include "battle/payloads/global_payloads.h"
#include "battle/players/player_factory.h"
#include "battle/players/relay_room_player.h"

namespace ORV::Battle::Logic {

// A league in table order with the ids of its bots.
struct LeagueBots {
    std::int32_t Rating = 0;
    std::vector<std::int32_t> BotIds;
};

struct OpponentInfo {
    std::string Nick;
    std::int32_t FightsCount = 0;
    std::int32_t WinsCount = 0;
};

class Teams {
public:
    // The ready record of a bot seat for (seat, rating, maximum rating).
    using BotReadyFactory =
        std::function<Payloads::PlayerReadyData(const RoomPlayerInfo& seat, std::int32_t rating, std::int32_t max)>;

    Teams(BattleManager& manager, BattleContext& context, const PlayerFactory& players, BotReadyFactory bots,
          std::vector<LeagueBots> leagues, std::int32_t selfId);
    Teams(const Teams&) = delete;
    Teams& operator=(const Teams&) = delete;
    ~Teams();

    Player* Self = nullptr;
    std::int32_t SelfInitialRating = 0;
    // [team][order]; empty seats are null.
    std::array<std::array<Player*, 2>, 2> PlayersByTeams{};

    // The room's player list at Init.
    std::vector<RelayRoomPlayer> RelayPlayers;

    // `isMasterClient`: this client starts the bots of the bot seats. `relayPlayers`: the relay
    // room's current players; each battle player takes the one with its relay user id. Raises
    // UiEvent.TeamsReady once the battle context knows these teams.
    void Init(bool isMasterClient, std::vector<RelayRoomPlayer> relayPlayers = {});
    const RelayRoomPlayer* GetRelayPlayer(const Player& player) const;
    const RelayRoomPlayer* GetRelayPlayer(std::int32_t playerId) const;
    Player* AddPlayer(const Payloads::PlayerReadyData& data);
    void SetPlayerBattleReady(std::int32_t playerId) { _readyPlayerIds.push_back(playerId); }
    bool AllPlayersAreReadyForBattle() const;
    bool IsPlayerBattleReady(std::int32_t playerId) const;
    Player* GetPlayer(std::int32_t playerId) const { return _manager.GetPlayer(playerId); }
    bool IsSelf(std::int32_t playerId) const { return playerId == _selfId; }
    bool IsTeammates(std::int32_t id1, std::int32_t id2) const;
    bool IsTeammate(std::int32_t playerId) const { return IsTeammates(playerId, _selfId); }
    bool IsTeammateOrSelf(std::int32_t playerId) const { return IsSelf(playerId) || IsTeammate(playerId); }
    Player* GetTeammate(const Player& player) const;
    Player* Teammate() const { return Self != nullptr ? GetTeammate(*Self) : nullptr; }
    std::array<Player*, 2> GetOpponents() const;
    OpponentInfo GetOpponentInfo(const Player& player) const;
    const std::vector<Player*>& GetPickedPlayers();
    void SwapPickedPlayers() { _pickValue = !_pickValue; }
    std::int32_t GetNextPingId(const Player& player);
    std::int32_t CreateBotRating(const RoomPlayerInfo& seat);
    void Dispose();

private:
    static std::size_t Side(Team team) { return team == Team::Red ? 1 : 0; }

    BattleManager& _manager;
    BattleContext& _context;
    const PlayerFactory& _players;
    BotReadyFactory _bots;
    std::vector<LeagueBots> _leagues;
    std::int32_t _selfId;
    std::vector<std::int32_t> _readyPlayerIds;
    std::vector<Player*> _tmpList;
    bool _pickValue = false;
    std::int32_t _nextPingId = 0;
};

}  // namespace ORV::Battle::Logic
