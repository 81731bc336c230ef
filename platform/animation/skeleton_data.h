#pragma once
// The data of a skeletal animation: its named animations with their durations in seconds, as
// the animation runtime loads them from the exported skeleton. Shared by every component that
// shows the same skeleton.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Animation {

struct AnimationInfo {
    std::string Name;
    float Duration = 0.0f;
};

class SkeletonData {
public:
    SkeletonData() = default;
    explicit SkeletonData(std::vector<AnimationInfo> animations) : _animations(std::move(animations)) {}

    // The first animation with the name, or nullptr.
    const AnimationInfo* FindAnimation(std::string_view name) const {
        for (const auto& a : _animations) {
            if (a.Name == name) return &a;
        }
        return nullptr;
    }
    const std::vector<AnimationInfo>& Animations() const { return _animations; }

private:
    std::vector<AnimationInfo> _animations;
};

}  // namespace Platform::Animation
