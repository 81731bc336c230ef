/*
 * Fills the list of region pings after the home scene loads, by one of two routes. If the relay
 * client knows its regions, each is pinged and the answers arrive one by one in Store; if not, the
 * manager registers as a connection target and connects, and OnConnectedToServer copies the pings
 * and disconnects. That second route ends in EndMeasurement, reached from OnDisconnected, from a
 * connect that did not start or from the timeout in Tick. _connecting and _registered record what
 * is still to be undone, and Dispose relies on them too.
 */
#include "battle_client/matching/photon_regions_manager.h"

#include <algorithm>
#include <cstdio>

#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/events/scene_event.h"
#include "core/events/streams.h"
#include "core/utils/waits.h"
#include "data/facts/tweaks.h"
#include "data/profile/user_info.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "platform/relay/room_client.h"

namespace ORV::Battle::Controllers {

using Modules::Streams::Core::Streams;

namespace {
void Log(const std::string& text) { Platform::Log::Info("#regions# " + text); }
}  // namespace

PhotonRegionsManager::PhotonRegionsManager(Platform::Relay::IRoomClient& relay, ORV::Data::UserInfo& userInfo,
                                           ORV::Project::AppContext& appContext, const ORV::Data::Tweaks& tweaks)
    : _relay(relay), _userInfo(userInfo), _appContext(appContext), _tweaks(tweaks),
      _alive(std::make_shared<PhotonRegionsManager*>(this)) {}

PhotonRegionsManager::~PhotonRegionsManager() { Dispose(); }

void PhotonRegionsManager::Initialize() {
    // Read only here: changing the tweak later neither stops nor starts a manager that is already
    // initialized.
    if (_tweaks.DisableRegionPinger.Value()) return;
    std::weak_ptr<PhotonRegionsManager*> alive = _alive;
    _subscriptions.Add(Streams::Subscribe(SceneEvent::BaseLoaded, [alive] {
        // The frame wait is not part of _subscriptions, so disposing those does not cancel it; the
        // weak pointer covers that gap.
        ORV::Project::Utils::WaitFrames(2).Then([alive] {
            if (auto self = alive.lock(); self && *self) (*self)->OnBaseLoaded();
        });
    }));
    _subscriptions.Add(_appContext.IsRegionPinging.Subscribe(
        [](const bool& on) { Log(std::string("IsRegionPinging: ") + (on ? "True" : "False")); }));
}

void PhotonRegionsManager::Dispose() {
    _subscriptions.Dispose();
    // Empties the pointer but keeps the shared_ptr: a callback after Dispose can still lock it and
    // finds null, and after destruction the lock itself fails.
    if (_alive) *_alive = nullptr;
    if (_registered) {
        _relay.RemoveConnectionTarget(*this);
        _registered = false;
    }
    // Matchmaking waits for this flag, so it must not stay raised when the manager goes away in
    // the middle of a connect.
    if (_connecting) {
        _connecting = false;
        _appContext.IsRegionPinging.SetValue(false);
    }
}

void PhotonRegionsManager::OnBaseLoaded() {
    // Checked before the time is stamped, so a home load that cannot measure does not use up the
    // cooldown.
    if (_relay.OfflineMode() || _relay.IsConnected()) return;
    const Platform::DateTime now = ORV::Project::ServerTime::UtcNow();
    if (!_userInfo.CanUpdatePings(now)) return;
    // Stamped before the outcome is known, so a failed measurement also waits for the cooldown.
    _userInfo.LastPingsUpdateTime = now;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    Log(std::string("Updating pings... ") + stamp);

    const auto regions = _relay.EnabledRegions();
    if (!regions.empty()) {
        // Cleared first, so a region that does not answer is absent from the list instead of
        // keeping an old ping.
        _regionsPings.clear();
        std::weak_ptr<PhotonRegionsManager*> alive = _alive;
        for (const auto& region : regions) {
            _relay.PingRegion(region.Code, [alive](const Platform::Relay::Region& measured) {
                auto self = alive.lock();
                if (self && *self && measured.WasPinged) (*self)->Store(measured);
            });
        }
        return;
    }
    // The flag, the start time and the registration all come before the connect, because a client
    // may call back from inside ConnectUsingSettings and the whole measurement can be over when it
    // returns.
    _appContext.IsRegionPinging.SetValue(true);
    _connecting = true;
    _connectStartedAt = Platform::Engine::Time::RealtimeSinceStartup();
    _relay.DeleteBestRegionPreference();
    _relay.AddConnectionTarget(*this);
    _registered = true;
    if (!_relay.ConnectUsingSettings()) {
        Platform::Log::Warning("#regions# the connect for the region pings did not start");
        EndMeasurement();
    }
}

void PhotonRegionsManager::Tick() {
    if (!_connecting) return;
    // Started at 50.0, the connect is left alone at 59.9 and dropped at 60.0, where the difference
    // is no longer below 10.
    if (Platform::Engine::Time::RealtimeSinceStartup() - _connectStartedAt < MeasureTimeout) return;
    Platform::Log::Warning("#regions# the connect for the region pings got no answer in 10 s: disconnecting");
    _relay.Disconnect();
    // Disconnect may already have led here through OnDisconnected; the second call then changes
    // nothing.
    EndMeasurement();
}

void PhotonRegionsManager::Store(const Platform::Relay::Region& region) {
    for (auto& [code, ping] : _regionsPings) {
        if (code == region.Code) {
            ping = region.Ping;
            return;
        }
    }
    _regionsPings.emplace_back(region.Code, region.Ping);
    // Pingers answer in any order; the list keeps the relay's order of regions, so the matching
    // command lists them alike on every run.
    const auto regions = _relay.EnabledRegions();
    // A region's rank is its index in the relay's list; an unknown code gets the list's size and
    // sorts last. With eu, us in the list and us answering first, eu still moves to the front.
    const auto rank = [&regions](const std::string& code) {
        std::size_t i = 0;
        while (i < regions.size() && regions[i].Code != code) ++i;
        return i;
    };
    std::stable_sort(_regionsPings.begin(), _regionsPings.end(),
                     [&rank](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
}

void PhotonRegionsManager::OnConnectedToServer() {
    Log("OnConnectedToMaster");
    const auto regions = _relay.EnabledRegions();
    // With an empty list the earlier pings are kept; the disconnect below follows either way.
    if (!regions.empty()) {
        _regionsPings.clear();
        for (const auto& region : regions) {
            if (region.WasPinged) Store(region);
        }
    } else {
        Platform::Log::Error("#regions# Regions is empty!");
    }
    _relay.Disconnect();
}

void PhotonRegionsManager::OnRegionListReceived(const std::vector<Platform::Relay::Region>& regions) {
    Log("OnRegionListReceived: " + std::to_string(regions.size()));
}

void PhotonRegionsManager::OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) {
    Log("OnCustomAuthenticationResponse: " + std::to_string(data.size()));
}

void PhotonRegionsManager::OnCustomAuthenticationFailed(const std::string& message) {
    Log("OnCustomAuthenticationFailed: " + message);
}

void PhotonRegionsManager::OnDisconnected(Platform::Relay::DisconnectCause cause) {
    Log("OnDisconnected: " + std::string(Platform::Relay::ToString(cause)));
    EndMeasurement();
}

void PhotonRegionsManager::EndMeasurement() {
    _connecting = false;
    _appContext.IsRegionPinging.SetValue(false);
    if (_registered) {
        _relay.RemoveConnectionTarget(*this);
        _registered = false;
    }
}

}  // namespace ORV::Battle::Controllers
