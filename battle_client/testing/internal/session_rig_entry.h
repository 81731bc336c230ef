#pragma once
// A seat's client of the session rig as matchmaking starts it: its context, its relay client and
// the session's main context (matchmaking and the room managers) on a frame driver and clock of
// their own, so that the battle's driver and clock start, once the scene is loaded, as they
// always did. The rig plays the shell's part: the master loads the battle scene for the room,
// and the relay's scene loader marks it loaded. Its own unit (session_rig_match.cpp): with the
// rest of the rig its build needed too much memory.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle_client/testing/session_main.h"
#include "platform/context/client_context.h"
#include "platform/engine/frame_driver.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/relay/in_process_relay.h"
#include "platform/relay/relay_room_client.h"
#include "platform/time/clock.h"

namespace ORV::Battle::Controllers::Testing {

struct RigOptions;

struct RigEntry {
    Platform::ClientContext Context;
    Platform::ManualClock Clock{100.0};
    std::unique_ptr<Platform::Engine::FrameDriver> Driver;
    std::shared_ptr<Platform::Relay::RelayRoomClient> Relay;
    std::unique_ptr<SessionMain> Session;
    Platform::Reactive::CompositeDisposable Subscriptions;
    bool SceneLoaded = false;

    RigEntry(const RigOptions& options, std::shared_ptr<Platform::Relay::RelayRoomClient> relay, std::int32_t userId);
    ~RigEntry();
    RigEntry(const RigEntry&) = delete;
    RigEntry& operator=(const RigEntry&) = delete;
    // One matchmaking frame of 1/60 s.
    void Frame();
};

// The rig's own in-process service, when the options name no relay.
struct RigService {
    Platform::ManualClock Clock{1000.0};
    std::unique_ptr<Platform::Relay::InProcessRelay> Relay;
};

// Every client seat's client through matchmaking into the room, in seat order, until each one's
// battle scene is loaded.
std::vector<std::unique_ptr<RigEntry>> MatchRoom(const RigOptions& options, RigService& service);

}  // namespace ORV::Battle::Controllers::Testing
