#pragma once
// Helpers over particle effects, curves and animations: emission, durations in seconds and in
// 60-per-second frames, and playing a named animation once (a promise that resolves when it
// has run its length in scaled game time, already resolved when nothing plays) or looping, on
// the world and UI skeleton kinds and on the animator. Main thread; no helper logs.

#include <string_view>

#include "platform/promise/promise.h"

namespace Platform::Animation {
class AnimationCurve;
class Animator;
class SkeletonAnimation;
class SkeletonGraphic;
}  // namespace Platform::Animation
namespace Platform::UI {
class ParticleSystem;
}

namespace ORV::Project::Utils {

void SetEmissionEnabled(Platform::UI::ParticleSystem& system, bool isEnabled);
bool IsEmissionEnabled(const Platform::UI::ParticleSystem& system);

// Time of the last key; 0 for an absent curve or one without keys.
float GetDuration(const Platform::Animation::AnimationCurve* curve);

bool HasAnimation(const Platform::Animation::SkeletonAnimation* animation, std::string_view name);
bool HasAnimation(const Platform::Animation::SkeletonGraphic* animation, std::string_view name);
// 0 when missing.
float GetDuration(const Platform::Animation::SkeletonAnimation* animation, std::string_view name);
// floor of the single-precision GetDuration / 0.016666668: one second gives 59 frames, not 60
// (the float step lies above 1/60), and the battle relies on exactly that.
int GetFramesCount(const Platform::Animation::SkeletonAnimation* animation, std::string_view name);

Platform::Promises::Promise<> PlayOnce(Platform::Animation::SkeletonAnimation* animation, std::string_view name);
Platform::Promises::Promise<> PlayOnce(Platform::Animation::SkeletonGraphic* animation, std::string_view name);
// Fires the trigger named after the clip; animator controllers name each one-shot trigger so.
Platform::Promises::Promise<> PlayOnce(Platform::Animation::Animator* animator, std::string_view name);
void PlayLoop(Platform::Animation::SkeletonAnimation* animation, std::string_view name);
void PlayLoop(Platform::Animation::SkeletonGraphic* animation, std::string_view name);
// Track 0 has an entry that loops or has not completed.
bool IsPlaying(const Platform::Animation::SkeletonAnimation* animation);

}  // namespace ORV::Project::Utils
