#pragma once
// The common face of the UI's tween players, through which visual states and screens start and
// stop designer-made widget animations and ask whether one still runs.

#include <string_view>

#include "platform/engine/component.h"

namespace Modules::UI {

class BaseTweenAnimation : public Platform::Engine::Component {
public:
    virtual bool IsPlaying() const = 0;
    virtual void PlaySequence(std::string_view sequenceName) = 0;
    virtual void PlayAll() = 0;
    virtual void StopAll() = 0;

protected:
    explicit BaseTweenAnimation(bool receivesFrameCallbacks = true) : Component(receivesFrameCallbacks) {}
    BaseTweenAnimation(const BaseTweenAnimation&) = default;
};

}  // namespace Modules::UI
