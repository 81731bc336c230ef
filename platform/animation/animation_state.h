#pragma once
// The playback state of a skeleton: numbered tracks, each playing one animation, looping or
// once, with its time. An entry that does not loop is complete once its time reaches the
// animation's duration; OnComplete tells it in the update where that happens, and a looping
// entry each time it wraps (at most once per update). A state without skeleton data plays any
// name with a duration of 0, so it completes at once. Advanced by the component that owns it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/skeleton_data.h"
#include "platform/reactive/subject.h"

namespace Platform::Animation {

struct TrackEntry {
    std::string AnimationName;
    float Duration = 0.0f;
    bool Loop = false;
    float TrackTime = 0.0f;
    bool IsComplete() const { return !Loop && TrackTime >= Duration; }
};

struct TrackCompletion {
    int Track = 0;
    std::string AnimationName;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}
    // A copy plays the same tracks and starts with no subscribers.
    AnimationState(const AnimationState& other) : _data(other._data), _tracks(other._tracks) {}
    AnimationState& operator=(const AnimationState& other) {
        _data = other._data;
        _tracks = other._tracks;
        return *this;
    }

    // nullptr (and nothing changes) when the skeleton data has no animation of that name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track) { _tracks.erase(track); }
    void Update(float deltaTime);
    const SkeletonData* Data() const { return _data.get(); }

    Reactive::Observable<TrackCompletion> OnComplete() { return _complete.AsObservable(); }

private:
    struct Track {
        TrackEntry Entry;
        bool Completed = false;
    };

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, Track> _tracks;
    Reactive::Subject<TrackCompletion> _complete;
    std::vector<TrackCompletion> _completedScratch;
};

}  // namespace Platform::Animation
