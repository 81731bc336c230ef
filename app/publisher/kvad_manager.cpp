#include "app/publisher/kvad_manager.h"

#include <exception>
#include <utility>

#include "core/facts/db.h"
#include "core/env/build_config.h"
#include "core/events/streams.h"
#include "core/events/sync_event.h"
#include "data/facts/build_settings.h"
#include "data/profile/user_info.h"
#include "platform/log/log.h"
#include "platform/publisher/publisher_sdk.h"

namespace Tools::KVAD {
namespace {

using ::Platform::Publisher::PublisherSdk;

std::string What(const std::exception& error) { return error.what(); }

}  // namespace

KvadManager::KvadManager(const ORV::Data::PlatformConf* conf, bool storeBuild) : _storeBuild(storeBuild) {
    if (conf != nullptr) {
        _kvadId = conf->KvadId;
        _kvadSecret = conf->KvadSecret;
        _trackerKey = conf->TallixSdkKey;
        _attributionKey = conf->AttributionDeveloperKey;
        _attributionAppleId = conf->AttributionAppleId;
    }
}

KvadManager::~KvadManager() { Dispose(); }

std::shared_ptr<KvadManager> KvadManager::FromBuildSettings(bool storeBuild) {
    const ORV::Data::PlatformConf* conf = nullptr;
    auto settings = ORV::Facts::DB::GetFirst<ORV::Data::BuildSettings>();
    if (settings) {
        if (const auto* flavour = settings->Flavour()) conf = flavour->PlatformConf();
    }
    // The settings asset lives in the facts database for the process; the values are copied.
    return std::make_shared<KvadManager>(conf, storeBuild);
}

void KvadManager::Dispose() { _userInfoSubscription.Dispose(); }

void KvadManager::Tick() {
    if (auto* sdk = PublisherSdk::Existing()) sdk->Tick();
}

::Platform::Promises::Promise<std::string> KvadManager::InitKvad(ORV::Data::UserInfo& userInfo) {
    _userInfoSubscription.Dispose();
    userInfo.Id.SetValue(0);
    _userInfoSubscription = userInfo.Id.Subscribe([this](const std::int32_t& id) { OnUserIdChanged(id); });

    using ORV::Project::BuildConfig;
    using ProjectPlatform = ORV::Project::Platform;
    ::Platform::Publisher::InitParams params;
    params.AppId = std::to_string(_kvadId);
    params.Secret = _kvadSecret;
    if (!_storeBuild) {
        params.DebugMode = true;
        params.TestDevice = true;
    }
    constexpr bool ios = BuildConfig::Platform == ProjectPlatform::Ios;
    constexpr bool android = BuildConfig::Platform == ProjectPlatform::Android;
    if (ios) {
        params.IosPush = true;
        params.IosBadgeReset = true;
        params.IosNotificationCenter = true;
        params.IosAutoPaymentTracking = false;
    }
    if (android) {
        params.AndroidBillingType = "google";
        params.AndroidLocalPush = true;
    }
    ::Platform::Publisher::ExternalParams external;
    external.TrackerKey = _trackerKey;
    external.TrackerForwardMetrics = true;
    if (ios || android) {
        external.Attribution = true;
        external.AttributionDevKey = _attributionKey;
        external.AttributionAppleId = _attributionAppleId;
        external.AttributionDebug = !_storeBuild;
    }
    auto& sdk = PublisherSdk::Instance();
    // The SDK needs a server-data listener; the game does nothing when it reports.
    sdk.Initialize(params, external, [] {});
    sdk.SetSupportThemeFollowsDevice();

    ::Platform::Promises::Promise<std::string> openId;
    auto initialized = _initializationPromise;
    sdk.RequestOpenId([openId, initialized](const std::string& id) {
        if (!openId.IsPending()) return;
        openId.Resolve(id);
        if (initialized.IsPending()) initialized.Resolve();
    });
    return openId;
}

void KvadManager::OnUserIdChanged(int userId) {
    if (userId <= 0) return;
    auto& sdk = PublisherSdk::Instance();
    const std::string id = std::to_string(userId);
    std::optional<::Platform::Publisher::SdkUser> current;
    try {
        current = sdk.CurrentUser();
    } catch (const std::exception&) {
        ::Platform::Log::Exception("[kvad] CurrentUser is null");
    }
    if (!current || current->UserId.empty() || current->UserId != id) {
        try {
            sdk.SetUserId(id);
            sdk.TrackRegistration();
        } catch (const std::exception& error) {
            ::Platform::Log::Exception("[kvad] registration failed: " + What(error));
        }
    }
    try {
        sdk.SetUserId(id);
        sdk.TrackLogin();
    } catch (const std::exception& error) {
        ::Platform::Log::Exception("[kvad] authorisation failed: " + What(error));
        return;
    }
    Modules::Streams::Core::Streams::Raise(SyncEvent::UserAuthorized);
}

void KvadManager::UpdateErrorCid(int cid) {
    auto& sdk = PublisherSdk::Instance();
    try {
        const std::string id = std::to_string(cid);
        const auto current = sdk.CurrentUser();
        if (!current || current->UserId != id) sdk.SetUserId(id);
    } catch (const std::exception& error) {
        ::Platform::Log::Exception("[kvad] UpdateErrorCid: " + What(error));
    }
}

}  // namespace Tools::KVAD
