#pragma once
// The relay room of a 2 v 2 battle. Its player limit is the number of seats people play; each
// player publishes its event-server id as "esrvUserId". The room start is the room being full;
// after RoomWaitingTime x 0.5 the master turns the seats of players who never came (or left
// meanwhile) into bots it plays, tells every client (NetGlobalEvent.UpdateRoomInfo) and loads
// the battle scene. A client whose room neither fills nor loads within RoomWaitingTime, or
// whose creates and joins keep failing, stops with UiEvent.CoopMatchingError. A room update is
// taken only from the master (the room's gate) and only when it is this room with missing
// seats turned into bots; anything else is refused with an error line.

#include <vector>

#include "battle_client/matching/room_manager_base.h"
#include "platform/di/initializable.h"

namespace ORV::Battle::Controllers {

class CoopPhotonManager final : public RoomManagerBase, public Platform::DI::IInitializable {
public:
    static constexpr const char* EsrvUserIdProperty = "esrvUserId";
    // 1000 below the largest 32-bit integer.
    static constexpr std::int32_t FirstFakeUserId = 2147482647;

    explicit CoopPhotonManager(RoomManagerDeps deps);

    void Initialize() override;
    void Dispose() override;

    void StartOnline(const Logic::EsrvRoomInfo& room) override;
    void StartOffline(const Logic::EsrvRoomInfo& room) override;

    void OnConnectedToServer() override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnPlayerEnteredRoom(const Platform::Relay::Player& player) override;
    void OnPlayerLeftRoom(const Platform::Relay::Player& player) override;
    void OnMasterClientSwitched(const Platform::Relay::Player& master) override;
    void OnRoomPropertiesUpdate(const Platform::Relay::Properties& changed) override;

    const std::vector<std::int32_t>& ConnectedUserIds() const { return _connectedUserIds; }
    float RoomWaitingTimer() const { return _roomWaitingTimer; }
    float MasterRoomWaitingTimer() const { return _masterRoomWaitingTimer; }

    // Why the master's room description can't replace this client's seats; empty when it can.
    std::string CheckRoomUpdate(const Logic::EsrvRoomInfo& update) const;

private:
    void Configure() override;
    void OnBeforeStart() override;
    std::int32_t PlayerLimit() const override { return _roomInfo.AlivePlayersCount(); }
    void OnMatchingError(const std::string& message) override;
    std::string FailureText(bool creating, int code, const std::string& message) const override;
    void OnTick() override;
    void OnStop() override { StopTimers(); }

    void TryLoadGameplay();
    void FillWithBots();
    void StopTimers();
    void AddConnected(std::int32_t id);
    void LogConnected() const;
    void OnUpdateRoomInfo(const Logic::EsrvRoomInfo& update);

    std::int32_t _attemptsLimit = 0;
    std::int32_t _fakeUserIds = FirstFakeUserId;
    float _roomWaitingTimer = -1.0f;
    float _masterRoomWaitingTimer = -1.0f;
    std::vector<std::int32_t> _connectedUserIds;
    Platform::Reactive::Disposable _updateRoomInfo;
};

// The "esrvUserId" of a relay player; 0 when it has none.
std::int32_t EsrvUserIdOf(const Platform::Relay::Player& player);

}  // namespace ORV::Battle::Controllers
