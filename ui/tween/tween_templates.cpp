/*
 * Fills animation players from the JSON of a template and registers how each kind is created and
 * read. RegisterTweenTemplates pairs a type name with a Read function through Kind; for a
 * TweenAnimation, control then goes from ReadTween through its sequences to ReadItem for each
 * step. The reader carries the place in the template, and At extends it on the way down, so a
 * failure can name the exact field. Fail throws, which ends the whole parse at the first mistake.
 * Fields left out keep the defaults the component or step already has.
 */
#include "ui/tween/tween_templates.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/animation/animation_assets.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton_animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/template_reader.h"
#include "ui/binding/template_fields.h"
#include "ui/tween/deck_tween_animation.h"
#include "ui/tween/tween_animation.h"

namespace Modules::UI {

namespace {

using nlohmann::json;
using Platform::UI::TemplateReader;
using TemplateFields::CheckKeys;

// Indexed by the value of AnimType: "RectPosY" at index 2 becomes the enumerator with value 2. A
// name added or moved here needs the same change in the enum, or steps are read as another kind.
constexpr std::string_view animTypeNames[] = {"Delay",      "ChangeImageAlpha", "RectPosY", "CanvasGroupAlpha",
                                              "RectPosX",   "RectWidth",        "RectHeight", "Scale",
                                              "Top",        "Anchors",          "Pivot",    "RectWidthPos"};

// A step without "anim", or with null, is a Delay. A step with "target" and "to" whose "anim" was
// forgotten therefore fails on an unknown field, not on the missing kind.
AnimType ReadAnimType(const json& data, TemplateReader& reader) {
    auto found = data.find("anim");
    if (found == data.end() || found->is_null()) return AnimType::Delay;
    std::string expected;
    for (std::size_t i = 0; i < std::size(animTypeNames); ++i) {
        // The type test comes first because get_ref throws the JSON library's own error on a value
        // that is not a string, and that error would not name the place in the template.
        if (found->is_string() && found->get_ref<const std::string&>() == animTypeNames[i]) return static_cast<AnimType>(i);
        expected += (i == 0 ? "" : ", ") + std::string(animTypeNames[i]);
    }
    reader.Fail("anim", "expected one of " + expected);
}

// A template because the playables share the names From and To but no base class that holds them.
template <class Playable>
void ReadFromTo(Playable& playable, const json& data, TemplateReader& reader) {
    playable.From = reader.Float(data, "from", playable.From);
    playable.To = reader.Float(data, "to", playable.To);
}

// The kind is read before the keys are checked, since it decides which keys are allowed: "to" is
// fine on a Scale and an error on a Delay. The reader is taken by value so that the caller can
// pass the temporary that At returns.
SequenceItem ReadItem(const json& data, TemplateReader reader) {
    if (!data.is_object()) reader.Fail("", "a step is an object");
    SequenceItem item;
    item.Type = ReadAnimType(data, reader);
    item.Duration = reader.Float(data, "duration", item.Duration);
    using Platform::UI::RectTransform;
    // A lambda, so the target is looked up only by the kinds that drive a rectangle, after their
    // keys have been checked.
    auto rect = [&] { return TemplateFields::OptionalComponent<RectTransform>(reader, data, "target"); };
    switch (item.Type) {
        case AnimType::Delay:
            CheckKeys(data, reader, {"anim", "duration"});
            break;
        case AnimType::ChangeImageAlpha:
            CheckKeys(data, reader, {"anim", "duration", "target", "from", "to"});
            item.ChangeImageAlpha.Image = TemplateFields::OptionalComponent<Platform::UI::Image>(reader, data, "target");
            ReadFromTo(item.ChangeImageAlpha, data, reader);
            break;
        case AnimType::CanvasGroupAlpha:
            CheckKeys(data, reader, {"anim", "duration", "target", "from", "to"});
            item.CanvasGroupAlpha.Item = TemplateFields::OptionalComponent<Platform::UI::CanvasGroup>(reader, data, "target");
            ReadFromTo(item.CanvasGroupAlpha, data, reader);
            break;
        case AnimType::RectPosX:
            CheckKeys(data, reader, {"anim", "duration", "target", "from", "to"});
            item.RectPosX.Item = rect();
            // Without "from" the step starts where the rectangle stands at its first play.
            item.RectPosX.HasFrom = data.contains("from") && !data["from"].is_null();
            // When "from" is left out, From keeps its default, which Play does not use while
            // HasFrom is false.
            ReadFromTo(item.RectPosX, data, reader);
            break;
        case AnimType::Anchors:
            CheckKeys(data, reader, {"anim", "duration", "target", "anchorMin", "anchorMax"});
            item.Anchors.Item = rect();
            item.Anchors.AnchorMin = reader.Vec2(data, "anchorMin", item.Anchors.AnchorMin);
            item.Anchors.AnchorMax = reader.Vec2(data, "anchorMax", item.Anchors.AnchorMax);
            break;
        case AnimType::Pivot:
            CheckKeys(data, reader, {"anim", "duration", "target", "pivot"});
            item.Pivot.Item = rect();
            item.Pivot.PivotVector = reader.Vec2(data, "pivot", item.Pivot.PivotVector);
            break;
        case AnimType::RectPosY:
        case AnimType::RectWidth:
        case AnimType::RectHeight:
        case AnimType::Scale:
        case AnimType::Top:
        case AnimType::RectWidthPos: {
            CheckKeys(data, reader, {"anim", "duration", "target", "from", "to"});
            const auto target = rect();
            // These six kinds have the same keys and the same fields but unrelated types, hence
            // the generic lambda. A further kind of this shape needs both a case label above and
            // an if below; with the label alone its target and values would be dropped without an
            // error.
            auto set = [&](auto& playable) {
                playable.Item = target;
                ReadFromTo(playable, data, reader);
            };
            if (item.Type == AnimType::RectPosY) set(item.RectPosY);
            if (item.Type == AnimType::RectWidth) set(item.RectWidth);
            if (item.Type == AnimType::RectHeight) set(item.RectHeight);
            if (item.Type == AnimType::Scale) set(item.Scale);
            if (item.Type == AnimType::Top) set(item.Top);
            if (item.Type == AnimType::RectWidthPos) set(item.RectWidthPos);
            break;
        }
    }
    return item;
}

// Sequences are appended in template order to those the component already holds. A missing or null
// list adds nothing, while a sequence without "items" is still added, with no steps.
void ReadTween(TweenAnimation& tween, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"sequences"});
    auto sequences = data.find("sequences");
    if (sequences == data.end() || sequences->is_null()) return;
    TemplateReader list = reader.At("sequences");
    if (!sequences->is_array()) list.Fail("", "expected a list of sequences");
    for (std::size_t i = 0; i < sequences->size(); ++i) {
        const json& entry = (*sequences)[i];
        TemplateReader at = list.At(i);
        if (!entry.is_object()) at.Fail("", "a sequence is {\"name\", \"items\"}");
        CheckKeys(entry, at, {"name", "items"});
        Sequence sequence;
        sequence.Name = at.String(entry, "name", "");
        if (auto items = entry.find("items"); items != entry.end() && !items->is_null()) {
            // The nested readers build the path step by step, so a bad kind in the first step is
            // reported at a place such as sequences[0].items[0].anim.
            TemplateReader steps = at.At("items");
            if (!items->is_array()) steps.Fail("", "expected a list of steps");
            for (std::size_t k = 0; k < items->size(); ++k) sequence.Items.push_back(ReadItem((*items)[k], steps.At(k)));
        }
        tween.Sequences.push_back(std::move(sequence));
    }
}

void ReadDeck(DeckTweenAnimation& deck, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"layoutGroup", "curve", "singleCardDuration", "cardTimeOffset"});
    deck.LayoutGroup = TemplateFields::OptionalComponent<Platform::UI::HorizontalLayoutGroup>(reader, data, "layoutGroup");
    if (auto curve = data.find("curve"); curve != data.end() && !curve->is_null()) {
        try {
            // The curve parser does not know where in the template it is, so its exception is
            // caught and reported again under "curve" with its own text.
            deck.Curve = Platform::Animation::ParseCurve(*curve);
        } catch (const std::exception& e) {
            reader.Fail("curve", e.what());
        }
    }
    deck.SingleCardDuration = reader.Float(data, "singleCardDuration", deck.SingleCardDuration);
    deck.CardTimeOffset = reader.Float(data, "cardTimeOffset", deck.CardTimeOffset);
}

void ReadAnimator(Platform::Animation::Animator& animator, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"controller"});
    if (data.contains("controller")) animator.SetController(reader.Asset<Platform::Animation::AnimatorController>(data, "controller"));
}

void ReadSkeleton(Platform::Animation::SkeletonGraphic& graphic, const json& data, TemplateReader& reader) {
    CheckKeys(data, reader, {"skeleton", "startingAnimation", "startingLoop"});
    if (data.contains("skeleton")) graphic.SetSkeleton(reader.Asset<Platform::Animation::SkeletonData>(data, "skeleton"));
    graphic.StartingAnimation = reader.String(data, "startingAnimation", graphic.StartingAnimation);
    graphic.StartingLoop = reader.Bool(data, "startingLoop", graphic.StartingLoop);
    // Must come after the skeleton and the name are set, as it compares the two. Without a
    // skeleton the name goes unchecked; with one, a misspelt animation stops the load instead of
    // showing up when the graphic starts.
    if (!graphic.StartingAnimation.empty() && graphic.Skeleton() != nullptr &&
        graphic.Skeleton()->FindAnimation(graphic.StartingAnimation) == nullptr) {
        reader.Fail("startingAnimation", "the skeleton has no animation '" + graphic.StartingAnimation + "'");
    }
}

// Wraps a typed Read function in the untyped pair that the registry stores. The static_cast is
// valid only for a component made by the first lambda of the same kind, since nothing checks the
// type at run time. The function pointer is captured by value because it is used after Kind has
// returned.
template <class T>
Platform::UI::TemplateComponentKind Kind(void (*read)(T&, const json&, TemplateReader&)) {
    return {[](Platform::Engine::GameObject& object) -> Platform::Engine::Component& { return object.AddComponent<T>(); },
            [read](Platform::Engine::Component& component, const json& data, TemplateReader& reader) {
                read(static_cast<T&>(component), data, reader);
            }};
}

}  // namespace

// The strings are the "type" values written in templates, so renaming one breaks the templates
// that use it.
void RegisterTweenTemplates(Platform::UI::TemplateComponents& components) {
    components.Register("TweenAnimation", Kind<TweenAnimation>(&ReadTween));
    components.Register("DeckTweenAnimation", Kind<DeckTweenAnimation>(&ReadDeck));
    components.Register("Animator", Kind<Platform::Animation::Animator>(&ReadAnimator));
    components.Register("SkeletonGraphic", Kind<Platform::Animation::SkeletonGraphic>(&ReadSkeleton));
}

}  // namespace Modules::UI
