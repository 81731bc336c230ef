#pragma once
// One animated property of a tween step: shows the property at a fraction t of the way from
// its start to its end value.

namespace Modules::UI {

class ITweenPlayable {
public:
    virtual ~ITweenPlayable() = default;
    // t is clamped to [0, 1] by the lerp; kinds that set a fixed value ignore it.
    virtual void Play(float t) = 0;
};

}  // namespace Modules::UI
