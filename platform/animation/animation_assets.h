#pragma once
// The JSON forms of clips, animator controllers and skeleton data (documented in
// assets/README.md, "Animation") and their Resources loaders. A malformed file throws
// AnimationAssetError naming the field; through Resources it is logged and gives nullptr.

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_data.h"

namespace Platform::Engine {
class Resources;
}

namespace Platform::Animation {

class AnimationAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// [[time, value], ...]
AnimationCurve ParseCurve(const nlohmann::json& keys);
// `fallbackName` names a clip whose file gives no "name".
std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& json, const std::string& fallbackName);
// Clip paths are loaded through `resources`; one that is missing fails the controller.
std::shared_ptr<AnimatorController> ParseController(const nlohmann::json& json, Engine::Resources& resources);
std::shared_ptr<SkeletonData> ParseSkeletonData(const nlohmann::json& json);

// ".json" loaders of AnimationClip, AnimatorController and SkeletonData.
void RegisterAnimationLoaders(Engine::Resources& resources);

}  // namespace Platform::Animation
