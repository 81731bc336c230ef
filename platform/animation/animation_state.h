#pragma once
// The playback state of a skeleton: numbered tracks, each playing one animation, looping or
// once, with its time. A track entry that does not loop is complete once its time reaches the
// animation's duration. Advanced by the component that owns it.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/skeleton_data.h"

namespace Platform::Animation {

struct TrackEntry {
    std::string AnimationName;
    float Duration = 0.0f;
    bool Loop = false;
    float TrackTime = 0.0f;
    bool IsComplete() const { return !Loop && TrackTime >= Duration; }
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    // nullptr (and nothing changes) when the skeleton has no animation of that name.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    TrackEntry* GetCurrent(int track);
    const TrackEntry* GetCurrent(int track) const;
    void ClearTrack(int track) { _tracks.erase(track); }
    void Update(float deltaTime);
    const SkeletonData* Data() const { return _data.get(); }

private:
    std::shared_ptr<const SkeletonData> _data;
    std::map<int, TrackEntry> _tracks;
};

}  // namespace Platform::Animation
