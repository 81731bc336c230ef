#pragma once
// Easing curves of the tween player: maps the linear progress t in [0, 1] of one loop to the
// eased progress (Back and Elastic overshoot below 0 or above 1). The usual Penner curves.

namespace Platform::Tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Every curve gives 0 at t = 0 and 1 at t = 1.
float Evaluate(Ease ease, float t);

}  // namespace Platform::Tween
