#pragma once
// The UI's own tween player: named sequences of timed steps on widget properties, advanced once
// per frame, in list order, on real time while the component runs. A disabled component's
// sequences stand still but their clock goes on: enabled again, the current step jumps to
// where real time has got to.

#include <string_view>
#include <vector>

#include "ui/tween/base_tween_animation.h"
#include "ui/tween/sequence.h"

namespace Modules::UI {

class TweenAnimation final : public Platform::Engine::ComponentOf<TweenAnimation, BaseTweenAnimation> {
public:
    std::vector<Sequence> Sequences;

    bool IsPlaying() const override;
    // Starts every sequence with exactly this name; none: nothing.
    void PlaySequence(std::string_view sequenceName) override;
    void PlayAll() override;
    // Every sequence stops where it stands.
    void StopAll() override;

protected:
    void Update() override;
};

}  // namespace Modules::UI
