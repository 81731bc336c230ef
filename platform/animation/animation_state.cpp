#include "platform/animation/animation_state.h"

namespace Platform::Animation {

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationInfo* animation = _data ? _data->FindAnimation(name) : nullptr;
    if (animation == nullptr) return nullptr;
    TrackEntry& entry = _tracks[track];
    entry = TrackEntry{animation->Name, animation->Duration, loop, 0.0f};
    return &entry;
}

TrackEntry* AnimationState::GetCurrent(int track) {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : &it->second;
}

const TrackEntry* AnimationState::GetCurrent(int track) const {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : &it->second;
}

void AnimationState::Update(float deltaTime) {
    for (auto& [index, entry] : _tracks) entry.TrackTime += deltaTime;
}

}  // namespace Platform::Animation
