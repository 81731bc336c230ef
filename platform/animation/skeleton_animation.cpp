/*
 * Passes animation names and frame time on to an AnimationState; for SkeletonGraphic, updates do
 * nothing until Initialize has built that state.
 */
#include "platform/animation/skeleton_animation.h"

#include "platform/engine/time.h"

namespace Platform::Animation {

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    // A null result leaves the previous name in place, so the stored name is the last one
    // SetAnimation accepted.
    if (_state.SetAnimation(0, name, Loop) != nullptr) _animationName = std::string(name);
}

void SkeletonAnimation::Update() { _state.Update(Engine::Time::DeltaTime()); }

void SkeletonGraphic::Initialize() {
    // Repeated calls keep the running state; after SetSkeleton has reset it, the next call builds
    // a new one.
    if (_state || !_data) return;
    _state.emplace(_data);
    if (!StartingAnimation.empty()) _state->SetAnimation(0, StartingAnimation, StartingLoop);
}

void SkeletonGraphic::Update(float deltaTime) {
    if (!_state) return;
    _state->Update(deltaTime);
    ++_poseUpdates;
}

void SkeletonGraphic::Update() { Update(Engine::Time::DeltaTime()); }

}  // namespace Platform::Animation
