/*
 * Takes one battle room from start to stop on the relay client. Begin keeps the room and finds the
 * own seat, Connect sets the client up and then connects or goes offline, and a refused or failed
 * join is tried again from Tick until the attempts run out. Relay callbacks arrive only while the
 * object is registered, and room events go straight on to the gate. Each start and stop raises
 * _generation; waits compare it and check _alive before they touch the object, so an overtaken
 * continuation does nothing.
 */
#include "battle_client/matching/room_manager_base.h"

#include "battle/time/battle_time_manager.h"
#include "battle_client/gate/room_event_gate.h"
#include "core/battle_net/network_utils.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/timers.h"
#include "core/utils/waits.h"
#include "data/profile/user_info.h"
#include "data/tables/game_settings.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

std::string PropertyLines(const Platform::Relay::Properties& changed) {
    std::string lines;
    for (const auto& [key, value] : changed) lines += "\n  " + key + ": " + Platform::Relay::ToString(value);
    return lines;
}

std::string RelayUserId(const ORV::Data::UserInfo& userInfo) { return std::to_string(userInfo.Id.Value()); }

RoomManagerBase::RoomManagerBase(RoomManagerDeps deps)
    : _relay(deps.Relay), _userInfo(deps.UserInfo), _gameSettings(deps.GameSettings), _timeManager(deps.TimeManager),
      _gate(deps.Gate) {
    _relay.SetAutomaticallySyncScene(true);
}

// Only takes the callbacks off. A full stop needs Dispose or Stop beforehand, because a subclass's
// OnStop can no longer be reached from here: its part of the object is already destroyed.
RoomManagerBase::~RoomManagerBase() {
    Unregister();
}

void RoomManagerBase::Dispose() {
    if (_registered) Stop();
}

// _registered mirrors the relay's callback list, so a second start without a stop in between
// doesn't add the object twice.
void RoomManagerBase::Register() {
    if (_registered) return;
    Platform::Relay::AddCallbackTargets(_relay, *this);
    _registered = true;
}

void RoomManagerBase::Unregister() {
    if (!_registered) return;
    Platform::Relay::RemoveCallbackTargets(_relay, *this);
    _registered = false;
}

bool RoomManagerBase::IsMaster() const { return _relay.IsMasterClient(); }
bool RoomManagerBase::IsOffline() const { return _relay.OfflineMode(); }

void RoomManagerBase::Begin(const Logic::EsrvRoomInfo& room, bool online) {
    _roomInfo = room;
    // Cleared first, so that a room without the own seat can't leave an earlier room's seat
    // behind; Connect reports the empty value as a matching error.
    _playerInfo.reset();
    const std::int32_t self = _userInfo.Id.Value();
    for (const auto& seat : _roomInfo.Players) {
        if (seat.UserId == self) {
            _playerInfo = seat;
            break;
        }
    }
    // Failures count down from the limit. With 3, the first two failures leave 2 and 1 and are
    // retried, and the third leaves 0 and ends in OnMatchingError. Without settings the count
    // starts at 0, so the first failure is final.
    _connectAttempts = _gameSettings != nullptr ? _gameSettings->JoinAttemptsLimit : 0;
    _retryTimer = -1.0f;
    OnBeforeStart();
    const std::uint64_t generation = ++_generation;
    const bool busy = _relay.IsConnected() || _relay.InRoom() || _relay.OfflineMode();
    if (!busy) return Connect(online);
    // The previous stop is not finished yet: connect once it is.
    WaitDisconnected().Then([this, generation, online, alive = std::weak_ptr<int>(_alive)] {
        // expired() has to be asked first, since _generation can't be read through a destroyed
        // manager. The second test drops this connect when another Begin or a Stop came during the
        // wait.
        if (alive.expired() || generation != _generation) return;
        Connect(online);
    });
}

void RoomManagerBase::Connect(bool online) {
    // A restart goes on with the battle already loaded: its gate stays.
    if (_roomInfo.IsRestart) {
        _gate.DropHeld();
    } else {
        _gate.Reset();
    }
    NetworkUtils::Attach(&_relay);
    NetworkUtils::Setup();
    Configure();
    _relay.SetUserId(RelayUserId(_userInfo));
    // Registered before the connect, so that its callbacks find the manager, and before the error
    // exits, so that Dispose still runs Stop after a failed start.
    Register();
    if (!_playerInfo) return OnMatchingError("the room has no seat of user " + RelayUserId(_userInfo));
    if (online) {
        if (!_relay.ConnectToRegion(_roomInfo.Region)) OnMatchingError("no connect to region " + _roomInfo.Region);
        return;
    }
    _relay.SetOfflineMode(true);
    _timeManager.SyncOffline();
}

void RoomManagerBase::JoinOrCreate() {
    Platform::Relay::RoomOptions options;
    options.MaxPlayers = PlayerLimit();
    options.PublishUserId = true;
    // A refusal on the spot goes through the same handler as a failure reported later, so both use
    // up an attempt and lead to the same retry.
    if (!_relay.JoinOrCreateRoom(_roomInfo.RoomId, options)) {
        OnCreateRoomFailed(static_cast<int>(Platform::Relay::RoomError::OperationFailed), "join or create refused");
    }
}

void RoomManagerBase::SetInterestGroups() {
    if (_playerInfo) NetworkUtils::SetInterestGroups(_playerInfo->TeamId, _playerInfo->Order);
}

Platform::Promises::Promise<> RoomManagerBase::Stop() {
    // Raised first, so that a Begin still waiting for the previous disconnect gives up its
    // connect.
    ++_generation;
    _retryTimer = -1.0f;
    _timeManager.Reset();
    OnStop();
    // The relay is stopped while the callbacks are still registered. An unregistered manager also
    // stops a client in use, for example when Begin is still waiting or another manager on the
    // same relay made the connection.
    if (_registered) {
        NetworkUtils::Stop(*this);
        Unregister();
    } else if (_relay.InRoom() || _relay.IsConnected() || _relay.OfflineMode()) {
        NetworkUtils::Stop(*this);
    }
    if (!_relay.IsConnected() && !_relay.InRoom() && !_relay.OfflineMode()) return Platform::Promises::Promise<>::Resolved();
    return WaitDisconnected();
}

// The relay-disconnection wait, on this manager's own client (several clients may share a process).
Platform::Promises::Promise<> RoomManagerBase::WaitDisconnected() const {
    // The wait captures the client and not the manager, so it stays valid when the manager goes
    // first; the client must outlive it.
    const Platform::Relay::IRoomClient* relay = &_relay;
    return ORV::Project::Utils::WaitForCondition(
        [relay] { return !relay->IsConnected() && !relay->InRoom() && !relay->OfflineMode(); });
}

void RoomManagerBase::StopThen(std::function<void()> then) {
    // Stop() is evaluated before the lambda's captures (guaranteed since C++17), so generation
    // holds the value Stop left behind and only a later start or stop cancels the continuation.
    Stop().Then([this, then = std::move(then), generation = _generation, alive = std::weak_ptr<int>(_alive)] {
        if (alive.expired() || generation != _generation) return;
        then();
    });
}

void RoomManagerBase::Tick() {
    // A timer of -1 means no retry is pending. Retry sets it to RetryDelay and notes in
    // _retryCreate which of the two calls failed, so that the same one is repeated.
    if (ORV::Project::Utils::IsTimerComplete(_retryTimer)) {
        if (_retryCreate) {
            JoinOrCreate();
        } else if (!_relay.JoinRoom(_roomInfo.RoomId)) {
            OnJoinRoomFailed(static_cast<int>(Platform::Relay::RoomError::OperationFailed), "join refused");
        }
    }
    OnTick();
}

void RoomManagerBase::Retry(bool creating) {
    _retryCreate = creating;
    _retryTimer = RetryDelay;
}

void RoomManagerBase::OnEvent(const Platform::Relay::EventData& event) { _gate.OnEvent(event); }

void RoomManagerBase::OnRegionListReceived(const std::vector<Platform::Relay::Region>& regions) {
    NetworkUtils::Log("OnRegionListReceived: " + std::to_string(regions.size()));
}

void RoomManagerBase::OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) {
    NetworkUtils::Log("OnCustomAuthenticationResponse: " + std::to_string(data.size()));
}

void RoomManagerBase::OnCustomAuthenticationFailed(const std::string& message) {
    NetworkUtils::Log("OnCustomAuthenticationFailed: " + message);
}

void RoomManagerBase::OnDisconnected(Platform::Relay::DisconnectCause cause) {
    NetworkUtils::Log("OnDisconnected: " + std::string(Platform::Relay::ToString(cause)));
    Streams::Raise(UiEvent::PhotonDisconnected, cause);
}

void RoomManagerBase::OnCreateRoomFailed(int code, const std::string& message) {
    --_connectAttempts;
    NetworkUtils::Log("OnCreateRoomFailed: attempts " + std::to_string(_connectAttempts) + ", #" +
                      std::to_string(code) + ", " + message + " room " + _roomInfo.RoomId);
    if (_connectAttempts <= 0) return OnMatchingError(FailureText(true, code, message));
    Retry(true);
}

void RoomManagerBase::OnJoinRoomFailed(int code, const std::string& message) {
    --_connectAttempts;
    NetworkUtils::Log("OnJoinRoomFailed: attempts " + std::to_string(_connectAttempts) + ", #" + std::to_string(code) +
                      ", " + message + " room " + _roomInfo.RoomId);
    if (_connectAttempts <= 0) return OnMatchingError(FailureText(false, code, message));
    Retry(false);
}

void RoomManagerBase::OnRoomPropertiesUpdate(const Platform::Relay::Properties& changed) {
    NetworkUtils::Log("OnRoomPropertiesUpdate" + PropertyLines(changed));
}

void RoomManagerBase::OnPlayerPropertiesUpdate(const Platform::Relay::Player& player,
                                               const Platform::Relay::Properties& changed) {
    NetworkUtils::Log("OnPlayerPropertiesUpdate: " + std::to_string(player.ActorNumber) + PropertyLines(changed));
}

}  // namespace ORV::Battle::Controllers
