#include "ui/binding/state_animation_info.h"

#include "platform/animation/message.h"
#include "platform/engine/time.h"

namespace Modules::UI {

StateAnimationInfo::StateAnimationInfo(std::shared_ptr<const Platform::Animation::AnimationClip> clip,
                                       Platform::Engine::Ref<Platform::Engine::GameObject> target)
    : _clip(std::move(clip)),
      _target(std::move(target)),
      _duration(_clip ? _clip->Length() : 0.0f),
      _startTime(Platform::Engine::Time::RealtimeSinceStartup()) {}

void StateAnimationInfo::OnUpdate() {
    const double now = Platform::Engine::Time::RealtimeSinceStartup();
    const float t = IsFinished ? _duration : static_cast<float>(now - _startTime);
    auto* target = _target.Get();
    if (_clip && target != nullptr) {
        _clip->SampleAnimation(*target, t);
        const auto& events = _clip->Events();
        // One event per frame: two that fall into one frame fire in two frames.
        if (_nextEventIndex < static_cast<std::int32_t>(events.size()) && t >= events[_nextEventIndex].Time) {
            const auto& event = events[_nextEventIndex];
            // SendMessage logs a failing receiver; the event counts as dispatched either way.
            Platform::Animation::SendMessage(*target, event.FunctionName, event.Argument());
            ++_nextEventIndex;
        }
    }
    if (t >= _duration) {
        if (_clip && _clip->IsLooping()) {
            _startTime = now;
            _nextEventIndex = 0;
        } else {
            IsFinished = true;
        }
    }
}

}  // namespace Modules::UI
