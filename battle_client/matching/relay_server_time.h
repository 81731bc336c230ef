#pragma once
// The battle clock's view of the relay room client's server time.

#include <cstdint>

#include "battle/time/battle_time_manager.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {

class RelayServerTime final : public Managers::IRelayServerTime {
public:
    explicit RelayServerTime(const Platform::Relay::IRoomClient& relay) : _relay(relay) {}
    std::int32_t ServerTimestamp() const override { return _relay.ServerTimestamp(); }

private:
    const Platform::Relay::IRoomClient& _relay;
};

}  // namespace ORV::Battle::Controllers
