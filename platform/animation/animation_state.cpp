/*
 * SetAnimation fills a numbered track, and Update advances the tracks and tells subscribers which
 * ones ended. Update first collects the endings and notifies after the loop, because changing the
 * map during the walk could invalidate its iterator.
 */
#include "platform/animation/animation_state.h"

#include <cmath>
#include <vector>

namespace Platform::Animation {

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    float duration = 0.0f;
    if (_data) {
        const AnimationInfo* animation = _data->FindAnimation(name);
        if (animation == nullptr) return nullptr;
        duration = animation->Duration;
    }
    Track& slot = _tracks[track];
    // Replacing the whole track restarts its time and lets the new entry report its completion,
    // even when the name is the same.
    slot = Track{TrackEntry{std::string(name), duration, loop, 0.0f}, false};
    // Points into the map, so it stays valid while other tracks come and go, but not after this
    // track is cleared.
    return &slot.Entry;
}

TrackEntry* AnimationState::GetCurrent(int track) {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : &it->second.Entry;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : &it->second.Entry;
}

void AnimationState::Update(float deltaTime) {
    // The list is kept between updates: a clip's end costs no allocation.
    std::vector<TrackCompletion> completed = std::move(_completedScratch);
    completed.clear();
    for (auto& [index, track] : _tracks) {
        TrackEntry& entry = track.Entry;
        const float before = entry.TrackTime;
        entry.TrackTime += deltaTime;
        bool ended = false;
        if (!entry.Loop) {
            // The flag keeps a finished entry from being told again as its time runs on.
            ended = !track.Completed && entry.TrackTime >= entry.Duration;
            track.Completed = track.Completed || ended;
        } else if (entry.Duration > 0.0f) {
            // Compares whole loops before and after: with duration 1, going from 0.75 to 1.25
            // moves from 0 to 1 and counts as a wrap.
            ended = std::floor(entry.TrackTime / entry.Duration) > std::floor(before / entry.Duration);
        } else {
            // A loop without length ends in each update; dividing by its duration is avoided.
            ended = true;
        }
        if (ended) completed.push_back({index, entry.AnimationName});
    }
    // Told after the walk: a subscriber may set or clear tracks.
    for (const auto& completion : completed) _complete.OnNext(completion);
    _completedScratch = std::move(completed);
}

}  // namespace Platform::Animation
