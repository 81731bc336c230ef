#pragma once
// The component on every pooled effect that gives it back to its pool (deactivates it) once its
// animations have run: Init starts its particle systems, skeletal animations and animator and
// arms WaitTime with the longest of them; the countdown runs on scaled time after every other
// per-frame work. Users may set WaitTime after Init (-1: never by itself). Main thread.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Platform::Animation {
class Animator;
class SkeletonAnimation;
}  // namespace Platform::Animation
namespace Platform::Engine {
class GameObject;
}
namespace Platform::UI {
class ParticleSystem;
}

namespace ORV::Project {

class FxCacheObserver final : public Platform::Engine::ComponentOf<FxCacheObserver> {
public:
    using DisabledAction = std::function<void(Platform::Engine::GameObject&)>;

    // Seconds left before the effect releases itself; -1 or less: never.
    float WaitTime = -1.0f;

    // Designer fields: the skeletal animation names (an empty appear or disappear name skips it).
    std::string SkeletonAnimationNameAppear = "appear";
    std::string SkeletonAnimationName = "idle";
    std::string SkeletonAnimationNameDisappear;

    void Init();
    // Run once with the effect's object when it is next released, then forgotten.
    void SetDisabledAction(DisabledAction action) { _onDisableAction = std::move(action); }
    // Stops the countdown, runs the disabled action, deactivates the object (free again).
    void Release();
    // Plays the disappear animations, then releases; the countdown may release it earlier.
    void Disappear();

protected:
    void LateUpdate() override;

private:
    bool _lookedUp = false;
    std::vector<Platform::Engine::Ref<Platform::UI::ParticleSystem>> _particles;
    std::vector<Platform::Engine::Ref<Platform::Animation::Animator>> _animators;
    std::vector<Platform::Engine::Ref<Platform::Animation::SkeletonAnimation>> _skeletonAnimations;
    DisabledAction _onDisableAction;
};

}  // namespace ORV::Project
