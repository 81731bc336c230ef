#pragma once
// One player of the current room as this client sees it at its point of the room's order.

#include <string>

#include "platform/relay/properties.h"

namespace Platform::Relay {

struct Player {
    int ActorNumber = 0;
    std::string UserId;  // empty unless the room publishes user ids
    Properties CustomProperties;
    bool IsLocal = false;
    bool IsMasterClient = false;
};

}  // namespace Platform::Relay
