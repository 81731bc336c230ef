#pragma once
// The whole relay room service as the battle session's managers and the region pinger call it:
// set-up, connection to a region, rooms and their players, synchronised scene loading, server
// time, on top of the events of IRelayClient. Main thread only; Service() runs once a frame
// and is where every callback happens.

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/relay/player.h"
#include "platform/relay/properties.h"
#include "platform/relay/region.h"
#include "platform/relay/relay_callbacks.h"
#include "platform/relay/relay_client.h"
#include "platform/relay/room_options.h"

namespace Platform::Relay {

// The room this client is in, as of its point of the room's order.
struct RoomView {
    std::string Name;
    int MaxPlayers = 0;
    std::vector<Player> Players;  // by actor number
    Properties CustomProperties;
    int PlayerCount() const { return static_cast<int>(Players.size()); }
    const Player* Find(int actorNumber) const;
};

class IRoomClient : public IRelayClient {
public:
    // Set-up.
    virtual void SetAutomaticallySyncScene(bool on) = 0;
    // In the background the client reads nothing and keeps its connection (its heartbeats) this
    // long; then the room declares it gone after the disconnect time-out.
    virtual void SetKeepAliveInBackground(float seconds) = 0;
    virtual void SetDisconnectTimeout(int milliseconds) = 0;
    virtual void SetUserId(std::string userId) = 0;
    // Called on every client of the room when the master loads a scene for the room.
    virtual void SetSceneLoader(std::function<void(const std::string& scene)> loader) = 0;

    // Connection. False when the call cannot start (already connected, unknown region...).
    virtual bool ConnectToRegion(const std::string& code) = 0;
    // Pings every region (or only the kept best one) off the main thread, then, from a later
    // Service(), reports the region list and connects to the best.
    virtual bool ConnectUsingSettings() = 0;
    virtual void DeleteBestRegionPreference() = 0;
    virtual std::vector<Region> EnabledRegions() const = 0;
    // Measures one region; done(region) runs from a later Service().
    virtual void PingRegion(const std::string& code, std::function<void(const Region&)> done) = 0;
    virtual void SetOfflineMode(bool on) = 0;
    // The application went to the background (true) or came back; told by the shell.
    virtual void SetApplicationPaused(bool paused) = 0;

    // Rooms.
    virtual bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options) = 0;
    virtual bool JoinRoom(const std::string& name) = 0;
    virtual bool JoinRandomRoom() = 0;
    virtual std::optional<RoomView> CurrentRoom() const = 0;
    virtual bool SetMaxPlayers(int maxPlayers) = 0;
    virtual bool SetRoomProperties(const Properties& changes) = 0;
    virtual Player LocalPlayer() const = 0;
    virtual bool SetLocalPlayerProperties(const Properties& changes) = 0;
    // Master only: sets the room's current-scene property, which makes every client load it.
    virtual bool LoadLevel(const std::string& scene) = 0;

    // The relay server's clock in ms, wrapping at 2^31.
    virtual std::int32_t ServerTimestamp() const = 0;

    virtual void AddConnectionTarget(IConnectionCallbacks& target) = 0;
    virtual void RemoveConnectionTarget(IConnectionCallbacks& target) = 0;
    virtual void AddMatchmakingTarget(IMatchmakingCallbacks& target) = 0;
    virtual void RemoveMatchmakingTarget(IMatchmakingCallbacks& target) = 0;
    virtual void AddInRoomTarget(IInRoomCallbacks& target) = 0;
    virtual void RemoveInRoomTarget(IInRoomCallbacks& target) = 0;

    // The per-frame service step: reads the room's records and runs the callbacks.
    virtual void Service() = 0;
};

// Registers a target for every callback kind it implements.
template <typename T>
void AddCallbackTargets(IRoomClient& client, T& target) {
    if constexpr (std::is_base_of_v<IConnectionCallbacks, T>) client.AddConnectionTarget(target);
    if constexpr (std::is_base_of_v<IMatchmakingCallbacks, T>) client.AddMatchmakingTarget(target);
    if constexpr (std::is_base_of_v<IInRoomCallbacks, T>) client.AddInRoomTarget(target);
    if constexpr (std::is_base_of_v<IOnEventCallback, T>) client.AddCallbackTarget(target);
}

template <typename T>
void RemoveCallbackTargets(IRoomClient& client, T& target) {
    if constexpr (std::is_base_of_v<IConnectionCallbacks, T>) client.RemoveConnectionTarget(target);
    if constexpr (std::is_base_of_v<IMatchmakingCallbacks, T>) client.RemoveMatchmakingTarget(target);
    if constexpr (std::is_base_of_v<IInRoomCallbacks, T>) client.RemoveInRoomTarget(target);
    if constexpr (std::is_base_of_v<IOnEventCallback, T>) client.RemoveCallbackTarget(target);
}

}  // namespace Platform::Relay
