#pragma once
// Registers every battle payload class with a relay client (or a bare payload registry) under
// its event code, through one serializer. The list of classes is also what the fuzz target and
// the tests walk.

#include <cstdint>

#include "battle/payloads/global_payloads.h"
#include "battle/payloads/master_payloads.h"
#include "battle/payloads/player_payloads.h"
#include "core/battle_net/payload_serializer.h"

namespace ORV::Battle::Payloads {

template <class... T>
struct PayloadList {
    template <class F>
    static void ForEach(F&& f) {
        (f.template operator()<T>(), ...);
    }
};

using AllPayloads =
    PayloadList<BuyCardUnitData, SellCardUnitData, MasterPingData, PlayerStartBattleData, PlayerEndRoundData,
                PlayerBattleFinishData, ResetSharedStateData, PingData, PlayerPingAcceptData, PlayerReadyData,
                SquadUpdateData, SendSmileData, PlayerPickedData, PlayerStartRoundData, PlayerFocusChangedData,
                UpdateRoomInfoData>;

// False when some code or type was taken already.
template <class Registry>
bool RegisterBattlePayloads(Modules::Network::PayloadSerializer& serializer, Registry& registry) {
    bool all = true;
    AllPayloads::ForEach([&]<class T>() { all = serializer.Register<T>(registry, T::Code) && all; });
    return all;
}

}  // namespace ORV::Battle::Payloads
