#pragma once
// A curve of keys (time, value) sorted by time, as designers draw them for eases and effects.

#include <vector>

namespace Platform::Animation {

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    // Linear between keys, constant beyond the first and last key; 0 without keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> _keys;
};

}  // namespace Platform::Animation
