#pragma once
// The replicated round state every client keeps from the battle messages, from which any client
// can continue as master. It travels whole in the shared-state reset message and is merged into
// the local copy with Fill. Fill copies values, never list objects, so no received message
// aliases battle state; RoundHistory is not on the wire and Fill keeps the local one.

#include <cstdint>
#include <vector>

#include "battle/logic/battle_enums.h"
#include "battle/payloads/shop_card.h"
#include "battle/payloads/squad_unit_info.h"
#include "core/battle_net/network_serializable.h"

namespace ORV::Battle::Logic {
class Player;
}

namespace ORV::Battle::Payloads {

struct SharedPlayerStateInfo final : Modules::Network::INetworkSerializable {
    static constexpr std::uint32_t MinBytes = 3 + 3 + 8 + 2 + 8;

    std::int32_t PlayerId = 0;
    std::int32_t CollapseCount = 0;
    float CollapseTimer = 0;
    bool Focus = true;
    std::int32_t LastSummons = 0;
    std::int32_t NextUniqId = 0;  // local only
    bool IsReadyForFight = false;
    bool WasPicked = false;  // local only
    bool IsPicked = false;
    float PickTimer = 0;
    std::vector<SquadUnitInfo> SquadInfo;
    std::vector<ShopCard> ShopCards;
    // The battle's player of this state; local only, so null in a received state. The players
    // live in the battle manager for the whole battle, as the battle's state does.
    Logic::Player* Player = nullptr;
    std::int32_t StartPickedTime = 0;
    std::int32_t FinishPickedTime = 0;

    // Everything but PlayerId, NextUniqId, WasPicked and Player, by value.
    void Fill(const SharedPlayerStateInfo& other);

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

struct SharedState final : Modules::Network::INetworkSerializable {
    bool IsPreparation = false;
    bool WaitForRoundFinish = false;
    std::int32_t RoundIndex = 0;
    std::int32_t TotalFightFrames = 0;
    float PrepareTimer = 0;
    float FightTimer = 0;  // local only
    float PrepareDuration = 0;
    std::vector<Logic::WinnerType> RoundHistory;  // local only
    std::vector<SharedPlayerStateInfo> States;
    std::int32_t StartRoundTime = 0;
    std::int32_t FinishRoundPrepareTime = 0;
    std::int32_t StartFightTime = 0;
    std::int32_t FinishFightTime = 0;
    std::int32_t StartRoundFightTime = 0;

    // The first state with that player id, or nullptr. By PlayerId, never through Player, which
    // a received state does not carry.
    SharedPlayerStateInfo* GetState(std::int32_t playerId);
    const SharedPlayerStateInfo* GetState(std::int32_t playerId) const;
    bool TryGetState(std::int32_t playerId, SharedPlayerStateInfo*& state);
    // The first state whose Player is that object, or nullptr.
    SharedPlayerStateInfo* GetState(const Logic::Player& player);
    // By the player's id; false with nullptr for no player.
    template <class P>
    bool TryGetState(const P* player, SharedPlayerStateInfo*& state) {
        state = player != nullptr ? GetState(player->PlayerId) : nullptr;
        return state != nullptr;
    }

    // Merges a received state: flags, round, frames, preparation timer and duration, each local
    // player's state from the other's state of the same id (missing ones stay, extra ones are
    // ignored) and the time marks. FightTimer and RoundHistory stay local.
    void Fill(const SharedState& other);

    void Serialize(Modules::Network::NetworkWriter& writer) const override;
    void Deserialize(Modules::Network::NetworkReader& reader) override;
    void ToJson(nlohmann::json& out) const override;
};

}  // namespace ORV::Battle::Payloads
