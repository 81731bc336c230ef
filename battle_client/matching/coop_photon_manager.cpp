/*
 * Takes a co-op match from the relay connection to the scene load. Relay callbacks keep
 * _connectedUserIds, the record of who came, while the room's own player count decides when to
 * load; that is tested on creation, on each entry and after bots fill the empty seats. Two
 * countdowns bound the wait, and a full room, a seen battle scene or a stop switches both off.
 * _roomInfo is the shared seat plan: the master edits it, and the other clients take the edit
 * after checking it.
 */
#include "battle_client/matching/coop_photon_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/payloads/global_payloads.h"
#include "battle/time/battle_time_manager.h"
#include "battle_client/install/core_gameplay_scene.h"
#include "core/battle_net/network_utils.h"
#include "core/events/net_global_event.h"
#include "core/events/server_event.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/utils/timers.h"
#include "data/profile/user_info.h"
#include "data/tables/bots.h"
#include "data/tables/game_settings.h"
#include "platform/log/log.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {

using Modules::Network::NetworkUtils;
using Modules::Streams::Core::Streams;

namespace {
std::string RoomJson(const Logic::EsrvRoomInfo& room) {
    nlohmann::json json;
    room.ToJson(json);
    return json.dump(2);
}
}  // namespace

// The id is looked for as a 64-bit integer, the type OnConnectedToServer publishes. A property of
// another type gives 0, just as a missing one does.
std::int32_t EsrvUserIdOf(const Platform::Relay::Player& player) {
    const auto found = player.CustomProperties.find(CoopPhotonManager::EsrvUserIdProperty);
    if (found == player.CustomProperties.end()) return 0;
    if (const auto* value = std::get_if<std::int64_t>(&found->second)) return static_cast<std::int32_t>(*value);
    return 0;
}

CoopPhotonManager::CoopPhotonManager(RoomManagerDeps deps) : RoomManagerBase(deps) {
    _attemptsLimit = _gameSettings != nullptr ? _gameSettings->JoinAttemptsLimit : 0;
    // The base is fully built here, so _gameSettings and _relay are ready. The base constructor
    // could not have reached this override itself.
    Configure();
}

void CoopPhotonManager::Configure() {
    // Without settings the relay keeps whatever values it had before.
    if (_gameSettings == nullptr) return;
    _relay.SetKeepAliveInBackground(_gameSettings->KeepAliveInBackground);
    _relay.SetDisconnectTimeout(_gameSettings->DisconnectTimeout);
}

void CoopPhotonManager::Initialize() {
    _updateRoomInfo = Streams::Subscribe<std::shared_ptr<Payloads::UpdateRoomInfoData>>(
        NetGlobalEvent::UpdateRoomInfo, [this](const std::shared_ptr<Payloads::UpdateRoomInfoData>& data) {
            if (data) OnUpdateRoomInfo(data->Info);
        });
}

void CoopPhotonManager::Dispose() {
    // The handler captures this, so the subscription ends before the rest is torn down.
    _updateRoomInfo.Dispose();
    RoomManagerBase::Dispose();
}

// Each start begins from fresh state. A RoomWaitingTime of 20 gives 20 s until the error and 10 s
// until the master's bot fill, which leaves the second half for loading the scene. The id list
// must be emptied, or players of the last room would count as present and keep their seats from
// becoming bots.
void CoopPhotonManager::OnBeforeStart() {
    _fakeUserIds = FirstFakeUserId;
    _connectAttempts = _attemptsLimit;
    const float waiting = _gameSettings != nullptr ? _gameSettings->RoomWaitingTime : 0.0f;
    _roomWaitingTimer = waiting;
    _masterRoomWaitingTimer = waiting * 0.5f;
    _connectedUserIds.clear();
}

void CoopPhotonManager::StartOnline(const Logic::EsrvRoomInfo& room) {
    Stop();
    Begin(room, true);
}

void CoopPhotonManager::StartOffline(const Logic::EsrvRoomInfo& room) {
    if (_relay.InRoom() || _relay.IsConnected() || _relay.OfflineMode()) Stop();
    Begin(room, false);
}

void CoopPhotonManager::OnConnectedToServer() {
    NetworkUtils::Log("OnConnectedToMaster: " + RelayUserId(_userInfo));
    // The id is published before joining, because the others read it from the player as it enters.
    // Without it they would record 0, and the master would take this person's seat for an absent
    // one.
    _relay.SetLocalPlayerProperties(
        {{EsrvUserIdProperty, Platform::Relay::PropertyValue(static_cast<std::int64_t>(_userInfo.Id.Value()))}});
    if (IsOffline()) {
        _relay.JoinRandomRoom();
        return;
    }
    NetworkUtils::Log("JoinOrCreate: " + _roomInfo.RoomId);
    JoinOrCreate();
}

void CoopPhotonManager::OnCreatedRoom() {
    NetworkUtils::Log("OnCreatedRoom: " + _roomInfo.RoomId);
    SetInterestGroups();
    // With one person and three bots the room is full as soon as it exists, and no later entry
    // would start the load.
    TryLoadGameplay();
}

void CoopPhotonManager::OnJoinedRoom() {
    NetworkUtils::Log("OnJoinedRoom: " + _roomInfo.RoomId);
    _timeManager.Sync();
    if (const auto room = _relay.CurrentRoom()) {
        // Players who were in the room first are recorded here. AddConnected skips ids it already
        // has, so one reported again by an entry does no harm.
        for (const auto& player : room->Players) AddConnected(EsrvUserIdOf(player));
    }
    LogConnected();
    SetInterestGroups();
}

void CoopPhotonManager::OnPlayerEnteredRoom(const Platform::Relay::Player& player) {
    const std::int32_t id = EsrvUserIdOf(player);
    NetworkUtils::Log("OnPlayerEnteredRoom: " + std::to_string(id));
    if (std::find(_connectedUserIds.begin(), _connectedUserIds.end(), id) == _connectedUserIds.end()) {
        AddConnected(id);
        LogConnected();
    }
    // The load is tried even for a known id, since the test counts the room's players and not this
    // list.
    TryLoadGameplay();
}

void CoopPhotonManager::AddConnected(std::int32_t id) {
    if (std::find(_connectedUserIds.begin(), _connectedUserIds.end(), id) == _connectedUserIds.end()) {
        _connectedUserIds.push_back(id);
    }
}

void CoopPhotonManager::LogConnected() const {
    NetworkUtils::Log("_connectedUserIds = " + nlohmann::json(_connectedUserIds).dump());
}

void CoopPhotonManager::TryLoadGameplay() {
    const auto room = _relay.CurrentRoom();
    // AlivePlayersCount falls as seats become bots. With four people expected and two present, 2
    // != 4 waits; after two seats are filled, 2 == 2 goes on. Each client that sees the full room
    // stops its timers, but only the master asks for the scene.
    if (!room || room->PlayerCount() != _roomInfo.AlivePlayersCount()) return;
    StopTimers();
    if (IsMaster()) Streams::Raise(UiEvent::LoadCoreGameplay);
}

void CoopPhotonManager::StopTimers() {
    _roomWaitingTimer = -1.0f;
    _masterRoomWaitingTimer = -1.0f;
}

// The bot fill is checked first. It switches both timers off once the seats are filled, so the
// longer one can't report an error in the same frame.
void CoopPhotonManager::OnTick() {
    // The completion is consumed on its frame even on a client that is not the master.
    if (ORV::Project::Utils::IsTimerComplete(_masterRoomWaitingTimer) && IsMaster()) FillWithBots();
    if (ORV::Project::Utils::IsTimerComplete(_roomWaitingTimer)) OnMatchingError("_roomWaitingTimer in complete");
}

void CoopPhotonManager::FillWithBots() {
    // The master's own id is added in case its join was not recorded; otherwise its own seat could
    // become a bot.
    AddConnected(_userInfo.Id.Value());
    // A profile without a bot of its own fills with the content's default bot: a seat with bot
    // id 0 would still count as a person the room waits for.
    std::int32_t botId = _userInfo.BotId.Value();
    if (botId <= 0 && _gameSettings != nullptr && _gameSettings->DefaultBot() != nullptr) {
        botId = _gameSettings->DefaultBot()->Id;
    }
    if (botId <= 0) return OnMatchingError("no bot to fill the missing seats with");
    for (auto& seat : _roomInfo.Players) {
        // A bot seat of the match stays the bot the event server chose.
        if (seat.BotId != 0) continue;
        // Whoever left while the master's timer ran is no longer in the list, so that seat is
        // filled too.
        if (std::find(_connectedUserIds.begin(), _connectedUserIds.end(), seat.UserId) != _connectedUserIds.end()) {
            continue;
        }
        // Only a seat without a user gets a made-up id: the first 2147482647, the next 2147482648.
        // A known absent player keeps the real id, which CheckRoomUpdate requires on the other
        // clients.
        if (seat.UserId <= 0) seat.UserId = _fakeUserIds++;
        seat.BotId = botId;
        seat.CastleLevel = _userInfo.CastleLevel.Value();
    }
    NetworkUtils::Log("Modified RoomInfo = " + RoomJson(_roomInfo));
    // Local listeners and the room learn the new seats before TryLoadGameplay, which may ask for
    // the scene at once.
    if (RoomInfoChanged) RoomInfoChanged(_roomInfo);
    Streams::Raise(NetGlobalEvent::UpdateRoomInfo, Payloads::UpdateRoomInfoData::Create(_roomInfo));
    StopTimers();
    TryLoadGameplay();
}

// Compares the room as a whole first, then seat by seat in list order, and returns the first
// mismatch. One bad seat refuses the whole update, while an update equal to the local seats
// passes.
std::string CoopPhotonManager::CheckRoomUpdate(const Logic::EsrvRoomInfo& update) const {
    if (update.RoomId != _roomInfo.RoomId) return "room " + update.RoomId + " is not " + _roomInfo.RoomId;
    if (update.Seed != _roomInfo.Seed || update.FightMode != _roomInfo.FightMode) return "another battle";
    if (update.Players.size() != _roomInfo.Players.size()) return "another seat count";
    for (std::size_t i = 0; i < update.Players.size(); ++i) {
        const auto& local = _roomInfo.Players[i];
        const auto& seat = update.Players[i];
        if (seat.TeamId != local.TeamId || seat.Order != local.Order) return "seat " + std::to_string(i) + " moved";
        if (seat == local) continue;
        // Only a seat of a person who never came may change, and only into a bot.
        const bool own = _playerInfo && local.UserId == _playerInfo->UserId;
        // Local user 57 with bot 0 may become user 57 with bot 9, but not user 58 with bot 9. A
        // seat without a user may take any id from FirstFakeUserId up, since the master numbers
        // those itself.
        const bool sameUser = seat.UserId == local.UserId || (local.UserId <= 0 && seat.UserId >= FirstFakeUserId);
        if (own || local.BotId != 0 || seat.BotId <= 0 || !sameUser) {
            return "seat " + std::to_string(i) + " changed otherwise than into a bot";
        }
    }
    return {};
}

void CoopPhotonManager::OnUpdateRoomInfo(const Logic::EsrvRoomInfo& update) {
    if (const std::string reason = CheckRoomUpdate(update); !reason.empty()) {
        Platform::Log::Error("#photon# refused room update: " + reason);
        return;
    }
    _roomInfo.FillPlayers(update);
    NetworkUtils::Log("Updated RoomInfo = " + RoomJson(_roomInfo));
    if (RoomInfoChanged) RoomInfoChanged(_roomInfo);
}

void CoopPhotonManager::OnRoomPropertiesUpdate(const Platform::Relay::Properties& changed) {
    const auto scene = changed.find(Platform::Relay::CurrentSceneProperty);
    if (scene != changed.end()) {
        const std::string text = Platform::Relay::ToString(scene->second);
        // The published text is searched for inside the scene name, not the other way round. Empty
        // text has to be ruled out first, because find reports it at position 0 of any string.
        if (!text.empty() && std::string(CoreGameplaySceneName).find(text) != std::string::npos) StopTimers();
    }
    RoomManagerBase::OnRoomPropertiesUpdate(changed);
}

void CoopPhotonManager::OnPlayerLeftRoom(const Platform::Relay::Player& player) {
    const std::int32_t id = EsrvUserIdOf(player);
    NetworkUtils::Log("OnPlayerLeftRoom: " + std::to_string(id));
    // Departures change the list only while the bot fill is still ahead; after that the seats are
    // settled. Every client keeps the list, not just the master, so a new master can still fill
    // the right seats.
    if (_masterRoomWaitingTimer > 0) {
        _connectedUserIds.erase(std::remove(_connectedUserIds.begin(), _connectedUserIds.end(), id),
                                _connectedUserIds.end());
        LogConnected();
    }
    Streams::Raise(ServerEvent::PlayerLeftRoom, player.UserId);
}

void CoopPhotonManager::OnMasterClientSwitched(const Platform::Relay::Player& master) {
    NetworkUtils::Log("OnMasterClientSwitched: " + master.UserId);
    Streams::Raise(ServerEvent::MasterSwitched, master.UserId);
    if (IsMaster()) Streams::Raise(ServerEvent::ClientBecomeMaster);
}

std::string CoopPhotonManager::FailureText(bool, int code, const std::string& message) const {
    return "#" + std::to_string(code) + ", " + message;
}

void CoopPhotonManager::OnMatchingError(const std::string& message) {
    NetworkUtils::Log("OnMatchingError: " + message);
    StopThen([] { Streams::Raise(UiEvent::CoopMatchingError); });
}

}  // namespace ORV::Battle::Controllers
