#pragma once
// The event each battle payload class travels with. A payload's relay type code is its event's
// value; the table below states the pairing once and the compiler checks every class against it.

#include <cstdint>

#include "battle/payloads/payload_registration.h"
#include "core/events/net_global_event.h"
#include "core/events/net_master_event.h"
#include "core/events/net_player_event.h"

namespace ORV::Battle::Controllers {

template <class T>
struct NetworkEvent;

#define CB_NETWORK_EVENT(Class, Value)                \
    template <>                                       \
    struct NetworkEvent<Payloads::Class> {            \
        static constexpr auto Event = Value;          \
    };
CB_NETWORK_EVENT(BuyCardUnitData, NetMasterEvent::BuyCardUnit)
CB_NETWORK_EVENT(SellCardUnitData, NetMasterEvent::SellCardUnit)
CB_NETWORK_EVENT(MasterPingData, NetMasterEvent::MasterPing)
CB_NETWORK_EVENT(PlayerStartBattleData, NetPlayerEvent::BattleStarted)
CB_NETWORK_EVENT(PlayerEndRoundData, NetPlayerEvent::RoundFinished)
CB_NETWORK_EVENT(PlayerBattleFinishData, NetPlayerEvent::BattleFinish)
CB_NETWORK_EVENT(ResetSharedStateData, NetPlayerEvent::ResetSharedState)
CB_NETWORK_EVENT(PingData, NetPlayerEvent::TeammatePing)
CB_NETWORK_EVENT(PlayerPingAcceptData, NetPlayerEvent::PingAccept)
CB_NETWORK_EVENT(PlayerReadyData, NetGlobalEvent::PlayerReady)
CB_NETWORK_EVENT(SquadUpdateData, NetGlobalEvent::SquadUpdate)
CB_NETWORK_EVENT(SendSmileData, NetGlobalEvent::SendSmile)
CB_NETWORK_EVENT(PlayerPickedData, NetGlobalEvent::PlayerPicked)
CB_NETWORK_EVENT(PlayerStartRoundData, NetGlobalEvent::RoundStarted)
CB_NETWORK_EVENT(PlayerFocusChangedData, NetGlobalEvent::PlayerFocusChanged)
CB_NETWORK_EVENT(UpdateRoomInfoData, NetGlobalEvent::UpdateRoomInfo)
#undef CB_NETWORK_EVENT

template <class E>
constexpr std::uint8_t EventCode(E value) {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(value));
}

template <class T>
constexpr std::uint8_t NetworkEventCode = EventCode(NetworkEvent<T>::Event);

// Every registered class has its event, and its code is that event's value.
template <class... T>
constexpr bool CodesMatchEvents(Payloads::PayloadList<T...>*) {
    return ((T::Code == NetworkEventCode<T>) && ...);
}
static_assert(CodesMatchEvents(static_cast<Payloads::AllPayloads*>(nullptr)),
              "a payload class's code differs from the event it travels with");

}  // namespace ORV::Battle::Controllers
