#pragma once
// A visual state of a view as the view holds it: its role, its place in the view's tree of
// states and its list of changes. The view looks states up by role; applying them, playing
// their clips and every kind of change belong to the view's state processor.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/rich_text.h"
#include "ui/binding/state_role.h"

namespace Modules::UI {

enum class StateDescriptionTargetType : std::int32_t {
    SceneObject = 0,
    Animator = 1,
    Image = 2,
    RichText = 3,
    RectTransform = 4,
    Button = 5,
    CanvasGroup = 6,
    TweenAnimation = 7,
    Animation = 8,
    Sound = 9,
    SkeletalAnimation = 10,
    LayoutGroup = 11,
    TextColor = 12,
    ImageColor = 13,
};

enum class AnimationImpactType : std::int32_t { StartAnimation = 0, StopAnimation = 1 };

// One change of a state; each kind reads only its own fields.
struct StateDescription {
    StateDescriptionTargetType Type = StateDescriptionTargetType::SceneObject;

    AnimationImpactType AnimationImpact = AnimationImpactType::StartAnimation;
    std::shared_ptr<const Platform::Animation::AnimationClip> AnimationClip{};
    Platform::Engine::Ref<Platform::Engine::GameObject> AnimationTarget{};
};

struct NodeData {
    Platform::Math::Vector2 Position{};
    StateRole ParentRole = StateRole::Unknown;
    bool HasParent = false;

    bool HasParentState() const { return HasParent && ParentRole != StateRole::Unknown; }
};

struct StateReference {
    StateRole Role = StateRole::Unknown;
    std::vector<StateDescription> Description{};
    NodeData Node{};
    bool HasDuplicateRole = false;
};

// A phrase that a state puts into a text; the view exports it with its own texts.
struct StatePhraseReference {
    StateRole Role = StateRole::Unknown;
    std::string Identificator{};
    Platform::Engine::Ref<Platform::UI::RichText> RichText{};

    std::string Value() const {
        return RichText ? static_cast<const Platform::UI::TextBase&>(*RichText).Text() : std::string();
    }
};

}  // namespace Modules::UI
