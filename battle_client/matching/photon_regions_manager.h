#pragma once
// Measures the player's ping to every relay region in the home scene, at most once per the
// profile's cooldown, and keeps the result for the matching commands. When the relay client
// already knows its regions it pings each one; otherwise it connects with the default settings
// (which pings them all) and disconnects at once, holding AppContext.IsRegionPinging meanwhile,
// which matchmaking waits for before it connects to a room. A connect that reaches neither
// connected nor disconnected within MeasureTimeout seconds of real time is dropped with a
// warning, so nothing waits for the flag for ever. Main context; main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/di/initializable.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"
#include "platform/relay/relay_callbacks.h"

namespace Platform::Relay {
class IRoomClient;
}
namespace ORV::Data {
class Tweaks;
class UserInfo;
}  // namespace ORV::Data
namespace ORV::Project {
class AppContext;
}

namespace ORV::Battle::Controllers {

// Region code -> ping in ms, in the order first measured.
using RegionsPingsMap = std::vector<std::pair<std::string, std::int32_t>>;

class PhotonRegionsManager final : public Platform::DI::IInitializable,
                                   public Platform::Engine::ITickable,
                                   public Platform::Reactive::IDisposable,
                                   public Platform::Relay::IConnectionCallbacks {
public:
    static constexpr double MeasureTimeout = 10.0;

    PhotonRegionsManager(Platform::Relay::IRoomClient& relay, ORV::Data::UserInfo& userInfo,
                         ORV::Project::AppContext& appContext, const ORV::Data::Tweaks& tweaks);
    ~PhotonRegionsManager() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Two frames after the home scene loaded.
    void OnBaseLoaded();

    const RegionsPingsMap& RegionsPings() const { return _regionsPings; }

    void OnConnectedToServer() override;
    void OnRegionListReceived(const std::vector<Platform::Relay::Region>& regions) override;
    void OnCustomAuthenticationResponse(const std::map<std::string, std::string>& data) override;
    void OnCustomAuthenticationFailed(const std::string& message) override;
    void OnDisconnected(Platform::Relay::DisconnectCause cause) override;

private:
    void Store(const Platform::Relay::Region& region);
    void EndMeasurement();

    Platform::Relay::IRoomClient& _relay;
    ORV::Data::UserInfo& _userInfo;
    ORV::Project::AppContext& _appContext;
    const ORV::Data::Tweaks& _tweaks;
    RegionsPingsMap _regionsPings;
    Platform::Reactive::CompositeDisposable _subscriptions;
    // Callbacks of waits and pingers that may outlive this manager hold it weakly.
    std::shared_ptr<PhotonRegionsManager*> _alive;
    bool _connecting = false;
    bool _registered = false;
    double _connectStartedAt = 0;
};

}  // namespace ORV::Battle::Controllers
