#pragma once
// The relay-room manager of one fight mode, as matchmaking calls it: start a room online (the
// region and room the event server named) or in the relay client's offline mode, and stop,
// with a promise resolved once the relay client is fully disconnected.

#include "core/battle_net/esrv_room_info.h"
#include "platform/promise/promise.h"

namespace ORV::Battle::Controllers {

class IPhotonManager {
public:
    virtual ~IPhotonManager() = default;
    virtual void StartOnline(const Logic::EsrvRoomInfo& room) = 0;
    virtual void StartOffline(const Logic::EsrvRoomInfo& room) = 0;
    virtual Platform::Promises::Promise<> Stop() = 0;
};

}  // namespace ORV::Battle::Controllers
