#pragma once
// The fraction of a timed step that has passed, clamped to [0, 1]. A duration of 0 or less
// (or not a number) is a step that is over at once: 1, never a division by it, which would
// give infinity or, at the step's first instant, not a number.

#include "platform/math/mathf.h"

namespace Modules::UI {

inline float TweenProgress(double elapsed, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    return Platform::Math::Mathf::Clamp01(static_cast<float>(elapsed / duration));
}

}  // namespace Modules::UI
