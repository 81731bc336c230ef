#pragma once
// The relay room of a 1 v 1 battle. The room's creator is its master and waits up to
// RoomWaitingTime for the opponent, whose entry makes the master load the battle scene for
// both; create and join failures are retried every 0.5 s up to JoinAttemptsLimit. Any matching
// error stops the room and turns the duel into a bot fight (UiEvent.StartBotFight), and so does
// the other player's leaving before the battle scene loads (the joiner has no timer of its own
// and would wait for ever). Offline, the scene loads once the local room is joined, except for a
// restart.

#include "battle_client/matching/room_manager_base.h"

namespace ORV::Battle::Controllers {

class DuelPhotonManager final : public RoomManagerBase {
public:
    static constexpr int DisconnectTimeoutMs = 10000;

    explicit DuelPhotonManager(RoomManagerDeps deps);

    void StartOnline(const Logic::EsrvRoomInfo& room) override;
    void StartOffline(const Logic::EsrvRoomInfo& room) override;

    void OnConnectedToServer() override;
    void OnCreatedRoom() override;
    void OnJoinedRoom() override;
    void OnPlayerEnteredRoom(const Platform::Relay::Player& player) override;
    void OnPlayerLeftRoom(const Platform::Relay::Player& player) override;
    void OnMasterClientSwitched(const Platform::Relay::Player& master) override;
    void OnRoomPropertiesUpdate(const Platform::Relay::Properties& changed) override;

    float OpponentConnectTimer() const { return _opponentConnectTimer; }

private:
    void Configure() override;
    void OnBeforeStart() override {}
    std::int32_t PlayerLimit() const override { return 2; }
    void OnMatchingError(const std::string& message) override;
    std::string FailureText(bool creating, int code, const std::string& message) const override;
    void OnTick() override;
    void OnStop() override {
        _opponentConnectTimer = -1.0f;
        _sceneLoading = false;
    }

    float _opponentConnectTimer = -1.0f;
    // The room's battle scene is loading or loaded (its current-scene property was seen).
    bool _sceneLoading = false;
};

}  // namespace ORV::Battle::Controllers
