#pragma once
// The networked relay: every region is a NATS server with JetStream (code → address in the
// relay settings). A room is one stream, whose total order every client reads from its first
// record through an ordered consumer, and one entry in a key-value bucket. The client's rules
// are those of RelayRoomClient; this is its transport.

#include <memory>

#include "platform/relay/relay_backend.h"
#include "platform/relay/relay_room_client.h"
#include "platform/relay/relay_settings.h"
#include "platform/time/clock.h"

namespace Platform::Relay {

struct NatsRelayOptions {
    int ConnectTimeoutMs = 2000;
    // How long a JetStream call waits for its answer, and how often a publish is tried.
    int RequestTimeoutMs = 2000;
    int PublishAttempts = 3;
};

std::unique_ptr<IRelayBackend> MakeNatsBackend(const RelaySettings& settings, NatsRelayOptions options = {});
std::unique_ptr<RelayRoomClient> MakeNatsRelayClient(RelaySettings settings, const IClock& clock,
                                                     RelayClientOptions options = {}, NatsRelayOptions nats = {});

// The stream, subject and key names of a room: its name hex-encoded, since a room name is any text.
std::string RoomKey(const std::string& room);

}  // namespace Platform::Relay
