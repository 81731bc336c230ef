/*
 * Looks up animations by name and starts them on skeletons, UI skeletons and animators, along with
 * small helpers for curves and particle emission. The play helpers check the target and the name
 * first, and do nothing when either is missing. A one-shot returns a timer over the animation's
 * length, not a completion event, so replacing the animation midway does not resolve the promise
 * sooner.
 */
#include "core/utils/animation_utils.h"

#include <cmath>

#include "core/utils/waits.h"
#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/ui/particle_system.h"

namespace ORV::Project::Utils {

namespace Animation = Platform::Animation;
using Platform::Promises::Promise;

namespace {

// The battle's fixed step as a float, slightly above 1/60.
constexpr float FrameStep = 0.016666668f;

// Accepts null data, so callers need to check only the component itself.
const Animation::AnimationInfo* Find(const Animation::SkeletonData* data, std::string_view name) {
    return data != nullptr ? data->FindAnimation(name) : nullptr;
}

}  // namespace

void SetEmissionEnabled(Platform::UI::ParticleSystem& system, bool isEnabled) { system.EmissionEnabled = isEnabled; }
bool IsEmissionEnabled(const Platform::UI::ParticleSystem& system) { return system.EmissionEnabled; }

float GetDuration(const Animation::AnimationCurve* curve) {
    // back() on an empty key list is undefined, hence the early return.
    if (curve == nullptr || curve->Keys().empty()) return 0.0f;
    return curve->Keys().back().Time;
}

bool HasAnimation(const Animation::SkeletonAnimation* animation, std::string_view name) {
    return animation != nullptr && Find(animation->Skeleton(), name) != nullptr;
}

bool HasAnimation(const Animation::SkeletonGraphic* animation, std::string_view name) {
    return animation != nullptr && Find(animation->Skeleton(), name) != nullptr;
}

float GetDuration(const Animation::SkeletonAnimation* animation, std::string_view name) {
    const Animation::AnimationInfo* info = animation != nullptr ? Find(animation->Skeleton(), name) : nullptr;
    return info != nullptr ? info->Duration : 0.0f;
}

int GetFramesCount(const Animation::SkeletonAnimation* animation, std::string_view name) {
    // Half a second gives 29 by the same rounding, and a missing animation gives 0 since its
    // duration is 0.
    const float frames = GetDuration(animation, name) / FrameStep;
    return static_cast<int>(std::floor(frames));
}

Promise<> PlayOnce(Animation::SkeletonAnimation* animation, std::string_view name) {
    const float duration = GetDuration(animation, name);
    // Zero also stands for a null component or an unknown name, so this one test guards the
    // dereferences below.
    if (duration == 0.0f) return Promise<>::Resolved();
    animation->SetAnimationName(name);
    // The false makes this track entry run once, whatever the component's Loop says; Loop itself
    // is not changed.
    animation->State().SetAnimation(0, name, false);
    return WaitSeconds(duration);
}

Promise<> PlayOnce(Animation::SkeletonGraphic* animation, std::string_view name) {
    const Animation::AnimationInfo* info = animation != nullptr ? Find(animation->Skeleton(), name) : nullptr;
    // The state is a pointer here and may be null; the starting fields are then left untouched.
    if (info == nullptr || info->Duration == 0.0f || animation->State() == nullptr) return Promise<>::Resolved();
    animation->StartingLoop = false;
    animation->StartingAnimation = std::string(name);
    animation->State()->SetAnimation(0, name, false);
    // The first pose shows in this same frame.
    animation->Update(0.0f);
    return WaitSeconds(info->Duration);
}

Promise<> PlayOnce(Animation::Animator* animator, std::string_view name) {
    if (animator == nullptr || animator->Controller() == nullptr) return Promise<>::Resolved();
    // The clips are searched for the length to wait. Without a clip of that name the trigger is
    // not fired, and with duplicates the first one sets the wait.
    for (const auto& clip : animator->Controller()->Clips) {
        if (clip == nullptr || clip->Name() != name) continue;
        animator->SetTrigger(name);
        return WaitSeconds(clip->Length());
    }
    return Promise<>::Resolved();
}

void PlayLoop(Animation::SkeletonAnimation* animation, std::string_view name) {
    if (!HasAnimation(animation, name)) return;
    // No loop flag is passed with the name, so the repeat rests on this field.
    animation->Loop = true;
    animation->SetAnimationName(name);
}

void PlayLoop(Animation::SkeletonGraphic* animation, std::string_view name) {
    if (!HasAnimation(animation, name)) return;
    animation->StartingAnimation = std::string(name);
    // Without a state yet, the name is still kept in StartingAnimation; StartingLoop is not set
    // here.
    if (auto* state = animation->State()) state->SetAnimation(0, name, true);
}

bool IsPlaying(const Animation::SkeletonAnimation* animation) {
    if (animation == nullptr) return false;
    const Animation::TrackEntry* entry = animation->State().GetCurrent(0);
    // An empty track gives a null entry and counts as not playing.
    return entry != nullptr && (entry->Loop || !entry->IsComplete());
}

}  // namespace ORV::Project::Utils
