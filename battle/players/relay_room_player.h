#pragma once
// A player of the relay room as the room's client lists it: the relay service's user id and
// whether that player is the room's master client.

#include <string>

namespace ORV::Battle::Logic {

struct RelayRoomPlayer {
    std::string UserId;
    bool IsMasterClient = false;
};

}  // namespace ORV::Battle::Logic
