/*
 * Applies single state changes to live widgets. IsEmpty looks at the reference that the change's
 * kind needs, and ApplyChange then switches on the same kind and dereferences that reference
 * without a check, so IsEmpty has to be asked first. Kinds with several impacts go through helpers
 * that switch again on an impact field. Most effects are finished on return, but clips are queued
 * on the StateReference, sounds go out through Streams, and a skeleton's idle starts later from a
 * continuation.
 */
#include "ui/states/state_changes.h"

#include <any>
#include <stdexcept>
#include <string>

#include "core/events/streams.h"
#include "core/utils/animation_utils.h"
#include "core/utils/layout_utils.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/math/quaternion.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/material.h"
#include "platform/ui/rect_transform.h"
#include "ui/binding/reference_view.h"
#include "ui/style/image_color.h"
#include "ui/style/text_color.h"
#include "ui/tween/base_tween_animation.h"

namespace Modules::UI {

namespace {

using Kind = StateDescriptionTargetType;
using Modules::Streams::Core::Streams;

// Each impact reads its own parameter-name field, so switching a change from SetInteger to
// SetFloat also means filling AnimParamSetFloat; the name left in AnimParamSetInteger is not used.
void ApplyAnimator(const StateDescription& c) {
    auto& animator = *c.Animator;
    switch (c.AnimImpact) {
        case AnimatorImpactType::SetBoolTrue: animator.SetBool(c.AnimParamSetBoolTrue, true); break;
        case AnimatorImpactType::SetBoolFalse: animator.SetBool(c.AnimParamSetBoolFalse, false); break;
        case AnimatorImpactType::SetTrigger: animator.SetTrigger(c.AnimParamSetTrigger); break;
        case AnimatorImpactType::ResetTrigger: animator.ResetTrigger(c.AnimParamResetTrigger); break;
        case AnimatorImpactType::SetInteger: animator.SetInteger(c.AnimParamSetInteger, c.AnimParamSetIntegerValue); break;
        case AnimatorImpactType::SetFloat:
            animator.SetFloat(c.AnimParamSetFloat, static_cast<float>(c.AnimParamSetFloatValue));
            break;
    }
}

// Takes the change by non-const reference because the material impact stores the image's own
// material in it for the next application.
void ApplyImage(StateDescription& c) {
    auto& image = *c.Image;
    switch (c.ImageImpact) {
        case ImageImpactType::SetEnabled: image.SetEnabled(c.ImageEnabled); break;
        case ImageImpactType::SetSprite: image.SetSprite(c.ImageSetSprite); break;
        case ImageImpactType::SetColor: image.SetColor(c.ImageSetColor); break;
        case ImageImpactType::SetMaterialFloatValue: {
            auto material = image.Material();
            // Leaves before anything is copied, so an image without a material, or with one
            // lacking the property, keeps what it had and the change stores no clone.
            if (!material || !material->HasProperty(c.ImageSetMaterialFloatParam)) return;
            // Runs on the first application; later ones find the stored clone and write to it, so
            // a value of 0 followed by 0.5 ends up in one material, not two.
            if (!c.ImageMaterialClone) {
                static constexpr std::string_view suffix = "(Clone)";
                const auto& name = material->Name;
                // The size test must come first, as the unsigned subtraction would wrap for a
                // short name. For "grayscale (Clone)", 17 characters, the comparison starts at 10
                // and matches; for "grayscale" it starts at 2 and does not.
                if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
                    // The material was already copied for this image, for example by another
                    // change, so it is shared between the changes and not copied again.
                    c.ImageMaterialClone = material;
                } else {
                    // A shared material stays as the designer made it; this image gets its own.
                    c.ImageMaterialClone = material->Copy();
                    // The suffix is what the name test above looks for, so another change on this
                    // image will adopt the copy.
                    c.ImageMaterialClone->Name = name + " (Clone)";
                    // Without this the image would go on drawing with the shared material and the
                    // float set below would not show.
                    image.SetMaterial(c.ImageMaterialClone);
                }
            }
            c.ImageMaterialClone->SetFloat(c.ImageSetMaterialFloatParam, c.ImageSetMaterialFloatValue);
            break;
        }
    }
}

void ApplyRect(const StateDescription& c) {
    auto& rect = *c.RectTransform;
    namespace Utils = ORV::Project::Utils;
    switch (c.RectTransformImpact) {
        case RectTransformImpactType::Undefined: break;
        case RectTransformImpactType::SetPosition: rect.SetAnchoredPosition(c.RectTransformPosition); break;
        case RectTransformImpactType::SetSize: rect.SetSizeDelta(c.RectTransformSize); break;
        case RectTransformImpactType::SetRotation:
            // The field holds Euler angles, so {0, 0, 90} turns the rectangle by 90 about Z.
            rect.SetRotation(Platform::Math::Quaternion::Euler(c.RectTransformRotation));
            break;
        case RectTransformImpactType::SetScale: rect.SetLocalScale(c.RectTransformScale); break;
        // Width and height each replace one component of the size delta and write the other back
        // as it was: width 7 on {100, 100} gives {7, 100}.
        case RectTransformImpactType::SetWidth: rect.SetSizeDelta({c.RectTransformWidth, rect.SizeDelta().Y}); break;
        case RectTransformImpactType::SetHeight: rect.SetSizeDelta({rect.SizeDelta().X, c.RectTransformHeight}); break;
        // The four edge values are insets measured inwards. Top 1 gives an OffsetMax.Y of -1 and
        // right 4 an OffsetMax.X of -4, while bottom and left go into OffsetMin with their sign
        // kept.
        case RectTransformImpactType::SetTop: Utils::SetTop(rect, c.RectTransformTop); break;
        case RectTransformImpactType::SetBottom: Utils::SetBottom(rect, c.RectTransformBottom); break;
        case RectTransformImpactType::SetLeft: Utils::SetLeft(rect, c.RectTransformLeft); break;
        case RectTransformImpactType::SetRight: Utils::SetRight(rect, c.RectTransformRight); break;
        case RectTransformImpactType::SetAnchors:
            rect.SetAnchorMin(c.RectTransformAnchorMin);
            rect.SetAnchorMax(c.RectTransformAnchorMax);
            break;
        case RectTransformImpactType::SetPivot: rect.SetPivot(c.RectTransformPivot); break;
        case RectTransformImpactType::ForceRebuildLayout: Utils::ForceRebuildLayout(rect.GetGameObject()); break;
    }
}

// std::any_cast matches the exact stored type, so the pointer is converted to Object* here; a
// subscriber asking for Object* would otherwise get std::bad_any_cast. The any has a value even
// when the pointer in it is null.
std::any Scope(const StateDescription& c) {
    return std::any(static_cast<Platform::Engine::Object*>(c.SoundScope.Get()));
}

// The event decides the payload: chain with scope, chain alone, container with scope, scope alone,
// or nothing. Fields that the event does not use are ignored.
void ApplySound(const StateDescription& c) {
    switch (c.SoundEventType) {
        case ::SoundEvent::ExecuteChain:
        case ::SoundEvent::StopChain: Streams::Raise(c.SoundEventType, c.SoundChain.Asset(), Scope(c)); break;
        case ::SoundEvent::BackgroundTo:
        case ::SoundEvent::BackgroundResetTo: Streams::Raise(c.SoundEventType, c.SoundChain.Asset()); break;
        case ::SoundEvent::PlayContainer:
        case ::SoundEvent::StopContainer: Streams::Raise(c.SoundEventType, c.SoundContainer.Asset(), Scope(c)); break;
        case ::SoundEvent::Stop: Streams::Raise(c.SoundEventType, Scope(c)); break;
        case ::SoundEvent::BackgroundToPrevious:
        case ::SoundEvent::BackgroundReset:
        case ::SoundEvent::StopMusics:
        case ::SoundEvent::StopSounds: Streams::Raise(c.SoundEventType); break;
        // Other events, such as PauseAllSounds, raise nothing when set on a change.
        default: break;
    }
}

void ApplySkeleton(const StateDescription& c) {
    Platform::Engine::Ref<Platform::Animation::SkeletonGraphic> skeleton = c.SkeletalAnimation;
    // The continuation runs after this function has returned, so it captures the reference, the
    // idle name and the loop flag by value and does not touch the change.
    ORV::Project::Utils::PlayOnce(skeleton.Get(), c.OneShotAnimation)
        .Then([skeleton, idle = c.IdleAnimation, looped = c.IsIdleLooped] {
            // The skeleton may be gone by the time the one-shot ends.
            auto* graphic = skeleton.Get();
            if (graphic == nullptr) return;
            if (looped) {
                ORV::Project::Utils::PlayLoop(graphic, idle);
            } else {
                ORV::Project::Utils::PlayOnce(graphic, idle);
            }
        });
}

}  // namespace

// Looks at the one target that belongs to the kind; references set for other kinds do not count.
bool IsEmpty(const StateDescription& c) {
    switch (c.Type) {
        case Kind::SceneObject: return !c.SceneObject;
        case Kind::Animator: return !c.Animator;
        case Kind::Image: return !c.Image;
        case Kind::RichText: return !c.RichText;
        case Kind::RectTransform: return !c.RectTransform;
        case Kind::Button: return !c.Button;
        case Kind::CanvasGroup: return !c.CanvasGroup;
        case Kind::TweenAnimation: return !c.TweenAnimation;
        // Both are needed, as the clip and its target are queued as a pair.
        case Kind::Animation: return !c.AnimationClip || !c.AnimationTarget;
        case Kind::Sound: return c.SoundEventType == ::SoundEvent::Undefined || c.SoundChain == nullptr;
        case Kind::SkeletalAnimation: return !c.SkeletalAnimation;
        case Kind::LayoutGroup: return !c.LayoutGroup;
        case Kind::TextColor: return !c.TextColor;
        case Kind::ImageColor: return !c.ImageColor;
    }
    // A kind without a case counts as not empty, so it reaches ApplyChange and throws there
    // instead of being skipped silently.
    return false;
}

float ApplyChange(StateDescription& c, StateReference& state, ReferenceView& view) {
    switch (c.Type) {
        case Kind::SceneObject: c.SceneObject->SetActive(c.SceneObjectIsActive); return 0.0f;
        case Kind::Animator: ApplyAnimator(c); return 0.0f;
        case Kind::Image: ApplyImage(c); return 0.0f;
        case Kind::RichText: {
            auto& text = static_cast<Platform::UI::TextBase&>(*c.RichText);
            if (c.RichTextImpact == RichTextImpactType::SetColor) text.SetColor(c.RichTextColor);
            // The phrase is looked up by its code each time the change is applied, so the text
            // comes from what the view returns at that moment.
            if (c.RichTextImpact == RichTextImpactType::SetPhrase) text.SetText(view.GetPhrase(c.RichTextPhraseCode));
            return 0.0f;
        }
        case Kind::RectTransform: ApplyRect(c); return 0.0f;
        case Kind::Button: c.Button->SetInteractable(c.ButtonInteractable); return 0.0f;
        case Kind::CanvasGroup:
            if (c.CanvasGroupImpact == CanvasGroupImpactType::SetAlpha) c.CanvasGroup->Alpha = c.CanvasGroupAlpha;
            if (c.CanvasGroupImpact == CanvasGroupImpactType::SetInteractable) c.CanvasGroup->Interactable = c.CanvasGroupInteractable;
            return 0.0f;
        case Kind::TweenAnimation:
            // The stop flag wins: a sequence set on the same change is then ignored.
            if (c.TweenAnimationStop) {
                c.TweenAnimation->StopAll();
            } else {
                c.TweenAnimation->PlaySequence(c.TweenAnimationPlaySequence);
            }
            return 0.0f;
        case Kind::Animation:
            // Nothing plays yet. A non-looping clip of 1.5 seconds returns 1.5, while a looping
            // one has no end to wait for and returns 0.
            if (c.AnimationImpact == AnimationImpactType::StartAnimation) {
                state.ScheduledForPlaying.emplace_back(c.AnimationClip, c.AnimationTarget);
                return c.AnimationClip->IsLooping() ? 0.0f : c.AnimationClip->Length();
            }
            // Any impact other than StartAnimation ends up here and queues a stop.
            state.ScheduledForStopping.emplace_back(c.AnimationClip, c.AnimationTarget);
            return 0.0f;
        case Kind::Sound: ApplySound(c); return 0.0f;
        case Kind::SkeletalAnimation: ApplySkeleton(c); return 0.0f;
        case Kind::LayoutGroup:
            if (c.LayoutGroupImpact == LayoutGroupImpactType::SetReverseArrangement) {
                c.LayoutGroup->ReverseArrangement = c.IsLayoutGroupReversed;
            }
            return 0.0f;
        case Kind::TextColor:
            if (c.TextColorImpact == TextColorImpactType::SetColorByName) c.TextColor->SetColorByRole(c.TextColorRole);
            return 0.0f;
        case Kind::ImageColor: c.ImageColor->SetColorByRole(c.ImageColorRole); return 0.0f;
    }
    // Each case above returns, so this is reached just for a value that has no case; 14 gives "No
    // state change of kind 14".
    throw std::out_of_range("No state change of kind " + std::to_string(static_cast<std::int32_t>(c.Type)));
}

}  // namespace Modules::UI
