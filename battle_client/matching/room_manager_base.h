#pragma once
// What the duel and co-op room managers share: the relay client's set-up at each start, the
// callback registration between a start and the next stop, the connect (waiting first for an
// unfinished stop), the join-or-create with its 0.5 s retries, the hand-over of every room
// event to the room's gate, the "photon" log line of every callback, and the stop. The fight
// mode's rules are the subclass's. Main context; main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "battle_client/matching/photon_manager.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/disposable.h"
#include "platform/relay/relay_callbacks.h"
#include "platform/relay/relay_client.h"

namespace Platform::Relay {
class IRoomClient;
}
namespace ORV::Data {
class UserInfo;
}
namespace ServerData {
class GameSettings;
}
namespace ORV::Battle::Managers {
class BattleTimeManager;
}

namespace ORV::Battle::Controllers {

class RoomEventGate;

struct RoomManagerDeps {
    Platform::Relay::IRoomClient& Relay;
    ORV::Data::UserInfo& UserInfo;
    // The content's settings when the manager was made; null: every setting 0.
    const ServerData::GameSettings* GameSettings;
    Managers::BattleTimeManager& TimeManager;
    RoomEventGate& Gate;
};

class RoomManagerBase : public IPhotonManager,
                        public Platform::Engine::ITickable,
                        public Platform::Reactive::IDisposable,
                        public Platform::Relay::IOnEventCallback,
                        public Platform::Relay::IConnectionCallbacks,
                        public Platform::Relay::IMatchmakingCallbacks,
                        public Platform::Relay::IInRoomCallbacks {
public:
    static constexpr float RetryDelay = 0.5f;

    ~RoomManagerBase() override;

    Platform::Promises::Promise<> Stop() override;
    void Tick() override;
    void Dispose() override;

    void OnEvent(const Platform::Relay::EventData& event) override;
    void OnRegionListReceived(const std::vector<Platform::Relay::Region>& regions) override;
    void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) override;
    void OnCustomAuthenticationFailed(const std::string& message) override;
    void OnDisconnected(Platform::Relay::DisconnectCause cause) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;
    void OnJoinRoomFailed(int code, const std::string& message) override;
    void OnRoomPropertiesUpdate(const Platform::Relay::Properties& changed) override;
    void OnPlayerPropertiesUpdate(const Platform::Relay::Player& player,
                                  const Platform::Relay::Properties& changed) override;

    const Logic::EsrvRoomInfo& RoomInfo() const { return _roomInfo; }
    // Told every seat change of the room kept (the co-op master's bots), so that the battle
    // being arranged plays the same seats.
    std::function<void(const Logic::EsrvRoomInfo&)> RoomInfoChanged;
    const std::optional<Logic::RoomPlayerInfo>& PlayerInfo() const { return _playerInfo; }
    int ConnectAttempts() const { return _connectAttempts; }

protected:
    explicit RoomManagerBase(RoomManagerDeps deps);

    // Keeps the room and finds the own seat; then set-up, registration and the connect (online:
    // to the room's region; offline: offline mode on and the offline clock).
    void Begin(const Logic::EsrvRoomInfo& room, bool online);
    virtual void Configure() = 0;
    // What a start resets after the room is kept.
    virtual void OnBeforeStart() = 0;
    virtual std::int32_t PlayerLimit() const = 0;
    virtual void OnMatchingError(const std::string& message) = 0;
    virtual std::string FailureText(bool creating, int code, const std::string& message) const = 0;
    virtual void OnTick() {}
    virtual void OnStop() {}

    void JoinOrCreate();
    void SetInterestGroups();
    bool IsMaster() const;
    bool IsOffline() const;
    // Stop, then `then` once the relay is disconnected, unless a new start came first.
    void StopThen(std::function<void()> then);
    Platform::Promises::Promise<> WaitDisconnected() const;

    Platform::Relay::IRoomClient& _relay;
    ORV::Data::UserInfo& _userInfo;
    const ServerData::GameSettings* _gameSettings;
    Managers::BattleTimeManager& _timeManager;
    RoomEventGate& _gate;
    Logic::EsrvRoomInfo _roomInfo;
    std::optional<Logic::RoomPlayerInfo> _playerInfo;
    int _connectAttempts = 0;
    // Counts starts and stops: a continuation of an older one does nothing.
    std::uint64_t _generation = 0;
    // Held weakly by waits that may outlive the manager.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

private:
    void Register();
    void Unregister();
    void Connect(bool online);
    void Retry(bool creating);

    bool _registered = false;
    float _retryTimer = -1.0f;
    bool _retryCreate = false;
};

// "{key}: {value}" lines of changed properties, each after a line break and two spaces.
std::string PropertyLines(const Platform::Relay::Properties& changed);
// The relay user id of the profile: its event-server id as decimal text.
std::string RelayUserId(const ORV::Data::UserInfo& userInfo);

}  // namespace ORV::Battle::Controllers
