#pragma once
// The relay room service as the client sees it: raise one-byte-coded events with a payload to
// the master, to others, to all or to an interest group; listen to interest groups; know
// whether this client is the room's master; register payload types; receive every room event
// through callback targets; leave and disconnect. All calls and callbacks on the main thread.

#include <any>
#include <cstdint>
#include <span>
#include <string>
#include <typeindex>

#include "platform/relay/event_data.h"
#include "platform/relay/payload_registry.h"
#include "platform/relay/raise_event_options.h"
#include "platform/relay/relay_settings.h"

namespace Platform::Relay {

class IRelayClient {
public:
    virtual ~IRelayClient() = default;

    // False when the type or the code is already registered with this client.
    virtual bool RegisterType(std::type_index type, std::uint8_t code, SerializeMethod serialize,
                              DeserializeMethod deserialize) = 0;

    // Content: empty, a std::int32_t or a registered type. False when not in a room.
    virtual bool RaiseEvent(std::uint8_t code, const std::any& content, const RaiseEventOptions& options,
                            const SendOptions& sendOptions) = 0;

    // Stops listening to the first groups, then listens to the second ones. Group 0 is always on.
    virtual bool ChangeGroups(std::span<const std::uint8_t> groupsToRemove,
                              std::span<const std::uint8_t> groupsToAdd) = 0;

    virtual bool IsMasterClient() const = 0;
    virtual int LocalActorNumber() const = 0;
    virtual bool InRoom() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool OfflineMode() const = 0;
    // The client's smoothed round trip to the relay server in milliseconds; 0 for a client
    // that does not go over the network (offline, in-process).
    virtual int RoundTripTime() const { return 0; }
    virtual bool LeaveRoom() = 0;
    virtual void Disconnect() = 0;

    virtual void AddCallbackTarget(IOnEventCallback& target) = 0;
    virtual void RemoveCallbackTarget(IOnEventCallback& target) = 0;

    // The service's application settings and the values the client connects with.
    virtual const RelaySettings& ServerSettings() const = 0;
    virtual void SetAppId(std::string appId) = 0;
    virtual void SetAppVersion(std::string appVersion) = 0;
};

}  // namespace Platform::Relay
