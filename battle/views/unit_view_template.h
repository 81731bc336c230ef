#pragma once
// The designer's object template of a unit view: which pictures and overlays it has, their
// skeletons, the curves, colours and sizes of its looks, its animation sequences and sounds.
// Every view made from one template starts with these values.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/unit_view.h"
#include "battle/views/unit_animation_sequence.h"
#include "core/sound/sound_assets.h"
#include "platform/animation/animation_curve.h"
#include "platform/animation/skeleton_data.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"

namespace ORV::Battle::Views {

struct UnitViewTemplate {
    using Skeleton = std::shared_ptr<const Platform::Animation::SkeletonData>;
    using Color = Platform::Math::Color;

    // A picture without a renderer draws nothing and takes no colour effects.
    bool HasFront = true;
    bool HasBack = true;
    bool HasGhost = true;
    Skeleton FrontSkeleton{};
    Skeleton BackSkeleton{};
    // Overlays; none when absent.
    Skeleton MergeAnimation{};
    Skeleton LevelUpAnimation{};
    Skeleton IdleToWalkAnimation{};
    bool HasGhostlyEffect = true;

    std::int32_t AdditionalSortingGroup = 0;
    float ShieldOffsetX = 0;
    float HpBarWidth = 0.51f;
    // Where the divider marks' holder sits in the view, unscaled (the bar's left end).
    Platform::Math::Vector3 HpDividersPosition{};
    float BuffCountSizeBase = 7;
    float BuffCountSizeByCount = 1;
    Color OpponentBuffColor{1, 0, 0, 1};
    Color TeamBuffColor{0, 0, 1, 1};
    Color DamageEffectColor{0, 0, 0, 0};
    Platform::Animation::AnimationCurve DamageEffectCurve{};
    Color StationaryEffectColor{0.47f, 0.47f, 0.47f, 1};
    float StationaryEffectPhase = 0.6f;
    Color DeathEffectColor{1, 1, 1, 1};
    Platform::Animation::AnimationCurve DeathEffectCurve{};
    Color GhostlyEffectColor{0.68f, 0.96f, 1, 1};
    float GhostlyEffectPhase = 0.71f;
    float GhostlyEffectAlpha = 0.945f;
    std::string AttackAnimationName{Logic::DefaultAttackAnimation};
    std::string WalkAnimationName = "walk";
    std::string IdleAnimationName = "idle";
    std::vector<UnitAnimationSequence> AnimationSequences{};
    Sound::SoundActionChainConfigLink CreateSound{};
    Sound::SoundActionChainConfigLink AttackStartSound{};
    Sound::SoundActionChainConfigLink AttackImpactSound{};
    Sound::SoundActionChainConfigLink HitSound{};
    Sound::SoundActionChainConfigLink DeathSound{};
};

}  // namespace ORV::Battle::Views
