#pragma once
// The skeletal-animation components. SkeletonAnimation is the world kind: a current animation
// name and a loop flag that set track 0. SkeletonGraphic is the UI kind: a starting animation
// and loop flag, and an animation state that exists once the component has been initialised
// with skeleton data. Both advance their state by the scaled frame time.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/animation_state.h"
#include "platform/engine/component.h"

namespace Platform::Animation {

class SkeletonAnimation final : public Engine::ComponentOf<SkeletonAnimation> {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : _data(data), _state(std::move(data)) {}

    const SkeletonData* Skeleton() const { return _data.get(); }
    AnimationState& State() { return _state; }
    const AnimationState& State() const { return _state; }

    bool Loop = false;
    const std::string& AnimationName() const { return _animationName; }
    // Sets the animation on track 0 with the current loop flag (the runtime's setter).
    void SetAnimationName(std::string_view name);

protected:
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    AnimationState _state{nullptr};
    std::string _animationName;
};

class SkeletonGraphic final : public Engine::ComponentOf<SkeletonGraphic> {
public:
    SkeletonGraphic() = default;
    explicit SkeletonGraphic(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

    const SkeletonData* Skeleton() const { return _data.get(); }
    // Designer data read before the graphic is initialised; the state is built again from it.
    void SetSkeleton(std::shared_ptr<const SkeletonData> data) {
        _data = std::move(data);
        _state.reset();
    }
    std::string StartingAnimation;
    bool StartingLoop = false;

    // Builds the animation state (and shows the starting animation); absent until then.
    void Initialize();
    AnimationState* State() { return _state ? &*_state : nullptr; }
    // Advances the state by deltaTime now; 0 applies the current pose in this frame.
    void Update(float deltaTime);
    int PoseUpdates() const { return _poseUpdates; }

protected:
    void Awake() override { Initialize(); }
    void Update() override;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::optional<AnimationState> _state;
    int _poseUpdates = 0;
};

}  // namespace Platform::Animation
