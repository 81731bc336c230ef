/*
 * Plays the part of an ad SDK: knobs read from text decide its answers, and showing a video only
 * queues posts, which Tick later turns into handler calls. Tick also sets the clock that
 * availability queries and shows go by, so time stands still between two ticks. Until Init has
 * run, no availability is announced and every show fails. A Tick marker in the queue splits the
 * events of one video over several ticks.
 */
#include "platform/ads/rewarded_video_sdk.h"

#include <algorithm>
#include <utility>

#include "platform/context/client_context.h"
#include "platform/text/knob_assignment.h"

namespace Platform::Ads {

void AdsKnobs::Apply(const std::string& assignment) {
    const auto knob = Text::KnobAssignment::Parse(assignment);
    const std::string& value = knob.Value;
    if (knob.Knob == "available") {
        Available = knob.Flag();
    } else if (knob.Knob == "change_at") {
        ChangeAt = knob.Number();
    } else if (knob.Knob == "close_ticks") {
        CloseTicks = knob.Count(1);
    } else if (knob.Knob == "capped") {
        // The new list replaces the old one, so an empty value leaves no placement capped.
        Capped.clear();
        for (std::size_t from = 0; from < value.size();) {
            // Without a further comma, find gives npos, which min turns into the end of the value.
            // For "a,b" the names are a (0 to 1) and b (2 to 3); from then becomes 4, past the
            // size, and the loop ends. In "a,,b" the second name is empty, which throws.
            const auto comma = std::min(value.find(',', from), value.size());
            if (comma == from) throw knob.Bad();
            Capped.push_back(value.substr(from, comma - from));
            from = comma + 1;
        }
    } else if (knob.Knob == "outcome") {
        if (value == "rewarded") Outcome = ShowOutcome::Rewarded;
        else if (value == "ended_then_rewarded") Outcome = ShowOutcome::EndedThenRewarded;
        else if (value == "closed_before_reward") Outcome = ShowOutcome::ClosedBeforeReward;
        else if (value == "closed_after_reward") Outcome = ShowOutcome::ClosedAfterReward;
        else if (value == "show_failed") Outcome = ShowOutcome::ShowFailed;
        else throw knob.Bad();
    } else {
        throw knob.Unknown();
    }
}

RewardedVideoSdk& RewardedVideoSdk::Instance() { return ClientContext::Current().Get<RewardedVideoSdk>(); }
RewardedVideoSdk* RewardedVideoSdk::Existing() { return ClientContext::Current().Find<RewardedVideoSdk>(); }

bool RewardedVideoSdk::AvailableAt(double realtime) const {
    // The turn happens once and lasts: with Available true and ChangeAt 10, the answer is true at
    // 9.9 and false from 10 on.
    const bool changed = Knobs.ChangeAt >= 0.0 && realtime >= Knobs.ChangeAt;
    return changed ? !Knobs.Available : Knobs.Available;
}

void RewardedVideoSdk::Tick(double realtime) {
    // Set before any handler runs, so that a handler that asks for availability or shows a video
    // goes by this tick's time.
    _now = realtime;
    if (_initialized) {
        const bool available = AvailableAt(realtime);
        // The first tick after Init reports even an unavailable state, which _lastAvailable alone,
        // starting as false, would hide.
        if (!_announced || available != _lastAvailable) {
            // Both fields are set before the call, so that a handler calling Init again still gets
            // a new report on the next tick.
            _announced = true;
            _lastAvailable = available;
            // A video shown from this handler still has its first events posted in this tick, as
            // the queue is taken only afterwards.
            if (_availability) _availability(available);
        }
    }
    // One tick's posts; a Tick marker holds the rest for the next one. A handler may show again.
    auto posts = std::exchange(_posts, {});
    std::size_t at = 0;
    // The loop runs over a local list. A show from one of these handlers adds to the emptied
    // _posts, so it can't disturb the loop and waits for the next tick.
    for (; at < posts.size(); ++at) {
        const Post post = posts[at];
        if (post == Post::Tick) {
            // Steps past the marker so that it is used up; left in the queue, it would hold back
            // the rest for good.
            ++at;
            break;
        }
        switch (post) {
            case Post::Closed:
                if (_closed) _closed();
                break;
            case Post::Ended:
                if (_ended) _ended();
                break;
            case Post::Rewarded:
                if (_rewarded) _rewarded(GetPlacementInfo(_showing));
                break;
            case Post::Failed:
                if (_failed) _failed(AdsError{509, "Show Fail: no ads to show"});
                break;
            // Not reached, since a marker leaves the loop above; it keeps the switch complete.
            case Post::Tick:
                break;
        }
    }
    // The held-back posts go in front of those that handlers queued during this tick, so the
    // earlier video's events stay first.
    _posts.insert(_posts.begin(), posts.begin() + static_cast<std::ptrdiff_t>(at), posts.end());
}

void RewardedVideoSdk::ValidateIntegration() { Record("ValidateIntegration"); }
void RewardedVideoSdk::SetVideoClosedHandler(std::function<void()> handler) {
    // The handler is tested before the move below, after which its state is unspecified. An empty
    // handler clears the slot and is recorded under another name; the other setters do the same.
    Record(handler ? "SetVideoClosedHandler" : "ClearVideoClosedHandler");
    _closed = std::move(handler);
}
void RewardedVideoSdk::SetAvailabilityChangedHandler(std::function<void(bool)> handler) {
    Record(handler ? "SetAvailabilityChangedHandler" : "ClearAvailabilityChangedHandler");
    _availability = std::move(handler);
}
void RewardedVideoSdk::SetVideoEndedHandler(std::function<void()> handler) {
    Record(handler ? "SetVideoEndedHandler" : "ClearVideoEndedHandler");
    _ended = std::move(handler);
}
void RewardedVideoSdk::SetVideoRewardedHandler(std::function<void(const PlacementInfo&)> handler) {
    Record(handler ? "SetVideoRewardedHandler" : "ClearVideoRewardedHandler");
    _rewarded = std::move(handler);
}
void RewardedVideoSdk::SetShowFailedHandler(std::function<void(const AdsError&)> handler) {
    Record(handler ? "SetShowFailedHandler" : "ClearShowFailedHandler");
    _failed = std::move(handler);
}

void RewardedVideoSdk::Init(const std::string& appKey) {
    Record("Init " + appKey);
    _initialized = true;
    // Makes the next Tick announce availability again, even after a repeated Init with nothing
    // changed.
    _announced = false;
}

void RewardedVideoSdk::OnApplicationPause(bool paused) { Record(paused ? "OnApplicationPause 1" : "OnApplicationPause 0"); }

bool RewardedVideoSdk::IsRewardedVideoAvailable() {
    Record("IsRewardedVideoAvailable");
    return _initialized && AvailableAt(_now);
}

bool RewardedVideoSdk::IsPlacementCapped(const std::string& placement) {
    Record("IsPlacementCapped " + placement);
    return std::find(Knobs.Capped.begin(), Knobs.Capped.end(), placement) != Knobs.Capped.end();
}

PlacementInfo RewardedVideoSdk::GetPlacementInfo(const std::string& placement) {
    return PlacementInfo{placement.empty() ? "DefaultRewardedVideo" : placement, "Virtual Item", 1};
}

void RewardedVideoSdk::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    // The empty name is kept in _showing and becomes "DefaultRewardedVideo" when the reward is
    // posted.
    Show({});
}

void RewardedVideoSdk::ShowRewardedVideo(const std::string& placement) {
    Record("ShowRewardedVideo " + placement);
    Show(placement);
}

void RewardedVideoSdk::Show(const std::string& placement) {
    _showing = placement;
    using Outcome = AdsKnobs::ShowOutcome;
    // Failed replaces the whole outcome here, so such a show posts neither a reward nor a close.
    if (!_initialized || !AvailableAt(_now)) {
        _posts.push_back(Post::Failed);
        return;
    }
    switch (Knobs.Outcome) {
        case Outcome::Rewarded: _posts.insert(_posts.end(), {Post::Rewarded, Post::Closed}); break;
        case Outcome::EndedThenRewarded: _posts.insert(_posts.end(), {Post::Ended, Post::Rewarded, Post::Closed}); break;
        case Outcome::ClosedBeforeReward: _posts.insert(_posts.end(), {Post::Closed, Post::Tick, Post::Rewarded}); break;
        case Outcome::ClosedAfterReward:
            _posts.push_back(Post::Rewarded);
            // With CloseTicks 2 the queue is Rewarded, Tick, Tick, Closed: the reward comes on the
            // first tick, nothing on the second, the close on the third. The max keeps one marker
            // even if the public knob was set to 0 directly.
            _posts.insert(_posts.end(), static_cast<std::size_t>(std::max(Knobs.CloseTicks, 1)), Post::Tick);
            _posts.push_back(Post::Closed);
            break;
        case Outcome::ShowFailed: _posts.push_back(Post::Failed); break;
    }
}

}  // namespace Platform::Ads
