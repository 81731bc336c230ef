/*
 * Brings two clients together in a relay room and starts their battle. The load can be asked for
 * on the opponent's entry, on the master's own join when the opponent is already there, or on an
 * offline join. _opponentConnectTimer limits the master's wait, and _sceneLoading decides whether
 * a departure is a failed match or a player leaving a battle. Both are reset at each start and
 * stop.
 */
#include "battle_client/matching/duel_photon_manager.h"

#include "battle/time/battle_time_manager.h"
#include "core/battle_net/network_utils.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/timers.h"
#include "data/tables/game_settings.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

DuelPhotonManager::DuelPhotonManager(RoomManagerDeps deps) : RoomManagerBase(deps) {}

void DuelPhotonManager::Configure() {
    // The relay's defaults: the co-op manager may have changed them on the shared client.
    _relay.SetKeepAliveInBackground(0.0f);
    _relay.SetDisconnectTimeout(DisconnectTimeoutMs);
}

void DuelPhotonManager::StartOnline(const Logic::EsrvRoomInfo& room) {
    Stop();
    _opponentConnectTimer = -1.0f;
    _sceneLoading = false;
    Begin(room, true);
}

void DuelPhotonManager::StartOffline(const Logic::EsrvRoomInfo& room) {
    if (_relay.InRoom() || _relay.IsConnected() || _relay.OfflineMode()) Stop();
    // Stop is skipped when the relay is idle, so the last match's state is cleared here in any
    // case.
    _opponentConnectTimer = -1.0f;
    _sceneLoading = false;
    Begin(room, false);
}

void DuelPhotonManager::OnConnectedToServer() {
    NetworkUtils::Log("OnConnectedToMaster");
    if (IsOffline()) {
        _relay.JoinRandomRoom();
        return;
    }
    JoinOrCreate();
}

void DuelPhotonManager::OnCreatedRoom() {
    NetworkUtils::Log("OnCreatedRoom: " + _roomInfo.RoomId);
    SetInterestGroups();
    // Only the online creator waits: with a RoomWaitingTime of 15, no entry within 15 s ends in
    // OnMatchingError. An offline room expects nobody, so its timer stays at -1.
    if (IsMaster() && !IsOffline()) {
        _opponentConnectTimer = _gameSettings != nullptr ? _gameSettings->RoomWaitingTime : 0.0f;
    }
}

void DuelPhotonManager::OnJoinedRoom() {
    NetworkUtils::Log("OnJoinedRoom: " + _roomInfo.RoomId);
    _timeManager.Sync();
    SetInterestGroups();
    if (IsOffline()) {
        if (!_roomInfo.IsRestart) Streams::Raise(UiEvent::LoadCoreGameplay);
        return;
    }
    // The room's order may hold the opponent's join before this client's own (it joined between
    // the room's creation and the creator's join record): then the master finds it already in the
    // room and starts as though it had just entered.
    const auto room = _relay.CurrentRoom();
    if (IsMaster() && room && room->PlayerCount() >= 2) {
        // OnCreatedRoom may already have started the wait. Left running, it would expire during
        // the load and swap the duel for a bot fight.
        _opponentConnectTimer = -1.0f;
        Streams::Raise(UiEvent::LoadCoreGameplay);
    }
}

void DuelPhotonManager::OnPlayerEnteredRoom(const Platform::Relay::Player& player) {
    NetworkUtils::Log("OnPlayerEnteredRoom: " + player.UserId);
    // The joiner leaves the load to the master, so the scene is asked for once.
    if (!IsMaster()) return;
    _opponentConnectTimer = -1.0f;
    Streams::Raise(UiEvent::LoadCoreGameplay);
}

void DuelPhotonManager::OnPlayerLeftRoom(const Platform::Relay::Player& player) {
    NetworkUtils::Log("OnPlayerLeftRoom: " + player.UserId);
    // The flag turns true only when the scene property arrives, so a departure between the
    // master's load request and that update still counts as a failed match. Later departures are
    // passed on as an event, and the limit of 1 keeps newcomers out.
    if (!_sceneLoading && !IsOffline()) return OnMatchingError("the opponent left before the battle");
    Streams::Raise(ServerEvent::PlayerLeftRoom, player.UserId);
    _relay.SetMaxPlayers(1);
}

void DuelPhotonManager::OnRoomPropertiesUpdate(const Platform::Relay::Properties& changed) {
    // The property's presence is enough, whatever its value. The flag is set before the base
    // handles the change.
    if (changed.count(Platform::Relay::CurrentSceneProperty) != 0) _sceneLoading = true;
    RoomManagerBase::OnRoomPropertiesUpdate(changed);
}

void DuelPhotonManager::OnMasterClientSwitched(const Platform::Relay::Player& master) {
    NetworkUtils::Log("OnMasterClientSwitched: " + master.UserId);
    // In a room of two the new master is always the survivor.
    Streams::Raise(ServerEvent::ClientBecomeMaster);
    _relay.SetMaxPlayers(1);
}

void DuelPhotonManager::OnTick() {
    if (ORV::Project::Utils::IsTimerComplete(_opponentConnectTimer)) OnMatchingError("opponentConnectTimer complete");
}

std::string DuelPhotonManager::FailureText(bool creating, int code, const std::string& message) const {
    // For example, a failed join with code 5 and message "full" gives "OnJoinRoomFailed #5, full".
    return std::string(creating ? "OnCreateRoomFailed" : "OnJoinRoomFailed") + " #" + std::to_string(code) + ", " +
           message;
}

void DuelPhotonManager::OnMatchingError(const std::string& message) {
    NetworkUtils::Log("OnMatchingError: " + message);
    StopThen([] { Streams::Raise(UiEvent::StartBotFight, Logic::FightMode::Duel); });
}

}  // namespace ORV::Battle::Controllers
