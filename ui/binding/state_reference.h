#pragma once
// A visual state of a view as the view holds it: its role, its place in the view's tree of
// states and its list of changes. The view looks states up by role; applying them, playing
// their clips and every kind of change belong to the view's state processor (ui/states).
// Targets of kinds that live above this folder (tween players, colour components) are held
// as weak references to declared types: only the processor, which knows them, follows them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/sound_event.h"
#include "core/sound/sound_assets.h"
#include "platform/animation/animation_clip.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/rich_text.h"
#include "ui/binding/color_role.h"
#include "ui/binding/state_animation_info.h"
#include "ui/binding/state_role.h"

namespace Platform::Animation {
class Animator;
class SkeletonGraphic;
}  // namespace Platform::Animation
namespace Platform::UI {
class Button;
class CanvasGroup;
class HorizontalOrVerticalLayoutGroup;
class Image;
class RectTransform;
struct Material;
struct Sprite;
}  // namespace Platform::UI

namespace Modules::UI {

class BaseTweenAnimation;
class ImageColor;
class TextColor;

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

enum class RectTransformImpactType : std::int32_t {
    Undefined = -1,
    SetPosition = 0,
    SetSize = 1,
    SetRotation = 2,
    SetScale = 3,
    SetWidth = 4,
    SetHeight = 5,
    SetTop = 6,
    SetBottom = 7,
    SetLeft = 8,
    SetRight = 9,
    SetAnchors = 10,
    SetPivot = 11,
    ForceRebuildLayout = 12,
};
enum class AnimatorImpactType : std::int32_t {
    SetBoolTrue = 0,
    SetBoolFalse = 1,
    SetTrigger = 2,
    ResetTrigger = 3,
    SetInteger = 4,
    SetFloat = 5,
};
enum class ImageImpactType : std::int32_t { SetEnabled = 0, SetSprite = 1, SetColor = 2, SetMaterialFloatValue = 3 };
enum class CanvasGroupImpactType : std::int32_t { SetAlpha = 0, SetInteractable = 1 };
enum class RichTextImpactType : std::int32_t { SetColor = 0, SetPhrase = 1 };
enum class AnimationImpactType : std::int32_t { StartAnimation = 0, StopAnimation = 1 };
enum class LayoutGroupImpactType : std::int32_t { SetReverseArrangement = 0 };
enum class TextColorImpactType : std::int32_t { SetColorByName = 0 };

// One change of a state; Type selects the target kind and each kind reads only its own fields.
struct StateDescription {
    StateDescriptionTargetType Type = StateDescriptionTargetType::SceneObject;

    Platform::Engine::Ref<Platform::Engine::GameObject> SceneObject{};
    bool SceneObjectIsActive = false;

    Platform::Engine::Ref<Platform::UI::RectTransform> RectTransform{};
    RectTransformImpactType RectTransformImpact = RectTransformImpactType::Undefined;
    Platform::Math::Vector2 RectTransformPosition{};
    Platform::Math::Vector2 RectTransformSize{};
    // Euler angles in degrees.
    Platform::Math::Vector3 RectTransformRotation{};
    Platform::Math::Vector3 RectTransformScale{};
    float RectTransformWidth = 0.0f;
    float RectTransformHeight = 0.0f;
    float RectTransformTop = 0.0f;
    float RectTransformBottom = 0.0f;
    float RectTransformLeft = 0.0f;
    float RectTransformRight = 0.0f;
    Platform::Math::Vector2 RectTransformAnchorMin{};
    Platform::Math::Vector2 RectTransformAnchorMax{};
    Platform::Math::Vector2 RectTransformPivot{};

    Platform::Engine::Ref<Platform::UI::CanvasGroup> CanvasGroup{};
    CanvasGroupImpactType CanvasGroupImpact = CanvasGroupImpactType::SetAlpha;
    float CanvasGroupAlpha = 1.0f;
    bool CanvasGroupInteractable = true;

    Platform::Engine::Ref<Platform::UI::Image> Image{};
    ImageImpactType ImageImpact = ImageImpactType::SetEnabled;
    bool ImageEnabled = false;
    std::shared_ptr<Platform::UI::Sprite> ImageSetSprite{};
    Platform::Math::Color ImageSetColor{};
    std::string ImageSetMaterialFloatParam{};
    float ImageSetMaterialFloatValue = 0.0f;
    // Made at run time: the image's own copy of its material, so a shared one stays untouched.
    std::shared_ptr<Platform::UI::Material> ImageMaterialClone{};

    Platform::Engine::Ref<Platform::UI::RichText> RichText{};
    RichTextImpactType RichTextImpact = RichTextImpactType::SetColor;
    Platform::Math::Color RichTextColor{};
    std::string RichTextPhraseCode{};

    Platform::Engine::Ref<Platform::UI::Button> Button{};
    bool ButtonInteractable = false;

    Platform::Engine::Ref<Platform::Animation::Animator> Animator{};
    AnimatorImpactType AnimImpact = AnimatorImpactType::SetBoolTrue;
    std::string AnimParamSetBoolTrue{};
    std::string AnimParamSetBoolFalse{};
    std::string AnimParamSetTrigger{};
    std::string AnimParamResetTrigger{};
    std::string AnimParamSetInteger{};
    std::int32_t AnimParamSetIntegerValue = 0;
    std::string AnimParamSetFloat{};
    // A whole number: designers never needed fractions here.
    std::int32_t AnimParamSetFloatValue = 0;

    Platform::Engine::Ref<BaseTweenAnimation> TweenAnimation{};
    bool TweenAnimationStop = false;
    std::string TweenAnimationPlaySequence{};

    AnimationImpactType AnimationImpact = AnimationImpactType::StartAnimation;
    std::shared_ptr<const Platform::Animation::AnimationClip> AnimationClip{};
    Platform::Engine::Ref<Platform::Engine::GameObject> AnimationTarget{};

    ::SoundEvent SoundEventType = ::SoundEvent::Undefined;
    ORV::Sound::SoundActionChainConfigLink SoundChain{};
    ORV::Sound::SoundContainerConfigLink SoundContainer{};
    Platform::Engine::Ref<Platform::Engine::GameObject> SoundScope{};

    Platform::Engine::Ref<Platform::Animation::SkeletonGraphic> SkeletalAnimation{};
    std::string OneShotAnimation{};
    std::string IdleAnimation{};
    bool IsIdleLooped = false;

    Platform::Engine::Ref<Platform::UI::HorizontalOrVerticalLayoutGroup> LayoutGroup{};
    LayoutGroupImpactType LayoutGroupImpact = LayoutGroupImpactType::SetReverseArrangement;
    bool IsLayoutGroupReversed = false;

    Platform::Engine::Ref<Modules::UI::TextColor> TextColor{};
    TextColorImpactType TextColorImpact = TextColorImpactType::SetColorByName;
    ColorRole TextColorRole = ColorRole::Unknown;

    Platform::Engine::Ref<Modules::UI::ImageColor> ImageColor{};
    ColorRole ImageColorRole = ColorRole::Unknown;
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
    // Clips started or stopped by recent applications, handed to the processor at its next update.
    std::vector<StateAnimationInfo> ScheduledForPlaying{};
    std::vector<StateAnimationInfo> ScheduledForStopping{};
    bool HasDuplicateRole = false;

    // Asks every processor that owns this state to apply it (the designer tool's button).
    void ApplyState();
    // How the designer tool colours the role.
    Platform::Math::Color GetIdGuiColor() const {
        return HasDuplicateRole ? Platform::Math::Color(1.0f, 0.44f, 0.46f, 1.0f) : Platform::Math::Color::White();
    }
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
