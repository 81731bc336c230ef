#pragma once
// Our stand-in for the rewarded-video advertising SDK: integration check, the five event
// handlers, initialisation with the application key, pause and resume, availability, placement
// capping and information, and showing a video. It answers as the knobs say and keeps every call
// the game made, in order, in Recording(). Its events reach the game in Tick, on the main thread,
// as the real SDK posts them. One per client (ClientContext slot).

#include <functional>
#include <string>
#include <vector>

namespace Platform::Ads {

struct PlacementInfo {
    std::string Name;
    std::string RewardName;
    int RewardAmount = 0;
};

struct AdsError {
    int Code = 0;
    std::string Description;
};

// What a test (or, outside store builds, "--sdk=ads.KNOB=VALUE") makes the SDK answer.
struct AdsKnobs {
    // How a shown video ends: the events the SDK posts, in order.
    enum class ShowOutcome {
        Rewarded,            // rewarded, closed
        EndedThenRewarded,   // ended, rewarded, closed
        ClosedBeforeReward,  // closed; rewarded a tick later
        ClosedAfterReward,   // rewarded; closed CloseTicks ticks later
        ShowFailed,          // show failed
    };

    bool Available = true;
    // Real-time seconds since start-up at which availability turns to the other value; below 0: never.
    double ChangeAt = -1.0;
    std::vector<std::string> Capped;
    ShowOutcome Outcome = ShowOutcome::Rewarded;
    // Ticks between the reward and the close of ClosedAfterReward (at least 1).
    int CloseTicks = 1;

    // "available=0|1", "change_at=SECONDS", "capped=NAME[,NAME...]" (empty: none),
    // "outcome=rewarded|ended_then_rewarded|closed_before_reward|closed_after_reward|show_failed",
    // "close_ticks=N".
    // Throws std::invalid_argument naming what it can't read.
    void Apply(const std::string& assignment);
};

class RewardedVideoSdk {
public:
    static RewardedVideoSdk& Instance();
    static RewardedVideoSdk* Existing();

    AdsKnobs Knobs;
    const std::vector<std::string>& Recording() const { return _recording; }
    void ClearRecording() { _recording.clear(); }

    // Posts what is due at `realtime` (seconds since start-up): the availability the knobs give
    // (once initialised, and again when it changes) and the events of a video being shown.
    void Tick(double realtime);

    void ValidateIntegration();
    void SetVideoClosedHandler(std::function<void()> handler);
    void SetAvailabilityChangedHandler(std::function<void(bool)> handler);
    void SetVideoEndedHandler(std::function<void()> handler);
    void SetVideoRewardedHandler(std::function<void(const PlacementInfo&)> handler);
    void SetShowFailedHandler(std::function<void(const AdsError&)> handler);
    void Init(const std::string& appKey);
    void OnApplicationPause(bool paused);
    bool IsRewardedVideoAvailable();
    bool IsPlacementCapped(const std::string& placement);
    PlacementInfo GetPlacementInfo(const std::string& placement);
    // The default placement.
    void ShowRewardedVideo();
    void ShowRewardedVideo(const std::string& placement);

    bool Initialized() const { return _initialized; }

private:
    enum class Post { Closed, Ended, Rewarded, Failed, Tick };
    void Record(std::string line) { _recording.push_back(std::move(line)); }
    bool AvailableAt(double realtime) const;
    void Show(const std::string& placement);

    std::vector<std::string> _recording;
    std::function<void()> _closed;
    std::function<void(bool)> _availability;
    std::function<void()> _ended;
    std::function<void(const PlacementInfo&)> _rewarded;
    std::function<void(const AdsError&)> _failed;
    bool _initialized = false;
    bool _announced = false;
    bool _lastAvailable = false;
    double _now = 0.0;
    std::string _showing;
    std::vector<Post> _posts;
};

}  // namespace Platform::Ads
