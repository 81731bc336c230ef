#pragma once
// Plays the screens' rewarded videos (UiEvent.PlayVideoAd) over the rewarded-video SDK and calls
// each request back with its outcome; mirrors the SDK's availability into AppContext.IsAdAvail
// (a video that becomes available shows after 2 seconds, one that goes away at once) and tells
// the SDK when the application pauses. While a video plays the sound controller keeps the sound
// silent with the request as the mute owner, released when the video closes or fails: the
// player's own music switch is never touched. A single service of the main context, rebuilt on
// every reload; it hands the SDK's events to the main thread each frame. Main thread.

#include <memory>
#include <string>

#include "core/seams/video_ad_context.h"
#include "core/seams/video_ad_result.h"
#include "platform/di/initializable.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/tickable.h"
#include "platform/reactive/composite_disposable.h"
#include "platform/reactive/disposable.h"

namespace ORV::Data {
class Storage;
class UserInfo;
}  // namespace ORV::Data
namespace ORV::Sound {
class SoundController;
}

namespace ORV::Project {

class AppContext;

class AdController final : public ::Platform::DI::IInitializable,
                           public ::Platform::Engine::ITickable,
                           public ::Platform::Reactive::IDisposable {
public:
    // `sound` may be null (no sound system): nothing is silenced.
    AdController(std::shared_ptr<Data::UserInfo> userInfo, std::shared_ptr<AppContext> appContext,
                 std::shared_ptr<Sound::SoundController> sound, ::Platform::Engine::RoutineRunner& routines, std::string appKey);
    ~AdController() override;
    AdController(const AdController&) = delete;
    AdController& operator=(const AdController&) = delete;

    // The running platform's application key of the build flavour (the build settings asset).
    static std::string AppKeyFromBuildSettings();

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // The error notice for an error or an unavailable video, then the statistic of a video that
    // was not available.
    static void HandleVideoErrors(VideoAdResult result, const std::string& placementName, Data::Storage* storage,
                                  Data::UserInfo& userInfo);
    // Sends "videoPlacementNotAvail" when the video was not available and the profile's cooldown
    // allows one now; stamps the time it was sent.
    static void SendVideoStatIfNeeded(bool isAdAvailable, const std::string& placementName, Data::UserInfo& userInfo);

    // The request being served (kept after a close or a failure, until a late reward or the next).
    const VideoAdContext* Current() const { return _ctx.get(); }

private:
    void OnAdNewAvailable(bool isAvailable);
    void OnPlayVideoAd(const std::shared_ptr<VideoAdContext>& ctx);
    void OnRewarded();
    void OnClosed();
    void OnShowFailed(const std::string& error);
    void ReleaseMute();
    void CancelAvailabilityTimer();

    std::shared_ptr<Data::UserInfo> _userInfo;
    std::shared_ptr<AppContext> _appContext;
    std::shared_ptr<Sound::SoundController> _sound;
    ::Platform::Engine::RoutineRunner& _routines;
    std::string _appKey;
    ::Platform::Reactive::CompositeDisposable _disposable;
    ::Platform::Engine::RoutineId _availabilityTimer = 0;
    std::shared_ptr<VideoAdContext> _ctx;
    // The request whose video silences the sound, until it closes or fails.
    std::shared_ptr<VideoAdContext> _mutedBy;
    // Routines and SDK handlers hold it weakly: a disposed controller hears nothing.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    bool _disposed = false;
};

}  // namespace ORV::Project
