/*
 * Fills one StateDescription from one JSON entry of a template. ReadStateChange takes the kind
 * from "type" first, because the kind decides which keys are allowed and which fields are set.
 * Each branch checks the entry's keys with OnlyKeys, then reads its own fields and gives absent
 * ones a default. Enum values go through Pick, while assets, objects and components are resolved
 * through the TemplateReader, which also receives the errors. The code after a call to Fail relies
 * on that call not returning.
 */
#include "ui/states/state_change_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "ui/binding/template_fields.h"
#include "ui/style/image_color.h"
#include "ui/style/text_color.h"
#include "ui/tween/base_tween_animation.h"

namespace Modules::UI {

namespace {

using nlohmann::json;
using Platform::UI::TemplateReader;
using Kind = StateDescriptionTargetType;

// A list of accepted spellings and their members. It does not own its array: one written inside a
// call lives until that call's full expression ends, which is enough because Pick returns the
// member by value.
template <class E>
using Names = std::initializer_list<std::pair<std::string_view, E>>;

// A member name or its number; anything else fails.
template <class E>
E Pick(const json& entry, TemplateReader& reader, std::string_view key, Names<E> names, E fallback) {
    // An absent key and an explicit null both mean the fallback; a value that is present but wrong
    // never does.
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return fallback;
    // Accepts a number only if a listed member has that value, so no unlisted value can get into
    // the enum through a cast. A number such as 1.0 is stored as floating point, misses this
    // branch and fails the string check below.
    if (found->is_number_integer()) {
        const auto value = found->get<std::int64_t>();
        for (const auto& [name, member] : names) {
            if (static_cast<std::int64_t>(member) == value) return member;
        }
        reader.Fail(key, "no member has the value " + std::to_string(value));
    }
    // Has to come before the conversion below, which throws the JSON library's own exception for a
    // value that is not a string and would not name the key.
    if (!found->is_string()) reader.Fail(key, "expected a member name");
    const auto text = found->get<std::string>();
    // The comparison is exact and case-sensitive: "SetColor" matches, "setColor" fails.
    for (const auto& [name, member] : names) {
        if (name == text) return member;
    }
    // Ends the function without a return value, so Fail must leave by an exception.
    reader.Fail(key, "unknown member '" + text + "'");
}

// Reads a vector written as an array of three numbers; absent or null gives a default-constructed
// one.
Platform::Math::Vector3 Vec3(const json& entry, TemplateReader& reader, std::string_view key) {
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return {};
    // The order matters: size is 3 for an object with three members too, so the array check comes
    // first, and the size check makes the three index accesses below valid. Any kind of number
    // passes, so [0, 90, 0] is read as 0, 90 and 0 in floats.
    if (!found->is_array() || found->size() != 3 || !std::all_of(found->begin(), found->end(), [](const json& v) { return v.is_number(); })) {
        reader.Fail(key, "expected [x, y, z]");
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

// Separates "not given" from "given but wrong": absent or null yields nullptr without asking the
// reader, while any other value goes to the reader to be resolved.
template <class T>
std::shared_ptr<T> OptionalAsset(TemplateReader& reader, const json& entry, std::string_view key) {
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return nullptr;
    return reader.Asset<T>(entry, key);
}

// The same split for scene objects, with an empty Ref for absent or null. The reader returns a
// reference, and the Ref is made from its address.
Platform::Engine::Ref<Platform::Engine::GameObject> OptionalObject(TemplateReader& reader, const json& entry, std::string_view key) {
    auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return {};
    return Platform::Engine::Ref<Platform::Engine::GameObject>(&reader.Object(entry, key));
}

// Checks the entry against the keys of its own kind, so that a field of another kind, such as
// buttonInteractable in an Image change, is reported instead of ignored. A new field therefore
// needs both a read and a place in the key list of its kind.
void OnlyKeys(const json& entry, TemplateReader& reader, std::initializer_list<std::string_view> known) {
    TemplateFields::CheckKeys(entry, reader, known, "unknown field for this kind of change", false);
}

// These spellings are the template format: renaming one breaks the templates that use it. A new
// kind needs a line here and a case in ReadStateChange. The backing array lives as long as this
// constant, because the list is initialized directly from the braces.
const Names<Kind> KindNames = {
    {"SceneObject", Kind::SceneObject}, {"Animator", Kind::Animator},
    {"Image", Kind::Image},             {"RichText", Kind::RichText},
    {"RectTransform", Kind::RectTransform}, {"Button", Kind::Button},
    {"CanvasGroup", Kind::CanvasGroup}, {"TweenAnimation", Kind::TweenAnimation},
    {"Animation", Kind::Animation},     {"Sound", Kind::Sound},
    {"SkeletalAnimation", Kind::SkeletalAnimation}, {"LayoutGroup", Kind::LayoutGroup},
    {"TextColor", Kind::TextColor},     {"ImageColor", Kind::ImageColor},
};

// Reads every value whatever the impact is, so a SetWidth change that also carries a position is
// accepted and both are stored.
void ReadRect(StateDescription& c, const json& e, TemplateReader& r) {
    using I = RectTransformImpactType;
    OnlyKeys(e, r, {"rectTransform", "rectTransformImpact", "rectTransformPosition", "rectTransformSize",
                    "rectTransformRotation", "rectTransformScale", "rectTransformWidth", "rectTransformHeight",
                    "rectTransformTop", "rectTransformBottom", "rectTransformLeft", "rectTransformRight",
                    "rectTransformAnchorMin", "rectTransformAnchorMax", "rectTransformPivot"});
    c.RectTransform = TemplateFields::OptionalComponent<Platform::UI::RectTransform>(r, e, "rectTransform");
    // The fallback is Undefined, so an entry without an impact does not turn into a position or
    // size change. Most other kinds fall back to an operation of their own instead.
    c.RectTransformImpact = Pick<I>(e, r, "rectTransformImpact",
                                    {{"Undefined", I::Undefined}, {"SetPosition", I::SetPosition}, {"SetSize", I::SetSize},
                                     {"SetRotation", I::SetRotation}, {"SetScale", I::SetScale}, {"SetWidth", I::SetWidth},
                                     {"SetHeight", I::SetHeight}, {"SetTop", I::SetTop}, {"SetBottom", I::SetBottom},
                                     {"SetLeft", I::SetLeft}, {"SetRight", I::SetRight}, {"SetAnchors", I::SetAnchors},
                                     {"SetPivot", I::SetPivot}, {"ForceRebuildLayout", I::ForceRebuildLayout}},
                                    I::Undefined);
    c.RectTransformPosition = r.Vec2(e, "rectTransformPosition", {});
    c.RectTransformSize = r.Vec2(e, "rectTransformSize", {});
    // Rotation and scale take three numbers, unlike the position, size, anchors and pivot, which
    // are read as pairs.
    c.RectTransformRotation = Vec3(e, r, "rectTransformRotation");
    c.RectTransformScale = Vec3(e, r, "rectTransformScale");
    c.RectTransformWidth = r.Float(e, "rectTransformWidth", 0.0f);
    c.RectTransformHeight = r.Float(e, "rectTransformHeight", 0.0f);
    c.RectTransformTop = r.Float(e, "rectTransformTop", 0.0f);
    c.RectTransformBottom = r.Float(e, "rectTransformBottom", 0.0f);
    c.RectTransformLeft = r.Float(e, "rectTransformLeft", 0.0f);
    c.RectTransformRight = r.Float(e, "rectTransformRight", 0.0f);
    c.RectTransformAnchorMin = r.Vec2(e, "rectTransformAnchorMin", {});
    c.RectTransformAnchorMax = r.Vec2(e, "rectTransformAnchorMax", {});
    c.RectTransformPivot = r.Vec2(e, "rectTransformPivot", {});
}

// Reads an animator change, in which the impact names the operation and each operation has its own
// parameter key.
void ReadAnimator(StateDescription& c, const json& e, TemplateReader& r) {
    using I = AnimatorImpactType;
    OnlyKeys(e, r, {"animator", "animImpact", "animParamSetBoolTrue", "animParamSetBoolFalse", "animParamSetTrigger",
                    "animParamResetTrigger", "animParamSetInteger", "animParamSetIntegerValue", "animParamSetFloat",
                    "animParamSetFloatValue"});
    c.Animator = TemplateFields::OptionalComponent<Platform::Animation::Animator>(r, e, "animator");
    c.AnimImpact = Pick<I>(e, r, "animImpact",
                           {{"SetBoolTrue", I::SetBoolTrue}, {"SetBoolFalse", I::SetBoolFalse}, {"SetTrigger", I::SetTrigger},
                            {"ResetTrigger", I::ResetTrigger}, {"SetInteger", I::SetInteger}, {"SetFloat", I::SetFloat}},
                           I::SetBoolTrue);
    // An entry with animImpact "SetTrigger" and animParamSetTrigger "Show" fills
    // AnimParamSetTrigger with "Show" and leaves the other names empty. A name under the key of a
    // different operation is still accepted and stored in that operation's field.
    c.AnimParamSetBoolTrue = r.String(e, "animParamSetBoolTrue", "");
    c.AnimParamSetBoolFalse = r.String(e, "animParamSetBoolFalse", "");
    c.AnimParamSetTrigger = r.String(e, "animParamSetTrigger", "");
    c.AnimParamResetTrigger = r.String(e, "animParamResetTrigger", "");
    c.AnimParamSetInteger = r.String(e, "animParamSetInteger", "");
    c.AnimParamSetIntegerValue = r.Int(e, "animParamSetIntegerValue", 0);
    c.AnimParamSetFloat = r.String(e, "animParamSetFloat", "");
    c.AnimParamSetFloatValue = r.Int(e, "animParamSetFloatValue", 0);
}

void ReadImage(StateDescription& c, const json& e, TemplateReader& r) {
    using I = ImageImpactType;
    OnlyKeys(e, r, {"image", "imageImpact", "imageEnabled", "imageSetSprite", "imageSetColor",
                    "imageSetMaterialFloatParam", "imageSetMaterialFloatValue"});
    c.Image = TemplateFields::OptionalComponent<Platform::UI::Image>(r, e, "image");
    // The fallback works together with the default of imageEnabled: an entry that gives only the
    // image becomes SetEnabled with false, a change that disables it.
    c.ImageImpact = Pick<I>(e, r, "imageImpact",
                            {{"SetEnabled", I::SetEnabled}, {"SetSprite", I::SetSprite}, {"SetColor", I::SetColor},
                             {"SetMaterialFloatValue", I::SetMaterialFloatValue}},
                            I::SetEnabled);
    c.ImageEnabled = r.Bool(e, "imageEnabled", false);
    // A missing sprite is accepted here and stored as a null pointer, even when the impact is
    // SetSprite.
    c.ImageSetSprite = OptionalAsset<Platform::UI::Sprite>(r, e, "imageSetSprite");
    c.ImageSetColor = r.Color(e, "imageSetColor", {});
    c.ImageSetMaterialFloatParam = r.String(e, "imageSetMaterialFloatParam", "");
    c.ImageSetMaterialFloatValue = r.Float(e, "imageSetMaterialFloatValue", 0.0f);
}

// Reads a sound change. The enum is taken from the global namespace; the leading colons keep a
// name of the same spelling in this namespace from being picked up.
void ReadSound(StateDescription& c, const json& e, TemplateReader& r) {
    using S = ::SoundEvent;
    OnlyKeys(e, r, {"soundEventType", "soundChain", "soundContainer", "soundScope"});
    // Falls back to Undefined, as for rect transforms, so that an entry without an event type does
    // not start or stop a sound.
    c.SoundEventType = Pick<S>(e, r, "soundEventType",
                               {{"Undefined", S::Undefined}, {"ExecuteChain", S::ExecuteChain}, {"ExecuteAction", S::ExecuteAction},
                                {"PlayContainer", S::PlayContainer}, {"StopChain", S::StopChain},
                                {"StopContainer", S::StopContainer}, {"Stop", S::Stop}, {"StopMusics", S::StopMusics},
                                {"StopSounds", S::StopSounds}, {"PauseAllSounds", S::PauseAllSounds},
                                {"PauseCurrentSounds", S::PauseCurrentSounds}, {"BackgroundTo", S::BackgroundTo},
                                {"BackgroundToPrevious", S::BackgroundToPrevious},
                                {"BackgroundResetTo", S::BackgroundResetTo}, {"BackgroundReset", S::BackgroundReset}},
                               S::Undefined);
    // Both links are built from plain strings whatever the event is; nothing here compares them
    // with the event or requires the one it would need.
    c.SoundChain = ORV::Sound::SoundActionChainConfigLink(r.String(e, "soundChain", ""));
    c.SoundContainer = ORV::Sound::SoundContainerConfigLink(r.String(e, "soundContainer", ""));
    c.SoundScope = OptionalObject(r, e, "soundScope");
}

}  // namespace

// Writes the kind and the fields of that kind only. The fields of other kinds keep what the
// description already held, so pass a fresh one for each entry.
void ReadStateChange(StateDescription& c, const json& e, TemplateReader& r) {
    // Checked separately because Pick would silently turn a missing type into SceneObject.
    if (!e.contains("type")) r.Fail("type", "a change names its kind");
    c.Type = Pick<Kind>(e, r, "type", KindNames, Kind::SceneObject);
    // Has no default case: Pick returns only members listed in KindNames or the fallback, and each
    // of them has a case here.
    switch (c.Type) {
        case Kind::SceneObject:
            OnlyKeys(e, r, {"sceneObject", "sceneObjectIsActive"});
            c.SceneObject = OptionalObject(r, e, "sceneObject");
            // Absent means false, so an entry that names just the object describes hiding it.
            c.SceneObjectIsActive = r.Bool(e, "sceneObjectIsActive", false);
            break;
        case Kind::Animator: ReadAnimator(c, e, r); break;
        case Kind::Image: ReadImage(c, e, r); break;
        case Kind::RichText: {
            using I = RichTextImpactType;
            OnlyKeys(e, r, {"richText", "richTextImpact", "richTextColor", "richTextPhraseCode"});
            c.RichText = TemplateFields::OptionalComponent<Platform::UI::RichText>(r, e, "richText");
            c.RichTextImpact = Pick<I>(e, r, "richTextImpact", {{"SetColor", I::SetColor}, {"SetPhrase", I::SetPhrase}}, I::SetColor);
            c.RichTextColor = r.Color(e, "richTextColor", {});
            c.RichTextPhraseCode = r.String(e, "richTextPhraseCode", "");
            break;
        }
        case Kind::RectTransform: ReadRect(c, e, r); break;
        case Kind::Button:
            OnlyKeys(e, r, {"button", "buttonInteractable"});
            c.Button = TemplateFields::OptionalComponent<Platform::UI::Button>(r, e, "button");
            // As with scene objects, leaving the value out means false: the change makes the
            // button non-interactable.
            c.ButtonInteractable = r.Bool(e, "buttonInteractable", false);
            break;
        case Kind::CanvasGroup: {
            using I = CanvasGroupImpactType;
            OnlyKeys(e, r, {"canvasGroup", "canvasGroupImpact", "canvasGroupAlpha", "canvasGroupInteractable"});
            c.CanvasGroup = TemplateFields::OptionalComponent<Platform::UI::CanvasGroup>(r, e, "canvasGroup");
            c.CanvasGroupImpact = Pick<I>(e, r, "canvasGroupImpact", {{"SetAlpha", I::SetAlpha}, {"SetInteractable", I::SetInteractable}}, I::SetAlpha);
            // The canvas group defaults are the reverse of the other kinds: alpha 1 and
            // interactable true. An entry that names only the group becomes SetAlpha with 1, not
            // with 0.
            c.CanvasGroupAlpha = r.Float(e, "canvasGroupAlpha", 1.0f);
            c.CanvasGroupInteractable = r.Bool(e, "canvasGroupInteractable", true);
            break;
        }
        case Kind::TweenAnimation:
            OnlyKeys(e, r, {"tweenAnimation", "tweenAnimationStop", "tweenAnimationPlaySequence"});
            c.TweenAnimation = TemplateFields::OptionalComponent<BaseTweenAnimation>(r, e, "tweenAnimation");
            // Stop and the sequence name are independent here: an entry may give both, and both
            // are stored.
            c.TweenAnimationStop = r.Bool(e, "tweenAnimationStop", false);
            c.TweenAnimationPlaySequence = r.String(e, "tweenAnimationPlaySequence", "");
            break;
        case Kind::Animation: {
            using I = AnimationImpactType;
            OnlyKeys(e, r, {"animationImpact", "animationClip", "animationTarget"});
            c.AnimationImpact = Pick<I>(e, r, "animationImpact", {{"StartAnimation", I::StartAnimation}, {"StopAnimation", I::StopAnimation}}, I::StartAnimation);
            // The clip is an asset and the target an object of the template, so they are resolved
            // in different ways. Either may be missing without an error at this point.
            c.AnimationClip = OptionalAsset<Platform::Animation::AnimationClip>(r, e, "animationClip");
            c.AnimationTarget = OptionalObject(r, e, "animationTarget");
            break;
        }
        case Kind::Sound: ReadSound(c, e, r); break;
        case Kind::SkeletalAnimation:
            // This kind has no impact key; the change is described by two animation names and the
            // loop flag for the idle one.
            OnlyKeys(e, r, {"skeletalAnimation", "oneShotAnimation", "idleAnimation", "isIdleLooped"});
            c.SkeletalAnimation = TemplateFields::OptionalComponent<Platform::Animation::SkeletonGraphic>(r, e, "skeletalAnimation");
            c.OneShotAnimation = r.String(e, "oneShotAnimation", "");
            c.IdleAnimation = r.String(e, "idleAnimation", "");
            c.IsIdleLooped = r.Bool(e, "isIdleLooped", false);
            break;
        case Kind::LayoutGroup:
            OnlyKeys(e, r, {"layoutGroup", "layoutGroupImpact", "isLayoutGroupReversed"});
            c.LayoutGroup = TemplateFields::OptionalComponent<Platform::UI::HorizontalOrVerticalLayoutGroup>(r, e, "layoutGroup");
            // There is only one operation, so the key may be left out, but when present it is
            // still checked: any other name fails instead of being ignored.
            c.LayoutGroupImpact = Pick<LayoutGroupImpactType>(e, r, "layoutGroupImpact",
                                                              {{"SetReverseArrangement", LayoutGroupImpactType::SetReverseArrangement}},
                                                              LayoutGroupImpactType::SetReverseArrangement);
            c.IsLayoutGroupReversed = r.Bool(e, "isLayoutGroupReversed", false);
            break;
        case Kind::TextColor:
            OnlyKeys(e, r, {"textColor", "textColorImpact", "textColorRole"});
            c.TextColor = TemplateFields::OptionalComponent<TextColor>(r, e, "textColor");
            c.TextColorImpact = Pick<TextColorImpactType>(e, r, "textColorImpact",
                                                          {{"SetColorByName", TextColorImpactType::SetColorByName}},
                                                          TextColorImpactType::SetColorByName);
            // Color roles go through the shared role reader and not through Pick, so this file
            // keeps no list of role names to update when a color is added.
            c.TextColorRole = TemplateFields::ReadRole<ColorRole>(e, r, "textColorRole");
            break;
        case Kind::ImageColor:
            // Unlike text colors, image colors have no impact key, so an "imageColorImpact" field
            // is outside the allowed list.
            OnlyKeys(e, r, {"imageColor", "imageColorRole"});
            c.ImageColor = TemplateFields::OptionalComponent<ImageColor>(r, e, "imageColor");
            c.ImageColorRole = TemplateFields::ReadRole<ColorRole>(e, r, "imageColorRole");
            break;
    }
}

}  // namespace Modules::UI
