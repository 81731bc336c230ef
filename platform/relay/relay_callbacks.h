#pragma once
// The relay client's callbacks by kind. Every one runs on the main thread from the client's
// per-frame service step, in the order of the room's records. Override what you need.

#include <map>
#include <string>
#include <vector>

#include "platform/relay/disconnect_cause.h"
#include "platform/relay/player.h"
#include "platform/relay/properties.h"
#include "platform/relay/region.h"

namespace Platform::Relay {

class IConnectionCallbacks {
public:
    virtual ~IConnectionCallbacks() = default;
    virtual void OnConnectedToServer() {}
    virtual void OnRegionListReceived(const std::vector<Region>&) {}
    virtual void OnCustomAuthenticationResponse(const std::map<std::string, std::string>&) {}
    virtual void OnCustomAuthenticationFailed(const std::string&) {}
    virtual void OnDisconnected(DisconnectCause) {}
};

class IMatchmakingCallbacks {
public:
    virtual ~IMatchmakingCallbacks() = default;
    virtual void OnCreatedRoom() {}
    virtual void OnJoinedRoom() {}
    virtual void OnCreateRoomFailed(int, const std::string&) {}
    virtual void OnJoinRoomFailed(int, const std::string&) {}
};

class IInRoomCallbacks {
public:
    virtual ~IInRoomCallbacks() = default;
    virtual void OnPlayerEnteredRoom(const Player&) {}
    virtual void OnPlayerLeftRoom(const Player&) {}
    virtual void OnMasterClientSwitched(const Player&) {}
    virtual void OnRoomPropertiesUpdate(const Properties&) {}
    virtual void OnPlayerPropertiesUpdate(const Player&, const Properties&) {}
};

}  // namespace Platform::Relay
