#pragma once
// The publisher SDK's glue for the loader and the profile: InitKvad initialises the SDK and
// yields the device's open id; once the profile knows its user id, the player is registered
// (first time on this device) and authorised in the SDK, and SyncEvent.UserAuthorized follows.
// A single service of the project context; it also hands the SDK's answers to the main thread
// each frame. Main thread.

#include <memory>
#include <string>

#include "platform/engine/tickable.h"
#include "platform/promise/promise.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class UserInfo;
struct PlatformConf;
}  // namespace ORV::Data

namespace Tools::KVAD {

class KvadManager final : public ::Platform::Engine::ITickable, public ::Platform::Reactive::IDisposable {
public:
    // `conf` may be null (a platform the flavour does not configure): the SDK gets empty ids.
    KvadManager(const ORV::Data::PlatformConf* conf, bool storeBuild);
    ~KvadManager() override;
    // Over the running platform's settings of the build flavour (the build settings asset).
    static std::shared_ptr<KvadManager> FromBuildSettings(bool storeBuild);

    ::Platform::Promises::Promise<std::string> InitKvad(ORV::Data::UserInfo& userInfo);
    ::Platform::Promises::Promise<> WhenKvadInitialized() const { return _initializationPromise; }
    static void UpdateErrorCid(int cid);
    // The application id and secret of the running platform's settings.
    int KvadId() const { return _kvadId; }
    const std::string& KvadSecret() const { return _kvadSecret; }

    void Tick() override;
    void Dispose() override;

private:
    void OnUserIdChanged(int userId);

    int _kvadId = 0;
    std::string _kvadSecret;
    std::string _trackerKey;
    std::string _attributionKey;
    std::string _attributionAppleId;
    bool _storeBuild = false;
    ::Platform::Reactive::Disposable _userInfoSubscription;
    ::Platform::Promises::Promise<> _initializationPromise;
};

}  // namespace Tools::KVAD
