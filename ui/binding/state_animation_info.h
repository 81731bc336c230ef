#pragma once
// The tracker of one clip playing on one target for a visual state: made when the state is
// applied (its start is that moment of real time), sampled once per frame by the view's state
// processor, dispatching at most one of the clip's events per sampling, until the clip ends,
// or forever when it loops, or until someone marks it finished.

#include <cstdint>
#include <memory>

#include "platform/animation/animation_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace Modules::UI {

class StateAnimationInfo {
public:
    StateAnimationInfo(std::shared_ptr<const Platform::Animation::AnimationClip> clip,
                       Platform::Engine::Ref<Platform::Engine::GameObject> target);

    // Ended; dropped after this frame's sampling. May be set from outside.
    bool IsFinished = false;

    const std::shared_ptr<const Platform::Animation::AnimationClip>& Clip() const { return _clip; }
    const Platform::Engine::Ref<Platform::Engine::GameObject>& Target() const { return _target; }
    float Duration() const { return _duration; }
    double StartTime() const { return _startTime; }
    std::int32_t NextEventIndex() const { return _nextEventIndex; }

    // Samples once at the real time elapsed since the start (the end, once finished).
    void OnUpdate();

private:
    std::shared_ptr<const Platform::Animation::AnimationClip> _clip;
    Platform::Engine::Ref<Platform::Engine::GameObject> _target;
    float _duration = 0.0f;
    double _startTime = 0.0;
    std::int32_t _nextEventIndex = 0;
};

}  // namespace Modules::UI
