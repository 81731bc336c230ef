/*
 * Init collects the playable components on its first call, restarts them on each call and leaves
 * the longest running time in WaitTime. LateUpdate counts that down to Release, while Disappear
 * reaches Release through a timed wait of its own and relies on the skeletons Init has found.
 * Release parks the countdown, so a reused object needs Init again before it can time out.
 */
#include "core/pools/fx_cache_observer.h"

#include <algorithm>

#include "core/utils/animation_utils.h"
#include "core/utils/waits.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/particle_system.h"

namespace ORV::Project {
namespace {

constexpr std::string_view kIdleClip = "Idle";

template <class T>
std::vector<Platform::Engine::Ref<T>> FindActive(Platform::Engine::GameObject& object) {
    std::vector<Platform::Engine::Ref<T>> found;
    for (T* component : object.GetComponentsInChildren<T>()) found.emplace_back(component);
    return found;
}

// A result of -1 means no controller or no such clip, which keeps it apart from a clip of length 0
// that Init still plays.
float IdleClipLength(const Platform::Animation::Animator& animator) {
    if (animator.Controller() == nullptr) return -1.0f;
    for (const auto& clip : animator.Controller()->Clips) {
        if (clip != nullptr && clip->Name() == kIdleClip) return clip->Length();
    }
    return -1.0f;
}

}  // namespace

void FxCacheObserver::Init() {
    Platform::Engine::GameObject& object = GetGameObject();
    // The lookup is done once, not per reuse, so components added or activated afterwards are not
    // picked up.
    if (!_lookedUp) {
        _lookedUp = true;
        _particles = FindActive<Platform::UI::ParticleSystem>(object);
        _skeletonAnimations = FindActive<Platform::Animation::SkeletonAnimation>(object);
        _animators = FindActive<Platform::Animation::Animator>(object);
    }
    float wait = 0.0f;
    for (const auto& particles : _particles) {
        if (!particles) continue;
        particles->Clear();
        wait = std::max(wait, particles->Duration);
        particles->Play();
    }
    for (const auto& skeleton : _skeletonAnimations) {
        if (!skeleton) continue;
        Platform::Animation::SkeletonAnimation* animation = skeleton.Get();
        if (!SkeletonAnimationNameAppear.empty()) {
            // The callback runs later, when the component may be gone, so it tests a Ref; the idle
            // name is copied so that it does not depend on this observer.
            Platform::Engine::Ref<Platform::Animation::SkeletonAnimation> held(animation);
            Utils::PlayOnce(animation, SkeletonAnimationNameAppear).Then([held, idle = SkeletonAnimationName] {
                if (held) Utils::PlayLoop(held.Get(), idle);
            });
        } else {
            Utils::PlayLoop(animation, SkeletonAnimationName);
        }
        // The two animations run one after the other, so their times add up: appear 1.5 and idle
        // 1.0 give 2.5.
        wait = std::max(wait, Utils::GetDuration(animation, SkeletonAnimationNameAppear) +
                                  Utils::GetDuration(animation, SkeletonAnimationName));
    }
    for (const auto& animator : _animators) {
        if (!animator) continue;
        const float length = IdleClipLength(*animator);
        if (length < 0.0f) continue;
        Utils::PlayOnce(animator.Get(), kIdleClip);
        wait = std::max(wait, length);
    }
    // With nothing to play this is 0, not -1, so the next LateUpdate releases the effect.
    WaitTime = wait;
}

void FxCacheObserver::LateUpdate() {
    if (WaitTime <= -1.0f) return;
    WaitTime -= Platform::Engine::Time::DeltaTime();
    if (WaitTime <= 0.0f) Release();
}

void FxCacheObserver::Release() {
    WaitTime = -1.0f;
    if (_onDisableAction) {
        // Moved out and cleared before the call, so an action that sets a new disabled action
        // keeps it for the next release, and one that calls Release is not run twice.
        DisabledAction action = std::move(_onDisableAction);
        _onDisableAction = nullptr;
        action(GetGameObject());
    }
    GetGameObject().SetActive(false);
}

void FxCacheObserver::Disappear() {
    float delay = 0.0f;
    if (!SkeletonAnimationNameDisappear.empty()) {
        for (const auto& skeleton : _skeletonAnimations) {
            if (!skeleton) continue;
            Utils::PlayOnce(skeleton.Get(), SkeletonAnimationNameDisappear);
            delay = std::max(delay, Utils::GetDuration(skeleton.Get(), SkeletonAnimationNameDisappear));
        }
    }
    // Covers an empty name, no remaining skeleton and an animation of zero length.
    if (delay <= 0.0f) {
        Release();
        return;
    }
    Platform::Engine::Ref<FxCacheObserver> self(this);
    Utils::WaitSeconds(delay).Then([self] {
        if (self) self->Release();
    });
}

}  // namespace ORV::Project
