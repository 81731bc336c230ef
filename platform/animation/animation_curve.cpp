/*
 * Keys are sorted once at construction, so Evaluate can take the ends from the first and last key
 * and scan the rest in order.
 */
#include "platform/animation/animation_curve.h"

#include <algorithm>

namespace Platform::Animation {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        const Keyframe& b = _keys[i];
        // Stops at the first key at or after the time. With keys (0, 0) and (1, 10), time 0.5
        // gives t = 0.5 and the value 5.
        if (time > b.Time) continue;
        const Keyframe& a = _keys[i - 1];
        const float span = b.Time - a.Time;
        const float t = span > 0.0f ? (time - a.Time) / span : 1.0f;
        return a.Value + (b.Value - a.Value) * t;
    }
    return _keys.back().Value;
}

}  // namespace Platform::Animation
