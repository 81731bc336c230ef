/*
 * Takes PlayVideoAd events from the hub, shows the video through the SDK and routes the SDK's
 * answers back to the request held in _ctx. Initialize subscribes and installs the handlers, Tick
 * pumps the SDK, and the handlers then end in OnRewarded, OnClosed or OnShowFailed. _ctx says who
 * still waits for an answer, while _mutedBy says whose video silences the sound; they are separate
 * because a reward empties the first while the mute lasts until the close. Availability travels
 * its own path, through a delayed routine into IsAdAvail. The static functions at the end report
 * failed videos and use no controller state.
 */
#include "app/ads/ad_controller.h"

#include <utility>

#include "app/sound/sound_controller.h"
#include "core/env/app_context.h"
#include "core/env/server_time.h"
#include "core/events/streams.h"
#include "core/events/ui_event.h"
#include "core/facts/db.h"
#include "data/profile/user_info.h"
#include "data/storage/storage.h"
#include "net/commands/bank_commands.h"
#include "platform/ads/rewarded_video_sdk.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"
#include "platform/log/log.h"
#include "ui/binding/screen_type.h"
#include "ui/screens/screen_type_ext.h"
#include "ui/screens/video_error_notification.h"
// Last: its enumeration Platform hides the namespace of that name for what follows in ORV.
#include "data/facts/build_settings.h"

namespace ORV::Project {
namespace {

using Modules::Streams::Core::Streams;
using Modules::UI::ScreenType;
using Modules::UI::ScreenTypeExt;
using ::Platform::Ads::RewardedVideoSdk;
using ::Platform::Log;

// Callbacks of a request are optional, and calling an empty std::function would throw.
void Call(const std::function<void()>& callback) {
    if (callback) callback();
}

::Platform::Engine::Routine SetAvailableAfter(std::weak_ptr<char> alive, AppContext* appContext,
                                              ::Platform::Engine::RoutineId* timer) {
    // Real time is used, so the game's time scale does not stretch the wait. Availability noticed
    // at 0.1 s sets the flag in the first frame at or after 2.1 s, unless a newer notice stops the
    // routine first.
    co_yield ::Platform::Engine::WaitForSecondsRealtime(2.0);
    // The token is tested before the two raw pointers are used: timer points into the controller,
    // and the controller's share of the context may be gone with it. The slot is then cleared, so
    // a later cancel does not stop a finished routine.
    if (alive.expired()) co_return;
    *timer = 0;
    appContext->IsAdAvail.SetValue(true);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

AdController::AdController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<AppContext> appContext,
                           std::shared_ptr<Sound::SoundController> sound, ::Platform::Engine::RoutineRunner& routines,
                           std::string appKey)
    : _userInfo(std::move(userInfo)),
      _appContext(std::move(appContext)),
      _sound(std::move(sound)),
      _routines(routines),
      _appKey(std::move(appKey)) {}

AdController::~AdController() {
    if (!_disposed) Dispose();
}

// Follows settings, flavour and platform entry in turn; a missing link gives an empty string
// instead of a null dereference.
std::string AdController::AppKeyFromBuildSettings() {
    auto settings = Facts::DB::GetFirst<Data::BuildSettings>();
    if (!settings) return {};
    const auto* flavour = settings->Flavour();
    const auto* conf = flavour != nullptr ? flavour->PlatformConf() : nullptr;
    return conf != nullptr ? conf->AdsAppKey : std::string();
}

void AdController::Initialize() {
    Log::Info("#video# AdController::Initialize");
    _disposable.Add(Streams::Subscribe<bool>(UiEvent::AppPausedChanged, [](const bool& paused) {
        RewardedVideoSdk::Instance().OnApplicationPause(paused);
    }));
    _disposable.Add(Streams::Subscribe<std::shared_ptr<VideoAdContext>>(
        UiEvent::PlayVideoAd, [this](const std::shared_ptr<VideoAdContext>& ctx) { OnPlayVideoAd(ctx); }));
    // The handlers are installed before Init, so an event the SDK raises from Init onwards already
    // finds them.
    auto& sdk = RewardedVideoSdk::Instance();
    Log::Info("#video# validate integration");
    sdk.ValidateIntegration();
    Log::Info("#video# register handlers");
    // The SDK does not own the controller, so the lambdas carry a weak token beside the raw this
    // and test it before touching any member.
    std::weak_ptr<char> alive = _alive;
    sdk.SetVideoClosedHandler([this, alive] {
        if (!alive.expired()) OnClosed();
    });
    sdk.SetAvailabilityChangedHandler([this, alive](bool available) {
        if (!alive.expired()) OnAdNewAvailable(available);
    });
    sdk.SetVideoEndedHandler([this, alive] {
        if (!alive.expired()) OnRewarded();
    });
    sdk.SetVideoRewardedHandler([this, alive](const ::Platform::Ads::PlacementInfo&) {
        if (!alive.expired()) OnRewarded();
    });
    sdk.SetShowFailedHandler([this, alive](const ::Platform::Ads::AdsError& error) {
        if (!alive.expired()) OnShowFailed(error.Description);
    });
    Log::Info("#video# init with the application key");
    sdk.Init(_appKey);
}

void AdController::Tick() {
    if (auto* sdk = RewardedVideoSdk::Existing()) sdk->Tick(::Platform::Engine::Time::RealtimeSinceStartup());
}

// Runs once; a second call, such as the one from an owner before destruction, returns at the flag.
// Subscriptions go first so that no new request arrives during the teardown, and the mute is
// lifted so that the sound does not stay silent after the controller.
void AdController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposable.Dispose();
    CancelAvailabilityTimer();
    ReleaseMute();
    _alive.reset();
    if (auto* sdk = RewardedVideoSdk::Existing()) {
        sdk->SetVideoClosedHandler(nullptr);
        sdk->SetAvailabilityChangedHandler(nullptr);
        sdk->SetVideoEndedHandler(nullptr);
        sdk->SetVideoRewardedHandler(nullptr);
        sdk->SetShowFailedHandler(nullptr);
    }
}

void AdController::CancelAvailabilityTimer() {
    // Zero means that no wait is pending.
    if (_availabilityTimer == 0) return;
    _routines.Stop(_availabilityTimer);
    _availabilityTimer = 0;
}

void AdController::OnAdNewAvailable(bool isAvailable) {
    // Any notice drops the pending wait, so a repeated "available" starts the 2 seconds again and
    // an "unavailable" keeps the old wait from setting the flag later.
    CancelAvailabilityTimer();
    if (isAvailable) {
        const auto id = _routines.Start(SetAvailableAfter(_alive, _appContext.get(), &_availabilityTimer));
        // A routine that finished inside Start has already cleared the slot.
        if (_routines.IsRunning(id)) _availabilityTimer = id;
    } else {
        _appContext->IsAdAvail.SetValue(false);
    }
    Log::Info(std::string("#video# _isAdAvail = ") + TrueFalse(isAvailable));
}

void AdController::OnPlayVideoAd(const std::shared_ptr<VideoAdContext>& ctx) {
    if (!ctx) {
        Log::Warning("#video# PlayVideoAd without a request, ignored");
        return;
    }
    if (_ctx) Log::Warning("#video# the request for placement '" + _ctx->PlacementName + "' is replaced and gets no callback");
    _ctx = ctx;
    auto& sdk = RewardedVideoSdk::Instance();
    const std::string& placement = ctx->PlacementName;
    const bool available = sdk.IsRewardedVideoAvailable();
    // An empty placement is shown through the call without a name, so there is no name to ask
    // about.
    const bool capped = !placement.empty() && sdk.IsPlacementCapped(placement);
    const auto info = sdk.GetPlacementInfo(placement);
    Log::Info("#video# Try to show video PlacementName : " + placement + " capped: " + TrueFalse(capped) +
              " available: " + TrueFalse(available) + " placement: " + info.Name + " (" + info.RewardName + " x" +
              std::to_string(info.RewardAmount) + ")");
    if (capped || !available) {
        // The request is dropped before its callback runs, so a new request made from that
        // callback does not count as replacing this one. This return comes before ReleaseMute, so
        // the mute of an earlier video stays.
        _ctx.reset();
        Call(ctx->OnNotAvailable);
        return;
    }
    // The sound is silenced for this request; a request still silencing it gives way.
    ReleaseMute();
    // The request's address is the key of the mute. Holding the request here keeps that address
    // from being reused until ReleaseMute hands in the same key.
    _mutedBy = ctx;
    if (_sound) _sound->SetDisableOverride(_mutedBy.get(), true);
    ScreenTypeExt::Open(ScreenType::LoadingSplashScreen, {}, true);
    if (placement.empty()) sdk.ShowRewardedVideo();
    else sdk.ShowRewardedVideo(placement);
}

void AdController::OnRewarded() {
    // Whichever of the ended and rewarded events comes first rewards; the other finds nothing.
    auto ctx = std::exchange(_ctx, nullptr);
    if (ctx) Call(ctx->OnRewarded);
}

void AdController::OnClosed() {
    // The local copy keeps the request alive through its callback. After a reward _ctx is empty,
    // so a normal close cancels nothing; without a reward _ctx is left set, so a reward that
    // follows the close still reaches the request.
    auto ctx = _ctx;
    if (ctx) Call(ctx->OnCanceled);
    ReleaseMute();
    ScreenTypeExt::Close(ScreenType::LoadingSplashScreen);
}

void AdController::OnShowFailed(const std::string& error) {
    Log::Warning("#video# show failed: " + error);
    auto ctx = _ctx;
    if (ctx) Call(ctx->OnError);
    ReleaseMute();
    ScreenTypeExt::Close(ScreenType::LoadingSplashScreen);
}

void AdController::ReleaseMute() {
    // Emptying the slot first makes a repeated release do nothing.
    auto owner = std::exchange(_mutedBy, nullptr);
    if (owner && _sound) _sound->SetDisableOverride(owner.get(), false);
}

// An Error shows the notice but sends no statistic, NotAvailable does both, and other results do
// neither.
void AdController::HandleVideoErrors(VideoAdResult result, const std::string& placementName, Data::Storage* storage,
                                     Data::UserInfo& userInfo) {
    if (result == VideoAdResult::Error || result == VideoAdResult::NotAvailable)
        ShowVideoErrorNotificationIfNeeded(result, storage);
    SendVideoStatIfNeeded(result != VideoAdResult::NotAvailable, placementName, userInfo);
}

void AdController::SendVideoStatIfNeeded(bool isAdAvailable, const std::string& placementName, Data::UserInfo& userInfo) {
    if (isAdAvailable) return;
    // The same moment is used for the cooldown check and for the stamp, and the stamp is written
    // before the send, so the next check already counts from this one.
    const auto now = ServerTime::UtcNow();
    if (!userInfo.CanSendVideoErrorStat(now)) return;
    userInfo.LastVideoErrorStatSentTime = now;
    std::make_shared<Modules::ServerConnection::Commands::VideoPlacementNotAvailCommand>(placementName)->Send();
}

}  // namespace ORV::Project
